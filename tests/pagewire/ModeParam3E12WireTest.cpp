// Page 3E/12 against the simulated array: a QV600H page (revision from "x658"
// on: 248 bytes) read through Unit::modeSense and written back unchanged
// through Unit::modeSelect.
#include <gtest/gtest.h>

#include "pages/ModeParam3E12.h"
#include "tests/pagewire/PageWire.h"

namespace {

using pagewire::PageWireTest;
using pagewire::reply;

class ModeParam3E12WireTest : public PageWireTest {};

// `u16(1, 245)` is the page length, which leaves out the first 3 bytes (248 − 3). Entry 29 starts
// at 8 + 8 × 29 = 240 and fills the last 8 bytes. Calling this twice gives the same bytes, which
// is what the round-trip comparison relies on.
arraysim::Bytes sparesBody() {
    arraysim::PageBuilder b(248);
    b.u8(0, 0x3E).u16(1, 245).u8(3, 0x12).u8(7, 2);
    b.bytes(8, arraysim::hex("02 00 05 01 07 02 00 00"));
    b.bytes(8 + 8 * 29, arraysim::hex("01 00 0E 1D 00 00"));
    return b.data();
}

TEST_F(ModeParam3E12WireTest, SparesRoundTrip) {
    startModel("QV600H");  // revision "065C/M"
    sim_->setPage(0, 0x3E, 0x12, reply(sparesBody()));
    int count = -1, recoveryHDU = -1, lastUnit = -1, size = -1;
    ASSERT_EQ(readPage(0x12,
                       [&](ModeParam *p) {
                           // A reference `dynamic_cast` throws if the revision picked another
                           // class, so a wrong class fails the test instead of reading the wrong
                           // offsets.
                           auto &page = dynamic_cast<ModeParam3E12QV600H &>(*p);
                           size = page.getSize();
                           count = page.getSpareNumber();
                           recoveryHDU = page.getRecoveryHDUNumber(0);
                           lastUnit = page.getUnitNumber(29);
                           return 0;
                       }),
              0);
    EXPECT_EQ(size, 248);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(recoveryHDU, 7);
    EXPECT_EQ(lastUnit, 0x1D);

    // The lambda only checks the size and calls no setter, so the page goes back unchanged.
    ASSERT_EQ(writePage(0x12, [](ModeParam *p) { return p->getSize() == 248 ? 0 : -1; }), 0);
    // Comparing hex strings shows any differing byte in readable form.
    EXPECT_EQ(arraysim::toHex(storedBody(0x12)), arraysim::toHex(sparesBody()));
    EXPECT_TRUE(sim_->violations(0).empty());
}

}  // namespace
