// Staging an NNC BIOS set with each file call failing in turn: after a
// failure no staged list and no temporary remain, a success stages the whole
// set.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "features/firmware/NasBiosFirm.h"
#include "tests/faults/FaultLoop.h"
#include "tests/firmware/EncDelivery.h"
#include "tests/support/TestHome.h"

namespace {

using encdelivery::Files;
using microdelivery::snapshot;

class NasBiosStagingFaultTest : public testsupport::HomeTest {
  protected:
    NasBiosStagingFaultTest() : delivery_("nasbios") {
        set_ = {{"nas_bios.inf", "bios_fname=b.bin\ndizo6_fname=d.bin\n"},
                {"b.bin", microdelivery::pattern(200000, 4)},
                {"d.bin", "dizo6"}};
        EXPECT_TRUE(encdelivery::writeFolder(delivery_.path(), set_));
    }
    int stage() {
        std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(delivery_.path().c_str()));
        const int rc = f->getNasBiosFirmFilename();
        return rc != 0 ? rc : f->fileConcat(delivery_.path().c_str());
    }
    Files staged() const { return snapshot(home() + "/nncbios"); }
    testsupport::TempDir delivery_;
    Files set_;
};

TEST_F(NasBiosStagingFaultTest, NoListAndNoTemporaryAfterAFailure) {
    const int faults = faulttest::faultLoop(
        "*", [&] { ASSERT_EQ(QV_CancelNNCBiosFileConcat(), 0); },
        [&] { return stage(); },
        [&](int rc, bool, const std::string &) {
            const Files now = staged();
            if (rc == 0) {
                EXPECT_EQ(now, set_);
            } else {
                EXPECT_EQ(now.count("nas_bios.inf"), 0u);
                for (const auto &f : now)
                    EXPECT_NE(f.first[0], '.') << f.first;
            }
        });
    EXPECT_GT(faults, 5);
}

// Cancelling a staged set with each open, then each unlink, failing in turn.
// A cancel that answers 0 leaves nothing staged; one that fails leaves no
// file unnamed: either the list stays with its whole set (its open or its
// delete failed) or only the file whose delete failed stays.
TEST_F(NasBiosStagingFaultTest, ACancelLeavesNoFileUnnamed) {
    struct Row {
        const char *functions;
        int rc;
    };
    const Row rows[] = {{"open", QV_ERR_NNC_OPEN}, {"unlink", QV_ERR_WRITE}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.functions);
        int listStayed = 0;
        int fileStayed = 0;
        faulttest::faultLoop(
            r.functions,
            [&] {
                ASSERT_EQ(QV_CancelNNCBiosFileConcat(), 0);
                ASSERT_EQ(stage(), 0);
            },
            [&] { return QV_CancelNNCBiosFileConcat(); },
            [&](int rc, bool, const std::string &) {
                const Files now = staged();
                if (rc == 0) {
                    EXPECT_TRUE(now.empty());
                    return;
                }
                EXPECT_EQ(rc, r.rc);
                if (now.count("nas_bios.inf") != 0) {
                    EXPECT_EQ(now, set_);
                    ++listStayed;
                } else {
                    ASSERT_EQ(now.size(), 1u);
                    EXPECT_EQ(now.begin()->second, set_.at(now.begin()->first));
                    ++fileStayed;
                }
            });
        EXPECT_EQ(listStayed, 1);
        EXPECT_EQ(fileStayed, std::string(r.functions) == "unlink" ? 2 : 0);
    }
}

}  // namespace
