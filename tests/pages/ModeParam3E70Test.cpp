// Page 3E/70, RAID-group capacity: two words at 16 and 20 of a 1,024-byte body.
#include "pages/ModeParam3E70.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E70>;
// Factory from the page's static creator; make builds the page under test with it and expectChoice
// checks the class it picks per model.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E70::createModeParam3E70>;

std::vector<unsigned char> fixture() {
    // The capacity fields are big-endian words: 00 00 10 00 at 16 reads 0x1000 = 4,096 and 00 40
    // 00 01 at 20 reads 0x400001 = 4,194,305.
    return volpage::subpageBody(0x70, 1024, {{16, hex("00 00 10 00 00 40 00 01")}});
}

TEST(ModeParam3E70, CapacityWords) {
    auto page = volpage::make<ModeParam3E70>(kFactory, fixture(), "QV700");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll(*page, std::vector<Check>{
                                   {PAGE_GET(getSize()), 1024},
                                   {PAGE_GET(getRgBlock()), 4096},
                                   {PAGE_GET(getRgCapacity()), 4194305},
                               });
    // Cut at 23 bytes, the word at 16–19 still fits, but the word at 20–23 lacks its last byte, so
    // only the capacity reads -1.
    auto shortPage =
        volpage::make<ModeParam3E70>(kFactory, volpage::truncated(fixture(), 23), "QV700");
    EXPECT_EQ(shortPage->getRgBlock(), 4096);
    EXPECT_EQ(shortPage->getRgCapacity(), -1);
}

TEST(ModeParam3E70, EveryModelGetsTheQV700Class) {
    // Maps each model name to its expected class; every entry is the QV700 class.
    std::map<std::string, std::type_index> all;
    for (const pagewalk::Model &m : pagewalk::models()) {
        all.emplace(m.name, std::type_index(typeid(ModeParam3E70QV700)));
    }
    volpage::expectChoice(kFactory, 0x70, all);
}

}  // namespace
