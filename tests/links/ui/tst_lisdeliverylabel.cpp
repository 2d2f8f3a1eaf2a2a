// The status-line note of results that have not reached the LIS: its words in every language,
// and when it shows.
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "links/LISComInterface.h"
#include "links/RecordFields.h"
#include "links/ui/LisDeliveryLabel.h"

#include "PtyPair.h"
#include "TestWorkDir.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Qt Test runs init and cleanup around each row of a data table, not just around each function, so
// each row starts with its own work directory and driven clock and leaves no translator installed.
// The two text tests call static functions and need no window; the last one drives the shared
// interface over a pseudo-terminal.
class tst_LisDeliveryLabel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noteText_data();
    void noteText();
    void portText_data();
    void portText();
    void showsUntilTheLineTakesAFrame();

private:
    // Installs the program's translation of `code` ("zh" installs none: the source texts).
    bool useLanguage(const QString &code);

    std::unique_ptr<TestWorkDir> m_dir;
    // Owned here because installTranslator does not take ownership. It is null while the Chinese
    // source texts are shown.
    std::unique_ptr<QTranslator> m_translator;
};

void tst_LisDeliveryLabel::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    // Paired with drive(false) in cleanup, so that the driven time does not outlast the case.
    ClockTimer::drive(true, 1000000);
}

void tst_LisDeliveryLabel::cleanup()
{
    // The interface is one instance for the whole program; a port left open here would still be
    // open in the next case.
    LISComInterface::instance()->close();
    // Handles events already posted while the clock is still the driven one and the work directory
    // still exists.
    QCoreApplication::processEvents();
    ClockTimer::drive(false);
    Clock::setFixedNow(QDateTime());
    useLanguage(QStringLiteral("zh"));
    m_dir.reset();
}

// Takes the old translator out first, so at most one of the test's own is installed. It returns
// false when the file cannot be loaded or installed, and the tests wrap the call in QVERIFY so
// that they do not go on to compare source texts by mistake.
bool tst_LisDeliveryLabel::useLanguage(const QString &code)
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
    if (code == QLatin1String("zh"))
        return true;
    m_translator = std::make_unique<QTranslator>();
    // The two-argument arg fills both places of %2 in one pass, so "en" gives
    // Lang/en/tolvaris_en.qm, and a percent sign inside the build directory is not taken for a
    // marker.
    const QString file = QStringLiteral("%1/Lang/%2/tolvaris_%2.qm")
                             .arg(qEnvironmentVariable("VEXALINE_BUILD_DIR"), code);
    return m_translator->load(file) && QCoreApplication::installTranslator(m_translator.get());
}

void tst_LisDeliveryLabel::noteText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("yesterday");
    QTest::addColumn<QString>("text");
    QTest::newRow("zh") << "zh" << 3 << false
                        << "自 09:41 起有 3 个结果未送达LIS，请用“LIS上传”重新发送";
    // The result is from 13 June and the note is read on 14 June, so the date stands before the
    // time; the rows from a single day show the time alone.
    QTest::newRow("zh, since yesterday") << "zh" << 12 << true
                                         << "自 2024-06-13 09:41 起有 12 个结果未送达LIS，"
                                            "请用“LIS上传”重新发送";
    // A count of 1 needs the singular form throughout: "result has" and "send it", against
    // "results have" and "send them" in the next row.
    QTest::newRow("en, one") << "en" << 1 << false
                             << "1 result has not reached the LIS since 09:41; send it again "
                                "with \"Send to LIS\".";
    QTest::newRow("en, several") << "en" << 3 << false
                                 << "3 results have not reached the LIS since 09:41; send them "
                                    "again with \"Send to LIS\".";
    QTest::newRow("pt") << "pt" << 3 << false
                        << "3 resultados não chegaram ao LIS desde 09:41; envie-os de novo com "
                           "\"Enviar ao LIS\".";
    QTest::newRow("it") << "it" << 1 << false
                        << "1 risultato non è arrivato al LIS dalle 09:41; inviarlo di nuovo "
                           "con \"Invia al LIS\".";
    QTest::newRow("sp") << "sp" << 3 << false
                        << "3 resultados no han llegado al LIS desde 09:41; envíelos de nuevo "
                           "con \"Enviar al LIS\".";
}

void tst_LisDeliveryLabel::noteText()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(bool, yesterday);
    QFETCH(QString, text);
    QVERIFY(useLanguage(language));
    // Shown on the analyzers' clock whatever this computer's zone (the test runs under two).
    const QTimeZone utc = QTimeZone::utc();
    // 08:05 UTC is 16:05 on the analyzers' clock, and 01:41:07 UTC is 09:41 there, with the
    // seconds dropped. Both moments fall on the same day in either zone, so only the yesterday
    // flag changes the day.
    const QDateTime now(QDate(2024, 6, 14), QTime(8, 5), utc);
    const QDateTime since(QDate(2024, 6, yesterday ? 13 : 14), QTime(1, 41, 7), utc);
    QCOMPARE(LisDeliveryLabel::noteText(count, since, now), text);
}

void tst_LisDeliveryLabel::portText_data()
{
    QTest::addColumn<QString>("language");
    // The reason travels as an int and portText casts it back, so the table does not depend on
    // Absence being a meta type.
    QTest::addColumn<int>("why");
    QTest::addColumn<QString>("text");
    using Absence = LISComInterface::Absence;
    QTest::newRow("zh, not open")
        << "zh" << int(Absence::NotOpen)
        << "LIS串口 ttyUSB1 未打开，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中选择端口";
    QTest::newRow("zh, another device on the port")
        << "zh" << int(Absence::OtherDevice)
        << "LIS串口 ttyUSB1 上的设备不是LIS的，结果不会送达LIS：请检查连接线，"
           "或在“系统设置 › LIS系统设置”中重新选择端口";
    QTest::newRow("en, another device on the port")
        << "en" << int(Absence::OtherDevice)
        << "The device on the LIS port ttyUSB1 is not the LIS's: results will not reach the "
           "LIS. Check the cables, or choose the port again in \"Settings › LIS Settings\".";
    QTest::newRow("sp, another device on the port")
        << "sp" << int(Absence::OtherDevice)
        << "El dispositivo del puerto LIS ttyUSB1 no es el del LIS: los resultados no llegarán "
           "al LIS. Compruebe los cables o vuelva a elegir el puerto en \"Configuración › "
           "Configuración del LIS\".";
}

void tst_LisDeliveryLabel::portText()
{
    QFETCH(QString, language);
    QFETCH(int, why);
    QFETCH(QString, text);
    QVERIFY(useLanguage(language));
    QCOMPARE(LisDeliveryLabel::portText(QStringLiteral("ttyUSB1"), LISComInterface::Absence(why)),
             text);
}

void tst_LisDeliveryLabel::showsUntilTheLineTakesAFrame()
{
    QWidget window;
    // Adding the note to the window's layout makes the window its parent, which deletes it when
    // the test ends.
    auto *note = new LisDeliveryLabel;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(note);
    window.show();
    // With nothing missing the note stays hidden although its window is shown.
    QVERIFY(!note->isVisible());

    // A frame on a line nobody reads, and two behind it that the line never takes.
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    lis->setWriteTimeout(100);
    QVERIFY(lis->open(pty.slaveName()));
    // Large enough that a line without a reader cannot take it whole. A short frame could
    // disappear into the line's buffer and count as sent.
    const QByteArray onLine(64 * 1024, 'a');
    const QTimeZone analyzers = RecordFields::recordZone();
    Clock::setFixedNow(QDateTime(QDate::currentDate(), QTime(9, 41, 7), analyzers));
    QVERIFY(lis->queueFrame(onLine));
    // Lets the event loop start writing the big frame before the other two are queued, so that
    // they wait behind it.
    QTest::qWait(50);
    QVERIFY(lis->queueFrame("MSH|one\r"));
    QVERIFY(lis->queueFrame("MSH|two\r"));
    // Goes past the write timeout of 100 without waiting for it. The note then counts 2, not 3:
    // the frame already on the line is not among the missing.
    Clock::advanceMonotonic(200);
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->text(), QString("自 09:41 起有 2 个结果未送达LIS，请用“LIS上传”重新发送"));

    // The window's language changes: so do the note's words.
    QVERIFY(useLanguage(QStringLiteral("en")));
    // The language change reaches widgets through posted events, so the text is polled rather than
    // compared at once.
    QTRY_COMPARE(note->text(), QString("2 results have not reached the LIS since 09:41; send "
                                       "them again with \"Send to LIS\"."));

    // The LIS reads again and takes the frame on the line: the two are still missing there.
    QSignalSpy sent(lis, &LISComInterface::frameSent);
    // A frame is its content plus three bytes, one before and two after, so 65536 bytes of content
    // arrive as 65539.
    QCOMPARE(pty.read(10000, onLine.size() + 3), LISComInterface::frame(onLine));
    // One signal, for the big frame alone: the two behind it are not sent late once the line moves
    // again.
    QTRY_COMPARE(sent.size(), 1);
    // Gives the note its chance to react to frameSent. Without this the next checks could pass
    // merely because nothing had been handled yet.
    QCoreApplication::processEvents();
    QVERIFY(note->isVisible());
    QVERIFY(note->text().startsWith(QString("2 results")));

    // The next result reaches the LIS: nothing is missing any more.
    QVERIFY(lis->queueFrame("MSH|three\r"));
    QCOMPARE(pty.read(10000, LISComInterface::frame("MSH|three\r").size()),
             LISComInterface::frame("MSH|three\r"));
    QTRY_VERIFY(!note->isVisible());
    QVERIFY(note->text().isEmpty());
}

QTEST_MAIN(tst_LisDeliveryLabel)
#include "tst_lisdeliverylabel.moc"
