// Pages 3E/22 and 3E/23 end to end: a unify request filled in and written on a
// QV700 and a QV600, and the unified-LU information of a RE500 read through the
// generic page and the 3E/23 layout.
#include <gtest/gtest.h>

#include <vector>

#include "pages/ModeParam3E22.h"
#include "pages/ModeParam3E23.h"
#include "tests/pagewire/Subpages16To29Wire.h"

using pagetest::body;
using pagetest::hex;

namespace {

class ModeParam3E22Wire : public wire1629::Wire1629Test {};

TEST_F(ModeParam3E22Wire, UnifyRequestWritten) {
    struct Case {
        const char *model;
        int size;
        const std::type_info &type;
        int uniteAt, parentAt, childAt;
    } cases[] = {
        {"QV700", 16, typeid(ModeParam3E22QV700), 8, 12, 14},
        {"QV600", 12, typeid(ModeParam3E22QV600), 6, 8, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        startUnit(c.model);
        const std::vector<unsigned char> before =
            body(c.size, {{0, {0x3E, 0x00, static_cast<unsigned char>(c.size - 3), 0x22}}});
        storePage(before);
        ASSERT_EQ(write(0x22,
                        [&](ModeParam &page) {
                            ASSERT_EQ(pagetest::dynType(page), c.type);
                            auto &unify = dynamic_cast<ModeParam3E22 &>(page);
                            EXPECT_EQ(unify.setUniteSeparate(1), 0);
                            EXPECT_EQ(unify.setParentLUN(300), 0);
                            EXPECT_EQ(unify.setChildLUN(301), 0);
                        }),
                  0);
        expectStored(
            0x22, before,
            {{c.uniteAt, hex("01")}, {c.parentAt, hex("01 2C")}, {c.childAt, hex("01 2D")}});
        expectNoViolations();
    }
}

TEST_F(ModeParam3E22Wire, UnifiedLuInformationThroughTheGenericPage) {
    startUnit("RE500");
    // Two entries of 96 bytes: LU 1 heads a unified LU of LUs 1, 4 and 6.
    storePage(body(208, {{0, hex("3E 00 CD 23")},
                         {112, hex("01 00 00 00 00 00 00 00 00 30 00 00")},
                         {132, hex("03 00 00 00 01 04 06")}}));
    ASSERT_EQ(read(0x23,
                   [](ModeParam &page) {
                       EXPECT_EQ(pagetest::dynType(page), typeid(ModeParam2Base));
                       ModeParam3E23 info(page);
                       EXPECT_EQ(info.getLuUniteInfo(0), 0);
                       EXPECT_EQ(info.getLuUniteInfo(1), 1);
                       EXPECT_EQ(info.getParentChildInfo(1), 0);
                       EXPECT_EQ(info.getLuCondition(1), 0);
                       EXPECT_EQ(info.getLuSize(1), 0x300000);
                       EXPECT_EQ(info.getChildLuCount(1), 3);
                       EXPECT_EQ(info.getChildLuNumber(1, 1), 4);
                       EXPECT_EQ(info.getChildLuNumber(1, 2), 6);
                       EXPECT_EQ(info.getLuUniteInfo(2), -1);  // not in the reply
                   }),
              0);
    expectNoViolations();
}

}  // namespace
