/*
 * Keeps a diagnostic page's data in raw and reads its header fields there: the page code in byte 0
 * and the 16-bit length at bytes 2-3. With no data, each accessor gives -1, size 0 or a null
 * buffer. append joins the pieces of a split transfer by building a larger buffer and swapping it
 * in through setRaw.
 */
#include "core/param/DiagParam.h"

#include <climits>
#include <cstring>

int DiagParam::getSize() const {
    return raw == nullptr ? 0 : raw->getLength();
}

int DiagParam::getPageCode() const {
    return raw == nullptr ? -1 : raw->get(0);
}

int DiagParam::getLength() const {
    return raw == nullptr ? -1 : raw->getShort(2);
}

unsigned char *DiagParam::getBuf() const {
    return raw == nullptr ? nullptr : raw->getBytes();
}

int DiagParam::setLength(int n) {
    return raw == nullptr ? -1 : raw->setShort(2, n);
}

int DiagParam::initialize(int page, int size) {
    setRaw(Bytes::createBytes(size));
    raw->set(0, static_cast<unsigned char>(page));
    raw->setShort(2, size - 4);
    cmdCount = 0;
    return 0;
}

int DiagParam::append(Bytes *next) {
    if (raw == nullptr || next == nullptr) {
        return kAppendError;
    }
    if (next->getLength() <= kPieceHeader + 1) {
        return kAppendError;
    }
    int own = raw->getLength();
    // Example: own 100 bytes and next 40 give more 24 and a 124-byte result; the sum is widened
    // below so that it cannot overflow int.
    int more = next->getLength() - kPieceHeader;
    if (static_cast<long long>(own) + more > INT_MAX) {
        return kAppendError;
    }
    Bytes *joined = Bytes::createBytes(own + more);
    if (own > 0) {
        std::memcpy(joined->getBytes(), raw->getBytes(), own);
    }
    std::memcpy(joined->getBytes() + own, next->getBytes() + kPieceHeader, more);
    setRaw(joined);
    return 0;
}
