// The wizard's drive capacity, option, enhanced option and mode-parameter
// blocks over common pages written out from the byte tables, per model.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "features/wizard/WZDriveCapacityConverter.h"
#include "features/wizard/WZEnhancedOptionConverter.h"
#include "features/wizard/WZModeParamConverter.h"
#include "features/wizard/WZOptionConverter.h"
#include "pages/ModeParam3E03.h"
#include "tests/wizard/WizardPageKit.h"

namespace {

using namespace wizardkit;
using wizardkit::Body;

class WZOptionBlocksTest : public WizardUnitTest {};

// ---------------------------------------------------------------------------
// Drive capacity

TEST_F(WZOptionBlocksTest, DriveCapacityRowZeroIsNeverWritten) {
    std::unique_ptr<Unit> u = unit(1, 0, "0409/A");
    // Row r of the capacity table is the big-endian word at 24 + 4r, so rows 0 to 5 sit at 24
    // through 44 and the spare at 48.
    auto page = makePage<ModeParam3E03>(
        kCommonSize,
        {{24, hex("00 00 00 10 00 00 00 11 00 00 00 12 00 00 00 13 00 00 00 14 FF FF FF FF "
                  "00 00 00 20")}},
        "0409/A");
    WZDriveCapacity d;
    WZDriveCapacityConverter read(&d, 0);
    ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
    EXPECT_EQ(d.row[0], 0x10);
    EXPECT_EQ(d.row[4], 0x14);
    // Bytes FF FF FF FF read into the signed row field as -1.
    EXPECT_EQ(d.row[5], -1);  // 0xFFFFFFFF
    EXPECT_EQ(d.spare, 0x20);
    const Body before = bodyOf(*page);
    for (int r = 0; r < 6; ++r) {
        d.row[r] = 0x01020300 + r;
    }
    d.spare = 0x0A0B0C0D;
    WZDriveCapacityConverter write(&d, 0);
    // The write stores rows 1 to 5 and the spare from byte 28 on. Row 0 at 24 keeps 0x10 even
    // though d.row[0] was changed to 0x01020300.
    ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
    EXPECT_EQ(bodyOf(*page), with(before, {{28, hex("01 02 03 01 01 02 03 02 01 02 03 03 "
                                                    "01 02 03 04 01 02 03 05 0A 0B 0C 0D")}}));
}

// On an RE500 page the read still takes words at the same row offsets: row 1 comes from bytes
// 28-31 and gives 0xF800FF40.
TEST_F(WZOptionBlocksTest, DriveCapacityOnRE500StoresNothing) {
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A");
    // Versions, option words and vendor bytes where the rows would lie.
    Body body = pagetest::body(kCommonSizeRE500,
                               {{24, hex("30 31 32 33 F8 00 FF 40 00 C0 FE F0 00 80 00 00 "
                                         "41 42 43 44 45 46 47 48 11 22 33 44")}});
    // The write leaves the page equal to its body whether the block comes back unchanged or with
    // row 2 and the spare altered.
    for (bool changed : {false, true}) {
        auto page = makePage<ModeParam3E03RE500>(body, "0553/A");
        WZDriveCapacity d;
        WZDriveCapacityConverter read(&d, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        EXPECT_EQ(d.row[1], static_cast<int>(0xF800FF40u)) << "bytes 28-31 as a row";
        if (changed) {
            d.row[2] = 0;
            d.spare = 1;
        }
        WZDriveCapacityConverter write(&d, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        EXPECT_EQ(bodyOf(*page), body) << changed;
    }
}

// ---------------------------------------------------------------------------
// Options

TEST_F(WZOptionBlocksTest, OptionMasksPerModel) {
    // ZI400: bytes 66, 67; RE500 and QV600: byte 28, scsi and fibre 0.
    {
        std::unique_ptr<Unit> u = unit(1, 0, "0409/A");
        auto page = makePage<ModeParam3E03>(kCommonSize, {{66, hex("FF FF")}}, "0409/A");
        WZOption o;
        WZOptionConverter read(&o, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        // Bytes 66 and 67 of 0xFF read as common 0xF8, scsi 0xC0 and fibre 0x08.
        EXPECT_EQ(o.common, 0xF8);
        EXPECT_EQ(o.scsi, 0xC0);
        EXPECT_EQ(o.fibre, 0x08);
        o = {0, 0, 0};
        WZOptionConverter write(&o, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        const Body after = bodyOf(*page);
        // Writing zeros clears only the bits the read exposes: 0xFF & ~0xF8 = 0x07 and 0xFF &
        // ~(0xC0 | 0x08) = 0x37, and the rest of each byte is kept.
        EXPECT_EQ(after[66], 0x07);
        EXPECT_EQ(after[67], 0x37);
    }
    {
        std::unique_ptr<Unit> u = unit(2, 0, "0553/A");
        auto page = makePage<ModeParam3E03RE500>(kCommonSizeRE500, {{28, hex("FF FF")}}, "0553/A");
        WZOption o;
        WZOptionConverterRE500 read(&o, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        // The RE500 layout keeps only the common mask 0xF8 of byte 28 and reports scsi and fibre
        // as zero.
        EXPECT_EQ(o.common, 0xF8);
        EXPECT_EQ(o.scsi, 0);
        EXPECT_EQ(o.fibre, 0);
        o = {0x08, 0, 0};
        const Body before = bodyOf(*page);
        WZOptionConverterRE500 write(&o, 1);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        // Writing common 0x08 over 0xFF gives (0xFF & ~0xF8) | 0x08 = 0x0F. The second constructor
        // argument 1 also sets 0x40 in byte 7.
        EXPECT_EQ(bodyOf(*page), with(before, {{7, hex("40")}, {28, hex("0F")}}));
    }
    {
        std::unique_ptr<Unit> u = unit(3, 0, "0650/A");
        auto page = makePage<ModeParam3E03QV600>(kCommonSizeRE500, {{28, hex("A5 FF")}}, "0650/A");
        WZOption o;
        WZOptionConverterQV600 read(&o);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        // The read gives 0xA5 & 0xF8 = 0xA0. Writing 0x50 then gives 0x05 | 0x50 = 0x55, and byte
        // 29 and byte 7 stay as they were.
        EXPECT_EQ(o.common, 0xA0);
        EXPECT_EQ(o.scsi, 0);
        o.common = 0x50;
        WZOptionConverterQV600 write(&o);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        EXPECT_EQ(bodyOf(*page)[28], 0x55);
        EXPECT_EQ(bodyOf(*page)[29], 0xFF);
        EXPECT_EQ(bodyOf(*page)[7], 0x00);
    }
}

// Each model reads the common word at its offset through mask 0xFF40, or through 0xF740 for device
// types 1 and 4. The fibre byte at offset + 3 is read through 0xC0, and scsi reads as 0.
TEST_F(WZOptionBlocksTest, EnhancedOptionMasksPerModel) {
    struct Case {
        const char *label;
        int qvType, deviceType;
        const char *revision;
        int offset;        // common word; scsi +2, fibre +3
        int readCommon;    // from FF FF FF FF
        int storedCommon;  // after a write of 0x0000 ... see below
    };
    // Page word 0xFFFF, fibre byte 0xFF; a write of common 0, scsi 0xFF, fibre 0.
    const Case cases[] = {
        {"ZI400", 1, 0, "0409/A", 60, 0xFF40, 0x00BF},
        {"RE500", 2, 0, "0553/A", 30, 0xFF40, 0x00BF},
        {"QV600", 3, 0, "0650/A", 30, 0xFF40, 0x00BF},
        {"QV600H", 3, 1, "0650/A", 30, 0xF740, 0x00BF},
        {"QV600AT", 3, 4, "0650/A", 30, 0xF740, 0x00BF},
    };
    for (const Case &c : cases) {
        std::unique_ptr<Unit> u = unit(c.qvType, c.deviceType, c.revision);
        const int size = c.qvType == 1 ? kCommonSize : kCommonSizeRE500;
        const Body body = pagetest::body(size, {{c.offset, hex("FF FF FF FF")}});
        std::unique_ptr<ModeParam3E03> page;
        std::unique_ptr<StructConverter> read, write;
        WZEnhancedOption o;
        auto make = [&](std::unique_ptr<StructConverter> &conv) {
            if (c.qvType == 1) {
                conv = std::make_unique<WZEnhancedOptionConverter>(&o, 0);
            } else if (c.qvType == 2) {
                conv = std::make_unique<WZEnhancedOptionConverterRE500>(&o, 0);
            } else {
                conv = std::make_unique<WZEnhancedOptionConverterQV600>(&o);
            }
        };
        if (c.qvType == 1) {
            page = makePage<ModeParam3E03>(body, c.revision);
        } else if (c.qvType == 2) {
            page = makePage<ModeParam3E03RE500>(body, c.revision);
        } else {
            page = makePage<ModeParam3E03QV600>(body, c.revision);
        }
        make(read);
        ASSERT_EQ(run(*read, u.get(), {page.get()}, false), 0) << c.label;
        EXPECT_EQ(o.common, c.readCommon) << c.label;
        EXPECT_EQ(o.scsi, 0) << c.label;
        EXPECT_EQ(o.fibre, 0xC0) << c.label;
        // Writing common 0 leaves 0xFFFF & ~0xFF40 = 0x00BF for every case here. Fibre 0 leaves
        // 0xFF & ~0xC0 = 0x3F, and the scsi byte keeps 0xFF although 0xFF was written for it.
        o = {0, 0xFF, 0};
        make(write);
        ASSERT_EQ(run(*write, u.get(), {page.get()}, true), 0) << c.label;
        const Body after = bodyOf(*page);
        EXPECT_EQ((after[c.offset] << 8) | after[c.offset + 1], c.storedCommon) << c.label;
        EXPECT_EQ(after[c.offset + 2], 0xFF) << c.label;  // scsi: nothing written
        EXPECT_EQ(after[c.offset + 3], 0x3F) << c.label;
    }
    // QV600H: a write of 0xFFFF sets 0xF740 and clears 0x0800, bits outside
    // 0xFF40 kept.
    std::unique_ptr<Unit> u = unit(3, 1, "0650/A");
    // Worked: 0x083F & ~0xFF40 = 0x003F, then | 0xF740 = 0xF77F, so bytes 30 and 31 become F7 and
    // 7F.
    auto page = makePage<ModeParam3E03QV600>(kCommonSizeRE500, {{30, hex("08 3F")}}, "0650/A");
    WZEnhancedOption o = {0xFFFF, 0, 0};
    WZEnhancedOptionConverterQV600 write(&o);
    ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
    EXPECT_EQ(bodyOf(*page)[30], 0xF7);
    EXPECT_EQ(bodyOf(*page)[31], 0x7F);
}

// The second enhanced set reads the word at 34 through 0xFEF0 and byte 37 through 0x80. A zero
// write leaves 0xFFFF & ~0xFEF0 = 0x010F in the word, byte 36 untouched and 0xFF & ~0x80 = 0x7F in
// byte 37.
TEST_F(WZOptionBlocksTest, SecondEnhancedOptionSetOnRE500AndQV600) {
    for (int qvType : {2, 3}) {
        const char *rev = qvType == 2 ? "0553/A" : "0650/A";
        std::unique_ptr<Unit> u = unit(qvType, 0, rev);
        const Body body = pagetest::body(kCommonSizeRE500, {{34, hex("FF FF FF FF")}});
        std::unique_ptr<ModeParam3E03> page;
        if (qvType == 2) {
            page = makePage<ModeParam3E03RE500>(body, rev);
        } else {
            page = makePage<ModeParam3E03QV600>(body, rev);
        }
        WZEnhancedOption o;
        std::unique_ptr<StructConverter> read, write;
        if (qvType == 2) {
            read = std::make_unique<WZEnhancedOption2Converter>(&o, 0);
        } else {
            read = std::make_unique<WZEnhancedOption2ConverterQV600>(&o);
        }
        ASSERT_EQ(run(*read, u.get(), {page.get()}, false), 0);
        EXPECT_EQ(o.common, 0xFEF0);
        EXPECT_EQ(o.scsi, 0);
        EXPECT_EQ(o.fibre, 0x80);
        o = {0, 0, 0};
        if (qvType == 2) {
            write = std::make_unique<WZEnhancedOption2Converter>(&o, 0);
        } else {
            write = std::make_unique<WZEnhancedOption2ConverterQV600>(&o);
        }
        ASSERT_EQ(run(*write, u.get(), {page.get()}, true), 0);
        EXPECT_EQ(bodyOf(*page), with(body, {{34, hex("01 0F FF 7F")}})) << qvType;
    }
}

// Each QV600 write here whose field lies past the page end returns QV_ERR_INTERFACE. The options
// start at 28, beyond a 20-byte page, and the mode parameters reach byte 15, beyond a 14-byte
// page.
TEST_F(WZOptionBlocksTest, QV600WritesOutsideAShortPageGive0x40000) {
    std::unique_ptr<Unit> u = unit(3, 0, "0650/A");
    auto page = makePage<ModeParam3E03QV600>(20, {}, "0650/A");  // ends before byte 28
    WZOption o = {0, 0, 0};
    WZOptionConverterQV600 option(&o);
    EXPECT_EQ(run(option, u.get(), {page.get()}, true), QV_ERR_INTERFACE);
    WZEnhancedOption e = {0, 0, 0};
    WZEnhancedOptionConverterQV600 eOption(&e);
    EXPECT_EQ(run(eOption, u.get(), {page.get()}, true), QV_ERR_INTERFACE);
    WZEnhancedOption2ConverterQV600 eOption2(&e);
    EXPECT_EQ(run(eOption2, u.get(), {page.get()}, true), QV_ERR_INTERFACE);
    auto tiny = makePage<ModeParam3E03QV600>(14, {}, "0650/A");  // ends before byte 15
    WZModeParam m = {0, 0, 0, 0, 0x80};
    WZModeParamConverterQV600 mode(&m);
    EXPECT_EQ(run(mode, u.get(), {tiny.get()}, true), QV_ERR_INTERFACE);
}

// ---------------------------------------------------------------------------
// Mode parameters

TEST_F(WZOptionBlocksTest, ModeParametersPerModel) {
    // Bytes 11-15 all ones: striping 0x0F, buzzer 0x80, LU size report 1,
    // reset 0x40, failures 0x80; then a write of all zero.
    struct Case {
        const char *label;
        int qvType;
        WZModeParam read;
        const char *stored;  // bytes 11-15 after the write
    };
    // On ZI400 a zero write clears 0x01 in byte 11, 0x40 in byte 12, 0x0F in byte 13 and 0x80 in
    // bytes 14 and 15. RE500 reads no reset and leaves byte 12 at 0xFF. QV600 reads no buzzer or
    // reset and changes only byte 15.
    const Case cases[] = {
        {"ZI400", 1, {0x0F, 0x80, 0x01, 0x40, 0x80}, "FE BF F0 7F 7F"},
        {"RE500", 2, {0x0F, 0x80, 0x01, 0, 0x80}, "FE FF F0 7F 7F"},
        {"QV600", 3, {0x0F, 0, 0x01, 0, 0x80}, "FF FF FF FF 7F"},
    };
    for (const Case &c : cases) {
        const char *rev = c.qvType == 1 ? "0409/A" : (c.qvType == 2 ? "0553/A" : "0650/A");
        std::unique_ptr<Unit> u = unit(c.qvType, 0, rev);
        const Body body = pagetest::body(c.qvType == 1 ? kCommonSize : kCommonSizeRE500,
                                         {{11, hex("FF FF FF FF FF")}});
        std::unique_ptr<ModeParam3E03> page;
        WZModeParam m;
        // The 0x55 fill means a field reads as 0 only when the read itself stores 0 there, as it
        // does for the models without a reset or buzzer.
        std::memset(&m, 0x55, sizeof m);
        std::function<std::unique_ptr<StructConverter>()> make;
        if (c.qvType == 1) {
            page = makePage<ModeParam3E03>(body, rev);
            make = [&m] { return std::make_unique<WZModeParamConverter>(&m, 0); };
        } else if (c.qvType == 2) {
            page = makePage<ModeParam3E03RE500>(body, rev);
            make = [&m] { return std::make_unique<WZModeParamConverterRE500>(&m, 0); };
        } else {
            page = makePage<ModeParam3E03QV600>(body, rev);
            make = [&m] { return std::make_unique<WZModeParamConverterQV600>(&m); };
        }
        // make builds a fresh converter bound to m for each pass: first the read, then the write
        // of the zeroed block.
        ASSERT_EQ(run(*make(), u.get(), {page.get()}, false), 0);
        EXPECT_EQ(m.striping, c.read.striping) << c.label;
        EXPECT_EQ(m.buzzer, c.read.buzzer) << c.label;
        EXPECT_EQ(m.lu_size_report, c.read.lu_size_report) << c.label;
        EXPECT_EQ(m.reset, c.read.reset) << c.label;
        EXPECT_EQ(m.failures, c.read.failures) << c.label;
        std::memset(&m, 0, sizeof m);
        ASSERT_EQ(run(*make(), u.get(), {page.get()}, true), 0);
        const Body after = bodyOf(*page);
        EXPECT_EQ(Body(after.begin() + 11, after.begin() + 16), hex(c.stored)) << c.label;
    }
}

// ---------------------------------------------------------------------------
// Page selection and page classes

TEST_F(WZOptionBlocksTest, PageSelectionOfTheSinglePageAndQV600Classes) {
    WZDriveCapacity d;
    WZOption o;
    WZEnhancedOption e;
    WZModeParam m;
    WZDriveCapacityConverter c1(&d, 0);
    WZOptionConverter c2(&o, 0);
    WZOptionConverterRE500 c3(&o, 0);
    WZEnhancedOptionConverter c4(&e, 0);
    WZEnhancedOptionConverterRE500 c5(&e, 0);
    WZEnhancedOption2Converter c6(&e, 0);
    WZModeParamConverter c7(&m, 0);
    WZModeParamConverterRE500 c8(&m, 0);
    // Each non-QV600 converter asks for one page, the 0x3E page with extension code 3 on LUN 0,
    // whatever its second constructor argument.
    for (StructConverter *c :
         std::initializer_list<StructConverter *>{&c1, &c2, &c3, &c4, &c5, &c6, &c7, &c8}) {
        EXPECT_EQ(c->getPGCount(), 1);
        EXPECT_EQ(c->getPageCode(0), 0x3E);
        EXPECT_EQ(c->getExtBit(0), 1);
        EXPECT_EQ(c->getExtCode(0), 3);
        EXPECT_EQ(c->getLUN(0), 0);
    }
    WZOptionConverterQV600 q1(&o);
    WZEnhancedOptionConverterQV600 q2(&e);
    WZEnhancedOption2ConverterQV600 q3(&e);
    WZModeParamConverterQV600 q4(&m);
    // The QV600 converters ask for no page and answer zero to each page query.
    for (StructConverter *c : std::initializer_list<StructConverter *>{&q1, &q2, &q3, &q4}) {
        EXPECT_EQ(c->getPGCount(), 0);
        EXPECT_EQ(c->getPageCode(0), 0);
        EXPECT_EQ(c->getExtBit(0), 0);
        EXPECT_EQ(c->getExtCode(0), 0);
        EXPECT_EQ(c->getLUN(0), 0);
    }
}

// A ZI400 converter handed an RE500 page returns QV_ERR_INTERFACE for both options and mode
// parameters, and the page bytes stay as they were.
TEST_F(WZOptionBlocksTest, APageOfAnotherModelIsNotTouched) {
    std::unique_ptr<Unit> u = unit(1, 0, "0409/A");
    auto re500 = makePage<ModeParam3E03RE500>(kCommonSizeRE500, {{28, hex("FF")}}, "0553/A");
    const Body before = bodyOf(*re500);
    WZOption o = {0, 0, 0};
    WZOptionConverter zi400(&o, 1);
    EXPECT_EQ(run(zi400, u.get(), {re500.get()}, true), QV_ERR_INTERFACE);
    WZModeParam m = {0, 0, 0, 0, 0};
    WZModeParamConverter mode(&m, 1);
    EXPECT_EQ(run(mode, u.get(), {re500.get()}, true), QV_ERR_INTERFACE);
    EXPECT_EQ(bodyOf(*re500), before);
}

}  // namespace
