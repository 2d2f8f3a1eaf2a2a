// Feeds arbitrary text, as the update server (or anything in its place) could send it, to the
// change-log parser and the version rule.
#include "cloud/ChangelogParser.h"
#include "cloud/VersionNumber.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString list = ChangelogParser::changeList(text);
    // Every listed line is numbered in order and ends the line.
    if (!list.isEmpty()) {
        if (!list.endsWith(QLatin1Char('\n')))
            abort();
        const QStringList lines = list.split(QLatin1Char('\n'));
        int number = 0;
        for (const QString &line : lines) {
            if (line.isEmpty())
                continue;
            if (!line.startsWith(QString::number(++number) + QStringLiteral(". ")))
                break; // an item may hold line breaks of its own
        }
        if (number == 0)
            abort();
    }
    for (const QString &version : text.split(QLatin1Char('\n'))) {
        VersionNumber::value(version, VersionNumber::Padding::UpToFourParts);
        VersionNumber::value(version, VersionNumber::Padding::ExactlyThreeParts);
        // A version is never newer than itself.
        if (VersionNumber::isNewer(version, version, VersionNumber::Padding::UpToFourParts))
            abort();
    }
    return 0;
}
