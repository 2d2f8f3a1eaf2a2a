#pragma once

#include <QDomDocument>
#include <QString>

#include <memory>

class QFile;

// Reads the update description "version.xml" in the working directory. Every element with
// the group's tag name, wherever it stands, holds entries with the attributes "key" and
// "value"; within a group the first entry of a key counts and a later group overrides an
// earlier one. The version check, the installer check and the installer start all read it
// through here.
class VersionXmlReader final
{
public:
    VersionXmlReader();
    ~VersionXmlReader();
    VersionXmlReader(const VersionXmlReader &) = delete;
    VersionXmlReader &operator=(const VersionXmlReader &) = delete;

    static QString fileName() { return QStringLiteral("version.xml"); }

    // Files larger than this are not read: the description is a few lines.
    static constexpr qint64 MaxSize = 1024 * 1024;

    // "" when the file could not be opened or parsed, or nothing matches.
    QString getValue(const QString &key, const QString &tag) const;

    bool isReadable() const { return m_readable; }

private:
    void load(const QString &path);

    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QDomDocument> m_document;
    bool m_readable = false;
};
