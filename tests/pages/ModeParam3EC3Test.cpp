// Page 3E/C3, consistency-group state (QV700): per group 64 bytes from 16,
// controller 1 in the second half; binary times.
#include "pages/ModeParam3EC3.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3EC3>;
// The family factory for createModeParam3EC3; volpage::make and volpage::expectChoice call it with
// the group-2 data, the revision and the unit.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3EC3::createModeParam3EC3>;

// Group 1 on controller 0 at 80, on controller 1 at 112; group 127,
// controller 1 at 8,176.
std::vector<unsigned char> fixture() {
    // The 8208 bytes are 16 plus 128 groups of 64 (16 + 128 * 64). Group g on controller c starts
    // at 16 + 64 * g + 32 * c, so group 1 is at 80 and 112, and group 127 on controller 1 is at 16
    // + 8128 + 32 = 8176. Its transfer rate sits 12 bytes further, at 8188.
    return volpage::subpageBody(0xC3, 8208,
                                {
                                    {80, hex("01 00 00 00 00 00 10 00 17 3B 3B 01 00 00 00 64")},
                                    {96, hex("04 18 1E 2D")},
                                    {112, hex("00 00 00 00 FF FF FF FF 01 02 03 00")},
                                    {8176, hex("01")},
                                    {8188, hex("00 00 00 2A")},
                                });
}

TEST(ModeParam3EC3, GroupsPerController) {
    // The page is made as the QV700 model; it is null if the factory made none, which the next
    // assertion catches.
    auto page = volpage::make<ModeParam3EC3>(kFactory, fixture(), "QV700");
    ASSERT_NE(page, nullptr);
    // The times are read raw, so 0x17 stays 23 rather than being decoded as BCD, and FF FF FF FF
    // comes back as -1. Groups run 0 to 127, so group 128 yields -1.
    pagetest::expectAll(*page, std::vector<Check>{
                                   {PAGE_GET(getSize()), 8208},
                                   {PAGE_GET(getCTGValid(1, 0)), 1},
                                   {PAGE_GET(getRemainsDifference(1, 0)), 0x1000},
                                   {PAGE_GET(getLapsedTimeHour(1, 0)), 0x17},  // not BCD
                                   {PAGE_GET(getLapsedTimeMinute(1, 0)), 0x3B},
                                   {PAGE_GET(getLapsedTimeSecond(1, 0)), 0x3B},
                                   {PAGE_GET(getRateStatus(1, 0)), 1},
                                   {PAGE_GET(getTransferRate(1, 0)), 100},
                                   {PAGE_GET(getPredictionStatus(1, 0)), 4},
                                   {PAGE_GET(getPredictionTimeHour(1, 0)), 0x18},
                                   {PAGE_GET(getPredictionTimeMinute(1, 0)), 0x1E},
                                   {PAGE_GET(getPredictionTimeSecond(1, 0)), 0x2D},
                                   {PAGE_GET(getCTGValid(1, 1)), 0},
                                   {PAGE_GET(getRemainsDifference(1, 1)), -1},
                                   {PAGE_GET(getLapsedTimeHour(1, 1)), 1},
                                   {PAGE_GET(getLapsedTimeSecond(1, 1)), 3},
                                   {PAGE_GET(getCTGValid(127, 1)), 1},
                                   {PAGE_GET(getTransferRate(127, 1)), 42},
                                   {PAGE_GET(getCTGValid(128, 0)), -1},
                               });
}

TEST(ModeParam3EC3, EveryQV700UnitGetsTheClass) {
    // Each listed model must get ModeParam3EC3QV700. Every other model in pagewalk::models() is
    // expected to throw MemoryAllocationError.
    volpage::expectChoice(kFactory, 0xC3,
                          volpage::sameClass({"QV700", "QV700H", "QV700S", "QV700-3", "QV700XS"},
                                             typeid(ModeParam3EC3QV700)));
}

}  // namespace
