// Page 37: the data condition, its whole-byte setter, the page size of every
// model and the page the LU operation builds to write.
#include "pages/ModeParam37.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectSetter;
using pagetest::group1;
using pagetest::hex;

namespace {

std::unique_ptr<ModeParam37> make(Bytes *raw, const char *rev) {
    std::string r = rev;
    return std::unique_ptr<ModeParam37>(ModeParam37::createModeParam37(raw, &r[0]));
}

TEST(ModeParam37, OneClassOfSixteenBytesForEveryModel) {
    for (const char *rev : {"0310/A", "0410/A", "0510/A", "0652/B", "0712/A01", ""}) {
        // A body of 15 bytes: the transfer driver refuses it against getSize.
        auto page = make(group1(body(15, {{0, hex("37 0D F3")}})), rev);
        ASSERT_NE(page, nullptr) << rev;
        EXPECT_EQ(dynType(*page), typeid(ModeParam37)) << rev;
        EXPECT_EQ(page->getSize(), 16) << rev;
        EXPECT_EQ(page->getDataCondition(), 3) << rev;
    }
}

TEST(ModeParam37, SetDataConditionReplacesTheWholeByte) {
    auto page = make(group1(body(16, {{0, hex("37 0E F0")}})), "0510/A");
    expectSetter<ModeParam37>(
        *page,
        [](ModeParam37 &p) {
            p.setDataCondition(0x35);
            return 0;
        },
        0, {{2, hex("05")}}, "setDataCondition(0x35)");
    EXPECT_EQ(page->getDataCondition(), 5);
}

// The LU operation's page: a zero-filled 252-byte block, page code 0x37 and
// length 238.
TEST(ModeParam37, PageBuiltForAWrite) {
    Bytes *raw = Bytes::createBytes(252);
    raw->set(12, 0x37);
    raw->set(13, 238);
    auto page = make(raw, "0712/A01");
    EXPECT_EQ(page->getPageCode(), 0x37);
    EXPECT_EQ(page->getLength(), 238);
    expectSetter<ModeParam37>(
        *page,
        [](ModeParam37 &p) {
            p.setDataCondition(2);
            return 0;
        },
        0, {{2, hex("02")}}, "setDataCondition(2)");
    EXPECT_EQ(raw->get(14), 0x02);
}

TEST(ModeParam37, ShortBodyReadsTheMaskAndIsNotWritten) {
    auto page = make(group1(body(2, {{0, hex("37 00")}})), "0510/A");
    EXPECT_EQ(page->getDataCondition(), 0x0F);
    expectSetter<ModeParam37>(
        *page,
        [](ModeParam37 &p) {
            p.setDataCondition(1);
            return 0;
        },
        0, {}, "setDataCondition outside");
}

}  // namespace
