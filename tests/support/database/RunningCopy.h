#pragma once

#include <QString>

// A database file copied by hand out of the folder of a program that runs on it: `running` is
// opened in write-ahead-log mode, `inLog` samples (named "later") are written without a
// checkpoint, so they stand only in its log, and the file and its log are copied to `copied`
// (and `copied` + "-wal") while the connection is still open. False when it could not be made.
namespace RunningCopy {

bool copyWhileRunning(const QString &running, int inLog, const QString &copied);

} // namespace RunningCopy
