#include "app/AppSetting.h"
#include "app/GlobalVariable.h"
#include "app/InstallationSettings.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppSetting::instance();
    GlobalVariable::gs_serveraddress = InstallationSettings::instance().serverAddress();
    QTextStream(stdout) << "vexaline: start-up not built yet\n";
    return 0;
}
