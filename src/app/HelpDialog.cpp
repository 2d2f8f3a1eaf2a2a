/*
 * Shows one full-page help picture, chosen by the language in use when the dialog is built. An
 * open dialog keeps its picture if the language changes later.
 */
#include "app/HelpDialog.h"

#include "foundation/LanguageSetting.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

HelpDialog::HelpDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildPicturePage(this, pictureFor(LanguageSetting::instance().language()), m_scrollArea,
                     m_pictureLabel);
}

// Portuguese, Italian and Chinese have their own picture; any other index, even one out of range,
// gets the English one.
QString HelpDialog::pictureFor(int languageIndex)
{
    switch (languageIndex) {
    case LanguageSetting::Portuguese:
        return QStringLiteral(":/images/helpPng_pt.png");
    case LanguageSetting::Italian:
        return QStringLiteral(":/images/helpPng_it.png");
    case LanguageSetting::Chinese:
        return QStringLiteral(":/images/helpPng_zh.png");
    default:
        return QStringLiteral(":/images/helpPng_en.png");
    }
}

// Hands the two new widgets back through the reference parameters, while the dialog owns them
// through its layout. The dialog must not have a layout yet, since setLayout() refuses a second
// one.
void HelpDialog::buildPicturePage(QDialog *dialog, const QString &picture,
                                  QScrollArea *&scrollArea, QLabel *&pictureLabel)
{
    scrollArea = new QScrollArea;
    pictureLabel = new QLabel;
    dialog->setMinimumWidth(800);
    pictureLabel->setPixmap(QPixmap::fromImage(QImage(picture)));
    pictureLabel->setObjectName(QStringLiteral("PicturePage"));
    scrollArea->setMinimumSize(800, 600);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The picture has to be in the label by now: the scroll area sizes the label from its size
    // hint here.
    scrollArea->setWidget(pictureLabel);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout;
    layout->addWidget(scrollArea);
    dialog->setLayout(layout);
}
