#include "database/RestoreConsent.h"

RestoreConsent::RestoreConsent(int gone)
    : m_first(gone)
    , m_told(gone)
{
}

bool RestoreConsent::counted(int goneNow)
{
    if (goneNow <= m_told)
        return false;
    m_told = goneNow;
    return true;
}

RestoreConsent::Next RestoreConsent::answer(bool yes, int goneNow)
{
    if (!yes)
        return Next::Keep;
    // Fewer than named (none can, while only the roads write): the note after it says so.
    return counted(goneNow) ? Next::AskAgain : Next::Restore;
}
