// Page 3E/67, the LU mapping of one host group: entries, "no LU" as -1, the
// mapping mode stored as m & 1, and one class for every unit.
#include "pages/ModeParam3E67.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"

using pagetest::body;
using pagetest::Check;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

// Wraps the body with group2 and passes the revision as a writable char array. Every revision
// tried below yields the same class.
std::unique_ptr<ModeParam3E67> make(const std::vector<unsigned char> &b) {
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E67>(ModeParam3E67::createModeParam3E67(group2(b), rev));
}

// The mapping mode is byte 16, and host LUN n is a 2-byte big-endian entry at 32 + 2n, so LUN 5
// sits at 42 and LUN 255 at 542, the last two bytes of a 544-byte body. FF FF reads -1 for no LU,
// as does LUN 256, which would start at 544.
TEST(ModeParam3E67, ReadsTheModeAndEveryHostLun) {
    auto page = make(body(544, {{16, hex("01")},
                                {32, hex("00 10")},
                                {30, hex("00 01")},      // ahead of host LUN 0
                                {42, hex("07 FF")},      // host LUN 5
                                {542, hex("FF FF")}}));  // host LUN 255
    pagetest::expectAll(*page,
                        std::vector<Check<ModeParam3E67>>{
                            {PAGE_GET(getMappingMode()), 1},
                            {PAGE_GET(getLuMapping(0)), 16},
                            {PAGE_GET(getLuMapping(5)), 0x7FF},
                            {PAGE_GET(getLuMapping(255)), -1},
                            {PAGE_GET(getLuMapping(256)), -1},
                            {PAGE_GET(getLuMapping(-1)), 0x0001},  // unchecked index: bytes 30-31
                        });
    EXPECT_EQ(page->getSize(), 544);
}

// Mode 2 turns the FE at byte 16 into 00, so the setter writes m & 1 as the whole byte rather than
// changing one bit of it. LU value -1 for LUN 255 writes FF FF, and LUN 256 returns -1.
TEST(ModeParam3E67, Setters) {
    auto page = make(body(544, {{16, hex("FE")}}));
    expectSetter<ModeParam3E67>(
        *page, [](ModeParam3E67 &p) { return p.setMappingMode(2); }, 0, {{16, hex("00")}},
        "mode 2");
    expectSetter<ModeParam3E67>(
        *page, [](ModeParam3E67 &p) { return p.setMappingMode(1); }, 0, {{16, hex("01")}},
        "mode 1");
    expectSetter<ModeParam3E67>(
        *page, [](ModeParam3E67 &p) { return p.setLuMapping(255, -1); }, 0, {{542, hex("FF FF")}},
        "no LU");
    expectSetter<ModeParam3E67>(
        *page, [](ModeParam3E67 &p) { return p.setLuMapping(256, 1); }, -1, {}, "past the page");
}

// Revisions with and without a suffix, and the empty one, all give ModeParam3E67QV700. Each is
// copied into a zeroed 16-byte buffer so the factory gets writable text. A 17-byte body reaches
// byte 16, which is zero, so the mode reads 0.
TEST(ModeParam3E67, OneClassForEveryUnit) {
    for (const char *rev : {"0712/A01", "0652/B", "0310/A", ""}) {
        char text[16] = {};
        std::snprintf(text, sizeof text, "%s", rev);
        std::unique_ptr<ModeParam3E67> page(
            ModeParam3E67::createModeParam3E67(group2(body(17, {})), text));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E67QV700)) << rev;
        EXPECT_EQ(page->getMappingMode(), 0);
    }
}

}  // namespace
