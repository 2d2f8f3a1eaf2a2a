/*
 * Defines the logging categories the header declares, binding each to the name by which filter
 * rules switch it.
 */
#include "foundation/LogCategories.h"

Q_LOGGING_CATEGORY(lcApp, "vexaline.app")
Q_LOGGING_CATEGORY(lcDatabase, "vexaline.database")
Q_LOGGING_CATEGORY(lcLinks, "vexaline.links")
Q_LOGGING_CATEGORY(lcCloud, "vexaline.cloud")
Q_LOGGING_CATEGORY(lcPatient, "vexaline.patient")
Q_LOGGING_CATEGORY(lcReport, "vexaline.report")
Q_LOGGING_CATEGORY(lcQc, "vexaline.qc")
Q_LOGGING_CATEGORY(lcSettings, "vexaline.settings")
