// Page 36: the drive-restoration settings from the byte table, the in-place
// and shifted setters' exact bits, the QV700 bits, the factory's choice (NULL
// on VU350) and the masked reads outside a short body.
#include "pages/ModeParam36.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::group1;
using pagetest::hex;

namespace {

// Same as in the page 35 tests: a writable copy of the revision, with the image pointer exposed
// for the NULL case.
ModeParam36 *create(const std::vector<unsigned char> &b, const char *rev, Bytes **raw = nullptr) {
    std::string r = rev;
    Bytes *data = group1(b);
    if (raw != nullptr) {
        *raw = data;
    }
    return ModeParam36::createModeParam36(data, &r[0]);
}

std::unique_ptr<ModeParam36> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam36>(create(b, rev));
}

// rc holds each case's expected result, so the cases for setters the layout lacks can expect -1.
struct SetterCase {
    const char *name;
    std::function<int(ModeParam36 &)> set;
    int rc;
    int offset;  // -1: no byte changes
    const char *bytes;
};
// Fills name and set from one call expression.
#define SET(call) #call, [](ModeParam36 & p) { return p.call; }

void expectSetterCase(ModeParam36 &page, const SetterCase &c) {
    if (c.offset < 0) {
        expectSetter<ModeParam36>(page, c.set, c.rc, {}, c.name);
    } else {
        expectSetter<ModeParam36>(page, c.set, c.rc, {{c.offset, hex(c.bytes)}}, c.name);
    }
}

// Byte 2 0xB5: ACBINH, DYNASPAE 0x30, DCBR; byte 3 0xF7: mode 7; recovery
// blocks 0x1234; interval 0x3C.
std::vector<unsigned char> settings(int size) {
    // DCBR is bit 2 of byte 2 (0xB5 has it set), and the recovery unit blocks are bytes 4 and 5,
    // read high byte first.
    return body(size, {{0, hex("36 06 B5 F7 12 34 00 3C")}});
}

TEST(ModeParam36, ReadsEverySetting) {
    auto base = make(settings(8), "0510/A");
    auto qv700 = make(settings(128), "0712/A01");
    // These checks give the same values on both layouts, so they run once against each page.
    const std::vector<pagetest::Check<ModeParam36>> common = {
        {PAGE_GET(getPageCode()), 0x36},
        {PAGE_GET(getACBINH()), 0x80},
        {PAGE_GET(getDYNASPAE()), 0x30},
        {PAGE_GET(getDRCMode()), 7},
        {PAGE_GET(getRecoveryUnitBlocks()), 0x1234},
        {PAGE_GET(getIntervalTime()), 0x3C},
    };
    expectAll(*base, common, "base");
    expectAll(*qv700, common, "QV700");
    // ASPAM and DCBR exist on the QV700 page only.
    expectAll<ModeParam36>(*base, {{PAGE_GET(getASPAM()), 0}, {PAGE_GET(getDCBR()), 0}}, "base");
    expectAll<ModeParam36>(*qv700, {{PAGE_GET(getASPAM()), 0}, {PAGE_GET(getDCBR()), 1}}, "QV700");
}

// In-place setters keep the argument's own bit: setADRCINH(0x40) sets bit 6, and setDYNASPAE(1)
// clears 0x30 because 1 & 0x30 is 0. setRecoveryUnitBlocks(0x12345) keeps the low 16 bits, 0x2345.
TEST(ModeParam36, EverySetterChangesExactlyItsBits) {
    // Byte 2 0x30, byte 3 0xF0.
    const SetterCase base[] = {
        {SET(setACBINH(0xFF)), 0, 2, "B0"},
        {SET(setACBINH(1)), 0, -1, ""},  // bit 7 of the argument is 0
        {SET(setADRCINH(0x40)), 0, 2, "70"},
        {SET(setADRCINH(0x80)), 0, -1, ""},
        {SET(setDYNASPAE(1)), 0, 2, "00"},
        {SET(setDYNASPAE(0x20)), 0, 2, "20"},
        {SET(setDRCMode(0x15)), 0, 3, "F5"},
        {SET(setRecoveryUnitBlocks(0x12345)), 0, 4, "23 45"},
        {SET(setIntervalTime(0x1FF)), 0, 7, "FF"},
        {SET(setASPAM(1)), -1, -1, ""},  // not on this page
        {SET(setDCBR(1)), -1, -1, ""},
    };
    for (const SetterCase &c : base) {
        auto page = make(body(8, {{0, hex("36 06 30 F0")}}), "0410/A");
        expectSetterCase(*page, c);
    }
    // Shifted setters move argument bit 0 into place: setASPAM(1) sets bit 3 (0x30 becomes 0x38),
    // setDCBR(3) sets bit 2 (0x34), and setASPAM(2) carries a 0.
    const SetterCase qv700[] = {
        {SET(setASPAM(1)), 0, 2, "38"},
        {SET(setASPAM(2)), 0, -1, ""},
        {SET(setDCBR(3)), 0, 2, "34"},
        {SET(setDYNASPAE(0x10)), 0, 2, "10"},
    };
    for (const SetterCase &c : qv700) {
        auto page = make(body(128, {{0, hex("36 7E 30 F0")}}), "0712/A01");
        expectSetterCase(*page, c);
    }
}

TEST(ModeParam36, FactoryHasNoPageForVU350) {
    struct Case {
        const char *revision;
        const std::type_info *type;  // null: NULL
        int size;
    } cases[] = {
        {"0410/A", &typeid(ModeParam36), 8},
        {"0510/A", &typeid(ModeParam36), 8},
        {"0652/B", &typeid(ModeParam36), 8},
        {"0712/A01", &typeid(ModeParam36QV700), 128},
        {"0310/A", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case &c : cases) {
        Bytes *raw = nullptr;
        // settings(128) has length byte 0x06, yet the "0712/A01" case still expects size 128.
        std::unique_ptr<ModeParam36> page(create(settings(128), c.revision, &raw));
        if (c.type == nullptr) {
            EXPECT_EQ(page, nullptr) << c.revision;
            delete raw;  // left with the caller
            continue;
        }
        ASSERT_NE(page, nullptr) << c.revision;
        EXPECT_EQ(dynType(*page), *c.type) << c.revision;
        EXPECT_EQ(page->getSize(), c.size) << c.revision;
    }
}

// With a 2-byte body, byte 2 onward reads as -1 through each mask: ACBINH 0x80, DYNASPAE 0x30,
// ASPAM 1 and DRCMode 0x0F, while the two-byte recovery field stays -1.
TEST(ModeParam36, OutsideAShortBodyFieldsReadMinusOneThroughTheirMask) {
    auto page = make(body(2, {{0, hex("36 00")}}), "0712/A01");
    expectAll<ModeParam36>(*page, {
                                      {PAGE_GET(getACBINH()), 0x80},
                                      {PAGE_GET(getDYNASPAE()), 0x30},
                                      {PAGE_GET(getASPAM()), 1},
                                      {PAGE_GET(getDRCMode()), 0x0F},
                                      {PAGE_GET(getRecoveryUnitBlocks()), -1},
                                  });
    // Outside the body, the setter returns -1 and leaves no byte changed.
    expectSetterCase(*page, {SET(setACBINH(0x80)), -1, -1, ""});
}

}  // namespace
