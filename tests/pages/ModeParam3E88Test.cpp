// Page 3E/88, the QV600H online tuning parameters: the QV600 layout of 3E/3A
// with 2,048 LU records from 48, read and written with the 3E/3A accessors.
#include "pages/ModeParam3E88.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E3AQV600>;
using Set = std::function<int(ModeParam3E3AQV600 &)>;
// Binds createModeParam3E88 into the ModePageFactory form that the volpage helpers take.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E88::createModeParam3E88>;

// LU 2,047's record at 48 + 32 x 2,047 = 65,552.
std::vector<unsigned char> fixture() {
    // 65,584 is 48 + 32 x 2,048, so LU 2,047's record at 65,552 is the last. The two bytes at 16
    // give dir sweep 1 and stop 2. The six bytes at 32 give 3, 4, 5 and a pre size that reads as
    // 256. LU 1's pre start is at 48 + 32 = 80.
    return volpage::subpageBody(
        0x88, 65584,
        {{16, hex("01 02")}, {32, hex("03 04 05 00 01 00")}, {80, hex("07")}, {65552, hex("09")}});
}

TEST(ModeParam3E88, TheOnlineTuningPageWith2048Records) {
    // The page is read through the 3E/3A QV600 base; setters are called on that base as well.
    auto page = volpage::make<ModeParam3E3AQV600>(kFactory, fixture(), "QV600H");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E88QV600H));
    pagetest::expectAll(*page, std::vector<Check>{
                                   {PAGE_GET(getSize()), 65584},
                                   {PAGE_GET(getDirSweep()), 1},
                                   {PAGE_GET(getDirSweepStop()), 2},
                                   {PAGE_GET(getMultiStreamMode()), 3},
                                   {PAGE_GET(getPreCount()), 4},
                                   {PAGE_GET(getNextPreMode()), 5},
                                   {PAGE_GET(getPreSize()), 256},
                                   {PAGE_GET(getPreStart(1)), 7},
                                   {PAGE_GET(getPreStart(2047)), 9},
                                   {PAGE_GET(getPreStart(2048)), -1},
                               });
    // Writing LU 2,047 returns 0 and changes only byte 65,552, the first byte of the last record.
    expectSetter<ModeParam3E3AQV600>(
        *page, Set([](ModeParam3E3AQV600 &p) { return p.setPreStart(2047, 0x21); }), 0,
        {{65552, hex("21")}});
    // LU 2,048 would begin at the end of the body, so the setter returns -1 and the expected
    // change list is empty.
    expectSetter<ModeParam3E3AQV600>(
        *page, Set([](ModeParam3E3AQV600 &p) { return p.setPreStart(2048, 1); }), -1, {});
}

// One class for every listed model: the 3E/88 factory does not branch on the model.
TEST(ModeParam3E88, EveryModelGetsTheQV600HClass) {
    std::map<std::string, std::type_index> all;
    for (const pagewalk::Model &m : pagewalk::models()) {
        all.emplace(m.name, std::type_index(typeid(ModeParam3E88QV600H)));
    }
    volpage::expectChoice(kFactory, 0x88, all);
}

}  // namespace
