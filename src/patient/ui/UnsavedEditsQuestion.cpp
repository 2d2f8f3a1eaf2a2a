/*
 * Asks in a modal message box with three buttons of its own and maps the one clicked to an Answer;
 * whatever is neither save nor discard counts as Cancel.
 */
#include "patient/ui/UnsavedEditsQuestion.h"

#include <QMessageBox>
#include <QPushButton>

QString UnsavedEditsQuestion::text(const QString &sample)
{
    // Whole short lines: the box would break Chinese between any two characters.
    return tr("样本的修改尚未保存:\n%1\n是否保存修改?").arg(sample);
}

UnsavedEditsQuestion::Answer UnsavedEditsQuestion::ask(QWidget *parent, const QString &sample)
{
    QMessageBox box(QMessageBox::Question, tr("提示"), text(sample), QMessageBox::NoButton,
                    parent);
    QPushButton *save = box.addButton(tr("保存"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(tr("放弃修改"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // With custom buttons the return value of exec() does not identify the choice, so the clicked
    // button is compared instead.
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::Discard;
    return Answer::Cancel;
}
