#pragma once

#include <QString>

// The engine's own file access with one difference: a database file opened through it is
// written out to the disk as it grows, a piece of kPieceBytes at a time, instead of all at
// once when the file is flushed at its end. A long copy (the backup, the restore's copy)
// written at once holds the disk for as long as it takes: a result committed meanwhile waits
// behind it, and the window with it. Written in pieces, a commit waits behind one piece.
class PacedWriteVfs final
{
public:
    PacedWriteVfs() = delete;

    static constexpr qint64 kPieceBytes = 4 << 20;

    // The name of `path` that the engine opens through this file access (registered on the
    // first call), for a connection that takes URI file names.
    static QString uri(const QString &path);
};
