#pragma once

#include <QString>

// The one way an outside text (a record field, a cloud document value, a setting, what the
// operator typed) enters a model filter: as an SQL string literal with every quote doubled.
// Plain queries bind their values instead; nothing else pastes text into SQL.
class SqlText final
{
public:
    SqlText() = delete;

    // "O'Brien" becomes 'O''Brien'; an empty or null text becomes ''.
    static QString literal(const QString &text);

    // "column = 'text'" with the text written as a literal.
    static QString equals(const QString &column, const QString &text);
};
