// The serial framer must cut the same messages however the stream is chunked, and never hold
// more than its cap.
#include "links/SerialFramer.h"

#include <cstdint>
#include <cstdlib>

namespace {
QList<SerialFramer::Message> run(const QByteArray &stream, int cap, const uint8_t *cuts,
                                 size_t cutCount)
{
    SerialFramer framer(cap);
    QList<SerialFramer::Message> out;
    int pos = 0;
    size_t next = 0;
    while (pos < stream.size()) {
        const int chunk = cutCount ? 1 + cuts[next++ % cutCount] % 32 : int(stream.size());
        out += framer.feed(stream.mid(pos, chunk));
        if (framer.bufferedBytes() > framer.cap())
            std::abort();
        pos += chunk;
    }
    return out;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte says how many of the following bytes choose chunk sizes.
    const size_t cutCount = qMin<size_t>(data[0] % 16, size - 1);
    const uint8_t *cuts = data + 1;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1 + cutCount),
                            int(size - 1 - cutCount));
    for (int cap : {64, 200, SerialFramer::DefaultCap}) {
        const auto whole = run(stream, cap, nullptr, 0);
        const auto chunked = run(stream, cap, cuts, cutCount);
        const auto bytewise = run(stream, cap, reinterpret_cast<const uint8_t *>("\0"), 1);
        if (!(whole == chunked) || !(whole == bytewise))
            std::abort();
    }
    return 0;
}
