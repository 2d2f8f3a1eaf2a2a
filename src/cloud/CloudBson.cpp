/*
 * Translates between BSON and Qt's JSON in both directions by recursion. For reading, readDocument
 * and readArray walk one level and hand its members to readValue, which calls them again for
 * nested values and passes the path and depth down. Writing mirrors this with appendObject,
 * appendArray and appendValue. describe() reuses readValue for single members. A round trip does
 * not keep number types: a BSON double 5.0 is written back as a 32-bit integer.
 */
#include "cloud/CloudBson.h"

#include <QJsonArray>

#include <cmath>

namespace {

// Bounds the recursion, which uses the call stack. describe() also passes it as the starting
// depth, so that readValue refuses objects and arrays at once.
constexpr int kMaxDepth = 100;

// Reads one document or array, noting in `skipped` what it cannot hand on.
struct Reader
{
    // May be null; what is left out then goes unrecorded.
    QStringList *skipped;

    void skip(const QString &path, const char *why) const
    {
        if (skipped)
            skipped->append(QStringLiteral("%1 (%2)").arg(path, QLatin1String(why)));
    }

    // "testresults" and "GLU" give "testresults.GLU"; at the top level the path is empty and the
    // key stands without a dot.
    static QString join(const QString &path, const QString &key)
    {
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }

    void readDocument(bson_iter_t *iter, QJsonObject *object, const QString &path,
                      int depth) const
    {
        while (bson_iter_next(iter)) {
            const QString key = QString::fromUtf8(bson_iter_key(iter));
            // The server's own identity of the document, wherever it stands, is none of ours.
            if (depth == 0 && key == QLatin1String("_id"))
                continue;
            QJsonValue value;
            if (readValue(iter, &value, join(path, key), depth))
                object->insert(key, value);
        }
    }

    void readArray(bson_iter_t *iter, QJsonArray *array, const QString &path, int depth) const
    {
        // BSON stores an array as a document whose keys are the indexes "0", "1" and so on, so the
        // key serves as the element's part of the path.
        while (bson_iter_next(iter)) {
            QJsonValue value;
            // An element that cannot be handed on stays as null: the later ones keep their
            // places (a test's values are read by their place).
            if (!readValue(iter, &value, join(path, QString::fromUtf8(bson_iter_key(iter))),
                           depth))
                value = QJsonValue(QJsonValue::Null);
            array->append(value);
        }
    }

    // On false the value is left as it was and the reason is noted in `skipped`; the caller
    // decides what takes its place. readDocument drops the member, readArray puts null.
    bool readValue(bson_iter_t *iter, QJsonValue *value, const QString &path, int depth) const
    {
        switch (bson_iter_type(iter)) {
        case BSON_TYPE_UTF8: {
            // The length is in bytes and is passed on, so the text does not end early at a NUL
            // inside it.
            uint32_t length = 0;
            const char *text = bson_iter_utf8(iter, &length);
            *value = QString::fromUtf8(text, int(length));
            return true;
        }
        case BSON_TYPE_INT32:
            *value = bson_iter_int32(iter);
            return true;
        case BSON_TYPE_INT64:
            // A real server keeps whole numbers as NumberLong. A JSON number holds every one
            // up to 2^53 exactly, check times included; a larger one reads as the nearest
            // double, as the database's REAL columns would keep it (the document's readers
            // range-check every whole-number member).
            *value = double(bson_iter_int64(iter));
            return true;
        case BSON_TYPE_DOUBLE:
            *value = bson_iter_double(iter);
            return true;
        case BSON_TYPE_BOOL:
            *value = bson_iter_bool(iter);
            return true;
        case BSON_TYPE_NULL:
            *value = QJsonValue(QJsonValue::Null);
            return true;
        case BSON_TYPE_DOCUMENT: {
            bson_iter_t child;
            // Top-level members are read at depth 0, so containers at depths 0 to 99 are opened
            // and one at depth 100 is refused. A container that cannot be entered is reported with
            // the same words.
            if (depth >= kMaxDepth || !bson_iter_recurse(iter, &child)) {
                skip(path, "nested too deep");
                return false;
            }
            QJsonObject object;
            readDocument(&child, &object, path, depth + 1);
            *value = object;
            return true;
        }
        case BSON_TYPE_ARRAY: {
            bson_iter_t child;
            if (depth >= kMaxDepth || !bson_iter_recurse(iter, &child)) {
                skip(path, "nested too deep");
                return false;
            }
            QJsonArray array;
            readArray(&child, &array, path, depth + 1);
            *value = array;
            return true;
        }
        default:
            skip(path, typeName(bson_iter_type(iter)));
            return false;
        }
    }

    static const char *typeName(bson_type_t type)
    {
        switch (type) {
        case BSON_TYPE_OID:
            return "ObjectId";
        case BSON_TYPE_DATE_TIME:
            return "date";
        case BSON_TYPE_BINARY:
            return "binary";
        case BSON_TYPE_DECIMAL128:
            return "decimal";
        case BSON_TYPE_TIMESTAMP:
            return "timestamp";
        case BSON_TYPE_REGEX:
            return "regular expression";
        default:
            return "a type that has no JSON form";
        }
    }
};

// Declared ahead because appendArray and appendValue call each other.
void appendValue(bson_t *out, const char *key, const QJsonValue &value);

void appendArray(bson_t *out, const QJsonArray &array)
{
    // The keys must be the decimal indexes in rising order, as BSON arrays require.
    for (int i = 0; i < array.size(); ++i)
        appendValue(out, QByteArray::number(i).constData(), array.at(i));
}

void appendValue(bson_t *out, const char *key, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: {
        const QByteArray text = value.toString().toUtf8();
        bson_append_utf8(out, key, -1, text.constData(), text.size());
        break;
    }
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // JSON has one number type, so the value picks the BSON type: 5 goes out as 32-bit,
        // 3000000000 as 64-bit, 2.5 as a double. The bound 9.2e18 lies just below 2^63 (about
        // 9.223e18), which keeps the cast from overflowing. NaN and the infinities fail these
        // tests and stay doubles.
        if (std::trunc(number) == number && number >= -2147483648.0 && number <= 2147483647.0)
            bson_append_int32(out, key, -1, int32_t(number));
        else if (std::trunc(number) == number && std::fabs(number) < 9.2e18)
            bson_append_int64(out, key, -1, int64_t(number));
        else
            bson_append_double(out, key, -1, number);
        break;
    }
    case QJsonValue::Bool:
        bson_append_bool(out, key, -1, value.toBool());
        break;
    case QJsonValue::Object: {
        bson_t child;
        // Until the matching end call the parent must not be appended to; only the child may grow.
        // The array case follows the same rule.
        bson_append_document_begin(out, key, -1, &child);
        CloudBson::appendObject(&child, value.toObject());
        bson_append_document_end(out, &child);
        break;
    }
    case QJsonValue::Array: {
        bson_t child;
        bson_append_array_begin(out, key, -1, &child);
        appendArray(&child, value.toArray());
        bson_append_array_end(out, &child);
        break;
    }
    // An undefined value is written as null too, so its key or array place is kept.
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        bson_append_null(out, key, -1);
        break;
    }
}

} // namespace

// Both outputs are emptied first, so after a false return they hold nothing from an earlier call.
bool CloudBson::toJson(const bson_t *document, QJsonObject *object, QStringList *skipped)
{
    *object = QJsonObject();
    if (skipped)
        skipped->clear();
    bson_iter_t iter;
    if (!bson_iter_init(&iter, document))
        return false;
    // Depth 0 marks the top level, the only one where `_id` is dropped; the empty path makes the
    // reported names start at the first key.
    Reader{skipped}.readDocument(&iter, object, QString(), 0);
    return true;
}

QString CloudBson::describe(const bson_t *document)
{
    // What tells a result document from another: the server's id, the analyzer and the check.
    QStringList parts;
    bson_iter_t iter;
    if (bson_iter_init_find(&iter, document, "_id") && BSON_ITER_HOLDS_OID(&iter)) {
        // An ObjectId prints as 24 hexadecimal digits, and the last byte takes the terminating
        // NUL.
        char hex[25];
        bson_oid_to_string(bson_iter_oid(&iter), hex);
        parts << QStringLiteral("_id %1").arg(QLatin1String(hex));
    }
    for (const char *key : {"machineid", "chkdatetime", "name"}) {
        // The search starts again from the document's beginning for each key, so the order of the
        // members does not matter.
        if (!bson_iter_init_find(&iter, document, key))
            continue;
        QJsonValue value;
        // Takes the note readValue writes for a type it refuses; here such a member is just left
        // out of the description.
        QStringList none;
        // Strings are cut to 64 characters to keep the log line short. Numbers are printed in
        // full: 1700000000 would otherwise read 1.7e+09.
        if (Reader{&none}.readValue(&iter, &value, QString(), kMaxDepth)
            && (value.isString() || value.isDouble()))
            parts << QStringLiteral("%1 %2").arg(QLatin1String(key),
                                                 value.isString()
                                                     ? value.toString().left(64)
                                                     : QString::number(value.toDouble(), 'f', 0));
    }
    return parts.isEmpty() ? QStringLiteral("without id") : parts.join(QStringLiteral(", "));
}

void CloudBson::appendObject(bson_t *out, const QJsonObject &object)
{
    // The temporary UTF-8 key lives until the call returns, which is long enough because libbson
    // copies it into the document.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        appendValue(out, it.key().toUtf8().constData(), it.value());
}
