#pragma once

#include <QList>
#include <QPair>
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
    // What identifies the device on the LIS port beside its name ("LIS/deviceUsbId" as
    // "067b:2303", "LIS/deviceSerial", "LIS/devicePlace"): all empty for a port without USB
    // ids, and in a file of a version that did not store them.
    struct LisDevice {
        QString usbId;
        QString serialNumber;
        QString place;
    };
    LisDevice lisDevice() const;
    // The LIS dialog's choice in one write: a crash never leaves a new port name beside the
    // old device.
    bool setLisPort(const QString &port, const QString &rate, const LisDevice &device);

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
    bool write(const QList<QPair<QString, QVariant>> &values);

    std::unique_ptr<QSettings> m_settings;
    mutable bool m_intervalLogged = false;
    mutable QString m_loggedInterval; // the unusable interval last logged
};
