#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the patient report functions need of the rest of the program, gathered in one place
// so the functions can be driven by table tests. `fromDatabase()` wires the real ones.
struct PatientReportServices
{
    // (test name, value, unit system) -> the result with the test's decimals
    std::function<QString(const QString &, double, const QString &)> formatResult;
    // (interference code 0..7, grade bits) -> the sample's interference text
    std::function<QString(int, int)> errcodeText;
    // English test name -> Chinese name, or an empty text when there is none
    std::function<QString(const QString &)> chineseName;
    // the minutes between sending a sample and checking it ("Interval/interval")
    std::function<int()> intervalMinutes;
    // the test names printed for a sample key, in print order
    std::function<QStringList(const QString &)> printedTests;

    static PatientReportServices fromDatabase();
    // The look-up of a page's tests in the scratch table, by the sample's key.
    static QString printedTestsSql();
};
