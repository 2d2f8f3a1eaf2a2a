#include "app/DatabaseStartup.h"
#include "app/LoginInWidget.h"
#include "app/PluginFolders.h"
#include "app/ProgramLook.h"
#include "app/ProgramShutdown.h"
#include "app/SingleInstanceGuard.h"
#include "app/TerminationSignals.h"
#include "cloud/CloudResultImport.h"
#include "cloud/InstallerLauncher.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"
#include "foundation/LanguageSetting.h"
#include "foundation/LogCategories.h"
#include "foundation/OwnerOnlyFiles.h"
#include "links/ResultRecordSink.h"
#include "report/ui/ReportPreviewPresenter.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextCodec>
#include <QTextStream>
#include <QTimeZone>
#include <QTimer>

namespace {
// How long the end of the program waits for the MQTT and MongoDB threads in all.
const int kWorkerShutdownMs = 5000;

bool hasScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void report(const QString &text)
{
    qCCritical(lcApp).noquote() << text;
    if (hasScreen())
        QMessageBox::critical(nullptr, QObject::tr("警告"), text, QMessageBox::Yes);
}
} // namespace

int main(int argc, char *argv[])
{
    // Patient data and log-in digests: whatever the program creates is for its user only.
    OwnerOnlyFiles::restrictNewFiles();
    QApplication app(argc, argv);
    if (!checkSingleInstance())
        return 0;
    // From here on SIGTERM and SIGINT take the same road out as the exit button.
    TerminationSignals::install(&app);

    // Plugins come from the system and the program's installation, never the data folder.
    PluginFolders::restrict();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    ProgramLook::apply();

    // The translators go in before any window exists, so every text is built translated.
    LanguageSetting &language = LanguageSetting::instance();
    QCoreApplication::installTranslator(language.qtTranslator());
    QCoreApplication::installTranslator(language.translator());

    GlobalVariable::gs_serveraddress = InstallationSettings::instance().serverAddress();
    // Check times are read and shown in this zone; without it every stored time would be off.
    if (!QTimeZone(QByteArrayLiteral("Asia/Shanghai")).isValid()) {
        report(QObject::tr("缺少时区数据 Asia/Shanghai，请安装 tzdata"));
        return 1;
    }
    if (!DatabaseStartup::open())
        return 1;
    // Cable and LAN records reach the LIS port and the database through this sink; cloud
    // samples reach the LIS through it too. The cable results an earlier run kept (the
    // database refused them) are stored as it is installed. The cloud import belongs to this
    // (GUI) thread.
    ResultRecordSink::install();
    CloudResultImport::instance();
    // Reports are previewed and printed through Qt's print preview and the system's printers.
    ReportPreviewPresenter::install();

    auto *login = new LoginInWidget;
    login->show();
    // The summary counts the samples (a walk over an index that grows with the database):
    // it is printed once the log-in window is up, not in front of it.
    QTimer::singleShot(0, &app, [] {
        QTextStream(stdout) << "vexaline: " << DatabaseStartup::summary() << Qt::endl;
    });
    const int exitCode = QApplication::exec();

    ProgramShutdown::run(kWorkerShutdownMs, hasScreen());

    if (exitCode == InstallerLauncher::UpdateExitCode) {
        QString error;
        if (!InstallerLauncher::start(AppSetting::instance().language(), &error))
            report(error);
    }
    return exitCode;
}
