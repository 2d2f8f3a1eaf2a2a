#include "settings/ui/DataHandleDialog.h"

#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "database/DatabaseBackupJob.h"
#include "database/RestoreCopy.h"
#include "database/RestoreConsent.h"
#include "database/RestoreCopyJob.h"
#include "foundation/ClockTimer.h"
#include "foundation/LogCategories.h"
#include "foundation/StartFolder.h"
#include "patient/ShanghaiTime.h"
#include "settings/ui/BackupFileDialog.h"
#include "settings/ui/DatabaseWriters.h"
#include "widgets/WaitDialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QVBoxLayout>

#include <memory>

namespace {

// How often the standing restore question counts again what goes.
constexpr int kRecountMs = 1000;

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

DataHandleDialog::~DataHandleDialog()
{
    if (m_restore) {
        // Nothing was replaced yet: the copy goes with the job once its thread has ended
        // (its end may already wait in the queue for the dialog that is going).
        RestoreCopyJob *job = m_restore;
        disconnect(job, nullptr, this, nullptr);
        job->setParent(nullptr);
        if (job->hasEnded())
            job->deleteLater();
        else
            connect(job, &RestoreCopyJob::finished, job, &QObject::deleteLater);
    }
    if (!m_backup)
        return;
    // Waiting for the engine here would hold the whole window for the rest of the backup.
    DatabaseBackupJob *job = m_backup;
    disconnect(job, nullptr, this, nullptr);
    job->setParent(nullptr);
    const QPointer<QWidget> over = parentWidget() ? parentWidget()->window() : nullptr;
    connect(job, &DatabaseBackupJob::finished, job,
            [job, over](bool written, const QString &reason) {
        tellBackupEnd(over, written, job->target(), reason);
        job->deleteLater();
    });
}

void DataHandleDialog::reject()
{
    if (!isBusy())
        QDialog::reject();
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

bool DataHandleDialog::isBusy() const
{
    return m_backup != nullptr || m_restore != nullptr;
}

void DataHandleDialog::waitFor(const QString &caption)
{
    m_backupButton->setEnabled(false);
    m_restoreButton->setEnabled(false);
    m_wait->setWaitPleaseMovie();
    m_wait->setCaption(caption);
    m_wait->showUntilHidden();
}

void DataHandleDialog::waitEnded()
{
    m_wait->hide();
    m_backupButton->setEnabled(true);
    m_restoreButton->setEnabled(true);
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
    waitFor(tr("正在备份数据库…"));
    m_backup->start();
}

void DataHandleDialog::backupFinished(bool written, const QString &reason)
{
    const QString target = m_backup->target();
    m_backup->deleteLater();
    m_backup = nullptr;
    waitEnded();
    tellBackupEnd(this, written, target, reason);
    emit backupDone(written);
}

void DataHandleDialog::tellBackupEnd(QWidget *over, bool written, const QString &target,
                                     const QString &reason)
{
    if (written && !reason.isEmpty()) {
        remember(target);
        // Written and whole: "failed" would have the lab throw away a good backup, "done"
        // would hide that the disk did not confirm it.
        tell(over, QMessageBox::Warning, tr("警告"), tr("备份文件已写入, 但磁盘没有确认"),
             tr("备份文件: %1").arg(QDir::toNativeSeparators(target)) + QLatin1Char('\n')
                 + reason);
    } else if (written) {
        remember(target);
        // Named, so the operator sees where the file went whatever the dialog made of the name.
        tell(over, QMessageBox::Information, tr("提示"), tr("备份成功"),
             tr("备份文件: %1").arg(QDir::toNativeSeparators(target)));
    } else {
        tell(over, QMessageBox::Critical, tr("警告"), tr("备份失败"), reason);
    }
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

QString DataHandleDialog::whatGoes(const RestoreCopy &copy, int gone)
{
    const RestoreCopy::Samples backup = copy.copySamples();
    const RestoreCopy::Samples now = RestoreCopy::samplesOf(QSqlDatabase::database());
    // On the analyzers' clock, as the patient list beside the question shows them; to the
    // second, as every question that names a sample.
    const auto when = [](qint64 time) {
        return ShanghaiTime::text(time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };
    const QLocale locale;
    const QString held = backup.count > 0
                             ? tr("所选备份中最新的样本检测于 %1, 共 %2 个样本")
                                   .arg(when(backup.newest), locale.toString(backup.count))
                             : tr("所选备份中没有样本");
    const QString has = now.count > 0
                            ? tr("现在的数据库中最新的样本检测于 %1, 共 %2 个样本")
                                  .arg(when(now.newest), locale.toString(now.count))
                            : tr("现在的数据库中没有样本");
    // Counted by key, whatever their time: a result stored late is in the database only.
    const QString goes = gone > 0
                             ? tr("现在的数据库中有 %n 个样本不在所选备份中, 恢复后它们将不在数据中。",
                                  "", gone)
                             : tr("现在的数据库中的样本都在所选备份中。");
    return held + QStringLiteral(";\n") + has + QStringLiteral(":\n") + goes;
}

void DataHandleDialog::tellNotCounted()
{
    tell(this, QMessageBox::Warning, tr("警告"), tr("恢复数据失败"),
         tr("读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。") + QStringLiteral("\n\n")
             + tr("数据库没有改变。"));
}

bool DataHandleDialog::confirmRestore(const QString &source, const RestoreCopy &copy,
                                      int *confirmedGone)
{
    int gone = 0;
    if (!copy.samplesGone(&gone)) {
        tellNotCounted();
        return false;
    }
    RestoreConsent consent(gone);
    const auto question = [&]() -> QString {
        QString text =
            tr("用 %1 替换整个数据库吗?\n\n%2\n\n现在的数据库将保留为 %3。替换后软件会退出, 下次"
               "启动时使用恢复的数据。")
                .arg(QDir::toNativeSeparators(source), whatGoes(copy, consent.told()),
                     QFileInfo(copy.keptPath()).fileName());
        if (!consent.hasGrown())
            return text;
        // The results that came while the question stood go too: a Yes is for them as well.
        return tr("这个问题显示期间又存入了 %n 个样本, 它们也不在所选备份中。", "",
                  consent.arrivedMeanwhile())
               + QStringLiteral("\n\n") + text;
    };
    for (;;) {
        QMessageBox box(QMessageBox::Question, tr("数据恢复"), question(),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        // Results go on arriving while the operator reads: the number shown grows with them,
        // so that the Yes is given to the number that goes.
        ClockTimer recount;
        recount.setInterval(kRecountMs);
        connect(&recount, &ClockTimer::timeout, &box, [&] {
            int goneNow = consent.told();
            if (copy.samplesGone(&goneNow) && consent.counted(goneNow))
                box.setText(question());
        });
        recount.start();
        const bool yes = box.exec() == QMessageBox::Yes;
        recount.stop();
        // Counted again at the answer: a result may have come since the last count.
        int goneNow = consent.told();
        if (yes && !copy.samplesGone(&goneNow)) {
            tellNotCounted();
            return false;
        }
        switch (consent.answer(yes, goneNow)) {
        case RestoreConsent::Next::Restore:
            *confirmedGone = consent.told();
            return true;
        case RestoreConsent::Next::Keep:
            return false;
        case RestoreConsent::Next::AskAgain:
            qCInfo(lcDatabase) << "database: restore question asked again:"
                               << consent.arrivedMeanwhile()
                               << "samples arrived while it stood";
            break;
        }
    }
}

void DataHandleDialog::restoreFrom(const QString &source)
{
    // The source is checked and copied in a thread of its own: the window goes on drawing
    // and storing results meanwhile, and nothing is replaced before the question.
    m_restore = new RestoreCopyJob(AccessInterface::databaseFileName(), source, this);
    // Queued: the job is deleted at the end, which must not happen inside its own signal.
    connect(m_restore, &RestoreCopyJob::finished, this, &DataHandleDialog::restorePrepared,
            Qt::QueuedConnection);
    waitFor(tr("正在检查所选文件…"));
    m_restore->start();
}

void DataHandleDialog::restorePrepared(const QString &problem)
{
    // The job, and with it the copy, goes when this returns: an installed copy no longer
    // has its name, one that was not is removed.
    std::unique_ptr<RestoreCopyJob> job(m_restore.data());
    m_restore = nullptr;
    waitEnded();
    const QString source = job->source();
    if (!problem.isEmpty()) {
        // Refused before anything was touched: the program goes on with its own database.
        qCWarning(lcDatabase).noquote()
            << "database: restore from" << source << "refused:" << problem;
        tell(this, QMessageBox::Warning, tr("警告"), tr("恢复数据失败"),
             problem + QStringLiteral("\n\n") + tr("数据库没有改变。"));
        return;
    }
    int confirmedGone = 0;
    if (!confirmRestore(source, job->copy(), &confirmedGone))
        return;
    install(job->copy(), source, confirmedGone);
}

QString DataHandleDialog::whatWent(const RestoreCopy &copy, int gone, int confirmedGone)
{
    if (gone < 0)
        return QString();
    const QString kept = QFileInfo(copy.keptPath()).fileName();
    QString went = gone > 0 ? tr("原来的数据库中有 %n 个样本不在恢复的数据中, 它们仍在 %1 里。", "",
                                 gone)
                                  .arg(kept)
                            : tr("原来的数据库中的样本都在恢复的数据中。");
    if (gone > confirmedGone) {
        went += QLatin1Char(' ')
                + tr("其中 %n 个是确认恢复之后、停止接收结果之前存入的。", "",
                     gone - confirmedGone);
    }
    return went;
}

void DataHandleDialog::install(RestoreCopy &copy, const QString &source, int confirmedGone)
{
    if (m_writers)
        m_writers->stopDatabaseWriters();
    // Counted once nothing writes into the old file any more: what the note says went.
    int gone = -1;
    if (copy.samplesGone(&gone))
        qCInfo(lcDatabase) << "database: the restore leaves out" << gone
                           << "samples of the former file," << confirmedGone << "when confirmed";
    else
        qCWarning(lcDatabase) << "database: the samples the restore leaves out were not counted";
    AccessInterface *db = AccessInterface::instance();
    if (!db->checkpoint())
        qCWarning(lcDatabase) << "database: the write-ahead log was not emptied before the "
                                 "restore";
    db->closeDB();
    QString reason;
    if (copy.install(&reason)) {
        qCInfo(lcDatabase).noquote() << "database: restored from" << source << "with"
                                     << copy.samples() << "samples; the former file is kept as"
                                     << QFileInfo(copy.keptPath()).fileName();
        QStringList notes = copy.warnings();
        notes << tr("原来的数据库保留为 %1")
                     .arg(QFileInfo(copy.keptPath()).fileName());
        const QString went = whatWent(copy, gone, confirmedGone);
        if (!went.isEmpty())
            notes << went;
        if (copy.isConfirmed()) {
            tell(this, QMessageBox::Information, tr("提示"),
                 tr("恢复数据成功,请重新启动管理平台软件"), notes.join(QLatin1Char('\n')));
        } else {
            // The restored file is the database already: saying it did not change would send
            // the lab looking for results in the wrong file.
            notes << tr("系统未能确认这次替换已写入磁盘。") << tr("建议重新启动计算机, 再确认"
                                                                "软件打开的是恢复的数据。");
            tell(this, QMessageBox::Warning, tr("警告"),
                 tr("恢复数据成功,请重新启动管理平台软件"), notes.join(QLatin1Char('\n')));
        }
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
