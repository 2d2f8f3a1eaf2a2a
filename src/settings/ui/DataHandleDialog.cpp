#include "settings/ui/DataHandleDialog.h"

#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "foundation/LogCategories.h"
#include "settings/ui/DatabaseWriters.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>

namespace {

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

void DataHandleDialog::backUpAction()
{
    const QString proposed = startFolder() + QLatin1Char('/')
                             + DatabaseBackup::proposedFileName(QDateTime::currentDateTime());
    const QString target = QFileDialog::getSaveFileName(this, tr("备份至"), proposed,
                                                        QStringLiteral("Config Files (.mdb)"));
    if (target.isEmpty())
        return;
    QString error;
    if (DatabaseBackup::backUp(QSqlDatabase::database(), AccessInterface::databaseFileName(),
                               target, &error)) {
        qCInfo(lcDatabase).noquote() << "database: backed up to" << target;
        tell(this, QMessageBox::Information, tr("提示"), tr("备份成功"));
    } else {
        qCWarning(lcDatabase).noquote() << "database: backup to" << target << "failed:" << error;
        tell(this, QMessageBox::Critical, tr("警告"), tr("备份失败"), error);
    }
}

void DataHandleDialog::recoverAction()
{
    const QString source = QFileDialog::getOpenFileName(this, tr("选取恢复文件"), startFolder(),
                                                        QStringLiteral("Config Files (*.mdb)"));
    if (source.isEmpty())
        return;
    restoreFrom(source);
}

void DataHandleDialog::restoreFrom(const QString &source)
{
    const QString live = AccessInterface::databaseFileName();
    const QString problem = DatabaseBackup::restoreProblem(source, live);
    if (!problem.isEmpty()) {
        // Refused before anything was touched: the program goes on with its own database.
        qCWarning(lcDatabase).noquote() << "database: restore from" << source << "refused:" << problem;
        tell(this, QMessageBox::Warning, tr("警告"), tr("恢复数据失败"), problem);
        return;
    }
    if (m_writers)
        m_writers->stopDatabaseWriters();
    AccessInterface *db = AccessInterface::instance();
    if (!db->checkpoint())
        qCWarning(lcDatabase) << "database: the write-ahead log was not emptied before the restore";
    db->closeDB();
    QString error;
    if (DatabaseBackup::install(source, live, &error)) {
        tell(this, QMessageBox::Warning, tr("提示"),
             tr("恢复数据成功,请重新启动管理平台软件"));
    } else {
        qCWarning(lcDatabase).noquote() << "database: restore from" << source << "failed:" << error
                             << "; the database file is unchanged";
        tell(this, QMessageBox::Warning, tr("警告"),
             tr("恢复数据失败，请重新启动管理平台软件"), error);
    }
    // The database stays closed from here on: the program ends, and the next start opens
    // whichever file is in place.
    QCoreApplication::exit(0);
}
