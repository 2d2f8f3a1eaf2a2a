#include "settings/ui/DataHandleDialog.h"

#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "database/DatabaseBackupJob.h"
#include "database/RestoreCopy.h"
#include "foundation/LogCategories.h"
#include "foundation/StartFolder.h"
#include "settings/ui/BackupFileDialog.h"
#include "settings/ui/DatabaseWriters.h"
#include "widgets/WaitDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QFileInfo>
#include <QVBoxLayout>

namespace {

// The folder of the last backup written or restore chosen while the program runs.
QString s_lastFolder;

void remember(const QString &file)
{
    s_lastFolder = QFileInfo(file).absolutePath();
}

void tell(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
          const QString &reason = QString())
{
    QMessageBox box(icon, title, text, QMessageBox::Yes, parent);
    if (!reason.isEmpty())
        box.setInformativeText(reason);
    box.exec();
}

} // namespace

DataHandleDialog::DataHandleDialog(DatabaseWriters *writers, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_writers(writers)
    , m_backupButton(new QPushButton)
    , m_restoreButton(new QPushButton)
    , m_wait(new WaitDialog(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("数据备份/恢复"));
    m_backupButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    m_restoreButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    m_backupButton->setText(tr("数据备份"));
    m_restoreButton->setText(tr("数据恢复"));
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(m_backupButton);
    row->addWidget(m_restoreButton);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->addLayout(row);
    connect(m_backupButton, &QPushButton::clicked, this, &DataHandleDialog::backUpAction);
    connect(m_restoreButton, &QPushButton::clicked, this, &DataHandleDialog::recoverAction);
}

QString DataHandleDialog::startFolder()
{
    return QDir::homePath();
}

QString DataHandleDialog::restoreFolder()
{
    return StartFolder::preferring(s_lastFolder, QStandardPaths::DocumentsLocation);
}

void DataHandleDialog::forgetLastFolder()
{
    s_lastFolder.clear();
}

bool DataHandleDialog::isBackingUp() const
{
    return m_backup != nullptr;
}

void DataHandleDialog::backUpAction()
{
    const QString proposed = startFolder() + QLatin1Char('/')
                             + DatabaseBackup::proposedFileName(QDateTime::currentDateTime());
    BackupFileDialog files(this, proposed);
    files.exec();
    const QString target = files.target();
    if (target.isEmpty() || !mayReplace(target, files.selectedFiles().value(0)))
        return;
    startBackup(target);
}

void DataHandleDialog::startBackup(const QString &target)
{
    // A large file takes seconds: the window goes on drawing and storing results meanwhile,
    // behind the please-wait box, and the buttons wait for the end.
    m_backup = new DatabaseBackupJob(AccessInterface::databaseFileName(), target, this);
    connect(m_backup, &DatabaseBackupJob::finished, this, &DataHandleDialog::backupFinished);
    m_backupButton->setEnabled(false);
    m_restoreButton->setEnabled(false);
    m_wait->setWaitPleaseMovie();
    m_wait->setCaption(tr("正在备份数据库…"));
    m_wait->showDialog();
    m_backup->start();
}

void DataHandleDialog::backupFinished(bool written, const QString &reason)
{
    const QString target = m_backup->target();
    m_backup->deleteLater();
    m_backup = nullptr;
    m_wait->hide();
    m_backupButton->setEnabled(true);
    m_restoreButton->setEnabled(true);
    if (written) {
        remember(target);
        // Named, so the operator sees where the file went whatever the dialog made of the name.
        tell(this, QMessageBox::Information, tr("提示"), tr("备份成功"),
             tr("备份文件: %1").arg(QDir::toNativeSeparators(target)));
    } else {
        tell(this, QMessageBox::Critical, tr("警告"), tr("备份失败"), reason);
    }
    emit backupDone(written);
}

bool DataHandleDialog::mayReplace(const QString &target, const QString &chosen)
{
    // The file dialog asked about the name it was given; the ending added since names another.
    if (target == chosen || !QFileInfo::exists(target))
        return true;
    return QMessageBox::question(this, tr("备份至"),
                                 tr("%1 已存在。要替换它吗?")
                                     .arg(QDir::toNativeSeparators(target)),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void DataHandleDialog::recoverAction()
{
    const QString source = QFileDialog::getOpenFileName(this, tr("选取恢复文件"), restoreFolder(),
                                                        tr("数据库备份 (*.mdb)"));
    if (source.isEmpty())
        return;
    remember(source);
    restoreFrom(source);
}

bool DataHandleDialog::confirmRestore(const QString &source, const QString &kept)
{
    const QString text =
        tr("用 %1 替换整个数据库吗?\n\n现在的数据库将保留为 %2。替换后软件会退出, 下次启动时"
           "使用恢复的数据。")
            .arg(QDir::toNativeSeparators(source),
                 QFileInfo(kept).fileName());
    return QMessageBox::question(this, tr("数据恢复"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
           == QMessageBox::Yes;
}

void DataHandleDialog::restoreFrom(const QString &source)
{
    const QString live = AccessInterface::databaseFileName();
    RestoreCopy copy(live);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString problem = copy.prepare(source);
    QApplication::restoreOverrideCursor();
    if (!problem.isEmpty()) {
        // Refused before anything was touched: the program goes on with its own database.
        qCWarning(lcDatabase).noquote()
            << "database: restore from" << source << "refused:" << problem;
        tell(this, QMessageBox::Warning, tr("警告"), tr("恢复数据失败"),
             problem + QStringLiteral("\n\n")
                 + tr("数据库没有改变。请选择本软件做的另一个备份。"));
        return;
    }
    if (!confirmRestore(source, copy.keptPath()))
        return;
    if (m_writers)
        m_writers->stopDatabaseWriters();
    AccessInterface *db = AccessInterface::instance();
    if (!db->checkpoint())
        qCWarning(lcDatabase) << "database: the write-ahead log was not emptied before the "
                                 "restore";
    db->closeDB();
    QString reason;
    if (copy.install(&reason)) {
        QStringList notes = copy.warnings();
        notes << tr("原来的数据库保留为 %1")
                     .arg(QFileInfo(copy.keptPath()).fileName());
        tell(this, QMessageBox::Information, tr("提示"), tr("恢复数据成功,请重新启动管理平台软件"),
             notes.join(QLatin1Char('\n')));
    } else {
        qCWarning(lcDatabase).noquote() << "database: restore from" << source
                                        << "failed:" << reason
                                        << "; the database file is unchanged";
        tell(this, QMessageBox::Warning, tr("警告"),
             tr("恢复数据失败，请重新启动管理平台软件"),
             reason + QStringLiteral("\n\n") + tr("数据库没有改变。"));
    }
    // The database stays closed from here on: the program ends, and the next start opens
    // whichever file is in place.
    QCoreApplication::exit(0);
}
