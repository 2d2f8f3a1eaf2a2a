#pragma once

#include <QString>
#include <QUrl>

// Where the update files live: "http://<server>/Vexaline/<file>" on the configured server
// address, with the configured HTTP port when it is not 80.
class UpdateServer final
{
public:
    UpdateServer() = delete;

    static QUrl fileUrl(const QString &fileName);

    // "Corvane_zh.exe" for the language code "zh", "Corvane_en.exe" for every other.
    static QString installerName(const QString &languageCode);
    // The key of the installer's digest in "version.xml" for the update of the main window:
    // "md5_zh" or "md5_en".
    static QString digestKey(const QString &languageCode);
    // The key of the published version: "version_zh" or "version_global".
    static QString versionKey(const QString &languageCode);
    static QString group() { return QStringLiteral("Dellmore_Global"); }
};
