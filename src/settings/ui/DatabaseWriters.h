#pragma once

// Whatever writes into the database besides the operator: the analyzer links and the cloud
// workers. A restore stops them before the database closes, so that no record arrives into a
// closed or replaced file. The shell implements it.
class DatabaseWriters
{
public:
    virtual ~DatabaseWriters() = default;
    virtual void stopDatabaseWriters() = 0;
};
