// QV_GetLuGuardInformation end to end on QV600, QV600H and QV700: the three
// pages in order, the attribute byte decoded, capacities from the LU list or
// the unified-LU page, the one page error the read lets through, and the
// refusals before any page is read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/luguard/LuGuardArray.h"

namespace {

using namespace luguardtest;

class LuGuardReadTest : public GuardArrayTest {
  protected:
    std::unique_ptr<LuGuardInformation> read(int want) {
        std::unique_ptr<LuGuardInformation> info(new LuGuardInformation);
        std::memset(info.get(), 0x5A, sizeof *info);
        EXPECT_EQ(QV_GetLuGuardInformation("array1", nullptr, info.get()), want) << variant().label;
        return info;
    }
    void putTable();
};

std::string describe(const LuGuard &g) {
    char b[200];
    std::snprintf(b, sizeof b,
                  "valid %d capa %d alv %d status %d level %d svol %d inhibit %d attr 0x%X "
                  "change 0x%X term %d",
                  g.lu_valid, g.capacity, g.access_level_valid, g.access_level_status,
                  g.access_level, g.svol_disable, g.access_inhibit_mode, g.access_attr,
                  g.changeable_attr, g.retention_term);
    return b;
}

// LUs 0-6 defined (valid 1; LU 5 unified, valid 2), capacities 0x100 + i;
// the guard entries carry the attribute bytes of the table below.
struct Entry {
    const char *guard;  // attribute, not-change, valid, 0, term (hex)
    const char *want;
};
const Entry kEntries[] = {
    {"80 00 01 00 00 00 00 00",
     "valid 1 capa 256 alv 1 status 1 level 0 svol 0 inhibit 0 attr 0x80 change 0x0 term 0"},
    {"C8 1F 01 00 00 00 01 2C",
     "valid 1 capa 257 alv 1 status 0 level 4 svol 1 inhibit 0 attr 0xC8 change 0x18 term 300"},
    {"78 00 01 00 FF FF FF FF",
     "valid 1 capa 258 alv 1 status 0 level 2 svol 1 inhibit 48 attr 0x78 change 0x0 term -1"},
    {"07 07 01 00 00 00 00 05",
     "valid 1 capa 259 alv 1 status 0 level 0 svol 0 inhibit 0 attr 0x0 change 0x0 term 5"},
    {"C8 FF 00 00 00 00 01 2C",
     "valid 1 capa 260 alv 0 status 0 level 0 svol 0 inhibit 0 attr 0x0 change 0x0 term 0"},
    {"98 00 01 00 00 00 00 00",
     "valid 2 capa 4660 alv 1 status 1 level 0 svol 0 inhibit 0 attr 0x98 change 0x0 term 0"},
    {"58 00 02 00 00 00 00 09",
     "valid 1 capa 262 alv 2 status 0 level 2 svol 1 inhibit 16 attr 0x58 change 0x0 term 9"},
};

void LuGuardReadTest::putTable() {
    putGuard({{listAt(0), hex("00 00 00 00 00 00 01 00 00 00 01 00")},
              {listAt(1), hex("00 01 00 00 00 00 01 00 00 00 01 01")},
              {listAt(2), hex("00 02 00 00 00 00 01 00 00 00 01 02")},
              {listAt(3), hex("00 03 00 00 00 00 C1 00 00 00 01 03")},
              {listAt(4), hex("00 04 00 00 00 00 01 00 00 00 01 04")},
              {listAt(5), hex("00 05 00 00 00 00 02 00 00 00 01 05")},
              {listAt(6), hex("00 06 00 00 00 00 01 00 00 00 01 06")}},
             {{79, hex("01")},
              {guardAt(0), hex(kEntries[0].guard)},
              {guardAt(1), hex(kEntries[1].guard)},
              {guardAt(2), hex(kEntries[2].guard)},
              {guardAt(3), hex(kEntries[3].guard)},
              {guardAt(4), hex(kEntries[4].guard)},
              {guardAt(5), hex(kEntries[5].guard)},
              {guardAt(6), hex(kEntries[6].guard)}},
             {{5, 0x1234}, {6, 0x9999}});
}

TEST_F(LuGuardReadTest, ThreePagesInOrderAndEveryEntryDecoded) {
    struct Model {
        const VolumeVariant *variant;
        std::vector<int> subpages;
    };
    const Model models[] = {{&kQV600Enhanced, {0x16, 0x45, 0x82}},
                            {&kQV600HEnhanced, {0x86, 0x45, 0x84}},
                            {&variants::kQV700S, {0x16, 0x45, 0x84}}};
    for (const Model &m : models) {
        startGuard(*m.variant);
        putTable();
        clear();
        auto info = read(0);
        EXPECT_EQ(subpagesRead(), m.subpages) << m.variant->label;
        EXPECT_EQ(info->expirationlock, 1) << m.variant->label;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(describe(info->lu[i]), kEntries[i].want) << m.variant->label << " LU " << i;
        // An LU the list does not define is all zero.
        EXPECT_EQ(describe(info->lu[7]), describe(LuGuard{})) << m.variant->label;
        EXPECT_EQ(describe(info->lu[QV_LU_MAX - 1]), describe(LuGuard{})) << m.variant->label;
    }
}

// The unified-LU page failing with 5/95/36 is let through (unified LUs then
// report capacity -1); the same failure of another page, or another failure
// of the unified-LU page, ends the read and leaves the record untouched.
TEST_F(LuGuardReadTest, OnlyTheUnifiedPageMayFailWith1059536) {
    struct Row {
        const VolumeVariant *variant;
        int failing;  // subpage
        std::uint8_t asc;
        int want;
    };
    const Row rows[] = {
        {&kQV600Enhanced, 0x82, 0x95, 0},
        {&variants::kQV700S, 0x84, 0x95, 0},
        {&variants::kQV700S, 0x45, 0x95, 0x1059536},
        {&variants::kQV700S, 0x16, 0x95, 0x1059536},
        {&kQV600Enhanced, 0x82, 0x94, 0x1059436},
    };
    for (const Row &r : rows) {
        startGuard(*r.variant);
        putTable();
        sim_->inject(
            -1, arraysim::Fault::checkCondition(0x05, r.asc, 0x36).forPage(kVendorPage, r.failing));
        auto info = read(r.want);
        const std::string label = std::string(r.variant->label) + " " + std::to_string(r.failing);
        if (r.want != 0) {
            EXPECT_EQ(info->expirationlock, 0x5A5A5A5A) << label;
            EXPECT_EQ(info->lu[1].capacity, 0x5A5A5A5A) << label;
            continue;
        }
        EXPECT_EQ(describe(info->lu[5]),
                  "valid 2 capa -1 alv 1 status 1 level 0 svol 0 inhibit 0 attr 0x98 change 0x0 "
                  "term 0")
            << label;
        EXPECT_EQ(describe(info->lu[1]), kEntries[1].want) << label;
    }
}

TEST_F(LuGuardReadTest, RefusalsBeforeAnyPage) {
    startGuard(kQV600Enhanced);
    EXPECT_EQ(QV_GetLuGuardInformation("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(
        newLogLines(),
        (std::vector<std::string>{
            entryLine("QV_GetLuGuardInformation", {word("array1"), word(nullptr), word(nullptr)}),
            exitLine("QV_GetLuGuardInformation", QV_ERR_INVALID_PARAMETER)}));

    struct Row {
        const VolumeVariant *variant;
        int want;
    };
    const Row rows[] = {{&variants::kRE500, QV_ERR_UNSUPPORTED_DEVICE},
                        {&kQV600NoGuard, QV_ERR_UNSUPPORTED_MICRO}};
    for (const Row &r : rows) {
        startGuard(*r.variant);
        read(r.want);
        EXPECT_TRUE(readCdbs(kVendorPage).empty()) << r.variant->label;
        EXPECT_TRUE(newInnerLines().empty()) << r.variant->label;
    }
}

}  // namespace

namespace {

// A unit counting more LUs than its pages and the record hold: the walk stops
// where the list page ends (QV700S: 512 LUs); every later LU stays zero.
TEST_F(LuGuardReadTest, WalkEndsWithThePagesAndTheRecord) {
    arraysim::ProfileOptions options;
    options.page33Fields = {testsupport::page33At(224, "20 00")};  // 8,192 LUs
    startGuard(variants::kQV700S, options);
    putGuard({{listAt(511), hex("01 FF 00 00 00 00 01 00 00 00 00 09")}},
             {{guardAt(511), hex("58 00 01 00 00 00 00 07")}});
    auto info = read(0);
    EXPECT_EQ(
        describe(info->lu[511]),
        "valid 1 capa 9 alv 1 status 0 level 2 svol 1 inhibit 16 attr 0x58 change 0x0 term 7");
    for (int i = 512; i < QV_LU_MAX; ++i)
        ASSERT_EQ(describe(info->lu[i]), describe(LuGuard{})) << "LU " << i;
}

}  // namespace
