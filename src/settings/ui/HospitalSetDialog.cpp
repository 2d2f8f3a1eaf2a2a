/*
 * Edits the hospital name and the logo picture. The constructor builds the widgets, then
 * retranslate() sets the texts and loads the logo file into the preview. A typed name waits in its
 * edit box until save() hands it to store(), while choosing or removing a logo takes effect at
 * once, without the confirm button. Table writes go through store(), which tells the operator
 * about a failure itself, so its callers only decide whether to go on.
 */
#include "settings/ui/HospitalSetDialog.h"

#include "database/AccessInterface.h"
#include "database/TableNames.h"
#include "foundation/LogCategories.h"
#include "foundation/OperatorText.h"
#include "foundation/StartFolder.h"
#include "report/HospitalLogo.h"
#include "settings/ui/SystemDialogOpener.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>

HospitalSetDialog::HospitalSetDialog(SystemDialogOpener *opener, QWidget *parent)
    : QDialog(parent)
    , m_opener(opener)
    , m_nameLabel(new QLabel)
    , m_nameEdit(new QLineEdit)
    , m_confirmButton(new QPushButton)
    , m_logoPreview(new QLabel)
    , m_logoLabel(new QLabel)
    , m_uploadButton(new QPushButton)
    , m_deleteButton(new QPushButton)
    , m_hintLabel(new QLabel)
{
    // Replaces the default window flags, so a hint not listed here, such as the context help
    // button, is absent.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    initUi();
    retranslate();
}

void HospitalSetDialog::initUi()
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_nameEdit->setMinimumWidth(180);
    // The limit holds for setText() as well as for typing: a longer stored name would be shown cut
    // to it.
    m_nameEdit->setMaxLength(NameMaxLength);
    m_confirmButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    m_logoPreview->setFixedSize(PreviewWidth, PreviewHeight);
    const QString green = QStringLiteral(
        "border:0px;background-color:rgb(34, 173, 56);color:#FFFFFF;padding: 3px 6px 3px 6px;");
    // As wide as their texts, and never smaller than the picture buttons' usual size.
    for (QPushButton *button : {m_uploadButton, m_deleteButton}) {
        button->setMinimumSize(120, 30);
        button->setStyleSheet(green);
    }
    m_hintLabel->setStyleSheet(QStringLiteral("font-size:16px;color:red;"));
    connect(m_uploadButton, &QPushButton::clicked, this, &HospitalSetDialog::chooseLogo);
    connect(m_deleteButton, &QPushButton::clicked, this,
            &HospitalSetDialog::removeLogo);

    // The widgets were made without a parent. Adding them to a grid installed on this dialog makes
    // the dialog their owner.
    auto *grid = new QGridLayout(this);
    grid->setSpacing(16);
    grid->setContentsMargins(32, 32, 32, 32);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1, 1, 2);
    grid->addWidget(m_logoLabel, 1, 0);
    grid->addWidget(m_uploadButton, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_deleteButton, 1, 2, Qt::AlignRight);
    grid->addWidget(m_hintLabel, 2, 0, 1, 3, Qt::AlignCenter);
    grid->addWidget(m_logoPreview, 3, 0, 2, 2);
    grid->addWidget(m_confirmButton, 3, 2, 2, 1, Qt::AlignCenter);

    QSqlTableModel *hospital = AccessInterface::instance()->hospitalModel();
    // Without a row 0 the value is null and the edit starts empty; a later save() then fails in
    // store().
    m_nameEdit->setText(hospital->record(0).value(HospitalTable::Hospital_Name).toString());
    connect(m_confirmButton, &QPushButton::clicked, this, &HospitalSetDialog::save);
}

void HospitalSetDialog::showLogo()
{
    // Read with the size checks of an upload: an older version stored any picture whole.
    const QImage logo = QFileInfo::exists(HospitalLogo::fileName())
        ? HospitalLogo::read(HospitalLogo::fileName())
        : QImage();
    // A missing file and a picture that read() refuses both end as a null image, and the empty
    // pixmap wipes whatever was shown before.
    if (logo.isNull()) {
        m_logoPreview->setPixmap(QPixmap());
        return;
    }
    // Fits the logo into the preview without distorting it: 600 x 300 becomes 120 x 60, limited by
    // the height, and a small 90 x 20 is enlarged to 180 x 40.
    m_logoPreview->setPixmap(QPixmap::fromImage(logo.scaled(
        PreviewWidth, PreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void HospitalSetDialog::retranslate()
{
    m_nameLabel->setText(tr("医院名称"));
    m_confirmButton->setText(tr("确定"));
    m_logoLabel->setText(tr("医院Logo"));
    m_uploadButton->setText(tr("上传"));
    m_deleteButton->setText(tr("删除"));
    m_hintLabel->setText(tr("请选择.png格式图片上传"));
    // initUi() leaves the preview empty, so the call from the constructor is what first loads the
    // logo.
    showLogo();
    setWindowTitle(tr("医院名称"));
}

bool HospitalSetDialog::store(int column, const QString &value)
{
    QSqlTableModel *hospital = AccessInterface::instance()->hospitalModel();
    // The row count is tested first because an empty table has no valid index for row 0. setData()
    // changes the model, and submitAll() sends the change to the database.
    if (hospital->rowCount() > 0 && hospital->setData(hospital->index(0, column), value)
        && hospital->submitAll()) {
        return true;
    }
    const QString reason = hospital->rowCount() > 0 ? hospital->lastError().text()
                                                    : tr("医院表中没有记录");
    qCWarning(lcSettings).noquote() << "hospital table not saved:" << reason;
    // Without this the refused value would stay pending in the model and go out with the next
    // submitAll().
    hospital->revertAll();
    QMessageBox box(QMessageBox::Warning, tr("警告"), tr("保存失败"), QMessageBox::Yes, this);
    box.setInformativeText(reason);
    box.exec();
    return false;
}

void HospitalSetDialog::save()
{
    // A tab or line break pasted into the name would break the one-line status bar and report
    // head; everything else is stored as typed.
    const QString name = OperatorText::withoutControls(m_nameEdit->text());
    // On failure the dialog stays open with the typed name still in it.
    if (!store(HospitalTable::NameColumn, name))
        return;
    // The name is shown outside the settings only after the table has taken it.
    if (m_opener)
        m_opener->showHospitalName(name);
    accept();
}

void HospitalSetDialog::warnUploadFailed(HospitalLogo::Outcome outcome, const QString &error)
{
    // A failed copy keeps the text that came from replaceWith(); the other two failures get a text
    // of their own.
    QString why = error;
    if (outcome == HospitalLogo::Outcome::Unreadable) {
        why = tr("所选文件不是可以读取的图片。");
    } else if (outcome == HospitalLogo::Outcome::TooLarge) {
        why = tr("图片太大：最多 %1 百万像素、%2 MB。")
                  .arg(HospitalLogo::MaxPixels / 1000000)
                  .arg(HospitalLogo::MaxFileBytes / (1024 * 1024));
    }
    QMessageBox box(QMessageBox::Warning, tr("警告"), tr("上传Logo失败"), QMessageBox::Yes, this);
    // The remark that the old logo is kept makes sense only when there is a logo file.
    if (QFileInfo::exists(HospitalLogo::fileName()))
        why += QLatin1Char('\n') + tr("原有的Logo保持不变。");
    box.setInformativeText(why);
    box.exec();
}

void HospitalSetDialog::chooseLogo()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("请选择公司Logo"), StartFolder::of(QStandardPaths::PicturesLocation),
        QStringLiteral("Image Files (*.png)"));
    // Cancelling the file dialog gives an empty name, and file, table and preview stay as they
    // are.
    if (chosen.isEmpty())
        return;
    QString error;
    const HospitalLogo::Outcome outcome = HospitalLogo::replaceWith(chosen, &error);
    // Read back from the logo file rather than from the chosen one, so the preview shows what is
    // in place whatever the outcome.
    showLogo();
    switch (outcome) {
    case HospitalLogo::Outcome::Unchanged:
        return;
    case HospitalLogo::Outcome::Replaced:
        store(HospitalTable::LogoColumn, HospitalLogo::storedPath());
        return;
    case HospitalLogo::Outcome::CopyFailed:
    case HospitalLogo::Outcome::Unreadable:
    case HospitalLogo::Outcome::TooLarge:
        // The old picture is still the logo, stored and shown.
        warnUploadFailed(outcome, error);
        return;
    }
}

// Clears the preview, the file and the stored path, in this order. The hospital name in the same
// row is not touched.
void HospitalSetDialog::removeLogo()
{
    m_logoPreview->setPixmap(QPixmap());
    HospitalLogo::remove();
    store(HospitalTable::LogoColumn, QString());
}
