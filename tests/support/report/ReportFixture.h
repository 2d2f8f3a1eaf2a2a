#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Samples and tests in the database of the current working folder, for the report tests.
struct FixtureTest
{
    int id;
    QString name;
    double result;
    double low = 0;
    double high = 100;
    QString unit = QStringLiteral("U/L");
    QString mark;
};

class ReportFixture final
{
public:
    // Opens the working folder's database through AccessInterface (schema and default
    // data as the program makes them).
    static bool open();
    static void close();
    // The working folder's settings file in Chinese, with `reportType` as the paper when one
    // is given; the translations follow.
    static void useChineseSettings(const QString &reportType = QString());

    static QString addSample(qint64 chkDatetime, const QString &machineId, int panelId,
                             const QString &name, const QVector<FixtureTest> &tests);
    // `count` tests named T01, T02, ... with Test_IDs 1..count.
    static QVector<FixtureTest> numberedTests(int count);
    static void setHospital(const QString &code, const QString &name, const QString &logo);
};
