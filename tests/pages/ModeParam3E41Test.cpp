// Page 3E/41, the performance collection switch: the word's place by model,
// its setter (low 16 bits, high byte first) and the factory's choice.
#include "pages/ModeParam3E41.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::group2;
using pagetest::hex;

namespace {

std::unique_ptr<ModeParam3E41> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam3E41>(ModeParam3E41::createModeParam3E41(group2(b), rev));
}

TEST(ModeParam3E41, SwitchWordByModel) {
    // Both words present in both fixtures: each class reads only its own.
    auto b = body(32, {{0, hex("3E 00 1C 41")}, {4, hex("00 7F")}, {8, hex("00 21")}});
    auto qv600 = make(b, "0652/B");
    auto qv700 = make(b, "0712/A01");
    EXPECT_EQ(dynType(*qv600), typeid(ModeParam3E41QV600));
    EXPECT_EQ(dynType(*qv700), typeid(ModeParam3E41QV700));
    EXPECT_EQ(qv600->getSize(), 32);
    EXPECT_EQ(qv700->getSize(), 32);
    EXPECT_EQ(qv600->getValid(), 0x7F);
    EXPECT_EQ(qv700->getValid(), 0x21);
    EXPECT_EQ(qv700->getExtCode(), 0x41);
}

TEST(ModeParam3E41, SetValidStoresTheLowSixteenBitsHighByteFirst) {
    auto qv700 = make(body(32, {}), "0712/A01");
    pagetest::expectSetter<ModeParam3E41>(
        *qv700, [](ModeParam3E41 &p) { return p.setValid(0x1007F); }, 0, {{8, hex("00 7F")}});
    auto qv600 = make(body(32, {}), "0652/B");
    pagetest::expectSetter<ModeParam3E41>(
        *qv600, [](ModeParam3E41 &p) { return p.setValid(0xABCD); }, 0, {{4, hex("AB CD")}});
    // Outside the body: -1, nothing written.
    auto cut = make(body(9, {}), "0712/A01");
    EXPECT_EQ(cut->getValid(), -1);
    pagetest::expectSetter<ModeParam3E41>(*cut, [](ModeParam3E41 &p) { return p.setValid(0x7F); },
                                          -1, {});
}

TEST(ModeParam3E41, EveryRevisionButQV700GetsTheQV600Class) {
    for (const char *rev : {"0310/A", "0510/A", "0652/B", "", "0812/A"}) {
        auto page = make(body(32, {}), rev);
        EXPECT_EQ(dynType(*page), typeid(ModeParam3E41QV600)) << rev;
    }
}

}  // namespace
