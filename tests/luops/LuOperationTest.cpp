// The LU operation objects themselves, where no LU function reaches them: the
// class each model gets, the base operations over page 37 and page 31 of each
// LU, and the edits of the RE500 LU table that stand in for page 37.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/volumes/LogicalUnitOperation.h"
#include "pages/ModeParam31.h"
#include "tests/luops/LuOpsArray.h"

namespace {

using namespace luopstest;

class LuOperationTest : public LuOpsTest {};

TEST_F(LuOperationTest, EachModelGetsItsClass) {
    struct Row {
        const VolumeVariant *v;
        bool (*is)(LogicalUnitOperation *);
        int luCount;
    };
    const Row rows[] = {
        {&variants::kRE500,
         [](LogicalUnitOperation *o) {
             return dynamic_cast<LogicalUnitOperationRE500 *>(o) != nullptr &&
                    dynamic_cast<LogicalUnitOperationRE500Ex *>(o) == nullptr;
         },
         64},
        {&variants::kRE500LU128,
         [](LogicalUnitOperation *o) {
             return dynamic_cast<LogicalUnitOperationRE500Ex *>(o) != nullptr;
         },
         128},
        {&variants::kQV600H,
         [](LogicalUnitOperation *o) {
             return dynamic_cast<LogicalUnitOperationQV600 *>(o) != nullptr;
         },
         2048},
        {&variants::kQV700,
         [](LogicalUnitOperation *o) {
             return dynamic_cast<LogicalUnitOperationQV700 *>(o) != nullptr;
         },
         0},
    };
    for (const Row &row : rows) {
        startLU(*row.v);
        std::unique_ptr<Unit> unit = checkedUnit();
        ASSERT_NE(unit, nullptr);
        std::unique_ptr<LogicalUnitOperation> op(
            LogicalUnitOperation::createLogicalUnitOperation(unit.get()));
        EXPECT_TRUE(row.is(op.get())) << row.v->label;
        // The LU count is the unit's, held to the 4,096 records of a list.
        const int want = row.luCount != 0 ? row.luCount : std::min(unit->getMaxLU(), QV_LU_MAX);
        EXPECT_EQ(op->getLuCount(), want) << row.v->label;
    }
}

// LUs 0-4 defined by their page 37, LU 5 not: the count is 5, only LU 5 may
// be added, the last LU is 4, the walk stops at LU 5 with it marked
// undefined; one LU comes from its pages 31 and 37.
TEST_F(LuOperationTest, BaseOperationsWalkPage37) {
    startLU(variants::kRE500);
    for (int i = 0; i < 6; ++i) {
        putPage37(i, i < 5 ? (i == 2 ? 3 : 0) : 1);
        putPage31(i, page31Body(false, {{2, hex("10 00 04 00 00 00 00 00 30 00 00 20")}}), 0x208);
    }
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    LogicalUnitOperation op;
    ASSERT_EQ(op.initialize(unit.get()), 0);

    int rc = -1;
    EXPECT_EQ(op.getLUCount(&rc), 5);
    EXPECT_EQ(rc, 0);
    for (int lu : {4, 5, 6, -1})
        EXPECT_EQ(op.luNumberCheck(lu), lu == 5 ? 0 : 258) << lu;
    int last = -1;
    EXPECT_EQ(op.getLastLuNumber(&last), 0);
    EXPECT_EQ(last, 4);

    LogicalUnit rec = {};
    std::unique_ptr<ModeParam31> p31(op.getModeParam31(2, &rec, &rc));
    EXPECT_EQ(rc, 0);
    EXPECT_NE(p31, nullptr);
    LogicalUnit want = {};
    want.luNumber = 2;
    want.rgNumber = 4;
    want.capacity = 0x3000;
    want.staging = 0x20;
    want.currentCTL = 1;
    want.status = 3;
    want.lu_valid = 1;
    want.hostblock = 0x208;
    EXPECT_EQ(lutest::describe(rec), lutest::describe(want));
    p31.reset(op.getModeParam31(5, &rec, &rc));
    EXPECT_EQ(p31, nullptr);
    EXPECT_EQ(rc, 769);
    LogicalUnit undefined = lutest::undefinedLU();
    undefined.luNumber = 5;
    EXPECT_EQ(lutest::describe(rec), lutest::describe(undefined));
    p31.reset(op.getModeParam31(64, &rec, &rc));
    EXPECT_EQ(rc, 258);

    std::vector<LogicalUnit> list(QV_LU_MAX);
    int count = 0;
    EXPECT_EQ(op.getLogicalUnits(list.data(), &count), 0);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(lutest::describe(list[2]), lutest::describe(want));
    EXPECT_EQ(lutest::describe(list[5]), lutest::describe(undefined));
    EXPECT_EQ(op.getLUCount(list.data()), 5);

    // Page 37 written from a block of its own: condition & 0x0F.
    clear();
    EXPECT_EQ(op.setPG37(3, 0x12), 0);
    const std::vector<Sent> sel = selects6(kPage37);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].lun, 3);
    luopstest::Bytes body(240, 0);
    body[0] = 0x37;
    body[1] = 0xEE;
    body[2] = 0x02;
    EXPECT_EQ(arraysim::toHex(body6(sel[0].dataOut)), arraysim::toHex(body));
}

// RE500 keeps the conditions in its LU table: kind 0 clears one LU's, kind 1
// marks the last LU undefined (the highest defined one when the last-LU field
// names an undefined entry), kind 2 marks every LU undefined, any other kind
// defines the LU as the last one.
TEST_F(LuOperationTest, RE500EditsTheLuTableForPage37) {
    struct Row {
        int last;  // last-LU field of the table read
        int lu;
        int kind;
        const char *header;  // bytes 8-9 written
        std::vector<Patch> entries;
    };
    const std::size_t e = 2;  // condition byte of an entry
    const Row rows[] = {
        {2, 5, 0, "03 02", {{lutest::re500Entry(5) + e, hex("30")}}},
        {2, 0, 1, "02 01", {{lutest::re500Entry(2) + e, hex("01")}}},
        {7, 0, 1, "02 01", {{lutest::re500Entry(2) + e, hex("01")}}},
        {2,
         0,
         2,
         "00 00",
         {{lutest::re500Entry(0) + e, hex("01")},
          {lutest::re500Entry(1) + e, hex("01")},
          {lutest::re500Entry(2) + e, hex("01")}}},
        {2, 4, 3, "05 04", {{lutest::re500Entry(4) + e, hex("02 00 00 00 01")}}},
    };
    for (const Row &row : rows) {
        startLU(variants::kRE500);
        const luopstest::Bytes table =
            testsupport::patched(lutest::emptyTable(0x16, 8205, true, {}),
                                 {{8, be(3, 1)},
                                  {9, be(static_cast<std::uint32_t>(row.last), 1)},
                                  {lutest::re500Entry(0), hex("00 00 00")},
                                  {lutest::re500Entry(1), hex("01 00 00")},
                                  {lutest::re500Entry(2), hex("02 00 00")},
                                  {lutest::re500Entry(5) + e, hex("31")}});
        putPage(kVendorPage, table, 0x16);
        std::unique_ptr<Unit> unit = checkedUnit();
        ASSERT_NE(unit, nullptr);
        std::unique_ptr<LogicalUnitOperation> op(
            LogicalUnitOperation::createLogicalUnitOperation(unit.get()));
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " last " << row.last);
        ASSERT_EQ(op->setPG37(row.lu, row.kind), 0);
        luopstest::Bytes want = testsupport::patched(table, {{8, hex(row.header)}});
        for (const Patch &p : row.entries)
            want = testsupport::patched(want, {p});
        if (row.kind == 2)
            want = testsupport::patched(want, {{lutest::re500Entry(5) + e, hex("31")}});
        EXPECT_EQ(arraysim::toHex(lastSelectedBody(kVendorPage, 0x16)), arraysim::toHex(want));
    }
}

}  // namespace
