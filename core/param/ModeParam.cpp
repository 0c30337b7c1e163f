/*
 * Keeps a mode-page reply in raw and a separate body view that starts after the header. Page code,
 * length, subpage, bits and checksum all go through bodyBytes, so before initialize they fall back
 * to the empty buffer. buildEmpty sizes new data, sets the header, then makes the view. Group 2
 * widens the header and the length field and adds a checksum whose offset and range the page
 * classes supply.
 */
#include "core/param/ModeParam.h"

#include "core/param/PageFactory.h"

ModeParam::ModeParam() : body(nullptr) {}

ModeParam::ModeParam(Bytes *data, const char *revision) : ParamPG(data, revision), body(nullptr) {}

ModeParam::~ModeParam() {
    delete body;
}

const Bytes &ModeParam::bodyBytes() const {
    return body != nullptr ? *body : emptyBytes();
}

Bytes &ModeParam::bodyBytes() {
    return body != nullptr ? *body : emptyBytes();
}

int ModeParam::initialize() {
    // Drops any earlier view so initialize can run again, as after buildEmpty replaces raw.
    delete body;
    body = nullptr;
    int header = getHeaderLength();
    if (raw == nullptr) {
        body = Bytes::createBytes(nullptr, 0, false);
    } else if (raw->getLength() <= header) {
        // Data no longer than the header gets an empty view at its end instead of a range.
        body = Bytes::createBytes(raw->getBytes() + raw->getLength(), 0, false);
    } else {
        body = raw->getRange(header, -1);
    }
    return 0;
}

int ModeParam::buildEmpty(int bodySize) {
    // A negative bodySize counts as 0, so the data always holds at least the header.
    setRaw(Bytes::createBytes(getHeaderLength() + (bodySize > 0 ? bodySize : 0)));
    headerInitialize();
    return initialize();
}

int ModeParam::getPageCode() const {
    return bodyBytes().get(0) & 0x3F;
}

int ModeParam::getLength() const {
    return bodyBytes().get(1);
}

int ModeParam::setLength(int n) {
    return bodyBytes().set(1, static_cast<unsigned char>(n));
}

int ModeParam::getBlockLength() const {
    // The three bytes just before the body: 9-11 in group 1, 13-15 in group 2.
    return raw == nullptr ? -1 : raw->getNByte(getHeaderLength() - 3, 3);
}

int ModeParam::setBlockLength(int n) {
    return raw == nullptr ? -1 : raw->setNByte(getHeaderLength() - 3, 3, n);
}

int ModeParam::headerInitialize() {
    if (raw != nullptr) {
        for (int i = 0; i < 12; ++i) {
            raw->set(i, 0);
        }
        raw->set(3, 8);
    }
    return 0;
}

int ModeParam::getExtPageCode() const {
    return bodyBytes().get(3);
}

int ModeParam::setPageCode(int code) {
    return bodyBytes().set(0, static_cast<unsigned char>(code));
}

int ModeParam2::getLength() const {
    return bodyBytes().getShort(1);
}

int ModeParam2::setLength(int n) {
    return bodyBytes().setShort(1, n);
}

int ModeParam2::headerInitialize() {
    if (raw != nullptr) {
        for (int i = 0; i < 16; ++i) {
            raw->set(i, 0);
        }
        raw->set(7, 8);
    }
    return 0;
}

int ModeParam2::getExtCode() const {
    return bodyBytes().get(3);
}

int ModeParam2::setBit(int pos, int bit, int on) {
    Bytes &b = bodyBytes();
    int old = b.get(pos);
    // A negative read means pos lies outside the body; bit numbers run 0-7.
    if (old < 0 || bit < 0 || bit > 7) {
        return -1;
    }
    int v = on != 0 ? (old | (1 << bit)) : (old & ~(1 << bit));
    return b.set(pos, static_cast<unsigned char>(v));
}

int ModeParam2::getCheckSum(int start, int count) const {
    const Bytes &b = bodyBytes();
    if (start < 0 || count < 0 || static_cast<long long>(start) + count >= b.getLength()) {
        return -1;
    }
    unsigned int x = 0;
    unsigned int sum = 0;
    // Example: words 0x0001 then 0x0002 give sum 3 and x 0xFFFE then 0x0001, so the result is 3
    // XOR 1 = 2.
    for (int i = 0; i < count; i += 2) {
        unsigned int w = static_cast<unsigned int>(b.getShort(start + i));
        sum = (sum + w) & 0xFFFF;
        x = ~((x << 1) ^ w) & 0xFFFF;
    }
    return static_cast<int>((sum ^ x) & 0xFFFF);
}

int ModeParam2::getCheckSum() const {
    return bodyBytes().getShort(getSumOffset());
}

int ModeParam2::setSum() {
    // Offset 0 marks a page without a checksum: nothing is stored and the enable bit stays as it
    // is.
    if (getSumOffset() == 0) {
        return 0;
    }
    int sum = getCheckSum(getSumStart(), getSumLength());
    bodyBytes().setShort(getSumOffset(), sum);
    setCheckSumEnable(1);
    return 0;
}

int ModeParam2::checkSum() {
    int subpage = getExtCode();
    // Only subpages 3-6 of page 3E are checked; any other page counts as valid.
    if (getPageCode() != 0x3E || subpage < 3 || subpage > 6) {
        return 1;
    }
    if (isCheckSum() == 0) {
        return 1;
    }
    // A range that does not fit never matches, also when the stored word lies
    // outside the body as well (both would read -1).
    int computed = getCheckSum(getSumStart(), getSumLength());
    return computed >= 0 && computed == getCheckSum() ? 1 : 0;
}

ModeParam2Base *ModeParam2Base::createModeParam2Base(Bytes *raw, const char *revision) {
    return completePage(new (std::nothrow) ModeParam2Base(raw, revision));
}
