#pragma once

// What the program does with its cloud workers when it ends.
class CloudServices final
{
public:
    CloudServices() = delete;

    // Says goodbye to the broker, drops the MongoDB connection and ends both worker
    // threads, waiting for them at most `msecs` in all. main() calls it once the event
    // loop has ended. True when both threads have ended (or never ran).
    static bool shutdown(int msecs = 5000);
};
