#include "database/RestoreConsent.h"

RestoreConsent::RestoreConsent(int gone)
    : m_first(gone)
    , m_told(gone)
{
}

RestoreConsent::Next RestoreConsent::answer(bool yes, int goneNow)
{
    if (!yes)
        return Next::Keep;
    // Fewer than named (none can, while only the roads write): the note after it says so.
    if (goneNow <= m_told)
        return Next::Restore;
    m_told = goneNow;
    return Next::AskAgain;
}
