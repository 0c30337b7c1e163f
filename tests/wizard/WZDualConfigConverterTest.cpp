// The wizard's dual-configuration block over common and controller pages
// written out from the byte tables: ZI400, RE500 and QV600.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "features/wizard/WZDualConfigConverter.h"
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"
#include "tests/wizard/WizardPageKit.h"

namespace {

using namespace wizardkit;
using wizardkit::Body;

// Adds nothing to WizardUnitTest; each test makes its own unit and pages.
class WZDualConfigTest : public WizardUnitTest {};

// ---------------------------------------------------------------------------
// ZI400

TEST_F(WZDualConfigTest, ZI400StartupAttributeBothWays) {
    struct Case {
        int code;
        int byte10;   // stored, from 0xF0
        int byte276;  // stored, from 0xFF
        int readBack;
    };
    // Codes 0, 8, 10, 12 and 13 round-trip, while 11 is stored like 0 and reads back 0. Byte 10's
    // upper four bits are rewritten each time, 13 giving 0xD0, and bit 7 of byte 276 is set only
    // for 10.
    const Case cases[] = {
        {0, 0x00, 0x7F, 0},   {8, 0x80, 0x7F, 8},   {10, 0x80, 0xFF, 10},
        {12, 0xC0, 0x7F, 12}, {13, 0xD0, 0x7F, 13}, {11, 0x00, 0x7F, 0},
    };
    std::unique_ptr<Unit> u = unit(1, 0, "0409/A");
    for (const Case &c : cases) {
        // A fresh page per row, so every write starts from 0xF0 and 0xFF.
        auto page =
            makePage<ModeParam3E03>(kCommonSize, {{10, hex("F0")}, {276, hex("FF")}}, "0409/A");
        WZDualConfig b;
        WZDualConfigConverter read(&b, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        EXPECT_EQ(b.startup_attr, 0);  // bit 5 set
        EXPECT_EQ(b.id_taking_over, 1);
        b.startup_attr = c.code;
        WZDualConfigConverter write(&b, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0) << c.code;
        const Body after = bodyOf(*page);
        EXPECT_EQ(after[10], c.byte10) << c.code;
        EXPECT_EQ(after[276], c.byte276) << c.code;
        // A new converter reads the written page back, so readBack shows what the stored bits
        // mean.
        WZDualConfigConverter again(&b, 0);
        ASSERT_EQ(run(again, u.get(), {page.get()}, false), 0);
        EXPECT_EQ(b.startup_attr, c.readBack) << c.code;
    }
}

TEST_F(WZDualConfigTest, ZI400SpareDiskAndConnectionMode) {
    struct Case {
        int spare;
        int byte9;    // stored, from 0x02
        int byte268;  // stored, from 0x80
    };
    // Spare value 2 sets bit 1 of byte 9 and value 1 sets bit 7 of byte 268; 3 sets both and 0
    // clears both.
    const Case cases[] = {{0, 0x00, 0x00}, {1, 0x00, 0x80}, {2, 0x02, 0x00}, {3, 0x02, 0x80}};
    std::unique_ptr<Unit> u = unit(1, 0, "0409/A");
    for (const Case &c : cases) {
        // Among the connection bits only bit 7 of byte 11: a code no write makes.
        auto page = makePage<ModeParam3E03>(
            kCommonSize, {{9, hex("02")}, {11, hex("80")}, {268, hex("80")}}, "0409/A");
        WZDualConfig b;
        WZDualConfigConverter read(&b, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        // The page starts with both spare bits set, yet the read gives 2.
        EXPECT_EQ(b.spare_disk, 2);
        // Byte 11 holding only bit 7 reads as connection mode 8.
        EXPECT_EQ(b.connection_mode, 8);
        b.spare_disk = c.spare;
        WZDualConfigConverter write(&b, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        const Body after = bodyOf(*page);
        EXPECT_EQ(after[9], c.byte9) << c.spare;
        EXPECT_EQ(after[268], c.byte268) << c.spare;
        // The five connection bits are bits 1 and 2 of byte 10 and bits 1, 6 and 7 of byte 11,
        // hence the masks 0x06 and 0xC2.
        EXPECT_EQ(after[10] & 0x06, 0);  // connection 8 written back: all five bits clear
        EXPECT_EQ(after[11] & 0xC2, 0);
    }
    // Each code written from a clear page, read back.
    const struct {
        int code;
        int byte10;
        int byte11;
    } modes[] = {{1, 0x04, 0x00},  {2, 0x00, 0x02}, {4, 0x00, 0x40}, {16, 0x02, 0x00},
                 {24, 0x02, 0x80}, {0, 0x00, 0x00}, {5, 0x00, 0x00}};
    for (const auto &m : modes) {
        auto page = makePage<ModeParam3E03>(kCommonSize, {}, "0409/A");
        WZDualConfig b;
        // The zeroed struct leaves connection_mode as the only field set.
        std::memset(&b, 0, sizeof b);
        b.connection_mode = m.code;
        WZDualConfigConverter write(&b, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        const Body after = bodyOf(*page);
        EXPECT_EQ(after[10] & 0x06, m.byte10) << m.code;
        EXPECT_EQ(after[11] & 0xC2, m.byte11) << m.code;
    }
}

TEST_F(WZDualConfigTest, ZI400DefaultControllersByDeviceTypeAndRevision) {
    struct Case {
        const char *label;
        int deviceType;
        const char *revision;
        char entries[4];
        int rc;
        int byte277;  // stored, from 0xFF (-1: as before)
    };
    // Default controllers are bit (4 + page port) of byte 277, with the rest cleared: page port 2
    // gives 0x40, page port 1 gives 0x20. Revision 0408 skips the check and the write; from 0409
    // an entry of 5 is refused.
    const Case cases[] = {
        {"device type 3: entries 0, 1 are page ports 2, 3", 3, "0409/A", {1, 0, 1, 1}, 0, 0x40},
        {"entry 1 is page port 2", 0, "0409/A", {0, 1, 0, 0}, 0, 0x40},
        {"entry 2 is page port 1", 0, "0409/A", {0, 0, 1, 0}, 0, 0x20},
        {"below 0409 nothing is checked or written", 0, "0408/A", {5, 0, 0, 0}, 0, -1},
        {"from 0409 an entry other than 0 or 1", 0, "0409/A", {5, 0, 0, 0}, 258, -1},
        {"device type 3 ignores entries 2 and 3", 3, "0409/A", {0, 0, 7, 7}, 0, 0x00},
    };
    for (const Case &c : cases) {
        std::unique_ptr<Unit> u = unit(1, c.deviceType, c.revision);
        auto page = makePage<ModeParam3E03>(kCommonSize, {{277, hex("FF")}}, c.revision);
        WZDualConfig b;
        WZDualConfigConverter read(&b, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        // Byte 277 at 0xFF has page port 2's bit set, so device type 3's entry 0 reads 1, while
        // entries 2 and 3, with no page port, read 0.
        if (c.deviceType == 3) {
            EXPECT_EQ(b.port_d_ctl[0], 1) << c.label;
            EXPECT_EQ(b.port_d_ctl[2], 0) << c.label;
            EXPECT_EQ(b.port_d_ctl[3], 0) << c.label;
        }
        std::memcpy(b.port_d_ctl, c.entries, 4);
        WZDualConfigConverter write(&b, 0);
        EXPECT_EQ(run(write, u.get(), {page.get()}, true), c.rc) << c.label;
        if (c.rc == 0) {
            // A byte277 of -1 means the byte must still hold 0xFF.
            EXPECT_EQ(bodyOf(*page)[277], c.byte277 < 0 ? 0xFF : c.byte277) << c.label;
        }
    }
}

TEST_F(WZDualConfigTest, ZI400SerialAndCheckOnly) {
    std::unique_ptr<Unit> u = unit(1, 0, "0409/A");
    auto page = makePage<ModeParam3E03>(kCommonSize, {{136, ascii("WXYZ")}}, "0409/A");
    WZDualConfig b;
    WZDualConfigConverter read(&b, 0);
    ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
    EXPECT_STREQ(b.serial, "WXYZ");
    std::strcpy(b.serial, "ABCDEF");
    // This writer passes 1 as its last argument, and bit 6 of byte 7 is set after the write.
    WZDualConfigConverter write(&b, 1);
    ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
    const Body after = bodyOf(*page);
    // The serial field takes four bytes: "ABCDEF" is cut to ABCD and byte 140 stays 0.
    EXPECT_EQ(Body(after.begin() + 136, after.begin() + 141), hex("41 42 43 44 00"));
    EXPECT_EQ(after[7] & 0x40, 0x40);  // check-only bit
}

TEST_F(WZDualConfigTest, PortRConvertNumbering) {
    const struct {
        int deviceType;
        int entries[4];
    } cases[] = {{3, {-1, -1, 0, 1}}, {0, {0, 2, 1, 3}}, {1, {0, 2, 1, 3}}};
    for (const auto &c : cases) {
        std::unique_ptr<Unit> u = unit(1, c.deviceType, "0409/A");
        WZDualConfig b;
        WZDualConfigConverter conv(&b, 0);
        // The device type decides the mapping, so the unit is set before portRConvert is asked.
        conv.setUnit(u.get());
        for (int p = 0; p < 4; ++p) {
            // portRConvert maps a page port to a wizard entry: device type 3 gives -1 for page
            // ports 0 and 1 and 0, 1 for ports 2, 3; the other types swap page ports 1 and 2.
            EXPECT_EQ(conv.portRConvert(p), c.entries[p]) << c.deviceType << " " << p;
        }
    }
}

// ---------------------------------------------------------------------------
// RE500

TEST_F(WZDualConfigTest, RE500StartupAttributeBothWays) {
    struct Case {
        int code;
        int byte12;  // stored bits 6, 4, from 0x50
        int byte10;  // stored bits 6, 5, from 0x60
        int readBack;
    };
    // Code 0 sets bit 6 of byte 12, 10 sets bit 4 of byte 12, 12 sets bit 6 of byte 10, 13 both of
    // the last two, and every code clears bit 5 of byte 10; unlike ZI400, 11 reads back as 8.
    const Case cases[] = {
        {0, 0x40, 0x00, 0},   {8, 0x00, 0x00, 8},   {10, 0x10, 0x00, 10},
        {12, 0x00, 0x40, 12}, {13, 0x10, 0x40, 13}, {11, 0x00, 0x00, 8},
    };
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A");
    for (const Case &c : cases) {
        // The common page comes first, then one controller page per controller, in the order the
        // converter expects.
        auto common = makePage<ModeParam3E03RE500>(kCommonSizeRE500,
                                                   {{10, hex("60")}, {12, hex("50")}}, "0553/A");
        auto ctl0 = makePage<ModeParam3E04RE500>(kControllerSize, {}, "0553/A");
        auto ctl1 = makePage<ModeParam3E04RE500>(kControllerSize, {}, "0553/A");
        WZDualConfig b;
        WZDualConfigConverterRE500 read(&b, 0, 1);
        ASSERT_EQ(run(read, u.get(), {common.get(), ctl0.get(), ctl1.get()}, false), 0);
        EXPECT_EQ(b.startup_attr, 0);
        b.startup_attr = c.code;
        WZDualConfigConverterRE500 write(&b, 0, 1);
        ASSERT_EQ(run(write, u.get(), {common.get(), ctl0.get(), ctl1.get()}, true), 0);
        const Body after = bodyOf(*common);
        EXPECT_EQ(after[12], c.byte12) << c.code;
        EXPECT_EQ(after[10], c.byte10) << c.code;
        WZDualConfigConverterRE500 again(&b, 0, 1);
        ASSERT_EQ(run(again, u.get(), {common.get(), ctl0.get(), ctl1.get()}, false), 0);
        EXPECT_EQ(b.startup_attr, c.readBack) << c.code;
    }
}

TEST_F(WZDualConfigTest, RE500PortConnectionModesPortFirst) {
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A");  // fibre mode: two ports
    ASSERT_EQ(u->getMaxPort(), 2);
    // Byte 17's 0x10 reads as default-controller entry 1 for port 0, byte 18 gives delay_time
    // 0x2A, and the serial is at 104.
    auto common = makePage<ModeParam3E03RE500>(
        kCommonSizeRE500, {{17, hex("10")}, {18, hex("2A")}, {104, ascii("5001")}}, "0553/A");
    // Controller 0: port 0 option byte 0x88 (bits 7 and 3), word 0x4000;
    // port 1 byte 0x10, word 0x1234. Controller 1: port 1 byte 0x40.
    auto ctl0 = makePage<ModeParam3E04RE500>(
        kControllerSize,
        {{7, hex("01")}, {28, hex("88 00 40 00")}, {1056 + 28, hex("10 00 12 34")}}, "0553/A");
    auto ctl1 = makePage<ModeParam3E04RE500>(kControllerSize, {{1056 + 28, hex("40")}}, "0553/A");
    WZDualConfig b;
    WZDualConfigConverterRE500 read(&b, 0, 1);
    ASSERT_EQ(run(read, u.get(), {common.get(), ctl0.get(), ctl1.get()}, false), 0);
    // port_cnnct_mode1 is indexed by port, then controller: option byte 0x88 reads 16, 0x10 reads
    // 2, and controller 1's port 1 byte 0x40 reads 24.
    EXPECT_EQ(b.port_cnnct_mode1[0][0], 16);
    EXPECT_EQ(b.port_cnnct_mode1[1][0], 2);
    EXPECT_EQ(b.port_cnnct_mode1[0][1], 0);
    EXPECT_EQ(b.port_cnnct_mode1[1][1], 24);
    // The mode2 entries are the 16-bit word two bytes after the option byte; port 1 reads its
    // 0x1234 as is.
    EXPECT_EQ(b.port_cnnct_mode2[0][0], 0);  // bit 14 never reported
    EXPECT_EQ(b.port_cnnct_mode2[1][0], 0x1234);
    EXPECT_EQ(b.port_d_ctl[0], 1);
    EXPECT_EQ(b.port_d_ctl[1], 0);
    EXPECT_EQ(b.delay_time, 0x2A);
    EXPECT_STREQ(b.serial, "5001");
    EXPECT_EQ(b.hp2_support, 1);  // bit 0 of the controller-0 page's byte 7
    EXPECT_EQ(b.id_taking_over, 1);

    const Body before0 = bodyOf(*ctl0);
    b.port_cnnct_mode2[0][0] = 0xFFFF;  // bit 14 keeps the page's value
    b.port_cnnct_mode2[1][0] = 0;
    WZDualConfigConverterRE500 write(&b, 0, 1);
    ASSERT_EQ(run(write, u.get(), {common.get(), ctl0.get(), ctl1.get()}, true), 0);
    // Writing port 0's mode 16 back gives option byte 0x80, so bit 3 of the old 0x88 is cleared;
    // port 1's word 0x1234 is zeroed and the rest of controller 0's page is unchanged.
    EXPECT_EQ(bodyOf(*ctl0),
              with(before0, {{28, hex("80 00 FF FF")}, {1056 + 28, hex("10 00 00 00")}}));
}

TEST_F(WZDualConfigTest, RE500SingleControllerAndDefaultControllerCheck) {
    // A unit built with false, and only controller 0's page passed, as in a single-controller
    // unit.
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A", false);
    auto common = makePage<ModeParam3E03RE500>(kCommonSizeRE500, {}, "0553/A");
    auto ctl0 = makePage<ModeParam3E04RE500>(kControllerSize, {{28, hex("20")}}, "0553/A");
    WZDualConfig b;
    // The 0x7F fill shows the read sets controller 1's entries and add_bat_unit to 0 rather than
    // leaving them.
    std::memset(&b, 0x7F, sizeof b);
    WZDualConfigConverterRE500 read(&b, 0, 0);
    ASSERT_EQ(run(read, u.get(), {common.get(), ctl0.get()}, false), 0);
    // Option byte 0x20 reads as connection mode 4.
    EXPECT_EQ(b.port_cnnct_mode1[0][0], 4);
    EXPECT_EQ(b.port_cnnct_mode1[0][1], 0);
    EXPECT_EQ(b.port_cnnct_mode2[1][1], 0);
    EXPECT_EQ(b.add_bat_unit, 0);

    b.port_cnnct_mode1[0][1] = 16;  // no controller-1 page: not written
    b.port_d_ctl[1] = 2;
    WZDualConfigConverterRE500 write(&b, 0, 0);
    // The write fails on port_d_ctl[1] = 2, an entry other than 0 or 1.
    EXPECT_EQ(run(write, u.get(), {common.get(), ctl0.get()}, true), QV_ERR_INVALID_PARAMETER);
}

TEST_F(WZDualConfigTest, RE500OnTheWrongPageClassTouchesNothing) {
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A");
    // A ZI400 common page class given to the RE500 converter: the write returns QV_ERR_INTERFACE,
    // and byte 10 keeps its 0x60 even though every startup code rewrites bit 5 on the right page
    // class.
    auto common = makePage<ModeParam3E03>(kCommonSize, {{10, hex("60")}}, "0409/A");
    auto ctl0 = makePage<ModeParam3E04RE500>(kControllerSize, {}, "0553/A");
    const Body before = bodyOf(*common);
    WZDualConfig b;
    std::memset(&b, 0, sizeof b);
    WZDualConfigConverterRE500 write(&b, 0, 0);
    EXPECT_EQ(run(write, u.get(), {common.get(), ctl0.get()}, true), QV_ERR_INTERFACE);
    EXPECT_EQ(bodyOf(*common), before);
}

// ---------------------------------------------------------------------------
// QV600

TEST_F(WZDualConfigTest, QV600DefaultControllersOfUsablePorts) {
    std::unique_ptr<Unit> u = unit(3, 1, "0650/A");  // QV600H: four ports, mount table
    ASSERT_TRUE(u->isQV600H());
    UnitCondition cond;
    std::memset(&cond, 0, sizeof cond);
    // A mount value of 2 marks a port as usable and 0 as not; only usable ports' entries are
    // checked on write.
    const char mounted[4] = {2, 0, 2, 2};  // port 1 not mounted
    std::memcpy(cond.ctl0_port, mounted, 4);
    auto common = makePage<ModeParam3E03QV600>(
        kCommonSizeRE500, {{17, hex("F0")}, {18, hex("05")}, {104, ascii("12345678")}}, "0650/A");
    WZDualConfig b;
    WZDualConfigConverterQV600 read(&b, 0, &cond);
    ASSERT_EQ(run(read, u.get(), {common.get()}, false), 0);
    // Byte 17 at 0xF0 reads entry 1 for all four ports, unmounted port 1 included.
    EXPECT_EQ(std::string(b.port_d_ctl, 4), std::string("\1\1\1\1", 4));
    EXPECT_STREQ(b.serial, "12345678");
    EXPECT_EQ(b.hp2_support, 1);
    EXPECT_EQ(b.delay_time, 5);

    // An unusable port's entry is not checked; its bit is written 0.
    b.port_d_ctl[1] = 7;
    b.delay_time = 9;
    std::strcpy(b.serial, "ABCDEFGH");  // never written
    const Body before = bodyOf(*common);
    WZDualConfigConverterQV600 write(&b, 0, &cond);
    ASSERT_EQ(run(write, u.get(), {common.get()}, true), 0);
    // Port 1's bit 5 is written 0, turning 0xF0 into 0xD0; byte 18 takes delay 9 and the serial
    // bytes stay as they were.
    EXPECT_EQ(bodyOf(*common), with(before, {{17, hex("D0")}, {18, hex("09")}}));

    // A usable port's: 258, bytes 17 and 18 as they were.
    const Body kept = bodyOf(*common);
    b.port_d_ctl[1] = 1;
    b.port_d_ctl[2] = 7;
    b.delay_time = 1;
    WZDualConfigConverterQV600 refused(&b, 0, &cond);
    // Port 2 is usable, so its 7 is refused, and delay_time 1 is not stored either.
    EXPECT_EQ(run(refused, u.get(), {common.get()}, true), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(bodyOf(*common), kept);
}

TEST_F(WZDualConfigTest, PageSelectionOfTheClasses) {
    WZDualConfig b;
    UnitCondition cond;
    WZDualConfigConverter zi(&b, 0);
    WZDualConfigConverterRE500 re(&b, 0, 1);
    WZDualConfigConverterQV600 qv(&b, 0, &cond);
    struct Row {
        StructConverter *conv;
        int count, code, ext, sub0, sub2, lun;
    };
    // zi reports one page and re three, with subpage code 3 at index 0 and 5 at index 2; qv
    // reports no pages and 0 for every query.
    const Row rows[] = {
        {&zi, 1, 0x3E, 1, 3, 3, 0}, {&re, 3, 0x3E, 1, 3, 5, 0}, {&qv, 0, 0, 0, 0, 0, 0}};
    for (const Row &r : rows) {
        EXPECT_EQ(r.conv->getPGCount(), r.count);
        EXPECT_EQ(r.conv->getPageCode(0), r.code);
        EXPECT_EQ(r.conv->getExtBit(0), r.ext);
        EXPECT_EQ(r.conv->getExtCode(0), r.sub0);
        EXPECT_EQ(r.conv->getExtCode(2), r.sub2);
        EXPECT_EQ(r.conv->getLUN(0), r.lun);
    }
}

}  // namespace
