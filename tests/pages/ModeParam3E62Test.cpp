// Page 3E/62, DMLU (QV700): mode byte at 8, two 4-byte slots from 12.
#include "pages/ModeParam3E62.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E62>;
using Set = std::function<int(ModeParam3E62 &)>;
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E62::createModeParam3E62>;

// Slot 0 at 12 is 01 00 00 2A and slot 1 at 16 is 00 00 FF FF. The valid flag is a slot's first
// byte and the DMLU is the 16-bit word at its third byte, so slot 0 reads valid 1, DMLU 42, and
// slot 1 reads valid 0, DMLU 65535.
std::vector<unsigned char> fixture() {
    return volpage::subpageBody(0x62, 128, {{12, hex("01 00 00 2A 00 00 FF FF")}});
}

TEST(ModeParam3E62, SlotsReadAndWrite) {
    auto page = volpage::make<ModeParam3E62>(kFactory, fixture(), "QV700");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E62QV700));
    pagetest::expectAll(*page, std::vector<Check>{
                                   {PAGE_GET(getSize()), 128},
                                   {PAGE_GET(getDMLUValid(0)), 1},
                                   {PAGE_GET(getDMLU(0)), 42},
                                   {PAGE_GET(getDMLUValid(1)), 0},
                                   {PAGE_GET(getDMLU(1)), 65535},
                               });
    // The setters act on one page in turn, and each expectation lists the bytes its call should
    // write: the mode byte at 8, slot 1's flag at 16, then slot 1's word at 18.
    expectSetter<ModeParam3E62>(*page, Set([](ModeParam3E62 &p) { return p.setMode(3); }), 0,
                                {{8, hex("03")}});
    expectSetter<ModeParam3E62>(*page, Set([](ModeParam3E62 &p) { return p.setDMLUValid(1, 1); }),
                                0, {{16, hex("01")}});
    expectSetter<ModeParam3E62>(*page, Set([](ModeParam3E62 &p) { return p.setDMLU(1, 300); }), 0,
                                {{18, hex("01 2C")}});
    expectSetter<ModeParam3E62>(*page, Set([](ModeParam3E62 &p) { return p.setDMLU(0, 0x12345); }),
                                0, {{14, hex("23 45")}});  // the low 16 bits
}

TEST(ModeParam3E62, ShortBody) {
    // Cut to 17 bytes, slot 1 keeps its flag byte at 16 but loses its word at 18 to 19. The flag
    // therefore reads 0, the DMLU reads -1, and setDMLU(1, 1) fails with -1 and changes nothing.
    auto page = volpage::make<ModeParam3E62>(kFactory, volpage::truncated(fixture(), 17), "QV700");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getDMLUValid(1), 0);
    EXPECT_EQ(page->getDMLU(1), -1);
    expectSetter<ModeParam3E62>(*page, Set([](ModeParam3E62 &p) { return p.setDMLU(1, 1); }), -1,
                                {});
}

TEST(ModeParam3E62, OnlyQV700UnitsHaveAClass) {
    volpage::expectChoice(kFactory, 0x62,
                          volpage::sameClass({"QV700", "QV700H", "QV700S", "QV700-3", "QV700XS"},
                                             typeid(ModeParam3E62QV700)));
}

}  // namespace
