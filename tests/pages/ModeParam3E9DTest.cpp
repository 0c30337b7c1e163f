// Page 3E/9D, LU migration state (QV700): a 16-bit state per LU from 16.
#include "pages/ModeParam3E9D.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

// Every page in this file is built through this factory, so the class checks test which class it
// picks for each model.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E9D::createModeParam3E9D>;

TEST(ModeParam3E9D, StatesOfEveryLayout) {
    // The body is 16 bytes plus two per LU, so size = 16 + 2 * (lastLu + 1). For QV700: 16 + 2 *
    // 2048 = 4112.
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
        int lastLu;
    };
    const Case cases[] = {
        {"QV700", typeid(ModeParam3E9DQV700), 4112, 2047},
        {"QV700H", typeid(ModeParam3E9DQV700H), 8208, 4095},
        {"QV700S", typeid(ModeParam3E9DQV700S), 1040, 511},
    };
    for (const Case &c : cases) {
        auto page = volpage::make<ModeParam3E9D>(
            kFactory,
            volpage::subpageBody(0x9D, c.size,
                                 {{16, hex("00 01 80 02")}, {c.size - 2, hex("FF FF")}}),
            c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        EXPECT_EQ(page->getSize(), c.size) << c.model;
        EXPECT_EQ(page->getLUState(0), 1) << c.model;
        // States are read as unsigned big-endian 16-bit values, so 80 02 stays 0x8002 and FF FF
        // reads 65535, not -1.
        EXPECT_EQ(page->getLUState(1), 0x8002) << c.model;
        EXPECT_EQ(page->getLUState(c.lastLu), 65535) << c.model;
        // lastLu + 1 would start at byte c.size, past the body, so -1 is expected.
        EXPECT_EQ(page->getLUState(c.lastLu + 1), -1) << c.model;
    }
}

TEST(ModeParam3E9D, OnlyQV700UnitsOfKnownDeviceTypesHaveAClass) {
    // QV700XS gets the QV700S class, as on page 3E/98.
    volpage::expectChoice(kFactory, 0x9D,
                          {
                              {"QV700", typeid(ModeParam3E9DQV700)},
                              {"QV700H", typeid(ModeParam3E9DQV700H)},
                              {"QV700S", typeid(ModeParam3E9DQV700S)},
                              {"QV700XS", typeid(ModeParam3E9DQV700S)},
                          });
}

}  // namespace
