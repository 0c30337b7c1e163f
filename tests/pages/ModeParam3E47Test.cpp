// Page 3E/47, quick-format status: the modes at 8 and 9 and 8-byte records
// from 16 on every layout.
#include "pages/ModeParam3E47.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E47>;
// Binds the static factory for the volpage helpers.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E47::createModeParam3E47>;

// Records are 8 bytes from 16: status at +0, percent at +1 and the waiting number as a big-endian
// 16-bit value at +2. So 04 19 00 07 is status 4, 25 percent and waiting number 7, and FF FF reads
// 65535, not -1.
TEST(ModeParam3E47, RecordsOfEveryLayout) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
        int lastLu;
    };
    // QV600 is 4112 = 16 + 8 × 512 and QV600H is 16400 = 16 + 8 × 2048. QV700's 32800 gives 4098
    // records, so its last LU is 4097.
    const Case cases[] = {
        {"QV600", typeid(ModeParam3E47QV600), 4112, 511},
        {"QV600H", typeid(ModeParam3E47QV600H), 16400, 2047},
        {"QV700", typeid(ModeParam3E47QV700), 32800, 4097},  // 4,096 records and 16 bytes
    };
    for (const Case &c : cases) {
        // For QV600, 16 + 8 × 511 = 4104, the final 8 bytes of the 4112-byte body.
        const int lastAt = 16 + 8 * c.lastLu;
        auto page = volpage::make<ModeParam3E47>(
            kFactory,
            volpage::subpageBody(0x47, c.size,
                                 {
                                     {8, hex("03 01")},
                                     {32, hex("04 19 00 07")},  // LU 2: waiting number at 34-35
                                     {lastAt, hex("02 64 FF FF")},
                                 }),
            c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        const int last = c.lastLu;
        // The record after the last one begins at size, so its status reads -1.
        pagetest::expectAll(
            *page,
            std::vector<Check>{
                {PAGE_GET(getSize()), c.size},
                {PAGE_GET(getPriorityMode()), 3},
                {PAGE_GET(getFormatMode()), 1},
                {PAGE_GET(getFormatStatus(2)), 4},
                {PAGE_GET(getFormatPercent(2)), 0x19},
                {PAGE_GET(getFormatWaitingNo(2)), 7},
                {"last status", [last](const ModeParam3E47 &p) { return p.getFormatStatus(last); },
                 2},
                {"last percent",
                 [last](const ModeParam3E47 &p) { return p.getFormatPercent(last); }, 100},
                {"last waiting",
                 [last](const ModeParam3E47 &p) { return p.getFormatWaitingNo(last); }, 65535},
                {"past the body",
                 [last](const ModeParam3E47 &p) { return p.getFormatStatus(last + 1); }, -1},
            },
            c.model);
    }
}

// Among the older names only QV600H leaves the QV600 class. All QV700 device types share one
// class.
TEST(ModeParam3E47, FactoryByRevisionThenQV600H) {
    std::map<std::string, std::type_index> want = volpage::sameClass(
        {"VU350", "ZI400", "RE500", "QV600", "QV600S", "unknown"}, typeid(ModeParam3E47QV600));
    want.emplace("QV600H", typeid(ModeParam3E47QV600H));
    for (const char *m : {"QV700", "QV700H", "QV700S", "QV700-3", "QV700XS"}) {
        want.emplace(m, typeid(ModeParam3E47QV700));
    }
    volpage::expectChoice(kFactory, 0x47, want);
}

}  // namespace
