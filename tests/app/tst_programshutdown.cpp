// The end of the program: a result a cloud worker queued for the database just before the
// end is stored before the database closes, whether or not the workers ever ran.
#include "app/ProgramShutdown.h"
#include "cloud/CloudResultImport.h"
#include "database/AccessInterface.h"

#include "CloudServerStandIn.h"
#include "PeerProcess.h"
#include "TestCloudWorkers.h"
#include "TestDatabase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

QJsonObject cloudSample(qint64 check)
{
    const QByteArray json = QStringLiteral(
        R"({"machineid": "123456", "chkdatetime": %1, "errcode": 0, "grade": 0,)"
        R"( "panelid": 3, "panellot": "L7", "panelindex": 2, "sampletype": "serum",)"
        R"( "softversion": "1.2", "hardware1version": "1.0", "hardware2version": "2.0",)"
        R"( "hardware3version": "3.1", "patientinfo": {"age": "60", "division": "",)"
        R"( "id": "P-1", "office": "", "sex": "male"},)"
        R"( "testresults": {"ALT": [7, 30, 0, 40, 5, 500, "U/L"]}})")
                                .arg(check)
                                .toUtf8();
    return QJsonDocument::fromJson(json).object();
}

// Counts the samples in the file through a connection of its own, after the program's
// connection is closed.
int samplesInFile(const QString &path)
{
    int samples = -1;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                      QStringLiteral("check"));
        file.setDatabaseName(path);
        QSqlQuery q(file);
        if (file.open() && q.exec(QStringLiteral("SELECT COUNT(*) FROM Table_PatientInfo"))
            && q.next())
            samples = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return samples;
}

} // namespace

class tst_ProgramShutdown : public QObject
{
    Q_OBJECT
private slots:
    void queuedResultIsStoredBeforeTheDatabaseCloses_data();
    void queuedResultIsStoredBeforeTheDatabaseCloses();
};

void tst_ProgramShutdown::queuedResultIsStoredBeforeTheDatabaseCloses_data()
{
    QTest::addColumn<bool>("workersRunning");
    QTest::newRow("no cloud workers") << false;
    QTest::newRow("cloud workers running") << true;
}

void tst_ProgramShutdown::queuedResultIsStoredBeforeTheDatabaseCloses()
{
    QFETCH(bool, workersRunning);
    TestDatabase database;
    if (workersRunning) {
        // Nothing answers on these ports: the workers try and wait.
        QVERIFY(CloudServerStandIn::pointInstallationAt(PeerProcess::freePort(),
                                                        PeerProcess::freePort()));
        QVERIFY(TestCloudWorkers::start());
    }
    // What the MongoDB thread does with a fetched result: a queued call into the GUI thread,
    // here made just before the event loop ended.
    QVERIFY(QMetaObject::invokeMethod(CloudResultImport::instance(), "storeDocument",
                                      Qt::QueuedConnection,
                                      Q_ARG(QString, QStringLiteral("CMD_CHKRESULT")),
                                      Q_ARG(QJsonObject, cloudSample(1700000000))));

    QVERIFY(ProgramShutdown::run(5000));

    QVERIFY(!AccessInterface::instance()->isOpen());
    QCOMPARE(samplesInFile(database.filePath()), 1);
}

QTEST_MAIN(tst_ProgramShutdown)
#include "tst_programshutdown.moc"
