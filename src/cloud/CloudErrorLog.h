#pragma once

#include <QDate>
#include <QString>

// The daily error log of the cloud reader: "./Log/yyyyMMdd.log", one line per error,
// "[ERR]", a tab, "#yyyy-MM-dd HH:mm:ss", a tab, "-" and the message. Only messages that
// contain "ERROR" are written; the folder is made when missing (for its owner only). A
// "./Log" or a day's file that is a symbolic link is not followed, nor is a file that is no
// regular file written: the line then goes to the program's log as a warning, with why.
class CloudErrorLog final
{
public:
    CloudErrorLog() = delete;

    static void write(const QString &message);
    static QString fileNameFor(const QDate &day);
};
