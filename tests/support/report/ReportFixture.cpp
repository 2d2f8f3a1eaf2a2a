/*
 * Fills a small database that report tests read from. Opening discards the current AccessInterface
 * and asks for a new one, after which the SQL here goes through Qt's default connection. Adding a
 * sample writes one patient row and its test rows, joined by a key built from the check time and
 * machine ID. Settings and hospital texts are set separately, so a test combines only what its
 * report needs.
 */
#include "ReportFixture.h"

#include "database/AccessInterface.h"
#include "database/SampleKey.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtTest>

namespace {

// Reports a failed statement with its SQL and the driver's text, then returns false instead of
// ending the test.
bool run(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql)) {
        qWarning() << sql << q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool ReportFixture::open()
{
    AccessInterface::destroyInstance();
    if (!AccessInterface::instance()->isOpen())
        return false;
    // A test database needs no protection against power cuts.
    run(QStringLiteral("PRAGMA synchronous=OFF"));
    return true;
}

void ReportFixture::close()
{
    AccessInterface::destroyInstance();
}

void ReportFixture::useChineseSettings(const QString &reportType)
{
    AppSetting::instance().open();
    AppSetting::instance().setLanguage(QStringLiteral("zh"));
    if (!reportType.isEmpty())
        AppSetting::instance().setReportType(reportType);
    // Has to come last: the reload is meant to pick up the language set above.
    LanguageSetting::instance().reload();
}

QString ReportFixture::addSample(qint64 chkDatetime, const QString &machineId, int panelId,
                                 const QString &name, const QVector<FixtureTest> &tests)
{
    // Groups the sample and its tests into one commit. A failed insert is only logged, and the key
    // is still returned.
    QSqlDatabase::database().transaction();
    QSqlQuery q;
    q.prepare(QStringLiteral(
        "INSERT INTO Table_PatientInfo (Patient_Name, Patient_Sex, Patient_Age, Age_Unit, "
        "Patient_ID, Sample_ChkDatetime, Patient_Office, Sample_Type, Panel_ID, Panel_Lot, "
        "Panel_Errcode, Machine_ID, Patient_Diagnosis, Sample_SendDatetime, Operator, "
        "Unit_Type, Upload_Wire, Upload_Wireless, Errcode_Grade, Panel_Info) VALUES "
        "(?, '男', '45', '岁', ?, ?, '内科', '血清', ?, 'L01', 0, ?, '体检', 0, '李四', 'SI', "
        "'1', '1', 0, ?)"));
    q.addBindValue(name);
    q.addBindValue(QStringLiteral("ID-%1").arg(chkDatetime));
    q.addBindValue(chkDatetime);
    q.addBindValue(panelId);
    q.addBindValue(machineId);
    q.addBindValue(QStringLiteral("PANEL-%1").arg(panelId));
    if (!q.exec())
        qWarning() << q.lastError().text();
    // Built from the same two values stored in the patient row, so the test rows match their
    // sample.
    const QString uid = SampleKey::patientUid(chkDatetime, machineId);
    for (const FixtureTest &t : tests) {
        QSqlQuery t1;
        // Names no columns, so the values must follow the table's own order: eight bound ones,
        // then two constants.
        t1.prepare(QStringLiteral("INSERT INTO Table_PatientTest VALUES "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, 0, 100000)"));
        t1.addBindValue(uid);
        t1.addBindValue(t.id);
        t1.addBindValue(t.name);
        t1.addBindValue(t.result);
        t1.addBindValue(t.low);
        t1.addBindValue(t.high);
        t1.addBindValue(t.unit);
        t1.addBindValue(t.mark);
        if (!t1.exec())
            qWarning() << t1.lastError().text();
    }
    QSqlDatabase::database().commit();
    return uid;
}

QVector<FixtureTest> ReportFixture::numberedTests(int count)
{
    QVector<FixtureTest> tests;
    // For example, i = 3 gives ID 3, "T03" and the result 13.0, inside the default limits 0 to
    // 100.
    for (int i = 1; i <= count; ++i)
        tests.append({i, QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), 10.0 + i});
    return tests;
}

void ReportFixture::setHospital(const QString &code, const QString &name, const QString &logo)
{
    QSqlQuery q;
    // A table name cannot be a bound value, so the code is put into the SQL text. Deleting first
    // leaves the inserted row as the only one.
    q.exec(QStringLiteral("DELETE FROM Table_Hospital_%1").arg(code));
    q.prepare(QStringLiteral("INSERT INTO Table_Hospital_%1 VALUES (0, ?, ?)").arg(code));
    q.addBindValue(name);
    q.addBindValue(logo);
    q.exec();
}
