// Page 3E/03 against the simulated array: read through Unit::modeSense with
// its checksum verified, written back through Unit::modeSelect with the
// checksum computed (the array checks it with its own rule), on the QV600
// layout (flags in byte 7) and the QV700 layout (flags in byte 8).
#include <gtest/gtest.h>

#include <cstring>

#include "brelmox/results.h"
#include "pages/ModeParam3E03.h"
#include "tests/pagewire/PageWire.h"

namespace {

using pagewire::PageWireTest;
using pagewire::reply;
using pagewire::wordAt;

// Uses PageWireTest's startModel, readPage, writePage, storedBody and svplog against the simulated
// array.
class ModeParam3E03WireTest : public PageWireTest {};

// The QV600 page from its byte table: checksum word at 520 over 8-519.
arraysim::Bytes qv600Body(std::uint8_t flags, bool withSum) {
    // The length word at byte 1 is 525, three less than the 528 bytes.
    arraysim::PageBuilder b(528);
    b.u8(0, 0x3E).u16(1, 525).u8(3, 0x03).u8(7, flags);
    b.bytes(8, arraysim::hex("10 20 30 40 50 60 70 80 90 A0 B4 9B"));  // 18: delay, 19: config 9
    b.text(24, "R6M6", 4).text(40, "VENDOR06", 8).text(72, "QV600 FIBRE", 16, 0);
    b.text(104, "60000001", 8).text(232, "array web title", 32, 0);
    // Leaving the word at zero lets the write test build an expected body whose checksum bytes are
    // zero.
    if (withSum) {
        b.checksum(0, 520, 8, 512);
    }
    return b.data();
}

TEST_F(ModeParam3E03WireTest, ReadVerifiesTheChecksum) {
    startModel("QV600");
    // Flags 0x20 and a correct checksum, so the read below succeeds.
    sim_->setPage(0, 0x3E, 0x03, reply(qv600Body(0x20, true)));
    // Eight-character fields plus a terminating zero.
    char vendor[9] = {};
    char serial[9] = {};
    int delay = -1;
    int config9 = -1;
    ASSERT_EQ(readPage(0x03,
                       [&](ModeParam *p) {
                           auto &page = dynamic_cast<ModeParam3E03QV600 &>(*p);
                           page.getVendorType(vendor);
                           page.getSerialNo(serial);
                           delay = page.getShutdownDelayTime();
                           config9 = page.getConfigParameter(9);
                           return 0;
                       }),
              0);
    EXPECT_STREQ(vendor, "VENDOR06");
    EXPECT_STREQ(serial, "60000001");
    EXPECT_EQ(delay, 0xB4);
    EXPECT_EQ(config9, 0x9B);

    arraysim::Bytes bad = qv600Body(0x20, true);
    // Flips the top bit of the checksum word's second byte, so the stored sum no longer matches
    // bytes 8-519.
    bad[521] ^= 0x80;
    sim_->setPage(0, 0x3E, 0x03, reply(bad));
    bool converted = false;
    EXPECT_EQ(readPage(0x03,
                       [&](ModeParam *) {
                           converted = true;
                           return 0;
                       }),
              QV_ERR_INTERFACE);
    // The check fails before conversion, so the callback never runs.
    EXPECT_FALSE(converted);
    EXPECT_NE(svplog().find("ModeSense(3E_03H): check sum error"), std::string::npos);
}

TEST_F(ModeParam3E03WireTest, WriteStoresTheChecksumTheArrayAccepts) {
    startModel("QV600");
    // The simulated array checks subpage 03's sum itself: flags in byte 7, word at 520, over the
    // 512 bytes from 8. Any mismatch shows up in violations(0).
    checkSumsOf(0x03, 7, 520, 8, 512);
    // Sent with no checksum and flags 0, so the write must compute the word and set the flag
    // itself.
    sim_->setPage(0, 0x3E, 0x03, reply(qv600Body(0x00, false)));
    ASSERT_EQ(writePage(0x03,
                        [](ModeParam *p) {
                            auto &page = dynamic_cast<ModeParam3E03 &>(*p);
                            // The bitwise | runs both setters and gives nonzero if either fails.
                            return page.setVendorType("NEWVEND") | page.setShutdownDelayTime(0x1E);
                        }),
              0);
    EXPECT_TRUE(sim_->violations(0).empty());

    // Expected body: flags 0x20, delay 0x1E at 18, and the vendor field at 40-47 holding NEWVEND
    // and a zero byte.
    arraysim::Bytes want = qv600Body(0x20, false);
    want[18] = 0x1E;
    std::memcpy(want.data() + 40, "NEWVEND\0", 8);
    arraysim::Bytes stored = storedBody(0x03);
    ASSERT_EQ(stored.size(), want.size());
    // The word is checked against a sum over want, then zeroed so the rest compares byte for byte
    // with want, whose word is zero.
    EXPECT_EQ(wordAt(stored, 520), arraysim::pageChecksum(want, 8, 512));
    stored[520] = stored[521] = 0;
    EXPECT_EQ(arraysim::toHex(stored), arraysim::toHex(want));

    char vendor[9] = {};
    // Reading back verifies the stored checksum again.
    EXPECT_EQ(readPage(0x03,
                       [&](ModeParam *p) {
                           return dynamic_cast<ModeParam3E03 &>(*p).getVendorType(vendor);
                       }),
              0);
    EXPECT_STREQ(vendor, "NEWVEND");
}

// The QV700 page: flags in byte 8, checksum word at 524 over 12-523.
arraysim::Bytes qv700Body(std::uint8_t flags) {
    arraysim::PageBuilder b(528);
    // Byte 7 stays 0; the write must put its flags in byte 8.
    b.u8(0, 0x3E).u16(1, 525).u8(3, 0x03).u8(8, flags);
    b.bytes(12, arraysim::hex("C0 C1 C2 C3 C4")).u8(22, 0x2D);
    b.text(28, "R7M7", 4).text(44, "VENDOR07", 8).text(76, "QV700 FIBRE", 16, 0);
    return b.data();
}

TEST_F(ModeParam3E03WireTest, QV700RoundTripWithTheFlagsInByte8) {
    startModel("QV700");
    // QV700 layout for the array's check: flags in byte 8, word at 524, 512 bytes from 12.
    checkSumsOf(0x03, 8, 524, 12, 512);
    sim_->setPage(0, 0x3E, 0x03, reply(qv700Body(0x00)));
    ASSERT_EQ(writePage(0x03,
                        [](ModeParam *p) {
                            auto &page = dynamic_cast<ModeParam3E03QV700 &>(*p);
                            return page.setFibreProductType("QV700 NEW") | page.setCheckOnly(1);
                        }),
              0);
    EXPECT_TRUE(sim_->violations(0).empty());
    arraysim::Bytes stored = storedBody(0x03);
    ASSERT_EQ(stored.size(), 528u);
    EXPECT_EQ(stored[7], 0x00);
    EXPECT_EQ(stored[8], 0x60);  // check only, checksum present
    EXPECT_EQ(wordAt(stored, 524), arraysim::pageChecksum(stored, 12, 512));
    // The 16-byte product field at 76 holds the nine characters of "QV700 NEW" followed by seven
    // zeros.
    EXPECT_EQ(arraysim::toHex(arraysim::Bytes(stored.begin() + 76, stored.begin() + 92)),
              "51 56 37 30 30 20 4E 45 57 00 00 00 00 00 00 00");

    int delay = -1;
    EXPECT_EQ(readPage(0x03,
                       [&](ModeParam *p) {
                           delay = dynamic_cast<ModeParam3E03 &>(*p).getShutdownDelayTime();
                           return 0;
                       }),
              0);
    // The delay at byte 22 (0x2D) comes back unchanged by the write.
    EXPECT_EQ(delay, 0x2D);
}

}  // namespace
