#include "database/SqlText.h"

QString SqlText::literal(const QString &text)
{
    QString quoted = text;
    // A NUL would end the statement early in the engine's parser; it never belongs in a name.
    quoted.remove(QChar(0));
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString SqlText::equals(const QString &column, const QString &text)
{
    return column + QLatin1String(" = ") + literal(text);
}
