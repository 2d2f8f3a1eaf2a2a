#include "app/ExitDialog.h"
#include "app/LanguageDialog.h"
#include "app/MainWindow.h"
#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"

#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QToolButton>
#include <QtTest>

#include <memory>

class tst_LanguageDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachLanguageUnderItsOwnName_data();
    void eachLanguageUnderItsOwnName();
    void sameLanguageChangesNothing();
    void switchingRetranslatesTheShell();

private:
    void copyTranslations();
    std::unique_ptr<TestDatabase> m_db;
    TestLinkStart m_linkStart;   // the Lan window probes and serves on loopback test ports
};

void tst_LanguageDialog::copyTranslations()
{
    const QString from = qEnvironmentVariable("VEXALINE_BUILD_DIR") + QStringLiteral("/Lang");
    for (const char *code : {"en", "zh"}) {
        const QString name = QStringLiteral("Lang/%1/tolvaris_%1.qm").arg(QLatin1String(code));
        QDir().mkpath(QFileInfo(name).path());
        QVERIFY(QFile::copy(from + name.mid(4), name));
    }
}

void tst_LanguageDialog::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("en"));
    copyTranslations();
    LanguageSetting::instance().reload();
    QCoreApplication::installTranslator(LanguageSetting::instance().translator());
}

void tst_LanguageDialog::cleanup()
{
    delete g_mainWindow;
    QCoreApplication::removeTranslator(LanguageSetting::instance().translator());
    m_db.reset();
}

void tst_LanguageDialog::eachLanguageUnderItsOwnName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << int(LanguageSetting::English) << "English";
    QTest::newRow("Portuguese") << int(LanguageSetting::Portuguese) << "Português";
    QTest::newRow("Italian") << int(LanguageSetting::Italian) << "Italiano";
    QTest::newRow("Chinese") << int(LanguageSetting::Chinese) << "中文";
    QTest::newRow("Spanish") << int(LanguageSetting::Spanish) << "Español";
}

void tst_LanguageDialog::eachLanguageUnderItsOwnName()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    // The names do not follow the language in use: the English window lists them the same.
    LanguageDialog dialog;
    auto *box = dialog.findChild<QComboBox *>();
    QCOMPARE(box->count(), 5);
    QCOMPARE(box->itemText(index), name);
}

void tst_LanguageDialog::sameLanguageChangesNothing()
{
    auto *dialog = new LanguageDialog;
    QSignalSpy changed(dialog, &LanguageDialog::changeLanguage);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->initCurrentIndex();
    QCOMPARE(dialog->findChild<QComboBox *>()->currentIndex(), 0);
    QCOMPARE(dialog->windowTitle(), QString("Language"));
    dialog->findChild<QPushButton *>()->click();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(AppSetting::instance().language(), QString("en"));
}

void tst_LanguageDialog::switchingRetranslatesTheShell()
{
    auto *window = new MainWindow(ConnectionKind::Lan, QString());
    auto *exit = window->findChild<QToolButton *>(QStringLiteral("exitButton"));
    QCOMPARE(exit->text(), QString("Exit"));
    const int englishWidth = exit->width();
    QVERIFY(window->windowTitle().startsWith(QLatin1String("Velqor Laboratory Data Manager")));

    auto *dialog = new LanguageDialog(window);
    QSignalSpy changed(dialog, &LanguageDialog::changeLanguage);
    dialog->initCurrentIndex();
    dialog->findChild<QComboBox *>()->setCurrentIndex(LanguageSetting::Chinese);
    dialog->findChild<QPushButton *>()->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(AppSetting::instance().language(), QString("zh"));
    QCOMPARE(LanguageSetting::instance().language(), int(LanguageSetting::Chinese));
    QCOMPARE(exit->text(), QString("退出"));
    QCOMPARE(exit->width(), QFontMetrics(exit->font()).horizontalAdvance("退出") + 40);
    QVERIFY(exit->width() != englishWidth);
    QVERIFY(window->windowTitle().startsWith(QString("Velqor检验数据管理软件")));
    const QString hospital = AccessInterface::instance()->hospitalModel()->record(0)
                                 .value(QStringLiteral("Hospital_Name")).toString();
    QCOMPARE(window->LabelStatusHospital()->text(), hospital);
    // A dialog built afterwards speaks the new language.
    ExitDialog next;
    QCOMPARE(next.windowTitle(), QString("退出"));
}

QTEST_MAIN(tst_LanguageDialog)
#include "tst_languagedialog.moc"
