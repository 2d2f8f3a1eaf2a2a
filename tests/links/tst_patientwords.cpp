#include "database/AccessInterface.h"
#include "links/PatientWords.h"

#include "TestDatabase.h"

#include <QSqlQuery>
#include <QTranslator>
#include <QtTest>

namespace {

const QStringList kLanguages = {"en", "pt", "it", "zh", "sp"};
// The contexts in which the importers, the cloud and the pages translate the words.
const char *const kContexts[] = {"SerialCom", "MainWindow", "QObject", "AccessInterface"};

enum Sex { Male, Female, Other, NoSex };

Sex sexOf(const QString &word)
{
    if (PatientWords::isMale(word))
        return Male;
    if (PatientWords::isFemale(word))
        return Female;
    const QStringList spellings = PatientWords::spellingsOfSex(word);
    return spellings.size() > 1 && spellings.contains(QString::fromUtf8("其他")) ? Other : NoSex;
}

// The entries of one dictionary of a new database, in the order the steps inserted them.
QStringList entries(const QString &table)
{
    QSqlQuery query;
    query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    QStringList words;
    while (query.next())
        words << query.value(0).toString();
    return words;
}

} // namespace

// The sex and age-unit words a stored row may hold: every word a new database's dictionaries
// offer and every word an import writes in any of the five languages is recognised, whatever
// language the program runs in now (no translator is installed here).
class tst_PatientWords : public QObject
{
    Q_OBJECT
private slots:
    void dictionaryWords_data();
    void dictionaryWords();
    void importWords_data();
    void importWords();
    void spellingsOfOneSexInEveryLanguage();
};

void tst_PatientWords::dictionaryWords_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &language : kLanguages)
        QTest::newRow(qPrintable(language)) << language.toUpper();
}

void tst_PatientWords::dictionaryWords()
{
    QFETCH(QString, code);
    TestDatabase db;
    QVERIFY(db.db()->isOpen());
    const QStringList sexes = entries("Table_PatientSex_" + code);
    QCOMPARE(sexes.size(), 3);
    QCOMPARE(sexOf(sexes.at(0)), Male);
    QCOMPARE(sexOf(sexes.at(1)), Female);
    QCOMPARE(sexOf(sexes.at(2)), Other);
    const QStringList units = entries("Table_AgeUnit_" + code);
    QCOMPARE(units.size(), 3);
    QCOMPARE(PatientWords::ageUnitOf(units.at(0)), PatientWords::AgeUnit::Years);
    QCOMPARE(PatientWords::ageUnitOf(units.at(1)), PatientWords::AgeUnit::Months);
    QCOMPARE(PatientWords::ageUnitOf(units.at(2)), PatientWords::AgeUnit::Days);
}

void tst_PatientWords::importWords_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : kLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

void tst_PatientWords::importWords()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(qEnvironmentVariable("VEXALINE_BUILD_DIR")
                            + QStringLiteral("/Lang/%1/tolvaris_%1.qm").arg(language)));
    int words = 0;
    for (const char *context : kContexts) {
        const auto word = [&](const char *source) {
            const QString text = translator.translate(context, source);
            words += text.isEmpty() ? 0 : 1;
            return text.isEmpty() ? QString::fromUtf8(source) : text;
        };
        QCOMPARE(sexOf(word("男")), Male);
        QCOMPARE(sexOf(word("女")), Female);
        QCOMPARE(PatientWords::ageUnitOf(word("岁")), PatientWords::AgeUnit::Years);
        QCOMPARE(PatientWords::ageUnitOf(word("月")), PatientWords::AgeUnit::Months);
        QCOMPARE(PatientWords::ageUnitOf(word("天")), PatientWords::AgeUnit::Days);
    }
    // Chinese is the source language: its file may leave the words as they are.
    if (language != QLatin1String("zh"))
        QVERIFY(words >= 15);
}

void tst_PatientWords::spellingsOfOneSexInEveryLanguage()
{
    const QStringList males = PatientWords::spellingsOfSex("Maschio");
    QCOMPARE(males.first(), QString("Maschio"));
    for (const QString &word : {QString::fromUtf8("男"), QString("Male"), QString("Masculino")})
        QVERIFY2(males.contains(word), qPrintable(word));
    QVERIFY(!males.contains(QString::fromUtf8("女")));
    QVERIFY(!males.contains(QString("Other")));
    QCOMPARE(PatientWords::spellingsOfSex("male"), QStringList{"male"});
    QCOMPARE(PatientWords::spellingsOfSex(QString()), QStringList{QString()});
}

QTEST_GUILESS_MAIN(tst_PatientWords)
#include "tst_patientwords.moc"
