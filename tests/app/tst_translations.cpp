/*
 * Checks the program's translations from the sources through to the compiled .qm files. The setup
 * runs lupdate over src/ and keeps each text it finds with its context, and the test of the source
 * texts looks them all up in the .qm of each language. The other tests stand apart from that list:
 * one runs the generator script in check mode, one compares button names quoted in a notice with
 * the buttons' own translations, and one looks at Qt's texts. The source and build folders come
 * from two environment variables, without which the setup fails.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

// Every text that the sources pass through tr() must read in every language, and Qt's own
// texts (standard buttons) must come translated too.
class tst_Translations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everySourceTextIsTranslated_data();
    void everySourceTextIsTranslated();
    void committedTranslationFilesAreCurrent();
    void noticesNameButtonsAsTheyRead_data();
    void noticesNameButtonsAsTheyRead();
    void qtStandardButtonsAreTranslated_data();
    void qtStandardButtonsAreTranslated();

private:
    struct Text {
        QString context;
        QString source;
        // True for a text with plural forms, which has to be looked up with a number.
        bool numerus;
    };
    QList<Text> m_texts;
    QString m_sourceDir;
    QString m_buildDir;
};

// Returns the placeholders sorted, so a translation may reorder them: "%2 of %1" and "%1: %2" both
// give %1, %2. Repeats are kept, so using %1 twice differs from using it once.
static QStringList placeholders(const QString &text)
{
    QStringList found;
    auto it = QRegularExpression(QStringLiteral("%(\\d+|n)")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    found.sort();
    return found;
}

void tst_Translations::initTestCase()
{
    m_sourceDir = qEnvironmentVariable("VEXALINE_SOURCE_DIR");
    m_buildDir = qEnvironmentVariable("VEXALINE_BUILD_DIR");
    QVERIFY(!m_sourceDir.isEmpty() && !m_buildDir.isEmpty());
    // Removed with its contents when the setup returns, so the texts are copied into m_texts here.
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("all.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral("lupdate"),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   m_sourceDir + QStringLiteral("/src"), QStringLiteral("-ts"), ts});
    // Also false when lupdate could not be started, for instance because it is not on the path.
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);
    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    // In a .ts file the name of a context stands before its messages, so the name read last
    // belongs to each message that follows.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message")) {
            const bool numerus = xml.attributes().value(QStringLiteral("numerus"))
                                 == QLatin1String("yes");
            while (!(xml.isStartElement() && xml.name() == QLatin1String("source")))
                xml.readNext();
            m_texts << Text{context, xml.readElementText(), numerus};
        }
    }
    // The loop also ends on malformed XML, as atEnd() is true after an error. Without this check a
    // half-read list would pass for a full one.
    QVERIFY(!xml.hasError());
    // With an empty list everySourceTextIsTranslated would pass without having looked at anything.
    QVERIFY2(!m_texts.isEmpty(), "lupdate found no texts in src/");
}

void tst_Translations::everySourceTextIsTranslated_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"en", "pt", "it", "zh", "sp"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void tst_Translations::everySourceTextIsTranslated()
{
    QFETCH(QString, code);
    QTranslator translator;
    const QString qm = QStringLiteral("%1/Lang/%2/tolvaris_%2.qm").arg(m_buildDir, code);
    QVERIFY2(translator.load(qm), qPrintable(qm));
    // Covers the Chinese characters and also the CJK and full-width punctuation, so a left-over
    // full-width colon (U+FF1A) is found in a text that otherwise reads well.
    const QRegularExpression chinese(QStringLiteral("[\\x{2e80}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    // Faults are gathered and reported together, so that one run names every text to be mended in
    // a language.
    QStringList faults;
    for (const Text &text : qAsConst(m_texts)) {
        const QByteArray context = text.context.toUtf8();
        const QByteArray source = text.source.toUtf8();
        // The number 2 selects a plural form; -1 means a text without a number.
        const QString translated = translator.translate(context.constData(), source.constData(),
                                                        nullptr, text.numerus ? 2 : -1);
        const QString where = text.context + QStringLiteral(" / ") + text.source;
        if (translated.isEmpty()) {
            faults << QStringLiteral("untranslated: ") + where;
            continue;
        }
        // Chinese characters are expected here, so for zh the test ends with the text being
        // present; its placeholders are not compared.
        if (code == QLatin1String("zh"))
            continue;
        if (chinese.match(translated).hasMatch())
            faults << QStringLiteral("Chinese left in: ") + where;
        // Texts with plural forms are left out of the comparison of placeholders.
        if (!text.numerus && placeholders(translated) != placeholders(text.source))
            faults << QStringLiteral("placeholders differ: ") + where;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_Translations::committedTranslationFilesAreCurrent()
{
    // The generator's own check: no row missing, no .ts file behind its rows and sources.
    QProcess check;
    // Joins the script's error output to its normal output, so that readAll() below puts both in
    // the failure message.
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral("python3"),
                {m_sourceDir + QStringLiteral("/scripts/make-ts.py"), QStringLiteral("--check")});
    QVERIFY(check.waitForFinished(120000));
    QVERIFY2(check.exitCode() == 0, check.readAll().constData());
}

void tst_Translations::noticesNameButtonsAsTheyRead_data()
{
    // A notice, and the buttons it sends the operator to, each by its context and source.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("notice");
    QTest::addColumn<QStringList>("buttons"); // context, source, context, source, ...
    // The source texts are the lookup keys, so they must match the text in the code character for
    // character.
    const QStringList qcTargets{"QcChartDialog",
                                "暂未设定靶值或标准差，请在“系统设置”的“质控参数”中设定后重试。"};
    const QStringList qcButtons{"MainWindow", "系统设置", "SystemDialog", "质控参数"};
    for (const char *code : {"en", "pt", "it", "zh", "sp"}) {
        QTest::newRow(qPrintable(QStringLiteral("QC targets not set, %1").arg(code)))
            << QString::fromLatin1(code) << qcTargets << qcButtons;
    }
}

// Translates the notice and each button on its own, then looks for the quoted button text inside
// the notice. Renaming a button in one language without changing the notice makes that language's
// row fail.
void tst_Translations::noticesNameButtonsAsTheyRead()
{
    QFETCH(QString, code);
    QFETCH(QStringList, notice);
    QFETCH(QStringList, buttons);
    QTranslator translator;
    const QString qm = QStringLiteral("%1/Lang/%2/tolvaris_%2.qm").arg(m_buildDir, code);
    QVERIFY2(translator.load(qm), qPrintable(qm));
    const auto translated = [&translator](const QString &context, const QString &source) {
        return translator.translate(context.toUtf8().constData(), source.toUtf8().constData());
    };
    const QString text = translated(notice.at(0), notice.at(1));
    QVERIFY2(!text.isEmpty(), qPrintable(notice.at(1)));
    // Quoted as the language quotes: “…” in Chinese, "…" elsewhere.
    const bool chinese = code == QLatin1String("zh");
    // Steps through the list in pairs: at 0 MainWindow with its text, at 2 SystemDialog with its
    // text. The bound keeps an unpaired last entry from being read past the end.
    for (int i = 0; i + 1 < buttons.size(); i += 2) {
        const QString button = translated(buttons.at(i), buttons.at(i + 1));
        QVERIFY2(!button.isEmpty(), qPrintable(buttons.at(i + 1)));
        const QString quoted = chinese ? QStringLiteral("“%1”").arg(button)
                                       : QStringLiteral("\"%1\"").arg(button);
        QVERIFY2(text.contains(quoted), qPrintable(text + QStringLiteral(" / ") + quoted));
    }
}

// There is no row for en, since the test rejects a text that equals its English source.
void tst_Translations::qtStandardButtonsAreTranslated_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("yes");
    QTest::newRow("pt") << "pt" << "&Sim";
    QTest::newRow("it") << "it" << "&Sì";
    QTest::newRow("zh") << "zh" << "是(&Y)";
    QTest::newRow("sp") << "sp" << "&Sí";
}

void tst_Translations::qtStandardButtonsAreTranslated()
{
    QFETCH(QString, code);
    QFETCH(QString, yes);
    QTranslator translator;
    const QString qm = QStringLiteral("%1/Lang/%2/qtbase_%2.qm").arg(m_buildDir, code);
    QVERIFY2(translator.load(qm), qPrintable(qm));
    // Qt keeps the texts of its standard buttons in the context QPlatformTheme. The ampersand
    // marks the shortcut key and is part of the lookup key.
    QCOMPARE(translator.translate("QPlatformTheme", "&Yes"), yes);
    for (const char *source : {"Cancel", "Close", "Save"}) {
        const QString translated = translator.translate("QPlatformTheme", source);
        // A text that merely repeats the English source counts as untranslated.
        QVERIFY2(!translated.isEmpty() && translated != QLatin1String(source), source);
    }
}

// Translators and processes need no windows, so this test runs without a display.
QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
