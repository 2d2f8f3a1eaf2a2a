/*
 * Stores patient samples in a scratch database and compares the upload lists built from them.
 * addRow writes a sample with its two upload flags, a list builder reads the table back, and
 * times() reduces the entries to their check times, so one comparison covers both selection and
 * order. A case has to create its TestDatabase before the first addRow, which runs on the default
 * connection. The age conversion and the acknowledgement queue are checked without a database.
 */
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "links/PatientInfoUpload.h"
#include "links/UploadQueue.h"

#include "TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {
// For the wire list a flag of "1" puts the row on the list, while "0" and "2" keep it off. A
// refused insert returns false, so callers wrap the call in QVERIFY.
bool addRow(const QString &machine, qint64 checkTime, const QString &wire,
            const QString &wireless, const QString &name = QStringLiteral("Ana"),
            const QString &age = QStringLiteral("30"), const QString &unit = QStringLiteral("岁"))
{
    QSqlQuery q;
    q.prepare(QStringLiteral(
        "INSERT INTO Table_PatientInfo (Patient_Name, Patient_Sex, Patient_Age, Age_Unit, "
        "Patient_ID, Sample_ChkDatetime, Patient_Office, Patient_Type, Machine_ID, "
        "Upload_Wire, Upload_Wireless) VALUES (?, 'female', ?, ?, 'P9', ?, 'ER', 'ward', ?, "
        "?, ?)"));
    // Bound by position: the order has to follow the question marks, as sex, patient ID, office
    // and type are literals between them.
    for (const QVariant &v : {QVariant(name), QVariant(age), QVariant(unit), QVariant(checkTime),
                              QVariant(machine), QVariant(wire), QVariant(wireless)})
        q.addBindValue(v);
    return q.exec();
}

// Keeps the order of the list; an entry without a check time would show up as 0.
QList<qint64> times(const QList<QVariantMap> &entries)
{
    QList<qint64> out;
    for (const QVariantMap &e : entries)
        out << e.value("chkdatetime").toLongLong();
    return out;
}
}

class TestPatientUpload : public QObject
{
    Q_OBJECT
private slots:
    void ageInDays_data();
    void ageInDays();
    void wireListByMachineOldestFirst();
    void wireListReadsPastTheFirstBatch();
    void wireListLeavesTheSharedModelAlone();
    void wireListNamesEveryStoredMachine();
    void wirelessListWithholdsName();
    void entryJsonText();
    void acknowledgementRetiresNamedEntry();
};

void TestPatientUpload::ageInDays_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("days");
    // A year counts 365 days and a month 30, without leap days: 30 × 365 = 10950, 30 × 30 = 900.
    QTest::newRow("30 Years") << "30" << "Years" << "10950";
    QTest::newRow("30 Mesi") << "30" << "Mesi" << "900";
    // Days and unknown units hand the text back as it came, without a conversion.
    QTest::newRow("30 Giorni unchanged") << "30" << "Giorni" << "30";
    QTest::newRow("30, no unit unchanged") << "30" << "" << "30";
    QTest::newRow("30 Años") << "30" << QString::fromUtf8("Años") << "10950";
    QTest::newRow("2 Mês") << "2" << QString::fromUtf8("Mês") << "60";
    // With a known unit, text that is no number counts as 0, so the product is "0" and not an
    // empty text.
    QTest::newRow("empty 岁") << "" << QString::fromUtf8("岁") << "0";
    QTest::newRow("text years") << "abc" << "Years" << "0";
    // The lower-case word is no known unit, so 3 stays 3 instead of becoming 1095.
    QTest::newRow("case matters") << "3" << "years" << "3";
}

void TestPatientUpload::ageInDays()
{
    QFETCH(QString, age);
    QFETCH(QString, unit);
    QFETCH(QString, days);
    QCOMPARE(PatientInfoUpload::ageInDays(age, unit), days);
}

void TestPatientUpload::wireListByMachineOldestFirst()
{
    TestDatabase database;
    // Stored newest first, so 100 before 300 can only come from sorting.
    QVERIFY(addRow("AAAAAA", 300, "1", "1"));
    QVERIFY(addRow("BBBBBB", 100, "0", "0"));
    QVERIFY(addRow("AAAAAA", 100, "1", "1"));
    // Wire flag "2" keeps this row off the list although its wireless flag is "1": the wire list
    // goes by its own flag alone.
    QVERIFY(addRow("AAAAAA", 200, "2", "1"));
    // The apostrophe would end a quoted SQL literal, so this machine is found only if its number
    // is bound or escaped.
    QVERIFY(addRow("O'NEIL", 50, "1", "1"));
    const auto uploads =
        PatientInfoUpload::buildWireUploadList();
    QCOMPARE(uploads.keys(), (QStringList{"AAAAAA", "BBBBBB", "O'NEIL"}));
    QCOMPARE(times(uploads.value("AAAAAA")), (QList<qint64>{100, 300}));
    // value() gives an empty list for an absent key too; the comparison of the keys above is what
    // proves that a machine with nothing to send is still named.
    QVERIFY(uploads.value("BBBBBB").isEmpty());
    QCOMPARE(times(uploads.value("O'NEIL")), QList<qint64>{50});
    const QVariantMap first = uploads.value("AAAAAA").first();
    QCOMPARE(first.value("name").toString(), QStringLiteral("Ana"));
    QCOMPARE(first.value("age").toString(), QStringLiteral("10950"));
    QCOMPARE(first.value("sex").toString(), QStringLiteral("female"));
    // The division is read from Patient_Type, not from Patient_Office, which has its own key.
    QCOMPARE(first.value("division").toString(), QStringLiteral("ward"));
    QCOMPARE(first.value("office").toString(), QStringLiteral("ER"));
    QCOMPARE(first.value("id").toString(), QStringLiteral("P9"));
    QCOMPARE(first.value("machineid").toString(), QStringLiteral("AAAAAA"));
}

void TestPatientUpload::wireListReadsPastTheFirstBatch()
{
    TestDatabase database;
    // One transaction for all 600 inserts; otherwise SQLite would commit each one separately,
    // which is slow.
    QSqlDatabase::database().transaction();
    // Qt's SQL models fetch SQLite rows in batches of 256, so 600 rows need more than one. Even i
    // go to BBBBBB, the last being 598 with check time 1598.
    for (int i = 0; i < 600; ++i)
        QVERIFY(addRow(i % 2 ? "AAAAAA" : "BBBBBB", 1000 + i, "1", "0"));
    QSqlDatabase::database().commit();
    const auto uploads =
        PatientInfoUpload::buildWireUploadList();
    QCOMPARE(uploads.value("AAAAAA").size(), 300);
    QCOMPARE(uploads.value("BBBBBB").size(), 300);
    QCOMPARE(uploads.value("BBBBBB").last().value("chkdatetime").toLongLong(), 1598);
}

void TestPatientUpload::wireListNamesEveryStoredMachine()
{
    // The machines are read by hops along the key: the same ones a walk over every sample
    // finds, an empty machine number among them, none of them marked.
    TestDatabase database;
    // Leading zeros, letters differing only in case, a non-ASCII letter and an apostrophe: numbers
    // that a numeric, case-blind or unescaped comparison would merge or miss.
    const QStringList machines{"000123", "A", "a", QString::fromUtf8("Ä"), "O'NEIL", "", "ZZ",
                               "000124"};
    for (int i = 0; i < 3 * machines.size(); ++i)
        QVERIFY(addRow(machines.at(i % machines.size()), 100 + i, "0", "0"));
    QSqlQuery walk;
    QVERIFY(walk.exec("SELECT DISTINCT Machine_ID FROM Table_PatientInfo"));
    QStringList walked;
    while (walk.next())
        walked << walk.value(0).toString();
    // Sorted as QString compares, which is the order expected of the keys; DISTINCT promises no
    // order.
    std::sort(walked.begin(), walked.end());
    QCOMPARE(walked.size(), machines.size());
    const auto uploads = PatientInfoUpload::buildWireUploadList();
    QCOMPARE(uploads.keys(), walked);
    for (const auto &list : uploads)
        QVERIFY(list.isEmpty());
}

void TestPatientUpload::wireListLeavesTheSharedModelAlone()
{
    // The start-up reads the list whatever the database holds: the page's shared model keeps
    // its filter, its order and the rows it had, and loads nothing.
    TestDatabase database;
    QVERIFY(addRow("AAAAAA", 100, "1", "1"));
    QVERIFY(addRow("BBBBBB", 200, "1", "1"));
    QSqlTableModel *patients = database.db()->patientInfoModel();
    patients->setSort(5, Qt::DescendingOrder);
    patients->setFilter("Sample_ChkDatetime >= 150");
    QVERIFY(patients->select());
    // Added after select(): it meets the filter, so a reload would raise the row count to 2.
    QVERIFY(addRow("AAAAAA", 300, "1", "1"));
    const auto uploads = PatientInfoUpload::buildWireUploadList();
    // 100 lies outside the model's filter and 300 was never loaded into it, so both must come from
    // the table itself.
    QCOMPARE(times(uploads.value("AAAAAA")), (QList<qint64>{100, 300}));
    QCOMPARE(patients->filter(), QString("Sample_ChkDatetime >= 150"));
    QCOMPARE(patients->rowCount(), 1);
    QCOMPARE(patients->record(0).value("Machine_ID").toString(), QString("BBBBBB"));
}

void TestPatientUpload::wirelessListWithholdsName()
{
    TestDatabase database;
    QVERIFY(addRow("123456", 20, "1", "1", QString::fromUtf8("王五")));
    QVERIFY(addRow("123456", 10, "1", "1"));
    QVERIFY(addRow("123456", 30, "1", "2"));
    QVERIFY(addRow("654321", 5, "1", "1"));
    const QList<QVariantMap> list = PatientInfoUpload::buildWirelessUploadList(
        database.db()->patientInfoModel(), QStringLiteral("123456"));
    // The row at 30 is left out by its wireless flag "2", the one at 5 by its machine number.
    QCOMPARE(times(list), (QList<qint64>{10, 20}));
    for (const QVariantMap &e : list)
        QCOMPARE(e.value("name").toString(), QStringLiteral(" "));
}

void TestPatientUpload::entryJsonText()
{
    TestDatabase database;
    QVERIFY(addRow("AAAAAA", 1700000000, "1", "1", QString::fromUtf8("李\"四"), "2", "Months"));
    const auto uploads =
        PatientInfoUpload::buildWireUploadList();
    const QByteArray json = PatientInfoUpload::json(uploads.value("AAAAAA").first());
    // Compared byte for byte: spacing, key order, the check time as a bare number, the age as text
    // (2 × 30 = 60), the escaped quote and the name in plain UTF-8 all count.
    QCOMPARE(json, QString::fromUtf8(
                       "{ \"age\" : \"60\", \"chkdatetime\" : 1700000000, \"division\" : "
                       "\"ward\", \"id\" : \"P9\", \"machineid\" : \"AAAAAA\", \"name\" : "
                       "\"李\\\"四\", \"office\" : \"ER\", \"sex\" : \"female\" }")
                       .toUtf8());
}

void TestPatientUpload::acknowledgementRetiresNamedEntry()
{
    const QVariantMap a{{"chkdatetime", 100}, {"machineid", "AAAAAA"}};
    const QVariantMap b{{"chkdatetime", 200}, {"machineid", "AAAAAA"}};
    UploadQueue queue({a, b});
    // Receives whether the retired entry was the one at the head of the queue. It starts as true
    // so that the false for the second entry must have been written by the call.
    bool current = true;
    QVERIFY(!queue.acknowledge("AAAAAA", 300, &current));
    QVERIFY(!queue.acknowledge("BBBBBB", 100, &current));
    // Text that is not wholly a number yields a time that matches no entry.
    QVERIFY(!queue.acknowledge("AAAAAA", UploadQueue::checkTimeOf("12ab"), &current));
    QVERIFY(queue.acknowledge("AAAAAA", 200, &current));
    QVERIFY(!current);
    // An empty machine number matches by time alone, and the padded text reads as 100; that entry
    // is now the head, so current turns true.
    QVERIFY(queue.acknowledge("", UploadQueue::checkTimeOf("0000000100"), &current));
    QVERIFY(current);
    QVERIFY(queue.isEmpty());
}

QTEST_GUILESS_MAIN(TestPatientUpload)
#include "tst_patientupload.moc"
