#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The notice of a newer version, as both update roads show it: in Chinese with the change
// list when there is one, else the short notice. Its one button also answers Escape and the
// close button, so however it is closed the download follows.
class NewVersionNotice final
{
    Q_DECLARE_TR_FUNCTIONS(NewVersionNotice)
public:
    NewVersionNotice() = delete;

    static void exec(QWidget *parent, const QString &version, const QString &changes);
};
