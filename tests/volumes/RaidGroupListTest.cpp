// QV_GetRaidGroups end to end on RE500 (device types 0 and 1, 128-LU mode),
// QV600 (revisions around "0602", "x658" and "x6x9/M", device types 2 and 4)
// and QV600H, page 3A written from its byte table.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "features/volumes/RaidGroupConverter.h"
#include "features/volumes/RaidGroupInformationConverter.h"
#include "tests/volumes/RaidGroupPages.h"

namespace {

using namespace voltest;
using voltest::Bytes;  // not the library's ::Bytes
using testsupport::entryLine;
using testsupport::errorLine;
using testsupport::exitLine;
using testsupport::VolumeVariant;
using testsupport::word;
namespace variants = testsupport::volumes;

class RaidGroupListTest : public testsupport::VolumeArrayTest {
  protected:
    // The 90 records of the read, pre-filled with a pattern that must vanish.
    std::vector<RaidGroup> read(int want = 0) {
        std::vector<RaidGroup> out(QV_RG_MAX);
        std::memset(out.data(), 0x5A, sizeof(RaidGroup) * out.size());
        EXPECT_EQ(QV_GetRaidGroups("array1", out.data()), want) << variant().label;
        return out;
    }

    void expectRecords(const std::vector<RaidGroup> &got, const std::vector<RaidGroup> &want) {
        for (int i = 0; i < QV_RG_MAX; ++i) {
            EXPECT_EQ(describe(got[i]), describe(want[i])) << variant().label << " entry " << i;
        }
    }
};

// Records 0 .. entries-1 numbered, everything else zero.
std::vector<RaidGroup> numbered(int entries, int unitType = 0) {
    std::vector<RaidGroup> out(QV_RG_MAX);
    std::memset(out.data(), 0, sizeof(RaidGroup) * out.size());
    for (int i = 0; i < entries; ++i) {
        out[i].rgnum = i;
        out[i].unit_type = unitType;
    }
    return out;
}

// ---------------------------------------------------------------------------
// RE500

// Entry 0: level 128, port 1, row 2, 3 x 2, setting byte 0x50 (low nibble
// 0) with the first known last LBA, free 0x12345678. Entries 1-3: the other
// three known last LBAs. Entry 4: setting 3 with a known LBA (kept). Entry
// 19: level 128, setting 0 with an unknown LBA (kept), free 0xFFFFFFFF.
Bytes re500Body() {
    return pageBody(kRaidGroupPage, kRE500Size,
                    {{3, hex("80")},
                     {entryAt(0), hex("80 80 01 02 03 02 00 50 01 06 02 D7 12 34 56 78")},
                     {entryAt(1), hex("80 05 00 00 04 01 00 00 02 14 B0 12")},
                     {entryAt(2), hex("80 01 00 00 02 01 00 00 04 29 B9 E4")},
                     {entryAt(3), hex("80 06 00 00 06 01 00 00 08 59 3D B7")},
                     {entryAt(4), hex("80 05 00 00 03 01 00 03 04 29 B9 E4")},
                     {entryAt(19), hex("80 80 07 09 02 02 00 00 00 00 04 D2 FF FF FF FF")}});
}

std::vector<RaidGroup> re500Records() {
    std::vector<RaidGroup> r = numbered(20);
    r[0] = {0, 0, 1, 2, 3, 2, 0, 1, 0, 0, 0x12345678, 0, 0, 0};
    r[1] = {1, 5, 0, 0, 4, 1, 0, 2, 0, 0, 0, 0, 0, 0};
    r[2] = {2, 1, 0, 0, 2, 1, 0, 4, 0, 0, 0, 0, 0, 0};
    r[3] = {3, 6, 0, 0, 6, 1, 0, 8, 0, 0, 0, 0, 0, 0};
    r[4] = {4, 5, 0, 0, 3, 1, 0, 3, 69843428, 0, 0, 0, 0, 0};
    r[19] = {19, 0, 7, 9, 2, 2, 0, 0, 1234, 0, -1, 0, 0, 0};
    return r;
}

TEST_F(RaidGroupListTest, RE500Variants) {
    for (const VolumeVariant *v :
         {&variants::kRE500, &variants::kRE500Type1, &variants::kRE500LU128}) {
        startVariant(*v);
        putPage(kRaidGroupPage, re500Body());
        expectRecords(read(), re500Records());
        ASSERT_EQ(readCdbs(kRaidGroupPage).size(), 1u) << v->label;
        EXPECT_EQ(readCdbs(kRaidGroupPage)[0][0], 0x5A) << v->label;
        EXPECT_EQ(selectCount(), 0u);
    }
}

// ---------------------------------------------------------------------------
// QV600

// Entry 0: level 128, HDU 3, unit 2, 4 x 1, minimum 0x1234, LU maximum
// 0x01020304, free 5 x 2^20; type and sub-code bits set. Entry 9: free
// 0xFFFFFFFF, type bit set, sub-code bit clear. Entry 10: type bit clear,
// sub-code bit set. Entry 44 (the last): both bits set.
Bytes qv600Body() {
    return pageBody(kRaidGroupPage, kQV600Size,
                    {{entryAt(0), hex("80 80 03 02 04 01 12 34 01 02 03 04 00 50 00 00")},
                     {entryAt(9), hex("80 05 00 01 05 01 00 00 00 00 00 00 FF FF FF FF")},
                     {entryAt(10), hex("80 01 00 00 02 01")},
                     {entryAt(44), hex("80 06 00 00 06 02 00 07 00 00 00 08 00 00 00 01")},
                     {724, hex("01 02 00 00 00 10")},
                     {730, hex("01 04 00 00 00 10")}});
}

struct QV600Rules {
    bool minimumCapa;  // from "0602"
    bool intermix;     // unit types known (QV600 AT, or from "x658")
    bool subCode;      // sub codes usable (device types 0, 2, 4 from "x6x9/M")
};

std::vector<RaidGroup> qv600Records(const QV600Rules &rules) {
    std::vector<RaidGroup> r = numbered(45, 1);
    const int t = rules.intermix ? 2 : 1;
    const int sub = rules.intermix && rules.subCode ? 1 : 0;
    r[0] = {0, 0, 3, 2,          4,          1, rules.minimumCapa ? 0x1234 : 0,
            0, 0, 1, 0x40000000, 0x01020304, t, sub};
    r[9] = {9, 5, 0, 1, 5, 1, 0, 0, 0, 0x3FF, -1024, 0, t, 0};
    r[10] = {10, 1, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0};
    r[44] = {44, 6, 0, 0, 6, 2, rules.minimumCapa ? 7 : 0, 0, 0, 0, 1024, 8, t, sub};
    return r;
}

TEST_F(RaidGroupListTest, QV600Revisions) {
    const VolumeVariant kOld = {"QV600 0601/M", "QV600", -1, "0601/M"};
    const VolumeVariant kNoIntermix = {"QV600 0657/M", "QV600", -1, "0657/M"};
    const VolumeVariant kNoSubCode = {"QV600 0658/A", "QV600", -1, "0658/A"};
    struct Row {
        const VolumeVariant *v;
        QV600Rules rules;
    };
    const Row rows[] = {
        {&variants::kQV600, {true, true, true}},   {&variants::kQV600S, {true, true, true}},
        {&variants::kQV600AT, {true, true, true}}, {&kNoSubCode, {true, true, false}},
        {&kNoIntermix, {true, false, false}},      {&kOld, {false, false, false}},
    };
    for (const Row &row : rows) {
        startVariant(*row.v);
        putPage(kRaidGroupPage, qv600Body());
        expectRecords(read(), qv600Records(row.rules));
    }
}

// QV600H: 90 entries, type bits at 1444; byte 730 lies in entry 45 (its
// minimum capacity) and is no sub code there.
TEST_F(RaidGroupListTest, QV600H) {
    startVariant(variants::kQV600H);
    putPage(kRaidGroupPage,
            pageBody(kRaidGroupPage, kQV600HSize,
                     {{entryAt(0), hex("80 80 03 02 04 01 12 34 01 02 03 04 00 50 00 00")},
                      {entryAt(45), hex("80 05 00 00 03 01 01 01")},
                      {entryAt(89), hex("80 80 0E 1D 02 01")},
                      {1444, hex("01 00 00 00 00 00 00 00 00 00 00 02")}}));
    std::vector<RaidGroup> want = numbered(90, 1);
    want[0] = {0, 0, 3, 2, 4, 1, 0x1234, 0, 0, 1, 0x40000000, 0x01020304, 2, 0};
    want[45] = {45, 5, 0, 0, 3, 1, 0x0101, 0, 0, 0, 0, 0, 1, 0};
    want[89] = {89, 0, 14, 29, 2, 1, 0, 0, 0, 0, 0, 0, 2, 0};
    expectRecords(read(), want);
}

// ---------------------------------------------------------------------------
// Frame

TEST_F(RaidGroupListTest, FrameLinesAndRefusals) {
    startVariant(variants::kQV600);
    putPage(kRaidGroupPage, qv600Body());
    const char *name = "array1";
    std::vector<RaidGroup> out(QV_RG_MAX);
    ASSERT_EQ(QV_GetRaidGroups(name, out.data()), 0);
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                 entryLine("QV_GetRaidGroups", {word(name), word(out.data())}),
                                 exitLine("QV_GetRaidGroups", 0)}));

    // A null array: 258 before anything is sent, no message.
    clear();
    forgetLog();
    EXPECT_EQ(QV_GetRaidGroups(name, nullptr), 258);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{entryLine("QV_GetRaidGroups", {word(name), word(nullptr)}),
                                        exitLine("QV_GetRaidGroups", 258)}));

    // QV700: 279 before the controller is chosen; page 3A is never read.
    startVariant(variants::kQV700);
    EXPECT_EQ(QV_GetRaidGroups(name, out.data()), 279);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 4")}));
}

// The factories other subsystems bind to: the class of each model, none
// (MemoryAllocationError) for RE500; the QV700 class refuses a read.
TEST_F(RaidGroupListTest, ConverterFactories) {
    std::vector<RaidGroup> out(QV_RG_MAX);
    startVariant(variants::kRE500);
    std::unique_ptr<Unit> re500 = checkedUnit();
    EXPECT_THROW(RaidGroupConverterEx::create(re500.get(), out.data(), 1), MemoryAllocationError);

    startVariant(variants::kQV600);
    std::unique_ptr<Unit> qv600 = checkedUnit();
    std::unique_ptr<RaidGroupConverterEx> c600(
        RaidGroupConverterEx::create(qv600.get(), out.data(), 1));
    EXPECT_NE(dynamic_cast<RaidGroupConverterQV600 *>(c600.get()), nullptr);

    arraysim::ProfileOptions o;
    o.page33Fields = qv700Limits(kQV700Page);
    startVariant(variants::kQV700, o);
    putPage(kRaidGroupPage, qv700Body(kQV700Page, {}));
    std::unique_ptr<Unit> qv700 = checkedUnit();
    std::unique_ptr<RaidGroupConverterEx> c700(
        RaidGroupConverterEx::create(qv700.get(), out.data(), 1));
    EXPECT_NE(dynamic_cast<RaidGroupConverterQV700 *>(c700.get()), nullptr);
    forgetLog();
    EXPECT_EQ(qv700->modeSelect(c700.get(), -1), 0xFFFE);
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{errorLine(0xFFFE, "internal error(QV700)")}));
    EXPECT_EQ(selectCount(), 0u);
    RaidGroupInformation info;
    std::unique_ptr<RaidGroupInformationConverter> ci(
        RaidGroupInformationConverter::create(qv700.get(), &info));
    EXPECT_NE(dynamic_cast<RaidGroupInformationConverterQV700 *>(ci.get()), nullptr);
    EXPECT_EQ(qv700->modeSense(ci.get(), -1), 0);
    EXPECT_EQ(info.rg_count, 0);
}

}  // namespace
