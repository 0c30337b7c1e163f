// Page 36 end to end: the drive-restoration settings read, and a write that
// changes exactly the bits its setters name (the QV700 bits included).
#include <gtest/gtest.h>

#include "pages/ModeParam36.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

class ModeParam36Wire : public modewire::ModePageWireTest {};

TEST_F(ModeParam36Wire, ReadAndWriteTheSettings) {
    // Byte 2 0xB5, byte 3 0xF7, recovery blocks 0x1234, interval 0x3C.
    const arraysim::Bytes qv700 =
        modewire::reply6(body(128, {{0, hex("36 7E B5 F7 12 34 00 3C")}}));
    start("QV700", 0x36, qv700);
    int acbinh = -1, dcbr = -1, blocks = -1;
    OnePageConverter reader(0x36, [&](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam36 *>(p);
        if (page == nullptr) {
            return -1;
        }
        acbinh = page->getACBINH();
        dcbr = page->getDCBR();
        blocks = page->getRecoveryUnitBlocks();
        return 0;
    });
    ASSERT_EQ(sense(reader, "0712/A01", 0), 0);
    EXPECT_EQ(reader.pageType(), typeid(ModeParam36QV700));
    EXPECT_EQ(acbinh, 0x80);
    EXPECT_EQ(dcbr, 1);
    EXPECT_EQ(blocks, 0x1234);

    OnePageConverter writer(0x36, nullptr, [](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam36 *>(p);
        if (page == nullptr) {
            return -1;
        }
        page->setACBINH(0);
        page->setDYNASPAE(0x10);
        page->setASPAM(1);
        page->setDRCMode(2);
        page->setIntervalTime(0x1E);
        return 0;
    });
    expectWrite(writer, "0712/A01", 0, qv700, 12, {{2, hex("1D F2")}, {7, hex("1E")}},
                modewire::kHeader6);

    // The RE500 page: the QV700 bits are not written.
    const arraysim::Bytes re500 = modewire::reply6(body(8, {{0, hex("36 06 B5 F7 12 34 00 3C")}}));
    start("RE500", 0x36, re500);
    expectWrite(writer, "055M/A", 0, re500, 12, {{2, hex("15 F2")}, {7, hex("1E")}},
                modewire::kHeader6);
}

}  // namespace
