/*
 * Renders a QVariant tree by recursion: both serialize() overloads lead to write(), which appends
 * to one shared string and calls itself for map members and list items. Map keys, and values
 * without a JSON form of their own, go through writeString(), so quoting is done in one place.
 * UTF-8 conversion comes once, at the end; until then the text is UTF-16 code units.
 */
#include "links/AnalyzerJsonWriter.h"

#include <cmath>

QByteArray AnalyzerJsonWriter::serialize(const QVariant &value)
{
    QString out;
    write(value, out);
    return out.toUtf8();
}

QByteArray AnalyzerJsonWriter::serialize(const QVariantMap &map)
{
    // The explicit QVariant selects the other overload. Passing the map itself would pick this one
    // again and recurse without end.
    return serialize(QVariant(map));
}

void AnalyzerJsonWriter::writeString(const QString &text, QString &out)
{
    out += QLatin1Char('"');
    // Going by code unit is enough: both halves of a surrogate pair are 0xD800 or above, so they
    // reach the default branch and are copied in order.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            // JSON has no raw control character: a reader of it refuses the entry, and the
            // analyzer never acknowledges it. Its only form is \u00XX.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

void AnalyzerJsonWriter::write(const QVariant &value, QString &out)
{
    // The cast lets the cases name QMetaType ids such as Float, Short and Long, for which
    // QVariant::Type has no enumerator.
    switch (int(value.type())) {
    case QMetaType::UnknownType:
        out += QLatin1String("null");
        return;
    case QMetaType::Bool:
        out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        out += QString::number(value.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        // Unsigned values need their own conversion: through toLongLong() 18446744073709551615
        // would come out as -1.
        out += QString::number(value.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written 0.3, and 5.0 as 5.
        // JSON has no form for NaN or infinity, hence null.
        out += std::isfinite(d) ? QString::number(d, 'g', 15) : QStringLiteral("null");
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // Without this case an empty map would get both inner spaces, "{  }".
        if (map.isEmpty()) {
            out += QLatin1String("{}");
            return;
        }
        out += QLatin1String("{ ");
        bool first = true;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (!first)
                out += QLatin1String(", ");
            first = false;
            writeString(it.key(), out);
            out += QLatin1String(" : ");
            write(it.value(), out);
        }
        out += QLatin1String(" }");
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        // A QStringList becomes a list of string variants here, so its items reach the default
        // branch below and come out quoted.
        const QVariantList list = value.toList();
        if (list.isEmpty()) {
            out += QLatin1String("[]");
            return;
        }
        out += QLatin1String("[ ");
        for (int i = 0; i < list.size(); ++i) {
            if (i > 0)
                out += QLatin1String(", ");
            write(list.at(i), out);
        }
        out += QLatin1String(" ]");
        return;
    }
    // Strings land here, and so does any type not named above, in its toString() form; one that
    // has no such form becomes "", not null.
    default:
        writeString(value.toString(), out);
    }
}
