/*
 * Defines the storage behind the shared values and answers whether a test name belongs to the
 * analyzers. The name list is filled during static initialisation by calling builtInTestNames(),
 * and isAnalyzerTest() later searches that list, so a change to gs_testnames changes its answers
 * while the fixed list stays as it is.
 */
#include "foundation/GlobalVariable.h"

// The server address is read from the installation file when the program starts (main()
// assigns it once the working folder is known); until then it names this machine.
QString GlobalVariable::gs_serveraddress = QStringLiteral("127.0.0.1");
QAtomicInt GlobalVariable::gs_restoretime(0);
// The call works this early because builtInTestNames() builds its list from literals alone and
// reads no other static object.
QStringList GlobalVariable::gs_testnames = GlobalVariable::builtInTestNames();
QStringList GlobalVariable::gs_printuids;
QList<int> GlobalVariable::gs_printpanelids;
bool GlobalVariable::gs_hasadditem = false;
QString GlobalVariable::gs_qcchkdatetimes;
QString GlobalVariable::gs_qcmachineids;

QStringList GlobalVariable::builtInTestNames()
{
    return {QStringLiteral("A/G"),   QStringLiteral("AG"),     QStringLiteral("ALB"),
            QStringLiteral("ALP"),   QStringLiteral("ALT"),    QStringLiteral("AMY"),
            QStringLiteral("AST"),   QStringLiteral("UREA"),   QStringLiteral("HDL-C"),
            QStringLiteral("Ca2+"),  QStringLiteral("UA"),     QStringLiteral("CK-MB"),
            QStringLiteral("CHOL"),  QStringLiteral("CK"),     QStringLiteral("Cl-"),
            QStringLiteral("CO2"),   QStringLiteral("CRE"),    QStringLiteral("DBIL"),
            QStringLiteral("GGT"),   QStringLiteral("GLO"),    QStringLiteral("GLU"),
            QStringLiteral("a-HBDH"), QStringLiteral("GSP"),   QStringLiteral("IBIL"),
            QStringLiteral("K+"),    QStringLiteral("LDH"),    QStringLiteral("Mg2+"),
            QStringLiteral("Na+"),   QStringLiteral("LDL-C"),  QStringLiteral("P"),
            QStringLiteral("TBIL"),  QStringLiteral("tCO2"),   QStringLiteral("TP"),
            QStringLiteral("TG"),    QStringLiteral("HCY"),    QStringLiteral("NH3"),
            QStringLiteral("CHE"),   QStringLiteral("TBA")};
}

bool GlobalVariable::isAnalyzerTest(const QString &name)
{
    // The empty name is refused before the search, so it would not match even a blank entry in the
    // list. "Ca2+" is found, "CA2+" is not.
    return !name.isEmpty() && gs_testnames.contains(name, Qt::CaseSensitive);
}
