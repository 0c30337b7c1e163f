/*
 * Builds outgoing SVP frames and wraps received ones as messages in the 16-bit, 20-bit or 32-bit
 * form. The outgoing factories allocate a frame of header plus parameter size and fill in the code
 * and length. The frame factories check the minimum header size and read the code, flag and length
 * back out. Each message owns its frame and the parameter views made on first use, and deletes all
 * three when it is destroyed.
 */
#include "core/protocol/SVPProtocol.h"

#include <new>

#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"

SVPProtocol::SVPProtocol(int c, int f, int len, Bytes *fr)
    : code(c), flag(f), length(len), frame(fr), param(nullptr), param2(nullptr) {}

SVPProtocol::~SVPProtocol() {
    delete param;
    delete param2;
    delete frame;
}

namespace {

// When the message itself could not be allocated, the frame it would have owned is deleted before
// the null reaches null_check, so it does not leak.
SVPProtocol *checked(SVPProtocol *p, Bytes *frame) {
    if (p == nullptr) {
        delete frame;
        null_check(p);
    }
    return p;
}

}  // namespace

SVPProtocol *SVPProtocol::createSVPProtocol(int c, int len, unsigned long functionFlags) {
    if (len < 0) {
        len = 0;
    }
    // Only the data-phase codes 0x26, 0x28 and 0x29 take the 6-byte header, and only with flag
    // 0x0002. For example, code 0x29 with length 70000 gives a 70006-byte frame with 70000 at
    // bytes 2-5.
    bool wide = (functionFlags & SVP_FN_LONG_LENGTH) != 0 &&
                (c == SVP_READY_TO_RECV || c == SVP_DATA_RECEIVED || c == SVP_DATA);
    int header = wide ? 6 : 4;
    Bytes *fr = Bytes::createBytes(header + len);
    fr->set(0, static_cast<unsigned char>(c));
    if (wide) {
        fr->setLong(2, static_cast<unsigned int>(len));
    } else {
        fr->setShort(2, len & 0xFFFF);
    }
    return checked(new (std::nothrow) SVPProtocol(c, 0, len, fr), fr);
}

SVPProtocol *SVPProtocol::createSVPProtocol0(int c, int len) {
    if (len < 0) {
        len = 0;
    }
    Bytes *fr = Bytes::createBytes(4 + len);
    fr->set(0, static_cast<unsigned char>(c));
    // Length 0x12345 gives byte 1 = 0x01 and bytes 2-3 = 0x2345, leaving the flag nibble 0.
    fr->set(1, static_cast<unsigned char>((len >> 16) & 0xFF));
    fr->setShort(2, len & 0xFFFF);
    return checked(new (std::nothrow) SVPProtocol(c, 0, len, fr), fr);
}

SVPProtocol *SVPProtocol::createSVPProtocol(Bytes *fr) {
    if (fr == nullptr) {
        return nullptr;
    }
    if (fr->getLength() < 4 || fr->getLength() > kMax16BitFrame) {
        delete fr;
        return nullptr;
    }
    return checked(new (std::nothrow) SVPProtocol(fr->get(0), fr->get(1), fr->getShort(2), fr), fr);
}

SVPProtocol *SVPProtocol::createSVPProtocol0(Bytes *fr) {
    if (fr == nullptr) {
        return nullptr;
    }
    if (fr->getLength() < 4) {
        delete fr;
        return nullptr;
    }
    int b1 = fr->get(1);
    // Byte 1 = 0x51 with bytes 2-3 = 0x2345 gives length 0x12345 and flag 0x50.
    int len = ((b1 & 0x0F) << 16) | fr->getShort(2);
    return checked(new (std::nothrow) SVPProtocol(fr->get(0), b1 & 0xF0, len, fr), fr);
}

SVPProtocol *SVPProtocol::createSVPProtocol2(Bytes *fr) {
    if (fr == nullptr) {
        return nullptr;
    }
    if (fr->getLength() < 6) {
        delete fr;
        return nullptr;
    }
    // The 32-bit field is kept as the int the dialogue works with; the readers
    // refuse lengths beyond their bound before a frame gets here.
    int len = static_cast<int>(fr->getLong(2) & 0x7FFFFFFFu);
    return checked(new (std::nothrow) SVPProtocol(fr->get(0), fr->get(1), len, fr), fr);
}

Bytes *SVPProtocol::view(Bytes *fr, int from) {
    int n = fr->getLength() - from;
    // A frame shorter than the offset yields an empty view at its end instead of a negative
    // length.
    if (n < 0) {
        n = 0;
        from = fr->getLength();
    }
    return Bytes::createBytes(fr->getBytes() + from, n, false);
}

Bytes *SVPProtocol::getParam() {
    if (param == nullptr) {
        param = view(frame, 4);
    }
    return param;
}

Bytes *SVPProtocol::getParam2() {
    if (param2 == nullptr) {
        param2 = view(frame, 6);
    }
    return param2;
}

void SVPProtocol::setContinue(int f) {
    frame->set(1, static_cast<unsigned char>(f & 0xFF));
    flag = f;
}

void SVPProtocol::setContinue0(int f) {
    // Flag bits are ORed in so the length bits in the low nibble survive; bits already set there
    // cannot be cleared this way.
    frame->set(1, static_cast<unsigned char>(frame->get(1) | (f & 0xF0)));
    flag = f;
}
