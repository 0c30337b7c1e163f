// The wizard's INQUIRY block over common and controller pages written out
// from the byte tables, per model column.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "features/wizard/WZInquiryConverter.h"
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"
#include "pages/ModeParam3E29.h"
#include "tests/wizard/WizardPageKit.h"

namespace {

using namespace wizardkit;
using wizardkit::Body;

class WZInquiryTest : public WizardUnitTest {};

// The common page of the older layout: command queuing and cache bits, the
// texts (vendor 72, SCSI product 88, fibre product 104, ROM 56, RAM 58).
Body zi400Common() {
    // Byte 11 holds the cache mode (0x0C) and byte 14 the command queuing value (0x08). The ROM
    // and RAM texts share the four bytes at 56, two characters each, so "R1M2" reads back as "R1"
    // and "M2".
    return pagetest::body(kCommonSize, {{11, hex("0C")},
                                        {14, hex("08")},
                                        {56, ascii("R1M2")},
                                        {72, ascii("VENDOR01")},
                                        {88, ascii("SCSI-PRODUCT-016")},
                                        {104, ascii("FIBRE-PRODUCT-16")}});
}

// RE500/QV600 layout: vendor 40, SCSI product 56, fibre product 72, ROM 24,
// RAM 26, web title 232, byte 12 bits 3 (ANSI) and 2 (link separation).
Body re500Common() {
    // The four bytes from 11 set byte 11 to 0x04, which reads back as the cache mode, and byte 14
    // to 0x08, the command queuing value. Byte 12 becomes 0x0C, so both the ANSI bit 0x08 and the
    // link separation bit 0x04 start set.
    return pagetest::body(kCommonSizeRE500, {{11, hex("04 0C 00 08")},
                                             {24, ascii("R5M6")},
                                             {40, ascii("VENDOR05")},
                                             {56, ascii("SCSI-PRODUCT-500")},
                                             {72, ascii("FIBRE-PRODUCT500")},
                                             {232, ascii("WEB TITLE")}});
}

// Revision 0409 takes the product from the SCSI text at 88 and revision 0459 from the fibre text
// at 104. Either way the ANSI version comes from byte 8 of the controller page, not from the
// common page.
TEST_F(WZInquiryTest, ZI400ReadsTheControllerAnsiVersionAndNoWebTitle) {
    const struct {
        const char *revision;
        const char *product;
    } cases[] = {{"0409/A", "SCSI-PRODUCT-016"}, {"0459/A", "FIBRE-PRODUCT-16"}};  // fibre mode
    for (const auto &c : cases) {
        std::unique_ptr<Unit> u = unit(1, 0, c.revision);
        auto common = makePage<ModeParam3E03>(zi400Common(), c.revision);
        auto ctl0 = makePage<ModeParam3E04>(kControllerSize, {{8, hex("20")}}, c.revision);
        WZInquiry q;
        // The 'x' fill shows which fields the read sets. The web title and link separation have no
        // bytes in this layout, yet they come back as zeros, all 33 title bytes included, rather
        // than staying 'x'.
        std::memset(&q, 'x', sizeof q);
        WZInquiryConverter read(&q, 1, 0);
        ASSERT_EQ(run(read, u.get(), {common.get(), ctl0.get()}, false), 0);
        EXPECT_EQ(q.command_que, 0x08);
        EXPECT_EQ(q.cache_mode, 0x0C);
        EXPECT_EQ(q.ansi_version, 0x20);
        EXPECT_STREQ(q.vendor, "VENDOR01");
        EXPECT_STREQ(q.product, c.product);
        EXPECT_STREQ(q.rom_micro, "R1");
        EXPECT_STREQ(q.ram_micro, "M2");
        EXPECT_EQ(std::string(q.web_title, sizeof q.web_title), std::string(33, '\0'));
        EXPECT_EQ(q.link_separation, 0);
    }
}

// With dual 0 only the first controller page receives the ANSI version, and with dual 1 both do.
// Either way the common page changes only in byte 14 and in the product text.
TEST_F(WZInquiryTest, ZI400WritesTheControllerPagesOnlyAsDual) {
    for (int dual : {0, 1}) {
        std::unique_ptr<Unit> u = unit(1, 0, "0409/A", dual == 1);
        auto common = makePage<ModeParam3E03>(zi400Common(), "0409/A");
        auto ctl0 = makePage<ModeParam3E04>(kControllerSize, {}, "0409/A");
        auto ctl1 = makePage<ModeParam3E04>(kControllerSize, {}, "0409/A");
        const Body before = bodyOf(*common);
        const Body controller = bodyOf(*ctl0);
        WZInquiry q;
        WZInquiryConverter read(&q, dual, 0);
        ASSERT_EQ(run(read, u.get(), {common.get(), ctl0.get(), ctl1.get()}, false), 0);
        // These fields are changed between the read and the write, so the write stores exactly
        // these changes on top of the values just read.
        q.ansi_version = 0x20;
        q.command_que = 0;
        std::strcpy(q.product, "NEW");
        WZInquiryConverter write(&q, dual, 0);
        ASSERT_EQ(run(write, u.get(), {common.get(), ctl0.get(), ctl1.get()}, true), 0);
        EXPECT_EQ(bodyOf(*ctl0), with(controller, {{8, hex("20")}}));
        EXPECT_EQ(bodyOf(*ctl1), dual == 1 ? with(controller, {{8, hex("20")}}) : controller);
        // "NEW" is padded with zero bytes over the whole 16-byte field at 88, so no tail of the
        // old product text survives. Command queuing 0 clears byte 14.
        EXPECT_EQ(bodyOf(*common), with(before, {{14, hex("00")},
                                                 {88, hex("4E 45 57 00 00 00 00 00 00 00 00 00 "
                                                          "00 00 00 00")}}));
    }
}

TEST_F(WZInquiryTest, RE500AnsiVersionByRevision) {
    struct Case {
        const char *revision;
        bool dual;
        int readAnsi;        // page: common byte 12 bit 3 clear... see body
        bool commonWritten;  // bit 3 of byte 12 set by a write of 0x20
        bool ctl0Written;
        bool ctl1Written;
    };
    // Revisions 0503 and 0553 keep the ANSI version in bit 3 of common byte 12, so they read 0x20
    // from the 0x0C there. Revision 0502 reads it from byte 8 of the controller pages, which are
    // zero here, and writes it back there, to the second controller page only when dual.
    const Case cases[] = {
        {"0503/A", true, 0x20, true, false, false},
        {"0553/A", true, 0x20, true, false, false},
        {"0502/A", true, 0x00, false, true, true},
        {"0502/A", false, 0x00, false, true, false},
    };
    for (const Case &c : cases) {
        std::unique_ptr<Unit> u = unit(2, 0, c.revision, c.dual);
        // Common byte 12 holds 0x08 (ANSI bit); the controller pages' byte 8 0.
        auto common = makePage<ModeParam3E03RE500>(re500Common(), c.revision);
        auto ctl0 = makePage<ModeParam3E04RE500>(kControllerSize, {}, c.revision);
        auto ctl1 = makePage<ModeParam3E04RE500>(kControllerSize, {}, c.revision);
        WZInquiry q;
        WZInquiryConverterRE500 read(&q, c.dual ? 1 : 0, 0);
        ASSERT_EQ(run(read, u.get(), {common.get(), ctl0.get(), ctl1.get()}, false), 0);
        EXPECT_EQ(q.ansi_version, c.readAnsi) << c.revision;
        EXPECT_EQ(q.link_separation, 0x04) << c.revision;
        EXPECT_STREQ(q.web_title, "WEB TITLE") << c.revision;
        // Clear the page bit first so a write of 0x20 shows.
        auto fresh =
            makePage<ModeParam3E03RE500>(with(re500Common(), {{12, hex("04")}}), c.revision);
        q.ansi_version = 0x20;
        q.link_separation = 0;
        std::strcpy(q.web_title, "NEW TITLE");
        WZInquiryConverterRE500 write(&q, c.dual ? 1 : 0, 0);
        ASSERT_EQ(run(write, u.get(), {fresh.get(), ctl0.get(), ctl1.get()}, true), 0);
        const Body after = bodyOf(*fresh);
        const bool newer = c.commonWritten;
        EXPECT_EQ(after[12], newer ? 0x08 : 0x04) << c.revision;  // link separation from 0503
        EXPECT_EQ(bodyOf(*ctl0)[8], c.ctl0Written ? 0x20 : 0x00) << c.revision;
        EXPECT_EQ(bodyOf(*ctl1)[8], c.ctl1Written ? 0x20 : 0x00) << c.revision;
        char title[33] = {};
        fresh->getWebTitle(title);
        // Only the newer revisions write the web title; on 0502 the old title stays.
        EXPECT_STREQ(title, newer ? "NEW TITLE" : "WEB TITLE") << c.revision;
    }
}

// Revision 0553 reads and writes the product at the fibre offset 72, and 0503 at the SCSI offset
// 56.
TEST_F(WZInquiryTest, RE500FibreModeMovesTheProduct) {
    const struct {
        const char *revision;
        const char *product;
        int offset;
    } cases[] = {{"0553/A", "FIBRE-PRODUCT500", 72}, {"0503/A", "SCSI-PRODUCT-500", 56}};
    for (const auto &c : cases) {
        std::unique_ptr<Unit> u = unit(2, 0, c.revision, false);
        auto common = makePage<ModeParam3E03RE500>(re500Common(), c.revision);
        auto ctl0 = makePage<ModeParam3E04RE500>(kControllerSize, {}, c.revision);
        WZInquiry q;
        WZInquiryConverterRE500 read(&q, 0, 0);
        ASSERT_EQ(run(read, u.get(), {common.get(), ctl0.get()}, false), 0);
        EXPECT_STREQ(q.product, c.product);
        EXPECT_STREQ(q.vendor, "VENDOR05");
        EXPECT_STREQ(q.rom_micro, "R5");
        EXPECT_STREQ(q.ram_micro, "M6");
        // The cache mode comes from common byte 11, which is 0x04 in this layout.
        EXPECT_EQ(q.cache_mode, 0x04);
        std::strcpy(q.product, "P");
        const Body before = bodyOf(*common);
        WZInquiryConverterRE500 write(&q, 0, 0);
        ASSERT_EQ(run(write, u.get(), {common.get(), ctl0.get()}, true), 0);
        const Body after = bodyOf(*common);
        // Writing "P" puts its terminating zero in the next byte, and the byte at the other
        // product offset keeps its old value.
        EXPECT_EQ(after[c.offset], 'P');
        EXPECT_EQ(after[c.offset + 1], 0);
        EXPECT_EQ(after[c.offset == 72 ? 56 : 72], before[c.offset == 72 ? 56 : 72]);
    }
}

// Pages of type 3E29 stand in for the 3E04 controller pages. The ANSI version is read from byte 8
// of the first page and written back there.
TEST_F(WZInquiryTest, RE500In128LuModeReadsTheControllerPagesOf3E29) {
    std::unique_ptr<Unit> u = unit(2, 0, "0502/A");
    auto common = makePage<ModeParam3E03RE500>(re500Common(), "0502/A");
    auto ctl0 = makePage<ModeParam3E29>(kControllerSize, {{8, hex("20")}}, "0502/A");
    auto ctl1 = makePage<ModeParam3E29>(kControllerSize, {}, "0502/A");
    WZInquiry q;
    WZInquiryConverterRE500 read(&q, 1, 0);
    ASSERT_EQ(run(read, u.get(), {common.get(), ctl0.get(), ctl1.get()}, false), 0);
    EXPECT_EQ(q.ansi_version, 0x20);
    q.ansi_version = 0;
    // With the second constructor argument 1, the write clears the ANSI byte of the first page and
    // also sets 0x40 at byte 7 of the second page.
    WZInquiryConverterRE500 write(&q, 1, 1);
    ASSERT_EQ(run(write, u.get(), {common.get(), ctl0.get(), ctl1.get()}, true), 0);
    EXPECT_EQ(bodyOf(*ctl0)[8], 0x00);
    EXPECT_EQ(bodyOf(*ctl1)[7], 0x40);  // check-only bit through the view
}

// The QV600 read sets every field over the 'x' fill. ANSI version, cache mode and link separation
// come back zero even though byte 11 holds 0x04, and the product comes from the fibre text at 72.
TEST_F(WZInquiryTest, QV600ReadClearsTheBlockAndWritesStopOutsideAShortPage) {
    std::unique_ptr<Unit> u = unit(3, 0, "0650/A");
    auto common = makePage<ModeParam3E03QV600>(re500Common(), "0650/A");
    WZInquiry q;
    std::memset(&q, 'x', sizeof q);
    WZInquiryConverterQV600 read(&q);
    ASSERT_EQ(run(read, u.get(), {common.get()}, false), 0);
    EXPECT_EQ(q.command_que, 0x08);
    EXPECT_EQ(q.ansi_version, 0);
    EXPECT_EQ(q.cache_mode, 0);
    EXPECT_EQ(q.link_separation, 0);
    EXPECT_STREQ(q.product, "FIBRE-PRODUCT500");
    EXPECT_STREQ(q.web_title, "WEB TITLE");
    EXPECT_EQ(q.vendor[8], '\0');

    // A page that ends inside the product text: vendor written, then 0x40000.
    const Body whole = re500Common();
    // The 60-byte page ends past the vendor text at 40 but short of the later texts. The write
    // stores the vendor first, then returns QV_ERR_INTERFACE and keeps what it already stored.
    auto shortPage =
        makePage<ModeParam3E03QV600>(Body(whole.begin(), whole.begin() + 60), "0650/A");
    std::strcpy(q.vendor, "NEWVEND");
    WZInquiryConverterQV600 write(&q);
    EXPECT_EQ(run(write, u.get(), {shortPage.get()}, true), QV_ERR_INTERFACE);
    char vendor[9] = {};
    shortPage->getVendorType(vendor);
    EXPECT_STREQ(vendor, "NEWVEND");
}

// A newline, DEL or tab in a text makes the write return QV_ERR_INVALID_PARAMETER before any byte
// is stored. The page stays equal to its earlier body even though command queuing was changed in
// the same block.
TEST_F(WZInquiryTest, ATextWithAControlCharacterIsRefused) {
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A", false);
    auto common = makePage<ModeParam3E03RE500>(re500Common(), "0553/A");
    auto ctl0 = makePage<ModeParam3E04RE500>(kControllerSize, {}, "0553/A");
    const Body before = bodyOf(*common);
    const char *bad[] = {"VEN\nDOR", "VEN\x7F"};
    for (const char *text : bad) {
        WZInquiry q;
        WZInquiryConverterRE500 read(&q, 0, 0);
        ASSERT_EQ(run(read, u.get(), {common.get(), ctl0.get()}, false), 0);
        std::strcpy(q.vendor, text);
        q.command_que = 0;
        WZInquiryConverterRE500 write(&q, 0, 1);
        EXPECT_EQ(run(write, u.get(), {common.get(), ctl0.get()}, true), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(bodyOf(*common), before);
    }
    // The web title too (QV600), and nothing is written.
    auto qv = makePage<ModeParam3E03QV600>(re500Common(), "0650/A");
    WZInquiry q;
    WZInquiryConverterQV600 read(&q);
    ASSERT_EQ(run(read, u.get(), {qv.get()}, false), 0);
    std::strcpy(q.web_title, "TAB\tTITLE");
    WZInquiryConverterQV600 write(&q);
    EXPECT_EQ(run(write, u.get(), {qv.get()}, true), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(bodyOf(*qv), re500Common());
}

// Built with dual 1, each ZI400 or RE500 converter asks for three pages, and with dual 0 for two;
// page 1 is the 0x3E page with extension code 4 on LUN 0. The QV600 converter asks for none and
// answers zero to each page query.
TEST_F(WZInquiryTest, PageSelectionByTheDualFlag) {
    WZInquiry q;
    WZInquiryConverter zi1(&q, 1, 0), zi0(&q, 0, 0);
    WZInquiryConverterRE500 re1(&q, 1, 0), re0(&q, 0, 0);
    WZInquiryConverterQV600 qv(&q);
    const struct {
        StructConverter *conv;
        int count, code, ext, sub1;
    } rows[] = {{&zi1, 3, 0x3E, 1, 4},
                {&zi0, 2, 0x3E, 1, 4},
                {&re1, 3, 0x3E, 1, 4},
                {&re0, 2, 0x3E, 1, 4},
                {&qv, 0, 0, 0, 0}};
    for (const auto &r : rows) {
        EXPECT_EQ(r.conv->getPGCount(), r.count);
        EXPECT_EQ(r.conv->getPageCode(1), r.code);
        EXPECT_EQ(r.conv->getExtBit(1), r.ext);
        EXPECT_EQ(r.conv->getExtCode(1), r.sub1);
        EXPECT_EQ(r.conv->getLUN(1), 0);
    }
}

}  // namespace
