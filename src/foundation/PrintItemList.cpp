/*
 * Turns the stored text into a list of names and back; text() ends each name with the separator,
 * and the constructor skips the empty part this leaves.
 */
#include "foundation/PrintItemList.h"

namespace {
const QChar kSeparator = QLatin1Char('@');
}

PrintItemList::PrintItemList(const QString &stored)
    : m_names(stored.split(kSeparator, Qt::SkipEmptyParts))
{
}

QString PrintItemList::text() const
{
    QString out;
    for (const QString &name : m_names)
        out += name + kSeparator;
    return out;
}

void PrintItemList::leaveOut(const QString &test)
{
    if (!test.isEmpty() && !m_names.contains(test))
        m_names.append(test);
}

void PrintItemList::print(const QString &test)
{
    m_names.removeAll(test);
}
