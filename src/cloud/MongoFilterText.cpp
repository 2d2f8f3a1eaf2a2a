/*
 * Reads filter text into a QJsonObject with a small recursive-descent parser, and writes the
 * program's own filters as compact JSON. The parser walks the text once with a single position,
 * and a successful step leaves that position just behind what it consumed. The first error ends
 * the whole parse and travels up as false, its reason already stored.
 */
#include "cloud/MongoFilterText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

class Parser
{
public:
    explicit Parser(const QString &text)
        : m_text(text)
    {
    }

    // Takes exactly one object with optional white space around it. The result is written only
    // after the whole text was accepted, so a failed parse leaves the caller's object as it was.
    bool parseDocument(QJsonObject *object, QString *error)
    {
        skipSpace();
        QJsonValue value;
        if (peek() != QLatin1Char('{'))
            return fail(QStringLiteral("a query document must be an object"), error);
        if (!parseValue(&value, 0, error))
            return false;
        skipSpace();
        if (m_pos != m_text.size())
            return fail(QStringLiteral("unexpected text after the document"), error);
        *object = value.toObject();
        return true;
    }

private:
    // At the end of the text this gives a null character, which matches none of the characters the
    // callers test for, so they need no bounds check of their own.
    QChar peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    // Returns false in every case, so a caller can report and give up in one statement. The offset
    // is where reading stopped, which may lie behind the start of the faulty part.
    bool fail(const QString &what, QString *error) const
    {
        if (error)
            *error = QStringLiteral("filter text, offset %1: %2").arg(m_pos).arg(what);
        return false;
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    bool parseValue(QJsonValue *value, int depth, QString *error)
    {
        // Bounds the recursion, and with it the stack. The outermost object has depth 0 and its
        // members depth 1, so a value of any kind at depth 33 is refused.
        if (depth > MongoFilterText::MaxDepth)
            return fail(QStringLiteral("nested too deeply"), error);
        skipSpace();
        const QChar c = peek();
        if (c == QLatin1Char('{'))
            return parseObject(value, depth, error);
        if (c == QLatin1Char('['))
            return parseArray(value, depth, error);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            QString s;
            if (!parseString(&s, error))
                return false;
            *value = s;
            return true;
        }
        if (c == QLatin1Char('-') || c.isDigit())
            return parseNumber(value, error);
        for (const auto &word : {QStringLiteral("true"), QStringLiteral("false"),
                                 QStringLiteral("null")}) {
            // Only the word itself is compared; what follows is left to the enclosing object or
            // array. In {"a": trues} the value reads as true, and the stray s then fails where a
            // comma or brace was expected.
            if (m_text.midRef(m_pos, word.size()) == word) {
                m_pos += word.size();
                *value = word == QLatin1String("null") ? QJsonValue(QJsonValue::Null)
                                                       : QJsonValue(word == QLatin1String("true"));
                return true;
            }
        }
        return fail(QStringLiteral("a value was expected"), error);
    }

    bool parseObject(QJsonValue *value, int depth, QString *error)
    {
        ++m_pos; // '{'
        QJsonObject object;
        skipSpace();
        if (peek() == QLatin1Char('}')) {
            ++m_pos;
            *value = object;
            return true;
        }
        for (;;) {
            skipSpace();
            QString key;
            // A comma leads back here, so a trailing one is refused: in {"a":1,} the closing brace
            // stands where a key must start.
            if (peek() != QLatin1Char('"') && peek() != QLatin1Char('\''))
                return fail(QStringLiteral("a quoted key was expected"), error);
            if (!parseString(&key, error))
                return false;
            skipSpace();
            if (peek() != QLatin1Char(':'))
                return fail(QStringLiteral("':' was expected"), error);
            ++m_pos;
            QJsonValue member;
            if (!parseValue(&member, depth + 1, error))
                return false;
            // QJsonObject::insert() would silently replace the first value, and one condition of
            // the filter would be lost. The value is read before this test, so {"a":1,"a":2} fails
            // at offset 12, just behind the 2.
            if (object.contains(key))
                return fail(QStringLiteral("key '%1' given twice").arg(key), error);
            object.insert(key, member);
            skipSpace();
            if (peek() == QLatin1Char(',')) {
                ++m_pos;
                continue;
            }
            if (peek() == QLatin1Char('}')) {
                ++m_pos;
                *value = object;
                return true;
            }
            return fail(QStringLiteral("',' or '}' was expected"), error);
        }
    }

    bool parseArray(QJsonValue *value, int depth, QString *error)
    {
        ++m_pos; // '['
        QJsonArray array;
        skipSpace();
        if (peek() == QLatin1Char(']')) {
            ++m_pos;
            *value = array;
            return true;
        }
        for (;;) {
            QJsonValue element;
            // The value must follow directly after the bracket or a comma, so [1,] fails here with
            // a value expected.
            if (!parseValue(&element, depth + 1, error))
                return false;
            array.append(element);
            skipSpace();
            if (peek() == QLatin1Char(',')) {
                ++m_pos;
                continue;
            }
            if (peek() == QLatin1Char(']')) {
                ++m_pos;
                *value = array;
                return true;
            }
            return fail(QStringLiteral("',' or ']' was expected"), error);
        }
    }

    // Must be called with the position on the opening quote, which both callers have checked. Only
    // the same kind of quote ends the string, so 'say "hi"' keeps its double quotes without
    // escapes.
    bool parseString(QString *out, QString *error)
    {
        const QChar quote = m_text.at(m_pos++);
        QString s;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c == quote) {
                *out = s;
                return true;
            }
            if (c.unicode() < 0x20)
                return fail(QStringLiteral("control character in a string"), error);
            if (c != QLatin1Char('\\')) {
                s.append(c);
                continue;
            }
            // A backslash as the last character has nothing to escape; leaving the loop reports
            // the string as unterminated.
            if (m_pos >= m_text.size())
                break;
            const QChar e = m_text.at(m_pos++);
            switch (e.unicode()) {
            case '"': case '\'': case '\\': case '/': s.append(e); break;
            case 'b': s.append(QLatin1Char('\b')); break;
            case 'f': s.append(QLatin1Char('\f')); break;
            case 'n': s.append(QLatin1Char('\n')); break;
            case 'r': s.append(QLatin1Char('\r')); break;
            case 't': s.append(QLatin1Char('\t')); break;
            case 'u': {
                bool ok = false;
                const ushort code = m_text.midRef(m_pos, 4).toUShort(&ok, 16);
                // Near the end of the text midRef() returns fewer than four characters, which
                // could still convert, so the length is tested as well.
                if (!ok || m_text.midRef(m_pos, 4).size() != 4)
                    return fail(QStringLiteral("bad \\u escape"), error);
                m_pos += 4;
                s.append(QChar(code));
                break;
            }
            default:
                return fail(QStringLiteral("bad escape"), error);
            }
        }
        return fail(QStringLiteral("unterminated string"), error);
    }

    bool parseNumber(QJsonValue *value, QString *error)
    {
        const int start = m_pos;
        if (peek() == QLatin1Char('-'))
            ++m_pos;
        while (m_pos < m_text.size()
               && (m_text.at(m_pos).isDigit()
                   || QStringLiteral(".eE+-").contains(m_text.at(m_pos))))
            ++m_pos;
        bool ok = false;
        const double number = m_text.midRef(start, m_pos - start).toDouble(&ok);
        if (!ok)
            return fail(QStringLiteral("bad number"), error);
        *value = number;
        return true;
    }

    // A reference, not a copy: the text must outlive the parser, as it does in parse().
    const QString &m_text;
    int m_pos = 0;
};

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

QJsonObject MongoFilterText::parse(const QString &text, QString *error)
{
    // Tested before any parsing, so the cost of an oversized text stays small; 65536 characters
    // still pass.
    if (text.size() > MaxLength) {
        if (error)
            *error = QStringLiteral("filter text longer than %1 characters").arg(MaxLength);
        return QJsonObject();
    }
    QJsonObject object;
    Parser parser(text);
    if (!parser.parseDocument(&object, error))
        return QJsonObject();
    // The text {} also gives an empty object, so only the cleared error tells a caller that the
    // parse succeeded.
    if (error)
        error->clear();
    return object;
}

QString MongoFilterText::rangeFilter(const QString &machineId, qint64 from, qint64 to)
{
    QJsonObject range;
    // Both bounds are inclusive. JSON numbers are doubles here, which hold whole numbers exactly
    // up to 2^53.
    range.insert(QStringLiteral("$gte"), double(from));
    range.insert(QStringLiteral("$lte"), double(to));
    QJsonObject filter;
    filter.insert(QStringLiteral("machineid"), machineId);
    filter.insert(QStringLiteral("chkdatetime"), range);
    return compact(filter);
}

QString MongoFilterText::machineFilter(const QString &machineId)
{
    QJsonObject filter;
    filter.insert(QStringLiteral("machineid"), machineId);
    return compact(filter);
}
