// Controller restarts of the simulated array in virtual time: the replace
// command takes one controller down for its replace time, lets it answer with
// its running revision still NUL, then runs its next revision; the reboot
// command takes both down, then not ready, then up. Read end to end through a
// unit: a refused controller gives 0x60000.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/foundation/Bytes.h"
#include "core/protocol/SVPModeSelect.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "features/firmware/MicroReplace.h"
#include "pages/ModeParam33.h"
#include "setup/MicroCheck.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"
#include "tests/support/VirtualClock.h"

namespace {

constexpr int kWriteBuffer = 0x3B;

// What page 33 of one controller shows at a moment.
struct View {
    int rc;
    std::string running;  // getCurrentSystemVersion
    std::string pair;     // getPairCTLCurrentSystemVersion
    int result;           // getQVReplaceResult
};

class RestartTest : public testsupport::SimArrayTest {
  protected:
    // A dual array of the model, a checked unit on it (controller 0 current)
    // and its reboot object; refused connections are not retried.
    void start(const std::string &model, arraysim::ProfileOptions options = {}) {
        clock_ = &useVirtualClock();
        writeLanConf("RetryCount=0\n");
        ASSERT_TRUE(startArray(model, true, options));
        unit_ = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
        replace_.reset(MicroReplace::createMicroReplace(unit_.get()));
        clear();
    }
    // Moves virtual time on to `second` after the clock was made.
    void at(long long second) { clock_->advance(std::chrono::seconds(second) - clock_->elapsed()); }
    // Page 33 of controller ctl, read through the unit.
    View view(int ctl) {
        View v = {0, "", "", -1};
        EXPECT_EQ(unit_->setCurrentController(ctl), 0);
        std::unique_ptr<ModeParam33> page(unit_->getModeParam33(&v.rc));
        if (v.rc == 0 && page != nullptr) {
            char text[16] = {};
            page->getCurrentSystemVersion(text);
            v.running = text;
            std::memset(text, 0, sizeof text);
            page->getPairCTLCurrentSystemVersion(text);
            v.pair = text;
            v.result = page->getQVReplaceResult();
        }
        return v;
    }
    // Sends a WRITE BUFFER of the 16 bytes to the current controller: mode 5
    // or mode 4 (enclosure download) with the control byte.
    int writeBuffer(int mode, const std::string &hex, int control) {
        const arraysim::Bytes bytes = arraysim::hex(hex);
        std::unique_ptr<Bytes> data(Bytes::createBytes(static_cast<int>(bytes.size())));
        for (std::size_t i = 0; i < bytes.size(); ++i)
            data->set(static_cast<int>(i), bytes[i]);
        std::unique_ptr<SVPWriteBuffer> op(
            mode == 4
                ? SVPWriteBuffer::createSVPWriteBuffer_Enc(unit_->getInitID(), data.get(), control)
                : SVPWriteBuffer::createSVPWriteBuffer(unit_->getInitID(), data.get(), control));
        return unit_->getSVPUtil()->startConnection(op.get());
    }

    testsupport::VirtualClock *clock_ = nullptr;
    std::unique_ptr<Unit> unit_;
    std::unique_ptr<MicroReplace> replace_;
};

// Replace of controller 1 (sent to controller 0), replace time 210 s, 20 s
// with a NUL revision, replace result 1: the moments of each change. The
// revisions lie at QV700 body 8 and 24, QV600 8 and 24, QV600H 112 and 24;
// the replace result at QV700 body 48, QV600 121.
TEST_F(RestartTest, ReplaceTakesTheControllerThroughItsPhases) {
    struct Model {
        const char *name;
        const char *revision;
        const char *next;
    };
    const Model models[] = {{"QV700", "0712/A01", "0713/B02"},
                            {"QV600", "065C/M", "065D/A"},
                            {"QV600H", "065C/M", "065D/A"}};
    for (const Model &m : models) {
        SCOPED_TRACE(m.name);
        arraysim::ProfileOptions o;
        o.replaceTime = 210;
        o.restartNulSeconds = 20;
        o.replaceResult = {{0, 1}};
        o.nextRevision = {{"", m.next}};
        start(m.name, o);
        const long long t0 =
            std::chrono::duration_cast<std::chrono::seconds>(clock_->elapsed()).count();
        ASSERT_EQ(replace_->replace(1), 0);

        struct Moment {
            long long second;
            int rc1;
            const char *running1;
            int result1;
            const char *pair0;
            int result0;
        };
        const Moment moments[] = {
            {0, QV_ERR_CONNECT, "", -1, "", 0},
            {209, QV_ERR_CONNECT, "", -1, "", 0},
            {210, 0, "", 0, "", 0},
            {229, 0, "", 0, "", 0},
            {230, 0, m.next, 1, m.next, 1},
            {400, 0, m.next, 1, m.next, 1},
        };
        for (const Moment &w : moments) {
            SCOPED_TRACE(w.second);
            at(t0 + w.second);
            const View one = view(1);
            EXPECT_EQ(one.rc, w.rc1);
            EXPECT_EQ(one.running, w.running1);
            EXPECT_EQ(one.result, w.result1);
            const View zero = view(0);
            EXPECT_EQ(zero.rc, 0);
            EXPECT_EQ(zero.running, m.revision);
            EXPECT_EQ(zero.pair, w.pair0);
            EXPECT_EQ(zero.result, w.result0);
        }
    }
}

// The replace wait reads the restarted controller through the other one:
// the first wait of the replace time, polls every 10 s, and the result.
TEST_F(RestartTest, ReplaceWaitEndsWhenTheNewRevisionRuns) {
    struct Case {
        int result;
        int expected;
    };
    const Case cases[] = {{0, 0}, {1, MicroReplace::kReplaceResultBad}};
    for (const Case &c : cases) {
        arraysim::ProfileOptions o;
        o.replaceResult = {{static_cast<std::uint8_t>(c.result), 0}};
        o.nextRevision = {{"0713/B02", ""}};
        start("QV700", o);
        const auto t0 = clock_->elapsed();
        ASSERT_EQ(replace_->replace(0), 0);
        EXPECT_EQ(replace_->getInitWaitTime(), 210);
        EXPECT_EQ(replace_->replaceWaitLoop(0), c.expected);
        EXPECT_EQ(clock_->elapsed() - t0, std::chrono::seconds(230));
        // Polls of controller 1 at 210, 220 and 230 s.
        EXPECT_EQ(pageReads(1, 0x33).size(), 3u);
        EXPECT_TRUE(pageReads(0, 0x33).empty());
    }
}

// The reboot command: both controllers refuse connections for the reboot
// time, then answer "not ready" (0x1029501), then answer.
TEST_F(RestartTest, RebootTakesBothControllersDownThenNotReady) {
    start("QV700");
    sim_->setRebootOfflineMs(330000);
    sim_->setRebootNotReadyMs(60000);
    const long long t0 =
        std::chrono::duration_cast<std::chrono::seconds>(clock_->elapsed()).count();
    ASSERT_EQ(replace_->reboot(0), 0);
    struct Moment {
        long long second;
        int rc;
    };
    const Moment moments[] = {{0, QV_ERR_CONNECT},
                              {329, QV_ERR_CONNECT},
                              {330, QV_CC_CONTROLLER_OK},
                              {389, QV_CC_CONTROLLER_OK},
                              {390, 0}};
    for (const Moment &w : moments) {
        SCOPED_TRACE(w.second);
        at(t0 + w.second);
        EXPECT_EQ(view(0).rc, w.rc);
        EXPECT_EQ(view(1).rc, w.rc);
    }
}

// Enclosure blocks (mode 4), the complete command (byte 1 = 1) and
// microprogram blocks (control 0x00) restart nothing; each is recorded with
// its CDB and data.
TEST_F(RestartTest, BlocksAndTheCompleteCommandRestartNothing) {
    start("QV700");
    const char *const data = "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    ASSERT_EQ(writeBuffer(4, data, 0x40), 0);
    ASSERT_EQ(replace_->completeMicroReplace(1), 0);
    ASSERT_EQ(writeBuffer(5, data, 0x00), 0);
    at(300);
    for (int ctl = 0; ctl < 2; ++ctl) {
        const View v = view(ctl);
        EXPECT_EQ(v.rc, 0) << ctl;
        EXPECT_EQ(v.running, "0712/A01") << ctl;
        EXPECT_EQ(v.pair, "0712/A01") << ctl;
    }
    const std::vector<arraysim::Dialogue> wb = commands(0, kWriteBuffer);
    ASSERT_EQ(wb.size(), 3u);
    const struct {
        const char *cdb;
        const char *data;
    } expected[] = {
        {"3B 04 00 00 00 00 00 00 10 40", data},
        {"3B 05 00 00 00 00 00 00 10 40", "01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"3B 05 00 00 00 00 00 00 10 00", data},
    };
    for (std::size_t i = 0; i < wb.size(); ++i) {
        EXPECT_EQ(arraysim::toHex(arraysim::Bytes(wb[i].cdb.begin(), wb[i].cdb.begin() + 10)),
                  expected[i].cdb);
        EXPECT_EQ(arraysim::toHex(wb[i].dataOut), expected[i].data);
    }
    EXPECT_TRUE(commands(1, kWriteBuffer).empty());
}

}  // namespace
