#pragma once

#include "links/KeptResult.h"

#include <QList>
#include <QString>
#include <QStringList>

// The folder of the data folder that keeps the cable results the database refused, one file a
// result, named by its number of arrival: written whole before the operator is told a result
// waits, removed once it is stored, read at the next start. Only files of the program's own
// name form are read or removed; a symbolic link is never followed.
class KeptResultFolder final
{
public:
    // "KeptResults" in the working folder, the program's data folder.
    static QString defaultPath();

    explicit KeptResultFolder(const QString &path = defaultPath());

    const QString &path() const { return m_path; }
    QString fileFor(quint64 number) const;

    // Writes the result's file (durably, for its owner only) and notes it in `result`; false,
    // with the system's words, when the disk did not take it. Never over an entry already
    // there: a result whose name is taken takes the next free number.
    bool write(KeptResult *result, QString *error) const;
    // One more than the highest number of any entry of the name form here, readable or not
    // (a file cut short, one holding another number, a link, a folder, a write's leftover),
    // and at least `from`.
    quint64 nextNumber(quint64 from = 1) const;
    // Removes the file of a result that is stored now.
    bool remove(const KeptResult &result, QString *error) const;
    // Every result kept here, in the order they arrived. A file that cannot be read, a link
    // and a folder are left where they are and named in `problems`; a file a crash left half
    // written is taken when it is whole (under a number of its own where its name is taken),
    // else removed.
    QList<KeptResult> readAll(QStringList *problems) const;

private:
    bool makeFolder(QString *error) const;
    // The result of the file of that number; false, with why, for any other content.
    bool readFile(const QString &path, quint64 number, KeptResult *result,
                  QString *error) const;
    // A file a write left beside its place: put in its place when it is whole, else removed.
    bool takeLeftover(const QString &path, quint64 number, KeptResult *result) const;

    QString m_path;
};
