/*
 * Copies a text character by character, dropping control characters and separators without putting
 * a space in their place: "A", tab, "B" becomes "AB".
 */
#include "foundation/OperatorText.h"

namespace {

bool isControl(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString OperatorText::withoutControls(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isControl(c))
            out.append(c);
    }
    return out;
}
