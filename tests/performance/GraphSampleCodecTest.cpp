// The file form of graph records: big-endian words and doubles at the
// record's offsets, padding zero, read back in the current and the two older
// layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/performance/GraphSampleCodec.h"

namespace graphsamplecodectest {

using Buffer = std::vector<unsigned char>;

// Bytes of a hex text ("40 29 00"; blanks ignored).
Buffer hex(const std::string &text) {
    // Blanks are dropped and digits are read in pairs, so a lone digit left at the end is ignored.
    Buffer out;
    std::string digits;
    for (char ch : text) {
        if (ch != ' ')
            digits += ch;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// Writes uppercase byte pairs separated by blanks and stops at the end of the buffer, so a range
// past the end gives a shorter string.
std::string hexAt(const Buffer &b, std::size_t at, std::size_t n) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = at; i < at + n && i < b.size(); ++i) {
        if (!out.empty())
            out += ' ';
        out += kDigits[b[i] >> 4];
        out += kDigits[b[i] & 0xF];
    }
    return out;
}

// Writes the bytes of a hex text at the offset, with no check against the buffer's size.
void put(Buffer &b, std::size_t at, const std::string &text) {
    const Buffer bytes = hex(text);
    std::memcpy(b.data() + at, bytes.data(), bytes.size());
}

std::unique_ptr<PerformanceCollectGraph> zeroRecord() {
    std::unique_ptr<PerformanceCollectGraph> g(new PerformanceCollectGraph());
    // The memset also zeroes padding, so a byte comparison of whole records means only the fields
    // differ.
    std::memset(g.get(), 0, sizeof *g);
    return g;
}

// One distinct value in every part, and set padding (written as zero).
void fillEveryPart(PerformanceCollectGraph &g) {
    g.mtime[1].tm_year = 126;
    g.port[1].base.iorate = 0x01020304;
    g.port[1].base.readhit = 12.5;
    g.lu[4095].base.onverirate = 0x0A0B0C0D;
    g.cache.valid = 1;
    // The reserved words are set to all ones so the test can show that padding is written as zero
    // and decoded as zero.
    g.cache.reserved = 0xFFFFFFFF;
    g.cache.cachewritependingrate = 25.0;
    g.backend[7].base.transrate = 0x11;
    g.drive[29][14].base.writerate = 0x22;
    g.processor.used_rate = 85.0;
    g.driveopr[1][2].operate_rate = 50.0;
    g.driveopr[1][2].tag_count = 0x33;
    g.driveopr[1][2].reserved2 = 0xFFFFFFFF;
    g.rg[89].base.iorate = 0x44;
    g.cache2.cachetotalusagerate = 100.0;
    g.luex[4095].tag_count = -2;
    g.cachepartition[31].cachephysicalusagerate = 0.5;
    g.cachepartition[31].reserved = 0xFFFFFFFF;
    g.vu_port[3].data_transfer.command_max_time_l = 0x55;
    g.vu_lu[4095].data_transfer.command_transrate = 0x66;
}

struct Expected {
    std::size_t offset;
    const char *bytes;
};

// Offsets from the record's table: part offset + element x size + field.
const Expected kEveryPart[] = {
    {56, "00 00 00 7E"},                   // mtime[1].tm_year
    {124, "01 02 03 04"},                  // port[1] iorate
    {136, "40 29 00 00 00 00 00 00"},      // port[1] readhit 12.5
    {196868, "0A 0B 0C 0D"},               // lu[4095] onverirate
    {196872, "00 00 00 01 00 00 00 00"},   // cache valid, padding
    {196880, "40 39 00 00 00 00 00 00"},   // cache write pending 25
    {197256, "00 00 00 11"},               // backend[7] transrate
    {218836, "00 00 00 22"},               // drive[29][14] writerate
    {218880, "40 55 40 00 00 00 00 00"},   // processor 85
    {219304, "40 49 00 00 00 00 00 00 00 00 00 33 00 00 00 00"},  // driveopr[1][2]
    {233964, "00 00 00 44"},               // rg[89] iorate
    {234040, "40 59 00 00 00 00 00 00"},   // cache2 total 100
    {266812, "FF FF FF FE"},               // luex[4095] tag count -2
    {268308, "00 00 00 00"},               // cachepartition[31] padding
    {268336, "3F E0 00 00 00 00 00 00"},   // cachepartition[31] physical 0.5
    {268572, "00 00 00 55"},               // vu_port[3] transfer max time low
    {383244, "00 00 00 66"},               // vu_lu[4095] transfer rate
};

TEST(GraphSampleCodec, EveryPartAtItsOffsetBigEndianAndBack) {
    std::unique_ptr<PerformanceCollectGraph> g = zeroRecord();
    fillEveryPart(*g);
    // The buffer starts as 0xCD bytes, so a byte the encoder failed to write would show up in the
    // nonzero count.
    Buffer bytes(kGraphRecordBytes, 0xCD);
    encodeGraphRecord(*g, bytes.data());
    std::size_t nonZero = 0;
    for (unsigned char b : bytes)
        nonZero += b != 0;
    // For example, mtime tm_year 126 is 00 00 00 7E and adds one byte, 12.5 is 40 29 ... and adds
    // two; the listed values add up to 33 nonzero bytes.
    EXPECT_EQ(33u, nonZero);  // the bytes listed below, nothing else
    for (const Expected &e : kEveryPart) {
        // The wanted text is passed through hexAt too, so both sides share the same spacing and
        // case.
        const std::string want = hexAt(hex(e.bytes), 0, 64);
        EXPECT_EQ(want, hexAt(bytes, e.offset, hex(e.bytes).size())) << "offset " << e.offset;
    }

    std::unique_ptr<PerformanceCollectGraph> back = zeroRecord();
    // The target starts as 0x5A bytes, so decoding has to write every byte of the record.
    std::memset(back.get(), 0x5A, sizeof *back);
    EXPECT_EQ(kGraphRecordBytes,
              decodeGraphRecord(bytes.data(), bytes.size(), GraphSampleLayout::kCurrent, back.get()));
    // Decoding gives zero padding, so the source's reserved words are zeroed before the whole
    // records are compared.
    g->cache.reserved = g->driveopr[1][2].reserved2 = g->cachepartition[31].reserved = 0;
    EXPECT_EQ(0, std::memcmp(g.get(), back.get(), sizeof *g));
}

TEST(GraphSampleCodec, ASampleIsControllerZeroThenOne) {
    std::unique_ptr<PerformanceCollectGraph> a = zeroRecord();
    std::unique_ptr<PerformanceCollectGraph> b = zeroRecord();
    a->cache.valid = 1;
    b->cache.valid = 2;
    Buffer bytes(2 * kGraphRecordBytes);
    encodeGraphSample(*a, *b, bytes.data());
    // A sample is two records of 383264 bytes, with controller 1's record starting at 383264.
    EXPECT_EQ(766528u, bytes.size());
    EXPECT_EQ("00 00 00 01", hexAt(bytes, 196872, 4));
    EXPECT_EQ("00 00 00 02", hexAt(bytes, 383264 + 196872, 4));
}

TEST(GraphSampleCodec, LayoutsOfTheStoreVersions) {
    const struct {
        const char *version;
        bool known;
        std::size_t bytes;
    } cases[] = {{"3.00", true, 383264}, {"2.01", true, 268352}, {"2.00", true, 268352},
                 {"1.00", true, 135744}, {"3.01", false, 0},     {"", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        GraphSampleLayout layout = GraphSampleLayout::kCurrent;
        // Unknown version strings and a null pointer are refused; "2.00" and "2.01" share one
        // size, and "1.00" is the smallest.
        ASSERT_EQ(c.known, graphSampleLayout(c.version, &layout));
        if (c.known) {
            EXPECT_EQ(c.bytes, graphRecordBytes(layout));
        }
    }
    GraphSampleLayout layout;
    EXPECT_FALSE(graphSampleLayout(nullptr, &layout));
}

TEST(GraphSampleCodec, OlderLayoutsReadIntoTheCurrentRecord) {
    // "2.01": no vendor-unique parts.
    Buffer second(268352, 0);
    put(second, 234092, "00 00 00 07");  // luex[5].tag_count
    put(second, 266864, "00 00 00 0F");  // cachepartition[1].valid
    std::unique_ptr<PerformanceCollectGraph> g = zeroRecord();
    std::memset(g.get(), 0x5A, sizeof *g);
    // A layout without the VU parts decodes its 268352 bytes, and every part it lacks must come
    // out zero even though the record started as 0x5A bytes.
    EXPECT_EQ(268352u, decodeGraphRecord(second.data(), second.size(),
                                         GraphSampleLayout::kNoVendorUnique, g.get()));
    std::unique_ptr<PerformanceCollectGraph> want = zeroRecord();
    want->luex[5].tag_count = 7;
    want->cachepartition[1].valid = 15;
    EXPECT_EQ(0, std::memcmp(want.get(), g.get(), sizeof *g));

    // "1.00": LUs 0-2,047, nothing after the cache queues.
    Buffer first(135744 + 100, 0x77);  // bytes beyond the record are not read
    std::memset(first.data(), 0, 135744);
    put(first, 98524, "00 00 00 09");   // lu[2047].iorate
    put(first, 98568, "00 00 00 01");   // cache.valid
    put(first, 131388, "00 00 00 03");  // rg[0].iorate
    put(first, 135704, "00 00 00 0F");  // cache2.valid
    EXPECT_EQ(135744u,
              decodeGraphRecord(first.data(), first.size(), GraphSampleLayout::kFirst, g.get()));
    want = zeroRecord();
    want->lu[2047].base.iorate = 9;
    want->cache.valid = 1;
    want->rg[0].base.iorate = 3;
    want->cache2.valid = 15;
    EXPECT_EQ(0, std::memcmp(want.get(), g.get(), sizeof *g));
}

TEST(GraphSampleCodec, AShortInputLeavesTheRestZero) {
    Buffer bytes(998, 0);
    put(bytes, 76, "00 00 00 0A");  // port[0].iorate
    put(bytes, 992, "00 00 00 05");  // lu[15].readrate, whole
    put(bytes, 996, "FF FF");        // lu[15].writerate, cut off
    std::unique_ptr<PerformanceCollectGraph> g = zeroRecord();
    // A short input decodes only whole fields: the four bytes at 992 are read and the two cut-off
    // bytes at 996 are dropped, but the call still returns all 998 bytes it was given.
    EXPECT_EQ(998u, decodeGraphRecord(bytes.data(), bytes.size(), GraphSampleLayout::kCurrent,
                                      g.get()));
    std::unique_ptr<PerformanceCollectGraph> want = zeroRecord();
    want->port[0].base.iorate = 10;
    want->lu[15].base.readrate = 5;
    EXPECT_EQ(0, std::memcmp(want.get(), g.get(), sizeof *g));
    // An empty input returns 0 and leaves the record zero, clearing the port value from the decode
    // before.
    EXPECT_EQ(0u, decodeGraphRecord(bytes.data(), 0, GraphSampleLayout::kCurrent, g.get()));
    EXPECT_EQ(0u, g->port[0].base.iorate);
}

}  // namespace graphsamplecodectest
