// Page 3E/06 against the simulated array: the SNMP images read, and written
// back with a new configuration image and its valid flag; no checksum.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pages/ModeParam3E06.h"
#include "tests/pagewire/PageWire.h"

namespace {

using pagewire::PageWireTest;
using pagewire::reply;

class ModeParam3E06WireTest : public PageWireTest {};

// 4372 bytes with length 4369 at byte 1. Flag byte 15 is 0x02, the configuration image starts at
// 16 and the name at 4112.
arraysim::Bytes snmpBody() {
    arraysim::PageBuilder b(4372);
    b.u8(0, 0x3E).u16(1, 4369).u8(3, 0x06).u8(15, 0x02);
    b.text(16, "community public\n", 17).text(4112, "array-01", 8);
    return b.data();
}

TEST_F(ModeParam3E06WireTest, ImagesRoundTrip) {
    startModel("ZI400");
    // No checksum check is set up; this page carries none.
    sim_->setPage(0, 0x3E, 0x06, reply(snmpBody()));
    std::string config;
    ASSERT_EQ(
        readPage(0x06,
                 [&](ModeParam *p) {
                     EXPECT_EQ(dynamic_cast<ModeParam3E06 *>(p) != nullptr, true);
                     // assign stops at the first zero byte, so the expectation also shows the
                     // image is followed by a zero.
                     config.assign(reinterpret_cast<const char *>(p->getBody()->getBytes()) + 16);
                     return 0;
                 }),
        0);
    EXPECT_EQ(config, "community public\n");

    const char image[] = "community private\ntrap 10.0.0.1\n";
    ASSERT_EQ(writePage(0x06,
                        [&](ModeParam *p) {
                            auto &page = dynamic_cast<ModeParam3E06 &>(*p);
                            Bytes *body = page.getBody();
                            // Clears the whole image area first, so the 32-byte new image ends in
                            // zeros and no tail of the old one remains.
                            std::memset(body->getBytes() + 16, 0, ModeParam3E06::kConfigImageSize);
                            std::memcpy(body->getBytes() + 16, image, sizeof image - 1);
                            // Sets the 0x01 bit of byte 15, which holds 0x03 after the write.
                            return page.setValidFlag(1);
                        }),
              0);
    arraysim::Bytes want = snmpBody();
    want[15] = 0x03;  // the name flag the page came with is kept
    std::memset(want.data() + 16, 0, 17);
    std::memcpy(want.data() + 16, image, sizeof image - 1);
    // The whole stored body is compared; there is no checksum word to mask.
    EXPECT_EQ(arraysim::toHex(storedBody(0x06)), arraysim::toHex(want));
}

}  // namespace
