// QV_SetLogicalUnit64, QV_SetRG20 and QV_SetCouplingLU end to end: the
// whole tables they select, the records they apply, and the refusals that
// send nothing.
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/unified/UnifiedPages.h"

namespace {

using namespace unifiedtest;

class BulkSettersTest : public UnifiedArrayTest {};

// ---------------------------------------------------------------------------
// QV_SetLogicalUnit64

TEST_F(BulkSettersTest, LogicalUnit64SelectsTheWholeTableOnce) {
    startVariant(variants::kRE500);
    std::vector<LogicalUnit> list(QV_BULK_LU_COUNT);
    LogicalUnit &a = list[0];
    a.luNumber = 5;
    a.currentCTL = 1;
    a.defaultCTL = 0;
    a.status = 2;
    a.rgNumber = 3;
    a.raid_level = 0;  // travels as 0
    a.lu_valid = 1;
    a.rg_last_lu = 1;
    a.capacity = 0x01020304;
    a.staging = 0x0506;
    a.hostblock = 512;  // not written
    LogicalUnit &b = list[63];
    b.luNumber = 63;
    b.defaultCTL = 1;
    b.status = 1;
    b.rgNumber = 0x13;
    b.raid_level = 5;
    b.capacity = -1;
    b.staging = 0x1234;

    EXPECT_EQ(QV_SetLogicalUnit64("array1", list.data()), 0);
    const Bytes want = patched(Bytes(8208, 0),
                               {{0, hex("3E 20 0D 16")},
                                {8, hex("40")},
                                {16, hex("05 10 02 03 00 01 01 00 01 02 03 04 05 06")},
                                {16 + 128 * 63, hex("3F 01 01 13 05 00 00 00 FF FF FF FF 12 34")}});
    EXPECT_EQ(lastSelectedBody(kVendorPage, 0x16), want);
    // No controller check, no read: the select is the one exchange.
    EXPECT_EQ(cdbs().size(), 1u);
    EXPECT_EQ(newInnerLines(), std::vector<std::string>());
    EXPECT_EQ(newLogLines().back(), exitLine("QV_SetLogicalUnit64", 0));
}

TEST_F(BulkSettersTest, LogicalUnit64Refusals) {
    std::vector<LogicalUnit> list(QV_BULK_LU_COUNT);
    startVariant(variants::kQV600);
    EXPECT_EQ(QV_SetLogicalUnit64("array1", list.data()), 279);
    EXPECT_EQ(newInnerLines(), std::vector<std::string>());
    EXPECT_TRUE(cdbs().empty());
    // An unresolved unit is 4, whatever the resolution said.
    EXPECT_EQ(QV_SetLogicalUnit64("nobody", list.data()), 4);
    EXPECT_EQ(QV_SetLogicalUnit64(nullptr, list.data()), 4);
    EXPECT_EQ(QV_SetLogicalUnit64("array1", nullptr), 258);
    startOldModel(kVU350);
    EXPECT_EQ(QV_SetLogicalUnit64("array1", list.data()), 4);
    EXPECT_TRUE(cdbs().empty());
}

// A value its page byte cannot hold is 258 before anything is sent, never
// cut to its low bits (nor overflowing current x 16 + default).
TEST_F(BulkSettersTest, LogicalUnit64RefusesValuesItsFieldsCannotHold) {
    startVariant(variants::kRE500);
    struct Case {
        const char *name;
        std::function<void(LogicalUnit &)> set;
    };
    const Case cases[] = {
        {"luNumber 256", [](LogicalUnit &l) { l.luNumber = 256; }},
        {"luNumber -1", [](LogicalUnit &l) { l.luNumber = -1; }},
        {"currentCTL 16", [](LogicalUnit &l) { l.currentCTL = 16; }},
        {"currentCTL INT_MAX", [](LogicalUnit &l) { l.currentCTL = INT_MAX; }},
        {"defaultCTL 16", [](LogicalUnit &l) { l.defaultCTL = 16; }},
        {"status 0x102", [](LogicalUnit &l) { l.status = 0x102; }},
        {"rgNumber 256", [](LogicalUnit &l) { l.rgNumber = 256; }},
        {"raid_level -1", [](LogicalUnit &l) { l.raid_level = -1; }},
        {"lu_valid 256", [](LogicalUnit &l) { l.lu_valid = 256; }},
        {"rg_last_lu 256", [](LogicalUnit &l) { l.rg_last_lu = 256; }},
        {"staging 65536", [](LogicalUnit &l) { l.staging = 65536; }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<LogicalUnit> list(QV_BULK_LU_COUNT);
        k.set(list[40]);
        EXPECT_EQ(QV_SetLogicalUnit64("array1", list.data()), 258);
        EXPECT_TRUE(cdbs().empty());
    }
    // The largest values every field holds go through.
    std::vector<LogicalUnit> list(QV_BULK_LU_COUNT);
    LogicalUnit &m = list[0];
    m.luNumber = m.status = m.rgNumber = m.raid_level = m.lu_valid = m.rg_last_lu = 255;
    m.currentCTL = m.defaultCTL = 15;
    m.staging = 65535;
    EXPECT_EQ(QV_SetLogicalUnit64("array1", list.data()), 0);
    EXPECT_EQ(cdbs().size(), 1u);
}

// ---------------------------------------------------------------------------
// QV_SetRG20

// RE500 page 3A (336 bytes; entry g at 4 + 16 g: flags, level, port, row,
// width, depth): initialise-all set, entry 2 undefined with the delete and
// no-parity flags, entry 5 defined, entry 19 defined.
Bytes re500Groups() {
    return testsupport::pageBody(
        0x3A, 336,
        {{3, hex("FF")},
         {4 + 16 * 2, hex("41 07 09 09 00 00 33 05 00 00 00 10 00 00 00 20")},
         {4 + 16 * 5, hex("80 05 01 00 04 01 00 00 00 00 00 00 00 00 12 34")},
         {4 + 16 * 19, hex("80 01 02 03 02 01")}});
}

std::vector<RaidGroup> groupRecords() {
    std::vector<RaidGroup> list(QV_RG_MAX);  // 20 .. 89 stay zero (width 0)
    for (int i = 0; i < 20; ++i) {
        list[i].rgnum = i;
        list[i].level = 5;
        list[i].port = i % 4;
        list[i].row = 1;
        list[i].width = 3;
        list[i].depth = 1;
    }
    return list;
}

// The page after records 0 .. n - 1 were added: each entry set, level 5,
// port i mod 4, row 1, 3 x 1; the initialise-all flag cleared.
Bytes groupsAdded(int n) {
    Bytes want = patched(re500Groups(), {{3, hex("00")}});
    for (int i = 0; i < n; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "80 05 %02X 01 03 01", i % 4);
        want = patched(want, {{4 + 16 * static_cast<std::size_t>(i), hex(entry)}});
    }
    return want;
}

TEST_F(BulkSettersTest, RG20AppliesTheRecordsOfTheTable) {
    struct Case {
        const VolumeVariant *variant;
        int applied;
    };
    // Records past the table's 20 entries are not applied. (Without the
    // controller check the unit does not know a device type 1, which would
    // make it 6.)
    const Case cases[] = {{&variants::kRE500, 20}, {&variants::kRE500Type1, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant->label);
        startVariant(*c.variant);
        putPage(0x3A, re500Groups());
        clear();
        std::vector<RaidGroup> list = groupRecords();
        EXPECT_EQ(QV_SetRG20("array1", list.data()), 0);
        EXPECT_EQ(lastSelectedBody(0x3A), groupsAdded(c.applied));
        EXPECT_EQ(selectCount(), 1u);
        EXPECT_EQ(readCdbs(0x3A).size(), 1u);
        EXPECT_EQ(cdbs().size(), 2u);  // the read and the select only
    }
}

TEST_F(BulkSettersTest, RG20RefusalsSelectNothing) {
    startVariant(variants::kRE500);
    putPage(0x3A, re500Groups());
    clear();
    std::vector<RaidGroup> list = groupRecords();
    list[5].width = 0;
    EXPECT_EQ(QV_SetRG20("array1", list.data()), 258);
    EXPECT_EQ(readCdbs(0x3A).size(), 1u);
    EXPECT_EQ(selectCount(), 0u);
    EXPECT_EQ(newLogLines().back(), exitLine("QV_SetRG20", 258));

    startVariant(variants::kQV600);
    list = groupRecords();
    EXPECT_EQ(QV_SetRG20("array1", list.data()), 279);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(newInnerLines(), std::vector<std::string>());
    EXPECT_EQ(QV_SetRG20("nobody", list.data()), 4);
    EXPECT_EQ(QV_SetRG20("array1", nullptr), 258);
}

// ---------------------------------------------------------------------------
// QV_SetCouplingLU

// A VU350 pair table page (3E/06) with stale bytes in the entries of LUs 3
// and 7 (16-byte entries from 8).
Bytes vu350Pairs() {
    return vendorBody(0x06, 4372,
                      {{8 + 16 * 3, hex("FF FF FF FF")}, {8 + 16 * 7, hex("FF FF FF FF")}});
}

TEST_F(BulkSettersTest, CouplingLUWritesBothEntriesOnVU350) {
    struct Case {
        int primaryStat;
        int secondStat;
        const char *primaryEntry;
        const char *secondEntry;
    };
    const Case cases[] = {{0x1A1, 0x2B2, "A1 00 07 FF", "B2 01 03 FF"},
                          // No primary state: both states 0.
                          {0, 0x2B2, "00 00 07 FF", "00 01 03 FF"}};
    startOldModel(kVU350);
    for (const Case &c : cases) {
        putPage(kVendorPage, vu350Pairs(), 0x06);
        clear();
        forgetLog();
        const CouplingLU pair = {c.primaryStat, c.secondStat, 3, 7, 9, 9, 9};
        EXPECT_EQ(QV_SetCouplingLU("array1", &pair), 0);
        EXPECT_EQ(lastSelectedBody(kVendorPage, 0x06),
                  patched(vu350Pairs(),
                          {{8 + 16 * 3, hex(c.primaryEntry)}, {8 + 16 * 7, hex(c.secondEntry)}}));
        EXPECT_EQ(readCdbs(kVendorPage, 0x06).size(), 1u);
        EXPECT_EQ(cdbs().size(), 2u);
        EXPECT_EQ(newInnerLines(), std::vector<std::string>());
    }
}

TEST_F(BulkSettersTest, CouplingLURefusalsSendNothing) {
    const CouplingLU pair = {1, 1, 3, 7, 0, 0, 0};
    struct Case {
        const VolumeVariant *variant;
        bool old;
        std::string error;
    };
    const Case cases[] = {
        {&variants::kQV700, false, "Unsupported Device : QV Type = 4"},
        {&variants::kRE500, false, "Unsupported Device : QV Type = 2"},
        {&kZI400, true, "Unsupported Device : QV Type = 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant->label);
        if (c.old)
            startOldModel(*c.variant);
        else
            startVariant(*c.variant);
        EXPECT_EQ(QV_SetCouplingLU("array1", &pair), 279);
        EXPECT_EQ(newInnerLines(), std::vector<std::string>({errorLine(279, c.error)}));
        EXPECT_TRUE(cdbs().empty());
    }

    startOldModel(kVU350);
    EXPECT_EQ(QV_SetCouplingLU("nobody", &pair), 4);
    EXPECT_EQ(newInnerLines(),
              std::vector<std::string>(
                  {errorLine(4, "The specified subsystem name is not registered, name = nobody")}));
    forgetLog();
    const CouplingLU outside = {1, 1, 3, 16, 0, 0, 0};
    EXPECT_EQ(QV_SetCouplingLU("array1", &outside), 258);
    EXPECT_EQ(newInnerLines(), std::vector<std::string>({errorLine(
                                   258, "Outside the effective range(LUN = 16), Range = 0 - 15")}));
    EXPECT_EQ(QV_SetCouplingLU("array1", nullptr), 258);
    EXPECT_TRUE(cdbs().empty());
}

}  // namespace
