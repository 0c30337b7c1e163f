// Staging an enclosure firmware delivery with each file call failing in turn:
// a failure leaves no marker and no file of the call (nor a temporary), a
// success the whole set with its marker.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "features/firmware/ENCMicroUpdate.h"
#include "tests/faults/FaultLoop.h"
#include "tests/firmware/EncDelivery.h"
#include "tests/support/TestHome.h"

namespace {

using encdelivery::Files;
using microdelivery::snapshot;

class EncStagingFaultTest : public testsupport::HomeTest {
  protected:
    EncStagingFaultTest() : delivery_("encdelivery") {
        EXPECT_TRUE(encdelivery::writeFolder(delivery_.path(), encdelivery::qv700Delivery()));
    }
    int stage() {
        std::unique_ptr<ENCMicroUpdate> m(ENCMicroUpdate::createENCMicroUpdate(4, 0, 3));
        return m->fileConcat(delivery_.path().c_str());
    }
    int clearSet() {
        std::unique_ptr<ENCMicroUpdate> m(ENCMicroUpdate::createENCMicroUpdate(4, 0, 3));
        return m->fileClear();
    }
    Files staged() const { return snapshot(home() + "/micro_enc"); }
    testsupport::TempDir delivery_;
};

TEST_F(EncStagingFaultTest, NoMarkerAndNoFileOfAFailedStaging) {
    ASSERT_EQ(stage(), 0);
    const Files whole = staged();
    ASSERT_EQ(whole.count("completed_qv700_enc"), 1u);
    const int faults = faulttest::faultLoop(
        "*", [&] { ASSERT_EQ(clearSet(), 0); },
        [&] { return stage(); },
        [&](int rc, bool, const std::string &) {
            const Files now = staged();
            if (rc == 0) {
                EXPECT_EQ(now, whole);
            } else {
                EXPECT_TRUE(now.empty()) << now.begin()->first;
            }
        });
    EXPECT_GT(faults, 10);
}

}  // namespace
