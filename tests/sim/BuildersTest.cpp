// The simulator's byte builders: page checksum, reply headers, sense data, and the checksum
// check of MODE SELECT.
#include <gtest/gtest.h>

#include "sim/ArraySim.h"
#include "tests/sim/SimClient.h"
#include "tests/support/Loopback.h"

using arraysim::Bytes;
using arraysim::hex;
using arraysim::PageBuilder;
using arraysim::toHex;

// Each case gives a body, a start and a count, and the value pageChecksum must return for that
// range.
TEST(SimBuilders, PageChecksumExamples) {
    struct Case {
        const char *body;
        std::size_t start, count;
        int sum;
    };
    // In the last case the body has four bytes, so start 0 plus count 4 gives 4, which is not
    // below the length 4, and -1 comes back instead of a sum.
    const Case cases[] = {
        {"12 34 00", 0, 2, 0xFFFF},
        {"00 01 00 02 00", 0, 4, 0x0002},
        {"AA 00 00 00 00 00 00 00 00 00", 1, 8, 0x0005},
        {"00 01 00 02", 0, 4, -1},  // start + count must stay below the body length
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.body);
        EXPECT_EQ(arraysim::pageChecksum(hex(k.body), k.start, k.count), k.sum);
    }
    // Stored big-endian at the body offset given.
    Bytes b = PageBuilder(16 + 8).u16(16 + 2, 0x1234).checksum(16, 6, 2, 2).data();
    // Body offsets 2-3 hold 12 34, the same two bytes as the first case, so the sum is again
    // 0xFFFF, and it lands at body offsets 6-7.
    EXPECT_EQ(toHex(Bytes(b.begin() + 16, b.end())), "00 00 12 34 00 00 FF FF");
}

TEST(SimBuilders, ReplyHeadersAndSense) {
    EXPECT_EQ(toHex(arraysim::modeReply6(hex("39 02 AA BB"), 0x200)),
              "0F 00 00 08 00 00 00 00 00 00 02 00 39 02 AA BB");
    EXPECT_EQ(toHex(arraysim::modeReply10(hex("33 00 01 00"))),
              "00 12 00 00 00 00 00 08 00 00 00 00 00 00 00 00 33 00 01 00");
    // The sense data is 64 bytes long, and the two arguments 0x12 and 0x3456 come back side by
    // side as 12 34 56 from offset 33.
    Bytes s = arraysim::vendorSense(0x12, 0x3456);
    ASSERT_EQ(s.size(), 64u);
    EXPECT_EQ(s[2], 0x05);
    EXPECT_EQ(toHex(Bytes(s.begin() + 12, s.begin() + 14)), "9F FF");
    EXPECT_EQ(toHex(Bytes(s.begin() + 33, s.begin() + 36)), "12 34 56");
    // Input of odd length or with non-hex digits gives an empty result rather than a partial one.
    EXPECT_TRUE(hex("1").empty());
    EXPECT_TRUE(hex("zz").empty());
    // The text is cut to 8 characters, dropping the X; the builder grows to 14 bytes to fit the
    // big-endian u32, leaving bytes 0-1 zero.
    Bytes t = PageBuilder().text(2, "0712/A01X", 8).u32(10, 0x01020304).data();
    EXPECT_EQ(toHex(t), "00 00 30 37 31 32 2F 41 30 31 01 02 03 04");
}

// A checksum rule: a MODE SELECT block whose checksum is wrong is refused and reported.
TEST(SimBuilders, ModeSelectChecksumRule) {
    arraysim::Array a(testsupport::loopbackAddress(), "");
    arraysim::ControllerConfig cfg;
    // The rule ends with the same 20, 8 and 12 that are passed to checksum for the good block
    // below, so that block satisfies it.
    cfg.checksumRules.push_back({0x3E, 0x03, 7, 20, 8, 12});
    a.configure(0, cfg);
    ASSERT_TRUE(a.start());
    PageBuilder body(24);
    body.u8(0, 0x3E).u16(1, 20).u8(3, 0x03).u8(7, 0x20);
    body.u16(8, 0x1111).u16(10, 0x2222).u16(18, 0x0909);
    Bytes good =
        PageBuilder(16 + 24).u8(7, 8).bytes(16, body.data()).checksum(16, 20, 8, 12).data();
    Bytes bad = good;
    bad[16 + 21] ^= 0x01;  // the checksum's low byte
    // Round 0 sends the bad block and round 1 the good one, each over a new connection with the
    // same frames.
    for (int round = 0; round < 2; ++round) {
        const Bytes &block = round == 0 ? bad : good;
        simtest::Client c;
        ASSERT_EQ(c.connect(a.host(0), 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_EQ(c.readHex(4), "13 00 00 00");
        c.sendHex("14 00 00 0A 55 11 00 00 00 00 00 00 28 80");
        EXPECT_EQ(c.readHex(4), "23 00 00 28");
        Bytes frame = hex("29 00 00 28");
        frame.insert(frame.end(), block.begin(), block.end());
        c.send(frame);
        EXPECT_EQ(c.readHex(4), "35 00 00 00");
        c.sendHex("36 00 00 00");
        // Only the reply to the bad block differs, and the page is stored only after the good
        // round.
        EXPECT_EQ(c.readHex(6), round == 0 ? "37 00 00 60 02 00" : "37 00 00 02 00 00");
        EXPECT_EQ(a.page(0, 0x3E, 0x03).has_value(), round == 1);
    }
    // The refused block is recorded as one violation; the accepted block adds none.
    EXPECT_EQ(a.violations(0).size(), 1u);
}
