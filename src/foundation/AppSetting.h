#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The one reader and writer of "./Setting.ini" in the working directory. Every setter writes
// through to disk before it returns, so a choice survives a crash right after it was made.
class AppSetting final
{
public:
    static AppSetting &instance();

    QString language() const;
    void setLanguage(const QString &code);
    QString reportType() const;
    void setReportType(const QString &type);
    QString baudRate() const;
    void setBaudRate(const QString &rate);
    // The send interval in minutes; a stored value that is no usable number of minutes reads
    // as the default (30), with a log line.
    int interval() const;
    void setInterval(int minutes);
    QString itemsDontPrint(int panel) const;
    // False when the file could not be written (the value is then not kept either).
    bool setItemsDontPrint(int panel, const QString &items);
    QString lisCom() const;
    void setLisCom(const QString &port);
    QString lisBaud() const;
    void setLisBaud(const QString &rate);

    // Discards the current settings object and opens "./Setting.ini" anew (tests change the
    // working folder between cases and call this to follow it).
    void open();

    static QString fileName();

private:
    AppSetting();
    ~AppSetting();
    AppSetting(const AppSetting &) = delete;
    AppSetting &operator=(const AppSetting &) = delete;

    QString text(const QString &key, const QString &fallback) const;
    bool write(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
    mutable bool m_intervalLogged = false;
    mutable QString m_loggedInterval; // the unusable interval last logged
};
