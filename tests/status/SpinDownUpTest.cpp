// QV_GetSpinDownUpInformation, QV_SpinDownDriveByRG and QV_SpinUpDriveByRG
// end to end against simulated QV700 arrays: the defined RAID groups and LUs
// below the unit's limits (and never past the 90 and 4,096 entries of page
// 3E/BB), the spin error only in state 7, the request bytes written into the
// sensed page, and the refusals (279 before any exchange, 258 and 257 before
// the page is read).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "features/status/SATADriveConverter.h"
#include "features/status/SpinDownUpConverter.h"
#include "tests/status/SettingsSupport.h"
#include "tests/support/VolumeArray.h"

namespace {

using namespace settingstest;
using unitapitest::word;

constexpr int kBodySize = 35920;
constexpr int kRG = 16;    // RAID group g at 16 + 32g
constexpr int kLU = 2896;  // LU n at 2896 + 8n

// RAID groups 0 (state 7: its spin error counts), 2 (status 2: not defined),
// 5 (state 2: its spin error byte is not reported), 74 and 89; LUs 0, 3
// (status 0), 7 (7F: power-saving bit clear), 2047 and 4095.
Body spinPage() {
    return body3E(0xBB, kBodySize,
                  {{kRG + 32 * 0, hex("01 07 00 03 2C 05")},
                   {kRG + 32 * 2, hex("02 01 00 01 01 01")},
                   {kRG + 32 * 5, hex("01 02 00 09 44 06")},
                   {kRG + 32 * 74, hex("01 00 00 00 00 00")},
                   {kRG + 32 * 89, hex("01 07 00 FF 01 80")},
                   {kLU + 8 * 0, hex("01 80 11")},
                   {kLU + 8 * 3, hex("00 80 33")},
                   {kLU + 8 * 7, hex("01 7F 22")},
                   {kLU + 8 * 2047, hex("01 FF 00")},
                   {kLU + 8 * 4095, hex("01 00 FE")}});
}

// The model with page 33 reporting more RAID groups than page 3A holds (QV700
// 75, QV700H 150), so that the bounds of page 3E/BB and of the request are
// the limit the unit loaded, not the model's own.
arraysim::ProfileOptions withRaidGroups(const char *model, int groups) {
    return statustest::profile(model, {testsupport::qv700MaxRaidGroups(groups)});
}

std::unique_ptr<SpinDownUpInformation> newRecord(unsigned char fill) {
    std::unique_ptr<SpinDownUpInformation> r(new SpinDownUpInformation);
    std::memset(r.get(), fill, sizeof *r);
    return r;
}

using SpinDownUpTest = SettingsTest;

// QV700: 75 RAID groups and 2,048 LUs; QV700H: 150 and 4,096, of which the
// page holds 90 RAID groups (group 89 is the last read; reading on would take
// LU 0's entry for a group 90).
TEST_F(SpinDownUpTest, ReadPerModel) {
    struct Case {
        const char *model;
        bool large;
    };
    for (const Case &c : {Case{"QV700", false}, Case{"QV700H", true}}) {
        SCOPED_TRACE(c.model);
        start(withRaidGroups(c.model, c.large ? 150 : 75));
        storeSubpage(0xBB, spinPage());
        auto got = newRecord(0x5A);
        ASSERT_EQ(QV_GetSpinDownUpInformation("array1", nullptr, got.get()), 0);

        auto want = newRecord(0);
        want->rg[0] = {0, 5, 7, 3, 0x2C};
        want->rg[1] = {5, 6, 2, 9, 0};
        want->rg[2] = {74, 0, 0, 0, 0};
        want->rg_count = 3;
        want->lu[0] = {0, 1, 0x11};
        want->lu[1] = {7, 0, 0x22};
        want->lu[2] = {2047, 1, 0};
        want->lu_count = 3;
        if (c.large) {
            want->rg[3] = {89, 0x80, 7, 255, 1};
            want->rg_count = 4;
            want->lu[3] = {4095, 0, 0xFE};
            want->lu_count = 4;
        }
        EXPECT_EQ(got->rg_count, want->rg_count);
        EXPECT_EQ(got->lu_count, want->lu_count);
        EXPECT_EQ(std::memcmp(got.get(), want.get(), sizeof *want), 0) << "records differ";
        EXPECT_EQ(writes(), 0u);
    }
}

// No defined RAID group or LU: success, counts 0 and every entry zero.
TEST_F(SpinDownUpTest, NothingDefined) {
    start("QV700");
    storeSubpage(0xBB, body3E(0xBB, kBodySize, {}));
    auto got = newRecord(0x5A);
    ASSERT_EQ(QV_GetSpinDownUpInformation("array1", nullptr, got.get()), 0);
    auto zero = newRecord(0);
    EXPECT_EQ(std::memcmp(got.get(), zero.get(), sizeof *zero), 0);
}

// A request writes the RAID group into byte 9 and the mode (1 down, 2 up)
// into byte 8 of the sensed page; every other byte is sent back as read. The
// last RAID group below the limit is accepted.
TEST_F(SpinDownUpTest, SpinRequests) {
    start(withRaidGroups("QV700", 75));
    const Body before = spinPage();
    storeSubpage(0xBB, before);
    ASSERT_EQ(QV_SpinDownDriveByRG("array1", nullptr, 74), 0);
    EXPECT_EQ(subpage(0xBB), patched(before, {{8, hex("01 4A")}}));
    ASSERT_EQ(QV_SpinUpDriveByRG("array1", nullptr, 3), 0);
    EXPECT_EQ(subpage(0xBB), patched(before, {{8, hex("02 03")}}));
    EXPECT_EQ(writes(), 2u);
    EXPECT_EQ(frameLines("QV_SpinUpDriveByRG"),
              (std::vector<std::string>{
                  entryLine("QV_SpinUpDriveByRG", {word("array1"), "0x00000000", "0x00000003"}),
                  exitLine("QV_SpinUpDriveByRG", 0)}));
}

// A RAID group outside 0 .. limit - 1 is refused once the controller check
// has loaded the limit: no page read, nothing written.
TEST_F(SpinDownUpTest, RaidGroupOutsideTheLimit) {
    start(withRaidGroups("QV700", 75));
    storeSubpage(0xBB, spinPage());
    for (int rg : {-1, 75, 256}) {
        SCOPED_TRACE(rg);
        mark();
        EXPECT_EQ(QV_SpinDownDriveByRG("array1", nullptr, rg), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(
            linesSinceMark(),
            (std::vector<std::string>{
                entryLine("QV_SpinDownDriveByRG", {word("array1"), "0x00000000", intWord(rg)}),
                errorLine(258, "Invalid Parameter : RG number outside of range : rgnum = " +
                                   std::to_string(rg)),
                exitLine("QV_SpinDownDriveByRG", QV_ERR_INVALID_PARAMETER)}));
    }
    EXPECT_EQ(QV_SpinUpDriveByRG("array1", nullptr, 75), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(subpageReads(0xBB), 0u);
    EXPECT_EQ(writes(), 0u);
}

// Models before QV700: 279 after the unit was built and before any exchange.
TEST_F(SpinDownUpTest, QV600IsRefusedBeforeAnyExchange) {
    start("QV600");
    auto info = newRecord(0);
    const std::string message = "Unsupported Device : QV Type = 3";
    EXPECT_EQ(QV_GetSpinDownUpInformation("array1", nullptr, info.get()),
              QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_SpinDownDriveByRG("array1", nullptr, 0), QV_ERR_UNSUPPORTED_DEVICE);
    mark();
    EXPECT_EQ(QV_SpinUpDriveByRG("array1", nullptr, 0), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(
        linesSinceMark(),
        (std::vector<std::string>{
            entryLine("QV_SpinUpDriveByRG", {word("array1"), "0x00000000", "0x00000000"}),
            errorLine(279, message), exitLine("QV_SpinUpDriveByRG", QV_ERR_UNSUPPORTED_DEVICE)}));
    EXPECT_TRUE(dialogues(0).empty());
}

// Bit 0x80 of byte 5 of the function-revision bitmap off: 257 with its
// message after the controller check, before the page is read.
TEST_F(SpinDownUpTest, FeatureBitOff) {
    arraysim::ProfileOptions o = statustest::profile("QV700");
    o.functionRevision = arraysim::Bytes(128, 0xFF);
    o.functionRevision[5] = 0x7F;
    start(o);
    storeSubpage(0xBB, spinPage());
    auto info = newRecord(0x5A);
    const std::string message = "Unsupported Version : Byte=5,Bit=0x80 OFF";
    EXPECT_EQ(QV_GetSpinDownUpInformation("array1", nullptr, info.get()), QV_ERR_UNSUPPORTED_MICRO);
    mark();
    EXPECT_EQ(QV_SpinDownDriveByRG("array1", nullptr, 0), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(linesSinceMark()[1], errorLine(257, message));
    EXPECT_EQ(reinterpret_cast<unsigned char *>(info.get())[0], 0x5A);
    EXPECT_EQ(subpageReads(0xBB), 0u);
    EXPECT_EQ(writes(), 0u);
}

TEST_F(SpinDownUpTest, NullRecord) {
    start("QV700");
    mark();
    EXPECT_EQ(QV_GetSpinDownUpInformation("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(
        linesSinceMark(),
        (std::vector<std::string>{
            entryLine("QV_GetSpinDownUpInformation", {word("array1"), "0x00000000", "0x00000000"}),
            errorLine(258, "Invalid Parameter : info = NULL"),
            exitLine("QV_GetSpinDownUpInformation", QV_ERR_INVALID_PARAMETER)}));
    EXPECT_TRUE(dialogues(0).empty());
}

// The converter factories have no class for the models their functions
// refuse: exhausted memory (MemoryAllocationError), as the frame reports it.
TEST(SettingConverterFactories, NoClassForOtherModels) {
    for (int type : {QV_TYPE_RE500, QV_TYPE_QV600}) {
        Unit unit;
        unit.setQVType(type);
        SpinDownUpInformation info;
        EXPECT_THROW(SpinDownUpInformationConverter::createGetSpinDownUp(&unit, &info),
                     MemoryAllocationError);
        EXPECT_THROW(SpinDownUpInformationConverter::createSpinDown(&unit, 0),
                     MemoryAllocationError);
        EXPECT_THROW(SpinDownUpInformationConverter::createSpinUp(&unit, 0), MemoryAllocationError);
    }
    Unit re500;
    re500.setQVType(QV_TYPE_RE500);
    SATADriveInformation sata;
    SATADriveRestoration restoration;
    EXPECT_THROW(SATADriveInformationConverter::create(&re500, &sata), MemoryAllocationError);
    EXPECT_THROW(SATADriveRestorationConverter::create(&re500, &restoration),
                 MemoryAllocationError);
}

}  // namespace
