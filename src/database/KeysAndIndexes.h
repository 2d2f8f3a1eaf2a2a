#pragma once

class SchemaSteps;
class StepStatements;

// The last step of every start: the keys the shared models update and delete by, and the
// indexes the pages' lists, the search by a test and the start itself read through. A file
// stored before a key moves what would break it aside (a sample stored twice); an index
// that gave way to a better one is dropped.
class KeysAndIndexes final
{
public:
    KeysAndIndexes() = delete;

    // The QC key with the machine number, the sample key, the selection indexes.
    static bool ensure(SchemaSteps &steps);

private:
    // Moves the later copies of a sample stored twice aside, with a warning.
    static void setAsideLaterCopies(SchemaSteps &steps, StepStatements &s);
};
