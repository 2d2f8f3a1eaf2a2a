#pragma once

#include <QJsonObject>
#include <QString>

// The text form of a MongoDB query document that the query slots take: JSON in which keys
// and strings may stand between single or double quotes. It is parsed into structure; it is
// never pasted into anything. The builders write the filters this program sends, with every
// value as an encoded JSON value, so a device or lot number cannot change what is selected.
class MongoFilterText final
{
public:
    MongoFilterText() = delete;

    static constexpr int MaxLength = 64 * 1024;
    static constexpr int MaxDepth = 32;

    // An object, or an empty object and the reason in `error`.
    static QJsonObject parse(const QString &text, QString *error);

    // {"machineid": machine, "chkdatetime": {"$gte": from, "$lte": to}}
    static QString rangeFilter(const QString &machineId, qint64 from, qint64 to);
    // {"machineid": machine}
    static QString machineFilter(const QString &machineId);
};
