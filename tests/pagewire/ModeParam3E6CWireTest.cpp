// Page 3E/6C against a simulated QV700 S array: the prefetch tuning read and
// written back with the LU settings changed and every other byte as sensed.
#include <gtest/gtest.h>

#include "pages/ModeParam3E6C.h"
#include "tests/pagewire/AdminWire.h"

namespace {

using adminwire::hex;

class ModeParam3E6CWireTest : public adminwire::AdminWireTest {};

TEST_F(ModeParam3E6CWireTest, TuningRoundTrip) {
    startModel("QV700S");
    // Offset 14 holds the pre count (4). LU 511's settings start at 8228: base size 00 40, fixed
    // size 00 80, then 01 at 8232 and 00 at 8233.
    arraysim::Bytes body = adminwire::subpageBody(
        0x6C, 8244,
        {{8, hex("A5")}, {12, hex("01 00 04 02 01 00")}, {8228, hex("00 40 00 80 01 00 02 01")}});
    store(0x6C, body);
    int count = -1, base = -1, standard = -1;
    ASSERT_EQ(readPage(0x6C,
                       [&](ModeParam *p) {
                           // The read needs the QV700S class. The write below only needs the
                           // ModeParam3E6C base, because every setter it calls is declared there.
                           auto *page = adminwire::as<ModeParam3E6CQV700S>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           count = page->getPreCount();
                           base = page->getBasePreSize(511);
                           standard = page->getPreStandard_lu(511);
                           return 0;
                       }),
              0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(base, 0x40);
    EXPECT_EQ(standard, 1);

    ASSERT_EQ(writePage(0x6C,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3E6C>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            // setDefaultMode(0) is expected to turn offset 8 from A5 to A0.
                            int rc = page->setDefaultMode(0);
                            rc = rc != 0 ? rc : page->setPreCount(8);
                            rc = rc != 0 ? rc : page->setFixPreSize(511, 0x100);
                            return rc != 0 ? rc : page->setMultiStreamWrite_lu(511, 1);
                        }),
              0);
    // Four spots change: offset 8 A5 to A0, offset 14 04 to 08 (pre count 8), fixed size 00 80 to
    // 01 00 at 8230 (0x100), and 8233 00 to 01 (multi-stream write). Every other byte stays as
    // sensed.
    expectStored(
        0x6C,
        adminwire::patched(
            body, {{8, hex("A0")}, {14, hex("08")}, {8230, hex("01 00")}, {8233, hex("01")}}));
}

}  // namespace
