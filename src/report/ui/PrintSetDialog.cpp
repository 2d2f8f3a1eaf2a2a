/*
 * Lets the operator pick one of three paper codes and shows a picture for it. The constructor
 * preselects the stored code, choosePaper() follows the clicks in m_mode, and only confirm()
 * writes m_mode to the settings. Closing the dialog any other way leaves the stored code as it
 * was, although mode() still returns the last choice.
 */
#include "report/ui/PrintSetDialog.h"

#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

PrintSetDialog::PrintSetDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    // Four tenths of the screen's width and six tenths of its height: 1920 x 1080 gives 768 x 648.
    // The size is set first because showPicture() scales to it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize full = screen->geometry().size();
        resize(full.width() / 10 * 4, full.height() / 10 * 6);
    }

    m_za5 = new QRadioButton(tr("A5纵向打印"), this);
    m_ha5 = new QRadioButton(tr("A5横向打印"), this);
    m_a4 = new QRadioButton(tr("A4打印"), this);
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_ok = new QPushButton(tr("确定"), this);
    m_ok->setObjectName(QStringLiteral("ButtonAreaObject"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_za5, 1);
    buttons->addWidget(m_ha5, 1);
    buttons->addWidget(m_a4, 1);
    buttons->addStretch();
    auto *picture = new QHBoxLayout;
    picture->addStretch();
    picture->addWidget(m_picture);
    picture->addStretch();
    auto *ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(m_ok);
    ok->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(buttons, 1);
    layout->addLayout(picture, 3);
    layout->addLayout(ok, 1);

    for (QRadioButton *button : {m_za5, m_ha5, m_a4})
        connect(button, &QRadioButton::clicked, this, &PrintSetDialog::choosePaper);
    connect(m_ok, &QPushButton::clicked, this, &PrintSetDialog::confirm);

    const QString stored = AppSetting::instance().reportType();
    // An unknown stored code checks no button and leaves m_mode at its default, which OK would
    // then store.
    QRadioButton *checked = stored == QLatin1String("ZA5") ? m_za5
        : stored == QLatin1String("HA5")                   ? m_ha5
        : stored == QLatin1String("A4")                    ? m_a4
                                                           : nullptr;
    if (checked) {
        m_mode = stored;
        // setChecked() does not emit clicked(), so choosePaper() does not run; m_mode and the
        // picture are set here instead.
        checked->setChecked(true);
        showPicture(stored);
    }
}

QString PrintSetDialog::pictureName(const QString &type)
{
    return QStringLiteral("/images/%1.png").arg(type);
}

void PrintSetDialog::showPicture(const QString &type)
{
    const QString path = QStringLiteral("./Lang/") + LanguageSetting::instance().languageCode()
        + pictureName(type);
    QPixmap pixmap(path);
    if (pixmap.isNull()) {
        // Clears the previous picture, so that it does not stand for the new choice.
        m_picture->setPixmap(QPixmap());
        return;
    }
    // About 8/11 of the dialog each way: a width of 768 gives 70 * 8 = 560, a height of 648 gives
    // 59 * 8 = 472.
    const QSize box(qRound(qRound(width() / 11.0) * 8.0), qRound(qRound(height() / 11.0) * 8.0));
    m_picture->setPixmap(pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PrintSetDialog::choosePaper()
{
    // sender() is only set while a signal is calling this slot; a direct call changes nothing.
    const QObject *button = sender();
    if (button == m_za5)
        m_mode = QStringLiteral("ZA5");
    else if (button == m_ha5)
        m_mode = QStringLiteral("HA5");
    else if (button == m_a4)
        m_mode = QStringLiteral("A4");
    else
        return;
    showPicture(m_mode);
}

void PrintSetDialog::confirm()
{
    AppSetting::instance().setReportType(m_mode);
    accept();
}
