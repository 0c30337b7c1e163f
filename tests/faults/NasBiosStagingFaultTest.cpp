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

}  // namespace
