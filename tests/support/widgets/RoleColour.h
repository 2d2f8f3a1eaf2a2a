#pragma once

#include <QBrush>
#include <QColor>
#include <QVariant>

// The colour of a background or foreground role, given as a brush or a colour.
inline QColor colorOf(const QVariant &role)
{
    if (role.userType() == qMetaTypeId<QBrush>())
        return role.value<QBrush>().color();
    return role.value<QColor>();
}
