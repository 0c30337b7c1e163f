// Alert bits of page 39 per model: each flag alone on a page gives exactly its
// value in the check of that model, and a page with every bit set gives the sum
// of the flags the check reports.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pages/ModeParam39.h"
#include "setup/MicroCheck.h"
#include "tests/support/PageImage.h"

namespace {

struct Place {
    int offset;  // body offset; -1: the layout has no such flag
    int bit;
};

// Flag value, its place on VU350-QV600 pages and on QV700 pages.
struct Row {
    int value;
    Place older;
    Place qv700;
};

const Row kRows[] = {
    {0x80000, {-1, 0}, {4, 5}},  // NNC
    {0x40000, {-1, 0}, {4, 4}},  // SFP
    {0x20000, {2, 3}, {4, 3}},   // S-enc
    {0x10000, {2, 2}, {4, 2}},   // SATA drive
    {0x8000, {2, 1}, {4, 1}},    // SATA spare drive
    {0x4000, {4, 2}, {6, 2}},    // rvrf source
    {0x2000, {5, 3}, {7, 3}},    // enclosure
    {0x1000, {4, 1}, {6, 1}},    // loop
    {0x400, {2, 6}, {-1, 0}},    // warning 1
    {0x200, {5, 6}, {7, 6}},     // warning 2
    {0x100, {2, 0}, {4, 0}},     // cache
    {0x80, {3, 4}, {5, 4}},      // fan
    {0x40, {3, 3}, {5, 3}},      // BK
    {0x20, {3, 2}, {-1, 0}},     // AC
    {0x10, {3, 1}, {5, 1}},      // PS
    {0x8, {3, 0}, {5, 0}},       // battery
    {0x4, {4, 0}, {6, 0}},       // UPS
    {0x1, {5, 1}, {7, 1}},       // spare drive
};

std::unique_ptr<ModeParam39> page39(const std::vector<unsigned char> &body, const char *micro) {
    return std::unique_ptr<ModeParam39>(
        ModeParam39::createModeParam39(pagetest::group1(body), micro));
}

std::vector<unsigned char> oneBit(Place p) {
    std::vector<unsigned char> body(16, 0);
    body[0] = 0x39;
    body[p.offset] = static_cast<unsigned char>(1 << p.bit);
    return body;
}

struct Model {
    const char *micro;
    bool qv700;
    bool vu350;
    Place ctl;    // controller flag
    int allBits;  // every byte 0xFF
};

const Model kModels[] = {
    {"0350/A", false, true, {2, 7}, 0x3FFFF},
    {"0450/A", false, false, {2, 7}, 0x3FFFF},
    {"0550/A", false, false, {5, 7}, 0x3FFFF},
    {"0650/A", false, false, {5, 7}, 0x3FFFF},
    {"0712/A01", true, false, {7, 7}, 0xFFFFF & ~0x420},
};

TEST(AlertFlagsTest, EachFlagAloneGivesItsValue) {
    for (const Model &m : kModels) {
        for (const Row &r : kRows) {
            const Place p = m.qv700 ? r.qv700 : r.older;
            if (p.offset < 0)
                continue;
            auto page = page39(oneBit(p), m.micro);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(alertSummaryFlags(*page, m.qv700, m.vu350), r.value)
                << m.micro << " value " << r.value;
        }
        auto page = page39(oneBit(m.ctl), m.micro);
        EXPECT_EQ(alertSummaryFlags(*page, m.qv700, m.vu350), 0x800) << m.micro << " CTL";
    }
}

// The drive flag: bit 0 of byte 5 on VU350, bit 2 of byte 5 (QV700: byte 7) elsewhere.
TEST(AlertFlagsTest, DriveFlagByModel) {
    const struct {
        const Model *model;
        Place place;
        int expected;
    } rows[] = {
        {&kModels[0], {5, 0}, 0x2}, {&kModels[0], {5, 2}, 0},   {&kModels[1], {5, 2}, 0x2},
        {&kModels[1], {5, 0}, 0},   {&kModels[3], {5, 2}, 0x2}, {&kModels[4], {7, 2}, 0x2},
    };
    for (const auto &r : rows) {
        auto page = page39(oneBit(r.place), r.model->micro);
        EXPECT_EQ(alertSummaryFlags(*page, r.model->qv700, r.model->vu350), r.expected)
            << r.model->micro << " " << r.place.offset << "/" << r.place.bit;
    }
}

TEST(AlertFlagsTest, EveryBitSet) {
    for (const Model &m : kModels) {
        std::vector<unsigned char> body(16, 0xFF);
        body[0] = 0x39;
        body[1] = 0x0E;
        auto page = page39(body, m.micro);
        EXPECT_EQ(alertSummaryFlags(*page, m.qv700, m.vu350), m.allBits) << m.micro;
    }
}

}  // namespace
