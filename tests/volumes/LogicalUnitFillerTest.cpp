// The fillers of the LU operations on pages made from byte buffers: page 31
// (define, extend, controller change, staging, remove; QV700 define and
// delete), page 37, page 3A, and one LU read from pages 31 and 37.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/unit/Unit.h"
#include "features/volumes/LogicalUnitConverter.h"
#include "pages/ModeParam31.h"
#include "pages/ModeParam37.h"
#include "pages/ModeParam3A.h"
#include "tests/support/PageImage.h"
#include "tests/volumes/LogicalUnitPages.h"

namespace {

using pagetest::group1;
using pagetest::group2;
using pagetest::kGroup1Header;
namespace variants = testsupport::volumes;

// Page 31 as sensed: byte 2 current controller 7, controller change, default
// 2; byte 3 extension and delete set with the unnamed bits 0-4; every other
// named byte 0xEE; block length 0.
std::vector<unsigned char> sensed31(int size) {
    // 0xEE everywhere, so each byte a filler leaves alone stays visible; byte 1 is the page
    // length, size minus 2.
    std::vector<unsigned char> b(static_cast<std::size_t>(size), 0xEE);
    b[0] = 0x31;
    b[1] = static_cast<unsigned char>(size - 2);
    b[2] = 0x7A;
    b[3] = 0x7F;
    return b;
}

// The page 31 of the sensed bytes and the whole block it owns.
struct Page31 {
    Bytes *raw = nullptr;
    std::unique_ptr<ModeParam31> page;
    // Body bytes 2-24 and the block length, as hex.
    std::string written() const {
        const unsigned char *b = raw->getBytes();
        arraysim::Bytes body(b + kGroup1Header + 2, b + kGroup1Header + 25);
        arraysim::Bytes length(b + 9, b + 12);
        return arraysim::toHex(body) + " | " + arraysim::toHex(length);
    }
};

Page31 make31(const char *revision) {
    std::string r = revision;
    Page31 p;
    // A revision whose second character is '7' gets the 128-byte page, and any other gets 32
    // bytes.
    p.raw = group1(sensed31(r[1] == '7' ? 128 : 32));
    p.page.reset(ModeParam31::createModeParam31(p.raw, &r[0]));
    return p;
}

// Group 7, 0x12345 blocks, staging 0x102, owner 5, host block 512, stripe
// 256, partitions 3 and 4 (pair set), after LU 9, use type 2.
LogicalUnit record(int lu) {
    LogicalUnit r = {};
    r.luNumber = lu;
    r.rgNumber = 7;
    r.capacity = 0x12345;
    r.staging = 0x102;
    r.defaultCTL = 5;
    r.hostblock = 512;
    r.stripe = 256;
    r.cachepart_no = 3;
    r.pair_cachepart_valid = 1;
    r.pair_cachepart_no = 4;
    r.befor_lun = 9;
    r.lu_use_type = 2;
    return r;
}

struct FillerCase {
    const char *name;
    const char *revision;
    int lu;
    std::function<int(ModeParam31 *, LogicalUnit *)> fill;
    const char *bytes;  // body bytes 2-24 | block length
    int defaultCTL;     // the record's afterwards
};

TEST(LogicalUnitFiller, Page31FormsWriteOnlyTheirFields) {
    using C = LogicalUnitConverter;
    // Captures the revision so that each define row runs setModeParam31 with the same string its
    // page was made from.
    auto define = [](const char *rev) {
        return [rev](ModeParam31 *p, LogicalUnit *r) { return C::setModeParam31(p, r, rev); };
    };
    // clang-format off
    const FillerCase cases[] = {
        {"define LU 0 below 0509", "0508/A", 0, define("0508/A"),
         "F1 9F 07 EE EE EE 00 01 23 45 01 02 EE EE EE EE EE EE EE EE EE EE EE | 00 02 00", 1},
        {"define LU 0 from 0509", "055M/A", 0, define("055M/A"),
         "F1 1F 07 EE EE EE 00 01 23 45 01 02 EE EE EE EE EE EE EE EE EE EE EE | 00 02 00", 1},
        {"define LU 1 below 0509", "0508/A", 1, define("0508/A"),
         "F1 1F 07 EE EE EE 00 01 23 45 01 02 EE EE EE EE EE EE EE EE EE EE EE | 00 02 00", 1},
        {"extend", "055M/A", 1, C::setLUExtensionParam,
         "F2 5F EE EE EE EE 00 01 23 45 EE EE EE EE EE EE EE EE EE EE EE EE EE | 00 02 00", 5},
        {"controller change", "055M/A", 1, C::setLUCTLChangeParam,
         "79 1F EE EE EE EE 00 00 00 00 00 00 EE EE EE EE EE EE EE EE EE EE EE | 00 02 00", 1},
        {"staging", "065C/M", 1, C::setLUStagingParam,
         "72 1F EE EE EE EE 00 00 00 00 01 02 EE EE EE EE EE EE EE EE EE EE EE | 00 02 00", 5},
        {"remove", "065C/M", 1, [](ModeParam31 *p, LogicalUnit *) { return C::setLURemoveParam(p, 1); },
         "F2 3F EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE | 00 00 00", 5},
        {"QV700 delete", "0712/A01", 1,
         [](ModeParam31 *p, LogicalUnit *) { return LogicalUnitConverterQV700::setLUDeleteParam(p, 1); },
         "F2 7F EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE | 00 00 00", 5},
    };
    // clang-format on
    for (const FillerCase &c : cases) {
        Page31 p = make31(c.revision);
        ASSERT_NE(p.page, nullptr) << c.name;
        LogicalUnit r = record(c.lu);
        // Every filler here reports 0.
        EXPECT_EQ(c.fill(p.page.get(), &r), 0) << c.name;
        EXPECT_EQ(p.written(), c.bytes) << c.name;
        EXPECT_EQ(r.defaultCTL, c.defaultCTL) << c.name;
    }
}

TEST(LogicalUnitFiller, Page37ConditionAndPage3ASetFlagsByWidth) {
    std::string rev = "055M/A";
    Bytes *raw37 = group1(pagetest::body(16, {{0, pagetest::hex("37 0E F3")}}));
    std::unique_ptr<ModeParam37> p37(ModeParam37::createModeParam37(raw37, &rev[0]));
    // With 0xF3 sensed and 0x35 given, byte 2 is expected to read 0x05.
    EXPECT_EQ(LogicalUnitConverter::setModeParam37(p37.get(), 0x35), 0);
    EXPECT_EQ(raw37->get(kGroup1Header + 2), 0x05);

    // RE500 page 3A: entry g at 4 + 16 g (+0 flags, bit 7 set; +4 width).
    Bytes *raw3a = group2(pagetest::body(336, {{0, pagetest::hex("3A 01 4D 00")},
                                               {4, pagetest::hex("41 05 00 00 03 01")},
                                               {20, pagetest::hex("80 05 00 00 00 00")},
                                               {36, pagetest::hex("00 01 00 00 02 01")}}));
    // Entry 0 (flags 0x41, width 3) becomes 0xC1, entry 1 (0x80, width 0) becomes 0x00, and entry
    // 2 (width 2) becomes 0x80. Body byte 3 goes from 0x00 to 0x80.
    std::unique_ptr<ModeParam3A> p3a(ModeParam3A::createModeParam3A(raw3a, &rev[0], nullptr));
    ASSERT_NE(p3a, nullptr);
    EXPECT_EQ(LogicalUnitConverter::setLUAllDeleteParam(p3a.get()), 0);
    const int body = pagetest::kGroup2Header;
    EXPECT_EQ(raw3a->get(body + 3), 0x80);
    EXPECT_EQ(raw3a->get(body + 4), 0xC1);
    EXPECT_EQ(raw3a->get(body + 20), 0x00);
    EXPECT_EQ(raw3a->get(body + 36), 0x80);
}

TEST(LogicalUnitFiller, OneLuFromPages31And37) {
    std::string rev = "065C/M";
    // Current controller 1, default 0, group 9, 0x10000 blocks, staging
    // 0x1234, block length 0x200.
    auto p31Bytes = [] {
        // Byte 10 of the raw buffer is the middle byte of the block length, so the length reads
        // 0x000200 = 512.
        Bytes *b = group1(
            pagetest::body(32, {{0, pagetest::hex("31 1E 90 00 09 00 00 00 00 01 00 00 12 34")}}));
        b->set(10, 0x02);
        return b;
    };
    for (int condition : {1, 3}) {
        std::unique_ptr<ModeParam31> p31(ModeParam31::createModeParam31(p31Bytes(), &rev[0]));
        Bytes *raw37 = group1(pagetest::body(16, {{0, pagetest::hex("37 0E")}}));
        // The upper nibble 0xF0 is set around the condition, and only the condition is expected in
        // the record.
        raw37->set(kGroup1Header + 2, static_cast<unsigned char>(0xF0 | condition));
        std::unique_ptr<ModeParam37> p37(ModeParam37::createModeParam37(raw37, &rev[0]));
        LogicalUnit r;
        // Filled with 0x5A; the copy taken next keeps every field that createLogicalUnit must not
        // write.
        std::memset(&r, 0x5A, sizeof r);
        LogicalUnit want = r;
        want.rgNumber = 9;
        want.staging = 0x1234;
        want.capacity = 0x10000;
        want.currentCTL = 1;
        want.defaultCTL = 0;
        want.hostblock = 0x200;
        want.status = condition;
        // Condition 1 is expected as an invalid LU and condition 3 as a valid one.
        want.lu_valid = condition == 1 ? 0 : 1;
        EXPECT_EQ(LogicalUnitConverter::createLogicalUnit(p31.get(), p37.get(), &r), 0);
        EXPECT_EQ(lutest::describe(r), lutest::describe(want)) << "condition " << condition;
    }
}

// The QV700 define form: the pair partition only where the unit places it.
class LogicalUnitQV700Filler : public testsupport::VolumeArrayTest {};

TEST_F(LogicalUnitQV700Filler, DefineWritesPairPartitionByGate) {
    struct Case {
        bool gate;
        const char *bytes;
    };
    // The rows differ only at body byte 19: the pair partition 0x04 when the gate is on, and 0xEE
    // when bit 0x01 of function byte 2 is cleared. Partition 3 sits at byte 16, after-LU 9 at
    // bytes 20-21, the 0x11 argument at byte 23 and use type 2 at byte 24.
    const Case cases[] = {
        {true, "F5 5F 07 00 01 00 00 01 23 45 01 02 EE EE 03 EE EE 04 00 09 00 11 02 | 00 02 00"},
        {false, "F5 5F 07 00 01 00 00 01 23 45 01 02 EE EE 03 EE EE EE 00 09 00 11 02 | 00 02 00"},
    };
    for (const Case &c : cases) {
        arraysim::ProfileOptions options;
        // functionBitsOff with nothing listed leaves the gate on, while {2, 0x01} clears that one
        // bit.
        options.functionRevision =
            c.gate ? testsupport::functionBitsOff({}) : testsupport::functionBitsOff({{2, 0x01}});
        startVariant(variants::kQV700S, options);
        std::unique_ptr<Unit> unit = checkedUnit();
        ASSERT_NE(unit, nullptr);
        Page31 p = make31("0712/A01");
        LogicalUnit r = record(1);
        EXPECT_EQ(LogicalUnitConverterQV700::setModeParam31(unit.get(), p.page.get(), &r,
                                                            "0712/A01", 0x11),
                  0);
        EXPECT_EQ(p.written(), c.bytes) << "gate " << c.gate;
        // The QV700 define leaves the record's defaultCTL at 5, where the older define rows leave
        // 1.
        EXPECT_EQ(r.defaultCTL, 5);
    }
}

}  // namespace
