// QV_GetAllInformation on simulated QV700 arrays: what a session account's
// operation rights let the passes read and fill, the login-expand feature
// (the LU mapping from slot 18 or from the per-port reads), controller 0 at
// the later revision, and the LAN, LU-mapping and host-group fields against
// their own functions.
#include <cstdint>

#include "brelmox/brelmox.h"
#include "tests/allinfo/AllInfoFixture.h"

namespace allinfotest {
namespace {

using arraysim::Bytes;

constexpr int kOwnPage = 0xB8;

// A session block of the caller.
QVSessionInfo session() {
    QVSessionInfo s;
    for (int i = 0; i < 32; ++i) {
        s.session_id[i] = static_cast<unsigned char>(0xC0 + i);
    }
    return s;
}

class AllInfoQV700Test : public AllInformationTest {
  protected:
    // A QV700 whose controllers ask for the session block and frame with
    // 32-bit lengths; the session's account holds rights 0-8 but the ones
    // in missing (page 3E/B8, operation rights at body 16, the session
    // time-out at 84).
    void startWithAccount(std::vector<int> missing, arraysim::ProfileOptions options = {}) {
        startRegistered("QV700", true, options);
        arraysim::ControllerConfig cfg = sim_->config(0);
        cfg.functionFlags |= arraysim::kFnLongLengths | arraysim::kFnSession;
        sim_->configure(-1, cfg);
        Bytes rights = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        for (int r : missing) {
            rights[static_cast<std::size_t>(r)] = 0;
        }
        sim_->setPage(0, 0x3E, kOwnPage,
                      arraysim::modeReply10(testsupport::vendorBody(
                          kOwnPage, 256, {{16, rights}, {84, Bytes{0, 0, 0, 0x0A}}})));
        allinfoarray::storeZeroPages(sim_, "QV700", 200000);
        forgetLog();
    }

    // Reads of any page of the full pass that needs right 6, on either
    // controller (page 33 of the basic passes and the rights page aside).
    int right6Reads() const {
        int n = 0;
        for (int ctl = 0; ctl < 2; ++ctl) {
            for (int page : {0x30, 0x35, 0x36, 0x39, 0x3A, 0x3B, 0x3C}) {
                n += readsOf(ctl, page);
            }
            for (int sub : {0x03, 0x08, 0x0C, 0x12, 0x14, 0x16, 0x18, 0x20, 0x21, 0x25, 0x39, 0x3A,
                            0x3D, 0x41, 0x45, 0x47, 0x4C, 0x52, 0x62, 0x63, 0x68, 0x6C, 0x80, 0x83,
                            0x84, 0x89}) {
                n += readsOf(ctl, 0x3E, sub);
            }
        }
        return n;
    }
};

// Without right 6 no page of mask 0x40 is read: the alert words stay 0, the
// fields of those pages stay zero; the account pages of rights 0 and 3 and
// the audit-log page of right 7 are read and filled.
TEST_F(AllInfoQV700Test, AccountWithoutRight6ReadsOnlyItsPages) {
    arraysim::ProfileOptions o;
    o.alerts = arraysim::kAlertFan | arraysim::kAlertCTL;
    startWithAccount({6}, o);
    QVSessionInfo s = session();
    auto all = record();
    ASSERT_EQ(read(all.get(), &s), 0);
    EXPECT_EQ(readsOf(0, 0x3E, kOwnPage), 1);
    EXPECT_EQ(right6Reads(), 0);
    EXPECT_EQ(all->alert[0], 0);
    EXPECT_EQ(all->alert[1], 0);
    EXPECT_EQ(readsOf(0, 0x3E, 0xB9), 1) << "roles: right 0";
    EXPECT_EQ(readsOf(0, 0x3E, 0xBA), 1) << "accounts: right 0";
    EXPECT_EQ(readsOf(0, 0x3E, 0xB5), 1) << "account option: right 3";
    EXPECT_EQ(readsOf(0, 0x3E, 0xB2), 1) << "audit log: right 7";
    EXPECT_TRUE(zero(all->lan_info));
    EXPECT_TRUE(zero(all->verify));
    EXPECT_TRUE(zero(all->hg));
    EXPECT_TRUE(zero(all->drive_status));
    EXPECT_EQ(all->last_lu, -1);
    // The basic passes read page 33 whatever the rights.
    UnitInformation ui{};
    ASSERT_EQ(QV_GetUnitInformation("array1", &s, &ui), 0);
    EXPECT_TRUE(same(all->unit_info, ui));
    for (int ctl = 0; ctl < 2; ++ctl) {
        UnitCondition cond{};
        ASSERT_EQ(QV_GetUnitCondition("array1", &s, ctl, &cond), 0);
        EXPECT_TRUE(same(all->unit_conditions[ctl], cond)) << ctl;
    }
    QVAccountRoleInformation role{};
    ASSERT_EQ(QV_GetQVAccountRoleInformation("array1", &s, &role), 0);
    EXPECT_TRUE(same(all->role, role));
}

// Without right 0 the role and account records stay zero, the rest is read;
// the alert words come from page 39.
TEST_F(AllInfoQV700Test, AccountWithoutRight0LeavesRolesAndAccounts) {
    arraysim::ProfileOptions o;
    o.alerts = arraysim::kAlertFan | arraysim::kAlertCTL;
    startWithAccount({0}, o);
    QVSessionInfo s = session();
    auto all = record();
    ASSERT_EQ(read(all.get(), &s), 0);
    EXPECT_EQ(readsOf(0, 0x3E, 0xB9), 0);
    EXPECT_EQ(readsOf(0, 0x3E, 0xBA), 0);
    EXPECT_TRUE(zero(all->role));
    EXPECT_TRUE(zero(all->account));
    EXPECT_EQ(readsOf(0, 0x3E, 0x08), 1);
    EXPECT_EQ(readsOf(1, 0x39), 1);
    EXPECT_EQ(all->alert[0], QV_ALERT_FAN | QV_ALERT_CTL);
    EXPECT_EQ(all->alert[1], QV_ALERT_FAN | QV_ALERT_CTL);
    OnlineVerify v{};
    ASSERT_EQ(QV_GetOnlineVerify("array1", &s, &v), 0);
    EXPECT_TRUE(same(all->verify, v));
}

// Without right 3 the account-option page is not read; the record's
// account option comes from the session time-out of the rights page.
TEST_F(AllInfoQV700Test, AccountWithoutRight3TakesTheOptionFromItsRights) {
    startWithAccount({3});
    QVSessionInfo s = session();
    auto all = record();
    ASSERT_EQ(read(all.get(), &s), 0);
    EXPECT_EQ(readsOf(0, 0x3E, 0xB5), 0);
    EXPECT_EQ(all->account_option.option_info.session_timeout, 10);
    EXPECT_EQ(all->account_option.additional_info.keep_alive_time, 300);

    // With right 3 the option page is read (zero: no time-out).
    QV_UnitDelete("array1");
    startWithAccount({});
    ASSERT_EQ(read(all.get(), &s), 0);
    EXPECT_EQ(readsOf(0, 0x3E, 0xB5), 1);
    EXPECT_EQ(all->account_option.option_info.session_timeout, 0);
}

// Login-expand (function-revision byte 3, bit 0x40): without it the full
// pass reads 3E/80 and slot 18 fills the LU mapping; with it 3E/80 is left
// out and the mapping comes from the per-port reads of 3E/95. Either way it
// equals what QV_GetLuMappingListAll reads.
TEST_F(AllInfoQV700Test, LuMappingWithAndWithoutLoginExpand) {
    for (bool expand : {false, true}) {
        SCOPED_TRACE(expand);
        arraysim::ProfileOptions o;
        o.functionRevision = Bytes(128, 0xFF);
        if (!expand) {
            o.functionRevision[3] = 0xBF;
        }
        if (expand) {
            QV_UnitDelete("array1");
        }
        startQV700(o);
        // The LU-mapping page at its QV700 size (four port tables).
        sim_->setPage(0, 0x3E, 0x80,
                      arraysim::modeReply10(testsupport::vendorBody(
                          0x80, 262160, {{16, Bytes{0x00, 0x05, 0x00, 0x07}}})));
        auto all = record();
        ASSERT_EQ(read(all.get()), 0);
        EXPECT_EQ(readsOf(0, 0x3E, 0x80), expand ? 0 : 1);
        // The per-port reads (each mounted port of both controllers) run on
        // the current controller, the last one read.
        EXPECT_EQ(readsOf(1, 0x3E, 0x95), expand ? 4 : 0);
        auto own = std::unique_ptr<LuMapping>(new LuMapping);
        std::memset(own.get(), 0x5A, sizeof *own);
        ASSERT_EQ(QV_GetLuMappingListAll("array1", nullptr, own.get()), 0);
        EXPECT_TRUE(same(all->lumap, *own));
        if (!expand) {
            EXPECT_EQ(all->lumap.ctl[0].port[0].hg[0].lu[0], 5);
            EXPECT_EQ(all->lumap.ctl[0].port[0].hg[0].lu[1], 7);
        }
        // Entries no port fills read -1, never LU 0.
        EXPECT_EQ(all->lumap.ctl[1].port[3].hg[0].lu[0], -1);
    }
}

// Controller 0 at the later revision: controller 1 becomes current and the
// unit information comes from the second basic pass, with controller 1's
// revision.
TEST_F(AllInfoQV700Test, ControllerZeroAtTheLaterRevision) {
    arraysim::ProfileOptions o;
    o.revision = {{"0713/A01", "0712/A01"}};
    startQV700(o);
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(all->ctrl_condition[0], 0);
    EXPECT_EQ(all->ctrl_condition[1], 0);
    EXPECT_STREQ(all->unit_info.b_info.micro, "0712/A01");
    // QV_Initialize on controller 1 reads its page 33 once more; the full
    // list is still read on controller 0.
    EXPECT_EQ(readsOf(1, 0x33), 3);
    EXPECT_EQ(readsOf(0, 0x3E, 0x16), 1);
    EXPECT_EQ(readsOf(1, 0x3E, 0x16), 0);

    // Equal revisions: controller 0 stays current.
    QV_UnitDelete("array1");
    startQV700();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_EQ(readsOf(0, 0x3E, 0x16), 1);
    EXPECT_STREQ(all->unit_info.b_info.micro, "0712/A01");
}

// The LAN of each controller (the Ex converter), the host groups, their
// options and the port options equal their own functions' answers.
TEST_F(AllInfoQV700Test, LanAndHostGroupFieldsAsTheirOwnFunctions) {
    arraysim::ProfileOptions o;
    o.ipAddress = {{"192.168.10.1", "192.168.10.2"}};
    o.subnetMask = "255.255.255.0";
    o.gateway = "192.168.10.254";
    startQV700(o);
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    for (int ctl = 0; ctl < 2; ++ctl) {
        SCOPED_TRACE(ctl);
        LANInformation lan{};
        ASSERT_EQ(QV_GetLANInformation("array1", nullptr, ctl, &lan), 0);
        EXPECT_TRUE(same(all->lan_info[ctl], lan));
    }
    EXPECT_FALSE(zero(all->lan_info[0]));
    auto hg = std::unique_ptr<HGList>(new HGList);
    std::memset(hg.get(), 0x5A, sizeof *hg);
    ASSERT_EQ(QV_GetHGList("array1", nullptr, hg.get()), 0);
    EXPECT_TRUE(same(all->hg, *hg));
    auto hgopt = std::unique_ptr<HGOption>(new HGOption);
    std::memset(hgopt.get(), 0x5A, sizeof *hgopt);
    ASSERT_EQ(QV_GetHGOptionAll("array1", nullptr, hgopt.get()), 0);
    EXPECT_TRUE(same(all->hgopt, *hgopt));
    auto portopt = std::unique_ptr<PortOption>(new PortOption);
    std::memset(portopt.get(), 0x5A, sizeof *portopt);
    ASSERT_EQ(QV_GetPortOption("array1", nullptr, portopt.get()), 0);
    EXPECT_TRUE(same(all->portopt, *portopt));
}

}  // namespace
}  // namespace allinfotest
