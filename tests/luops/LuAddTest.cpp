// QV_LogicalUnitAdd end to end: the QV700 placement in the RAID group's
// areas (page 31 with the preceding and following LU), its refusals, the
// argument checks in their order, and the LU-number rules of RE500 and QV600.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/luops/LuOpsArray.h"

namespace {

using namespace luopstest;
using luopstest::Bytes;  // not the library's ::Bytes
using testsupport::Qualifiers;

constexpr int kGroup = 3;
constexpr int kNewLu = 20;

// One area of 3E/66: an LU, or free (-1).
Bytes areaList(const std::vector<int> &areas) {
    Bytes b = vendorBody(
        0x66, 32800, {{8, be(kGroup, 1)}, {10, be(static_cast<std::uint32_t>(areas.size()), 2)}});
    std::size_t at = 16;
    for (int lu : areas) {
        const std::uint32_t id = lu < 0 ? 0xFFFF : static_cast<std::uint32_t>(lu);
        b = testsupport::patched(b, {{at, be(id, 2)}, {at + 2, be(0x100, 4)}});
        at += 8;
    }
    return b;
}

// A valid QV700 LU of group 3.
LogicalUnit qv700Record(int before) {
    LogicalUnit r = {};
    r.luNumber = kNewLu;
    r.rgNumber = kGroup;
    r.staging = 0x10;
    r.capacity = 0x2000;
    r.befor_lun = before;
    r.cachepart_no = 2;
    r.pair_cachepart_valid = 1;
    r.pair_cachepart_no = 3;
    r.stripe = 256;
    r.lu_use_type = 5;
    r.defaultCTL = 1;
    r.hostblock = 0x400;
    return r;
}

class LuAddTest : public LuOpsTest {
  protected:
    // A QV700S of 512 LUs, 4 cache partitions, 25 RAID groups; function bits
    // all on but those given.
    void startQV700(std::initializer_list<testsupport::FunctionBit> off = {}, bool dual = true) {
        arraysim::ProfileOptions o;
        o.page33Fields = {testsupport::page33At(224, "02 00"), testsupport::page33At(232, "04"),
                          testsupport::qv700MaxRaidGroups(25)};
        o.functionRevision = testsupport::functionBitsOff(off);
        startLU(variants::kQV700S, o, dual);
    }
    void putAreas(const std::vector<int> &areas) {
        putVendorPage(0x66, Qualifiers{{kGroup, 0, 0, 0, 0, 0}}, areaList(areas));
    }
};

// befor_lun -1 (first area free), -2 (free areas 2 and 4: the LU goes to
// area 2, between the LUs of areas 1 and 3), n (two areas on: the LU after
// the free area), and an LU whose second area on lies past the areas.
TEST_F(LuAddTest, QV700PlacesTheLuBetweenItsNeighbours) {
    struct Row {
        std::vector<int> areas;
        int before;
        const char *beforeWord;  // bytes 20-21 as written
        const char *afterWord;   // bytes 22-23
        int beforeAfter;         // befor_lun of the record afterwards
    };
    const Row rows[] = {
        {{-1, 7, -1}, -1, "FF FF", "00 07", 0xFFFF},
        {{3, 5, -1, 9, -1, 11}, -2, "00 05", "00 09", 5},
        {{-1, 4}, -2, "FF FF", "00 04", 0xFFFF},
        {{3, 5, -1, 9, -1, 11}, 9, "00 09", "00 0B", 9},
        {{3, -1}, 3, "00 03", "FF FF", 3},
    };
    for (const Row &row : rows) {
        startQV700();
        putAreas(row.areas);
        putPage31(kNewLu, page31Body(true), 0x200);
        LogicalUnit r = qv700Record(row.before);
        SCOPED_TRACE(testing::Message() << "befor_lun " << row.before);
        ASSERT_EQ(QV_LogicalUnitAdd("array1", nullptr, &r), 0);
        EXPECT_EQ(r.befor_lun, row.beforeAfter);
        const std::vector<Sent> sel = selects6(kPage31);
        ASSERT_EQ(sel.size(), 1u);
        EXPECT_EQ(sel[0].lun, kNewLu);
        Bytes want =
            page31Body(true, {{2, hex("81 00 03 00 01 00 00 00 20 00 00 10 00 00 02 00 00 03")},
                              {20, hex(row.beforeWord)},
                              {22, hex(row.afterWord)},
                              {24, hex("05")}});
        EXPECT_EQ(arraysim::toHex(body6(sel[0].dataOut)), arraysim::toHex(want));
        // The written header carries the caller's host block length (0x400).
        EXPECT_EQ(arraysim::toHex(Bytes(sel[0].dataOut.begin() + 9, sel[0].dataOut.begin() + 12)),
                  "00 04 00");
    }
}

// 773-776 with their messages; the record and the array are left alone.
TEST_F(LuAddTest, QV700PlacementRefusals) {
    struct Row {
        std::vector<int> areas;
        int before;
        int code;
        const char *message;
    };
    const Row rows[] = {
        {{3, 5}, -1, 773, "Not Space in RG: RGNo = 3"},
        {{3, -1}, 8, 774, "Not Defined in RG: RGNo = 8"},
        {{3, -1}, -1, 775, "LU Exist First Area: LUNo = 3"},
        {{3, 5, -1}, 3, 776, "LU Exist : LUNo = 3"},
        {{3, -1, 5}, 5, 776, "LU Exist : LUNo = 5"},
    };
    startQV700();
    putPage31(kNewLu, page31Body(true));
    for (const Row &row : rows) {
        putAreas(row.areas);
        clear();
        forgetLog();
        LogicalUnit r = qv700Record(row.before);
        EXPECT_EQ(QV_LogicalUnitAdd("array1", nullptr, &r), row.code) << row.message;
        EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(row.code, row.message)}));
        EXPECT_EQ(r.befor_lun, row.before);
        EXPECT_TRUE(sent(0x1A).empty()) << row.message;
        EXPECT_TRUE(selects6(kPage31).empty()) << row.message;
    }
}

// The checks of the record in their order (the first failure wins), each
// 258 with its message before the areas are read.
TEST_F(LuAddTest, QV700RecordChecksInOrder) {
    struct Row {
        int config;  // 0 all functions, 1 no stripe sizes, 2 no pair partition, 3 single
        void (*edit)(LogicalUnit &);
        const char *message;
    };
    const Row rows[] = {
        {0, [](LogicalUnit &r) { r.luNumber = 512; },
         "Outside the effective number(LUNumber = 512), Number = 0 - 511"},
        {0,
         [](LogicalUnit &r) {
             r.befor_lun = -3;
             r.defaultCTL = 2;
         },
         "Outside the effective number(BeforLUNumber = -3), Number = 0 - 511"},
        {0, [](LogicalUnit &r) { r.befor_lun = 512; },
         "Outside the effective number(BeforLUNumber = 512), Number = 0 - 511"},
        {0,
         [](LogicalUnit &r) {
             r.defaultCTL = 2;
             r.cachepart_no = 9;
         },
         "Invalid Parameter DefaultCtl, DefaultCtl = 2"},
        {0,
         [](LogicalUnit &r) {
             r.cachepart_no = 4;
             r.lu_use_type = 256;
         },
         "Outside the effective cache part number(Number = 4), MAX Number = 3"},
        {0, [](LogicalUnit &r) { r.cachepart_no = -1; },
         "Outside the effective cache part number(Number = -1), MAX Number = 3"},
        {0,
         [](LogicalUnit &r) {
             r.lu_use_type = 256;
             r.stripe = 100;
         },
         "Outside the effective LU use type, type = 256"},
        {0,
         [](LogicalUnit &r) {
             r.stripe = 128;
             r.pair_cachepart_valid = 2;
         },
         "Outside the effective stripe size, size = 128"},
        {1, [](LogicalUnit &r) { r.stripe = 256; },
         "Outside the effective stripe size, size = 256"},
        {0, [](LogicalUnit &r) { r.pair_cachepart_valid = 2; },
         "Outside the effective pair chache part valid, valid = 2"},
        {0, [](LogicalUnit &r) { r.pair_cachepart_no = 4; },
         "Outside the effective pair cache part number(Number = 4), MAX Number = 3"},
        {2, [](LogicalUnit &) {}, "Outside the effective pair chache part valid, valid = 1"},
        {3, [](LogicalUnit &) {}, "Outside the effective pair chache part valid, valid = 1"},
    };
    int running = -1;
    for (const Row &row : rows) {
        if (row.config != running) {
            running = row.config;
            if (row.config == 1)
                startQV700({{3, 0x20}});
            else if (row.config == 2)
                startQV700({{2, 0x01}});
            else
                startQV700({}, row.config != 3);
            putAreas({-1});
            putPage31(kNewLu, page31Body(true));
        }
        clear();
        forgetLog();
        LogicalUnit r = qv700Record(-2);
        row.edit(r);
        EXPECT_EQ(QV_LogicalUnitAdd("array1", nullptr, &r), 258) << row.message;
        EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(258, row.message)}));
        EXPECT_TRUE(readCdbs(kVendorPage, 0x66).empty()) << row.message;
        EXPECT_EQ(selectCount(), 0u) << row.message;
    }
    // The same record passes where the pair partition is not placed, once it
    // asks for none.
    startQV700({{2, 0x01}});
    putAreas({-1});
    putPage31(kNewLu, page31Body(true));
    LogicalUnit r = qv700Record(-1);
    r.pair_cachepart_valid = 0;
    EXPECT_EQ(QV_LogicalUnitAdd("array1", nullptr, &r), 0);
}

// The RAID group and staging of every model, then the LU number of QV600
// (0-65,535) and RE500 (0-255): 258 without a message. The first two are
// refused before the unit is resolved.
TEST_F(LuAddTest, NumberRangesOfTheOlderModels) {
    struct Row {
        const VolumeVariant *v;
        void (*edit)(LogicalUnit &);
        bool beforeAnyExchange;
    };
    const Row rows[] = {
        {&variants::kQV600, [](LogicalUnit &r) { r.rgNumber = 256; }, true},
        {&variants::kQV600, [](LogicalUnit &r) { r.staging = 65536; }, true},
        {&variants::kRE500, [](LogicalUnit &r) { r.rgNumber = -1; }, true},
        {&variants::kQV600, [](LogicalUnit &r) { r.luNumber = 70000; }, false},
        {&variants::kRE500, [](LogicalUnit &r) { r.luNumber = 256; }, false},
        {&variants::kRE500, [](LogicalUnit &r) { r.luNumber = -1; }, false},
    };
    for (const Row &row : rows) {
        startLU(*row.v);
        LogicalUnit r = {};
        r.rgNumber = 1;
        row.edit(r);
        EXPECT_EQ(QV_LogicalUnitAdd("array1", nullptr, &r), 258) << row.v->label;
        EXPECT_TRUE(newInnerLines().empty()) << row.v->label;
        EXPECT_EQ(sent().empty(), row.beforeAnyExchange) << row.v->label;
        EXPECT_TRUE(work().empty()) << row.v->label;
    }
}

// RE500 below "0509" keeps its LUs packed: only the next number is taken (LU
// 0 with the initialise bit); from "0509" and on QV600 any number of the
// unit. The default controller 5 is written as 1, in the record too.
TEST_F(LuAddTest, OlderModelsTakeTheirLuNumbers) {
    struct Row {
        const VolumeVariant *v;
        int defined;  // LUs 0 .. defined - 1 in the table
        int lu;
        int want;
        const char *byte3;
    };
    const Row rows[] = {
        {&lutest::kRE500Old, 5, 5, 0, "00"},  {&lutest::kRE500Old, 5, 6, 258, ""},
        {&lutest::kRE500Old, 5, 4, 258, ""},  {&lutest::kRE500Old, 0, 0, 0, "80"},
        {&variants::kRE500, 2, 9, 0, "00"},   {&variants::kRE500, 2, 64, 258, ""},
        {&variants::kQV600, 0, 300, 0, "00"}, {&variants::kQV600, 0, 512, 258, ""},
    };
    for (const Row &row : rows) {
        startLU(*row.v);
        const bool re500 = std::string(row.v->model) == "RE500";
        std::vector<Patch> entries;
        for (int i = 0; i < row.defined; ++i) {
            const Bytes e = re500 ? hex("00 00 00 01 05") : hex("00 00 00 00 01 05");
            Bytes numbered = e;
            numbered[re500 ? 0 : 1] = static_cast<std::uint8_t>(i);
            entries.push_back({re500 ? lutest::re500Entry(i) : lutest::qvEntry(i), numbered});
        }
        Bytes table = re500 ? lutest::emptyTable(0x16, 8205, true, {})
                            : lutest::emptyTable(0x16, 16400, false, {});
        for (const Patch &p : entries)
            table = testsupport::patched(table, {p});
        table = testsupport::patched(
            table, {{8, be(static_cast<std::uint32_t>(row.defined), re500 ? 1 : 2)}});
        putPage(kVendorPage, table, 0x16);
        putPage31(row.lu, page31Body(false, {{2, hex("10")}}));
        LogicalUnit r = {};
        r.luNumber = row.lu;
        r.rgNumber = 2;
        r.capacity = 0x123456;
        r.staging = 0x20;
        r.defaultCTL = 5;
        r.hostblock = 0x200;
        SCOPED_TRACE(testing::Message() << row.v->label << " LU " << row.lu);
        EXPECT_EQ(QV_LogicalUnitAdd("array1", nullptr, &r), row.want);
        const std::vector<Sent> sel = selects6(kPage31);
        if (row.want != 0) {
            EXPECT_TRUE(sel.empty());
            continue;
        }
        ASSERT_EQ(sel.size(), 1u);
        EXPECT_EQ(sel[0].lun, row.lu);
        EXPECT_EQ(r.defaultCTL, 1);
        EXPECT_EQ(arraysim::toHex(body6(sel[0].dataOut)),
                  arraysim::toHex(page31Body(false, {{2, hex("91")},
                                                     {3, hex(row.byte3)},
                                                     {4, hex("02 00 00 00 00 12 34 56 00 20")}})));
    }
}

}  // namespace
