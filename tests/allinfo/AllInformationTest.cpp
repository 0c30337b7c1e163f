// QV_GetAllInformation end to end on a simulated RE500 that serves every page
// of its passes: which controllers and pages each pass reads, how unreachable
// or mismatched controllers end or shape the call, and the fields it fills,
// each checked against what the feature's own API function returns from the
// same array.
#include "tests/allinfo/AllInfoFixture.h"

namespace allinfotest {

TEST_F(AllInformationTest, NullRecordIsRefused) {
    EXPECT_EQ(QV_GetAllInformation("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(newLogHas("Invalid Parameter : all_info = NULL"));
}

// Both controllers: basic passes read page 33 of each, the first full pass
// the whole list on controller 0, the second only the per-controller pages
// on controller 1. Every field equals its own function's answer.
TEST_F(AllInformationTest, DualRE500FillsEachFieldAsItsOwnFunction) {
    arraysim::ProfileOptions o;
    o.alerts =
        arraysim::kAlertFan | arraysim::kAlertCTL | arraysim::kAlertAC | arraysim::kAlertWarning1;
    startRE500(o);
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);

    EXPECT_EQ(all->ctrl_condition[0], 0);
    EXPECT_EQ(all->ctrl_condition[1], 0);
    // Page 33: the controller check of QV_Initialize (controller 1: the
    // identity check) and one basic pass each; the full passes reuse it.
    EXPECT_EQ(readsOf(0, 0x33), 2);
    EXPECT_EQ(readsOf(1, 0x33), 2);
    EXPECT_EQ(readsOf(0, 0x3E, 0x08), 1) << "full list on controller 0";
    EXPECT_EQ(readsOf(1, 0x3E, 0x08), 0) << "per-controller list only on controller 1";
    EXPECT_EQ(readsOf(1, 0x3B), 1);
    EXPECT_EQ(readsOf(1, 0x39), 1);
    EXPECT_EQ(all->last_lu, -1) << "the zero LU page names no last LU";

    // Alert bits: fan, CTL and AC; warning 1 (0x400) never shows.
    const int alert = QV_ALERT_FAN | QV_ALERT_CTL | QV_ALERT_AC;
    EXPECT_EQ(all->alert[0], alert);
    EXPECT_EQ(all->alert[1], alert);

    for (int ctl = 0; ctl < 2; ++ctl) {
        SCOPED_TRACE(ctl);
        UnitCondition cond{};
        ASSERT_EQ(QV_GetUnitCondition("array1", nullptr, ctl, &cond), 0);
        EXPECT_TRUE(same(all->unit_conditions[ctl], cond));
        LANInformation lan{};
        ASSERT_EQ(QV_GetLANInformation("array1", nullptr, ctl, &lan), 0);
        EXPECT_TRUE(same(all->lan_info[ctl], lan));
        TargetId t0{}, t1{};
        ASSERT_EQ(QV_GetTargetId("array1", ctl, &t0, &t1), 0);
        EXPECT_TRUE(same(all->target_id[ctl][0], t0));
        EXPECT_TRUE(same(all->target_id[ctl][1], t1));
    }
    UnitInformation ui{};
    ASSERT_EQ(QV_GetUnitInformation("array1", nullptr, &ui), 0);
    EXPECT_TRUE(same(all->unit_info, ui));
    FibreInformation f0{}, f1{};
    ASSERT_EQ(QV_GetFibreInformation("array1", nullptr, &f0, &f1), 0);
    EXPECT_TRUE(same(all->fibre_info[0], f0));
    EXPECT_TRUE(same(all->fibre_info[1], f1));
    OnlineVerify v{};
    ASSERT_EQ(QV_GetOnlineVerify("array1", nullptr, &v), 0);
    EXPECT_TRUE(same(all->verify, v));
    // Fibre mode: no synchronous control; fields of other models stay zero.
    EXPECT_TRUE(zero(all->sync_ctrl));
    EXPECT_TRUE(zero(all->raid_info));
    EXPECT_TRUE(zero(all->hg));
    EXPECT_TRUE(zero(all->integration_lu2));
    EXPECT_EQ(all->cfg, 0);
}

TEST_F(AllInformationTest, SingleControllerReadsControllerZeroOnly) {
    startRE500({}, false);
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(all->ctrl_condition[0], 0);
    EXPECT_EQ(all->ctrl_condition[1], 1);
    EXPECT_EQ(readsOf(0, 0x33), 2) << "QV_Initialize and mode 1";
    EXPECT_EQ(readsOf(0, 0x3E, 0x08), 1) << "mode 3";
    EXPECT_EQ(readsOf(0, 0x3B), 1) << "no second full pass";
    EXPECT_TRUE(zero(all->unit_conditions[1]));
    EXPECT_TRUE(zero(all->lan_info[1]));
}

// Controller 0 not answering: controller 1 runs the first passes (modes 1
// and 3) and the call succeeds.
TEST_F(AllInformationTest, ControllerZeroDownReadsControllerOneInFirstModes) {
    startRE500();
    sim_->setOffline(0, true);
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(all->ctrl_condition[0], 1);
    EXPECT_EQ(all->ctrl_condition[1], 0);
    EXPECT_EQ(readsOf(1, 0x33), 2) << "QV_Initialize and mode 1";
    EXPECT_EQ(readsOf(1, 0x3E, 0x08), 1) << "the full list on controller 1";
    EXPECT_NE(all->unit_info.b_info.qv_type, 0) << "unit information from controller 1";
    EXPECT_TRUE(zero(all->lan_info[0]));
    EXPECT_FALSE(zero(all->unit_conditions[1]));
}

TEST_F(AllInformationTest, BothControllersDownIsConnectFailure) {
    startRE500();
    sim_->setOffline(0, true);
    sim_->setOffline(1, true);
    auto all = record();
    EXPECT_EQ(read(all.get()), 0x60000);
}

TEST_F(AllInformationTest, ControllerOneOfAnotherArrayIsRefused) {
    arraysim::ProfileOptions o;
    o.page33Fields.push_back({456, {'Z', 'Z', '9', '9'}, 1});
    startRE500(o);
    auto all = record();
    EXPECT_EQ(read(all.get()), 5);
    bool logged = false;
    for (const std::string &line : newLogLines())
        logged = logged || (line.find("Serial Number mismatch. ctl0 = ") != std::string::npos &&
                            line.find(", ctl1 = ZZ99") != std::string::npos);
    EXPECT_TRUE(logged);
    EXPECT_EQ(readsOf(0, 0x3E, 0x08), 0) << "no pass after the refusal";
}

// 128-LU mode reads 3E/28 and 3E/2F where normal mode reads 38 and 3E/16;
// a revision without fibre channel reads no fibre page and fills the
// synchronous control instead.
TEST_F(AllInformationTest, PageListFollowsLuModeAndFibreMode) {
    struct Case {
        const char *revision;
        bool lu128;
        bool fibre;
    };
    const Case cases[] = {{"", false, true}, {"355M/A", true, true}, {"0544/A", false, false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.revision);
        arraysim::ProfileOptions o;
        if (*k.revision != '\0')
            o.revision = {{k.revision, k.revision}};
        startRE500(o);
        auto all = record();
        ASSERT_EQ(read(all.get()), 0);
        EXPECT_EQ(readsOf(0, 0x3E, 0x28) > 0, k.lu128);
        EXPECT_EQ(readsOf(0, 0x3E, 0x2F) > 0, k.lu128);
        EXPECT_EQ(readsOf(0, 0x38) > 0, !k.lu128);
        EXPECT_EQ(readsOf(0, 0x3E, 0x16) > 0, !k.lu128);
        EXPECT_EQ(readsOf(0, 0x3E, k.lu128 ? 0x2E : 0x14) > 0, k.fibre);
        if (!k.fibre) {
            EXPECT_TRUE(zero(all->fibre_info));
            for (int ctl = 0; ctl < 2; ++ctl) {
                SyncControl s{};
                ASSERT_EQ(QV_GetSyncControl("array1", ctl, &s), 0);
                EXPECT_TRUE(same(all->sync_ctrl[ctl], s)) << ctl;
            }
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A page failing on controller 0 with a code other than 0x60000 ends the
// call with that code; controller 1 runs no full pass.
TEST_F(AllInformationTest, FailingPageOnControllerZeroEndsTheCall) {
    startRE500();
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, 0x08));
    auto all = record();
    EXPECT_EQ(read(all.get()), QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_EQ(readsOf(1, 0x3B), 0);
    EXPECT_EQ(all->last_lu, -1) << "cleared once, not again on error";
    EXPECT_EQ(all->ctrl_condition[0], 0);
}

// QV700: both controllers read, the per-controller fields equal their own
// functions' answers; the LU list names no last LU and the RAID record of
// older models stays zero.
TEST_F(AllInformationTest, DualQV700FillsEachFieldAsItsOwnFunction) {
    startQV700();
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(all->ctrl_condition[0], 0);
    EXPECT_EQ(all->ctrl_condition[1], 0);
    EXPECT_EQ(readsOf(0, 0x3E, 0x16), 1) << "the LU page of 65,552 bytes, read once";
    EXPECT_EQ(readsOf(0, 0x3E, 0x89), 1);
    EXPECT_EQ(readsOf(1, 0x3E, 0x16), 0) << "per-controller list only on controller 1";
    EXPECT_EQ(readsOf(1, 0x39), 1);
    EXPECT_EQ(all->last_lu, -1);
    EXPECT_TRUE(zero(all->raid));
    EXPECT_TRUE(sim_->violations(0).empty());
    EXPECT_TRUE(sim_->violations(1).empty());
    for (int ctl = 0; ctl < 2; ++ctl) {
        SCOPED_TRACE(ctl);
        UnitCondition cond{};
        ASSERT_EQ(QV_GetUnitCondition("array1", nullptr, ctl, &cond), 0);
        EXPECT_TRUE(same(all->unit_conditions[ctl], cond));
    }
    UnitInformation ui{};
    ASSERT_EQ(QV_GetUnitInformation("array1", nullptr, &ui), 0);
    EXPECT_TRUE(same(all->unit_info, ui));
    OnlineVerify v{};
    ASSERT_EQ(QV_GetOnlineVerify("array1", nullptr, &v), 0);
    EXPECT_TRUE(same(all->verify, v));
}

// The login page of QV700 comes to the password converter as a generic
// page, which it replaces by a login page: the pass keeps the replacement
// and frees it once (the sanitizer build sees a second free). The user
// count (byte 17 of the page) equals what QV_GetUserInformation reads.
TEST_F(AllInformationTest, QV700UserCountFromTheReplacedLoginPage) {
    startRegistered("QV700", true, {});
    useLongLengths();
    sim_->setPage(0, 0x3E, 0x0C,
                  arraysim::modeReply10(testsupport::vendorBody(0x0C, 56, {{17, {3}}})));
    allinfoarray::storeZeroPages(sim_, "QV700", 200000);
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(readsOf(0, 0x3E, 0x0C), 1);
    EXPECT_EQ(all->user_reg_info.num, 3);
    QVUserRegist own{-1, -1};
    ASSERT_EQ(QV_GetUserInformation("array1", 0, &own), 0);
    EXPECT_EQ(all->user_reg_info.num, own.num);
    // A second pass over the same array frees and replaces again.
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(all->user_reg_info.num, 3);
}

TEST_F(AllInformationTest, SingleControllerQV700ReadsControllerZeroOnly) {
    startQV700({}, false);
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(all->ctrl_condition[0], 0);
    EXPECT_EQ(all->ctrl_condition[1], 1);
    EXPECT_EQ(readsOf(0, 0x3E, 0x16), 1);
    EXPECT_TRUE(zero(all->unit_conditions[1]));
}

// QV600: the split pages of the full pass are read and assembled, and each
// field equals its own function's answer.
// QV700 controller 0 not answering: controller 1 runs the first passes and
// reads the whole list, including the pages beyond 64 KiB.
TEST_F(AllInformationTest, QV700ControllerZeroDownReadsControllerOne) {
    startQV700();
    sim_->setOffline(0, true);
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(all->ctrl_condition[0], 1);
    EXPECT_EQ(all->ctrl_condition[1], 0);
    EXPECT_EQ(readsOf(1, 0x3E, 0x16), 1);
    EXPECT_EQ(readsOf(1, 0x3E, 0x89), 1);
    EXPECT_TRUE(zero(all->unit_conditions[0]));
    EXPECT_FALSE(zero(all->unit_conditions[1]));
}

TEST_F(AllInformationTest, DualQV600FillsEachFieldAsItsOwnFunction) {
    startQV600();
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(all->ctrl_condition[0], 0);
    EXPECT_EQ(all->ctrl_condition[1], 0);
    EXPECT_EQ(readsOf(0, 0x3E, 0x08), 1) << "full list on controller 0";
    EXPECT_EQ(readsOf(1, 0x3E, 0x08), 0) << "per-controller list only on controller 1";
    EXPECT_GE(readsOf(0, 0x3E, 0x82), 1) << "the split page of 540,704 bytes";
    EXPECT_EQ(readsOf(1, 0x39), 1);
    EXPECT_TRUE(sim_->violations(0).empty());
    EXPECT_TRUE(sim_->violations(1).empty());
    for (int ctl = 0; ctl < 2; ++ctl) {
        SCOPED_TRACE(ctl);
        UnitCondition cond{};
        ASSERT_EQ(QV_GetUnitCondition("array1", nullptr, ctl, &cond), 0);
        EXPECT_TRUE(same(all->unit_conditions[ctl], cond));
    }
    UnitInformation ui{};
    ASSERT_EQ(QV_GetUnitInformation("array1", nullptr, &ui), 0);
    EXPECT_TRUE(same(all->unit_info, ui));
    OnlineVerify v{};
    ASSERT_EQ(QV_GetOnlineVerify("array1", nullptr, &v), 0);
    EXPECT_TRUE(same(all->verify, v));
    EXPECT_TRUE(zero(all->integration_lu2)) << "QV600H only";
}

TEST_F(AllInformationTest, SingleControllerQV600ReadsControllerZeroOnly) {
    startQV600({}, false);
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(all->ctrl_condition[0], 0);
    EXPECT_EQ(all->ctrl_condition[1], 1);
    EXPECT_EQ(readsOf(0, 0x3E, 0x08), 1);
    EXPECT_TRUE(zero(all->unit_conditions[1]));
}

}  // namespace allinfotest
