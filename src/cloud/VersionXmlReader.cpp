/*
 * Loads an XML file once, on construction, and answers key lookups from the parsed tree without
 * touching the file again. A failed load throws nothing: it is logged, and later lookups return an
 * empty string. Callers who must tell a failed load from a missing key ask isReadable().
 */
#include "cloud/VersionXmlReader.h"

#include "foundation/LogCategories.h"

#include <QDebug>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>

VersionXmlReader::VersionXmlReader()
{
    load(fileName());
}

// Defined here because the header only declares QFile, and the unique_ptr needs the full type to
// delete it.
VersionXmlReader::~VersionXmlReader() = default;

void VersionXmlReader::load(const QString &path)
{
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        qCWarning(lcCloud).noquote() << "open version.xml fail:" << m_file->errorString();
        return;
    }
    m_document = std::make_unique<QDomDocument>();
    if (m_file->size() > MaxSize) {
        qCWarning(lcCloud).noquote() << "version.xml is larger than" << MaxSize
                                     << "bytes; not read";
        m_file->close();
        return;
    }
    QString error;
    int line = 0;
    int column = 0;
    if (!m_document->setContent(m_file.get(), &error, &line, &column)) {
        qCWarning(lcCloud).noquote()
            << QStringLiteral("version.xml does not parse (line %1, column %2):")
                   .arg(line)
                   .arg(column)
            << error;
        m_document->clear();
    } else {
        m_readable = true;
    }
    m_file->close();
}

QString VersionXmlReader::getValue(const QString &key, const QString &tag) const
{
    // The document is missing only when the file did not open. A file too large or not parsed
    // leaves an empty document, where the search below finds no groups.
    if (!m_document)
        return QString();
    QString value;
    const QDomNodeList groups = m_document->elementsByTagName(tag);
    for (int i = 0; i < groups.size(); ++i) {
        for (QDomElement entry = groups.at(i).firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement()) {
            if (entry.attribute(QStringLiteral("key")) == key) {
                value = entry.attribute(QStringLiteral("value"));
                break;
            }
        }
    }
    return value;
}
