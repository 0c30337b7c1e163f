// Graph records to and from their big-endian file form. One walk over the
// record's fields, in offset order, serves the writer and the reader; the
// explicit reserved fields of the record stand for the padding, so the
// walk's running position is the field's offset.
#include "features/performance/GraphSampleCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The record is in natural alignment, which equals the file's offsets.
static_assert(sizeof(PerformanceCollectGraphBase) == 48, "base element");
// Together with the size checks, these tie each struct offset to the order walkRecord visits
// fields. The base element is four words (0-15), two doubles (16-31) and four words (32-47), so a
// struct change that moves a field fails the build instead of shifting every later field in the
// file.
static_assert(offsetof(PerformanceCollectGraphBase, readhit) == 16, "base hit rates");
static_assert(offsetof(PerformanceCollectGraphBase, transrate) == 32, "base transfer rates");
static_assert(sizeof(PerformanceCollectGraphCache) == 16, "cache element");
static_assert(sizeof(PerformanceCollectGraphProcessor) == 16, "processor element");
static_assert(sizeof(PerformanceCollectGraphDriveOpr) == 24, "drive operation element");
static_assert(offsetof(PerformanceCollectGraphDriveOpr, tag_count) == 16, "drive tag count");
static_assert(sizeof(PerformanceCollectGraphCache2) == 40, "cache queue element");
static_assert(sizeof(PerformanceCollectGraphLUEx) == 8, "LU tag element");
static_assert(sizeof(PerformanceCollectGraphCachePartition) == 48, "partition element");
static_assert(sizeof(PerformanceCollectGraphVUBase) == 28, "vendor-unique element");
static_assert(sizeof(PerformanceCollectGraphVUPort) == 56, "vendor-unique port");
static_assert(sizeof(PerformanceCollectGraphVULU) == 28, "vendor-unique LU");
// The part offsets also give the element counts: (264 - 72) / 48 = 4 ports, (196872 - 264) / 48 =
// 4,096 LUs, (218872 - 197272) / 48 = 450 drive elements, (234008 - 229688) / 48 = 90 RAID groups.
static_assert(offsetof(PerformanceCollectGraph, port) == 72, "port part");
static_assert(offsetof(PerformanceCollectGraph, lu) == 264, "LU part");
static_assert(offsetof(PerformanceCollectGraph, cache) == 196872, "cache part");
static_assert(offsetof(PerformanceCollectGraph, backend) == 196888, "back-end part");
static_assert(offsetof(PerformanceCollectGraph, drive) == 197272, "drive part");
static_assert(offsetof(PerformanceCollectGraph, processor) == 218872, "processor part");
static_assert(offsetof(PerformanceCollectGraph, driveopr) == 218888, "drive operation part");
static_assert(offsetof(PerformanceCollectGraph, rg) == 229688, "RAID-group part");
static_assert(offsetof(PerformanceCollectGraph, cache2) == 234008, "cache queue part");
static_assert(offsetof(PerformanceCollectGraph, luex) == 234048, "LU tag part");
static_assert(offsetof(PerformanceCollectGraph, cachepartition) == 266816, "partition part");
static_assert(offsetof(PerformanceCollectGraph, vu_port) == 268352, "vendor-unique port part");
static_assert(offsetof(PerformanceCollectGraph, vu_lu) == 268576, "vendor-unique LU part");
static_assert(sizeof(PerformanceCollectGraph) == kGraphRecordBytes, "graph record");

// LUs of a "1.00" record.
const int kFirstLayoutLUs = 2048;

// Writes fields big-endian at the running position.
struct Writer {
    // Running output position. The caller supplies kGraphRecordBytes writable bytes, since no
    // write here is bounds-checked.
    unsigned char *at;

    // Most significant byte first: 0x01020304 is stored as 01 02 03 04, then the position moves
    // past the four bytes.
    void u32(std::uint32_t v) {
        at[0] = static_cast<unsigned char>(v >> 24);
        at[1] = static_cast<unsigned char>(v >> 16);
        at[2] = static_cast<unsigned char>(v >> 8);
        at[3] = static_cast<unsigned char>(v);
        at += 4;
    }
    void word(const unsigned int &v) { u32(v); }
    // The cast keeps the two's-complement bits, so -1 is written as FF FF FF FF and read back as
    // -1 by Reader::word(int &).
    void word(const int &v) { u32(static_cast<std::uint32_t>(v)); }
    // memcpy takes the double's bit pattern without aliasing the object. The high 32 bits go
    // first, so the eight bytes hold the whole value in big-endian order.
    void real(const double &v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(static_cast<std::uint32_t>(bits >> 32));
        u32(static_cast<std::uint32_t>(bits));
    }
    // Padding is written as zero whatever the record holds.
    void pad(const unsigned int &) { u32(0); }
};

// Reads fields big-endian from the running position; a field the input
// does not hold whole is left as it is (zero).
struct Reader {
    // in and size bound the input; pos is the running position, which is the field's offset in the
    // file form of the layout being read.
    const unsigned char *in;
    std::size_t size;
    std::size_t pos = 0;

    // True when n bytes remain at pos. On a shortfall pos jumps to size, so every later field
    // fails too and nothing is read from bytes meant for another field: with 6 bytes left a double
    // fails, and the next word fails as well instead of taking 4 of them. The pos > size test
    // keeps size - pos from wrapping.
    bool take(std::size_t n) {
        if (pos > size || size - pos < n) {
            pos = size;
            return false;
        }
        return true;
    }
    // No bound check here; every caller calls take first.
    std::uint32_t u32() {
        const unsigned char *p = in + pos;
        pos += 4;
        return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
               static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
    }
    void word(unsigned int &v) {
        if (take(4)) {
            v = u32();
        }
    }
    void word(int &v) {
        if (take(4)) {
            v = static_cast<int>(u32());
        }
    }
    void real(double &v) {
        if (take(8)) {
            // The high word is read in its own statement because the two operands of one
            // expression may be evaluated in either order.
            const std::uint64_t hi = u32();
            const std::uint64_t bits = hi << 32 | u32();
            std::memcpy(&v, &bits, sizeof v);
        }
    }
    // Padding is skipped; the record's reserved fields stay zero.
    void pad(unsigned int &) {
        // Still consumes four bytes, so the fields after the padding keep their offsets.
        if (take(4)) {
            pos += 4;
        }
    }
};

// Nine ints in struct tm member order, 36 bytes per time; the two times fill offsets 0-71.
template <typename T, typename V>
void walkTime(T &t, V &v) {
    v.word(t.tm_sec);
    v.word(t.tm_min);
    v.word(t.tm_hour);
    v.word(t.tm_mday);
    v.word(t.tm_mon);
    v.word(t.tm_year);
    v.word(t.tm_wday);
    v.word(t.tm_yday);
    v.word(t.tm_isdst);
}

// Ten fields, 48 bytes, in the order the base-element asserts pin.
template <typename B, typename V>
void walkBase(B &b, V &v) {
    v.word(b.valid);
    v.word(b.iorate);
    v.word(b.readrate);
    v.word(b.writerate);
    v.real(b.readhit);
    v.real(b.writehit);
    v.word(b.transrate);
    v.word(b.readtransrate);
    v.word(b.writetransrate);
    v.word(b.onverirate);
}

// Seven words, 28 bytes; the 64-bit times travel as separate high and low words.
template <typename B, typename V>
void walkVU(B &b, V &v) {
    v.word(b.valid);
    v.word(b.command_iorate);
    v.word(b.command_transrate);
    v.word(b.command_time_h);
    v.word(b.command_time_l);
    v.word(b.command_max_time_h);
    v.word(b.command_max_time_l);
}

// One walk serves both directions: with a const record and a Writer it encodes, with a zeroed
// record and a Reader it decodes, so the field order cannot differ between them. The layout only
// ends the walk earlier or visits fewer LUs.
template <typename G, typename V>
void walkRecord(G &g, GraphSampleLayout layout, V &v) {
    walkTime(g.mtime[0], v);
    walkTime(g.mtime[1], v);
    for (auto &e : g.port) {
        walkBase(e.base, v);
    }
    // A "1.00" record holds only LUs 0-2,047, and its cache part follows LU 2,047 directly in the
    // file. The record's other LUs are not visited, so on read they stay zero.
    const int lus = layout == GraphSampleLayout::kFirst ? kFirstLayoutLUs : QV_PFM_LUS;
    for (int j = 0; j < lus; ++j) {
        walkBase(g.lu[j].base, v);
    }
    v.word(g.cache.valid);
    v.pad(g.cache.reserved);
    v.real(g.cache.cachewritependingrate);
    for (auto &e : g.backend) {
        walkBase(e.base, v);
    }
    for (auto &unit : g.drive) {
        for (auto &e : unit) {
            walkBase(e.base, v);
        }
    }
    v.word(g.processor.valid);
    v.pad(g.processor.reserved);
    v.real(g.processor.used_rate);
    for (auto &unit : g.driveopr) {
        for (auto &e : unit) {
            v.word(e.valid);
            v.pad(e.reserved);
            v.real(e.operate_rate);
            v.word(e.tag_count);
            v.pad(e.reserved2);
        }
    }
    for (auto &e : g.rg) {
        walkBase(e.base, v);
    }
    v.word(g.cache2.valid);
    v.pad(g.cache2.reserved);
    v.real(g.cache2.cachecleanusagerate);
    v.real(g.cache2.cachemiddleusagegrate);
    v.real(g.cache2.cachephysicalusagerate);
    v.real(g.cache2.cachetotalusagerate);
    // A "1.00" record ends after the cache queues; the LU tags, partitions and vendor-unique parts
    // stay zero.
    if (layout == GraphSampleLayout::kFirst) {
        return;
    }
    for (auto &e : g.luex) {
        v.word(e.valid);
        v.word(e.tag_count);
    }
    for (auto &e : g.cachepartition) {
        v.word(e.valid);
        v.pad(e.reserved);
        v.real(e.cachewritependingrate);
        v.real(e.cachecleanusagerate);
        v.real(e.cachemiddleusagegrate);
        v.real(e.cachephysicalusagerate);
        v.real(e.cachetotalusagerate);
    }
    // "2.00"/"2.01" records end just before the vendor-unique parts.
    if (layout == GraphSampleLayout::kNoVendorUnique) {
        return;
    }
    for (auto &e : g.vu_port) {
        walkVU(e.control, v);
        walkVU(e.data_transfer, v);
    }
    for (auto &e : g.vu_lu) {
        walkVU(e.data_transfer, v);
    }
}

}  // namespace

std::size_t graphRecordBytes(GraphSampleLayout layout) {
    switch (layout) {
    case GraphSampleLayout::kCurrent:
        return kGraphRecordBytes;
    case GraphSampleLayout::kNoVendorUnique:
        // Older layouts match the current offsets up to the vendor-unique part, so the struct
        // offset is their size: 268,352.
        return offsetof(PerformanceCollectGraph, vu_port);
    case GraphSampleLayout::kFirst:
        break;
    }
    // The first layout's size is the sum of its walk: 72 time + 192 port + 2,048 × 48 LU (98,304)
    // + 16 cache + 384 back-end + 21,600 drive + 16 processor + 10,800 drive operation + 4,320
    // RAID group + 40 cache queue = 135,744.
    return 135744;
}

// A null structver returns false, and layout is written only on a match. The match is exact, so
// "3.0" or "3.00 " is refused.
bool graphSampleLayout(const char *structver, GraphSampleLayout *layout) {
    if (structver == nullptr) {
        return false;
    }
    if (std::strcmp(structver, "3.00") == 0) {
        *layout = GraphSampleLayout::kCurrent;
    } else if (std::strcmp(structver, "2.01") == 0 || std::strcmp(structver, "2.00") == 0) {
        *layout = GraphSampleLayout::kNoVendorUnique;
    } else if (std::strcmp(structver, "1.00") == 0) {
        *layout = GraphSampleLayout::kFirst;
    } else {
        return false;
    }
    return true;
}

// Always the current layout: only "3.00" records are ever written.
void encodeGraphRecord(const PerformanceCollectGraph &record, unsigned char *out) {
    Writer w{out};
    walkRecord(record, GraphSampleLayout::kCurrent, w);
}

// Controller 1's record starts at byte 383,264, right after controller 0's.
void encodeGraphSample(const PerformanceCollectGraph &ctl0, const PerformanceCollectGraph &ctl1,
                       unsigned char *out) {
    encodeGraphRecord(ctl0, out);
    encodeGraphRecord(ctl1, out + kGraphRecordBytes);
}

std::size_t decodeGraphRecord(const unsigned char *in, std::size_t size, GraphSampleLayout layout,
                              PerformanceCollectGraph *out) {
    // Zeroing first is what leaves absent parts, skipped padding and fields past a short input at
    // zero.
    std::memset(out, 0, sizeof *out);
    const std::size_t bytes = graphRecordBytes(layout);
    // The reader is bounded by the smaller of size and the layout's record size, so an input
    // holding two records back to back is not read past the first.
    Reader r{in, size < bytes ? size : bytes};
    walkRecord(*out, layout, r);
    // r.size is that bound, not a count of decoded bytes: 1,000 input bytes for a "1.00" record
    // return 1,000, and 200,000 bytes return 135,744.
    return r.size;
}
