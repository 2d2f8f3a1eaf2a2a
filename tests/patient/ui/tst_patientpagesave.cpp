/*
 * Drives the patient page's save through its widgets and compares what the database holds
 * afterwards. A typical case stores samples, lists their day with setDay(), makes one current with
 * select(), edits fields, calls save() and reads columns back with field(). Other cases change the
 * row behind the page between typing and saving, let an upload acknowledgement arrive, or make
 * SQLite refuse the write. The page, its list and the default database connection are shared with
 * the fixture's helpers, so a limit or lock set on that connection has to be lifted before the
 * checks read from it.
 */
#include "PatientPageFixture.h"

#include "database/PatientListModel.h"
#include "patient/ui/PatientListView.h"
#include "widgets/SqlLineEdit.h"

#include "LogCapture.h"
#include "MessageBoxCatcher.h"
#include "PatientFixture.h"
#include "ProgramTranslation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace PatientFixture;

// Save on the patient page, the acknowledgements that reach it and the refusals it tells.
class tst_PatientPageSave : public PatientPageFixture
{
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around each data row, not just around each function, so a row
    // does not inherit the page or the data of the row before it.
    void init() { initCase(); }
    void cleanup() { cleanupCase(); }
    void cleanupTestCase() { cleanupAll(); }

    void saveRoundTrip();
    void saveStoresShownSendTime();
    void saveKeepsAnUnknownSex();
    void typingIntoABlankTextStoresWhatWasTyped_data();
    void typingIntoABlankTextStoresWhatWasTyped();
    void saveAddsNewDictionaryTextOnce();
    void saveFindsTheSampleAfterTheListWasReread();
    void saveAfterAChangeOnAnotherRoad_data();
    void saveAfterAChangeOnAnotherRoad();
    void saveThatStoresNothingIsReported_data();
    void saveThatStoresNothingIsReported();
    void acknowledgementKeepsTheOperatorsTyping();
    void acknowledgementNeedsTheMachine_data();
    void acknowledgementNeedsTheMachine();
    void refusalsAreToldInTheOperatorsWords_data();
    void refusalsAreToldInTheOperatorsWords();
};

// Fills the page's fields, saves once and compares column by column. The row starts with an empty
// Unit_Type so that the value filled in by the save can be told from one that was kept.
void tst_PatientPageSave::saveRoundTrip()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001", {{"Unit_Type", ""}}));
    setDay(QDate(2024, 5, 6));
    select(0);
    nameEdit()->setText(QString::fromUtf8("张三"));
    lineEdit("Patient_Idcard")->setText("11010519491231002X");
    // Sex and age unit are set with setCurrentText, which on a box without an edit line picks the
    // matching entry. The boxes set with setEditText must be editable, because that call does
    // nothing on others.
    box("Patient_Sex")->setCurrentText(QString::fromUtf8("女"));
    lineEdit("Patient_Age")->setText("52");
    box("Age_Unit")->setCurrentText(QString::fromUtf8("月"));
    lineEdit("Patient_ID")->setText("C-17");
    lineEdit("Patient_BedID")->setText("12");
    // The apostrophe would end a quoted SQL literal early, so this text arrives whole only if the
    // save binds or escapes it.
    box("Patient_Office")->setEditText("O'Neil ward");
    // The ward box belongs to the column Patient_Type, which is where W2 is looked for below.
    wardBox()->setEditText("W2");
    box("Sample_Type")->setEditText("Serum");
    box("Patient_Diagnosis")->setEditText("Diag");
    box("Patient_Remark")->setEditText("Rem");
    // The send time is read from the button's text, so setting the text is enough to choose it.
    sendTimeButton()->setText("2024/05/06 07:45");
    box("Submitter")->setEditText("Dr Sub");
    box("Operator")->setEditText("Op");
    box("Reviewer")->setEditText("Rev");
    m_page->save();

    // Not everything here was typed: the save itself has to leave both upload flags at 1 and turn
    // the empty Unit_Type into SI. The send time is a fixed number of seconds: 1714952700 is 23:45
    // UTC on 5 May 2024, which is 07:45 on 6 May at UTC+8, so the button's text must be read at
    // that offset.
    const QList<QPair<QString, QString>> expected = {
        {"Patient_Name", QString::fromUtf8("张三")}, {"Patient_Idcard", "11010519491231002X"},
        {"Patient_Sex", QString::fromUtf8("女")},    {"Patient_Age", "52"},
        {"Age_Unit", QString::fromUtf8("月")},       {"Patient_ID", "C-17"},
        {"Patient_BedID", "12"},                     {"Patient_Office", "O'Neil ward"},
        {"Patient_Type", "W2"},                      {"Sample_Type", "Serum"},
        {"Patient_Diagnosis", "Diag"},               {"Patient_Remark", "Rem"},
        {"Submitter", "Dr Sub"},                     {"Operator", "Op"},
        {"Reviewer", "Rev"},                         {"Upload_Wire", "1"},
        {"Upload_Wireless", "1"},                    {"Unit_Type", "SI"},
        {"Sample_SendDatetime", QString::number(1714952700)},
    };
    for (const auto &pair : expected)
        QCOMPARE(field(time, "000001", pair.first), pair.second);
    // The saved sample is current again and shows what is stored.
    QCOMPARE(patientView()->currentIndex().row(), rowOf(time, "000001"));
    // The combo box is compared as well as the database, since a reload after the save could leave
    // the row right and the page showing something else.
    QCOMPARE(box("Patient_Office")->currentText(), QStringLiteral("O'Neil ward"));
}

// Nobody enters a send time here, so the save must store half an hour before the check time: 09:00
// gives 08:30, which is 30 * 60 = 1800 seconds less.
void tst_PatientPageSave::saveStoresShownSendTime()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001", {{"Unit_Type", "Common"}}));
    setDay(QDate(2024, 5, 6));
    select(0);
    m_page->save();
    QCOMPARE(field(time, "000001", "Sample_SendDatetime").toLongLong(), time - 30 * 60);
    // A unit system that is already set is kept; compare saveRoundTrip, where an empty one becomes
    // SI.
    QCOMPARE(field(time, "000001", "Unit_Type"), QStringLiteral("Common"));
    // Saving again without a change stores the same time, whatever this computer's zone.
    m_page->save();
    // A conversion from text to seconds that used another zone than the one for showing would
    // shift the time a little further with each save; the second save would reveal that.
    QCOMPARE(field(time, "000001", "Sample_SendDatetime").toLongLong(), time - 30 * 60);
}

// A sample may hold a sex or age unit that the dictionary lacks. The page has to show it, store it
// back unchanged and still not let it leak into the dictionary or into the next sample's choices.
void tst_PatientPageSave::saveKeepsAnUnknownSex()
{
    makePage();
    const qint64 first = local(2024, 5, 6, 9, 0, 0);
    const qint64 second = local(2024, 5, 6, 10, 0, 0);
    QVERIFY(insertSample(first, "000001", {{"Patient_Sex", QString::fromUtf8("女")}}));
    QVERIFY(insertSample(second, "000001", {{"Patient_Sex", "M"}, {"Age_Unit", "yrs"}}));
    // Counted before the first save, so that an entry added by it shows as a difference.
    const int sexes = count("SELECT COUNT(*) FROM Table_PatientSex_ZH");
    setDay(QDate(2024, 5, 6));
    // The sample with a known sex is shown first. A box that could not take M would then still
    // show 女 from here, and the save would write the wrong sex to the second sample.
    select(rowOf(first, "000001"));
    select(rowOf(second, "000001"));
    QCOMPARE(box("Patient_Sex")->currentText(), QStringLiteral("M"));
    QCOMPARE(box("Age_Unit")->currentText(), QStringLiteral("yrs"));
    m_page->save();
    QCOMPARE(field(second, "000001", "Patient_Sex"), QStringLiteral("M"));
    QCOMPARE(field(second, "000001", "Age_Unit"), QStringLiteral("yrs"));
    // The analyzer's value is no new dictionary entry.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientSex_ZH"), sexes);
    // Another sample shows its own entry, without the extra one.
    select(rowOf(first, "000001"));
    QCOMPARE(box("Patient_Sex")->currentText(), QString::fromUtf8("女"));
    // findText gives -1 when the box has no such entry, so the extra M was taken out again when
    // the other sample was shown.
    QCOMPARE(box("Patient_Sex")->findText("M"), -1);
    // A choice made by the operator wins.
    select(rowOf(second, "000001"));
    // Chosen by its index in the list, as a pick from the dictionary's entries would be; the saved
    // value must be this one and not the M that the sample came with.
    box("Patient_Sex")->setCurrentIndex(box("Patient_Sex")->findText(QString::fromUtf8("男")));
    m_page->save();
    QCOMPARE(field(second, "000001", "Patient_Sex"), QString::fromUtf8("男"));
}

// The columns cover plain line edits as well as editable combo boxes, and the stored texts cover
// one blank, several blanks and a tab.
void tst_PatientPageSave::typingIntoABlankTextStoresWhatWasTyped_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored"); // what the sample held there; "road": as a road stores
    QTest::newRow("the analyzers' remark of a sample without interference")
        << "Patient_Remark" << "road";
    QTest::newRow("a remark of blanks") << "Patient_Remark" << "   ";
    QTest::newRow("a blank name") << "Patient_Name" << " ";
    QTest::newRow("a diagnosis of a tab") << "Patient_Diagnosis" << "\t";
    QTest::newRow("a blank case number") << "Patient_ID" << " ";
}

// A blank text must appear in its field as no text at all. Otherwise the new letters would be
// joined to invisible blanks and the stored value would differ from what the operator typed.
void tst_PatientPageSave::typingIntoABlankTextStoresWhatWasTyped()
{
    // The operator clicks into the field and types; what the sample held there was blank.
    QFETCH(QString, column);
    QFETCH(QString, stored);
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(storeSample(time, "000001", QStringLiteral("Li Lei")));
    // In the row marked road the text stays as storeSample() wrote it, so the case depends on the
    // real storing code. In the others it is overwritten here; the update has no WHERE because the
    // table holds this one sample.
    if (stored != "road") {
        QVERIFY(QSqlQuery().exec(QStringLiteral("UPDATE Table_PatientInfo SET %1 = '%2'")
                                     .arg(column, QString(stored).replace("\\t", "\t"))));
    }
    // These two checks guard the premise: the column holds something, yet nothing visible. With a
    // column that is really empty the case would pass without testing anything.
    QVERIFY(!field(time, "000001", column).isEmpty());
    QVERIFY(field(time, "000001", column).trimmed().isEmpty());
    setDay(QDate(2024, 5, 6));
    // The clicks below go to positions on the screen, so the window has to be shown and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    clickRow({time, "000001"});
    const QByteArray name = column.toLatin1();
    // Where the column has no line edit of its own, the lookup gives null and the edit line inside
    // its combo box is used instead.
    QLineEdit *edit = lineEdit(name.constData());
    if (!edit)
        edit = box(name.constData())->lineEdit();
    QVERIFY(edit);
    // The blanks are gone from the field before anything is typed.
    QCOMPARE(edit->text(), QString());
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    const QString typed = QString::fromUtf8("复查 空腹");
    // The characters are sent one by one as key presses that carry their text. A line edit inserts
    // the text of the event, so Chinese characters work although they have no key code of their
    // own. The blank in the middle checks that trimming does not touch the inside of a text.
    for (const QChar letter : typed) {
        QKeyEvent press(QEvent::KeyPress, letter == ' ' ? Qt::Key_Space : Qt::Key_unknown,
                        Qt::NoModifier, QString(letter));
        QApplication::sendEvent(edit, &press);
    }
    QCOMPARE(edit->text(), typed);
    // Saves with a real click on the button, so that the focus change from the edit line to the
    // button is part of the path.
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QCOMPARE(field(time, "000001", column), typed);
}

// Free text in the ward box becomes a dictionary entry with the first save that contains it, and
// later saves of the same text must find that entry instead of adding another.
void tst_PatientPageSave::saveAddsNewDictionaryTextOnce()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001"));
    setDay(QDate(2024, 5, 6));
    const int before = count("SELECT COUNT(*) FROM Table_PatientType");
    // The second pass shows the sample again and saves the same text. The count then stays at
    // before + 1; without the lookup it would be before + 2.
    for (int i = 0; i < 2; ++i) {
        select(0);
        wardBox()->setEditText("Ward 7'B");
        m_page->save();
    }
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientType"), before + 1);
    // The new entry has no mnemonic, which may be stored as NULL or as an empty string. SQL needs
    // both tests, since NULL is not equal to an empty string.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientType WHERE Patient_Type = ? "
                   "AND (Memonic IS NULL OR Memonic = '')",
                   {"Ward 7'B"}),
             1);
    // The comparison respects case: ward 7'b is another text than Ward 7'B and gets its own entry,
    // making two new ones in total.
    wardBox()->setEditText("ward 7'b");
    m_page->save();
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientType"), before + 2);
}

// The save has to go by the key of the sample being edited and not by a row number. Once the 11:00
// sample is listed too, a remembered row may belong to another sample, so the name of the ten
// o'clock sample is checked as well.
void tst_PatientPageSave::saveFindsTheSampleAfterTheListWasReread()
{
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    typeIntoNineOfTwo(nine, ten);
    // An import arrives: the list is read again and the view loses its current row.
    QVERIFY(insertSample(local(2024, 5, 6, 11, 0, 0), "000001"));
    patients()->refresh();
    m_page->save();
    QCOMPARE(field(nine, "000001", "Patient_Name"), QStringLiteral("Typed"));
    QCOMPARE(field(ten, "000001", "Patient_Name"), QStringLiteral("Li Lei"));
}

// Each row names a column, the value written to it behind the page, and the value expected after
// the save. An upload flag goes from 2 back to 1, while a column that the operator did not edit
// keeps the newer value.
void tst_PatientPageSave::saveAfterAChangeOnAnotherRoad_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("behind");
    QTest::addColumn<QString>("afterSave");
    // An edited sample must be sent again, whatever was acknowledged meanwhile.
    QTest::newRow("acknowledged over cable by another road") << "Upload_Wire" << "2" << "1";
    QTest::newRow("acknowledged by the cloud by another road") << "Upload_Wireless" << "2"
                                                                << "1";
    QTest::newRow("panel corrected by an import") << "Panel_Info" << "P-9" << "P-9";
}

// The list still holds the values it read before the direct update. A save that looked for its row
// by those old values would find none, and one that wrote the whole old record back would undo the
// panel correction.
void tst_PatientPageSave::saveAfterAChangeOnAnotherRoad()
{
    QFETCH(QString, column);
    QFETCH(QString, behind);
    QFETCH(QString, afterSave);
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001", {{"Upload_Wire", "1"}, {"Upload_Wireless", "1"}}));
    setDay(QDate(2024, 5, 6));
    select(0);
    nameEdit()->setText("Typed");
    // Written past the page and its list, as the report's acknowledgement does.
    QVERIFY(QSqlQuery().exec(QStringLiteral("UPDATE Table_PatientInfo SET %1 = '%2'")
                                 .arg(column, behind)));
    m_page->save();
    QCOMPARE(field(time, "000001", "Patient_Name"), QStringLiteral("Typed"));
    QCOMPARE(field(time, "000001", column), afterSave);
    // The sample stays current after the save, so the operator can go on with it.
    QCOMPARE(m_page->currentSample(), (SampleKey{time, "000001"}));
}

// Both statements leave no row under the key the page holds. The second one moves 09:00:00 to
// 09:00:30, so the sample still exists but can no longer be found by the old check time.
void tst_PatientPageSave::saveThatStoresNothingIsReported_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::newRow("sample removed at another station")
        << "DELETE FROM Table_PatientInfo WHERE Sample_ChkDatetime = ?";
    QTest::newRow("check time moved at another station")
        << "UPDATE Table_PatientInfo SET Sample_ChkDatetime = Sample_ChkDatetime + 30 "
           "WHERE Sample_ChkDatetime = ?";
}

// An UPDATE that matches no row is no error for SQL, so the save has to count the rows itself. The
// count of 0 instead of 1 must reach the operator in a message.
void tst_PatientPageSave::saveThatStoresNothingIsReported()
{
    QFETCH(QString, elsewhere);
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    typeIntoNineOfTwo(nine, ten);
    QSqlQuery q;
    q.prepare(elsewhere);
    q.addBindValue(nine);
    QVERIFY(q.exec());

    // Catches the message boxes from here on; a modal box left open would block the test.
    MessageBoxCatcher boxes;
    m_page->save();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString::fromUtf8("提示"));
    QCOMPARE(boxes.last().text,
             QString::fromUtf8("样本未保存: 数据库中有 0 条该样本的记录, 应为 1 条, 未保存"));
    // Looks at the whole table and not just at the old key, so a name written to the moved sample
    // or to the ten o'clock one would be noticed.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo WHERE Patient_Name = 'Typed'"), 0);
    // What the operator typed stays to be saved again; the list shows no half change.
    QCOMPARE(nameEdit()->text(), QStringLiteral("Typed"));
    for (int row = 0; row < patients()->rowCount(); ++row)
        QVERIFY(patients()->record(row).name != QLatin1String("Typed"));

    // A failed save must not block the page. The count of boxes remains 1, so neither the change
    // to the other sample nor its save brought up another message.
    select(rowOf(ten, "000001"));
    nameEdit()->setText("Ten");
    m_page->save();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(field(ten, "000001", "Patient_Name"), QStringLiteral("Ten"));
}

// The acknowledgement changes the flag of the very sample being edited. Loading that sample into
// the fields again would replace the half-typed name, so the flag must be updated without touching
// the fields, and the save afterwards must still store the name.
void tst_PatientPageSave::acknowledgementKeepsTheOperatorsTyping()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001", {{"Upload_Wire", "1"}}));
    setDay(QDate(2024, 5, 6));
    select(0);
    nameEdit()->setText("Half typed");
    // The time arrives as decimal text, together with the machine it belongs to.
    m_page->acknowledgeUpload(QString::number(time), QStringLiteral("000001"));
    QCOMPARE(field(time, "000001", "Upload_Wire"), QStringLiteral("2"));
    QCOMPARE(nameEdit()->text(), QStringLiteral("Half typed"));
    QCOMPARE(m_page->currentSample(), (SampleKey{time, "000001"}));
    m_page->save();
    QCOMPARE(field(time, "000001", "Patient_Name"), QStringLiteral("Half typed"));
}

// Two machines share the check time 5000, so the time alone does not identify a sample. Without a
// machine nothing is marked, because marking both or guessing one would record an upload that did
// not happen.
void tst_PatientPageSave::acknowledgementNeedsTheMachine_data()
{
    QTest::addColumn<bool>("wire");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("marked"); // machines marked "2" at time 5000
    QTest::newRow("wire with machine")
        << true << "5000" << "000002" << "" << QStringList{"000002"};
    QTest::newRow("wire, shared time, no machine") << true << "5000" << "" << ""
                                                   << QStringList{};
    // The text must be a number as a whole; reading just its leading digits would give 50.
    QTest::newRow("not a number") << true << "50x0" << "000001" << "" << QStringList{};
    // The cloud's answer carries a time and no machine. The device number given to the page ends
    // in 000002, and that machine's sample is the one marked.
    QTest::newRow("cloud with the device number")
        << false << "5000" << "" << "KR0123456789000002" << QStringList{"000002"};
    QTest::newRow("cloud without device, shared time") << false << "5000" << "" << ""
                                                       << QStringList{};
}

void tst_PatientPageSave::acknowledgementNeedsTheMachine()
{
    QFETCH(bool, wire);
    QFETCH(QString, time);
    QFETCH(QString, machine);
    QFETCH(QString, device);
    QFETCH(QStringList, marked);
    makePage(QStringLiteral("zh"), device);
    QVERIFY(insertSample(5000, "000001", {{"Upload_Wire", "1"}, {"Upload_Wireless", "1"}}));
    QVERIFY(insertSample(5000, "000002", {{"Upload_Wire", "1"}, {"Upload_Wireless", "1"}}));
    if (wire)
        m_page->acknowledgeUpload(time, machine);
    else
        m_page->uploadWirelessSuccess(time);
    // Cable and cloud have separate flags, so the column examined depends on the road.
    const QString column = wire ? "Upload_Wire" : "Upload_Wireless";
    QStringList got;
    // The machines are asked in a fixed order, which lets the result be compared directly with the
    // expected list.
    for (const QString &m : {QStringLiteral("000001"), QStringLiteral("000002")}) {
        if (field(5000, m, column) == QLatin1String("2"))
            got << m;
    }
    QCOMPARE(got, marked);
}

// A box text is made of two parts: what was not done, and why. Full disk, busy database and other
// refusals have their own reasons, and a merge uses the same opening words as a save. The English
// rows spell out both parts together.
void tst_PatientPageSave::refusalsAreToldInTheOperatorsWords_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("engine"); // the engine's words: in the log, never in the box
    QTest::addColumn<QString>("box");
    const QString full = QString::fromUtf8("磁盘空间已满, 这一操作没有执行, 数据保持原样。"
                                           "请腾出磁盘空间后再试。");
    const QString busy = QString::fromUtf8("数据库正被另一个程序占用, 这一操作没有执行, "
                                           "数据保持原样。请稍后再试。");
    const QString other = QString::fromUtf8("数据库没有接受这一操作, 数据保持原样。请再试一次; "
                                            "如果仍然失败, 请联系技术支持并提供日志文件。");
    const QString notSaved = QString::fromUtf8("样本未保存: ");
    const QString notDeleted = QString::fromUtf8("样本未删除: ");
    const QString diskFull = "database or disk is full";
    const QString locked = "database is locked";
    const QString refused = "refused by the test";
    QTest::newRow("save, disk full") << "save" << "full" << "zh" << diskFull << notSaved + full;
    QTest::newRow("save, busy") << "save" << "busy" << "zh" << locked << notSaved + busy;
    QTest::newRow("save, refused") << "save" << "trigger" << "zh" << refused << notSaved + other;
    QTest::newRow("merge, disk full") << "merge" << "full" << "zh" << diskFull << notSaved + full;
    QTest::newRow("merge, refused") << "merge" << "trigger" << "zh" << refused
                                    << notSaved + other;
    QTest::newRow("delete, busy") << "delete" << "busy" << "zh" << locked << notDeleted + busy;
    QTest::newRow("delete, refused") << "delete" << "trigger" << "zh" << refused
                                     << notDeleted + other;
    QTest::newRow("save, disk full, English")
        << "save" << "full" << "en" << diskFull
        << "The sample was not saved: The disk is full: nothing was done and the data are as "
           "they were. Free some disk space and try again.";
    QTest::newRow("delete, refused, English")
        << "delete" << "trigger" << "en" << refused
        << "The sample was not deleted: The database did not accept this: the data are as "
           "they were. Try again; if it fails again, contact support and send the log file.";
}

// Brings about a real refusal by SQLite, performs the action and checks three things: the operator
// reads plain words, the log keeps the engine's words, and the data are unchanged.
void tst_PatientPageSave::refusalsAreToldInTheOperatorsWords()
{
    QFETCH(QString, action);
    QFETCH(QString, cause);
    QFETCH(QString, language);
    QFETCH(QString, engine);
    // This local variable hides the fixture's box(), which is why the member is called through
    // this below.
    QFETCH(QString, box);
    // Created before the page so that the page is built in the chosen language, and held by
    // pointer so that it can be dropped before the checks.
    auto translation = std::make_unique<ProgramTranslation>(language);
    QVERIFY2(translation->isReady(), qPrintable(translation->file()));
    makePage(language);
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    // Long remarks: a save or a merge of them needs new pages of the file.
    const QString remark(20000, QLatin1Char('r'));
    QVERIFY(insertSample(nine, "000001", {{"Patient_Remark", remark}}));
    QVERIFY(insertSample(ten, "000001", {{"Patient_Remark", remark}}));
    setDay(QDate(2024, 5, 6));
    select(rowOf(nine, "000001"));
    // Only a save stores what is typed (a merge or a delete would first ask about it).
    if (action == "save")
        this->box("Patient_Remark")->setEditText(remark + remark);
    // Taken after the set-up and before the action, for comparison with the count at the end.
    const int before = count("SELECT COUNT(*) FROM Table_PatientInfo");

    // Declared outside the branch because the second connection has to keep its lock until the
    // action is over.
    QSqlDatabase holder;
    if (cause == "full") {
        // The file may not grow by one page.
        const int pages = value("PRAGMA page_count").toInt();
        // The limit equals the present size, so a write that needs one more page fails with a full
        // disk. It applies to this connection alone, which is the default one the page has to use
        // as well.
        QVERIFY(QSqlQuery().exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    } else if (cause == "busy") {
        // Another program holds the write lock and the page does not wait for it.
        holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        // Opens the same file a second time; to SQLite that is as good as another program.
        holder.setDatabaseName(QSqlDatabase::database().databaseName());
        QVERIFY(holder.open());
        // IMMEDIATE takes the write lock at once, without writing anything. A plain BEGIN would
        // take no lock until the first statement.
        QVERIFY(QSqlQuery(holder).exec("BEGIN IMMEDIATE"));
        // With a timeout of 0 SQLite reports the lock immediately instead of retrying for a while.
        QVERIFY(QSqlQuery().exec("PRAGMA busy_timeout = 0"));
    } else {
        // The trigger refuses the kind of statement the action depends on: a save updates, a merge
        // inserts the merged sample, a delete deletes.
        QVERIFY(refuseWhen("BEFORE " + QString(action == "save"    ? "UPDATE"
                                               : action == "merge" ? "INSERT"
                                                                   : "DELETE")
                           + " ON Table_PatientInfo"));
    }
    // Starts after the set-up, so that warnings from there do not count among the lines checked
    // below.
    LogCapture log;
    // Answers Yes, which a delete needs to get past its question and reach the database.
    MessageBoxCatcher boxes(QMessageBox::Yes);
    if (action == "save") {
        m_page->save();
    } else {
        // Ticks both samples, since merging takes more than one.
        tickAllBox()->setChecked(true);
        if (action == "merge")
            m_page->mergeTicked();
        else
            m_page->deleteTicked();
    }
    // Valid only in the busy case. The lock is released before the checks, because a failing check
    // returns at once and would leave it held. The handle must be cleared before removeDatabase,
    // as Qt warns about a connection that is still in use.
    if (holder.isValid()) {
        QSqlQuery(holder).exec("ROLLBACK");
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
    }
    // Both limits are lifted whatever the cause was, so the reads below run on an ordinary
    // connection.
    QSqlQuery().exec("PRAGMA busy_timeout = 5000");
    QSqlQuery().exec("PRAGMA max_page_count = 1073741823");
    translation.reset();

    // For a delete the first box is the question and the second the refusal, so last() is the
    // refusal for every action.
    QCOMPARE(boxes.count(), action == "delete" ? 2 : 1); // a delete asks first
    QCOMPARE(boxes.last().text, box);
    QVERIFY2(!boxes.last().text.contains(engine), qPrintable(boxes.last().text));
    // The engine's own words stay for whoever reads the log.
    const QStringList lines = log.warnings(QRegularExpression("^patient page: .*" + engine));
    // Exactly one line is wanted: none would leave support without the cause, and several would
    // mean the same failure was reported more than once.
    QVERIFY2(lines.size() == 1, qPrintable(log.warnings().join('\n')));
    // A merge that failed halfway would leave an extra row, and a delete that failed halfway would
    // leave one too few.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), before);
    QCOMPARE(field(nine, "000001", "Patient_Remark"), remark);
}

// Creates the application object that widgets need. The moc include after it is required because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_PatientPageSave)
#include "tst_patientpagesave.moc"
