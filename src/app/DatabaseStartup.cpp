/*
 * Reports on the database in two stages. At start-up, open turns the state of AccessInterface into
 * a yes or no for the caller, writing any trouble to the error output and, where someone can
 * answer, to a box that blocks until closed. Later, checkWhileRunning starts a check of the file;
 * its outcome is logged first and then passed through checkNotice, which picks the wording or
 * stays silent.
 */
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
    // Both values go in with one arg call, so a percent sign in the path or the error is not taken
    // for a placeholder.
    return QObject::tr("无法打开数据库文件 %1: %2")
        .arg(AccessInterface::databaseFileName(), AccessInterface::instance()->openError());
}

bool DatabaseStartup::boxCanBeAnswered()
{
    // A modal box on a platform without a screen would hold the start-up for ever, which is why
    // both callers in open ask here first.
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
        // Warnings do not fail the start-up: they are joined one to a line, reported, and open
        // still returns true.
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
    // With 100 findings, `more` set gives "at least 100 faults"; without it the text says 100
    // outright.
    const QString found = more ? QObject::tr("检查发现至少 %1 处错误").arg(findings)
                               : QObject::tr("检查发现 %1 处错误").arg(findings);
    // A sentence a line: the box would otherwise break a word across two lines.
    return QObject::tr("数据库文件 %1 已损坏。\n%2, 已存的结果可能无法读取。\n\n"
                       "请尽快用 \"数据备份\" 中的 \"数据恢复\" 恢复最近的一个备份。\n"
                       "详情已写入日志。")
        .arg(AccessInterface::databaseFileName(), found);
}

DatabaseStartup::Notice
DatabaseStartup::checkNotice(const DatabaseIntegrityCheck::Outcome &outcome)
{
    const QString file = AccessInterface::databaseFileName();
    // The order of the cases matters. Faults found by a check that ran outrank read errors, so a
    // damaged file is reported as damaged even if the disk also failed.
    if (!outcome.findings.isEmpty() && outcome.checked)
        return {QMessageBox::Critical, damageText(outcome.findings.size(), !outcome.listedAll)};
    // A disk that refuses a read says nothing of the file: a restore would only put an older
    // file in the place of one that may be whole.
    if (outcome.unreadable()) {
        return {QMessageBox::Warning,
                QObject::tr("检查数据库文件 %1 时, 磁盘无法读取。\n这不表示文件已损坏, "
                            "已存的结果没有改变。\n\n请稍后再试 (下次启动时会再次检查), "
                            "并检查磁盘。\n详情已写入日志。")
                    .arg(file)};
    }
    // Here no damage was found and the disk can be read now, but an earlier look had failed: the
    // file is reported whole and only the disk is doubted.
    if (!outcome.firstLook.isEmpty()) {
        return {QMessageBox::Warning,
                QObject::tr("检查数据库文件 %1 时, 磁盘一度无法读取; 再读一次, 文件完好。\n"
                            "请检查磁盘。\n详情已写入日志。")
                    .arg(file)};
    }
    // The empty text tells the caller to show nothing.
    return {};
}

void DatabaseStartup::checkWhileRunning(QWidget *window)
{
    auto *check = new DatabaseIntegrityCheck(AccessInterface::databaseFileName(), window);
    // With the window as context, the handler runs in the window's thread and is dropped once the
    // window is gone.
    QObject::connect(check, &DatabaseIntegrityCheck::finished, window,
                     [window](const DatabaseIntegrityCheck::Outcome &outcome) {
        for (const QString &error : outcome.firstLook)
            qCWarning(lcDatabase).noquote()
                << "database: check, first look:" << error << "; a fresh look read it whole";
        for (const QString &error : outcome.readErrors)
            qCWarning(lcDatabase).noquote() << "database: check: the disk was not read:" << error;
        // The check did not run, for a reason other than the disk. The findings then hold that
        // reason, not faults in the file, so they are logged as a warning and no box appears.
        if (!outcome.checked && !outcome.unreadable()) {
            qCWarning(lcDatabase).noquote()
                << "database: the file could not be checked:" << outcome.findings.join("; ");
            return;
        }
        // A sound file whose first look failed does not stop here: it goes on to the notice about
        // the disk.
        if (outcome.sound() && outcome.firstLook.isEmpty()) {
            qCInfo(lcDatabase) << "database: the file check found no fault";
            return;
        }
        for (const QString &finding : outcome.findings)
            qCCritical(lcDatabase).noquote() << "database: check:" << finding;
        const Notice notice = checkNotice(outcome);
        if (notice.text.isEmpty())
            return;
        // Not waited for: the program keeps serving the analyzers while the box stands.
        auto *box = new QMessageBox(notice.icon, QObject::tr("警告"), notice.text,
                                    QMessageBox::Yes, window);
        // Nothing keeps a pointer to the box, so it deletes itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    // Started only after the handler is connected, so that the outcome cannot be missed.
    check->start();
}
