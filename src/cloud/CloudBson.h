#pragma once

#include <QJsonObject>
#include <QStringList>

#include <bson/bson.h>

// Conversions between the cloud's BSON documents and the JSON objects the rest of the
// program handles. Strings, 32- and 64-bit integers, doubles, booleans, null, objects and
// arrays are handed on; a member of any other type is left out (an array element of another
// type becomes null, so the later ones keep their places) and named, so that one odd member
// does not cost a result.
class CloudBson final
{
public:
    CloudBson() = delete;

    // Every member but the top-level `_id`, wherever it stands. `skipped` names each member
    // left out, by its path and why ("testresults.GLU.1 (date)"). False only for a document
    // that cannot be read at all.
    static bool toJson(const bson_t *document, QJsonObject *object,
                       QStringList *skipped = nullptr);
    // The document's server id, machine id, check time and name as far as it has them, for a
    // log line.
    static QString describe(const bson_t *document);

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
