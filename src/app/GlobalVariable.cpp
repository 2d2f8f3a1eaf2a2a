#include "app/GlobalVariable.h"

// The server address is read from the installation file when the program starts (main()
// assigns it once the working folder is known); until then it names this machine.
QString GlobalVariable::gs_serveraddress = QStringLiteral("127.0.0.1");
QAtomicInt GlobalVariable::gs_restoretime(0);
QStringList GlobalVariable::gs_testnames;
QStringList GlobalVariable::gs_printuids;
QList<int> GlobalVariable::gs_printpanelids;
bool GlobalVariable::gs_hasadditem = false;
QString GlobalVariable::gs_qcchkdatetimes;
QString GlobalVariable::gs_qcmachineids;
QDeviceWatcher *GlobalVariable::gs_devicewatcher = nullptr;
