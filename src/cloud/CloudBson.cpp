#include "cloud/CloudBson.h"

#include <QJsonArray>

#include <cmath>

namespace {

bool readValue(bson_iter_t *iter, QJsonValue *value, int depth);

bool readDocument(bson_iter_t *iter, QJsonObject *object, int depth, bool skipLeadingId)
{
    bool first = true;
    while (bson_iter_next(iter)) {
        const QString key = QString::fromUtf8(bson_iter_key(iter));
        if (first && skipLeadingId && key == QLatin1String("_id")) {
            first = false;
            continue;
        }
        first = false;
        QJsonValue value;
        if (!readValue(iter, &value, depth))
            return false;
        object->insert(key, value);
    }
    return true;
}

bool readArray(bson_iter_t *iter, QJsonArray *array, int depth)
{
    while (bson_iter_next(iter)) {
        QJsonValue value;
        if (!readValue(iter, &value, depth))
            return false;
        array->append(value);
    }
    return true;
}

bool readValue(bson_iter_t *iter, QJsonValue *value, int depth)
{
    if (depth > 100)
        return false;
    switch (bson_iter_type(iter)) {
    case BSON_TYPE_UTF8: {
        uint32_t length = 0;
        const char *text = bson_iter_utf8(iter, &length);
        *value = QString::fromUtf8(text, int(length));
        return true;
    }
    case BSON_TYPE_INT32:
        *value = bson_iter_int32(iter);
        return true;
    case BSON_TYPE_INT64:
        // A real server keeps whole numbers as NumberLong. A JSON number holds every one up
        // to 2^53 exactly, check times included; a larger one reads as the nearest double, as
        // the database's REAL columns would keep it (the document's readers range-check
        // every whole-number member).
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
        QJsonObject object;
        if (!bson_iter_recurse(iter, &child) || !readDocument(&child, &object, depth + 1, false))
            return false;
        *value = object;
        return true;
    }
    case BSON_TYPE_ARRAY: {
        bson_iter_t child;
        QJsonArray array;
        if (!bson_iter_recurse(iter, &child) || !readArray(&child, &array, depth + 1))
            return false;
        *value = array;
        return true;
    }
    default:
        return false;
    }
}

void appendValue(bson_t *out, const char *key, const QJsonValue &value);

void appendArray(bson_t *out, const QJsonArray &array)
{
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
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        bson_append_null(out, key, -1);
        break;
    }
}

} // namespace

bool CloudBson::toJson(const bson_t *document, QJsonObject *object, QStringList *keys)
{
    bson_iter_t iter;
    if (keys) {
        keys->clear();
        if (bson_iter_init(&iter, document)) {
            while (bson_iter_next(&iter))
                keys->append(QString::fromUtf8(bson_iter_key(&iter)));
        }
    }
    *object = QJsonObject();
    if (!bson_iter_init(&iter, document))
        return false;
    QJsonObject result;
    if (!readDocument(&iter, &result, 0, true))
        return false;
    *object = result;
    return true;
}

void CloudBson::appendObject(bson_t *out, const QJsonObject &object)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        appendValue(out, it.key().toUtf8().constData(), it.value());
}
