// Lists and pickers the operator has open while an analyzer sends a result every few seconds,
// on a real X display: each stays open through the result's wait box and the sample entering the list,
// stands over the box, and takes the click on the item the operator aims at.
#include "app/LanguageDialog.h"
#include "app/MainWindow.h"
#include "patient/ui/PatientForm.h"
#include "patient/ui/PatientInfoWidget.h"
#include "patient/ui/PatientListView.h"
#include "patient/ui/SearchDialog.h"
#include "patient/ui/SearchPatientDialog.h"
#include "qc/ui/QcChartDialog.h"
#include "settings/ui/SystemDialog.h"
#include "widgets/SelectDateDialog.h"
#include "widgets/WaitDialog.h"

#include "ButtonNamed.h"
#include "CableResultsOnScreen.h"
#include "MainWindowInspection.h"
#include "ModalAnswer.h"
#include "ScreenClick.h"
#include "TestDatabase.h"
#include "TodayCheckTime.h"
#include "XvfbTestMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace MainWindowInspection;

class tst_PopupsDuringResults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openPopupTakesItsClickWhileResultsArrive_data();
    void openPopupTakesItsClickWhileResultsArrive();

private:
    // The operator's way to each popup and the click on one of its items, a result arriving
    // while it is open.
    void qcChartDatePicker();
    void patientSearchDatePicker();
    void formWardList();
    void languageList();

    // A record from the analyzer once the box of the one before has gone, through to its
    // wait box and its row in the page's list.
    void resultArrives();
    // The popup is open after the result, and stands over everything at `aim`.
    void standsOpenOver(QWidget *popup, const QPoint &aim);
    void pickTheNextDay(SelectDateDialog *picker);
    // The date picker of a page the search hub opens, through to the next day picked.
    template <class Page>
    void pickerOfSearchPage(QPushButton *(SearchDialog::*opens)() const,
                            std::function<QPushButton *(Page *)> dayButton);
    void chooseInOpenList(QComboBox *box, int row);
    WaitDialog *waitBox() const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<CableResultsOnScreen> m_screen;
    MainWindow *m_window = nullptr;
    bool m_done = false;
};

using Way = void (tst_PopupsDuringResults::*)();
Q_DECLARE_METATYPE(Way)

void tst_PopupsDuringResults::init()
{
    // Before the window: its page lists the day it opened on.
    const qint64 firstCheck = TodayCheckTime::take(600);
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    m_screen = std::make_unique<CableResultsOnScreen>(QStringLiteral("A1B2C3"), firstCheck);
    QVERIFY(m_screen->open());
    m_window = m_screen->window();
    m_done = false;
}

void tst_PopupsDuringResults::cleanup()
{
    m_screen.reset();
    m_window = nullptr;
    m_db.reset();
}

WaitDialog *tst_PopupsDuringResults::waitBox() const
{
    return m_screen->waitBox();
}

void tst_PopupsDuringResults::resultArrives()
{
    QTRY_VERIFY_WITH_TIMEOUT(!waitBox()->isVisible(), 10000);
    m_screen->resultArrives(QStringLiteral("到%1").arg(m_screen->results() + 1));
}

void tst_PopupsDuringResults::standsOpenOver(QWidget *popup, const QPoint &aim)
{
    QVERIFY(popup->isVisible());
    QTest::qWait(200); // what the box's showing did reaches the X server and comes back
    QVERIFY2(popup->isVisible(), "the result closed the popup");
    QVERIFY(waitBox()->isVisible());
    // Where the operator aims, and where the popup and the box overlap, the popup is on top.
    QList<QPoint> points{aim};
    const QRect overlap = popup->window()->frameGeometry() & waitBox()->frameGeometry();
    if (!overlap.isEmpty())
        points << overlap.center();
    qInfo() << "popup" << popup->window()->frameGeometry() << "box" << waitBox()->frameGeometry();
    for (const QPoint &point : qAsConst(points)) {
        QWidget *there = QApplication::widgetAt(point);
        QVERIFY2(there && there->window() == popup->window(),
                 qPrintable(QStringLiteral("%1 stands where the popup is").arg(
                     there ? there->window()->metaObject()->className() : "nothing")));
    }
}

void tst_PopupsDuringResults::pickTheNextDay(SelectDateDialog *picker)
{
    const int day = picker->dayField()->text().toInt();
    resultArrives();
    QPushButton *dayUp = picker->arrowButton(4);
    const QPoint aim = dayUp->mapToGlobal(dayUp->rect().center());
    standsOpenOver(picker, aim);
    clickWhereTheScreenShows(aim);
    QVERIFY(picker->isVisible());
    const int next = picker->dayField()->text().toInt();
    QVERIFY2(next == day + 1 || next == 1, qPrintable(picker->dayField()->text()));
    QPushButton *confirm = picker->confirmButton();
    clickWhereTheScreenShows(confirm->mapToGlobal(confirm->rect().center()));
    QTRY_VERIFY(!picker->isVisible());
    m_done = true;
}

void tst_PopupsDuringResults::chooseInOpenList(QComboBox *box, int row)
{
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    resultArrives();
    const QRect item = list->visualRect(list->model()->index(row, box->modelColumn()));
    const QPoint aim = list->viewport()->mapToGlobal(item.center());
    standsOpenOver(list->window(), aim);
    const QString text = list->model()->index(row, box->modelColumn()).data().toString();
    clickWhereTheScreenShows(aim);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(box->currentText(), text);
    m_done = true;
}

template <class Page>
void tst_PopupsDuringResults::pickerOfSearchPage(QPushButton *(SearchDialog::*opens)() const,
                                                  std::function<QPushButton *(Page *)> dayButton)
{
    // 结果查询, the page, one of its day buttons: the picker opens under it.
    ModalAnswer<SearchDialog> hub([&](SearchDialog *search) {
        ModalAnswer<Page> page([&](Page *shown) {
            ModalAnswer<SelectDateDialog> picker([&](SelectDateDialog *opened) {
                pickTheNextDay(opened);
                opened->close(); // a check that failed leaves it open
            });
            QPushButton *day = dayButton(shown);
            QVERIFY(day);
            QTest::mouseClick(day, Qt::LeftButton);
            QVERIFY(picker.answered());
            shown->reject();
        });
        QTest::mouseClick((search->*opens)(), Qt::LeftButton);
        QVERIFY(page.answered());
        search->close();
    });
    QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("searchButton")),
                      Qt::LeftButton);
    QVERIFY(hub.answered());
}

void tst_PopupsDuringResults::qcChartDatePicker()
{
    pickerOfSearchPage<QcChartDialog>(&SearchDialog::qcChartButton,
                                      [](QcChartDialog *page) { return page->fromButton(); });
}

void tst_PopupsDuringResults::patientSearchDatePicker()
{
    pickerOfSearchPage<SearchPatientDialog>(&SearchDialog::patientButton,
                                            [](SearchPatientDialog *page) {
        return page->findChild<QPushButton *>(QStringLiteral("OtherDateTimeBtn"));
    });
}

void tst_PopupsDuringResults::formWardList()
{
    // A sample chosen on the page, its form's 病区 box opened as the operator clicks it.
    resultArrives();
    QTableView *list = patientList(m_window);
    QVERIFY(list && list->model()->rowCount() > 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 1)).center());
    auto *form = m_window->findChild<PatientForm *>();
    QVERIFY(form);
    auto *ward = form->editorAs<QComboBox>("Patient_Type");
    QVERIFY(ward);
    QTRY_VERIFY(ward->isEnabled());
    QVERIFY2(ward->count() >= 2, "the ward dictionary has too few entries");
    QTest::mouseClick(ward, Qt::LeftButton, Qt::NoModifier,
                      QPoint(ward->width() - 8, ward->height() / 2));
    chooseInOpenList(ward, ward->count() - 1 == ward->currentIndex() ? 0 : ward->count() - 1);
}

void tst_PopupsDuringResults::languageList()
{
    ModalAnswer<SystemDialog> hub([&](SystemDialog *settings) {
        ModalAnswer<LanguageDialog> language([&](LanguageDialog *dialog) {
            auto *box = dialog->findChild<QComboBox *>();
            QVERIFY(box);
            QTest::mouseClick(box, Qt::LeftButton);
            chooseInOpenList(box, box->currentIndex() == 0 ? 1 : 0);
            box->hidePopup(); // a check that failed leaves it open
            dialog->reject();
        });
        buttonNamed(settings, QStringLiteral("语言选择"))->click();
        QVERIFY(language.answered());
        settings->close();
    });
    m_window->findChild<QToolButton *>(QStringLiteral("systemButton"))->click();
    QVERIFY(hub.answered());
}

void tst_PopupsDuringResults::openPopupTakesItsClickWhileResultsArrive_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("QC chart page's date picker") << &tst_PopupsDuringResults::qcChartDatePicker;
    QTest::newRow("patient search's date picker")
        << &tst_PopupsDuringResults::patientSearchDatePicker;
    QTest::newRow("the form's ward list") << &tst_PopupsDuringResults::formWardList;
    QTest::newRow("the language list") << &tst_PopupsDuringResults::languageList;
}

void tst_PopupsDuringResults::openPopupTakesItsClickWhileResultsArrive()
{
    QFETCH(Way, way);
    (this->*way)();
    QVERIFY2(m_done, "the popup was not reached or its click not taken");
}

int main(int argc, char **argv)
{
    const QString size = qEnvironmentVariable("VEXALINE_SCREEN", QStringLiteral("1366x768"));
    return runOnXvfb<tst_PopupsDuringResults>(argc, argv, size.toStdString() + "x24");
}

#include "tst_popupsduringresults.moc"
