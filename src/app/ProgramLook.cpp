/*
 * Sets the style, the font and the style sheet on the application; the first two stay in force
 * when the sheet cannot be opened.
 */
#include "app/ProgramLook.h"

#include <QApplication>
#include <QFile>
#include <QFont>

bool ProgramLook::apply()
{
    QApplication::setStyle(QStringLiteral("windows"));
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"),
                               {QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 11));
    QFile styleSheet(QStringLiteral(":/main.qss"));
    if (!styleSheet.open(QIODevice::ReadOnly))
        return false;
    qApp->setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
    return true;
}
