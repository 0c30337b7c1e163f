// The communication tuning file "lanconf.inf": every key, the value rules,
// the ranges, the split rule, the retry lists and the waits they give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "core/protocol/LanConf.h"
#include "tests/protocol/ProtocolTestUtil.h"

using prototest::makeUnit;

namespace {

// Fixture on HomeTest's home directory. unitWith writes lanconf.inf there before any unit exists,
// so both makeUnit's own read and the second read see that content. The caller gets a unit holding
// the second LanConf, plus its getLanConf code.
class LanConfTest : public testsupport::HomeTest {
  protected:
    // A QV600 LAN unit whose tuning read `content`; its getLanConf result in *rc.
    std::unique_ptr<Unit> unitWith(const std::string &content, int *rc = nullptr, int qvType = 3,
                                   int conn = QV_CONNECT_LAN) {
        // The file must exist before makeUnit, because makeUnit creates and reads a LanConf of its
        // own while the unit is built.
        testsupport::writeFile(homeFile("lanconf.inf"), content);
        auto u = makeUnit(qvType, 0, conn, "127.0.0.1");
        // A second LanConf reads the same file only so that its return code can be captured, which
        // makeUnit discards.
        LanConf *fresh = LanConf::create(u.get());
        int r = fresh->getLanConf();
        if (rc != nullptr) {
            *rc = r;
        }
        // The conf makeUnit installed is deleted, then the freshly read one is set on the unit.
        // The unit's getLanConf then returns the conf whose code was captured.
        delete u->getLanConf();
        UnitTestPeer::setLanConf(*u, fresh);
        return u;
    }
};

using Getter = std::function<long(const LanConf &)>;

// Each getter widens its value to long, so one table of cases can mix lengths, counts, flags and
// waits of differing types.
const Getter kSense = [](const LanConf &c) {
    return static_cast<long>(c.getModeSense_SplitLength());
};
const Getter kSel = [](const LanConf &c) {
    return static_cast<long>(c.getModeSelect_SplitLength());
};
const Getter kCount = [](const LanConf &c) { return static_cast<long>(c.getlan_retryCount()); };
const Getter kInterval = [](const LanConf &c) {
    return static_cast<long>(c.getlan_retryInterval());
};
const Getter kIntervalMs = [](const LanConf &c) {
    return static_cast<long>(c.getlan_retryInterval_ms());
};
const Getter kCountSel = [](const LanConf &c) {
    return static_cast<long>(c.getlan_retryCount_Sel());
};
const Getter kIntervalSel = [](const LanConf &c) {
    return static_cast<long>(c.getlan_retryInterval_Sel());
};
const Getter kConnTimeout = [](const LanConf &c) {
    return static_cast<long>(c.getConnectionTimeout());
};
// Receive wait in milliseconds during a page read (sense mode 1).
const Getter kSenseWaitMs = [](const LanConf &c) {
    // The receive-wait getters are const but their answer depends on the sense mode, so the mode
    // is switched through a const_cast.
    LanConf &m = const_cast<LanConf &>(c);
    m.set_SnsSelMode(1);
    // Seconds and milliseconds are joined into one number: LanTimeout_1=1500 reads back as 1 s and
    // 500 ms, giving 1500.
    long v = c.getSVPRecvTimeOut() * 1000L + c.getSVPRecvTimeOut_ms();
    // Mode 0 is set afterwards whatever mode the conf had before, so later reads of the same conf
    // see the mode-0 wait.
    m.set_SnsSelMode(0);
    return v;
};
const Getter kBatchSelSns = [](const LanConf &c) { return c.getBatchTransMode_ModeSelSns(); };
const Getter kBatchDiag = [](const LanConf &c) { return c.getBatchTransMode_SendRecvDiag(); };
const Getter kCodes = [](const LanConf &c) { return static_cast<long>(c.getRetryCodeCount()); };
const Getter kCodesSel = [](const LanConf &c) {
    return static_cast<long>(c.getRetryCodeCount_Sel());
};

}  // namespace

// With no lanconf.inf in the home every key keeps its default. The sense wait is 200 s, which
// kSenseWaitMs reports as 200000 ms.
TEST_F(LanConfTest, DefaultsWithoutFile) {
    auto u = makeUnit(3, 0, QV_CONNECT_LAN, "127.0.0.1");
    const LanConf &c = *u->getLanConf();
    EXPECT_EQ(c.getModeSense_SplitLength(), 32768u);
    EXPECT_EQ(c.getModeSelect_SplitLength(), 32768u);
    EXPECT_EQ(c.getlan_retryCount(), 3u);
    EXPECT_EQ(c.getlan_retryInterval(), 2u);
    EXPECT_EQ(c.getlan_retryInterval_ms(), 0u);
    EXPECT_EQ(c.getlan_retryCount_Sel(), 1u);
    EXPECT_EQ(c.getlan_retryInterval_Sel(), 2u);
    EXPECT_EQ(c.getConnectionTimeout(), 2u);
    EXPECT_EQ(kSenseWaitMs(c), 200000);
    EXPECT_EQ(c.getSVPSendTimeOut(), 200);
    EXPECT_TRUE(c.isBatchTransMode_ModeSelSns());
    EXPECT_TRUE(c.isBatchTransMode_SendRecvDiag());
    // The default lists are checked index by index, so codes taken from a file have to land after
    // these entries.
    const int codes[] = {4098, 0x40000, 0x60000, 0x70000, 0x1059600};
    ASSERT_EQ(c.getRetryCodeCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.getRetryCode(i), codes[i]);
    }
    const int sel[] = {0x3050007, 0x3050008, 0x305000A};
    ASSERT_EQ(c.getRetryCodeCount_Sel(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.getRetryCode_Sel(i), sel[i]);
    }
    // A LanConf made without a unit also reads the file; a missing file is not an error, so 0
    // comes back.
    std::unique_ptr<LanConf> bare(LanConf::create(nullptr));
    EXPECT_EQ(bare->getLanConf(), 0);  // no file: no error
}

// Each case writes one file, builds a fresh unit and reads one value. The worked numbers show the
// ranges: RetryCount caps at 10, and RetryInterval and RetryInterval(Sel) cap at 60.
// RetryInterval(ms) is cut down to a multiple of 100, at most 900, so 950 gives 900 and 250 gives
// 200. LanTimeout_1 stays within 10..600000 ms and ConnectionTimeout within 0..600.
TEST_F(LanConfTest, EveryKeyAndValueRule) {
    // For split lengths, 1001 becomes 1000 and 4099 becomes 4096, and 20 is raised to the lower
    // bound 32. A lower bound of 34 sends the length back to its 32768 default. Setting one key
    // never changes the other split length.
    struct Case {
        const char *file;
        Getter get;
        long expected;
    } cases[] = {
        // Split lengths and the split rule.
        {"SplitLength(Sense)=1001", kSense, 1000},
        {"SplitLength(Sense)=20", kSense, 32},
        {"SplitLength(Sense_Min)=34\nSplitLength(Sense)=34", kSense, 32768},
        {"SplitLength(Sense_Max)=4096\nSplitLength(Sense)=8000", kSense, 4096},
        {"SplitLength(Sense)=99999", kSense, 32768},
        {"SplitLength(Sel)=4099", kSel, 4096},
        {"SplitLength(Sel_Min)=100\nSplitLength(Sel)=40", kSel, 100},
        {"SplitLength(Sel_Max)=10\nSplitLength(Sel)=5000", kSel, 32},
        {"SplitLength(Sel)=1001", kSense, 32768},  // the other length stays
        // Counts, intervals and their ranges.
        {"RetryCount=50", kCount, 10},
        {"RetryCount=0", kCount, 0},
        {"RetryCount = 4 ; four retries", kCount, 4},
        {"RetryCount=4\t; four retries", kCount, 4},
        {"RetryCount=\t 6 \t", kCount, 6},
        {"RetryCount=-3", kCount, 0},
        {"RetryCount=7\r", kCount, 7},
        {"RetryCountXYZ=5", kCount, 5},  // keys match as prefixes
        {"RetryInterval(ms)=950", kIntervalMs, 900},
        {"RetryInterval(ms)=250", kIntervalMs, 200},
        {"RetryInterval(ms)=250", kInterval, 2},
        {"RetryInterval=61", kInterval, 60},
        {"RetryInterval=0", kInterval, 0},
        {"RetryInterval=99999999999", kInterval, 60},
        {"RetryCount(Sel)=11", kCountSel, 10},
        {"RetryCount(Sel)=0", kCount, 3},
        {"RetryInterval(Sel)=0", kIntervalSel, 0},
        {"RetryInterval(Sel)=70", kIntervalSel, 60},
        {"LanTimeout_1=1500", kSenseWaitMs, 1500},
        {"LanTimeout_1=5", kSenseWaitMs, 10},
        {"LanTimeout_1=700000", kSenseWaitMs, 600000},
        {"ConnectionTimeout=0", kConnTimeout, 0},
        {"ConnectionTimeout=601", kConnTimeout, 600},
        {"BatchTransMode(ModeSelSns)=0", kBatchSelSns, 0},
        {"BatchTransMode(ModeSelSns)=2", kBatchSelSns, 2},
        {"BatchTransMode(SendRecvDiag)=0", kBatchDiag, 0},
        // Values that are not one unsigned decimal number leave the key alone.
        {"RetryCount=0x5", kCount, 3},
        {"RetryCount=+5", kCount, 3},
        {"RetryCount=5 6", kCount, 3},
        {"RetryCount=", kCount, 3},
        {"RetryCount=  ; nothing", kCount, 3},
        {"RetryCount", kCount, 3},
        {"RetryCount=~5", kCount, 3},
        {"RetryCount=5\x01", kCount, 3},
        {"RetryCount=5\xC3\xA9", kCount, 3},
        {" RetryCount=5", kCount, 3},  // the key must begin the line
        {"#RetryCount=5", kCount, 3},
        {"retrycount=5", kCount, 3},
        // The last line of a key wins.
        {"RetryCount=1\nRetryCount=2", kCount, 2},
        // Retry codes: added at once, no duplicates, 0 never, decimal only.
        {"RetryErrorCode=262144", kCodes, 5},
        {"RetryErrorCode=0x70000", kCodes, 5},
        {"RetryErrorCode=-5", kCodes, 5},
        {"RetryErrorCode=0", kCodes, 5},
        {"RetryErrorCode=4294967296", kCodes, 5},
        {"RetryErrorCode=4294967295", kCodes, 6},
        {"RetryErrorCode=18\nRetryErrorCode=18\nRetryErrorCode=19", kCodes, 7},
        {"RetryErrorCode(Sel)=123", kCodesSel, 4},
        {"RetryErrorCode(Sel)=123", kCodes, 5},
    };
    for (const Case &c : cases) {
        int rc = -1;
        // The newline is appended so that every case is read as one complete line.
        auto u = unitWith(std::string(c.file) + "\n", &rc);
        // A rejected value such as 0x5, +5, two numbers, a leading blank or a lower-case key
        // leaves the default 3 and still returns 0, so a bad value is never reported as an error.
        EXPECT_EQ(rc, 0) << c.file;
        EXPECT_EQ(c.get(*u->getLanConf()), c.expected) << c.file;
    }
}

// The five default read codes come first, so the 120 file codes 1001..1120 fill only 95 slots.
// Index 99 is the 95th file code, 1095; 1096 onward are dropped.
TEST_F(LanConfTest, RetryListsHoldAtMostOneHundredCodes) {
    std::string file;
    for (int i = 1; i <= 120; ++i) {
        file += "RetryErrorCode=" + std::to_string(1000 + i) + "\n";
    }
    auto u = unitWith(file);
    EXPECT_EQ(u->getLanConf()->getRetryCodeCount(), 100);
    EXPECT_EQ(u->getLanConf()->getRetryCode(99), 1095);
}

// The 1100-character line stops the read with QV_ERR_FILE_CONTENT, and nothing after it is read:
// RetryCount=7 and code 78 never arrive. RetryCount=5, read before that line, falls back to 3.
// Code 77 and batch mode 0, also read before it, stay in force.
TEST_F(LanConfTest, OverlongLineStopsWith261AndDropsWorkingValues) {
    std::string file = "RetryErrorCode=77\nRetryCount=5\nBatchTransMode(ModeSelSns)=0\n" +
                       std::string(1100, 'x') + "\nRetryCount=7\nRetryErrorCode=78\n";
    int rc = 0;
    auto u = unitWith(file, &rc);
    EXPECT_EQ(rc, QV_ERR_FILE_CONTENT);
    const LanConf &c = *u->getLanConf();
    EXPECT_EQ(c.getlan_retryCount(), 3u);  // the working value was dropped
    EXPECT_EQ(c.getRetryCodeCount(), 6);   // the code taken before stays
    // isRetryPattern answers 0 for a code on the list and 1 for one that is not.
    EXPECT_EQ(c.isRetryPattern(77), 0);
    EXPECT_EQ(c.isRetryPattern(78), 1);
    EXPECT_FALSE(c.isBatchTransMode_ModeSelSns());
    // A long comment line is skipped whole.
    auto v = unitWith("#" + std::string(1100, 'x') + "\nRetryCount=5\n", &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(v->getLanConf()->getlan_retryCount(), 5u);
}

TEST_F(LanConfTest, NoHomeDirectoryGives268) {
    // ScopedEnv removes BRELMOX_HOME for this scope, so getLanConf returns QV_ERR_PATH and every
    // default stays as it was.
    testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
    std::unique_ptr<LanConf> c(LanConf::create(nullptr));
    EXPECT_EQ(c->getLanConf(), QV_ERR_PATH);
    EXPECT_EQ(c->getlan_retryCount(), 3u);
}

// In these cases the read list matches only on LAN units of type 3 and 4, and the write list only
// on type 4 over either connection. 0 means listed; code 0 is never listed.
TEST_F(LanConfTest, RetryPatternsByModelAndLine) {
    struct Case {
        int qvType, conn, code, read, write;
    } cases[] = {
        {3, QV_CONNECT_LAN, 0x40000, 0, 1},
        {3, QV_CONNECT_LAN, 18, 0, 1},
        {3, QV_CONNECT_LAN, 0, 1, 1},
        {3, QV_CONNECT_LAN, 12345, 1, 1},
        {4, QV_CONNECT_LAN, 0x1059600, 0, 1},
        {4, QV_CONNECT_LAN, 0x3050008, 1, 0},
        {4, QV_CONNECT_LAN, 19, 1, 0},
        {4, QV_CONNECT_LAN, 0, 1, 1},
        {2, QV_CONNECT_LAN, 0x40000, 1, 1},
        {4, QV_CONNECT_RS232C, 0x40000, 1, 1},
        {4, QV_CONNECT_RS232C, 0x305000A, 1, 0},
        {3, QV_CONNECT_LAN, 0x305000A, 1, 1},
    };
    for (const Case &c : cases) {
        // Each list gains one file code next to its defaults: 18 for reads and 19 for writes.
        auto v = unitWith("RetryErrorCode=18\nRetryErrorCode(Sel)=19\n", nullptr, c.qvType, c.conn);
        EXPECT_EQ(v->getLanConf()->isRetryPattern(c.code), c.read)
            << c.qvType << "/" << c.conn << "/" << c.code;
        EXPECT_EQ(v->getLanConf()->isRetryPattern_Sel(c.code), c.write)
            << c.qvType << "/" << c.conn << "/" << c.code;
    }
}

// The LanTimeout_1 wait (1 s 500 ms here) applies only in sense mode 1 on a LAN unit of type 3 or
// 4. Mode 0, type 2 or a serial line give 200 s, and the send timeout is 200 s in every case.
TEST_F(LanConfTest, SenseModeWaitOnlyForLanQV600AndLater) {
    struct Case {
        int qvType, conn, mode, seconds, ms;
    } cases[] = {
        {3, QV_CONNECT_LAN, 1, 1, 500},    {4, QV_CONNECT_LAN, 1, 1, 500},
        {3, QV_CONNECT_LAN, 0, 200, 0},    {2, QV_CONNECT_LAN, 1, 200, 0},
        {3, QV_CONNECT_RS232C, 1, 200, 0},
    };
    for (const Case &c : cases) {
        auto u = unitWith("LanTimeout_1=1500\n", nullptr, c.qvType, c.conn);
        LanConf &conf = *u->getLanConf();
        conf.set_SnsSelMode(c.mode);
        EXPECT_EQ(conf.getSVPRecvTimeOut(), c.seconds);
        EXPECT_EQ(conf.getSVPRecvTimeOut_ms(), c.ms);
        EXPECT_EQ(conf.getSVPSendTimeOut(), 200);
        EXPECT_EQ(conf.getSVPSendTimeOut_ms(), 0);
    }
}

// getSplitLength is static, so no home or unit is needed; its arguments are lower bound, upper
// bound and asked length. 150 within 100..200 gives 148. Bounds of 0..99999, or a lower bound
// above the upper one, give 32768.
TEST(LanConfSplit, SplitRule) {
    struct Case {
        unsigned long min, max, value, expected;
    } cases[] = {
        {32, 32768, 1001, 1000},   {32, 32768, 20, 32},       {34, 32768, 34, 32768},
        {0, 99999, 99999, 32768},  {4096, 1024, 2048, 32768}, {100, 200, 150, 148},
        {32, 32768, 32768, 32768},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LanConf::getSplitLength(c.min, c.max, c.value), c.expected)
            << c.min << " " << c.max << " " << c.value;
    }
}

TEST_F(LanConfTest, RetryLinesGoToSvplog) {
    auto u = unitWith("RetryInterval=0\nRetryInterval(ms)=100\n");
    const LanConf &c = *u->getLanConf();
    // lan_retryLog writes the text, the try number and the code as eight hex digits after a LAN
    // tag. A sleep of 0 s and 100 ms writes a start line.
    c.lan_retryLog("Retry ModeSense command", 1, 0x40000);
    c.lan_retrySleep();
    std::string log = testsupport::readFile(logDir() + "/svplog");
    EXPECT_NE(log.find(" LAN  Retry ModeSense command[time=1,code=0x00040000]\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" LAN  Retry sleep start\n"), std::string::npos) << log;
    // No pause at all: no line.
    auto quiet = unitWith("RetryInterval=0\nRetryInterval(ms)=0\nRetryInterval(Sel)=0\n");
    // The log is emptied after the quiet unit is built, so the check covers only the two sleeps.
    // With every interval at 0, neither writes a line.
    testsupport::writeFile(logDir() + "/svplog", "");
    quiet->getLanConf()->lan_retrySleep();
    quiet->getLanConf()->lan_retrySleep_Sel();
    EXPECT_EQ(testsupport::readFile(logDir() + "/svplog"), "");
}
