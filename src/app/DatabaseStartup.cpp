#include "app/DatabaseStartup.h"

#include "database/AccessInterface.h"
#include "database/DatabaseIntegrityCheck.h"
#include "foundation/LogCategories.h"

#include <QGuiApplication>
#include <QWidget>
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

QString DatabaseStartup::damageText(int findings, bool more)
{
    const QString found = more ? QObject::tr("检查发现至少 %1 处错误").arg(findings)
                               : QObject::tr("检查发现 %1 处错误").arg(findings);
    // A sentence a line: the box would otherwise break a word across two lines.
    return QObject::tr("数据库文件 %1 已损坏。\n%2, 已存的结果可能无法读取。\n\n"
                       "请尽快用 \"数据备份\" 中的 \"数据恢复\" 恢复最近的一个备份。\n"
                       "详情已写入日志。")
        .arg(AccessInterface::databaseFileName(), found);
}

void DatabaseStartup::checkWhileRunning(QWidget *window)
{
    auto *check = new DatabaseIntegrityCheck(AccessInterface::databaseFileName(), window);
    QObject::connect(check, &DatabaseIntegrityCheck::finished, window,
                     [window](const DatabaseIntegrityCheck::Outcome &outcome) {
        if (!outcome.checked) {
            qCWarning(lcDatabase).noquote()
                << "database: the file could not be checked:" << outcome.findings.join("; ");
            return;
        }
        if (outcome.sound()) {
            qCInfo(lcDatabase) << "database: the file check found no fault";
            return;
        }
        for (const QString &finding : outcome.findings)
            qCCritical(lcDatabase).noquote() << "database: check:" << finding;
        // Not waited for: the program keeps serving the analyzers while the box stands.
        auto *box = new QMessageBox(QMessageBox::Critical, QObject::tr("警告"),
                                    damageText(outcome.findings.size(), !outcome.listedAll),
                                    QMessageBox::Yes, window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    check->start();
}
