// Page 3E/4B, parity-correction request: count and 8-byte entries from body
// offset 16 (RE500, QV600) or 20 (QV700), the count at 4 or 8. Setters are
// checked by the exact bytes they change.
#include "pages/ModeParam3E4B.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

// Pages come from this factory, which picks the layout class by model; the test then checks the
// byte offsets of each layout.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E4B::createModeParam3E4B>;
using Set = std::function<int(ModeParam3E4B &)>;

// One body layout per model: the total size, where the LU count sits, where the 8-byte entry table
// starts and how many entries fit.
struct Layout {
    const char *model;
    int size;
    int countAt;  // body offset of the LU count
    int table;    // entry 0
    int entries;  // entries the least body holds
};
// Entries is (size - table) / 8, so the last entry ends at the body end: RE500 gives (1040 - 16) /
// 8 = 128, QV700 gives (16404 - 20) / 8 = 2048.
const Layout kLayouts[] = {
    {"RE500", 1040, 4, 16, 128},   {"QV600", 4112, 4, 16, 512},    {"QV600H", 16400, 4, 16, 2048},
    {"QV700", 16404, 8, 20, 2048}, {"QV700H", 32788, 8, 20, 4096}, {"QV700S", 4116, 8, 20, 512},
};

TEST(ModeParam3E4B, SettersWriteTheirBytesOnEveryLayout) {
    for (const Layout &l : kLayouts) {
        auto page =
            volpage::make<ModeParam3E4B>(kFactory, volpage::subpageBody(0x4B, l.size, {}), l.model);
        ASSERT_NE(page, nullptr) << l.model;
        EXPECT_EQ(page->getSize(), l.size) << l.model;
        // Start of the last entry: for RE500, 16 + 8 * 127 = 1032, whose 8 bytes end exactly at
        // 1040.
        const int last = l.table + 8 * (l.entries - 1);
        // 300 is 0x012C, written big-endian as two bytes at the count offset.
        expectSetter<ModeParam3E4B>(*page, Set([](ModeParam3E4B &p) { return p.setLuCount(300); }),
                                    0, {{l.countAt, hex("01 2C")}}, l.model);
        expectSetter<ModeParam3E4B>(
            *page, Set([](ModeParam3E4B &p) { return p.setCorrectLuEntry(0, 0x1234); }), 0,
            {{l.table, hex("12 34")}}, l.model);
        // 0x102 does not fit the one mode byte at entry offset 2, so only 0x02 lands there and no
        // other byte changes.
        expectSetter<ModeParam3E4B>(
            *page, Set([](ModeParam3E4B &p) { return p.setCorrectModeEntry(0, 0x102); }), 0,
            {{l.table + 2, hex("02")}}, l.model);  // the low 8 bits
        // 0x7FF fills the two LU bytes at the start of the last entry, big-endian.
        expectSetter<ModeParam3E4B>(
            *page, Set([&](ModeParam3E4B &p) { return p.setCorrectLuEntry(l.entries - 1, 0x7FF); }),
            0, {{last, hex("07 FF")}}, l.model);
        expectSetter<ModeParam3E4B>(
            *page, Set([&](ModeParam3E4B &p) { return p.setCorrectModeEntry(l.entries - 1, 2); }),
            0, {{last + 2, hex("02")}}, l.model);
        // The entry past the table lies outside the least body: nothing written.
        expectSetter<ModeParam3E4B>(
            *page, Set([&](ModeParam3E4B &p) { return p.setCorrectLuEntry(l.entries, 1); }), -1, {},
            l.model);
    }
}

TEST(ModeParam3E4B, FactoryByTheUnitsModelAndDeviceType) {
    // RE500 maps to the class named QV500, QV600S shares the QV600 class and QV700XS shares the
    // QV700S class.
    volpage::expectChoice(kFactory, 0x4B,
                          {
                              {"RE500", typeid(ModeParam3E4BQV500)},
                              {"QV600", typeid(ModeParam3E4BQV600)},
                              {"QV600S", typeid(ModeParam3E4BQV600)},
                              {"QV600H", typeid(ModeParam3E4BQV600H)},
                              {"QV700", typeid(ModeParam3E4BQV700)},
                              {"QV700H", typeid(ModeParam3E4BQV700H)},
                              {"QV700S", typeid(ModeParam3E4BQV700S)},
                              {"QV700XS", typeid(ModeParam3E4BQV700S)},
                          });
}

TEST(ModeParam3E4B, FactoryGoesByTheUnitNotTheRevision) {
    // The unit's QV type and device type, not the revision string, drive the choice below.
    Unit unit;
    unit.setQVType(3);
    unit.setDeviceType(0);
    char rev[] = "0712/A01";  // a QV700 revision on a unit registered as QV600
    // The body has the QV700 size of 16404 bytes, yet the QV600 class is still chosen.
    std::unique_ptr<Bytes> raw(pagetest::group2(volpage::subpageBody(0x4B, 16404, {})));
    std::unique_ptr<ModeParam> page(kFactory(raw.get(), rev, &unit));
    // The raw buffer is released only after the factory returns, so had it thrown, the unique_ptr
    // would still free it.
    raw.release();
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E4BQV600));
    std::unique_ptr<Bytes> other(pagetest::group2(volpage::subpageBody(0x4B, 64, {})));
    // With a null unit the factory throws MemoryAllocationError even though a revision is given;
    // other keeps ownership of its bytes.
    EXPECT_THROW(kFactory(other.get(), rev, nullptr), MemoryAllocationError);  // no unit
}

}  // namespace
