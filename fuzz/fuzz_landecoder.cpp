// The LAN decoder takes whatever a network peer sends; the splitter must cut a connection's
// bytes the same however they arrive, within its cap.
#include "links/LanAnnounce.h"
#include "links/LanMessage.h"
#include "links/LanMessageSplitter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const LanMessage::Decoded decoded = LanMessage::decode(bytes);
    if (decoded.ok()) {
        // Whatever verified must survive a round trip through our own encoder.
        const LanMessage::Decoded again = LanMessage::decode(LanMessage::encode(decoded.data));
        if (!again.ok() || again.data != decoded.data || again.type() != decoded.type())
            std::abort();
    }
    LanAnnounce::parse(bytes);

    const int cap = 64;
    LanMessageSplitter whole(cap);
    const QList<QByteArray> expected = whole.append(bytes);
    const int overflows = whole.takeOverflows();
    LanMessageSplitter chunked(cap);
    QList<QByteArray> got;
    const int step = size ? 1 + data[0] % 13 : 1;
    for (int i = 0; i < bytes.size(); i += step) {
        got += chunked.append(bytes.mid(i, step));
        if (chunked.bufferedBytes() > cap + 6 + step)
            std::abort();
    }
    if (got != expected || chunked.takeOverflows() != overflows)
        std::abort();
    for (const QByteArray &message : got)
        LanMessage::decode(message);
    return 0;
}
