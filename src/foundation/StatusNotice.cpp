#include "foundation/StatusNotice.h"

#include "foundation/LogCategories.h"

StatusNotice *StatusNotice::instance()
{
    // GUI thread only, like the windows that tell it; lives until the process ends.
    static StatusNotice *const notice = new StatusNotice;
    return notice;
}

void StatusNotice::tell(const QString &text)
{
    qCInfo(lcApp).noquote() << "notice:" << text;
    emit instance()->told(text);
}
