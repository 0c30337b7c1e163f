// The LU functions that change one LU or all of them, end to end: removal
// of the highest LU, the owner and staging changes, growth, deletion of all
// LUs (page 3A) and of one QV700 LU, and the LU lookups.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/luops/LuOpsArray.h"

namespace {

using namespace luopstest;
using luopstest::Bytes;  // not the library's ::Bytes

// Page 31 as the array reports an LU: current controller 1, default 1, group
// 2, 0x1000 blocks, staging 0x40.
Bytes definedPage31(bool qv700) {
    return page31Body(qv700, {{2, hex("11 00 02 00 00 00 00 00 10 00 00 40")}});
}

// LU table entries: LU n with default controller ctl (current 1 - ctl), RAID
// group 2, level 5, 0x1000 blocks.
Patch re500Lu(int n, int ctl) {
    Bytes e = hex("00 00 00 02 05 01 00 00 00 00 10 00 00 40");
    e[0] = static_cast<std::uint8_t>(n);
    e[1] = static_cast<std::uint8_t>(((1 - ctl) << 4) | ctl);
    return {lutest::re500Entry(n), e};
}
Patch qvLu(int n, int ctl) {
    Bytes e = hex("00 00 00 00 02 05 01 00 00 00 10 00 00 40");
    e[1] = static_cast<std::uint8_t>(n);
    e[2] = static_cast<std::uint8_t>(((1 - ctl) << 4) | ctl);
    return {lutest::qvEntry(n), e};
}

class LuChangeTest : public LuOpsTest {
  protected:
    // A QV700S of 512 LUs.
    void startQV700() {
        arraysim::ProfileOptions o;
        o.page33Fields = {testsupport::page33At(224, "02 00")};
        startLU(variants::kQV700S, o);
    }
    // The one page-31 select (LUN and body), failing when there is not one.
    Sent onlySelect31() const {
        const std::vector<Sent> sel = selects6(kPage31);
        EXPECT_EQ(sel.size(), 1u);
        return sel.empty() ? Sent{} : sel[0];
    }
};

// The highest defined LU goes (LU set and delete bits); 769 with no LU on a
// QV600; 258 on a RE500 from "0509" whose last-LU answer is -1; below
// "0509" the count names the last LU; QV700 refused.
TEST_F(LuChangeTest, DeleteRemovesTheHighestLu) {
    struct Row {
        const VolumeVariant *v;
        int count;
        int last;
        int want;
        int removed;  // LU whose page 31 is written, -1 none
    };
    const Row rows[] = {
        {&variants::kQV600, 5, 4, 0, 4},    {&variants::kQV600, 0, 7, 769, -1},
        {&variants::kRE500, 0, 0, 258, -1}, {&lutest::kRE500Old, 3, 9, 0, 2},
        {&variants::kRE500, 2, 1, 0, 1},
    };
    for (const Row &row : rows) {
        startLU(*row.v);
        const bool re500 = std::string(row.v->model) == "RE500";
        std::vector<Patch> lus;
        for (int i = 0; i < row.count; ++i)
            lus.push_back(re500 ? re500Lu(i, 0) : qvLu(i, 0));
        putTable(row.count, row.last, lus);
        for (int i = 0; i < 5; ++i)
            putPage31(i, definedPage31(false));
        SCOPED_TRACE(testing::Message() << row.v->label << " count " << row.count);
        EXPECT_EQ(QV_LogicalUnitDelete("array1"), row.want);
        const std::vector<Sent> sel = selects6(kPage31);
        if (row.removed < 0) {
            EXPECT_TRUE(sel.empty());
            continue;
        }
        ASSERT_EQ(sel.size(), 1u);
        EXPECT_EQ(sel[0].lun, row.removed);
        EXPECT_EQ(
            arraysim::toHex(body6(sel[0].dataOut)),
            arraysim::toHex(page31Body(false, {{2, hex("91 20 02 00 00 00 00 00 10 00 00 40")}})));
    }
    startQV700();
    EXPECT_EQ(QV_LogicalUnitDelete("array1"), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 4")}));
    EXPECT_TRUE(sent().empty());
}

// The owner toggles (owner 1 becomes default 0, owner 0 becomes 1) with the
// controller-change bit, no LU-set bit, block allocation and staging 0, on
// every model; an undefined LU gives 769 and one outside the unit 258,
// neither writing anything.
TEST_F(LuChangeTest, ChangeCtlHandsTheLuToTheOtherController) {
    struct Row {
        const VolumeVariant *v;
        int owner;
        int lu;
        int want;
        const char *byte2;
    };
    const Row rows[] = {
        {&variants::kQV600, 1, 2, 0, "18"},  {&variants::kQV600, 0, 2, 0, "19"},
        {&variants::kRE500, 1, 2, 0, "18"},  {&variants::kQV700S, 1, 2, 0, "18"},
        {&variants::kQV600, 1, 3, 769, ""},  {&variants::kQV600, 1, 512, 258, ""},
        {&variants::kRE500, 1, -1, 258, ""},
    };
    for (const Row &row : rows) {
        const bool qv700 = row.v == &variants::kQV700S;
        if (qv700)
            startQV700();
        else
            startLU(*row.v);
        const bool re500 = std::string(row.v->model) == "RE500";
        putTable(3, 2, {re500 ? re500Lu(2, row.owner) : qvLu(2, row.owner)});
        putPage31(2, definedPage31(qv700));
        SCOPED_TRACE(testing::Message() << row.v->label << " LU " << row.lu);
        EXPECT_EQ(QV_LogicalUnitChangeCtl("array1", nullptr, row.lu), row.want);
        if (row.want != 0) {
            EXPECT_TRUE(selects6(kPage31).empty());
            continue;
        }
        const Sent s = onlySelect31();
        EXPECT_EQ(s.lun, 2);
        EXPECT_EQ(arraysim::toHex(body6(s.dataOut)),
                  arraysim::toHex(page31Body(qv700, {{2, hex(row.byte2)}, {4, hex("02")}})));
    }
}

// Staging: written in bytes 12-13 with block allocation 0 and no LU-set bit;
// outside 0-65,535 refused before the unit is resolved (even an unknown
// name), with no message.
TEST_F(LuChangeTest, ChangeStagingWritesTheStagingOnly) {
    startLU(variants::kQV600);
    putTable(3, 2, {qvLu(2, 0)});
    putPage31(2, definedPage31(false));
    for (int staging : {65536, -1}) {
        forgetLog();
        EXPECT_EQ(QV_LogicalUnitChangeStaging("no such array", nullptr, 2, staging), 258);
        EXPECT_TRUE(newInnerLines().empty());
    }
    EXPECT_TRUE(sent().empty());
    const char *name = "array1";
    forgetLog();
    EXPECT_EQ(QV_LogicalUnitChangeStaging(name, nullptr, 2, 0xFFFF), 0);
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                 entryLine("QV_LogicalUnitChangeStaging",
                                           {word(name), word(nullptr), word(2), word(0xFFFF)}),
                                 exitLine("QV_LogicalUnitChangeStaging", 0)}));
    const Sent s = onlySelect31();
    EXPECT_EQ(arraysim::toHex(body6(s.dataOut)),
              arraysim::toHex(page31Body(false, {{2, hex("11 00 02")}, {12, hex("FF FF")}})));
}

// Growth: LU set and extension bits with the new block count; a size past 32
// bits is refused before any exchange; QV700 refused.
TEST_F(LuChangeTest, ExpandWritesTheNewCapacity) {
    startLU(variants::kRE500);
    putTable(3, 2, {re500Lu(2, 0)});
    putPage31(2, definedPage31(false));
    if (sizeof(unsigned long) > 4) {
        const unsigned long tooLarge = static_cast<unsigned long>(UINT_MAX) + 1;
        EXPECT_EQ(QV_LogicalUnitExpand("array1", 2, tooLarge), 258);
        EXPECT_TRUE(sent().empty());
    }
    EXPECT_EQ(QV_LogicalUnitExpand("array1", 2, 0xFEDCBA98ul), 0);
    const Sent s = onlySelect31();
    EXPECT_EQ(s.lun, 2);
    EXPECT_EQ(
        arraysim::toHex(body6(s.dataOut)),
        arraysim::toHex(page31Body(false, {{2, hex("91 40 02 00 00 00 FE DC BA 98 00 40")}})));

    startQV700();
    EXPECT_EQ(QV_LogicalUnitExpand("array1", 2, 5), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 4")}));
}

// RE500: page 3A with initialise-all and the set flag of every group that has
// drives (cleared on the others); QV600 and QV700 refused without a message
// and without an exchange.
TEST_F(LuChangeTest, DeleteAllMarksEveryGroupOfTheRE500) {
    startLU(variants::kRE500);
    Bytes page = testsupport::pageBody(kPage3A, 336,
                                       {{4, hex("00 05 00 00 04 01")},
                                        {20, hex("C0 05 00 00 00 00")},
                                        {36, hex("21 01 01 00 02 02")}});
    putPage(kPage3A, page);
    EXPECT_EQ(QV_LogicalUnitDeleteAll("array1"), 0);
    const Bytes want = testsupport::pageBody(kPage3A, 336,
                                             {{3, hex("80")},
                                              {4, hex("80 05 00 00 04 01")},
                                              {20, hex("40 05 00 00 00 00")},
                                              {36, hex("A1 01 01 00 02 02")}});
    EXPECT_EQ(arraysim::toHex(lastSelectedBody(kPage3A)), arraysim::toHex(want));
    EXPECT_EQ(selectCount(), 1u);

    for (const VolumeVariant *v : {&variants::kQV600, &variants::kQV700}) {
        startLU(*v);
        EXPECT_EQ(QV_LogicalUnitDeleteAll("array1"), 279) << v->label;
        EXPECT_TRUE(newInnerLines().empty()) << v->label;
        EXPECT_TRUE(sent().empty()) << v->label;
    }
}

// QV700: one LU goes (LU set and delete bits); 769 undefined, 258 with the
// range message outside the unit; QV600 refused with its message.
TEST_F(LuChangeTest, DeleteByLunRemovesOneQV700Lu) {
    startQV700();
    putTable(6, 5, {qvLu(5, 1)});
    putPage31(5, definedPage31(true));
    EXPECT_EQ(QV_LogicalUnitDeleteByLUN("array1", nullptr, 5), 0);
    const Sent s = onlySelect31();
    EXPECT_EQ(s.lun, 5);
    EXPECT_EQ(arraysim::toHex(body6(s.dataOut)),
              arraysim::toHex(page31Body(true, {{2, hex("91 20 02 00 00 00 00 00 10 00 00 40")}})));

    clear();
    EXPECT_EQ(QV_LogicalUnitDeleteByLUN("array1", nullptr, 4), 769);
    forgetLog();
    EXPECT_EQ(QV_LogicalUnitDeleteByLUN("array1", nullptr, 512), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{
                  errorLine(258, "Outside the effective range(LUN = 512), Range = 0 - 511")}));
    EXPECT_TRUE(selects6(kPage31).empty());

    startLU(variants::kQV600);
    EXPECT_EQ(QV_LogicalUnitDeleteByLUN("array1", nullptr, 1), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 3")}));
    EXPECT_TRUE(sent().empty());
}

// The list marks every entry undefined before the array is asked; one LU
// comes from the list (769 undefined, 258 outside the unit or a null
// record).
TEST_F(LuChangeTest, LookupsOfTheLuList) {
    startLU(variants::kQV600);
    putTable(3, 2, {qvLu(2, 1)});
    std::vector<LogicalUnit> list(QV_LU_MAX);
    EXPECT_EQ(QV_GetLogicalUnit("no such array", nullptr, list.data()), 4);
    for (const LogicalUnit &r : list)
        ASSERT_EQ(r.status, 1);
    ASSERT_EQ(QV_GetLogicalUnit("array1", nullptr, list.data()), 0);
    EXPECT_EQ(list[2].luNumber, 2);
    EXPECT_EQ(list[2].defaultCTL, 1);
    EXPECT_EQ(list[2].capacity, 0x1000);
    EXPECT_EQ(list[1].status, 1);

    LogicalUnit one = {};
    EXPECT_EQ(QV_GetLogicalUnit1("array1", nullptr, 2, &one), 0);
    EXPECT_EQ(lutest::describe(one), lutest::describe(list[2]));
    EXPECT_EQ(QV_GetLogicalUnit1("array1", nullptr, 1, &one), 769);
    EXPECT_EQ(QV_GetLogicalUnit1("array1", nullptr, 512, &one), 258);
    EXPECT_EQ(QV_GetLogicalUnit1("array1", nullptr, 2, nullptr), 258);
    EXPECT_EQ(QV_GetLogicalUnit("array1", nullptr, nullptr), 258);
}

}  // namespace
