/*
 * Checks the pictures, icons and style sheet that are read through ":/" resource paths. The
 * functions ending in _data fill a table, and QtTest runs the test of the same name once per row.
 * The style sheet is tested first as text, split into selectors and bodies, and then by applying
 * it to the application object and looking at real widgets. That object is shared by all the tests
 * here, so a test that sets the sheet has to clear it again before it can fail and return.
 */
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>

// The compiled-in bundle: every picture the windows load, at the size they are laid out for,
// and the application style sheet with the rules the windows rely on.
class tst_ResourceBundle : public QObject
{
    Q_OBJECT
private slots:
    void pictures_data();
    void pictures();
    void icons();
    void textPagesStartNoLineWithPunctuation_data();
    void textPagesStartNoLineWithPunctuation();
    void styleSheetRules();
    void styleSheetParses();
    void commandButtonsAreWhiteOnBlue_data();
    void commandButtonsAreWhiteOnBlue();
};

void tst_ResourceBundle::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");   // height 0: only the width is fixed
    const struct { const char *name; int w; int h; } kPictures[] = {
        {"Triangular", 22, 22}, {"checkBox_checked", 32, 32}, {"checkBox_unchecked", 32, 32},
        {"sync", 40, 40}, {"search", 40, 40}, {"help", 40, 40}, {"exit", 40, 40},
        {"ravelle", 40, 40}, {"backUp", 32, 32}, {"system", 32, 32},
        {"connect_usb", 18, 18}, {"connect_net", 18, 18}, {"hidePassw", 38, 22},
        {"clearPassw", 38, 22}, {"loginHelp_zh", 566, 584}, {"delete", 16, 16},
        {"helpPng_en", 800, 0}, {"helpPng_pt", 800, 0}, {"helpPng_it", 800, 0},
        {"helpPng_zh", 800, 0}, {"policy_zh", 800, 0}, {"policy_en", 800, 0},
        {"logoM", 100, 53}, {"logoM_en", 98, 24}, {"code", 100, 100},
        {"addBtn", 25, 22}, {"cutBtn", 25, 22}, {"edit", 16, 16},
    };
    for (const auto &p : kPictures) {
        // The row name is also the file name: "sync" gives ":/images/sync.png" with an expected
        // size of 40 by 40.
        QTest::newRow(p.name) << QString(":/images/%1.png").arg(p.name) << QSize(p.w, p.h);
    }
}

void tst_ResourceBundle::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    // A missing or undecodable picture gives a null image of width 0. Checking this first makes
    // the failure name the path instead of reporting a wrong width.
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.width(), size.width());
    if (size.height() > 0)
        QCOMPARE(image.height(), size.height());
    else
        QVERIFY(image.height() > 0);
}

void tst_ResourceBundle::icons()
{
    for (const char *name : {":/images/VELQOR_main.ico", ":/images/VELQOR_en.ico"}) {
        const QIcon icon(QString::fromLatin1(name));
        // An icon made from a file name is not null even if the file cannot be read, so the list
        // of sizes is what shows that a picture was decoded.
        QVERIFY2(!icon.isNull() && !icon.availableSizes().isEmpty(), name);
    }
}

void tst_ResourceBundle::textPagesStartNoLineWithPunctuation_data()
{
    QTest::addColumn<QString>("picture");
    for (const char *name : {"helpPng_en", "helpPng_pt", "helpPng_it", "helpPng_zh", "policy_zh",
                             "policy_en", "loginHelp_zh"})
        QTest::newRow(name) << QStringLiteral(":/images/%1.png").arg(QLatin1String(name));
}

void tst_ResourceBundle::textPagesStartNoLineWithPunctuation()
{
    // The pages are drawn text: a paragraph cut at a fixed count of characters left a lone
    // "。" on a line of its own. Every line of ink below the title bar must be wider than
    // a mark of punctuation and a character or two.
    QFETCH(QString, picture);
    const QImage page = QImage(picture).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());
    // qGray runs from 0 for black to 255 for white, so the faint edges of smoothed letters, at 200
    // and above, do not count as ink.
    const auto inkAt = [&](int x, int y) { return qGray(page.pixel(x, y)) < 200; };
    int lines = 0;
    int top = -1;
    // The loop runs one step past the last row. That extra pass reads no pixel and leaves ink
    // false, which closes a line of text that touches the bottom edge.
    for (int y = 80; y <= page.height(); ++y) {
        bool ink = false;
        for (int x = 40; y < page.height() && x < page.width() && !ink; ++x)
            ink = inkAt(x, y);
        if (ink && top < 0)
            top = y;
        // Go on while a line is still open or none has begun. Past this point the rows from top to
        // y - 1 form one finished line.
        if (ink || top < 0)
            continue;
        // Both start at impossible values so that the first ink pixel sets them. A line is opened
        // only by ink from column 40 on, so both are always set below.
        int left = page.width();
        int right = -1;
        bool heading = false; // its mark stands left of the text
        for (int yy = top; yy < y; ++yy) {
            // Only column 32 is sampled. The search for lines starts at column 40, so the mark
            // alone never opens a line; it only exempts a short heading from the width check.
            heading = heading || inkAt(32, yy);
            for (int x = 40; x < page.width(); ++x) {
                if (inkAt(x, yy)) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        ++lines;
        // The width is the distance between the outermost ink columns: ink from 40 to 80 gives 40
        // and passes, ink from 40 to 79 gives 39 and fails. The second y in the message is the
        // first blank row after the line.
        QVERIFY2(heading || right - left >= 40, qPrintable(QStringLiteral("the line at y %1-%2 is %3 px")
                                                    .arg(top)
                                                    .arg(y)
                                                    .arg(right - left)));
        top = -1;
    }
    // Without this a blank page would pass, as the width check runs only for lines that were
    // found.
    QVERIFY(lines > 3);
}

void tst_ResourceBundle::styleSheetRules()
{
    QFile file(":/main.qss");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), "UTF-8 with a byte-order mark");
    const QString text = QString::fromUtf8(bytes.mid(3));

    // Every rule of the sheet, by selector, with the settings it must carry.
    QMap<QString, QString> rules;
    // The first group is the text before a brace, the second the body up to the closing brace, so
    // nested braces are not handled. A comment standing before a rule would become part of its
    // selector.
    static const QRegularExpression rule(R"(([^{}]+)\{([^{}]*)\})");
    for (auto it = rule.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // simplified() turns line breaks and runs of spaces into single spaces, so the layout of
        // the sheet does not matter. If a selector occurs twice, the later body replaces the
        // earlier one.
        rules.insert(m.captured(1).simplified(), m.captured(2).simplified());
    }
    // Each string is a fragment to be found somewhere in the body, not a whole declaration. The
    // selectors must be spelled as simplified() leaves them.
    const QMap<QString, QStringList> expected = {
        {"QLabel#ModuleLabel", {"rgb(64, 64, 64)", "rgb(255, 255, 255)", "17px", "bold",
                                "min-height: 36px"}},
        {"QComboBox", {"min-height: 22px", "1px solid gray", "padding: 1px"}},
        {"QComboBox::drop-down", {"width: 22px", "padding", "top right",
                                  "border-left: 1px solid gray", "radius: 0"}},
        {"QComboBox::down-arrow", {":/images/Triangular.png"}},
        {"QComboBox QAbstractItemView", {"15px", "rgb(5, 5, 5)"}},
        {"QComboBox QAbstractItemView::item", {"min-height: 22px"}},
        {"QPushButton#LoginButton", {"90px", "26px", "border: none", "rgb(25, 84, 131)",
                                     "#FFFFFF"}},
        {"QPushButton#ButtonAreaObject", {"90px", "26px", "border: none", "rgb(25, 84, 131)",
                                          "#FFFFFF", "padding: 3px 6px 3px 6px"}},
        {"QMessageBox", {"15px", "rgb(5, 5, 5)"}},
        {"QMessageBox QPushButton", {"80px", "26px", "border: none", "rgb(25, 84, 131)",
                                     "#FFFFFF"}},
        {"QMenu", {"red"}},
        {"QLineEdit", {"min-height: 24px", "1px solid gray"}},
        {"QLineEdit:focus", {"rgb(255, 255, 192)", "16px"}},
        {"QLineEdit#LineEdit_Password", {"border: none"}},
        {"QPushButton#DateTimeBtn, QPushButton#OtherDateTimeBtn",
         {"16px", "left", "#ffffff", "1px solid gray", "padding: 1px"}},
        {"QCheckBox", {"15px", "spacing: 8px"}},
        {"QCheckBox::indicator", {"margin-left: 20px", "width: 20px", "height: 20px"}},
        {"QCheckBox::indicator:checked", {":/images/checkBox_checked.png"}},
        {"QCheckBox::indicator:unchecked", {":/images/checkBox_unchecked.png"}},
        {"QLabel#MainWindowDeviceLabel", {"18px", "rgb(34, 173, 56)"}},
        {"QStatusBar::item", {"border: none"}},
        {"QTableView", {"13px", "1px solid gray"}},
        {"QHeaderView", {"rgb(5, 5, 5)", "14px"}},
        {"QHeaderView#VHeader::section, QHeaderView#HHeader::section",
         {"border-right: 1px solid gray", "border-bottom: 1px solid gray",
          "border-top: none", "border-left: none"}},
        {"QTableView QTableCornerButton::section", {"rgb(0, 160, 230)", "border: none"}},
    };
    // QMap returns its keys sorted, so the order of rules in the sheet is free, but an added,
    // missing or renamed selector fails here. A new rule in the sheet therefore needs an entry
    // above.
    QCOMPARE(rules.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        for (const QString &setting : it.value()) {
            QVERIFY2(rules.value(it.key()).contains(setting),
                     qPrintable(it.key() + ": " + setting));
        }
    }
}

namespace {
// A Qt message handler is a plain function without a context argument, so what it collects has to
// live outside the test object.
QStringList g_warnings;
void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        g_warnings << message;
}
}

void tst_ResourceBundle::styleSheetParses()
{
    QFile file(":/main.qss");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // From here until the old handler is back, messages go to the list instead of the test log.
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    QCheckBox box("x");
    // Polishing makes Qt work out the style rules for a widget, which is when a sheet it cannot
    // parse gets reported. Setting the sheet alone might leave the list empty.
    box.ensurePolished();
    // The handler and the empty sheet are put back before the check, because a failing QVERIFY2
    // returns at once and would leave both in place for later tests.
    qInstallMessageHandler(previous);
    qApp->setStyleSheet(QString());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void tst_ResourceBundle::commandButtonsAreWhiteOnBlue_data()
{
    QTest::addColumn<QString>("objectName");
    // The value is the object name that the sheet selects with "#", and the row title is only a
    // label in the test log.
    QTest::newRow("dialog button") << "ButtonAreaObject";
    QTest::newRow("log-in button") << "LoginButton";
}

void tst_ResourceBundle::commandButtonsAreWhiteOnBlue()
{
    QFETCH(QString, objectName);
    QFile file(":/main.qss");
    QVERIFY(file.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    QPushButton button("OK");
    // The name has to be set before the button is drawn, or the "#" rule would not match it.
    button.setObjectName(objectName);
    button.resize(100, 30);
    // grab() draws the widget into a pixmap without showing it, so no window has to be exposed
    // first.
    const QImage image = button.grab().toImage();
    qApp->setStyleSheet(QString());
    // The point lies near the corner, away from the centred text, so it shows the plain face
    // colour. The match is exact, which a border or gradient at that point would break.
    QCOMPARE(QColor(image.pixel(3, 3)), QColor(25, 84, 131));
    // Smoothed letters are mostly blends of white and blue, so one purely white pixel anywhere is
    // enough.
    bool white = false;
    for (int x = 0; x < image.width() && !white; ++x) {
        for (int y = 0; y < image.height() && !white; ++y)
            white = QColor(image.pixel(x, y)) == QColor(Qt::white);
    }
    QVERIFY2(white, "the text is drawn in white");
}

// The icon, style sheet and button tests need the application object that this macro creates
// before it runs the class.
QTEST_MAIN(tst_ResourceBundle)
#include "tst_resourcebundle.moc"
