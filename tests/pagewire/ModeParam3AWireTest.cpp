// Page 3A end to end (group 2): the RAID-group table read and written on a
// RE500 array, the QV700 read part and request written on QV700 arrays; a
// QV700 unit of device type 3 has no class and fails the read.
#include <gtest/gtest.h>

#include "brelmox/results.h"
#include "pages/ModeParam3A.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

// Adds nothing to ModePageWireTest. Each test uses its start, sense, expectWrite and pageReads
// helpers against the simulated array.
class ModeParam3AWire : public modewire::ModePageWireTest {};

TEST_F(ModeParam3AWire, OlderTableReadAndWritten) {
    // Entry 2 at 4 + 32 = 36.
    const arraysim::Bytes original = modewire::reply10(body(
        336,
        {{0, hex("3A 01 4C 00")}, {36, hex("21 05 02 03 04 06 00 F7 00 12 34 56 00 00 10 00")}}));
    start("RE500", 0x3A, original);
    // Each result starts at -1, so if the callback never runs, every expectation below fails.
    int level = -1, width = -1, rest = -1, count = -1;
    // Returns -1 when the sensed page is not a ModeParam3A, so sense fails instead of
    // dereferencing a null cast.
    OnePageConverter reader(0x3A, [&](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam3A *>(p);
        if (page == nullptr) {
            return -1;
        }
        // Entry 2 begins at byte 36, so level 5 is its second byte (05) and width 4 its fifth. The
        // rest value 0x1000 comes from the entry's closing bytes 00 00 10 00.
        level = page->getRaidLevel(2);
        width = page->getWidth(2);
        rest = page->getRGRest(2);
        count = page->getRaidNum();
        return 0;
    });
    // ASSERT rather than EXPECT: if the read fails, the callback may not have run, and the checks
    // below would only report the -1 starting values.
    ASSERT_EQ(sense(reader, "055M/A", 0), 0);
    EXPECT_EQ(reader.pageType(), typeid(ModeParam3A));
    EXPECT_EQ(level, 5);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(rest, 0x1000);
    EXPECT_EQ(count, 20);
    // 0x5A is the MODE SENSE(10) opcode. The reply was built with the 10-byte header, so the page
    // must be read with the ten-byte command.
    EXPECT_EQ(pageReads(0, 0x3A).front().cdb[0], 0x5A);

    OnePageConverter writer(0x3A, nullptr, [](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam3A *>(p);
        if (page == nullptr) {
            return -1;
        }
        page->setInit(0);
        // Entry 3 starts at 4 + 3 × 16 = 52. These six setters give the expected bytes 80 01 02 00
        // 02 01 at 52-57, in order. setInit(0) changes no byte.
        page->setRGSet(3, 1);
        page->setRaidLevel(3, 1);
        page->setStartPort(3, 2);
        page->setStartRow(3, 0);
        page->setWidth(3, 2);
        page->setDepth(3, 1);
        // Entry 2's first byte 0x21 gains 0x40 and becomes 0x61; its other bits stay.
        page->setRGDel(2, 1);
        return 0;
    });
    // Only the listed bytes may differ from the sensed page, so each setter is also checked for
    // touching nothing else.
    expectWrite(writer, "055M/A", 0, original, 16,
                {{36, hex("61")}, {52, hex("80 01 02 00 02 01")}}, modewire::kHeader10);
}

TEST_F(ModeParam3AWire, QV700RequestWritten) {
    // Each model has its own body size, drive-table base and page class. The same bytes are laid
    // at the same offsets relative to them.
    struct Case {
        const char *model;
        int deviceType;
        int size;
        int driveBase;
        const std::type_info &type;
    } cases[] = {
        {"QV700", 0, 2356, 1456, typeid(ModeParam3AQV700)},
        {"QV700H", 1, 4696, 2896, typeid(ModeParam3AQV700H)},
        {"QV700S", 2, 1236, 816, typeid(ModeParam3AQV700S)},
    };
    for (const Case &c : cases) {
        // Labels any failure below with the model, since all three run in one test.
        SCOPED_TRACE(c.model);
        // Group 1 at 48; drive (2, 5) at base + 140.
        const arraysim::Bytes original = modewire::reply10(
            body(c.size, {{0, hex("3A 09 30 00")},
                          {48, hex("01 05 02 03 04 06 00 11 01 F4 00 00 00 00 40 00 00 00 10 00")},
                          {c.driveBase + 140, hex("03 07 2C")}}));
        start(c.model, 0x3A, original);
        int defined = -1, next = -1, parity = -1;
        OnePageConverter reader(0x3A, [&](ModeParam *p) {
            auto *page = dynamic_cast<ModeParam3A *>(p);
            if (page == nullptr) {
                return -1;
            }
            defined = page->getDefInfo(1);
            next = page->getNextDriveHDU(2, 5);
            parity = page->getParityGroup(2, 5);
            return 0;
        });
        // The device type picks the class: 0, 1 and 2 give the QV700, QV700H and QV700S pages
        // checked below.
        ASSERT_EQ(sense(reader, "0712/A01", c.deviceType), 0);
        EXPECT_EQ(reader.pageType(), c.type);
        EXPECT_EQ(defined, 1);
        // The bytes 03 07 2C at base + 140 give 7 from base + 141 and 0x2C from base + 142.
        EXPECT_EQ(next, 7);
        EXPECT_EQ(parity, 0x2C);

        // Delete group 1.
        OnePageConverter writer(0x3A, nullptr, [](ModeParam *p) {
            auto *page = dynamic_cast<ModeParam3A *>(p);
            if (page == nullptr) {
                return -1;
            }
            // The request fields sit before the group table. Mode 1, group 1 and level 5 go to
            // 4-6, width 4 to 9 and drive type 2 to 12. Group 1's entry at 48 stays as sensed.
            page->setMode(1);
            page->setRGNumber(1);
            page->setRGLevel(5);
            page->setWidth(4);
            page->setDriveType(2);
            return 0;
        });
        expectWrite(writer, "0712/A01", c.deviceType, original, 16,
                    {{4, hex("01 01 05")}, {9, hex("04")}, {12, hex("02")}}, modewire::kHeader10);
    }
}

// Device type 3 has no QV700 class, so sense returns QV_ERR_INTERFACE.
TEST_F(ModeParam3AWire, QV700DeviceType3HasNoClass) {
    start("QV700", 0x3A, modewire::reply10(body(2356, {{0, hex("3A 09 30 00")}})));
    OnePageConverter conv(0x3A, [](ModeParam *) { return 0; });
    EXPECT_EQ(sense(conv, "0712/A01", 3), QV_ERR_INTERFACE);
}

}  // namespace
