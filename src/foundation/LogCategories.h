#pragma once

#include <QLoggingCategory>

// One logging category per area, so a laboratory's support can turn an area's messages on or
// off (QT_LOGGING_RULES="vexaline.links.debug=false") without touching the others.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)
Q_DECLARE_LOGGING_CATEGORY(lcLinks)
Q_DECLARE_LOGGING_CATEGORY(lcCloud)
Q_DECLARE_LOGGING_CATEGORY(lcPatient)
Q_DECLARE_LOGGING_CATEGORY(lcReport)
Q_DECLARE_LOGGING_CATEGORY(lcQc)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
