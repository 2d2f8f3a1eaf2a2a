// A save or a request that worked says so on the main window's status line, in the
// operator's language, for a few seconds, beside the notes that stand there; a window the
// operator works in over the main window says so itself, where the operator looks. On a real X
// display: what stands over what is the window system's to say.
#include "app/MainWindow.h"
#include "cloud/ui/SyncDataDialog.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/LanguageSetting.h"
#include "qc/ui/QcManagerDialog.h"
#include "settings/ui/DicQuickManageDlg.h"
#include "settings/ui/SystemDialog.h"
#include "widgets/StatusNoticeLabel.h"

#include "ButtonNamed.h"
#include "ModalAnswer.h"
#include "QcFixture.h"
#include "SettingsLanguage.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"
#include "XvfbTestMain.h"

#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

class tst_StatusNotices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void doneWorkIsSaid_data();
    void doneWorkIsSaid();

private:
    void openFromHub(const QString &button);
    // The operator's work in each window, up to the click that saves or asks.
    void saveQcParameters();
    void saveDictionary();
    void requestResults();

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestLinkStart> m_start;
    QPointer<MainWindow> m_window;
};

using Work = void (tst_StatusNotices::*)();

namespace {
// Whether `text` can be read in `window`: a label of it shows the text, and where the label
// stands the X server has that label, not a window over it.
bool readableIn(const QWidget *window, const QString &text)
{
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text() != text)
            continue;
        const QPoint middle = label->mapToGlobal(label->rect().center());
        if (QApplication::widgetAt(middle) == label)
            return true;
    }
    return false;
}
} // namespace
Q_DECLARE_METATYPE(Work)

void tst_StatusNotices::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(SettingsLanguage::copyTranslations());
    m_start = std::make_unique<TestLinkStart>(50, 1000, TestLinkStart::Deadlines::Driven);
    QcFixture::Row run = QcFixture::row(1718331630, QStringLiteral("ALT"), 40,
                                        QStringLiteral("U/L"), 40, 2);
    run.panel = 3;
    QVERIFY(QcFixture::insert(run));
}

void tst_StatusNotices::cleanup()
{
    delete m_window;
    m_start.reset();
    SettingsLanguage::remove();
    m_db.reset();
}

void tst_StatusNotices::openFromHub(const QString &button)
{
    ModalAnswer<SystemDialog> hub([&](SystemDialog *dialog) {
        QPushButton *opens = buttonNamed(dialog, button);
        QVERIFY(opens);
        opens->click();
        dialog->close();
    });
    m_window->findChild<QToolButton *>(QStringLiteral("systemButton"))->click();
    QVERIFY(hub.answered());
}

void tst_StatusNotices::saveQcParameters()
{
    ModalAnswer<QcManagerDialog> qc([](QcManagerDialog *dialog) {
        buttonNamed(dialog, QCoreApplication::translate("QcManagerDialog", "查看"))->click();
        QVERIFY(dialog->tableModel()->rowCount() > 0);
        dialog->tableModel()->item(0, QcManagerDialog::TargetColumn)->setText("41");
        buttonNamed(dialog, QCoreApplication::translate("QcManagerDialog", "保存"))->click();
        // The operator looks at the dialog, not at the main window's status line beside it.
        const QString saved = QCoreApplication::translate("QcManagerDialog", "已保存质控参数");
        const bool said = QTest::qWaitFor([&] { return readableIn(dialog, saved); });
        dialog->close();
        QVERIFY2(said, "the dialog does not say that it saved");
    });
    openFromHub(QCoreApplication::translate("SystemDialog", "质控参数"));
    QVERIFY(qc.answered());
}

void tst_StatusNotices::saveDictionary()
{
    ModalAnswer<DicQuickManageDlg> editor([](DicQuickManageDlg *dialog) {
        buttonNamed(dialog, QCoreApplication::translate("DicQuickManageDlg", "新增"))->click();
        QAbstractItemModel *entries = dialog->tableView()->model();
        QVERIFY(entries->setData(entries->index(entries->rowCount() - 1, 0), "静脉全血 B"));
        QPushButton *save =
            buttonNamed(dialog, QCoreApplication::translate("DicQuickManageDlg", "保存"));
        QVERIFY(save->isEnabled());
        save->click();
        dialog->close();
    });
    openFromHub(QCoreApplication::translate("SystemDialog", "样本类型"));
    QVERIFY(editor.answered());
}

void tst_StatusNotices::requestResults()
{
    ModalAnswer<SyncDataDialog> sync([](SyncDataDialog *dialog) {
        buttonNamed(dialog, QCoreApplication::translate("SyncDataDialog", "确定"))->click();
    });
    m_window->findChild<QToolButton *>(QStringLiteral("syncButton"))->click();
    QVERIFY(sync.answered());
}

void tst_StatusNotices::doneWorkIsSaid_data()
{
    QTest::addColumn<Work>("work");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("said");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    QTest::newRow("QC parameters, zh")
        << &tst_StatusNotices::saveQcParameters << int(LanguageSetting::Chinese)
        << QStringLiteral("已保存质控参数");
    QTest::newRow("QC parameters, en")
        << &tst_StatusNotices::saveQcParameters << int(LanguageSetting::English)
        << QStringLiteral("QC parameters saved");
    QTest::newRow("dictionary, zh") << &tst_StatusNotices::saveDictionary
                                    << int(LanguageSetting::Chinese) << QStringLiteral("已保存字典");
    QTest::newRow("dictionary, en") << &tst_StatusNotices::saveDictionary
                                    << int(LanguageSetting::English)
                                    << QStringLiteral("Dictionary saved");
    QTest::newRow("sync, zh") << &tst_StatusNotices::requestResults
                              << int(LanguageSetting::Chinese)
                              << QStringLiteral("已请求 %1 至 %1 的结果").arg(today);
    QTest::newRow("sync, en") << &tst_StatusNotices::requestResults
                              << int(LanguageSetting::English)
                              << QStringLiteral("Results from %1 to %1 requested").arg(today);
}

void tst_StatusNotices::doneWorkIsSaid()
{
    QFETCH(Work, work);
    QFETCH(int, language);
    QFETCH(QString, said);
    SettingsLanguage::use(language);
    m_window = new MainWindow(ConnectionKind::Cable, QString());
    // As a window manager maximizes it (Xvfb has none).
    m_window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto *notice = m_window->findChild<QLabel *>(QStringLiteral("statusNoticeLabel"));
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());

    (this->*work)();
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), said);
    QVERIFY(m_window->statusBar()->isAncestorOf(notice));
    QVERIFY(notice->geometry().intersects(m_window->statusBar()->rect()));
    // It goes by itself a few seconds later.
    Clock::advanceMonotonic(StatusNoticeLabel::ShowMs - 100);
    QVERIFY(notice->isVisible());
    Clock::advanceMonotonic(200);
    QVERIFY(!notice->isVisible());
}

int main(int argc, char **argv)
{
    const QString size = qEnvironmentVariable("VEXALINE_SCREEN", QStringLiteral("1366x768"));
    return runOnXvfb<tst_StatusNotices>(argc, argv, size.toStdString() + "x24");
}
#include "tst_statusnotices.moc"
