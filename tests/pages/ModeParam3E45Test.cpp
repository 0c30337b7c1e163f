// Page 3E/45, LU guard information: the expiration lock at 79 and 16-byte
// guard records from 80, one layout of five lengths; the access attribute
// byte decoded and encoded as the LU guard read and the 3E/3F writers use it.
#include "pages/ModeParam3E45.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E45>;
// Binds the static factory into the ModePageFactory form that the volpage helpers take, so one
// constant serves every model.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E45::createModeParam3E45>;

// LU 1 at 96, LU 3 at 128, and the last LU of the layout.
std::vector<unsigned char> fixture(int size) {
    // Records are 16 bytes from 80: LU 1 at 96, LU 3 at 128 and the last at size - 16. Within a
    // record, the level is byte 0, the no-change flags byte 1 and the valid byte 2. The retention
    // term is a big-endian word at +4, so 00 00 55 8C reads as 21,900.
    return volpage::subpageBody(0x45, size,
                                {
                                    {79, hex("01")},
                                    {96, hex("40 00 01 00 00 00 55 8C")},  // retention 21,900
                                    {128, hex("C8 40 01 00 FF FF FF FF")},
                                    {size - 16, hex("78 30 02 00 80 00 00 00")},
                                });
}

// Sizes are 80 plus 16 bytes per LU: 8272 holds 512 records, 32848 holds 2048 and 65616 holds
// 4096. The record offsets are the same on every class.
TEST(ModeParam3E45, OneLayoutOfFiveLengths) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
    };
    const Case cases[] = {
        {"QV600", typeid(ModeParam3E45QV600), 8272},
        {"RE500", typeid(ModeParam3E45QV600), 8272},
        {"QV600H", typeid(ModeParam3E45QV600H), 32848},
        {"QV700", typeid(ModeParam3E45QV700), 32848},
        {"QV700H", typeid(ModeParam3E45QV700H), 65616},
        {"QV700S", typeid(ModeParam3E45QV700S), 8272},
    };
    for (const Case &c : cases) {
        auto page = volpage::make<ModeParam3E45>(kFactory, fixture(c.size), c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        // For 8272, (8272 - 80) / 16 - 1 = 511, which is the record at 8256 that the fixture wrote
        // at size - 16.
        const int last = (c.size - 80) / 16 - 1;
        // A term of 80 00 00 00 returns the int with only the sign bit set, not -1. The record
        // after the last one starts at size and reads -1.
        pagetest::expectAll(
            *page,
            std::vector<Check>{
                {PAGE_GET(getSize()), c.size},
                {PAGE_GET(getExpirationLock()), 1},
                {PAGE_GET(getAccessLevel(1)), 0x40},
                {PAGE_GET(getAccessLevelValid(1)), 1},
                {PAGE_GET(getRetentionTerm(1)), 21900},
                {PAGE_GET(getAccessLevel(3)), 0xC8},
                {PAGE_GET(getNotChangeFlag(3)), 0x40},
                {PAGE_GET(getRetentionTerm(3)), -1},  // FF FF FF FF
                {"last level", [last](const ModeParam3E45 &p) { return p.getAccessLevel(last); },
                 0x78},
                {"last flags", [last](const ModeParam3E45 &p) { return p.getNotChangeFlag(last); },
                 0x30},
                {"last valid",
                 [last](const ModeParam3E45 &p) { return p.getAccessLevelValid(last); }, 2},
                {"last term", [last](const ModeParam3E45 &p) { return p.getRetentionTerm(last); },
                 static_cast<int>(0x80000000u)},
                {"past the table",
                 [last](const ModeParam3E45 &p) { return p.getAccessLevel(last + 1); }, -1},
            },
            c.model);
    }
}

// In the traced cases, 0xC8 decodes to level 4, 0x78 to 2 and 0x1F to 0; bit 0x08 gives
// sVolDisable and bits 0x30 the inhibit mode. 0x80 and 0xB8 report levelStatus 1 with level, S-VOL
// and inhibit all zero. The attributes field keeps the byte minus bits 2-0. An input of -1 gives
// levelStatus -1 with every other field zero.
TEST(ModeParam3E45, AccessAttributeByteDecodes) {
    struct Case {
        int attr;
        ModeParam3E45::AccessAttribute want;
    };
    const Case cases[] = {
        {0xC8, {0, 4, 1, 0x00, 0xC8}}, {0x78, {0, 2, 1, 0x30, 0x78}},
        {0x80, {1, 0, 0, 0x00, 0x80}},  // no valid level
        {0xB8, {1, 0, 0, 0x00, 0xB8}},  // no valid level: S-VOL and inhibit not reported
        {0x07, {0, 0, 0, 0x00, 0x00}},  // bits 2-0 are no attributes
        {0x1F, {0, 0, 1, 0x10, 0x18}}, {-1, {-1, 0, 0, 0, 0}},  // a byte outside the page
    };
    for (const Case &c : cases) {
        ModeParam3E45::AccessAttribute a = ModeParam3E45::decodeAccessAttribute(c.attr);
        EXPECT_EQ(a.levelStatus, c.want.levelStatus) << c.attr;
        EXPECT_EQ(a.level, c.want.level) << c.attr;
        EXPECT_EQ(a.sVolDisable, c.want.sVolDisable) << c.attr;
        EXPECT_EQ(a.inhibitMode, c.want.inhibitMode) << c.attr;
        EXPECT_EQ(a.attributes, c.want.attributes) << c.attr;
    }
}

// The encoder sets the level bits and keeps the inhibit bits; levels 2 and 4 also set 0x08, while
// level 0 leaves it as it was. For example, 0xF8 at level 0 becomes 0x38 and 0x27 at level 4
// becomes 0xE8, with bits 2-0 dropped. Levels 1 and 3 return -1.
TEST(ModeParam3E45, LevelEncodingsKeepTheInhibitModeAndSetSVolDisable) {
    struct Case {
        int attr;
        int level;
        int want;
    };
    const Case cases[] = {
        {0xF8, 0, 0x38}, {0xC0, 0, 0x00}, {0x00, 2, 0x48}, {0xF0, 2, 0x78},
        {0x00, 4, 0xC8}, {0x27, 4, 0xE8}, {0x00, 1, -1},   {0x00, 3, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ModeParam3E45::encodeAccessLevel(c.attr, c.level), c.want)
            << c.attr << " level " << c.level;
    }
    // encodeSVolDisable changes only bit 0x08 and, unlike the level encoder, keeps bits 2-0, so
    // 0x37 comes back unchanged.
    EXPECT_EQ(ModeParam3E45::encodeSVolDisable(0x40, 1), 0x48);
    EXPECT_EQ(ModeParam3E45::encodeSVolDisable(0xC8, 0), 0xC0);
    EXPECT_EQ(ModeParam3E45::encodeSVolDisable(0x37, 0), 0x37);
}

// The device-type name picks the class, and a name matching no case, such as "unknown", falls to
// QV600. QV700XS shares the QV700S class.
TEST(ModeParam3E45, FactoryByRevisionThenDeviceTypeOrQV600H) {
    volpage::expectChoice(kFactory, 0x45,
                          {
                              {"VU350", typeid(ModeParam3E45QV600)},
                              {"ZI400", typeid(ModeParam3E45QV600)},
                              {"RE500", typeid(ModeParam3E45QV600)},
                              {"QV600", typeid(ModeParam3E45QV600)},
                              {"QV600S", typeid(ModeParam3E45QV600)},
                              {"QV600H", typeid(ModeParam3E45QV600H)},
                              {"unknown", typeid(ModeParam3E45QV600)},
                              {"QV700", typeid(ModeParam3E45QV700)},
                              {"QV700H", typeid(ModeParam3E45QV700H)},
                              {"QV700S", typeid(ModeParam3E45QV700S)},
                              {"QV700XS", typeid(ModeParam3E45QV700S)},
                          });  // QV700-3: none
}

}  // namespace
