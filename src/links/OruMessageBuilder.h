#pragma once

#include "links/LisPatientRecord.h"

#include <QByteArray>

// The HL7 v2.3.1 ORU^R01 message for the LIS: the same field layout the analyzers write,
// every segment in GB2312 and ended by a carriage return, without the serial framing.
QByteArray buildOruMessage(LisPatientRecord record);
