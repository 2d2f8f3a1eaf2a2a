// The question before the form's unsaved typing is replaced: its three answers, reached as the
// operator reaches them, in the operator's language.
#include "patient/ui/UnsavedEditsQuestion.h"

#include "ButtonNamed.h"
#include "ModalAnswer.h"
#include "ProgramTranslation.h"

#include <QMessageBox>
#include <QtTest>

#include <functional>

// Lets the enum be stored in a QVariant, which the answer column and its QFETCH below rely on.
Q_DECLARE_METATYPE(UnsavedEditsQuestion::Answer)

class tst_UnsavedEditsQuestion : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void tst_UnsavedEditsQuestion::answers_data()
{
    QTest::addColumn<QString>("language");
    // "Enter", "Escape" and "close" are handled as actions by answers(); other values are looked
    // up as the text of a button.
    QTest::addColumn<QString>("press"); // a button's text, or a key
    QTest::addColumn<QString>("question");
    QTest::addColumn<UnsavedEditsQuestion::Answer>("answer");
    using A = UnsavedEditsQuestion::Answer;
    // The middle line is the sample text that answers() passes to ask(), so this also checks where
    // it is placed in the question.
    const QString zh = QString::fromUtf8("样本的修改尚未保存:\nA00123  张三  2024-05-06 09:41\n"
                                         "是否保存修改?");
    const QString en = QStringLiteral("The changes to this sample are not saved:\n"
                                      "A00123  张三  2024-05-06 09:41\nSave them?");
    QTest::newRow("zh 保存") << "zh" << QString::fromUtf8("保存") << zh << A::Save;
    QTest::newRow("zh 放弃修改") << "zh" << QString::fromUtf8("放弃修改") << zh << A::Discard;
    QTest::newRow("zh 取消") << "zh" << QString::fromUtf8("取消") << zh << A::Cancel;
    QTest::newRow("zh Enter saves") << "zh" << "Enter" << zh << A::Save;
    QTest::newRow("zh Escape cancels") << "zh" << "Escape" << zh << A::Cancel;
    // Closing the window has to count as Cancel, so that typing is neither saved nor dropped
    // without a choice.
    QTest::newRow("zh the box closed") << "zh" << "close" << zh << A::Cancel;
    QTest::newRow("en Save") << "en" << "Save" << en << A::Save;
    QTest::newRow("en Discard changes") << "en" << "Discard changes" << en << A::Discard;
    QTest::newRow("en Cancel") << "en" << "Cancel" << en << A::Cancel;
    QTest::newRow("en Escape cancels") << "en" << "Escape" << en << A::Cancel;
}

void tst_UnsavedEditsQuestion::answers()
{
    QFETCH(QString, language);
    QFETCH(QString, press);
    QFETCH(QString, question);
    QFETCH(UnsavedEditsQuestion::Answer, answer);
    // Installed before the box is created, and kept to the end of the test, so that the box gets
    // its texts in this language.
    ProgramTranslation translation(language);
    QVERIFY2(translation.isReady(), qPrintable(translation.file()));

    QString shown;
    QStringList buttons;
    // Set up before ask(), which blocks until the box has been answered. The handler copies the
    // texts while the box is open, for the checks that follow.
    ModalAnswer<QMessageBox> operatorAnswers([&](QMessageBox *box) {
        shown = box->text();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        // The key goes to the box and not to a button, so the row tests which answer the box takes
        // as its default.
        if (press == "Enter")
            QTest::keyClick(box, Qt::Key_Return);
        else if (press == "Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else if (press == "close")
            box->close();
        else
            QTest::mouseClick(buttonNamed(box, press), Qt::LeftButton);
    });
    QWidget parent;
    const UnsavedEditsQuestion::Answer given =
        UnsavedEditsQuestion::ask(&parent, QString::fromUtf8("A00123  张三  2024-05-06 09:41"));
    // Checked first, because the texts below are filled in by the handler.
    QVERIFY(operatorAnswers.answered());
    QCOMPARE(shown, question);
    // A fourth button would go unnoticed by the rows above, as each of them presses a single one.
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(given, answer);
}

QTEST_MAIN(tst_UnsavedEditsQuestion)
#include "tst_unsavededitsquestion.moc"
