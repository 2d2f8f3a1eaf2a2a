/*
 * Keeps the program's settings in one INI file behind a single QSettings object. Getters read that
 * object and fall back to a default where a key is missing; setters go through write(), which
 * syncs and checks the outcome before it returns. A failed write puts the earlier values back and
 * calls open() for a fresh object, so the getters go on giving what was stored before.
 */
#include "foundation/AppSetting.h"

#include "foundation/LogCategories.h"
#include "foundation/OwnerOnlyFiles.h"
#include "foundation/SendInterval.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

namespace {
// The part before the slash is the section in the file, the rest the key in it. Changing one of
// these strings orphans the values already stored under it.
const char kLanguage[] = "Language/language";
const char kReportType[] = "Report/type";
const char kBaudRate[] = "Baudrate/rate";
const char kInterval[] = "Interval/interval";
// A prefix: the panel number is appended, so panel 3 is stored under "ItemsDontPrint/3".
const char kItemsDontPrint[] = "ItemsDontPrint/";
const char kLisCom[] = "LIS/com";
const char kLisBaud[] = "LIS/Baud";
const char kLisDeviceUsbId[] = "LIS/deviceUsbId";
const char kLisDeviceSerial[] = "LIS/deviceSerial";
const char kLisDevicePlace[] = "LIS/devicePlace";
}

AppSetting &AppSetting::instance()
{
    static AppSetting setting;
    return setting;
}

AppSetting::AppSetting()
{
    open();
}

// Defined here because the header only declares QSettings, and unique_ptr needs the whole type to
// delete it.
AppSetting::~AppSetting() = default;

QString AppSetting::fileName()
{
    return QStringLiteral("./Setting.ini");
}

void AppSetting::open()
{
    // Asked before the defaults are written, since the sync below creates the file.
    const bool fresh = !QFile::exists(fileName());
    // A newly opened file may hold an unusable interval of its own, which deserves its own log
    // line.
    m_intervalLogged = false;
    m_settings = std::make_unique<QSettings>(fileName(), QSettings::IniFormat);
    if (fresh) {
        // The same values as the getters' fallbacks, so a fresh file and a missing key read alike.
        m_settings->setValue(kLanguage, QStringLiteral("zh"));
        m_settings->setValue(kReportType, QStringLiteral("HA5"));
        m_settings->setValue(kBaudRate, QStringLiteral("115200"));
        m_settings->sync();
    }
    // Rewrites keep the rights of the file they replace.
    OwnerOnlyFiles::tighten(fileName());
}

// The fallback stands in for a missing key only; a key stored with an empty value reads as empty.
QString AppSetting::text(const QString &key, const QString &fallback) const
{
    return m_settings->value(key, fallback).toString();
}

bool AppSetting::write(const QString &key, const QVariant &value)
{
    return write({{key, value}});
}

// Sets the whole list, then syncs once, so the values succeed or are taken back together. Returns
// true only when the sync left no error.
bool AppSetting::write(const QList<QPair<QString, QVariant>> &values)
{
    QList<QPair<QString, QVariant>> before;
    for (const auto &value : values) {
        // Read before the new value replaces it; a missing key gives an invalid QVariant.
        before.append({value.first, m_settings->value(value.first)});
        m_settings->setValue(value.first, value.second);
    }
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return true;
    QStringList keys;
    for (const auto &value : values)
        keys.append(value.first);
    // Names the keys but not their values.
    qCWarning(lcApp).noquote() << "settings:" << keys.join(QStringLiteral(", "))
                               << "not written to" << fileName();
    // What was not written must not be read back as stored, nor be written later by the sync
    // of another setting: the keys go back to what the file holds.
    for (const auto &value : qAsConst(before)) {
        // A key that was missing is removed rather than stored empty, so its default applies
        // again. If no interval was stored and setInterval(15) fails, interval() still gives 30.
        if (value.second.isValid())
            m_settings->setValue(value.first, value.second);
        else
            m_settings->remove(value.first);
    }
    // A settings object keeps its first error for good; a new one tells the next write's
    // outcome.
    open();
    return false;
}

QString AppSetting::language() const { return text(kLanguage, QStringLiteral("zh")); }
// The outcome is dropped here and in the other void setters: after a failed write the old value
// stays and the log line is the only sign.
void AppSetting::setLanguage(const QString &code) { write(kLanguage, code); }
QString AppSetting::reportType() const { return text(kReportType, QStringLiteral("HA5")); }
void AppSetting::setReportType(const QString &type) { write(kReportType, type); }
QString AppSetting::baudRate() const { return text(kBaudRate, QStringLiteral("115200")); }
void AppSetting::setBaudRate(const QString &rate) { write(kBaudRate, rate); }

// A missing key gives the default silently; a stored text that SendInterval::parse refuses gives
// it with a log line.
int AppSetting::interval() const
{
    const QVariant stored = m_settings->value(kInterval);
    if (!stored.isValid())
        return SendInterval::Default;
    const QString text = stored.toString();
    int minutes = SendInterval::Default;
    if (SendInterval::parse(text, &minutes))
        return minutes;
    // Read for every sample shown: said once for each value the file holds.
    if (!m_intervalLogged || m_loggedInterval != text) {
        // Only the last refused text is remembered: "abc" read twice is logged once, but "abc",
        // "xyz", "abc" is logged three times.
        m_intervalLogged = true;
        m_loggedInterval = text;
        qCWarning(lcApp).noquote()
            << QStringLiteral("settings: %1 holds \"%2\", no number of minutes: the default "
                              "%3 is used")
                   .arg(QLatin1String(kInterval), text.left(40))
                   .arg(SendInterval::Default);
    }
    return SendInterval::Default;
}

void AppSetting::setInterval(int minutes) { write(kInterval, minutes); }

QString AppSetting::itemsDontPrint(int panel) const
{
    return text(kItemsDontPrint + QString::number(panel), QString());
}

bool AppSetting::setItemsDontPrint(int panel, const QString &items)
{
    return write(kItemsDontPrint + QString::number(panel), items);
}

QString AppSetting::lisCom() const { return text(kLisCom, QString()); }
// Changes the port name alone and leaves the stored device ids as they were; setLisPort replaces
// them together.
void AppSetting::setLisCom(const QString &port) { write(kLisCom, port); }
QString AppSetting::lisBaud() const { return text(kLisBaud, QString()); }
void AppSetting::setLisBaud(const QString &rate) { write(kLisBaud, rate); }

AppSetting::LisDevice AppSetting::lisDevice() const
{
    return {text(kLisDeviceUsbId, QString()), text(kLisDeviceSerial, QString()),
            text(kLisDevicePlace, QString())};
}

// On failure all five keys go back to their earlier values.
bool AppSetting::setLisPort(const QString &port, const QString &rate, const LisDevice &device)
{
    return write({{kLisCom, port},
                  {kLisBaud, rate},
                  {kLisDeviceUsbId, device.usbId},
                  {kLisDeviceSerial, device.serialNumber},
                  {kLisDevicePlace, device.place}});
}
