#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class UpdateSoft;

// The product, its version and the maker's details, with the manual software update: ask the
// update server for a newer version, show what changed, download the installer, check it
// against the published MD5 sum, and on success end the event loop with the update exit code
// so that the installer starts once the program is down.
class AboutDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    // The installer and its "version.xml" key for a language code of the settings.
    static QString installerFile(const QString &languageCode);
    static QString digestKey(const QString &languageCode);
    // True when the downloaded installer's digest, upper-cased, equals the published one.
    static bool installerMatches(const QString &languageCode);

    QPushButton *updateButton() const { return m_updateButton; }
    QProgressBar *progressBar() const { return m_progressBar; }

public slots:
    void retranslate();
    void updatesoft();
    void UpdateSoftSuccess();
    void connectservererror(int errorcode);
    void openfileerror();
    void alreadyLatest();
    void findnewversion();
    void onFindLatestChangelog(QString changes, QString version);
    void setProgressBar(qint64 received, qint64 total);
    void showPolicy();

private:
    void initUi();
    void showNewVersionDialog();
    void updateFailed();
    // While the change log is awaited, a failed transfer means "no change list", not a
    // failed update.
    void changelogMissing();

    QLabel *m_logoLabel;
    QLabel *m_codeLabel;
    QLabel *m_titleLabel;
    QLabel *m_versionLabel;
    QLabel *m_companyLabel;
    QLabel *m_addressLabel;
    QLabel *m_telLabel;
    QLabel *m_emailLabel;
    QLabel *m_spacerLabel;
    QPushButton *m_updateButton;
    QPushButton *m_policyButton;
    QProgressBar *m_progressBar;
    UpdateSoft *m_update = nullptr;
    QString m_changes;
    QString m_serverVersion;
    bool m_awaitingChangelog = false;
};
