// The current wizard settings of a RE500 (page 3E/18) read and written
// through the unit's page drivers against the simulated array.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "features/wizard/NowWZParamConverter.h"
#include "tests/wizard/WizardArray.h"

namespace {

using arraysim::PageBuilder;
using vendorpage::Bytes;

// Subpage byte stored at offset 3 of every page these tests build, and the key under which the
// simulated array holds the page.
constexpr int kSubpage = 0x18;

// The whole RE500 page (86 bytes): header, flags at 7, port p at 8 + 32p
// (option 1, option 2 at +2, option 3 at +4), name mode 75, front name 76-83,
// rear name 84-85.
PageBuilder fullPage(int flags, int option1) {
    PageBuilder b(86);
    // Bytes 1-2 hold the length after the first three bytes: 86 - 3 = 83.
    b.u8(0, 0x3E).u16(1, 86 - 3).u8(3, kSubpage).u8(7, static_cast<std::uint8_t>(flags));
    b.u8(8, static_cast<std::uint8_t>(option1)).u16(10, 0x1234).u32(12, 0x89ABCDEF);
    // Port 1 starts at 8 + 32 = 40, so its option 2 is at 42 and its option 3 at 44.
    b.u8(40, static_cast<std::uint8_t>(option1)).u16(42, 0xFFFF).u32(44, 0);
    b.u8(75, 3).text(76, "CTLNAME", 8, 0).text(84, "XY", 2, 0);
    // None of these offsets is a field the converter reads, so a select must store them exactly as
    // they were sensed.
    b.u8(9, 0x5A).u8(16, 0x11).u8(39, 0x22).u8(72, 0x33);  // reserved bytes travel back
    return b;
}

class NowWZParamConverterTest : public wizardtest::WizardArrayTest {
  protected:
    // The converter lives only for this one exchange and reads from or writes into r through the
    // pointer it is given.
    int sense(Unit *unit, NowWZParameter *r) {
        NowWZParamConverter conv(r);
        return unit->modeSense(&conv, -1);
    }
    int select(Unit *unit, NowWZParameter *r) {
        NowWZParamConverter conv(r);
        return unit->modeSelect(&conv, -1);
    }
};

TEST_F(NowWZParamConverterTest, OptionBytesReadAsModeCodesOnBothPorts) {
    struct Case {
        int byte;
        int mode;
    };
    // The highest known bit decides the mode: 0x88 reads 16, not 1, and 0x48 reads 24; 0x04 and
    // 0x00 both read 0.
    const Case cases[] = {{0x88, 16}, {0x48, 24}, {0x20, 4}, {0x10, 2},
                          {0x08, 1},  {0x04, 0},  {0x00, 0}};
    startModel("RE500");
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    for (const Case &c : cases) {
        putPage(kSubpage, fullPage(0x00, c.byte).data());
        NowWZParameter r;
        // Filling with 0x55 makes any field the sense leaves unset read 0x55555555 instead of a
        // lucky zero.
        std::memset(&r, 0x55, sizeof r);
        ASSERT_EQ(sense(unit.get(), &r), 0);
        EXPECT_EQ(r.port_option.mode[0][0], c.mode) << c.byte;
        EXPECT_EQ(r.port_option.mode[0][1], c.mode) << c.byte;
        EXPECT_EQ(r.port_option.mode[1][0], 0x1234);
        // The four bytes land in an int, so 0x89ABCDEF reads negative, and the cast compares the
        // same bit pattern.
        EXPECT_EQ(r.port_option.mode[2][0], static_cast<int>(0x89ABCDEFu));
        EXPECT_EQ(r.port_option.mode[1][1], 0xFFFF);
        EXPECT_EQ(r.port_option.mode[2][1], 0);
        EXPECT_EQ(r.port_option.hp2_support, 0);  // "055M/A", bit 0 clear
        EXPECT_EQ(r.ctrl_id.ctrl_name_mode, 3);
        EXPECT_STREQ(r.ctrl_id.id_front, "CTLNAME");
        EXPECT_STREQ(r.ctrl_id.id_rear, "XY");
        EXPECT_EQ(r.fd_backup, 0);
    }
}

TEST_F(NowWZParamConverterTest, HpSupportFromTheFlagOrTheRevision) {
    struct Case {
        const char *revision;
        int flags;
        int hp2;
    };
    const Case cases[] = {
        {"055M/A", 0x01, 1},  // bit 0 of byte 7
        {"055M/A", 0xFE, 0},
        {"055A/M", 0x00, 1},  // 'A' fourth, 'M' after 'L'
        {"055A/B", 0x00, 0},  // sixth not after 'L'
    };
    for (const Case &c : cases) {
        // The model is restarted for each case because hp2_support depends on the unit's revision
        // as well as on byte 7.
        startModel("RE500", c.revision);
        std::unique_ptr<Unit> unit = checkedUnit();
        ASSERT_NE(unit, nullptr);
        putPage(kSubpage, fullPage(c.flags, 0).data());
        NowWZParameter r;
        ASSERT_EQ(sense(unit.get(), &r), 0) << c.revision;
        EXPECT_EQ(r.port_option.hp2_support, c.hp2) << c.revision << " " << c.flags;
    }
}

TEST_F(NowWZParamConverterTest, ShortReplyReadsMinusOneAndRefusesTheWrite) {
    startModel("RE500");
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    // The 29-byte page of a RE500: flags and port 0 only.
    PageBuilder b(29);
    b.u8(0, 0x3E).u16(1, 29 - 3).u8(3, kSubpage).u8(7, 0x01);
    b.u8(8, 0x40).u16(10, 0x0102).u32(12, 0x03040506);
    putPage(kSubpage, b.data());
    NowWZParameter r;
    ASSERT_EQ(sense(unit.get(), &r), 0);
    // 0x40 is read as 24, just as 0x48 is in the option-byte cases.
    EXPECT_EQ(r.port_option.mode[0][0], 24);
    EXPECT_EQ(r.port_option.mode[1][0], 0x0102);
    EXPECT_EQ(r.port_option.mode[2][0], 0x03040506);
    EXPECT_EQ(r.port_option.mode[0][1], -1);  // not 16: the byte is outside
    EXPECT_EQ(r.port_option.mode[1][1], -1);
    EXPECT_EQ(r.port_option.mode[2][1], -1);
    // Bit 0 of the 0x01 flags byte still sets hp2_support on the short page.
    EXPECT_EQ(r.port_option.hp2_support, 1);
    EXPECT_EQ(r.ctrl_id.ctrl_name_mode, -1);
    EXPECT_STREQ(r.ctrl_id.id_front, "");
    EXPECT_STREQ(r.ctrl_id.id_rear, "");

    clear();
    // The port 1 field is changed from -1 so that the refusal cannot come from an unknown value;
    // the short page alone causes it.
    r.port_option.mode[0][1] = 0;
    EXPECT_EQ(select(unit.get(), &r), QV_ERR_INTERFACE);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(storedBody(kSubpage), b.data());
}

TEST_F(NowWZParamConverterTest, SelectChangesOnlyTheWrittenBits) {
    struct Case {
        const char *label;
        int flags;       // byte 7 as sensed
        int fdBackup;    // fd_backup written
        int flagsAfter;  // byte 7 stored
    };
    // Only bit 7 of fd_backup reaches bit 7 of byte 7, and the other bits of that byte are kept,
    // as 0x7E to 0xFE shows.
    const Case cases[] = {
        {"fd_backup 0x80 sets bit 7", 0x01, 0x80, 0x81},
        {"fd_backup 1 clears bit 7", 0x81, 1, 0x01},
        {"fd_backup 0x180 sets bit 7", 0x7E, 0x180, 0xFE},
    };
    startModel("RE500");
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    for (const Case &c : cases) {
        const PageBuilder before = fullPage(c.flags, 0x08);
        putPage(kSubpage, before.data());
        NowWZParameter r;
        ASSERT_EQ(sense(unit.get(), &r), 0);
        r.port_option.mode[0][0] = 16;  // 0x08 -> 0x80
        r.port_option.mode[0][1] = 3;   // no such code: byte kept
        r.port_option.mode[1][0] = 0;   // over 0x1234: bit 14 kept (0)
        r.port_option.mode[1][1] = 0;   // over 0xFFFF: 0x4000 kept
        r.port_option.mode[2][0] = 0;   // over 0x89ABCDEF: 0x01AB0DEF kept
        r.port_option.mode[2][1] = -1;  // over 0: 0xFE00E000
        r.port_option.hp2_support = 1;  // never written
        r.ctrl_id.ctrl_name_mode = 7;
        std::memcpy(r.ctrl_id.id_front, "ABCDEFGHI", 9);  // no NUL: 8 characters taken
        std::memcpy(r.ctrl_id.id_rear, "QQ", 3);          // never written
        r.fd_backup = c.fdBackup;
        clear();
        ASSERT_EQ(select(unit.get(), &r), 0) << c.label;
        EXPECT_EQ(writes().size(), 1u);

        // Only these offsets may differ. The reserved bytes and the rear name at 84-85 stay as
        // sensed, and byte 7 bit 0 is not touched by hp2_support = 1. Bytes 10-15 and 42-47 hold
        // each u16 and u32 most significant byte first.
        Bytes expected =
            vendorpage::patched(before.data(), {{7, {static_cast<std::uint8_t>(c.flagsAfter)}},
                                                {8, arraysim::hex("80")},
                                                {10, arraysim::hex("00 00 01 AB 0D EF")},
                                                {42, arraysim::hex("40 00 FE 00 E0 00")},
                                                {75, arraysim::hex("07")},
                                                {76, vendorpage::ascii("ABCDEFGH")}});
        EXPECT_EQ(arraysim::toHex(storedBody(kSubpage)), arraysim::toHex(expected)) << c.label;

        // A read after the write: fd_backup reads 0.
        NowWZParameter again;
        // Bit 7 of byte 7 is stored set in the first and third cases, yet fd_backup still reads 0.
        ASSERT_EQ(sense(unit.get(), &again), 0);
        EXPECT_EQ(again.fd_backup, 0);
        EXPECT_EQ(again.port_option.mode[0][0], 16);
        // The kept 0x08 byte reads back as mode 1.
        EXPECT_EQ(again.port_option.mode[0][1], 1);
        EXPECT_STREQ(again.ctrl_id.id_front, "ABCDEFGH");
        EXPECT_STREQ(again.ctrl_id.id_rear, "XY");
    }
}

TEST_F(NowWZParamConverterTest, ShortFrontNameIsPaddedWithNuls) {
    startModel("RE500");
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    const PageBuilder before = fullPage(0, 0);
    putPage(kSubpage, before.data());
    NowWZParameter r;
    ASSERT_EQ(sense(unit.get(), &r), 0);
    // Six NULs fill out the eight front-name bytes. The 58 59 that follows is the rear name "XY",
    // which the select leaves alone.
    std::strcpy(r.ctrl_id.id_front, "AB");
    ASSERT_EQ(select(unit.get(), &r), 0);
    EXPECT_EQ(vendorpage::hexAt(storedBody(kSubpage), 76, 10),
              arraysim::toHex(arraysim::hex("41 42 00 00 00 00 00 00 58 59")));
}

}  // namespace
