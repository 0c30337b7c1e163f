// Page 3E/52, the mapping guard: one bit per LU from byte 4 (QV600) or 8
// (QV700), least significant bit first; the setter changes one bit alone.
#include "pages/ModeParam3E52.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"

using pagetest::body;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

// Wraps the body with group2 and hands the factory a unit built for qvType and dev; the unit is
// destroyed when make returns, and every page gets the same revision string.
std::unique_ptr<ModeParam3E52> make(const std::vector<unsigned char> &b, int qvType, int dev) {
    auto unit = hostpages::unitOf(qvType, dev);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E52>(
        ModeParam3E52::createModeParam3E52(group2(b), rev, unit.get()));
}

// One row per model and device type, with size = start + lus / 8 in each row: QV600 has 4 + 512 /
// 8 = 68 and QV700H has 8 + 4096 / 8 = 520.
struct Layout {
    const char *name;
    int qvType, dev;
    int size;   // getSize
    int start;  // first bitmap byte
    int lus;
};

const Layout kLayouts[] = {
    {"QV600", 3, 0, 68, 4, 512},  {"QV600H", 3, 1, 260, 4, 2048}, {"QV700", 4, 0, 264, 8, 2048},
    {"QV700S", 4, 2, 72, 8, 512}, {"QV700H", 4, 1, 520, 8, 4096},
};

TEST(ModeParam3E52, EachLayoutReadsLuBitsFromItsStart) {
    for (const Layout &l : kLayouts) {
        // LU 0 and LU 10 (bit 2 of byte start + 1), and the last LU of the table.
        auto page =
            make(body(l.size, {{l.start, hex("01 04")}, {l.size - 1, hex("80")}}), l.qvType, l.dev);
        EXPECT_EQ(page->getSize(), l.size) << l.name;
        EXPECT_EQ(page->getMappingGuardStatus(0), 1) << l.name;
        EXPECT_EQ(page->getMappingGuardStatus(1), 0) << l.name;
        EXPECT_EQ(page->getMappingGuardStatus(10), 1) << l.name;
        EXPECT_EQ(page->getMappingGuardStatus(9), 0) << l.name;
        // LU lus - 1 is bit 7 of byte start + (lus - 1) / 8, which is size - 1 and holds the 80
        // patched there; for QV600, LU 511 is bit 7 of byte 67.
        EXPECT_EQ(page->getMappingGuardStatus(l.lus - 1), 1) << l.name;
        EXPECT_EQ(page->getMappingGuardStatus(l.lus), -1) << l.name << ": past the page";
        EXPECT_EQ(page->getMappingGuardStatus(-1), -1) << l.name;
    }
}

// The setter calls share one page, so each expectation starts from the previous one's bytes. Byte
// 9 (QV700 start 8 + 1) holds LUs 8 to 15: LU 10 on sets bit 2 (A1 to A5), then LU 15 with 2
// clears bit 7 (A5 to 25).
TEST(ModeParam3E52, SetterChangesOnlyTheBitOfItsLu) {
    auto qv700 = make(body(264, {{9, hex("A1")}}), 4, 0);
    expectSetter<ModeParam3E52>(
        *qv700, [](ModeParam3E52 &p) { return p.setMappingGuardStatus(10, 1); }, 0,
        {{9, hex("A5")}}, "QV700 LU 10 on");
    expectSetter<ModeParam3E52>(
        *qv700, [](ModeParam3E52 &p) { return p.setMappingGuardStatus(15, 2); }, 0,
        {{9, hex("25")}}, "v & 1 of 2 is 0");
    // Device type 2 on a QV600 has no row in kLayouts but takes the QV600 layout. Byte 5 is start
    // 4 + 1, so LU 10 turns F0 into F4; LU 512 is one past the 512-LU bitmap, so the call returns
    // -1 and changes no byte.
    auto qv600 = make(body(68, {{5, hex("F0")}}), 3, 2);
    expectSetter<ModeParam3E52>(
        *qv600, [](ModeParam3E52 &p) { return p.setMappingGuardStatus(10, 1); }, 0,
        {{5, hex("F4")}}, "QV600 LU 10 on");
    expectSetter<ModeParam3E52>(
        *qv600, [](ModeParam3E52 &p) { return p.setMappingGuardStatus(512, 1); }, -1, {},
        "past the page");
}

// Rows with a null type and true expect no class: device type 3 on QV700, device type 4 on QV600,
// QV type 2, and qvType -1. QV700XS shares the QV700S class and QV600S shares the QV600 class.
TEST(ModeParam3E52, FactoryChoosesByModelAndDeviceType) {
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E52::createModeParam3E52>, 16,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E52QV700), false},
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E52QV700H), false},
            {"QV700S", "0712/A01", 4, 2, &typeid(ModeParam3E52QV700S), false},
            {"QV700XS", "0712/A01", 4, 4, &typeid(ModeParam3E52QV700S), false},
            {"QV700 device type 3", "0712/A01", 4, 3, nullptr, true},
            {"QV600", "0652/B", 3, 0, &typeid(ModeParam3E52QV600), false},
            {"QV600S", "0652/B", 3, 2, &typeid(ModeParam3E52QV600), false},
            {"QV600H", "0652/B", 3, 1, &typeid(ModeParam3E52QV600H), false},
            {"QV600 device type 4", "0652/B", 3, 4, nullptr, true},
            {"RE500", "0510/A", 2, 0, nullptr, true},
            {"no unit", "0712/A01", -1, 0, nullptr, true},
        });
}

}  // namespace
