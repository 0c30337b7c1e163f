// What every maintenance function shares on a QV700: the caller's session
// block goes with each command, and a page the array refuses fails the call
// with the array's code, nothing written.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/maintenance/MaintenanceArray.h"

namespace {

using namespace maintenancetest;

// Holds one record per maintenance function so calls() can run all eleven against one array. The
// records are members, so what a Get call writes into dmlu_, turbo_ or qf_ is what the following
// Set call on the same record sends.
class MaintenanceFrameTest : public MaintenanceTest {
  protected:
    // Each session byte differs (0xC0 to 0xDF), so a block that is shifted, cut short or taken
    // from elsewhere would not compare equal. lu_count 1 keeps the parity list inside the check's
    // range, since a count of 0 is refused. Its value-initialized LU 0 with mode 0 passes the
    // other checks.
    void SetUp() override {
        for (int i = 0; i < 32; ++i)
            session_.session_id[i] = static_cast<unsigned char>(0xC0 + i);
        quickStatus_.reset(new QuickFormatStatusList());
        parityStatus_.reset(new ParityCorrectionStatusList());
        parityList_.reset(new ParityCorrectionList());
        parityList_->lu_count = 1;
    }

    // name labels each failure and builds the expected exit line; run performs the call and
    // returns its code.
    struct Call {
        const char *name;
        std::function<int()> run;
    };

    // One call of each function with the session block and records that
    // pass every check.
    std::vector<Call> calls() {
        // Every lambda passes this same pointer, so every command must carry session_'s block.
        const QVSessionInfo *s = &session_;
        return {
            {"QV_GetQuickFormatOption",
             [this, s] { return QV_GetQuickFormatOption("array1", s, &qf_); }},
            {"QV_SetQuickFormatOption",
             [this, s] {
                 // Change 3 asks for both options, which a QV700 takes. With 0 the set would send
                 // nothing, leaving no command whose session could be checked.
                 qf_.change_index = 3;
                 return QV_SetQuickFormatOption("array1", s, &qf_);
             }},
            {"QV_EntryQuickFormatList",
             [this, s] { return QV_EntryQuickFormatList("array1", s, &quickList_); }},
            {"QV_GetQuickFormatStatusList",
             [this, s] { return QV_GetQuickFormatStatusList("array1", s, quickStatus_.get()); }},
            {"QV_EntryParityCorrectionList",
             [this, s] { return QV_EntryParityCorrectionList("array1", s, parityList_.get()); }},
            {"QV_GetParityCorrectionStatusList",
             [this, s] {
                 return QV_GetParityCorrectionStatusList("array1", s, parityStatus_.get());
             }},
            {"QV_GetDMLU", [this, s] { return QV_GetDMLU("array1", s, &dmlu_); }},
            {"QV_SetDMLU", [this, s] { return QV_SetDMLU("array1", s, &dmlu_); }},
            {"QV_GetTurboLU", [this, s] { return QV_GetTurboLU("array1", s, &turbo_); }},
            {"QV_SetTurboLU", [this, s] { return QV_SetTurboLU("array1", s, &turbo_); }},
            {"QV_DriveReconstructInformation",
             [this, s] { return QV_DriveReconstructInformation("array1", s, 0, 0, &rebuild_); }},
        };
    }

    QVSessionInfo session_;
    QuickFormatOption qf_ = {};
    QuickFormatList quickList_ = {};
    std::unique_ptr<QuickFormatStatusList> quickStatus_;
    std::unique_ptr<ParityCorrectionList> parityList_;
    std::unique_ptr<ParityCorrectionStatusList> parityStatus_;
    DMLUInformation dmlu_ = {};
    TurboLu turbo_ = {};
    DriveReconstructInformation rebuild_ = {};
};

// Each stored page has the size its function reads on a QV700, e.g. 3E/4B and 3E/4C at 16,404 = 20
// + 8 × 2,048, so every call succeeds.
TEST_F(MaintenanceFrameTest, EveryCommandCarriesTheSessionBlock) {
    startVariant(variants::kQV700);
    putPage(kVendorPage, vendorBody(0x46, 4128), 0x46);
    putPage(kVendorPage, vendorBody(0x47, 32800), 0x47);
    putPage(kVendorPage, vendorBody(0x4B, 16404), 0x4B);
    putPage(kVendorPage, vendorBody(0x4C, 16404), 0x4C);
    putPage(kVendorPage, vendorBody(0x62, 128), 0x62);
    putPage(kVendorPage, vendorBody(0x12, 256), 0x12);
    putGroup1Page(0x3C, group1Body(0x3C, 32));
    putGroup1Page(0x34, group1Body(0x34, 200));
    announceFunctions(false, true);
    const Bytes block(session_.session_id, session_.session_id + 32);
    for (const Call &c : calls()) {
        // Resets the recorded commands so cdbs() and sessions() cover this call alone.
        clear();
        EXPECT_EQ(c.run(), 0) << c.name;
        // Without this, a call that sent nothing would pass the next check by comparing two empty
        // lists.
        EXPECT_FALSE(sessions().empty()) << c.name;
        // One block per command sent, each equal to session_'s 32 bytes.
        EXPECT_EQ(sessions(), std::vector<Bytes>(cdbs().size(), block)) << c.name;
    }
}

// With no page stored, the first page read gets check condition sense key 5, ASC 0x24 (illegal
// request, invalid field in CDB). The call must return that code, send no select, and log its exit
// with that code last.
TEST_F(MaintenanceFrameTest, APageTheArrayRefusesFailsTheCall) {
    startVariant(variants::kQV700);  // no page of the functions stored
    for (const Call &c : calls()) {
        clear();
        // Drops earlier log lines so newLogLines holds only this call's.
        forgetLog();
        EXPECT_EQ(c.run(), QV_CHECK_CONDITION(5, 0x24, 0)) << c.name;
        EXPECT_EQ(selectCount(), 0u) << c.name;
        const std::vector<std::string> lines = newLogLines();
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines.back(), exitLine(c.name, QV_CHECK_CONDITION(5, 0x24, 0)));
    }
}

}  // namespace
