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
#include "tests/support/RegistryHome.h"

namespace {

using encdelivery::Files;
using microdelivery::snapshot;

class EncStagingFaultTest : public testsupport::RegistryHomeTest {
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

// Cancelling with each removal failing in turn: 265, and the set is either
// still marked complete and whole (the marker stayed) or no longer marked.
TEST_F(EncStagingFaultTest, CancelReportsAnUnremovableFile) {
    ASSERT_EQ(stage(), 0);
    const Files whole = staged();
    const int faults = faulttest::faultLoop(
        "unlink",
        [&] {
            ASSERT_EQ(clearSet(), 0);
            ASSERT_EQ(stage(), 0);
        },
        [&] { return QV_CancelENCMicroFileConcat(); },
        [&](int rc, bool fired, const std::string &) {
            const Files now = staged();
            if (!fired) {
                EXPECT_EQ(rc, 0);
                EXPECT_TRUE(now.empty());
                return;
            }
            EXPECT_EQ(rc, QV_ERR_WRITE);
            if (now.count("completed_qv700_enc") != 0) {
                EXPECT_EQ(now, whole);
            }
        });
    EXPECT_GT(faults, 3);
    EXPECT_TRUE(logged("File delete error, Filename="));
}

}  // namespace
