/*
 * Opens PrintSetDialog on a stored report format and checks which radio button, picture and
 * setting result from it. The dialog takes its state from AppSetting when it is constructed, so a
 * test stores the format and writes the pictures first and creates the dialog afterwards. Clicking
 * a radio button changes only mode(); the OK button is what writes the choice back to AppSetting.
 * Each test function and data row gets its own work directory, so pictures exist only where
 * writePictures() was called.
 */
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "report/ui/PrintSetDialog.h"

#include "TestWorkDir.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class tst_PrintSetDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheStoredFormat_data();
    void showsTheStoredFormat();
    void okWithoutChoiceStoresTheDefault();
    void closingWithoutOkStoresNothing();
    void choiceIsStoredOnOk_data();
    void choiceIsStoredOnOk();
    void missingPictureLeavesTheLabelEmpty();
    void pictureDoesNotFollowResizing();

private:
    QRadioButton *button(PrintSetDialog &dialog, const QString &text);
    QLabel *picture(PrintSetDialog &dialog);
    void writePictures(const QString &code);
    std::unique_ptr<TestWorkDir> m_dir;
};

// The order matters: the work directory is there before the settings are opened, and the language
// is set before its texts are reloaded. The tests find buttons by their Chinese captions, so
// another language would leave them without a match.
void tst_PrintSetDialog::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    AppSetting::instance().setLanguage("zh");
    LanguageSetting::instance().reload();
}

void tst_PrintSetDialog::cleanup()
{
    m_dir.reset();
}

// Writes one evenly grey picture per format. The shades run 40, 100, 160 in the order of the list,
// and showsTheStoredFormat_data() expects these numbers, so both must change together.
void tst_PrintSetDialog::writePictures(const QString &code)
{
    int shade = 40;
    for (const char *type : {"ZA5", "HA5", "A4"}) {
        QImage image(QString(type) == "HA5" ? QSize(300, 200) : QSize(200, 300),
                     QImage::Format_RGB32);
        image.fill(QColor(shade, shade, shade));
        shade += 60;
        // QImage::save() does not create directories, so the path has to exist first.
        QDir().mkpath(m_dir->filePath("Lang/" + code + "/images"));
        QVERIFY(image.save(m_dir->filePath(QString("Lang/%1/images/%2.png").arg(code, type))));
    }
}

// Finds a radio button by its exact caption and returns nullptr if none has it.
QRadioButton *tst_PrintSetDialog::button(PrintSetDialog &dialog, const QString &text)
{
    for (QRadioButton *b : dialog.findChildren<QRadioButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Takes the first QLabel found to be the picture, so another label placed ahead of it in the
// dialog would mislead the tests that use this.
QLabel *tst_PrintSetDialog::picture(PrintSetDialog &dialog)
{
    const auto labels = dialog.findChildren<QLabel *>();
    return labels.isEmpty() ? nullptr : labels.first();
}

void tst_PrintSetDialog::showsTheStoredFormat_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("shade");
    QTest::newRow("A5 portrait") << "ZA5" << "A5纵向打印" << 40;
    QTest::newRow("A5 landscape") << "HA5" << "A5横向打印" << 100;
    QTest::newRow("A4") << "A4" << "A4打印" << 160;
}

void tst_PrintSetDialog::showsTheStoredFormat()
{
    QFETCH(QString, stored);
    QFETCH(QString, checked);
    QFETCH(int, shade);
    writePictures("zh");
    AppSetting::instance().setReportType(stored);
    PrintSetDialog dialog;
    QCOMPARE(dialog.mode(), stored);
    QRadioButton *b = button(dialog, checked);
    QVERIFY(b);
    QVERIFY(b->isChecked());
    QCOMPARE(dialog.findChildren<QRadioButton *>().size(), 3);
    const QPixmap shownPixmap = picture(dialog)->pixmap(Qt::ReturnByValue);
    const QPixmap *shown = &shownPixmap;
    QVERIFY(shown && !shown->isNull());
    // The picture is one flat colour, so its middle pixel identifies it even after scaling. With
    // equal red, green and blue, qGray() returns that same value, for example 40 for ZA5.
    QCOMPARE(qGray(shown->toImage().pixel(shown->width() / 2, shown->height() / 2)), shade);
    QPushButton *ok = dialog.findChild<QPushButton *>();
    QCOMPARE(ok->text(), QString("确定"));
    QCOMPARE(ok->objectName(), QString("ButtonAreaObject"));
}

void tst_PrintSetDialog::okWithoutChoiceStoresTheDefault()
{
    // B5 is none of the three formats on offer, so no button is checked and mode() falls back to
    // HA5. Pressing OK then replaces the unknown value in the settings.
    AppSetting::instance().setReportType("B5");
    PrintSetDialog dialog;
    for (QRadioButton *b : dialog.findChildren<QRadioButton *>())
        QVERIFY(!b->isChecked());
    QCOMPARE(dialog.mode(), QString("HA5"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(AppSetting::instance().reportType(), QString("HA5"));
}

void tst_PrintSetDialog::closingWithoutOkStoresNothing()
{
    AppSetting::instance().setReportType("ZA5");
    PrintSetDialog dialog;
    dialog.show();
    QTest::mouseClick(button(dialog, "A4打印"), Qt::LeftButton);
    // The click has reached the dialog's own mode, so the unchanged setting below is due to the
    // missing OK and not to a click that was lost.
    QCOMPARE(dialog.mode(), QString("A4"));
    dialog.close();
    QCOMPARE(AppSetting::instance().reportType(), QString("ZA5"));
}

void tst_PrintSetDialog::choiceIsStoredOnOk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("A5 portrait") << "A5纵向打印" << "ZA5";
    QTest::newRow("A5 landscape") << "A5横向打印" << "HA5";
    QTest::newRow("A4") << "A4打印" << "A4";
}

void tst_PrintSetDialog::choiceIsStoredOnOk()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // Starts from a value that no row expects, so a row cannot pass merely because the setting
    // stayed as it was.
    AppSetting::instance().setReportType("B5");
    PrintSetDialog dialog;
    dialog.show();
    QTest::mouseClick(button(dialog, text), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton *>(), Qt::LeftButton);
    QCOMPARE(AppSetting::instance().reportType(), stored);
}

// No pictures are written here, so the new work directory has none to load; the dialog must still
// open, with an empty label.
void tst_PrintSetDialog::missingPictureLeavesTheLabelEmpty()
{
    AppSetting::instance().setReportType("A4");
    PrintSetDialog dialog;
    const QPixmap shownPixmap = picture(dialog)->pixmap(Qt::ReturnByValue);
    const QPixmap *shown = &shownPixmap;
    QVERIFY(!shown || shown->isNull());
}

void tst_PrintSetDialog::pictureDoesNotFollowResizing()
{
    writePictures("zh");
    AppSetting::instance().setReportType("HA5");
    PrintSetDialog dialog;
    const QSize before = picture(dialog)->pixmap(Qt::ReturnByValue).size();
    // The picture may take up to 8 of 11 parts of the dialog's width, and a part is rounded before
    // it is multiplied: a width of 600 gives 54.5, rounded to 55, and a limit of 440.
    QVERIFY(before.width() <= qRound(dialog.width() / 11.0) * 8);
    dialog.resize(dialog.size() * 2);
    dialog.show();
    // Waits until the window is really on screen, so that the resize has been handled before the
    // sizes are compared.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(picture(dialog)->pixmap(Qt::ReturnByValue).size(), before);
}

QTEST_MAIN(tst_PrintSetDialog)
#include "tst_printsetdialog.moc"
