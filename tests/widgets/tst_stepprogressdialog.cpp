#include "widgets/StepProgressDialog.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

// The box over a window while work runs in steps: every way the operator has to stop the work
// says so once; the owner taking the box away when the work is done says nothing.
class tst_StepProgressDialog : public QObject
{
    Q_OBJECT
private slots:
    void waysOut_data();
    void waysOut();
    void standsOverItsWindowOnly();
    void showsHowFarTheWorkIs();
};

void tst_StepProgressDialog::waysOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("cancels");
    QTest::newRow("the Cancel button") << "button" << 1;
    QTest::newRow("Escape") << "escape" << 1;
    QTest::newRow("the window's close") << "close" << 1;
    QTest::newRow("the owner hides it: the work is done") << "hide" << 0;
    QTest::newRow("the button twice: one cancel") << "button twice" << 1;
}

void tst_StepProgressDialog::waysOut()
{
    QFETCH(QString, way);
    QFETCH(int, cancels);
    QWidget owner;
    owner.show();
    StepProgressDialog box(&owner);
    QSignalSpy cancelled(&box, &StepProgressDialog::cancelled);
    box.showOver();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (way.startsWith(QLatin1String("button"))) {
        QTest::mouseClick(box.cancelButton(), Qt::LeftButton);
        if (way.endsWith(QLatin1String("twice")))
            QTest::mouseClick(box.cancelButton(), Qt::LeftButton);
    } else if (way == QLatin1String("escape")) {
        QTest::keyClick(&box, Qt::Key_Escape);
    } else if (way == QLatin1String("close")) {
        box.close();
    } else {
        box.hide();
    }
    QCOMPARE(cancelled.count(), cancels);
    QVERIFY(!box.isVisible());
}

void tst_StepProgressDialog::standsOverItsWindowOnly()
{
    QWidget owner;
    StepProgressDialog box(&owner);
    QCOMPARE(box.windowModality(), Qt::WindowModal);
    QCOMPARE(box.cancelButton()->text(), QString::fromUtf8("取消"));
}

void tst_StepProgressDialog::showsHowFarTheWorkIs()
{
    StepProgressDialog box;
    box.setText(QStringLiteral("work"));
    QCOMPARE(box.text(), QString("work"));
    box.setProgress(0, 0);
    QCOMPARE(box.maximum(), 0); // not known yet: the bar moves on its own
    box.setProgress(3, 12);
    QCOMPARE(box.value(), 3);
    QCOMPARE(box.maximum(), 12);
    box.setProgress(40, 12);
    QCOMPARE(box.value(), 12);
}

QTEST_MAIN(tst_StepProgressDialog)
#include "tst_stepprogressdialog.moc"
