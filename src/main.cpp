#include "app/AppSetting.h"
#include "app/DatabaseStartup.h"
#include "app/GlobalVariable.h"
#include "app/InstallationSettings.h"
#include "database/AccessInterface.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppSetting::instance();
    GlobalVariable::gs_serveraddress = InstallationSettings::instance().serverAddress();
    if (!DatabaseStartup::open())
        return 1;
    QTextStream(stdout) << "vexaline: " << DatabaseStartup::summary() << '\n';
    AccessInterface::instance()->closeDB();
    return 0;
}
