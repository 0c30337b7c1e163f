// Fuzz harness of the SVP frame readers: the controller's bytes read as a
// sequence of frames in the 16-, 20- and 32-bit framings (ConnectType's
// svpReceive*, fed by a fake stream), and the message factories over raw
// frames. Every message made must describe the frame it holds; a reader that
// fails must say why (0x70000 or 0x40000) and must always make progress.
#include <cstdint>
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/protocol/SVPProtocol.h"
#include "fuzz/FakeStream.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkMessage(SVPProtocol *m) {
    Bytes *frame = m->getBytes();
    FUZZ_CHECK(frame != nullptr && frame->getLength() >= 4);
    FUZZ_CHECK(m->getCode() == frame->get(0));
    Bytes *p = m->getParam();
    Bytes *p2 = m->getParam2();
    FUZZ_CHECK(p != nullptr && p2 != nullptr);
    FUZZ_CHECK(p->getLength() == frame->getLength() - 4);
    FUZZ_CHECK(p2->getLength() == (frame->getLength() > 6 ? frame->getLength() - 6 : 0));
    m->setContinue0(0x80);
    m->setContinue(0x00);
}

Bytes *copyOf(const uint8_t *data, size_t size) {
    Bytes *b = Bytes::createBytes(static_cast<int>(size));
    if (size > 0) {
        std::memcpy(b->getBytes(), data, size);
    }
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    fuzzsupport::home();  // traces go to the private log directory
    Input in(data, size);
    uint8_t forms = in.byte();
    size_t chunk = in.byte() % 7 + 1;

    // The factories over the whole rest as one frame.
    for (int form = 0; form < 3; ++form) {
        Bytes *frame = copyOf(in.rest(), in.left());
        std::unique_ptr<SVPProtocol> m(form == 0   ? SVPProtocol::createSVPProtocol(frame)
                                       : form == 1 ? SVPProtocol::createSVPProtocol0(frame)
                                                   : SVPProtocol::createSVPProtocol2(frame));
        if (m) {
            checkMessage(m.get());
        }
    }

    // The readers over the rest as a stream of frames.
    FakeStream *stream = new FakeStream(in.rest(), in.left(), chunk);
    FakeConnection conn(stream);
    stream->open();
    for (int i = 0;; ++i) {
        size_t before = stream->left();
        int form = (forms >> (2 * (i % 4))) & 3;
        std::unique_ptr<SVPProtocol> m(form == 0   ? conn.svpReceive()
                                       : form == 1 ? conn.svpReceive0()
                                                   : conn.svpReceive2());
        if (!m) {
            int e = conn.getReceiveError();
            FUZZ_CHECK(e == QV_ERR_NO_REPLY || e == QV_ERR_INTERFACE);
            break;
        }
        checkMessage(m.get());
        FUZZ_CHECK(stream->left() < before);
    }
    stream->close();
    return 0;
}
