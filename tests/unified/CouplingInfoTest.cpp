// QV_GetCouplingInfo end to end: one row per primary from pages 3E/21 and
// 3E/31, the switch statuses by model and revision, and the QV700 grouped
// form with MU numbers.
#include <string>
#include <vector>

#include "tests/unified/UnifiedPages.h"

namespace {

using namespace unifiedtest;

std::string describe(const CouplingLU &r) {
    char b[160];
    std::snprintf(b, sizeof b, "stat %d/%d lu %d/%d switch %d/%d mu %d", r.primary_stat,
                  r.second_stat, r.primary_lu, r.second_lu, r.primary_switch_stat,
                  r.second_switch_stat, r.mirror_no);
    return b;
}

class CouplingInfoTest : public UnifiedArrayTest {
  protected:
    // Reads the list and checks its rows; every entry past them must be zero.
    void expectRows(const std::vector<CouplingLU> &want) {
        auto info = filled<CouplingInfo>(0xA5);
        ASSERT_EQ(QV_GetCouplingInfo("array1", nullptr, info.get()), 0);
        EXPECT_EQ(info->coupling_num, static_cast<int>(want.size()));
        for (std::size_t k = 0; k < want.size(); ++k)
            EXPECT_EQ(describe(info->coupling[k]), describe(want[k])) << "row " << k;
        EXPECT_TRUE(zeroFrom(*info, 4 + sizeof(CouplingLU) * want.size()));
        EXPECT_EQ(newLogLines().back(), exitLine("QV_GetCouplingInfo", 0));
    }
};

CouplingLU row(int ps, int ss, int p, int s, int psw = 0, int ssw = 0, int mu = 0) {
    return CouplingLU{ps, ss, p, s, psw, ssw, mu};
}

// RE500 layout (one-byte partner): LU 1 primary of 2, LU 5 primary of 9,
// LU 3 attribute 0 in no pair, LU 7 secondary naming LU 1; switch bytes
// that the older forms do not read.
Bytes olderPairs(int subpage, std::size_t size) {
    return vendorBody(subpage, size,
                      {{entry21(1), hex("11 00 02 00 00 00 00 00 00 00 31")},
                       {entry21(2), hex("12 01 01 00 00 00 00 00 00 00 32")},
                       {entry21(3), hex("00 00 04")},
                       {entry21(5), hex("21 00 09 00 00 00 00 00 00 00 33")},
                       {entry21(7), hex("22 01 01")},
                       {entry21(9), hex("23 01 05 00 00 00 00 00 00 00 34")}});
}

TEST_F(CouplingInfoTest, OlderModelsListEachPrimaryOnce) {
    struct Case {
        const VolumeVariant *variant;
        int subpage;
        std::size_t size;
    };
    const Case cases[] = {{&variants::kRE500, 0x21, 1032}, {&variants::kRE500LU128, 0x31, 2056}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant->label);
        startVariant(*c.variant);
        putPage(kVendorPage, olderPairs(c.subpage, c.size), c.subpage);
        expectRows({row(0x11, 0x12, 1, 2), row(0x21, 0x23, 5, 9)});
        EXPECT_EQ(readCdbs(kVendorPage, c.subpage).size(), 1u);
    }
}

// QV600 and QV700 layouts (16-bit partner, switch status at +10, MU at +11).
Bytes laterPairs(std::size_t size) {
    return vendorBody(0x21, size,
                      {{entry21(1), hex("11 00 01 2C 00 00 00 00 00 00 31 07")},
                       {entry21(300), hex("12 01 00 01 00 00 00 00 00 00 32 01")},
                       {entry21(5), hex("21 00 00 09 00 00 00 00 00 00 33 00")},
                       {entry21(9), hex("22 01 00 05 00 00 00 00 00 00 34 02")}});
}

TEST_F(CouplingInfoTest, SwitchStatusesByModelAndRevision) {
    const VolumeVariant kQV600Old = {"QV600 0657/M", "QV600", -1, "0657/M"};
    struct Case {
        const VolumeVariant *variant;
        bool vendor;
        bool switches;
    };
    const Case cases[] = {
        {&variants::kQV600, false, true},  // "065C/M": from "x6x8" on
        {&kQV600Old, false, false},
        {&variants::kQV700S, true, true},  // no expanded pairs: one row per primary
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant->label);
        arraysim::ProfileOptions options;
        options.functionRevision = testsupport::functionBitsOff({{4, 0x08}});
        startVariant(*c.variant, options);
        if (c.vendor)
            putVendorPage(0x21, kNoQualifiers, laterPairs(8200));
        else
            putPage(kVendorPage, laterPairs(8200), 0x21);
        const int a = c.switches ? 0x31 : 0;
        expectRows({row(0x11, 0x12, 1, 300, a, c.switches ? 0x32 : 0),
                    row(0x21, 0x22, 5, 9, c.switches ? 0x33 : 0, c.switches ? 0x34 : 0)});
    }
}

// QV700 with expanded pairs: every secondary under its primary, by MU.
TEST_F(CouplingInfoTest, GroupedFormOrdersSecondariesByMU) {
    const Bytes page = vendorBody(0x21, 8200,
                                  {{entry21(1), hex("41 00 00 14 00 00 00 00 00 00 51 00")},
                                   {entry21(4), hex("42 00 00 0A 00 00 00 00 00 00 52 00")},
                                   {entry21(10), hex("43 01 00 04 00 00 00 00 00 00 53 02")},
                                   {entry21(11), hex("44 01 00 04 00 00 00 00 00 00 54 00")},
                                   {entry21(12), hex("45 01 00 04 00 00 00 00 00 00 55 01")},
                                   {entry21(20), hex("46 01 00 01 00 00 00 00 00 00 56 05")},
                                   // A secondary naming a primary beyond the LU table: not listed.
                                   {entry21(30), hex("47 01 27 0F 00 00 00 00 00 00 57 00")}});
    const std::vector<CouplingLU> want = {
        row(0x41, 0x46, 1, 20, 0x51, 0x56, 5), row(0x42, 0x44, 4, 11, 0x52, 0x54, 0),
        row(0x42, 0x45, 4, 12, 0x52, 0x55, 1), row(0x42, 0x43, 4, 10, 0x52, 0x53, 2)};
    // The unit's mirror count does not cut the list: 0 (read as 1), 1, 8.
    for (const char *mirrors : {"00 00", "00 01", "00 08"}) {
        SCOPED_TRACE(mirrors);
        arraysim::ProfileOptions options;
        options.functionRevision = testsupport::functionBitsOff({});
        options.page33Fields = {testsupport::page33At(242, mirrors)};
        startVariant(variants::kQV700S, options);
        putVendorPage(0x21, kNoQualifiers, page);
        expectRows(want);
    }
}

TEST_F(CouplingInfoTest, NoPairsGiveAnEmptyList) {
    startVariant(variants::kQV700S);
    putVendorPage(0x21, kNoQualifiers, vendorBody(0x21, 8200));
    expectRows({});
    arraysim::ProfileOptions options;
    options.functionRevision = testsupport::functionBitsOff({{4, 0x08}});
    startVariant(variants::kQV700S, options);
    putVendorPage(0x21, kNoQualifiers, vendorBody(0x21, 8200));
    expectRows({});
    EXPECT_EQ(QV_GetCouplingInfo("array1", nullptr, nullptr), 258);
}

}  // namespace
