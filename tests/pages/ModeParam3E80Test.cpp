// Page 3E/80, the LU mapping of the whole array: entry positions of the two
// port counts, "no LU" as -1, the control-flag masks of the two generations
// and the factory's choice per model.
#include "pages/ModeParam3E80.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"

using pagetest::body;
using pagetest::Check;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

// 16-byte header plus 2 controllers × 2 ports × 65,536 bytes = 262,160.
constexpr int kQV600Size = 262160;
// 16-byte header plus 2 controllers × 4 ports × 65,536 bytes = 524,304.
constexpr int kHSize = 524304;

// Builds the page for a unit of the given model type and device type with revision 0712/A01; the
// caller owns the returned page.
std::unique_ptr<ModeParam3E80> make(const std::vector<unsigned char> &b, int qvType, int dev) {
    auto unit = hostpages::unitOf(qvType, dev);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E80>(
        ModeParam3E80::createModeParam3E80(group2(b), rev, unit.get()));
}

// Two ports per controller: port (c, p) owns 65,536 bytes from 16 + 131,072 c
// + 65,536 p; host group g 512 g into it, host LUN h 2 h into that.
TEST(ModeParam3E80, TwoPortLayoutReadsEveryEntryAtItsOffset) {
    // (0, 1, 2, 3) is 16 + 65,536 + 1,024 + 6 = 66,582 and (1, 1, 127, 255) is 16 + 131,072 +
    // 65,536 + 65,024 + 510 = 262,158, the last two bytes of the page.
    auto page =
        make(body(kQV600Size, {{0, hex("3E 00 00 80")},
                               {13, hex("12 01")},
                               {66582, hex("00 05")},     // (0, 1, 2, 3)
                               {131088, hex("01 23")},    // (1, 0, 0, 0)
                               {131090, hex("FF FE")},    // (1, 0, 0, 1)
                               {262158, hex("FF FF")}}),  // (1, 1, 127, 255): the last entry
             3, 0);
    // Byte 13 is the security byte and byte 14 the mapping mode; (2, 0, 0, 0) would start at
    // 262,160, the page size, and reads -1.
    std::vector<Check<ModeParam3E80>> checks = {
        {PAGE_GET(getSecurity()), 0x12},  // port 1 of controller 0, port 0 of controller 1
        {PAGE_GET(getMappingMode()), 1},
        {PAGE_GET(getLuMapping(0, 1, 2, 3)), 5},
        {PAGE_GET(getLuMapping(1, 0, 0, 0)), 0x123},
        {PAGE_GET(getLuMapping(1, 0, 0, 1)), 0xFFFE},
        {PAGE_GET(getLuMapping(1, 1, 127, 255)), -1},  // 0xFFFF: no LU
        {PAGE_GET(getLuMapping(0, 0, 0, 0)), 0},
        {PAGE_GET(getLuMapping(2, 0, 0, 0)), -1},  // past the page
    };
    expectAll(*page, checks);
    EXPECT_EQ(page->getSize(), kQV600Size);
}

TEST(ModeParam3E80, FourPortLayoutMovesOnlyTheControllerStride) {
    // With four ports a controller spans 262,144 bytes: (1, 1, 2, 3) is 16 + 262,144 + 65,536 +
    // 1,024 + 6 = 328,726, while the port, group and LUN steps stay as in the two-port layout.
    auto page = make(body(kHSize, {{66582, hex("00 05")},     // (0, 1, 2, 3)
                                   {328726, hex("0A BC")},    // (1, 1, 2, 3)
                                   {262160, hex("00 07")},    // (1, 0, 0, 0)
                                   {524302, hex("00 09")}}),  // (1, 3, 127, 255)
                     4, 1);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E80QV700H));
    EXPECT_EQ(page->getSize(), kHSize);
    expectAll(*page, std::vector<Check<ModeParam3E80>>{
                         {PAGE_GET(getLuMapping(0, 1, 2, 3)), 5},
                         {PAGE_GET(getLuMapping(1, 1, 2, 3)), 0xABC},
                         {PAGE_GET(getLuMapping(1, 0, 0, 0)), 7},
                         {PAGE_GET(getLuMapping(1, 3, 127, 255)), 9},
                     });
}

TEST(ModeParam3E80, LuMappingSetterWritesTheEntryAndNoOtherByte) {
    // All three setters act on one page, and each lists only the bytes it changes.
    auto qv600 = make(body(kQV600Size, {}), 3, 0);
    expectSetter<ModeParam3E80>(
        *qv600, [](ModeParam3E80 &p) { return p.setLuMapping(0, 1, 2, 3, 5); }, 0,
        {{66582, hex("00 05")}}, "QV600 (0, 1, 2, 3)");
    expectSetter<ModeParam3E80>(
        *qv600, [](ModeParam3E80 &p) { return p.setLuMapping(1, 1, 0, 0, -1); }, 0,
        {{196624, hex("FF FF")}}, "no LU");
    EXPECT_EQ(qv600->getLuMapping(1, 1, 0, 0), -1);
    // Only the low 16 bits of 0x12345 are kept, 23 45, at entry (0, 0, 0, 0) at 16.
    expectSetter<ModeParam3E80>(
        *qv600, [](ModeParam3E80 &p) { return p.setLuMapping(0, 0, 0, 0, 0x12345); }, 0,
        {{16, hex("23 45")}}, "low 16 bits");

    // A QV600 unit of device type 1 gets the four-port QV600H class, so the same entry (1, 1, 2,
    // 3) moves to 328,726.
    auto h = make(body(kHSize, {}), 3, 1);
    EXPECT_EQ(pagetest::dynType(*h), typeid(ModeParam3E80QV600H));
    expectSetter<ModeParam3E80>(
        *h, [](ModeParam3E80 &p) { return p.setLuMapping(0, 1, 2, 3, 5); }, 0,
        {{66582, hex("00 05")}}, "QV600H (0, 1, 2, 3)");
    expectSetter<ModeParam3E80>(
        *h, [](ModeParam3E80 &p) { return p.setLuMapping(1, 1, 2, 3, 5); }, 0,
        {{328726, hex("00 05")}}, "QV600H (1, 1, 2, 3)");
}

TEST(ModeParam3E80, ByteSettersStoreTheMaskedValueAsTheWholeByte) {
    // Each case names the model type, device type, setter, byte offset and the single byte
    // expected afterwards.
    struct Case {
        const char *name;
        int qvType, dev;
        std::function<int(ModeParam3E80 &)> set;
        int offset;
        const char *after;
    } cases[] = {
        {"QV600 control flag 3", 3, 0, [](ModeParam3E80 &p) { return p.setCtrlFlag(3); }, 15, "03"},
        {"QV600 control flag 0xFF", 3, 0, [](ModeParam3E80 &p) { return p.setCtrlFlag(0xFF); }, 15,
         "03"},
        {"QV700 control flag 3", 4, 0, [](ModeParam3E80 &p) { return p.setCtrlFlag(3); }, 15, "01"},
        {"QV700H control flag 2", 4, 1, [](ModeParam3E80 &p) { return p.setCtrlFlag(2); }, 15,
         "00"},
        {"QV600H control flag 2", 3, 1, [](ModeParam3E80 &p) { return p.setCtrlFlag(2); }, 15,
         "02"},
        {"mapping mode 2", 3, 0, [](ModeParam3E80 &p) { return p.setMappingMode(2); }, 14, "00"},
        {"mapping mode 3", 4, 0, [](ModeParam3E80 &p) { return p.setMappingMode(3); }, 14, "01"},
    };
    // The stored byte is the value under a per-class mask: QV600 keeps 0x03 of the control flag
    // (0xFF gives 03), QV700 turns 3 into 01, QV700H drops 2 and QV600H keeps it; the mapping mode
    // turns 2 into 00 on QV600 and 3 into 01 on QV700.
    for (const Case &c : cases) {
        // Device type 1 cases use the four-port page size.
        int size = (c.dev == 1) ? kHSize : kQV600Size;
        // The sensed bytes carry other bits, which the setters do not keep.
        auto page = make(body(size, {{13, hex("55 F0 F0")}}), c.qvType, c.dev);
        expectSetter<ModeParam3E80>(*page, c.set, 0, {{c.offset, hex(c.after)}}, c.name);
    }
}

TEST(ModeParam3E80, FieldsOutsideAShortBodyReadMinusOneAndAreNotWritten) {
    // (0, 1, 2, 2) at 66,580–66,581 still fits and reads 0; (0, 1, 2, 3) needs bytes
    // 66,582–66,583, but the body ends at 66,582.
    auto page = make(body(66583, {{13, hex("30 01")}}), 3, 0);  // ends inside entry (0, 1, 2, 3)
    EXPECT_EQ(page->getSecurity(), 0x30);
    EXPECT_EQ(page->getLuMapping(0, 1, 2, 2), 0);
    EXPECT_EQ(page->getLuMapping(0, 1, 2, 3), -1);
    expectSetter<ModeParam3E80>(
        *page, [](ModeParam3E80 &p) { return p.setLuMapping(0, 1, 2, 3, 1); }, -1, {});
    // A 14-byte body ends before the mapping mode at 14 and the control flag at 15.
    auto tiny = make(body(14, {}), 3, 0);
    EXPECT_EQ(tiny->getMappingMode(), -1);
    expectSetter<ModeParam3E80>(*tiny, [](ModeParam3E80 &p) { return p.setCtrlFlag(1); }, -1, {});
    // Indexes far out of range stay outside the page.
    EXPECT_EQ(page->getLuMapping(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0), -1);
    EXPECT_EQ(page->getLuMapping(-0x7FFFFFFF - 1, 0, 0, 0), -1);
}

TEST(ModeParam3E80, FactoryChoosesByModelAndDeviceType) {
    using hostpages::FactoryCase;
    // RE500 (type 2) and a missing unit (type -1) fall back to the two-port QV600 class, and QV700
    // device types 0, 2 and 4 share the QV700 class.
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E80::createModeParam3E80>, 64,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E80QV700), false},
            {"QV700S", "0712/A01", 4, 2, &typeid(ModeParam3E80QV700), false},
            {"QV700XS", "0712/A01", 4, 4, &typeid(ModeParam3E80QV700), false},
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E80QV700H), false},
            {"QV700 device type 3", "0712/A01", 4, 3, nullptr, true},
            {"QV600H", "0652/B", 3, 1, &typeid(ModeParam3E80QV600H), false},
            {"QV600", "0652/B", 3, 0, &typeid(ModeParam3E80QV600), false},
            {"QV600S", "0652/B", 3, 2, &typeid(ModeParam3E80QV600), false},
            {"RE500", "0510/A", 2, 0, &typeid(ModeParam3E80QV600), false},
            {"RE500 device type 1", "0510/A", 2, 1, &typeid(ModeParam3E80QV600), false},
            {"no unit", "0712/A01", -1, 0, &typeid(ModeParam3E80QV600), false},
        });
}

}  // namespace
