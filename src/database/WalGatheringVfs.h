#pragma once

// The engine's own file access with one difference: what a connection appends to its
// write-ahead log goes to the file in one write, not two a page. A stored sample adds five to
// eight pages to the log, each written by the engine as a frame header and a page: those ten
// to sixteen system calls took about a sixth of a stored sample's time on the window's thread.
// Gathered, they go out as one write just before the log is flushed.
//
// What is gathered is written before anything could need it on the file: before the log is
// flushed, read, sized, truncated or closed, before a write elsewhere in it, and before the
// database's shared index announces new frames to other connections (the memory barrier a
// connection passes between the two copies of that index's header), so a connection that does
// not flush each commit (synchronous NORMAL or OFF) is as safe as one that does. A write that
// fails is reported by the call that wrote it out; the engine then gives up the transaction
// as it does when the write itself fails.
class WalGatheringVfs final
{
public:
    WalGatheringVfs() = delete;

    // Most bytes gathered before they go out anyway: the engine's own access writes at most
    // 128 KiB in one call.
    static constexpr int kMostBytes = 64 << 10;

    // Makes this file access the engine's default (once; later calls do nothing). Connections
    // opened before keep the access they had.
    static void install();
};
