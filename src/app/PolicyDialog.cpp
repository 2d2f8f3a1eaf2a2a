/*
 * Shows the policy as one picture. The language is read once, in the constructor, so a dialog
 * already open keeps its picture when the setting changes.
 */
#include "app/PolicyDialog.h"

#include "app/HelpDialog.h"
#include "foundation/LanguageSetting.h"

PolicyDialog::PolicyDialog(QWidget *parent)
    : QDialog(parent)
{
    HelpDialog::buildPicturePage(this, pictureFor(LanguageSetting::instance().language()),
                                 m_scrollArea, m_pictureLabel);
    setWindowTitle(tr("隐私政策"));
}

QString PolicyDialog::pictureFor(int languageIndex)
{
    return languageIndex == LanguageSetting::Chinese ? QStringLiteral(":/images/policy_zh.png")
                                                     : QStringLiteral(":/images/policy_en.png");
}
