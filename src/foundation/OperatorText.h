#pragma once

#include <QString>

// Text an operator typed or pasted, as it may be stored: no control characters (tabs, line
// breaks, NUL, the C1 range) and no line or paragraph separators. A pasted line break in a
// dictionary entry or the hospital name would break the boxes, reports and LIS messages that
// show it on one line.
class OperatorText final
{
public:
    OperatorText() = delete;

    static QString withoutControls(const QString &text);
};
