/*
 * Builds a message box with a single button and blocks until it is closed. Nothing is returned, so
 * the caller carries on the same way however the operator closed it.
 */
#include "app/NewVersionNotice.h"

#include "foundation/LanguageSetting.h"

#include <QMessageBox>
#include <QPushButton>

void NewVersionNotice::exec(QWidget *parent, const QString &version, const QString &changes)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Information);
    QPushButton *start = nullptr;
    // Chinese with an empty change list falls to the short notice too, which leaves the version
    // number out.
    if (LanguageSetting::instance().language() == LanguageSetting::Chinese
        && !changes.isEmpty()) {
        // The change log is written in Chinese only, so this notice is never translated.
        box.setWindowTitle(QStringLiteral("发现新版本"));
        box.setText(version + QStringLiteral("更新内容:\n\n") + changes
                    + QStringLiteral("\n为了不影响您的使用，请您及时更新软件。"));
        start = box.addButton(QStringLiteral("开始更新"), QMessageBox::AcceptRole);
    } else {
        box.setWindowTitle(tr("警告"));
        box.setText(tr("发现新版本。"));
        start = box.addButton(tr("开始更新"), QMessageBox::AcceptRole);
    }
    box.setDefaultButton(start);
    box.setEscapeButton(start);
    box.exec();
}
