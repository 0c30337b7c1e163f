// Page 35: the settings from the byte table, each setter's exact bytes, the
// factory's choice (NULL on VU350) and the masked reads outside a short body.
#include "pages/ModeParam35.h"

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

// Builds the page from a group1 image of the bytes and hands the revision to the factory through a
// writable copy, since the factory takes a non-const char pointer; when raw is given, it also
// receives the image pointer so a test can delete the image when the factory returns NULL.
ModeParam35 *create(const std::vector<unsigned char> &b, const char *rev, Bytes **raw = nullptr) {
    std::string r = rev;
    Bytes *data = group1(b);
    if (raw != nullptr) {
        *raw = data;
    }
    return ModeParam35::createModeParam35(data, &r[0]);
}

// Suits only revisions for which the factory is expected to return a page, because the image
// pointer is not handed back to the caller.
std::unique_ptr<ModeParam35> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam35>(create(b, rev));
}

// The SET macro fills name and set, so each case lists only its expected offset and bytes after
// it.
struct SetterCase {
    const char *name;
    std::function<int(ModeParam35 &)> set;
    int offset;  // -1: no byte changes
    const char *bytes;
};
// Expands to two initializers: the call's source text as the case name, and a lambda that makes
// the call on the page and returns its int result.
#define SET(call) #call, [](ModeParam35 & p) { return p.call; }

// rc defaults to 0, the result every setter gives inside the body; a negative offset passes an
// empty list of expected byte changes.
void expectSetterCase(ModeParam35 &page, const SetterCase &c, int rc = 0) {
    if (c.offset < 0) {
        expectSetter<ModeParam35>(page, c.set, rc, {}, c.name);
    } else {
        expectSetter<ModeParam35>(page, c.set, rc, {{c.offset, hex(c.bytes)}}, c.name);
    }
}

TEST(ModeParam35, ReadsEverySetting) {
    // Byte 3 0x1B: skip verify, mode 0xB; byte 5 0xC8: OV, idling 0x48;
    // byte 6 0xDD: mode 5, SATA diagnosis, threshold 5; byte 7 0x64.
    auto page = make(body(8, {{0, hex("35 06 00 1B 00 C8 DD 64")}}), "0510/A");
    // The bit fields are traced from byte 6 0xDD (1101 1101): mode is (0xDD >> 4) & 7 = 5, SATA
    // diagnosis is bit 3 = 1, and threshold is 0xDD & 7 = 5.
    expectAll<ModeParam35>(*page, {
                                      {PAGE_GET(getSize()), 8},
                                      {PAGE_GET(getSkipVerify()), 1},
                                      {PAGE_GET(getWarningInfoMode()), 0x0B},
                                      {PAGE_GET(getOV()), 0x80},
                                      {PAGE_GET(getIdlingTime()), 0x48},
                                      {PAGE_GET(getMode()), 5},
                                      {PAGE_GET(getDiagsata()), 1},
                                      {PAGE_GET(getThreshold()), 5},
                                      {PAGE_GET(getAutodiagThreshold()), 0x64},
                                  });
}

// Setters keep only their field's bits: setSkipVerify(2) and setOV(1) keep the argument's bit 0
// and bit 7, both 0, and setAutodiagThreshold(0x1FE) keeps the low byte 0xFE.
TEST(ModeParam35, EverySetterChangesExactlyItsBits) {
    // Byte 3 0x00, byte 5 0x80, byte 6 0x8F, byte 7 0x00.
    const SetterCase cases[] = {
        {SET(setSkipVerify(1)), 3, "10"},
        {SET(setSkipVerify(2)), -1, ""},
        {SET(setWarningInfoMode(0x1C)), 3, "0C"},
        {SET(setOV(1)), 5, "00"},  // bit 7 of the argument is 0
        {SET(setOV(0x80)), -1, ""},
        {SET(setIdlingTime(200)), 5, "C8"},
        {SET(setValid()), -1, ""},  // already set
        {SET(setMode(5)), 6, "DF"},
        {SET(setDiagsata(0)), 6, "87"},
        {SET(setThreshold(0x0C)), 6, "8C"},
        {SET(setAutodiagThreshold(0x1FE)), 7, "FE"},
    };
    for (const SetterCase &c : cases) {
        // Each case gets a fresh page, so one setter's bytes never show up in the next case.
        auto page = make(body(8, {{0, hex("35 06 00 00 00 80 8F 00")}}), "0652/B");
        expectSetterCase(*page, c);
    }
    // Byte 6 starts here with bit 7 clear, so setValid has a bit to change: 0x0F becomes 0x8F.
    auto page = make(body(8, {{0, hex("35 06 00 00 00 00 0F 00")}}), "0652/B");
    expectSetterCase(*page, {SET(setValid()), 6, "8F"});
}

// The same 128-byte image reports size 8 on the base layouts and 128 on the "0712/A01" subclass; a
// null type marks revisions that yield no page.
TEST(ModeParam35, FactoryHasNoPageForVU350) {
    struct Case {
        const char *revision;
        const std::type_info *type;  // null: NULL
        int size;
    } cases[] = {
        {"0410/A", &typeid(ModeParam35), 8},
        {"0510/A", &typeid(ModeParam35), 8},
        {"0652/B", &typeid(ModeParam35), 8},
        {"0712/A01", &typeid(ModeParam35QV700), 128},
        {"0310/A", nullptr, 0},
        {"", nullptr, 0},
        {"0910/A", nullptr, 0},
    };
    for (const Case &c : cases) {
        Bytes *raw = nullptr;
        std::unique_ptr<ModeParam35> page(create(body(128, {{0, hex("35 7E")}}), c.revision, &raw));
        if (c.type == nullptr) {
            EXPECT_EQ(page, nullptr) << c.revision;
            delete raw;  // left with the caller
            continue;
        }
        // ASSERT ends the case before the page is dereferenced if it is NULL.
        ASSERT_NE(page, nullptr) << c.revision;
        EXPECT_EQ(dynType(*page), *c.type) << c.revision;
        EXPECT_EQ(page->getSize(), c.size) << c.revision;
        EXPECT_EQ(page->getPageCode(), 0x35) << c.revision;
    }
}

// With a 5-byte body, bytes 5 to 7 read as -1 (0xFF) and each getter masks that value: OV gives
// 0x80, idling time 0x7F, mode (0xFF >> 4) & 7 = 7 and threshold 7, while the whole-byte autodiag
// threshold stays -1.
TEST(ModeParam35, OutsideAShortBodyFieldsReadMinusOneThroughTheirMask) {
    auto page = make(body(5, {{0, hex("35 03 00 1B 00")}}), "0510/A");
    expectAll<ModeParam35>(*page, {
                                      {PAGE_GET(getWarningInfoMode()), 0x0B},
                                      {PAGE_GET(getOV()), 0x80},
                                      {PAGE_GET(getIdlingTime()), 0x7F},
                                      {PAGE_GET(getMode()), 7},
                                      {PAGE_GET(getDiagsata()), 1},
                                      {PAGE_GET(getThreshold()), 7},
                                      {PAGE_GET(getAutodiagThreshold()), -1},
                                  });
    // Outside the body, setters return -1 and leave every byte as it was.
    expectSetterCase(*page, {SET(setOV(0x80)), -1, ""}, -1);
    expectSetterCase(*page, {SET(setValid()), -1, ""}, -1);
}

}  // namespace
