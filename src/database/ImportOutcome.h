#pragma once

// What became of one result record, or of any other write of the sample store.
enum class ImportOutcome {
    Stored,      // written in full
    Duplicate,   // the sample (or every row of the run) was already stored
    Ignored,     // too short, or a kind that is neither patient nor QC
    Malformed,   // unreadable check time or machine number: nothing written
    Failed,      // the database refused: nothing written
    NotOneRow,   // the row to change is gone (or stored twice): nothing written
};
