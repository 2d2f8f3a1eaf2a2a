#include "PatientPageFixture.h"

#include "database/PatientListModel.h"
#include "foundation/StatusNotice.h"
#include "patient/ui/PatientListView.h"
#include "widgets/SqlLineEdit.h"

#include "PatientFixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

using namespace PatientFixture;

namespace {
// The nine o'clock sample's check time as the analyzers' clock (Shanghai) shows it, to the
// second.
QString shanghaiNine()
{
    return QDateTime::fromSecsSinceEpoch(PatientPageFixture::local(2024, 5, 6, 9, 0, 0),
                                         QTimeZone("Asia/Shanghai"))
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
} // namespace

// Nothing the operator typed into the form goes without a question: every road that would
// replace the form asks first, and the answer is kept to, while results keep arriving.
class tst_PatientPageUnsaved : public PatientPageFixture
{
    Q_OBJECT
private slots:
    void init() { initCase(); }
    void cleanup() { cleanupCase(); }
    void cleanupTestCase() { cleanupAll(); }

    void typingIsAskedAbout_data();
    void typingIsAskedAbout();
    void questionNamesTheSample();
    void saveSaysItOnTheStatusLine();
    void keysPassTheRowsWithoutAKey_data();
    void keysPassTheRowsWithoutAKey();

private:
    QString nameOf(const SampleKey &key) const;
    // The samples merges stored.
    static int merged();
};

int tst_PatientPageUnsaved::merged()
{
    return count("SELECT COUNT(*) FROM Table_PatientInfo WHERE Sample_ChkDatetime % 60 = 1");
}

QString tst_PatientPageUnsaved::nameOf(const SampleKey &key) const
{
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    const SampleKey ten{local(2024, 5, 6, 10, 0, 0), "000001"};
    if (key == nine || key == ten || !key.isValid())
        return key == nine ? "nine" : key == ten ? "ten" : "none";
    // A merge's sample stands a second after its newest source, a road's stored result.
    return key.machineId == "000002" && key.chkDatetime % 60 == 1 ? "merged" : "other";
}

void tst_PatientPageUnsaved::typingIsAskedAbout_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("stored");   // the nine o'clock sample's name in the database
    QTest::addColumn<QString>("name");     // what the form's name field holds in the end
    QTest::addColumn<QString>("shown");    // the sample of the form: nine, ten or none
    QTest::addColumn<QString>("selected"); // the list's current sample
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("boxes"); // other boxes met (a refusal, the delete's question)

    // Another sample clicked in the list.
    QTest::newRow("click, save") << "type result answer-save click"
                                 << "NineX" << "Ten" << "ten" << "ten" << 1 << 0;
    QTest::newRow("click, discard") << "type answer-discard click"
                                    << "Nine" << "Ten" << "ten" << "ten" << 1 << 0;
    QTest::newRow("click, cancel") << "focusname type result answer-cancel click"
                                   << "Nine" << "NineX" << "nine" << "nine" << 1 << 0;
    QTest::newRow("click, a result while asked, cancel")
        << "focusname type answer-cancel-result click" << "Nine" << "NineX" << "nine" << "nine"
        << 1 << 0;
    QTest::newRow("click, a result while asked, save")
        << "type answer-save-result click" << "NineX" << "Ten" << "ten" << "ten" << 1 << 0;
    QTest::newRow("cancelled, then saved") << "type answer-cancel click result answer-save click"
                                           << "NineX" << "Ten" << "ten" << "ten" << 2 << 0;
    QTest::newRow("click, nothing typed") << "result click"
                                          << "Nine" << "Ten" << "ten" << "ten" << 0 << 0;
    QTest::newRow("click, typing taken back") << "type undo result click"
                                              << "Nine" << "Ten" << "ten" << "ten" << 0 << 0;
    QTest::newRow("click, saved before") << "type save result click"
                                         << "NineX" << "Ten" << "ten" << "ten" << 0 << 0;
    QTest::newRow("click, the save refused") << "type refuse answer-save click"
                                             << "Nine" << "NineX" << "nine" << "nine" << 1 << 1;
    // The list has no menu: another button than the left chooses as a click does.
    QTest::newRow("right click, cancel") << "focusname type answer-cancel rightclick"
                                         << "Nine" << "NineX" << "nine" << "nine" << 1 << 0;
    QTest::newRow("right click, save") << "type answer-save rightclick"
                                       << "NineX" << "Ten" << "ten" << "ten" << 1 << 0;
    QTest::newRow("right click on a tick box, cancel")
        << "focusname type answer-cancel righttickten" << "Nine" << "NineX" << "nine" << "nine"
        << 1 << 0;
    // The key of the list.
    QTest::newRow("key, save") << "type result answer-save up"
                               << "NineX" << "Ten" << "ten" << "ten" << 1 << 0;
    QTest::newRow("key, cancel") << "type result answer-cancel up"
                                 << "Nine" << "NineX" << "nine" << "nine" << 1 << 0;
    // Another list: the day, every sample.
    QTest::newRow("day, save") << "type result answer-save day"
                               << "NineX" << "" << "none" << "none" << 1 << 0;
    QTest::newRow("day, discard") << "type answer-discard day"
                                  << "Nine" << "" << "none" << "none" << 1 << 0;
    QTest::newRow("day, cancel") << "type answer-cancel-result day"
                                 << "Nine" << "NineX" << "nine" << "nine" << 1 << 0;
    QTest::newRow("show all, save") << "type answer-save showall result"
                                    << "NineX" << "" << "none" << "none" << 1 << 0;
    QTest::newRow("show all, cancel") << "type answer-cancel showall result"
                                      << "Nine" << "NineX" << "nine" << "nine" << 1 << 0;
    // A delete or a merge that takes the shown sample (the delete's own question: No).
    QTest::newRow("delete, cancel") << "type tickshown answer-cancel delete"
                                    << "Nine" << "NineX" << "nine" << "nine" << 1 << 0;
    QTest::newRow("delete, save, then No") << "type tickshown answer-save delete"
                                           << "NineX" << "NineX" << "nine" << "nine" << 1 << 1;
    QTest::newRow("delete of another sample") << "type tickten delete"
                                              << "Nine" << "NineX" << "nine" << "nine" << 0 << 1;
    QTest::newRow("merge, cancel") << "type tickshown tickten answer-cancel merge result"
                                   << "Nine" << "NineX" << "nine" << "nine" << 1 << 0;
    // A merge of other samples: the merged one becomes current, in the form's place (its name
    // a blank: the two names differ).
    QTest::newRow("merge of others, save") << "type result tickten tickresult answer-save merge"
                                           << "NineX" << "" << "merged" << "merged" << 1 << 0;
    QTest::newRow("merge of others, discard")
        << "type result tickten tickresult answer-discard merge" << "Nine" << "" << "merged"
        << "merged" << 1 << 0;
    QTest::newRow("merge of others, a result while asked, cancel")
        << "type result tickten tickresult answer-cancel-result merge" << "Nine" << "NineX"
        << "nine" << "nine" << 1 << 0;
    QTest::newRow("merge of others, nothing typed") << "result tickten tickresult merge"
                                                    << "Nine" << "" << "merged" << "merged"
                                                    << 0 << 0;
    // Print and preview with nothing ticked leave the form alone.
    QTest::newRow("print, nothing ticked") << "type result print result"
                                           << "Nine" << "NineX" << "nine" << "nine" << 0 << 0;
    QTest::newRow("preview, nothing ticked") << "type preview"
                                             << "Nine" << "NineX" << "nine" << "nine" << 0 << 0;
}

void tst_PatientPageUnsaved::typingIsAskedAbout()
{
    QFETCH(QString, events);
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, selected);
    QFETCH(int, questions);
    QFETCH(int, boxes);
    followNineOnTheDrivenDay(true);
    if (QTest::currentTestFailed())
        return;
    const QString day = dayButton()->text();

    for (const QString &event : events.split(' ')) {
        if (event == "refuse")
            QVERIFY(refuseWhen("BEFORE UPDATE ON Table_PatientInfo"));
        else
            play(event);
        // Every result is listed as it arrives, and a merge's sample as it is stored.
        QCOMPARE(listed().size(), 2 + m_results + merged());
    }
    settle(1000);

    QCOMPARE(m_unexpected, 0);
    QCOMPARE(m_questions, questions);
    QCOMPARE(m_otherBoxes.size(), boxes);
    QCOMPARE(field(local(2024, 5, 6, 9, 0, 0), "000001", "Patient_Name"), stored);
    QCOMPARE(nameEdit()->text(), name);
    QCOMPARE(nameOf(m_page->currentSample()), shown);
    QCOMPARE(nameOf(patientView()->sampleAt(patientView()->currentIndex().row())), selected);
    QCOMPARE(dayButton()->text(), day);
    // A cancel leaves the operator typing where the typing was.
    if (events.startsWith("focusname"))
        QCOMPARE(m_page->focusWidget(), static_cast<QWidget *>(nameEdit()));
}

void tst_PatientPageUnsaved::questionNamesTheSample()
{
    followNineOnTheDrivenDay(true);
    if (QTest::currentTestFailed())
        return;
    for (const QString &event : {"type", "answer-cancel", "click"})
        play(event);
    QCOMPARE(m_questionTexts.size(), 1);
    // Its analyzer's number, the stored name and the check time.
    QVERIFY2(m_questionTexts.first().contains("000001  Nine  " + shanghaiNine()),
             qPrintable(m_questionTexts.first()));
}

void tst_PatientPageUnsaved::saveSaysItOnTheStatusLine()
{
    followNineOnTheDrivenDay(true);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy told(StatusNotice::instance(), &StatusNotice::told);
    for (const QString &event : {"type", "save"})
        play(event);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toString(),
             QString::fromUtf8("已保存 样本 000001  NineX  %1").arg(shanghaiNine()));

    // A refused save keeps its box and says nothing done.
    QVERIFY(refuseWhen("BEFORE UPDATE ON Table_PatientInfo"));
    for (const QString &event : {"type", "save"})
        play(event);
    QCOMPARE(told.size(), 1);
    QCOMPARE(m_otherBoxes.size(), 1);
    QVERIFY2(m_otherBoxes.first().startsWith(QString::fromUtf8("样本未保存")),
             qPrintable(m_otherBoxes.first()));
}

void tst_PatientPageUnsaved::keysPassTheRowsWithoutAKey_data()
{
    // The nine o'clock sample, the day's last, is shown; an older file's rows without an
    // analyzer's number follow it, one named "Old". Events: "key:<key>", "ctrl:<key>" or
    // "letter:<text>" on the list, and those of play().
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("slice");     // the most rows the view is shown at a time; 0: all
    QTest::addColumn<QString>("name");  // what the form's name field holds in the end
    QTest::addColumn<QString>("shown"); // the sample of the form: nine, ten or none
    QTest::addColumn<QString>("selected"); // the list's current sample
    QTest::addColumn<int>("questions");

    // As a click on them is not taken, a key stops at the last sample.
    QTest::newRow("Down") << "type key:Down" << 0 << "NineX" << "nine" << "nine" << 0;
    QTest::newRow("PageDown") << "type key:PageDown" << 0 << "NineX" << "nine" << "nine" << 0;
    QTest::newRow("End") << "type key:End" << 0 << "NineX" << "nine" << "nine" << 0;
    QTest::newRow("Ctrl+End") << "type ctrl:End" << 0 << "NineX" << "nine" << "nine" << 0;
    QTest::newRow("a typed letter") << "type letter:o" << 0 << "NineX" << "nine" << "nine" << 0;
    QTest::newRow("nothing typed, Down") << "key:Down" << 0 << "Nine" << "nine" << "nine" << 0;
    QTest::newRow("a result arrives, then Down") << "type result key:Down" << 0 << "NineX"
                                                 << "nine" << "nine" << 0;
    // From the ten o'clock sample the keys reach the nine o'clock one, and ask.
    QTest::newRow("from ten, Ctrl+End asks for nine")
        << "key:Up type answer-cancel ctrl:End" << 0 << "TenX" << "ten" << "ten" << 1;
    QTest::newRow("from ten, Ctrl+End, saved") << "key:Up type answer-save ctrl:End" << 0
                                               << "Nine" << "nine" << "nine" << 1;
    // A letter that leads to a sample asks as any other road.
    QTest::newRow("a letter of a sample, cancel") << "type answer-cancel letter:t" << 0
                                                  << "NineX" << "nine" << "nine" << 1;
    // A long list shown a slice at a time: Ctrl+End goes to the list's end, where no sample
    // stands; the form keeps its sample while the view stands away from it.
    QTest::newRow("a slice, Ctrl+End") << "type ctrl:End" << 2 << "NineX" << "nine" << "none"
                                       << 0;
}

void tst_PatientPageUnsaved::keysPassTheRowsWithoutAKey()
{
    QFETCH(QString, events);
    QFETCH(int, slice);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, selected);
    QFETCH(int, questions);
    followNineOnTheDrivenDay(true);
    if (QTest::currentTestFailed())
        return;
    for (int minute : {1, 2})
        QVERIFY(insertSample(local(2024, 5, 6, 8, minute, 0), QString(),
                             {{"Patient_Name", minute == 1 ? "Old" : "Older"}}));
    struct Slices {
        PatientListModel *list;
        ~Slices() { list->setMaxSliceRows(PatientListModel::kSliceRows); }
    } slices{patients()};
    if (slice > 0)
        patients()->setMaxSliceRows(slice);
    // The list read again (another station's rows), the nine o'clock sample still current.
    patients()->setFilter(patients()->filter());
    settle();
    QCOMPARE(patients()->wholeRows(), 4);
    QCOMPARE(patients()->isSliced(), slice > 0);
    QCOMPARE(nameOf(m_page->currentSample()), QStringLiteral("nine"));
    patientView()->setFocus();
    for (const QString &event : events.split(' ')) {
        const QString what = event.section(':', 0, 0);
        const QString key = event.section(':', 1);
        const Qt::Key code = key == "Down"       ? Qt::Key_Down
                             : key == "Up"       ? Qt::Key_Up
                             : key == "PageDown" ? Qt::Key_PageDown
                             : key == "Home"     ? Qt::Key_Home
                                                 : Qt::Key_End;
        if (what == "key" || what == "ctrl" || what == "letter") {
            QTimer boxes;
            connect(&boxes, &QTimer::timeout, this, [this] { answerBoxes(); });
            boxes.start(10);
            if (what == "letter")
                QTest::keyClicks(patientView(), key);
            else
                QTest::keyClick(patientView(), code,
                                what == "ctrl" ? Qt::ControlModifier : Qt::NoModifier);
            settle();
        } else {
            play(event);
        }
    }
    settle(1000);
    QCOMPARE(m_unexpected, 0);
    QCOMPARE(m_questions, questions);
    QCOMPARE(nameEdit()->text(), name);
    QCOMPARE(nameOf(m_page->currentSample()), shown);
    QCOMPARE(nameOf(patientView()->sampleAt(patientView()->currentIndex().row())), selected);
    // The form stays usable for the sample it shows.
    QVERIFY(nameEdit()->isEnabled());
}

QTEST_MAIN(tst_PatientPageUnsaved)
#include "tst_patientpageunsaved.moc"
