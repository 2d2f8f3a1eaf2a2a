/*
 * Answers horizontal display headers with translated titles looked up by column and leaves other
 * requests to the proxied model. An event filter on the application object turns a language change
 * into headerDataChanged().
 */
#include "widgets/TitledDisplayModel.h"

#include <QCoreApplication>
#include <QEvent>

TitledDisplayModel::TitledDisplayModel(const Titles &titles, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_titles(titles)
{
    // A new translator is announced to the application object alone.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

QVariant TitledDisplayModel::headerData(int section, Qt::Orientation orientation,
                                        int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // A column missing from the hash gives nullptr and falls through to the base class.
        const char *title = m_titles.value(section, nullptr);
        if (title)
            return QCoreApplication::translate("QObject", title);
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

bool TitledDisplayModel::eventFilter(QObject *watched, QEvent *event)
{
    // Without columns the last section would be -1, so nothing is emitted.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange
        && columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    return QIdentityProxyModel::eventFilter(watched, event);
}
