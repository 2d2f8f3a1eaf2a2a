#include "app/DatabaseStartup.h"

#include "database/AccessInterface.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>

bool DatabaseStartup::s_boxWithoutScreen = false;

void DatabaseStartup::setBoxWithoutScreen(bool show)
{
    s_boxWithoutScreen = show;
}

QString DatabaseStartup::failureText()
{
    return QObject::tr("无法打开数据库文件 %1: %2")
        .arg(AccessInterface::databaseFileName(), AccessInterface::instance()->openError());
}

bool DatabaseStartup::boxCanBeAnswered()
{
    const QString platform = QGuiApplication::platformName();
    const bool screen = platform != QLatin1String("offscreen")
                        && platform != QLatin1String("minimal");
    return screen || s_boxWithoutScreen;
}

bool DatabaseStartup::open()
{
    AccessInterface *db = AccessInterface::instance();
    if (db->isOpen()) {
        // The file opened, but the start-up had to change it in a way the lab must know of.
        const QStringList warnings = db->startupWarnings();
        if (!warnings.isEmpty()) {
            const QString text = warnings.join(QLatin1Char('\n'));
            QTextStream(stderr) << "vexaline: " << text << '\n';
            if (boxCanBeAnswered())
                QMessageBox::warning(nullptr, QObject::tr("警告"), text, QMessageBox::Ok);
        }
        return true;
    }
    const QString text = failureText();
    QTextStream(stderr) << "vexaline: " << text << '\n';
    if (boxCanBeAnswered())
        QMessageBox::critical(nullptr, QObject::tr("警告"), text, QMessageBox::Yes);
    return false;
}

QString DatabaseStartup::summary()
{
    AccessInterface *db = AccessInterface::instance();
    // A diagnostic line for the console, not a window text.
    return QStringLiteral("database %1: schema version %2, %3 samples")
        .arg(AccessInterface::databaseFileName())
        .arg(db->schemaVersion())
        .arg(db->sampleCount());
}
