#pragma once

#include "database/SampleKey.h"
#include "patient/ui/PatientInfoWidget.h"

#include "TestDatabase.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class PatientListModel;
class PatientListView;
class PatientTestSqlTableModel;
class PatientTestView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SqlLineEdit;

// The patient page on a test database, as its tests drive it: a page per case on one database
// per language (building one takes a while), emptied of samples before each case, and the
// page's widgets as the operator reaches them. The page's tests derive from it; their init()
// and cleanup() call initCase() and cleanupCase().
class PatientPageFixture : public QObject
{
public:
    static qint64 local(int year, int month, int day, int hour, int minute, int second);
    // Makes the engine refuse a write from now until the case ends (cleanupCase drops it).
    static bool refuseWhen(const QString &when);
    // A sample as a road hands it to the store (the store tells the list of it).
    static bool storeSample(qint64 time, const QString &machine,
                            const QString &name = QStringLiteral("Arrived"));
    static QString field(qint64 time, const QString &machine, const QString &column);

protected:
    void initCase();
    void cleanupCase();
    void cleanupAll();
    // Answers the boxes that come during one event of play().
    void answerBoxes();
    void playEvent(const QString &event);

    void makePage(const QString &language = QStringLiteral("zh"), const QString &device = {});
    // A page with samples at nine and ten of one day; the nine o'clock one is chosen and a
    // name typed into its form.
    void typeIntoNineOfTwo(qint64 nine, qint64 ten);
    // On the driven clock, the day of a sample at nine (named "Nine", with its ALT) and, with
    // `withTen`, one at ten is listed; the nine o'clock one is shown, after a quiet spell.
    void followNineOnTheDrivenDay(bool withTen);
    void setDay(const QDate &day);
    void select(int row);
    // A click on a row of the patient list, away from its tick box.
    void clickRow(const SampleKey &key, Qt::MouseButton button = Qt::LeftButton);
    // A click on a row's tick box.
    void clickTick(const SampleKey &key);
    // The view's rectangle of a row's tick box.
    QRect tickBox(int row) const;
    // What the operator does on the page, one event of a sequence (see the tables). The
    // question about unsaved typing is answered as the last "answer-..." event said: "save",
    // "discard" or "cancel", with "-result" a road storing a result while it is asked; before
    // any, a question is counted as unexpected and cancelled. Every other box is recorded and
    // its default button pressed.
    void play(const QString &event);
    // The driven clock moves on; timers fire where they fall due.
    void settle(int ms = 0);
    // Ticks every listed sample and presses the button; the text of the one box it shows.
    QString tickAllAndPress(void (PatientInfoWidget::*button)());
    // Ticks or unticks a row as its tick box does.
    void tick(int row, bool ticked = true);
    // The ticked rows, top first.
    QList<int> tickedRows() const;

    // The samples the page lists, top first, and the row of one of them (-1: not listed).
    static QList<SampleKey> listed();
    static int rowOf(qint64 time, const QString &machine);
    PatientListModel *patients() const;
    PatientTestSqlTableModel *tests() const;
    // What the page's test list shows in a column, one entry per row.
    QStringList testColumn(int column) const;
    // Two samples of one day: nine o'clock with an analyzer test and an added test whose
    // name case, range and unit differ from its item, ten o'clock with an analyzer test.
    void twoSamplesOneAddedTest(qint64 nine, qint64 ten);
    // A page on the day of one sample with an ALT test, chosen; "增加项目" pressed.
    void showOneTestAndAddOne(qint64 time);

    // The page's parts, as the operator finds them.
    PatientListView *patientView() const { return m_page->m_patientView; }
    PatientTestView *testView() const { return m_page->m_testView; }
    QWidget *listPanel() const;
    QCheckBox *tickAllBox() const { return m_page->m_tickAllBox; }
    QPushButton *saveButton() const { return m_page->m_saveButton; }
    QPushButton *showAllButton() const { return m_page->m_showAllButton; }
    QPushButton *mergeButton() const { return m_page->m_mergeButton; }
    QPushButton *deleteButton() const { return m_page->m_deleteButton; }
    QPushButton *addItemButton() const { return m_page->m_addItemButton; }
    QPushButton *uploadLisButton() const { return m_page->m_uploadLisButton; }
    QPushButton *printButton() const { return m_page->m_printButton; }
    QPushButton *previewButton() const { return m_page->m_previewButton; }
    // The heading's notice of new samples above the rows in sight.
    QPushButton *newAboveButton() const;
    // The form's editors by column.
    SqlLineEdit *lineEdit(const char *column) const;
    QComboBox *box(const char *column) const;
    QPushButton *formButton(const char *column) const;
    QLabel *formLabel(const char *column) const;
    SqlLineEdit *nameEdit() const;
    QComboBox *wardBox() const;
    QPushButton *dayButton() const;
    QPushButton *sendTimeButton() const;

    std::unique_ptr<TestDatabase> m_db;
    QString m_language;
    QHash<QString, int> m_dictionaries;
    std::unique_ptr<PatientInfoWidget> m_page;
    int m_results = 0; // samples a road stored during the case
    QString m_unsavedAnswer;
    bool m_resultWhileAsked = false;
    int m_questions = 0;      // questions about unsaved typing asked during the case
    int m_unexpected = 0;     // of them, asked before any answer was chosen
    QStringList m_questionTexts;
    QStringList m_otherBoxes; // the texts of the other boxes play() met
};
