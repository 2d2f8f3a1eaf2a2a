#pragma once

#include <QString>
#include <QVector>

// The rows a new database starts with, in the order the schema steps insert them. The test
// names are the analyzers' short names and are exact, case and signs included ("a-HBDH" with
// a Latin a in the test tables, "α-HBDH" with a Greek alpha in the QC targets).
class DefaultData final
{
public:
    DefaultData() = delete;

    struct Linearity {
        QString test;
        double thresholdSi, lowSi, highSi, thresholdCommon, lowCommon, highCommon;
    };
    struct TestPara {
        QString test;
        double lowSi, highSi;
        QString unitSi;
        double lowCommon, highCommon;
        QString unitCommon;
    };
    struct Range {
        QString test;
        bool male;
        double lowSi, highSi, lowCommon, highCommon;
    };
    struct TargetSd {
        QString lot;
        QString test;
        double target, sd;
    };
    struct Entry {
        QString entry;
        QString memonic;
    };
    // The dictionaries one language receives together with its tables.
    struct LanguageSet {
        QString suffix; // "_PT", "_IT", "_SP"
        int version;    // the schema version whose step brings them
        QVector<Entry> ageUnits, sexes, sampleTypes, patientTypes, offices;
    };

    // The first data set (an early installation) or the second one that replaces it.
    static QVector<Linearity> linearity(int dataSet);
    static QVector<TestPara> testPara(int dataSet);
    static QVector<Range> ranges(int dataSet);

    static Linearity hcyLinearity();
    static TestPara hcyTestPara();
    static QVector<Linearity> version6Linearity(); // CHE and TBA
    static QVector<TargetSd> targetSd();

    static QVector<Entry> englishOffices();
    static QVector<Entry> englishPatientTypes();
    static LanguageSet languageSet(const QString &suffix);

    // What the shipped file holds in the dictionaries that no step creates.
    struct ShippedTable {
        QString table;
        QVector<Entry> rows;
    };
    static QVector<ShippedTable> shippedDictionaries();
};
