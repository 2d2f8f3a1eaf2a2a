#pragma once

// The end of the program after its event loop has returned. The cloud worker threads are
// stopped first (within a bound), then the calls they queued into the GUI thread are
// delivered, so a result a worker handed over just before the end is still stored, and only
// then is the database closed.
class ProgramShutdown final
{
public:
    // False when a worker thread did not end within `workerMs`; the database is closed anyway.
    static bool run(int workerMs);
};
