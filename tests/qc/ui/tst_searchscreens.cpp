/*
 * Shows three search windows on a virtual X screen, checks their size and captions, and saves a
 * screenshot of each, once per language. main takes the screen size from the environment and hands
 * the test class to runOnXvfb; initTestCase then sets the style sheet and font substitutes that
 * hold for every row. For each language, windows opens a database, installs the translator and
 * only then builds the windows, so that their texts can be looked up in it. Each window goes
 * through shoot, which shows, measures, grabs and hides it, so only one is on the screen at a
 * time.
 */
#include "foundation/LanguageSetting.h"
#include "database/AccessInterface.h"
#include "patient/ui/SearchDialog.h"
#include "patient/ui/SearchOpener.h"
#include "patient/ui/SearchPatientDialog.h"
#include "qc/QcRunKey.h"
#include "qc/ui/ResultQCDialog.h"

#include "QcRunFixture.h"
#include "TestArtefacts.h"
#include "TestDatabase.h"
#include "XvfbTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

namespace {

// SearchDialog takes an opener, but no button is pressed here, so both calls can do nothing.
class NoOpener final : public SearchOpener
{
public:
    void openQcChart(QWidget *) override {}
    void openQcSearch(QWidget *) override {}
};

// One text serves both the X server's screen argument and the screenshot names, so the two can't
// disagree. With the variable unset it is 1366x768.
QString screenName()
{
    const QString size = qEnvironmentVariable("VEXALINE_SCREEN", QStringLiteral("1366x768"));
    return size;
}

} // namespace

// The search windows as lab staff see them: on a real X display of the lab's screen size, in
// Chinese and English, with the program's style sheet and translations. Each window must fit
// the screen with every caption whole; the screenshots go to the test artefacts.
class tst_SearchScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windows_data();
    void windows();

private:
    void shoot(QWidget *window, const QString &name);
};

void tst_SearchScreens::initTestCase()
{
    // The checks below grab the X screen itself, so another platform plugin has to stop the run
    // here.
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QFile styleSheet(QStringLiteral(":/main.qss"));
    QVERIFY(styleSheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
    // Gives Qt other families to draw with where Microsoft YaHei is not installed; without glyphs
    // for Chinese, the caption widths measured in shoot would mean little.
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"),
                               {QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("Noto Sans CJK SC")});
}

// The checks return from shoot alone, so after a failure in one window the caller still goes on to
// the next.
void tst_SearchScreens::shoot(QWidget *window, const QString &name)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    window->adjustSize();
    window->move(screen->geometry().center() - window->rect().center());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();

    const QRect area = screen->geometry();
    // frameGeometry also counts a window manager's frame, if there is one, unlike geometry.
    QVERIFY2(area.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 does not fit the screen").arg(name)));
    // Passes hidden widgets and empty texts. Otherwise the text, measured as one line in the
    // widget's own font, must be no wider than the widget, and the widget, mapped to window
    // coordinates, must lie wholly inside the window.
    const auto whole = [window](QWidget *widget, const QString &text) {
        if (!widget->isVisible() || text.isEmpty())
            return true;
        const int needed = widget->fontMetrics().horizontalAdvance(text);
        return needed <= widget->width() && window->rect().contains(
                   QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
    };
    for (QLabel *label : window->findChildren<QLabel *>())
        QVERIFY2(whole(label, label->text()), qPrintable(name + ": " + label->text()));
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        QVERIFY2(whole(button, button->text()), qPrintable(name + ": " + button->text()));

    // Window 0 is the whole screen, so a pixel of the image has the same coordinates as on the
    // screen. The size check guards this, because the window's geometry is used below to pick
    // pixels.
    const QImage shot = screen->grabWindow(0).toImage();
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.size(), area.size());
    QVERIFY(shot.save(TestArtefacts::path(name)));
    // Inside the window: the captions, frames and buttons make many colours, and the window
    // stands out of the empty screen around it.
    const QRect inside = window->geometry();
    QSet<QRgb> colours;
    // Every third pixel both ways reads about a ninth of the window, plenty for counting colours.
    for (int y = inside.top(); y < inside.bottom(); y += 3)
        for (int x = inside.left(); x < inside.right(); x += 3)
            colours.insert(shot.pixel(x, y));
    QVERIFY2(colours.size() > 20, qPrintable(name));
    QVERIFY(shot.pixel(inside.center()) != shot.pixel(2, 2));
    window->hide();
}

void tst_SearchScreens::windows_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("zh") << "zh";
    QTest::newRow("en") << "en";
}

void tst_SearchScreens::windows()
{
    QFETCH(QString, language);
    TestDatabase db(language);
    QVERIFY(db.db()->isOpen());
    // The setting object is shared by both rows, so it is reloaded once this row's database is in
    // place.
    LanguageSetting::instance().reload();
    QTranslator translator;
    // Both %1 take the language: en gives /Lang/en/tolvaris_en.qm under the build directory.
    QVERIFY(translator.load(qEnvironmentVariable("VEXALINE_BUILD_DIR")
                            + QStringLiteral("/Lang/%1/tolvaris_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translator);
    db.db()->retranslate();

    const qint64 t = 1718352000;
    QStringList keys;
    // Six runs an hour apart, alternating between lots QC-2406-1 and QC-2406-2. Each key repeats
    // the lot, machine and time of the inserted run; if they differ, the list gets keys with no
    // run behind them.
    for (int i = 0; i < 6; ++i) {
        const QString lot = QStringLiteral("QC-2406-%1").arg(i % 2 + 1);
        QVERIFY(QcRunFixture::insertRun("A00123", lot, t + i * 3600, 8));
        keys << QcRunKey{lot, "A00123", t + i * 3600}.text();
    }
    const QString suffix = QStringLiteral("-%1-%2.png").arg(language, screenName());
    {
        // Declared before the dialog so that it is destroyed after it; the dialog holds its
        // address.
        NoOpener opener;
        SearchDialog hub(&opener);
        shoot(&hub, "search-hub" + suffix);
    }
    {
        SearchPatientDialog search;
        shoot(&search, "search-patient" + suffix);
    }
    {
        ResultQCDialog list(keys);
        auto *runs = list.findChild<QTableView *>();
        QVERIFY(runs);
        // Makes row 0 current and ticks row 1, so the screenshot shows both states. The cast
        // relies on the table's model being a QStandardItemModel.
        runs->setCurrentIndex(runs->model()->index(0, 0));
        qobject_cast<QStandardItemModel *>(runs->model())->item(1, 0)->setCheckState(Qt::Checked);
        shoot(&list, "qc-result-list" + suffix);
    }
    // The translator is local to this row; the next row must find only its own.
    QCoreApplication::removeTranslator(&translator);
}

// Starts Xvfb of the asked screen size before the application object exists.
int main(int argc, char **argv)
{
    // Adds the colour depth: 1366x768 becomes 1366x768x24.
    return runOnXvfb<tst_SearchScreens>(argc, argv, screenName().toStdString() + "x24");
}

#include "tst_searchscreens.moc"
