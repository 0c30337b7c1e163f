// Vendor pages keyed by a choice of qualifier bytes: a QV700 read (E1) and write
// (E0) whose flag byte differs reach the same stored page, and an address with
// no page is refused as the array would refuse it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/ArraySim.h"
#include "tests/sim/SimClient.h"
#include "tests/support/Loopback.h"

using arraysim::Array;
using arraysim::Bytes;
using arraysim::hex;
using arraysim::toHex;
using simtest::Client;

namespace {

using Qualifiers = std::array<std::uint8_t, 6>;

// A page-3E block: 16-byte header (block descriptor length 8), then the body
// 3E, page length, subpage and the fill bytes.
Bytes vendorBlock(std::uint8_t subpage, const std::string &fill) {
    Bytes body = hex("3E 00 24 " + toHex(Bytes{subpage}) + " " + fill);
    body.resize(40, 0);
    Bytes block = hex("00 36 00 00 00 00 00 08 00 00 00 00 00 00 00 00");
    block.insert(block.end(), body.begin(), body.end());
    return block;
}

std::string cdbOf(const char *opcode, std::uint8_t subpage, const Qualifiers &q,
                  std::size_t length) {
    Bytes cdb = hex(std::string(opcode) + " 00 3E");
    cdb.push_back(subpage);
    cdb.insert(cdb.end(), q.begin(), q.end());
    for (int shift = 24; shift >= 0; shift -= 8) {
        cdb.push_back(static_cast<std::uint8_t>(length >> shift));
    }
    cdb.push_back(0);
    cdb.push_back(0);
    return "14 00 00 10 " + toHex(cdb);
}

void goodTail(Client &c) {
    EXPECT_EQ(c.readHex(4), "35 00 00 00");
    c.sendHex("36 00 00 00");
    EXPECT_EQ(c.readHex(6), "37 00 00 02 00 00");
    c.sendHex("38 00 00 00");
    EXPECT_EQ(c.readHex(4), "99 00 00 00");
}

// A vendor read (E1) of 3E/subpage with the qualifiers. The data the
// controller sent, or empty with *sense = "key/asc/ascq" of its CHECK CONDITION.
Bytes vendorRead(const std::string &host, std::uint8_t subpage, const Qualifiers &q,
                 std::string *sense) {
    Client c;
    EXPECT_EQ(c.connect(host, 2000), 0);
    c.sendHex("91 00 00 04 11 00 00 01");
    EXPECT_EQ(c.readHex(4), "13 00 00 00");
    c.sendHex(cdbOf("E1", subpage, q, 0xFFFF));
    Bytes first = c.read(4);
    if (first.size() == 4 && first[0] == 0x35) {
        c.sendHex("36 00 00 00");
        Bytes status = c.read(100);
        EXPECT_EQ(toHex(Bytes(status.begin(), status.begin() + 6)), "37 00 00 60 02 00");
        c.sendHex("38 00 00 00");
        EXPECT_EQ(c.readHex(4), "99 00 00 00");
        char text[16];
        std::snprintf(text, sizeof text, "%X/%02X/%02X", status[6 + 2] & 0x0F, status[6 + 12],
                      status[6 + 13]);
        *sense = text;
        return Bytes();
    }
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], 0x25);
    std::size_t n = static_cast<std::size_t>(first[2]) << 8 | first[3];
    c.sendHex("26 00 00 00");
    EXPECT_EQ(c.read(4), (Bytes{0x29, 0x00, first[2], first[3]}));
    Bytes data = c.read(n);
    c.sendHex("28 00 00 00");
    goodTail(c);
    sense->clear();
    return data;
}

// A vendor write (E0) of the block to 3E/subpage with the qualifiers.
void vendorWrite(const std::string &host, std::uint8_t subpage, const Qualifiers &q,
                 const Bytes &block) {
    Client c;
    ASSERT_EQ(c.connect(host, 2000), 0);
    c.sendHex("91 00 00 04 11 00 00 01");
    EXPECT_EQ(c.readHex(4), "13 00 00 00");
    c.sendHex(cdbOf("E0", subpage, q, block.size()));
    const Bytes size = {static_cast<std::uint8_t>(block.size() >> 8),
                        static_cast<std::uint8_t>(block.size())};
    EXPECT_EQ(c.read(4), (Bytes{0x23, 0x00, size[0], size[1]}));
    Bytes piece = {0x29, 0x00, size[0], size[1]};
    piece.insert(piece.end(), block.begin(), block.end());
    c.send(piece);
    goodTail(c);
}

}  // namespace

// 3E/67 keyed by bytes 5-6 (controller x 16 + port, host group): the read
// before a write (byte 4 = 0) and the write (byte 4 = 1) meet one page.
TEST(SimVendorKey, ChosenBytesNameThePage) {
    Array a(testsupport::loopbackAddress(), "");
    const Bytes group2 = vendorBlock(0x67, "00 01 02 03");
    const Bytes group3 = vendorBlock(0x67, "00 0A 0B 0C");
    a.setVendorPage(0, 0x3E, 0x67, {0x00, 0x01, 0x02, 0, 0, 0}, group2);
    a.setVendorKeyBytes(0x3E, 0x67, {false, true, true, false, false, false});
    a.setVendorPage(0, 0x3E, 0x67, {0x00, 0x01, 0x03, 0, 0, 0}, group3);
    ASSERT_TRUE(a.start());

    std::string sense;
    EXPECT_EQ(vendorRead(a.host(0), 0x67, {0x00, 0x01, 0x02, 0, 0, 0}, &sense), group2);
    EXPECT_EQ(vendorRead(a.host(0), 0x67, {0x01, 0x01, 0x03, 0, 0, 0}, &sense), group3);
    // Bytes 7-9 are not part of the address either.
    EXPECT_EQ(vendorRead(a.host(0), 0x67, {0x00, 0x01, 0x02, 0x55, 0, 0}, &sense), group2);

    const Bytes changed = vendorBlock(0x67, "01 FF FF 00");
    vendorWrite(a.host(0), 0x67, {0x01, 0x01, 0x02, 0, 0, 0}, changed);
    EXPECT_EQ(a.vendorPage(0, 0x3E, 0x67, {0x00, 0x01, 0x02, 0, 0, 0}), changed);
    EXPECT_EQ(a.vendorPage(0, 0x3E, 0x67, {0x01, 0x01, 0x02, 0, 0, 0}), changed);
    EXPECT_EQ(a.vendorPage(0, 0x3E, 0x67, {0x00, 0x01, 0x03, 0, 0, 0}), group3);

    // An address without a page: 5/24/00, and no violation.
    EXPECT_TRUE(vendorRead(a.host(0), 0x67, {0x00, 0x11, 0x02, 0, 0, 0}, &sense).empty());
    EXPECT_EQ(sense, "5/24/00");
    EXPECT_TRUE(a.waitIdle());
    EXPECT_EQ(a.violations(0), std::vector<std::string>());
    // The write named a stored page: nothing went to the plain store.
    EXPECT_FALSE(a.page(0, 0x3E, 0x67).has_value());
}

// A subpage without a choice keeps keying by all six bytes: another flag byte
// names no page, and the lost qualifiers are noted.
TEST(SimVendorKey, OtherSubpagesKeyByAllSixBytes) {
    Array a(testsupport::loopbackAddress(), "");
    a.setVendorKeyBytes(0x3E, 0x95, {false, true, false, false, false, false});
    const Bytes stored = vendorBlock(0x66, "07");
    a.setVendorPage(0, 0x3E, 0x66, {0x00, 0x01, 0, 0, 0, 0}, stored);
    ASSERT_TRUE(a.start());

    std::string sense;
    EXPECT_EQ(vendorRead(a.host(0), 0x66, {0x00, 0x01, 0, 0, 0, 0}, &sense), stored);
    EXPECT_TRUE(vendorRead(a.host(0), 0x66, {0x01, 0x01, 0, 0, 0, 0}, &sense).empty());
    EXPECT_EQ(sense, "5/24/00");
    EXPECT_TRUE(a.waitIdle());
    EXPECT_EQ(a.violations(0).size(), 1u);
}
