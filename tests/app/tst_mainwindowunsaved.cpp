// A window of the tool bar shows the patient page's sample anew, as stored, when it closes:
// before it opens, the operator is asked about what was typed into the form and not saved,
// and the answer is kept to. The exit and the window's close ask too.
#include "app/MainWindow.h"
#include "foundation/Clock.h"
#include "patient/ui/PatientForm.h"
#include "patient/ui/PatientInfoWidget.h"
#include "patient/ui/PatientListView.h"
#include "widgets/WaitDialog.h"

#include "ButtonNamed.h"
#include "PatientFixture.h"
#include "SettingsLanguage.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

class tst_MainWindowUnsaved : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolWindowsAskFirst_data();
    void toolWindowsAskFirst();

private:
    // Answers the question about the typing with `answer` and closes every other window that
    // opens, noting its class.
    void answerWindows(const QString &answer);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestLinkStart> m_start;
    QPointer<MainWindow> m_window;
    int m_questions = 0;
    QStringList m_opened;
};

namespace {
const QDateTime kNoon(QDate(2024, 5, 6), QTime(12, 0), Qt::LocalTime);
const qint64 kNine = QDateTime(QDate(2024, 5, 6), QTime(9, 0), Qt::LocalTime).toSecsSinceEpoch();

QString storedName()
{
    return PatientFixture::value(QStringLiteral("SELECT Patient_Name FROM Table_PatientInfo "
                                                "WHERE Sample_ChkDatetime = ?"),
                                 {kNine})
        .toString();
}
} // namespace

void tst_MainWindowUnsaved::init()
{
    Clock::setFixedNow(kNoon);
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(SettingsLanguage::copyTranslations());
    m_start = std::make_unique<TestLinkStart>(50, 1000, TestLinkStart::Deadlines::Driven);
    QVERIFY(PatientFixture::insertSample(kNine, "000001", {{"Patient_Name", "Nine"}}));
    m_questions = 0;
    m_opened.clear();
}

void tst_MainWindowUnsaved::cleanup()
{
    delete m_window;
    m_start.reset();
    SettingsLanguage::remove();
    m_db.reset();
    Clock::setFixedNow(QDateTime());
}

void tst_MainWindowUnsaved::answerWindows(const QString &answer)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        // The result's box goes by itself.
        if (!dialog || qobject_cast<WaitDialog *>(dialog) || !dialog->isVisible()
            || dialog->property("answered").toBool())
            continue;
        dialog->setProperty("answered", true);
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (box && buttonNamed(box, QString::fromUtf8("放弃修改"))) {
            ++m_questions;
            // A result's box stands while the operator answers: the answer's click is taken.
            auto *wait = m_window->findChild<WaitDialog *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(wait);
            wait->show();
            QVERIFY(wait->isVisible());
            QTest::mouseClick(buttonNamed(box, answer), Qt::LeftButton);
        } else {
            m_opened << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
        return;
    }
}

void tst_MainWindowUnsaved::toolWindowsAskFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("opens"); // the window the button opens once the answer allows
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("name"); // the form's name field in the end

    const QList<QPair<const char *, const char *>> buttons{
        {"searchButton", "SearchDialog"}, {"backupButton", "DataHandleDialog"},
        {"syncButton", "SyncDataDialog"}, {"systemButton", "SystemDialog"},
        {"helpButton", "HelpDialog"},     {"exitButton", "ExitDialog"}};
    for (const auto &button : buttons) {
        const QString name = QString::fromLatin1(button.first);
        const QString opens = QString::fromLatin1(button.second);
        // Every window leaves the form showing the sample as it is stored.
        QTest::addRow("%s, save", button.first)
            << name << QString::fromUtf8("保存") << opens << "NineX" << "NineX";
        QTest::addRow("%s, discard", button.first)
            << name << QString::fromUtf8("放弃修改") << opens << "Nine" << "Nine";
        QTest::addRow("%s, cancel", button.first)
            << name << QString::fromUtf8("取消") << "" << "Nine" << "NineX";
    }
    QTest::newRow("the window's close, cancel")
        << "" << QString::fromUtf8("取消") << "" << "Nine" << "NineX";
    QTest::newRow("the window's close, save")
        << "" << QString::fromUtf8("保存") << "ExitDialog" << "NineX" << "NineX";
}

void tst_MainWindowUnsaved::toolWindowsAskFirst()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, opens);
    QFETCH(QString, stored);
    QFETCH(QString, name);
    m_window = new MainWindow(ConnectionKind::Cable, QString());
    m_window->resize(1366, 768);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto *list = m_window->findChild<PatientListView *>();
    auto *form = m_window->findChild<PatientForm *>();
    QVERIFY(list && form);
    auto *nameEdit = form->editorAs<QLineEdit>("Patient_Name");
    QTRY_COMPARE(list->model()->rowCount(), 1);
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(nameEdit->text(), QStringLiteral("Nine"));
    QTest::keyClicks(nameEdit, "X");

    QTimer windows;
    connect(&windows, &QTimer::timeout, this, [&] { answerWindows(answer); });
    windows.start(10);
    if (button.isEmpty())
        m_window->close();
    else
        m_window->findChild<QToolButton *>(button)->click();
    QCoreApplication::processEvents();
    windows.stop();

    QCOMPARE(m_questions, 1);
    QCOMPARE(m_opened, opens.isEmpty() ? QStringList() : QStringList{opens});
    QCOMPARE(storedName(), stored);
    QCOMPARE(nameEdit->text(), name);
    // Whatever the answer, the sample stays the list's current one.
    QCOMPARE(list->currentIndex().row(), 0);
    QVERIFY(m_window->isVisible());
}

QTEST_MAIN(tst_MainWindowUnsaved)
#include "tst_mainwindowunsaved.moc"
