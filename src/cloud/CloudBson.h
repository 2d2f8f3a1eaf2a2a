#pragma once

#include <QJsonObject>
#include <QStringList>

#include <bson/bson.h>

// Conversions between the cloud's BSON documents and the JSON objects the rest of the
// program handles. Only strings, 32- and 64-bit integers, doubles, booleans, null, objects and
// arrays can be handed on; any other type makes a document unreadable.
class CloudBson final
{
public:
    CloudBson() = delete;

    // Every member but a leading `_id`. False for an unreadable document; `keys` then names
    // its top-level members so the log can say which document it was.
    static bool toJson(const bson_t *document, QJsonObject *object, QStringList *keys = nullptr);

    // Appends a JSON object as BSON: whole numbers become 32-bit integers where they fit,
    // else 64-bit ones, other numbers doubles.
    static void appendObject(bson_t *out, const QJsonObject &object);
};

// Owns one bson_t on the stack.
class BsonDocument final
{
public:
    BsonDocument() { bson_init(&m_doc); }
    ~BsonDocument() { bson_destroy(&m_doc); }
    BsonDocument(const BsonDocument &) = delete;
    BsonDocument &operator=(const BsonDocument &) = delete;

    bson_t *get() { return &m_doc; }
    const bson_t *get() const { return &m_doc; }

private:
    bson_t m_doc;
};
