// The sync dialog of the Wireless main window against the MongoDB test server: the period's
// samples come from the cloud into the database and onto the patient page, none from before
// the device's restore time.
#include "app/MainWindow.h"
#include "cloud/CloudServices.h"
#include "cloud/MongoDBClient.h"
#include "cloud/ui/SyncDataDialog.h"
#include "database/AccessInterface.h"
#include "foundation/GlobalVariable.h"

#include "MainWindowInspection.h"
#include "CloudServerStandIn.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "MongoPeer.h"
#include "PeerProcess.h"
#include "TestCloudWorkers.h"
#include "TestDatabase.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace MainWindowInspection;

namespace {
// Fills one panel result document. The time goes in as a bare number and the id as quoted text
// without JSON escaping, so a patient id here must not hold a quote or a backslash. The machineid
// repeats the last six characters of the string the test hands to MainWindow.
QByteArray sampleDocument(qint64 check, const QString &patientId)
{
    return QStringLiteral(
               R"({"machineid": "123456", "chkdatetime": %1, "errcode": 0, "grade": 0,)"
               R"( "panelid": 3, "panellot": "L7", "panelindex": 2, "sampletype": "serum",)"
               R"( "softversion": "1.2", "hardware1version": "1.0", "hardware2version": "2.0",)"
               R"( "hardware3version": "", "patientinfo": {"age": "730", "division": "",)"
               R"( "id": "%2", "office": "", "sex": "female"},)"
               R"( "testresults": {"ALT": [7, 30, 0, 40, 5, 500, "U/L"]}})")
        .arg(check)
        .arg(patientId)
        .toUtf8();
}

// Reads day and time as local time, so the seconds depend on the time zone of the machine that
// runs the test.
qint64 secondsAt(const QDate &day, const QTime &time)
{
    return QDateTime(day, time).toSecsSinceEpoch();
}

// Ordering by check time makes the list comparable whatever order the rows were written in. A
// query that fails gives an empty list, not an error.
QStringList storedPatientIds()
{
    QSqlQuery query(QStringLiteral(
        "SELECT Patient_ID FROM Table_PatientInfo ORDER BY Sample_ChkDatetime"));
    QStringList ids;
    while (query.next())
        ids << query.value(0).toString();
    return ids;
}
} // namespace

class tst_SyncWireless : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void periodComesFromTheCloudFromTheRestoreTimeOn();

private:
    std::unique_ptr<TestDatabase> m_db;
    MongoPeer m_mongo;
};

void tst_SyncWireless::initTestCase()
{
    VEXALINE_REQUIRE_MONGO_PEER();
    // One database for the whole run: the cloud reader hands its results to it.
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(m_mongo.start());
    // The port exists only once the Mongo peer has started, so this cannot move above start().
    QVERIFY(CloudServerStandIn::pointInstallationAt(PeerProcess::freePort(), m_mongo.port(),
                                                    QStringLiteral("cloud"),
                                                    QStringLiteral("secret")));
    QVERIFY(TestCloudWorkers::start());
    QVERIFY(MongoDBClient::instance() != nullptr);
}

void tst_SyncWireless::cleanupTestCase()
{
    QVERIFY(CloudServices::shutdown(5000));
}

void tst_SyncWireless::periodComesFromTheCloudFromTheRestoreTimeOn()
{
    const qint64 restore = secondsAt(QDate(2024, 6, 12), QTime(9, 15));
    // The period asked for below is 10 to 13 June and the restore time is 12 June 09:15. The first
    // document lies within the period but before the restore, and the last one starts the day
    // after the period, one second later than P-13. Only the two in between may arrive.
    const QList<QPair<qint64, QString>> documents{
        {secondsAt(QDate(2024, 6, 11), QTime(8, 0)), "before the restore"},
        {secondsAt(QDate(2024, 6, 12), QTime(10, 0)), "P-12"},
        {secondsAt(QDate(2024, 6, 13), QTime(23, 59, 59)), "P-13"},
        {secondsAt(QDate(2024, 6, 14), QTime(0, 0)), "after the period"},
    };
    for (const auto &document : documents)
        QVERIFY(m_mongo.insert("Ravelle", "panel_result",
                               sampleDocument(document.first, document.second)));
    // The time of 2024 still fits a 32-bit int, which ends in January 2038. It is stored before
    // the click that starts the sync.
    GlobalVariable::gs_restoretime.storeRelease(int(restore));

    MessageBoxCatcher boxes;
    MainWindow window(ConnectionKind::Wireless, QStringLiteral("KR0000000000123456"));
    // Must exist before the click, because it is what fills in and confirms the dialog. The chosen
    // days are carried by the button texts.
    ModalAnswer<SyncDataDialog> modal([](SyncDataDialog *dialog) {
        dialog->firstDayButton()->setText(QStringLiteral("2024/06/10"));
        dialog->lastDayButton()->setText(QStringLiteral("2024/06/13"));
        dialog->confirmButton()->click();
    });
    window.findChild<QToolButton *>(QStringLiteral("syncButton"))->click();
    QVERIFY(modal.answered());

    // The samples arrive asynchronously, so the comparison is repeated for up to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(storedPatientIds(), (QStringList{"P-12", "P-13"}), 10000);
    QTRY_COMPARE(patientListRows(&window).size(), 2);
    // Let the QC half of the query finish before the threads are stopped.
    QVERIFY(QMetaObject::invokeMethod(MongoDBClient::instance(), [] {},
                                      Qt::BlockingQueuedConnection));
    // Compared a second time because the first match could come before an unwanted sample was
    // written.
    QCOMPARE(storedPatientIds(), (QStringList{"P-12", "P-13"}));
}

QTEST_MAIN(tst_SyncWireless)
#include "tst_syncwireless.moc"
