// Page 3E/46, quick-format request: the mode byte at 4 (QV600) or 15
// (QV700), the option bytes at 16 and 17, LU entries in 8-byte slots from 24
// (QV600) or one byte each from 24 (QV700).
#include "pages/ModeParam3E46.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

// This is the same factory binding as for the other volume pages.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E46::createModeParam3E46>;
using Set = std::function<int(ModeParam3E46 &)>;

// QV600 entries are 8-byte slots from 24, so LU 5 is at 24 + 40 = 64 and LU 511 at 4112 in a
// 4120-byte body. QV600H holds 2048 such slots. QV700 uses one byte per LU from 24, so LU 5 is at
// 29 and LU 4103 at 4127 in 4128.
TEST(ModeParam3E46, SettersWriteTheirBytesOnEveryLayout) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
        int modeAt;
        int lu5;     // LU 5's entry byte
        int lastLu;  // the last LU inside the least body
        int lastAt;
    };
    const Case cases[] = {
        {"QV600", typeid(ModeParam3E46QV600), 4120, 4, 64, 511, 4112},
        {"QV600H", typeid(ModeParam3E46QV600H), 16408, 4, 64, 2047, 16400},
        {"QV700", typeid(ModeParam3E46QV700), 4128, 15, 29, 4103, 4127},
        {"QV700S", typeid(ModeParam3E46QV700), 4128, 15, 29, 4103, 4127},
    };
    for (const Case &c : cases) {
        auto page = volpage::make<ModeParam3E46>(
            kFactory, volpage::subpageBody(0x46, c.size, {{16, hex("AA BB")}}), c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        EXPECT_EQ(page->getSize(), c.size) << c.model;
        // setMode(0x105) writes only the low byte, 05. Each setter here is expected to return 0
        // and change just the listed bytes.
        expectSetter<ModeParam3E46>(*page, Set([](ModeParam3E46 &p) { return p.setMode(0x105); }),
                                    0, {{c.modeAt, hex("05")}}, c.model);
        expectSetter<ModeParam3E46>(*page,
                                    Set([](ModeParam3E46 &p) { return p.setPriorityMode(1); }), 0,
                                    {{16, hex("01")}}, c.model);
        expectSetter<ModeParam3E46>(*page, Set([](ModeParam3E46 &p) { return p.setFormatMode(2); }),
                                    0, {{17, hex("02")}}, c.model);
        expectSetter<ModeParam3E46>(*page,
                                    Set([](ModeParam3E46 &p) { return p.setFormatEntry(5, 1); }), 0,
                                    {{c.lu5, hex("01")}}, c.model);
        expectSetter<ModeParam3E46>(
            *page, Set([&](ModeParam3E46 &p) { return p.setFormatEntry(c.lastLu, 0xFF); }), 0,
            {{c.lastAt, hex("FF")}}, c.model);
        // One LU past the last entry returns -1 and writes nothing.
        expectSetter<ModeParam3E46>(
            *page, Set([&](ModeParam3E46 &p) { return p.setFormatEntry(c.lastLu + 1, 1); }), -1, {},
            c.model);  // e.g. LU 4,104 on QV700
    }
}

// sameClass maps each listed name to one type. Every QV700 device type shares a single class here.
TEST(ModeParam3E46, FactoryByRevisionThenQV600H) {
    std::map<std::string, std::type_index> want = volpage::sameClass(
        {"VU350", "ZI400", "RE500", "QV600", "QV600S", "unknown"}, typeid(ModeParam3E46QV600));
    want.emplace("QV600H", typeid(ModeParam3E46QV600H));
    for (const char *m : {"QV700", "QV700H", "QV700S", "QV700-3", "QV700XS"}) {
        want.emplace(m, typeid(ModeParam3E46QV700));
    }
    volpage::expectChoice(kFactory, 0x46, want);
}

}  // namespace
