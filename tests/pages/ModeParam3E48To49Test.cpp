// Pages 3E/48 (SATA drive settings) and 3E/49 (SATA drive restoration): the
// QV600 layout, the QV700 layout moved 4 bytes further, the bit setters that
// keep the other bits of their byte, and the factories (QV600 and QV700 by the
// revision, nothing for the older models).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "pages/ModeParam3E48.h"
#include "pages/ModeParam3E49.h"
#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

constexpr ModePageFactory k48 = modePageFactory<&ModeParam3E48::createModeParam3E48>;
constexpr ModePageFactory k49 = modePageFactory<&ModeParam3E49::createModeParam3E49>;

using Set48 = std::function<int(ModeParam3E48 &)>;

// One 3E/48 body per layout: sweep on, interval 3, stop 5, unload and online
// verify set (81), compare mode 1, flash time 180 (00 B4), flash I/O 8,
// reassign threshold 50 (32), SMART byte FF. Where the other layout has its
// fields the bytes are EE, so a field read at the wrong offset shows.
std::vector<unsigned char> body48QV600() {
    return volpage::subpageBody(0x48, 256,
                                {{4, hex("01 03 05 81 EE EE EE EE")},
                                 {32, hex("01 00 00 00 00 B4 00 00 00 08 00 00 EE EE")},
                                 {64, hex("32 FF 00 00 EE EE")}});
}
std::vector<unsigned char> body48QV700() {
    return volpage::subpageBody(0x48, 256,
                                {{4, hex("EE EE EE EE 01 03 05 81")},
                                 {32, hex("EE 00 00 00 01 00 00 00 00 B4 00 00 00 08")},
                                 {64, hex("EE EE 00 00 32 FF")}});
}

TEST(ModeParam3E48, FieldsOfEachLayout) {
    struct Case {
        const char *model;
        std::vector<unsigned char> body;
        const std::type_info &type;
    };
    const Case cases[] = {
        {"QV600", body48QV600(), typeid(ModeParam3E48QV600)},
        {"QV700", body48QV700(), typeid(ModeParam3E48QV700)},
    };
    for (const Case &c : cases) {
        auto page = volpage::make<ModeParam3E48>(k48, c.body, c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        EXPECT_EQ(page->getSize(), 256) << c.model;
        pagetest::expectAll<ModeParam3E48>(*page,
                                           {
                                               {PAGE_GET(getSweepValid()), 1},
                                               {PAGE_GET(getSweepIntervalTime()), 3},
                                               {PAGE_GET(getSweepStopTime()), 5},
                                               {PAGE_GET(getUnload()), 1},
                                               {PAGE_GET(getOnlineVerify()), 1},
                                               {PAGE_GET(getCompareMode()), 1},
                                               {PAGE_GET(getDrvFlashTime()), 180},
                                               {PAGE_GET(getDrvFlashIO()), 8},
                                               {PAGE_GET(getReassignThres()), 50},
                                               {PAGE_GET(getSmart()), 1},
                                           },
                                           c.model);
    }
}

// Each setter changes exactly its bytes; the bit setters take bit 0 of their
// argument and keep the other bits of the byte.
TEST(ModeParam3E48, SettersChangeOnlyTheirBytes) {
    struct Case {
        const char *model;
        int at;  // offset of the sweep switch; the other fields follow it
    };
    for (const Case &c : {Case{"QV600", 4}, Case{"QV700", 8}}) {
        const int d = c.at - 4;  // the layout's shift
        auto page = volpage::make<ModeParam3E48>(
            k48, volpage::subpageBody(0x48, 256, {{7 + d, hex("80")}, {65 + d, hex("FE")}}),
            c.model);
        ASSERT_NE(page, nullptr);
        struct Step {
            const char *name;
            Set48 set;
            std::vector<pagetest::Patch> changed;
        };
        const std::vector<Step> steps = {
            {"sweep",
             [](ModeParam3E48 &p) { return p.setSweepValid(0x102); },
             {{4 + d, hex("02")}}},
            {"interval",
             [](ModeParam3E48 &p) { return p.setSweepIntervalTime(6); },
             {{5 + d, hex("06")}}},
            {"stop", [](ModeParam3E48 &p) { return p.setSweepStopTime(7); }, {{6 + d, hex("07")}}},
            {"online verify 1",
             [](ModeParam3E48 &p) { return p.setOnlineVerify(1); },
             {{7 + d, hex("81")}}},
            {"unload 2", [](ModeParam3E48 &p) { return p.setUnload(2); }, {{7 + d, hex("01")}}},
            {"online verify 2",
             [](ModeParam3E48 &p) { return p.setOnlineVerify(2); },
             {{7 + d, hex("00")}}},
            {"unload 1", [](ModeParam3E48 &p) { return p.setUnload(1); }, {{7 + d, hex("80")}}},
            {"compare",
             [](ModeParam3E48 &p) { return p.setCompareMode(1); },
             {{32 + d, hex("01")}}},
            {"flash time",
             [](ModeParam3E48 &p) { return p.setDrvFlashTime(300); },
             {{36 + d, hex("01 2C")}}},
            {"flash io",
             [](ModeParam3E48 &p) { return p.setDrvFlashIO(0x10010); },
             {{40 + d, hex("00 10")}}},
            {"reassign",
             [](ModeParam3E48 &p) { return p.setReassignThres(80); },
             {{64 + d, hex("50")}}},
            {"smart", [](ModeParam3E48 &p) { return p.setSmart(1); }, {{65 + d, hex("FF")}}},
        };
        for (const Step &s : steps) {
            ASSERT_EQ(s.changed.size(), 1u);
            expectSetter<ModeParam3E48>(*page, s.set, 0, {s.changed[0]},
                                        std::string(c.model) + " " + s.name);
        }
    }
}

// A page cut short: fields beyond it read -1 and are not written.
TEST(ModeParam3E48, ShortPageReadsMinusOne) {
    auto page = volpage::make<ModeParam3E48>(k48, volpage::truncated(body48QV700(), 40), "QV700");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getSweepValid(), 1);
    EXPECT_EQ(page->getDrvFlashTime(), -1);
    EXPECT_EQ(page->getSmart(), -1);
    expectSetter<ModeParam3E48>(*page, Set48([](ModeParam3E48 &p) { return p.setSmart(1); }), -1,
                                {});
}

TEST(ModeParam3E49, CollectCopyTimesOfEachLayout) {
    using Set49 = std::function<int(ModeParam3E49 &)>;
    struct Case {
        const char *model;
        const std::type_info &type;
        int at, other;
    };
    const Case cases[] = {
        {"QV600", typeid(ModeParam3E49QV600), 12, 16},
        {"QV700", typeid(ModeParam3E49QV700), 16, 12},
    };
    for (const Case &c : cases) {
        auto page = volpage::make<ModeParam3E49>(
            k49, volpage::subpageBody(0x49, 64, {{c.at, hex("07")}, {c.other, hex("EE")}}),
            c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        EXPECT_EQ(page->getSize(), 64);
        EXPECT_EQ(page->getCollectCopyTimes(), 7) << c.model;
        expectSetter<ModeParam3E49>(
            *page, Set49([](ModeParam3E49 &p) { return p.setCollectCopyTimes(0x10A); }), 0,
            {{c.at, hex("0A")}}, c.model);
    }
}

// QV600 (every variant) and QV700 (every device type) by the revision; a
// RE500 or older reply cannot be made into either page.
TEST(ModeParam3E48To49, FactoriesByTheRevision) {
    std::map<std::string, std::type_index> want48 =
        volpage::sameClass({"QV600", "QV600H", "QV600S"}, typeid(ModeParam3E48QV600));
    std::map<std::string, std::type_index> want49 =
        volpage::sameClass({"QV600", "QV600H", "QV600S"}, typeid(ModeParam3E49QV600));
    for (const char *m : {"QV700", "QV700H", "QV700S", "QV700-3", "QV700XS"}) {
        want48.emplace(m, typeid(ModeParam3E48QV700));
        want49.emplace(m, typeid(ModeParam3E49QV700));
    }
    volpage::expectChoice(k48, 0x48, want48);
    volpage::expectChoice(k49, 0x49, want49);
}

}  // namespace
