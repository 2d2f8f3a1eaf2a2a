/*
 * Checks that a form switched to another language while it is open gets the same maximum width as
 * a form built in that language. The case measures a new page in the target language, then opens
 * one in the starting language, switches the setting and retranslates it. The setting has to
 * change before retranslate, since the form takes its language from there.
 */
#include "patient/ui/PatientForm.h"

#include "foundation/LanguageSetting.h"
#include "TestDatabase.h"
#include "XvfbTestMain.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The width the patient form may take follows the screen and the language. The offscreen
// platform's screen is too narrow for the form to reach it, so this runs on a wide X display.
class tst_PatientFormWidth : public QObject
{
    Q_OBJECT
private slots:
    void switchGivesTheWidthOfAFreshStart_data();
    void switchGivesTheWidthOfAFreshStart();
};

namespace {
// The window is declared before the form because the form's initializer uses its address. As their
// parent it also deletes the form and the button.
struct Page
{
    QWidget window;
    PatientForm *form;
    Page()
        : form(new PatientForm(new QPushButton(&window), &window))
    {
        (new QVBoxLayout(&window))->addWidget(form);
        form->retranslate();
        form->fillDictionaries();
        window.show();
    }
};

void speak(int language)
{
    LanguageSetting::instance().loadLanguage(language);
    LanguageSetting::instance().setLanguage(language);
}
} // namespace

void tst_PatientFormWidth::switchGivesTheWidthOfAFreshStart_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("Chinese to English") << int(LanguageSetting::Chinese)
                                        << int(LanguageSetting::English);
    QTest::newRow("English to Chinese") << int(LanguageSetting::English)
                                        << int(LanguageSetting::Chinese);
}

void tst_PatientFormWidth::switchGivesTheWidthOfAFreshStart()
{
    QFETCH(int, from);
    QFETCH(int, to);
    TestDatabase db(LanguageSetting::codeOf(from));
    speak(to);
    int fresh = 0;
    {
        Page start;
        QVERIFY(QTest::qWaitForWindowExposed(&start.window));
        fresh = start.form->maximumWidth();
    }
    speak(from);
    Page page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    const int before = page.form->maximumWidth();
    QVERIFY2(before != fresh, "the two languages give one width: nothing to tell apart");
    speak(to);
    page.form->retranslate();
    // Lets events posted by the retranslation be handled before the width is read.
    QCoreApplication::processEvents();
    QCOMPARE(page.form->maximumWidth(), fresh);
}

int main(int argc, char **argv)
{
    return runOnXvfb<tst_PatientFormWidth>(argc, argv, "1920x1080x24");
}

#include "tst_patientformwidth.moc"
