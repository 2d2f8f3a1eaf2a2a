#pragma once

// The end of the program after its event loop has returned. The cloud worker threads are
// stopped first (within a bound), then the calls they queued into the GUI thread are
// delivered, so a result a worker handed over just before the end is still stored. The kept
// cable results get a last try; those that are neither stored nor in a file are lost, and the
// operator is told which (in a box when `boxes`, always on stderr and in the log). Only then
// is the database closed.
class ProgramShutdown final
{
public:
    // False when a worker thread did not end within `workerMs`; the database is closed anyway.
    static bool run(int workerMs, bool boxes = true);

private:
    static void finishKeptResults(bool boxes);
};
