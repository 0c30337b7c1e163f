// The LU list converters end to end: RE500 below and from "0509", 128-LU
// mode, QV600 (unit type and sub code by revision), QV600H (3E/86) and QV700
// (cache partitions by gate and configuration, unknown LU type).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/unit/Unit.h"
#include "features/volumes/LogicalUnitConverter.h"
#include "tests/volumes/LogicalUnitPages.h"

namespace {

using namespace lutest;
using lutest::Bytes;  // not the library's ::Bytes
using testsupport::errorLine;
using testsupport::VolumeVariant;
namespace variants = testsupport::volumes;

// Zero qualifiers, under which the QV700 tests store page 3E/16.
constexpr testsupport::Qualifiers kNoQualifiers = {0, 0, 0, 0, 0, 0};

// Fixture whose read() runs one conversion into a QV_LU_MAX record list and whose expectList()
// checks that list position by position.
class LogicalUnitListTest : public testsupport::VolumeArrayTest {
  protected:
    // Reads the list with the model's converter, records pre-filled with a
    // pattern that must vanish.
    std::vector<LogicalUnit> read(int want = 0) {
        std::vector<LogicalUnit> out(QV_LU_MAX);
        // Every byte starts as 0x5A, so any field the converter leaves unwritten differs from the
        // zero-based expected records and fails the comparison.
        std::memset(out.data(), 0x5A, sizeof(LogicalUnit) * out.size());
        std::unique_ptr<Unit> unit = checkedUnit();
        // Without a unit the still-patterned list comes back, and expectList then rejects it.
        if (!unit)
            return out;
        std::unique_ptr<StructConverter> conv;
        // RE500 and QV600 get their own converters, and every other QV type, QV700 included, gets
        // the QV700 one.
        switch (unit->getQVType()) {
            case QV_TYPE_RE500:
                conv.reset(LogicalUnitConverterRE500::create(unit.get(), out.data()));
                break;
            case QV_TYPE_QV600:
                conv.reset(LogicalUnitConverterQV600::create(unit.get(), out.data()));
                break;
            default:
                conv.reset(LogicalUnitConverterQV700::create(unit.get(), out.data()));
                break;
        }
        // want is the expected result of modeSense: 0 by default, or an error code where a test
        // expects the conversion to stop.
        EXPECT_EQ(unit->modeSense(conv.get(), -1), want) << variant().label;
        return out;
    }

    void expectList(const std::vector<LogicalUnit> &got, const std::vector<LogicalUnit> &want) {
        for (int i = 0; i < QV_LU_MAX; ++i) {
            // Positions past the end of want must read as undefinedLU(). For example, a want of 4
            // entries expects positions 4 to QV_LU_MAX - 1 to have status 1 and all else zero.
            const LogicalUnit &w = i < static_cast<int>(want.size()) ? want[i] : undefinedLU();
            // Records are compared as describe() text, so only the fields it prints are checked,
            // and ASSERT stops at the first differing position.
            ASSERT_EQ(describe(got[i]), describe(w)) << variant().label << " LU " << i;
        }
    }
};

// Common fields: number, group, level, staging, capacity, controllers, status.
LogicalUnit common(int lu, int rg, int level, int staging, int capa, int dctl, int cctl,
                   int status) {
    // Zeroing first means every field a test does not set is expected as 0.
    LogicalUnit r = {};
    r.luNumber = lu;
    r.rgNumber = rg;
    r.raid_level = level;
    r.staging = staging;
    r.capacity = capa;
    r.defaultCTL = dctl;
    r.currentCTL = cctl;
    r.status = status;
    return r;
}

// ---------------------------------------------------------------------------
// RE500

// Positions 0-3 hold LUs (current controller 1, correction 3, condition 2,
// group 4, level 128, valid 7, last LU 5, 4,096 blocks, staging 0x20);
// position 1 of the second table is undefined (condition 1) with stray bytes.
Bytes re500Table(int subpage, std::size_t size, int defined) {
    // Byte 8 takes the defined count. Tracing entry 0: +1 0x10 gives current controller 1 and
    // default 0, +2 0x32 gives correction 3 and condition 2, and +8 00 00 10 00 gives capacity
    // 0x1000. Entry 3 repeats entry 0 as LU 3.
    return emptyTable(subpage, size, true,
                      {{8, be(static_cast<unsigned>(defined), 1)},
                       {9, hex("63")},
                       {re500Entry(0), hex("00 10 32 04 80 07 05 00 00 00 10 00 00 20")},
                       {re500Entry(1), hex("01 11 01 09 05 01 01 00 00 00 00 09 00 01")},
                       {re500Entry(2), hex("02 01 30 05 01 03 00 00 FF FF FF FF 00 08")},
                       {re500Entry(3), hex("03 10 32 04 80 07 05 00 00 00 10 00 00 20")}});
}

TEST_F(LogicalUnitListTest, RE500Below0509ReadsTheDefinedCountWithValidOne) {
    startVariant(kRE500Old);
    putPage(kVendorPage, re500Table(0x16, 8205, 3), 0x16);
    std::vector<LogicalUnit> want;
    for (int i = 0; i < 3; ++i) {
        // Below "0509" the valid status reads as 1 rather than byte +5's value, and the RAID-group
        // last LU and correction status stay 0.
        want.push_back(common(i, 4, 0, 0x20, 0x1000, 0, 1, 2));
        want.back().lu_valid = 1;
    }
    // The table's position 1 is undefined even though it is counted.
    want[1] = undefinedLU();
    // Entry 2's controllers byte 0x01 gives default 1 and current 0, and its capacity FF FF FF FF
    // reads as -1. Entry 3 is absent because the defined count of 3 stops the walk after position
    // 2.
    want[2] = common(2, 5, 1, 8, -1, 1, 0, 0);
    want[2].lu_valid = 1;
    expectList(read(), want);
}

TEST_F(LogicalUnitListTest, RE500From0509TakesValidLastLuAndCorrection) {
    for (const VolumeVariant *v : {&variants::kRE500, &variants::kRE500LU128}) {
        startVariant(*v);
        // Pointer identity picks the 128-LU mode, which uses subpage 0x2F and a 16,400-byte body
        // instead of 0x16 and 8,205.
        const bool lu128 = v == &variants::kRE500LU128;
        // The count of 1 must not bound the walk from "0509" on.
        putPage(kVendorPage, re500Table(lu128 ? 0x2F : 0x16, lu128 ? 16400 : 8205, 1),
                lu128 ? 0x2F : 0x16);
        LogicalUnit lu0 = common(0, 4, 0, 0x20, 0x1000, 0, 1, 2);
        // From "0509" the bytes come through as they are: valid 7 from +5, last LU 5 from +6, and
        // correction 3 from +2's high nibble.
        lu0.lu_valid = 7;
        lu0.rg_last_lu = 5;
        lu0.correction_status = 3;
        LogicalUnit lu2 = common(2, 5, 1, 8, -1, 1, 0, 0);
        // Entry 2's +6 is 0, so its last LU stays 0.
        lu2.lu_valid = 3;
        lu2.correction_status = 3;
        LogicalUnit lu3 = lu0;
        lu3.luNumber = 3;
        // Position 3 is read although the count is 1, and position 1 stays undefined because of
        // its condition 1.
        expectList(read(), {lu0, undefinedLU(), lu2, lu3});
    }
}

// ---------------------------------------------------------------------------
// QV600

Bytes qv600Table(int subpage, std::size_t size) {
    // The count 2 sits at bytes 8-9. Entry 0's +6 0xC5 splits into quick-format 0xC0 (kept in
    // place, not shifted) and valid 5. Entry 1 carries LU type 0 and a sub code byte of 9 that
    // never shows in its record.
    return emptyTable(
        subpage, size, false,
        {{8, hex("00 02 00 01")},
         {qvEntry(0), hex("00 00 10 35 02 80 C5 01 00 00 20 00 00 10 00 00 00 00 00 00 01 07")},
         {qvEntry(1), hex("00 01 01 00 03 05 45 00 00 00 00 40 00 00 00 00 00 00 00 00 00 09")},
         {qvEntry(2), hex("00 02 11 01 03 05 45 00 00 00 00 40 00 00 00 00 00 00 00 00 01 07")}});
}

TEST_F(LogicalUnitListTest, QV600UnitTypeAndSubCodeByRevision) {
    struct Case {
        const VolumeVariant *variant;
        int subpage;
        std::size_t size;
        int type0;  // unit type of the LU of LU type 1
        int sub0;   // its sub code
    };
    // QV600 from the new revision maps LU type 1 to unit type 2 with sub code 7. Below it the
    // result is unit type 1 and sub code 0, and QV600H new gives unit type 2 but sub code 0.
    const Case cases[] = {{&kQV600New, 0x16, 16400, 2, 7},
                          {&kQV600Old, 0x16, 16400, 1, 0},
                          {&kQV600HNew, 0x86, 65552, 2, 0}};
    for (const Case &c : cases) {
        // Subpage 0x86 marks the QV600H case. Its 65,552-byte page needs the split-read LAN
        // settings written before the variant starts, plus the 32-bit length from longTable().
        const bool h = c.subpage == 0x86;
        if (h)
            writeLanConf(kSplitReads);
        startVariant(*c.variant);
        putPage(kVendorPage,
                h ? longTable(qv600Table(c.subpage, c.size)) : qv600Table(c.subpage, c.size),
                c.subpage);
        LogicalUnit lu0 = common(0, 2, 0, 0x10, 0x2000, 0, 1, 5);
        lu0.qf_status = 0xC0;
        lu0.lu_valid = 5;
        lu0.rg_last_lu = 1;
        lu0.correction_status = 3;
        lu0.unit_type = c.type0;
        lu0.unit_type_sub_code = c.sub0;
        LogicalUnit lu1 = common(1, 3, 5, 0, 0x40, 1, 0, 0);
        lu1.qf_status = 0x40;
        lu1.lu_valid = 5;
        // LU type 0 reads as unit type 1 in each case.
        lu1.unit_type = 1;
        expectList(read(), {lu0, lu1});
    }
}

// ---------------------------------------------------------------------------
// QV700

// Position 0: LU type 0, partition 3, stripe 256, use 9, current 4, pair 6;
// 1: LU type 1, pair 255; 3: LU type 2.
Bytes qv700Table(bool unknownType) {
    // The count bytes 8-9 stay zero, yet positions 0, 1 and 4 are read. Entry 0 has partition 3 at
    // +21 and stripe 01 00 = 256. Entry 4 has capacity 1, stripe 0x0040 and a pair partition byte
    // of 0.
    return emptyTable(
        0x16, 16400, false,
        {{qvEntry(0), hex("00 00 10 00 02 05 80 00 00 00 20 00 00 10 00 00 00 00 00 00 "
                          "00 03 01 00 09 00 04 06")},
         {qvEntry(1), hex("00 01 01 00 03 80 01 00 00 00 00 40 00 00 00 00 00 00 00 00 "
                          "01 01 00 40 00 00 02 FF")},
         {qvEntry(3), hex(unknownType ? "00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                        "00 00 00 02 00 02 00"
                                      : "00 03 00 01 00 00 00 00")},
         {qvEntry(4), hex("00 04 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 "
                          "00 00 40")}});
}

// Selects the expected partition fields: gate brings in the current partition, and gate together
// with dual also brings in the pair partition.
struct QV700Want {
    bool gate;
    bool dual;
};

std::vector<LogicalUnit> qv700Records(const QV700Want &w) {
    // Level byte 05 stays 5, while entry 1's 0x80 becomes level 0.
    LogicalUnit lu0 = common(0, 2, 5, 0x10, 0x2000, 0, 1, 0);
    lu0.qf_status = 0x80;
    lu0.unit_type = 1;
    lu0.cachepart_no = 3;
    lu0.stripe = 256;
    lu0.lu_use_type = 9;
    if (w.gate) {
        lu0.current_cachepart_no = 4;
        if (w.dual) {
            lu0.pair_cachepart_valid = 1;
            lu0.pair_cachepart_no = 6;
        }
    }
    LogicalUnit lu1 = common(1, 3, 0, 0, 0x40, 1, 0, 0);
    lu1.lu_valid = 1;
    // LU type 1 maps to unit type 2 here. Pair byte 0xFF leaves both pair fields at 0 even with
    // gate and dual.
    lu1.unit_type = 2;
    lu1.cachepart_no = 1;
    lu1.stripe = 64;
    if (w.gate)
        lu1.current_cachepart_no = 2;
    LogicalUnit lu4 = common(4, 0, 0, 0, 1, 0, 0, 0);
    lu4.unit_type = 1;
    lu4.stripe = 64;
    // A pair partition of 0 is a partition.
    lu4.pair_cachepart_valid = w.gate && w.dual ? 1 : 0;
    return {lu0, lu1, undefinedLU(), undefinedLU(), lu4};
}

TEST_F(LogicalUnitListTest, QV700CachePartitionsByGateAndConfiguration) {
    const QV700Want cases[] = {{true, true}, {false, true}, {true, false}};
    for (const QV700Want &c : cases) {
        arraysim::ProfileOptions options;
        options.functionRevision =
            c.gate ? testsupport::functionBitsOff({}) : testsupport::functionBitsOff({{2, 0x01}});
        // dual goes to startVariant. When it is false the pair fields stay 0, while the current
        // partition is still read under the gate.
        startVariant(variants::kQV700S, options, c.dual);
        putVendorPage(0x16, kNoQualifiers, qv700Table(false));
        SCOPED_TRACE(testing::Message() << "gate " << c.gate << " dual " << c.dual);
        expectList(read(), qv700Records(c));
    }
}

TEST_F(LogicalUnitListTest, QV700UnknownLuTypeStopsTheListKeepingEarlierEntries) {
    arraysim::ProfileOptions options;
    options.functionRevision = testsupport::functionBitsOff({});
    startVariant(variants::kQV700S, options);
    putVendorPage(0x16, kNoQualifiers, qv700Table(true));
    std::vector<LogicalUnit> want = qv700Records({true, true});
    // Keeps LU 0, LU 1 and undefined position 2. Position 4 is then expected undefined because the
    // walk stopped at position 3.
    want.resize(3);
    // Position 3 had its common fields filled before its type was read.
    LogicalUnit lu3 = common(3, 0, 0, 0, 0, 0, 0, 0);
    want.push_back(lu3);
    // The conversion returns QV_ERR_UNKNOWN_UNIT_TYPE instead of 0, and the new log lines must
    // include the error line naming "Unit Type = 2".
    expectList(read(QV_ERR_UNKNOWN_UNIT_TYPE), want);
    const std::vector<std::string> log = newLogLines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        errorLine(QV_ERR_UNKNOWN_UNIT_TYPE, "Unknown UnitType: Unit Type = 2")),
              log.end());
}

}  // namespace
