/*
 * Checks the link between the language code stored in AppSetting, the index LanguageSetting works
 * with, and the translation tables loaded for it. Both are singletons that outlive a case, so a
 * case makes a TestWorkDir, opens AppSetting there and, where it stores a code directly, calls
 * reload() to pass it on. setLanguage() goes the other way and stores the code, while
 * loadLanguage() only exchanges the tables. The last cases build a small Spanish file and check
 * the exchange, also while a second thread is translating.
 */
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"

#include "TestWorkDir.h"

#include <QtTest>
#include <QTranslator>

#include <memory>

namespace {

// A Spanish translation in the working folder that knows one word, built by Qt's lrelease as
// the program's own are.
bool releaseSpanish(const TestWorkDir &dir)
{
    const QString ts = dir.writeFile("Lang/sp/tolvaris_sp.ts",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
        "<TS version=\"2.1\" language=\"es\"><context><name>QObject</name>"
        "<message><source>男</source><translation>Masculino</translation></message>"
        "</context></TS>\n");
    // lrelease is taken from the folder of the Qt in use. If it cannot be started or fails, the
    // result is not 0 and the calling case stops at its QVERIFY.
    const QString lrelease = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/lrelease";
    return QProcess::execute(lrelease, {"-silent", ts, "-qm",
                                        dir.filePath("Lang/sp/tolvaris_sp.qm")}) == 0;
}

} // namespace

class tst_LanguageSetting : public QObject
{
    Q_OBJECT
private slots:
    void codeGivesIndex_data();
    void codeGivesIndex();
    void unknownCodeIsNotWrittenBack();
    void setLanguageStoresTheCode();
    void outOfRangeIndexWritesNothing();
    void loadLanguageReplacesTheTranslations();
    void switchingWhileAnotherThreadTranslates();
};

// Index and code may differ from what is stored: a code outside the five known ones, or one in
// capitals, gives index 0 and the English file.
void tst_LanguageSetting::codeGivesIndex_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::newRow("en") << "en" << 0 << "en" << "./Lang/en/tolvaris_en.qm";
    QTest::newRow("pt") << "pt" << 1 << "pt" << "./Lang/pt/tolvaris_pt.qm";
    QTest::newRow("it") << "it" << 2 << "it" << "./Lang/it/tolvaris_it.qm";
    QTest::newRow("zh") << "zh" << 3 << "zh" << "./Lang/zh/tolvaris_zh.qm";
    QTest::newRow("sp") << "sp" << 4 << "sp" << "./Lang/sp/tolvaris_sp.qm";
    QTest::newRow("unknown code is English") << "de" << 0 << "en" << "./Lang/en/tolvaris_en.qm";
    QTest::newRow("case matters") << "ZH" << 0 << "en" << "./Lang/en/tolvaris_en.qm";
}

void tst_LanguageSetting::codeGivesIndex()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(QString, code);
    QFETCH(QString, file);
    TestWorkDir dir;
    AppSetting::instance().open();
    AppSetting::instance().setLanguage(stored);
    LanguageSetting &language = LanguageSetting::instance();
    language.reload();
    QCOMPARE(language.language(), index);
    QCOMPARE(language.languageCode(), code);
    QCOMPARE(LanguageSetting::translationFile(index), file);
}

void tst_LanguageSetting::unknownCodeIsNotWrittenBack()
{
    TestWorkDir dir;
    AppSetting::instance().open();
    AppSetting::instance().setLanguage("de");
    LanguageSetting::instance().reload();
    // The fallback to English applies to reading only; the stored code stays as it was found.
    QCOMPARE(AppSetting::instance().language(), QString("de"));
}

void tst_LanguageSetting::setLanguageStoresTheCode()
{
    TestWorkDir dir;
    AppSetting::instance().open();
    LanguageSetting &language = LanguageSetting::instance();
    language.setLanguage(LanguageSetting::Italian);
    QCOMPARE(AppSetting::instance().language(), QString("it"));
    QCOMPARE(language.languageCode(), QString("it"));
}

void tst_LanguageSetting::outOfRangeIndexWritesNothing()
{
    TestWorkDir dir;
    AppSetting::instance().open();
    LanguageSetting &language = LanguageSetting::instance();
    // The known indexes are 0 to 4. The index 7 is kept as given, its code reads as English, and
    // the store keeps the zh it held since it was opened.
    language.setLanguage(7);
    QCOMPARE(language.language(), 7);
    QCOMPARE(language.languageCode(), QString("en"));
    QCOMPARE(AppSetting::instance().language(), QString("zh"));
}

void tst_LanguageSetting::loadLanguageReplacesTheTranslations()
{
    TestWorkDir dir;
    AppSetting::instance().open();
    AppSetting::instance().setLanguage("zh");
    LanguageSetting &language = LanguageSetting::instance();
    language.reload();
    // The file must exist before loadLanguage() looks for it.
    QVERIFY(releaseSpanish(dir));

    language.loadLanguage(LanguageSetting::Spanish);
    QCOMPARE(language.translator()->translate("QObject", "男"), QString("Masculino"));
    // Loading a table does not change the chosen language, which is still the one taken from the
    // store.
    QCOMPARE(language.language(), int(LanguageSetting::Chinese));

    // No English file here: loading it leaves the translator empty, not Spanish.
    language.loadLanguage(LanguageSetting::English);
    // An empty result is how a translator says it has no entry; the application then shows the
    // source text.
    QCOMPARE(language.translator()->translate("QObject", "男"), QString());
    language.loadLanguage(9);
    QCOMPARE(language.translator()->translate("QObject", "男"), QString());
}

void tst_LanguageSetting::switchingWhileAnotherThreadTranslates()
{
    // The network threads translate their error texts while the operator switches language:
    // a switch must never change a table another thread is reading.
    TestWorkDir dir;
    AppSetting::instance().open();
    QVERIFY(releaseSpanish(dir));
    LanguageSetting &language = LanguageSetting::instance();
    // The translators are installed once, before the loop. Later switches must work through these
    // same objects, as nothing here installs them again.
    QCoreApplication::installTranslator(language.qtTranslator());
    QCoreApplication::installTranslator(language.translator());

    QAtomicInt stop(0);
    QAtomicInt reads(0);
    QAtomicInt wrong(0);
    std::unique_ptr<QThread> reader(QThread::create([&] {
        while (!stop.loadAcquire()) {
            const QString text = QCoreApplication::translate("QObject", "男");
            // Just two answers are right: the Spanish word, or the source text while English is
            // loaded. Anything else, an empty text included, counts as wrong.
            if (text != QLatin1String("Masculino") && text != QString::fromUtf8("男"))
                wrong.ref();
            reads.ref();
        }
    }));
    reader->start();
    // Even rounds load English and odd ones Spanish, so the table changes on each round.
    for (int i = 0; i < 300; ++i)
        language.loadLanguage(i % 2 ? LanguageSetting::Spanish : LanguageSetting::English);
    // The switching may be over before the new thread has run at all; waiting for one read makes
    // sure it took part.
    QTRY_VERIFY(reads.loadAcquire() > 0);
    stop.storeRelease(1);
    QVERIFY(reader->wait(5000));
    QCOMPARE(wrong.loadAcquire(), 0);

    // With the reader gone, this shows that a switch also reaches callers of
    // QCoreApplication::translate.
    language.loadLanguage(LanguageSetting::Spanish);
    QCOMPARE(QCoreApplication::translate("QObject", "男"), QString("Masculino"));
    language.loadLanguage(LanguageSetting::English);
    QCOMPARE(QCoreApplication::translate("QObject", "男"), QString::fromUtf8("男"));
    // removeTranslator() returns true only for an installed translator, so this also proves that
    // 300 switches left the same object in place.
    QVERIFY(QCoreApplication::removeTranslator(language.translator()));
    QVERIFY(QCoreApplication::removeTranslator(language.qtTranslator()));
}

QTEST_GUILESS_MAIN(tst_LanguageSetting)
#include "tst_languagesetting.moc"
