#pragma once

#include <QCoreApplication>
#include <QString>

// Starts the installer that an update downloaded, once the event loop has ended with the
// update exit code. The file is checked again against the MD5 sum of the server's
// "version.xml" right before it is started, made executable and started detached; anything
// that fails is reported and the file is left where it is.
class InstallerLauncher final
{
    Q_DECLARE_TR_FUNCTIONS(InstallerLauncher)
public:
    InstallerLauncher() = delete;

    static constexpr int UpdateExitCode = 773;

    // "./Corvane_zh.exe" for the language code "zh", "./Corvane_en.exe" for every other.
    static QString installerFor(const QString &languageCode);
    // The sum the local "version.xml" gives for that installer in the elements
    // "Dellmore_Global": the entry the download was verified against, else "md5_zh" or
    // "md5_global"; empty when the file or the key is missing.
    static QString expectedMd5(const QString &languageCode);

    // The "version.xml" entry a verified download matched; the start checks the same one.
    static void setDigestKey(const QString &key);
    static QString digestKey(const QString &languageCode);

    // True when the installer was verified and started; otherwise `error` says why.
    static bool start(const QString &languageCode, QString *error, qint64 *pid = nullptr);
};
