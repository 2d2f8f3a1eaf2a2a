#pragma once

#include "database/SampleTest.h"
#include "links/LisPatientRecord.h"

#include <QByteArray>

// The HL7 v2.3.1 ORU^R01 message for the LIS: the same field layout the analyzers write,
// every segment in true GB2312 (Hl7Text::toGb2312) and ended by a carriage return, without
// the serial framing.
QByteArray buildOruMessage(LisPatientRecord record);

// Whether the message carries an OBX for `test`. A test the operator added and named but gave
// no result is stored with neither a result nor a mark (a typed 0 leaves the mark "0"): an OBX
// for it would make the LIS record a 0 that nobody measured, and one with an empty value may
// clear a result the LIS already holds, so it is left out. Every other test goes.
bool goesToTheLis(const SampleTest &test);
