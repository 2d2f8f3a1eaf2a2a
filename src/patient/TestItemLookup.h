#pragma once

#include <QString>

// What the test editor looks up while the operator names, ranges or renames a test: the
// user-added item dictionary, the reference ranges of the current language and the test
// parameters. Its own bound queries, so a look-up never re-filters a shared model in which
// another editor may have changes pending.
class TestItemLookup final
{
public:
    TestItemLookup() = delete;

    struct Item
    {
        bool found = false;
        QString nameEn;
        QString nameZh;
        double low = 0;
        double high = 0;
        QString unit;
    };

    struct Range
    {
        bool found = false;
        double low = 0;
        double high = 0;
    };

    struct Parameter
    {
        bool found = false;
        double lowSi = 0;
        double highSi = 0;
        QString unitSi;
        double lowCommon = 0;
        double highCommon = 0;
        QString unitCommon;
    };

    // Item names compare without regard to letter case. An analyzer's own test has no item,
    // and an item named as one is no test's (GlobalVariable::isAnalyzerTest).
    static Item item(const QString &name);
    static bool addItem(const QString &nameEn);
    static bool setItemNameZh(const QString &nameEn, const QString &nameZh);
    static bool setItemLimits(const QString &nameEn, double low, double high);
    static bool setItemUnit(const QString &nameEn, const QString &unit);

    // The first range of the current language's table for the test and sex that applies to
    // every age (both age limits 0) or to this age.
    static Range referenceRange(const QString &test, const QString &sex, double age,
                                bool common);
    static Parameter parameter(const QString &test);

    // "Table_TestRR_" and the current language's code; only the five known codes are used.
    static QString rangeTable();
};
