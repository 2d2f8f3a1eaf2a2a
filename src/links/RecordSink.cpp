/*
 * Holds the process-wide sink as an unowned pointer, null until setCurrent() runs.
 */
#include "links/RecordSink.h"

namespace {
RecordSink *g_sink = nullptr;
}

RecordSink *RecordSink::current()
{
    return g_sink;
}

void RecordSink::setCurrent(RecordSink *sink)
{
    g_sink = sink;
}
