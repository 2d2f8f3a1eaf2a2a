/*
 * Builds the about box and steers one software update through signals from an UpdateSoft object.
 * updatesoft() creates that object and connects it; its answers then choose the path: already up
 * to date, a failure, or a new version, whose notice is shown before the download starts. In
 * Chinese the change list is fetched before the notice, and m_awaitingChangelog marks that wait so
 * that a failure during it does not end the update. A finished download is checked against its
 * published digest before the event loop is ended.
 */
#include "app/AboutDialog.h"

#include "app/MainWindow.h"
#include "app/NewVersionNotice.h"
#include "app/PolicyDialog.h"
#include "cloud/InstallerLauncher.h"
#include "cloud/MD5.h"
#include "cloud/UpdateServer.h"
#include "cloud/UpdateSoft.h"
#include "cloud/VersionXmlReader.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "foundation/LogCategories.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Read afresh on each call, so retranslate() picks the logo for the language set at that moment.
bool chinese()
{
    return LanguageSetting::instance().language() == LanguageSetting::Chinese;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_logoLabel(new QLabel)
    , m_codeLabel(new QLabel)
    , m_titleLabel(new QLabel)
    , m_versionLabel(new QLabel)
    , m_companyLabel(new QLabel)
    , m_addressLabel(new QLabel)
    , m_telLabel(new QLabel)
    , m_emailLabel(new QLabel)
    , m_spacerLabel(new QLabel)
    , m_updateButton(new QPushButton)
    , m_policyButton(new QPushButton)
    , m_progressBar(new QProgressBar(this))
{
    // initUi() must come first: retranslate() sizes the policy button from its hint, which depends
    // on the style and font set there.
    initUi();
    retranslate();
}

void AboutDialog::initUi()
{
    // Closing the dialog deletes it, so it has to live on the heap, and methods that open a modal
    // box must check that it still exists before touching members afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_updateButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    m_policyButton->setFlat(true);
    m_policyButton->setStyleSheet(QStringLiteral("QPushButton {border:none;}"));
    QFont policyFont = QApplication::font();
    policyFont.setPointSize(9);
    m_policyButton->setFont(policyFont);
    m_addressLabel->setMinimumWidth(400);
    m_addressLabel->setWordWrap(true);
    QFont versionFont(QStringLiteral("Microsoft YaHei"), 12);
    versionFont.setBold(true);
    m_versionLabel->setFont(versionFont);
    m_progressBar->setValue(0);
    // An explicit hide keeps the bar out of sight when the dialog itself is shown;
    // showNewVersionDialog() brings it up.
    m_progressBar->hide();

    auto *left = new QVBoxLayout;
    left->addSpacing(4);
    left->addWidget(m_logoLabel);
    left->addStretch();
    left->addWidget(m_codeLabel);
    auto *right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(m_titleLabel);
    right->addWidget(m_versionLabel);
    right->addSpacing(22);
    right->addWidget(m_companyLabel);
    right->addWidget(m_addressLabel);
    right->addWidget(m_telLabel);
    // Not in Chinese; the label stays the dialog's own either way.
    m_emailLabel->setParent(this);
    // Follows setParent() because a label without a parent would open as a window of its own when
    // made visible.
    m_emailLabel->setVisible(!chinese());
    if (!chinese())
        right->addWidget(m_emailLabel);
    right->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto *bottom = new QGridLayout;
    bottom->addWidget(m_spacerLabel, 0, 0);
    bottom->addWidget(m_updateButton, 0, 1);
    bottom->addWidget(m_policyButton, 0, 2, Qt::AlignRight);
    // Installed on the dialog, this layout makes the widgets of the nested layouts, created
    // without a parent, children of the dialog, which then deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(top);
    layout->addSpacing(16);
    layout->addLayout(bottom);
    layout->addWidget(m_progressBar);

    connect(m_updateButton, &QPushButton::clicked, this, &AboutDialog::updatesoft);
    connect(m_policyButton, &QPushButton::clicked, this, &AboutDialog::showPolicy);
}

// Sets only texts, pixmaps and the policy button's size, so it can run again on an open dialog
// without rebuilding the layout.
void AboutDialog::retranslate()
{
    m_logoLabel->setPixmap(QPixmap(chinese() ? QStringLiteral(":/images/logoM.png")
                                             : QStringLiteral(":/images/logoM_en.png")));
    m_codeLabel->setPixmap(QPixmap(QStringLiteral(":/images/code.png")));
    m_titleLabel->setText(MainWindow::productTitle());
    m_versionLabel->setText(tr("版本 ") + QStringLiteral(VEXALINE_VERSION_TEXT));
    m_companyLabel->setText(tr("Velqor 医疗科技有限公司"));
    m_addressLabel->setText(tr("公司地址") + tr("：") + tr("Ravelle 科技园 8 号"));
    m_telLabel->setText(tr("售后电话:400-000-0000"));
    m_emailLabel->setText(tr("服务邮箱:service@velqor.example"));
    m_updateButton->setText(tr("更新软件"));
    m_policyButton->setText(tr("《隐私政策》"));
    // Measured after the text is set, since the hint follows the length of the translated text.
    m_policyButton->setFixedSize(m_policyButton->sizeHint());
}

QString AboutDialog::installerFile(const QString &languageCode)
{
    return InstallerLauncher::installerFor(languageCode);
}

// Only "zh" has a key of its own; "en", like every other code, gives "md5_global".
QString AboutDialog::digestKey(const QString &languageCode)
{
    return languageCode == QLatin1String("zh") ? QStringLiteral("md5_zh")
                                               : QStringLiteral("md5_global");
}

bool AboutDialog::installerMatches(const QString &languageCode)
{
    // The published sum is compared exactly: only an upper-case value can match.
    const QString actual = MD5::fileDigestUpper(installerFile(languageCode));
    const QString published =
        VersionXmlReader().getValue(digestKey(languageCode), UpdateServer::group());
    // An empty digest counts as a mismatch even if the published value is empty too; equality
    // alone would accept that pair.
    return !actual.isEmpty() && actual == published;
}

void AboutDialog::updatesoft()
{
    // Stays disabled for the whole run so that a second click cannot start another;
    // alreadyLatest() and updateFailed() enable it again.
    m_updateButton->setEnabled(false);
    m_awaitingChangelog = false;
    // Disconnected first, because deleteLater() leaves the old object alive until control returns
    // to the event loop, and a late signal from it would be taken for one of the new run.
    if (m_update) {
        m_update->disconnect(this);
        m_update->deleteLater();
    }
    m_update = new UpdateSoft(this);
    connect(m_update, &UpdateSoft::filedownloadFinished, this, &AboutDialog::UpdateSoftSuccess);
    connect(m_update, &UpdateSoft::connectservererror, this, &AboutDialog::connectservererror);
    connect(m_update, &UpdateSoft::openfileerror, this, &AboutDialog::openfileerror);
    connect(m_update, &UpdateSoft::alreadyLatest, this, &AboutDialog::alreadyLatest);
    connect(m_update, &UpdateSoft::findnewversion, this, &AboutDialog::findnewversion);
    connect(m_update, &UpdateSoft::findLatestChangelog, this,
            &AboutDialog::onFindLatestChangelog);
}

void AboutDialog::alreadyLatest()
{
    // The message box runs its own event loop, in which this dialog can be closed and deleted; the
    // guarded pointer then turns null.
    const QPointer<AboutDialog> self(this);
    QMessageBox::warning(this, tr("警告"), tr("已经是最新程序"), QMessageBox::Yes);
    if (self)
        m_updateButton->setEnabled(true);
}

void AboutDialog::findnewversion()
{
    // Drops what an earlier run left, so that the notice cannot show an old change list or
    // version.
    m_changes.clear();
    m_serverVersion.clear();
    if (chinese() && m_update) {
        // Set before the request, so that a failure reported from within getChangelog() already
        // counts as a missing change log.
        m_awaitingChangelog = true;
        m_update->getChangelog();
        return;
    }
    showNewVersionDialog();
}

void AboutDialog::onFindLatestChangelog(QString changes, QString version)
{
    m_awaitingChangelog = false;
    m_changes = changes;
    m_serverVersion = version;
    showNewVersionDialog();
}

// Carries on with an empty change list and the version UpdateSoft already knows, so the update
// still reaches the notice and the download.
void AboutDialog::changelogMissing()
{
    m_awaitingChangelog = false;
    qCWarning(lcApp) << "update: the change log could not be read; the short notice is shown";
    onFindLatestChangelog(QString(), m_update ? m_update->publishedVersion() : QString());
}

void AboutDialog::showNewVersionDialog()
{
    const QPointer<AboutDialog> self(this);
    NewVersionNotice::exec(this, m_serverVersion, m_changes);
    // Both can be gone once the notice returns; self is tested first because reading m_update
    // needs a living dialog.
    if (!self || !m_update)
        return;
    m_progressBar->setValue(0);
    m_progressBar->show();
    // A repeated call with the same UpdateSoft adds no second connection, which would run
    // setProgressBar() twice for each signal.
    connect(m_update, &UpdateSoft::downloadProgress, this, &AboutDialog::setProgressBar,
            Qt::UniqueConnection);
    m_update->downloadSoft();
}

void AboutDialog::setProgressBar(qint64 received, qint64 total)
{
    // The maximum goes first because QProgressBar ignores a value outside its range: with the
    // default maximum of 100, 5000000 of 20000000 bytes would be dropped, while after this line it
    // shows as 25%.
    m_progressBar->setMaximum(int(total));
    m_progressBar->setValue(int(received));
}

void AboutDialog::UpdateSoftSuccess()
{
    // One code selects both the installer file and its digest key, so the two belong together.
    const QString code = AppSetting::instance().language();
    if (!installerMatches(code)) {
        qCWarning(lcApp).noquote() << "update:" << installerFile(code)
                             << "does not match the published digest";
        updateFailed();
        return;
    }
    // The start of the installer checks the same entry once more.
    InstallerLauncher::setDigestKey(digestKey(code));
    QMessageBox::warning(this, tr("警告"), tr("更新成功！"), QMessageBox::Yes);
    // A static call that uses no member, so it needs no check that the dialog outlived the message
    // box.
    QCoreApplication::exit(InstallerLauncher::UpdateExitCode);
}

// The flag decides what a failure means: during the wait for the change log the update goes on
// without it, at any other time the run ends here.
void AboutDialog::connectservererror(int errorcode)
{
    if (m_awaitingChangelog) {
        changelogMissing();
        return;
    }
    qCWarning(lcApp) << "update: transfer failed with code" << errorcode;
    updateFailed();
}

void AboutDialog::openfileerror()
{
    if (m_awaitingChangelog) {
        changelogMissing();
        return;
    }
    updateFailed();
}

void AboutDialog::updateFailed()
{
    // An installer that was not verified never stays where it could be started.
    for (const QString &file : {installerFile(QStringLiteral("zh")),
                                installerFile(QStringLiteral("en"))}) {
        if (QFile::exists(file)) {
            QFile::remove(file);
            break;
        }
    }
    // Hidden before the modal box opens, while the dialog is sure to exist.
    m_progressBar->hide();
    const QPointer<AboutDialog> self(this);
    QMessageBox::warning(this, tr("警告"), tr("更新失败！"), QMessageBox::Yes);
    if (self)
        m_updateButton->setEnabled(true);
}

void AboutDialog::showPolicy()
{
    PolicyDialog dialog;
    dialog.exec();
}
