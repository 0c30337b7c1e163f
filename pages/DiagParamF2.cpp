/*
 * Builds F2 requests (a 32-bit address and a length) and reads F2 replies through per-model
 * layouts. Each layout derives from the previous one: base, then VU350 or ZI400, then the later
 * ZI400 revisions, then RE500. The reply factory picks the class, and with it the layout, from
 * characters 1 and 3 of the revision. The hash entry and the segment count are read either from
 * four single bytes, low byte first (VU350), or as one big-endian word. The block count is derived
 * from the reply size and the block size.
 */
#include "pages/DiagParamF2.h"

#include <new>

#include "core/foundation/ThreadLock.h"
#include "pages/DiagParamCreate.h"

namespace {

using F = DiagParamF2Field;

// No directory: every reading is 0 without looking at the reply.
constexpr DiagParamF2Layout baseLayout() {
    DiagParamF2Layout l;
    // none(0) yields a fixed value without reading the reply, so a base-layout page reads 0 from
    // every field.
    l[F::blockSize] = none(0);
    l[F::hashTop] = none(0);
    l[F::hashEntry] = none(0);
    l[F::segmentCount] = none(0);
    l[F::vdev] = none(0);
    l[F::qStatus] = none(0);
    l[F::traceData] = none(0);
    return l;
}
constexpr DiagParamF2Layout kBase = baseLayout();

// VU350: 112-byte directory blocks, numbers low byte first.
constexpr DiagParamF2Layout vu350Layout() {
    DiagParamF2Layout l = kBase;
    l[F::blockSize] = none(112);
    l[F::hashTop] = none(8320);
    // by(1) steps one byte per index, so index k reads byte 100 + k; lowFirst joins the four
    // bytes.
    l[F::hashEntryByte] = u8(100).by(1);
    l[F::segmentCountByte] = u8(644).by(1);
    // Index k reads byte 20 of directory block k (offset 20 + 112k). Outside the reply it reads
    // the mask, 15.
    l[F::vdev] = u8(20).by(112).masked(0x0F).outsideMasked();
    l[F::qStatus] = u8(44).by(112);
    return l;
}
constexpr DiagParamF2Layout kVU350 = vu350Layout();

// ZI400: 128-byte directory blocks, numbers big-endian.
constexpr DiagParamF2Layout zi400Layout() {
    DiagParamF2Layout l = kBase;
    l[F::blockSize] = none(128);
    l[F::hashTop] = none(11520);
    l[F::hashEntry] = u32(100);
    l[F::segmentCount] = u32(836);
    l[F::vdev] = u32(20).by(128).masked(0x3F).outsideMasked();
    l[F::qStatus] = u8(44).by(128);
    return l;
}
constexpr DiagParamF2Layout kZI400 = zi400Layout();

// Later ZI400 revisions: a larger hash table.
constexpr DiagParamF2Layout zi400x4x4Layout() {
    DiagParamF2Layout l = kZI400;
    l[F::hashTop] = none(DiagParamF2::kHashTopMax);
    return l;
}
constexpr DiagParamF2Layout kZI400x4x4 = zi400x4x4Layout();

// RE500, QV600, QV700: the reply is also read as trace data.
constexpr DiagParamF2Layout re500Layout() {
    DiagParamF2Layout l = kZI400x4x4;
    // Starts at byte 4; the caller's n gives the width on each call.
    l[F::traceData] = block(4, 1);
    return l;
}
constexpr DiagParamF2Layout kRE500 = re500Layout();

// Character k of the text as a signed character; 0 past its end or without
// a text, so a short revision is never read beyond its terminator.
signed char charAt(const char *text, int k) {
    if (text == nullptr) {
        return 0;
    }
    // Stops at a terminator that comes before position k, so a short revision yields 0 there.
    for (int i = 0; i < k; ++i) {
        if (text[i] == '\0') {
            return 0;
        }
    }
    return static_cast<signed char>(text[k]);
}

}  // namespace

DiagParamF2::DiagParamF2() : LayoutPage(kBase) {}

DiagParamF2 *DiagParamF2::createDiagParamF2(unsigned long address, int length) {
    return diagpage::request(new (std::nothrow) DiagParamF2(),
                             [&](DiagParamF2 &p) { p.initialize2(address, length); });
}

int DiagParamF2::initialize2(unsigned long address, int length) {
    initialize(0xF2, 10);
    raw->setLong(4, static_cast<unsigned int>(address & 0xFFFFFFFFul));
    raw->setShort(8, length);
    return 0;
}

DiagParamF2 *DiagParamF2::createDiagParamF2(Bytes *data, const char *revision) {
    const signed char c1 = charAt(revision, 1);
    const signed char c3 = charAt(revision, 3);
    DiagParamF2 *page = nullptr;
    // Examples: "x3.." gives VU350; "x4x2" gives ZI400 (and so does "x4" alone, whose character 3
    // reads as 0); "x4x7" gives the later ZI400 layout; "x5.." gives RE500.
    if (c1 == '3') {
        page = DiagParamF2VU350::createDiagParamF2VU350(data, revision);
    } else if (c1 == '4' && c3 <= '3') {
        page = DiagParamF2ZI400::createDiagParamF2ZI400(data, revision);
    } else if (c1 == '4') {
        page = DiagParamF2ZI400x4x4::createDiagParamF2ZI400x4x4(data, revision);
    } else if (c1 > '4') {
        page = DiagParamF2RE500::createDiagParamF2RE500(data, revision);
    } else {
        // No object is built here, so data stays with the caller and nothing is thrown.
        return nullptr;
    }
    null_check(page);
    return page;
}

int DiagParamF2::lowFirst(F bytesField) const {
    // Four byte reads added as b0 + 256 b1 + 65536 b2 + 16777216 b3, a byte
    // outside the reply counting as -1; the sum is taken as 32 bits.
    long long sum = 0;
    // Bytes 01 02 00 00 give 1 + 512 = 513. With all four bytes outside the reply, the sum is -1 -
    // 256 - 65536 - 16777216 = -16843009.
    for (int k = 3; k >= 0; --k) {
        sum = sum * 256 + num(bytesField, k);
    }
    return static_cast<int>(static_cast<unsigned int>(sum & 0xFFFFFFFFll));
}

int DiagParamF2::getHashEntry() const {
    // Only the VU350 layout sets the byte field. Every other layout reads hashEntry: 0 in the base
    // layout, or a big-endian word at byte 100.
    return field(F::hashEntryByte).present() ? lowFirst(F::hashEntryByte) : num(F::hashEntry);
}

int DiagParamF2::getSegmentCount() const {
    return field(F::segmentCountByte).present() ? lowFirst(F::segmentCountByte)
                                                : num(F::segmentCount);
}

int DiagParamF2::getTraceData(char *buf, int n) const {
    const PageField &start = field(F::traceData);
    if (!start.present()) {
        // Every layout but RE500 lands here and returns the field's fixed value, without touching
        // buf.
        return start.absent;
    }
    if (buf == nullptr) {
        return -1;
    }
    // The field is copied so the shared constexpr layout is not changed by the caller's width.
    PageField f = start;
    f.width = n;
    return readBlock(bytes(), f, buf);
}

int DiagParamF2::getBlockCount() const {
    const int size = getBlockSize();
    // Drops the 4-byte header. A 452-byte VU350 reply gives (452 - 4) / 112 = 4 blocks. A block
    // size of 0 (base layout) gives 0 without dividing.
    return size > 0 ? (getSize() - 4) / size : 0;
}

DiagParamF2VU350::DiagParamF2VU350(Bytes *data, const char *revision)
    : DiagParamF2(data, revision, kVU350) {}

DiagParamF2VU350 *DiagParamF2VU350::createDiagParamF2VU350(Bytes *data, const char *revision) {
    return diagpage::received(new (std::nothrow) DiagParamF2VU350(data, revision));
}

DiagParamF2ZI400::DiagParamF2ZI400(Bytes *data, const char *revision)
    : DiagParamF2(data, revision, kZI400) {}

DiagParamF2ZI400 *DiagParamF2ZI400::createDiagParamF2ZI400(Bytes *data, const char *revision) {
    return diagpage::received(new (std::nothrow) DiagParamF2ZI400(data, revision));
}

DiagParamF2ZI400x4x4::DiagParamF2ZI400x4x4(Bytes *data, const char *revision)
    : DiagParamF2ZI400(data, revision, kZI400x4x4) {}

DiagParamF2ZI400x4x4 *DiagParamF2ZI400x4x4::createDiagParamF2ZI400x4x4(Bytes *data,
                                                                       const char *revision) {
    return diagpage::received(new (std::nothrow) DiagParamF2ZI400x4x4(data, revision));
}

DiagParamF2RE500::DiagParamF2RE500(Bytes *data, const char *revision)
    : DiagParamF2ZI400x4x4(data, revision, kRE500) {}

DiagParamF2RE500 *DiagParamF2RE500::createDiagParamF2RE500(Bytes *data, const char *revision) {
    return diagpage::received(new (std::nothrow) DiagParamF2RE500(data, revision));
}
