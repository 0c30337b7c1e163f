// QV_GetUnitCTLPortKind against a simulated array: the frame's unit steps
// (registry, model checks, session block, controller selection) and how each
// controller is reached.
#include <functional>
#include <string>
#include <vector>

#include "tests/unitapi/UnitApiFixture.h"

namespace {

using unitapitest::UnitApiTest;
using unitapitest::word;

using PortKindTest = UnitApiTest;

// Both controllers are registered at the addresses the array listens on, so each one is reached
// directly and reported as CURRENT.
TEST_F(PortKindTest, DualArrayRegisteredByItsAddresses) {
    startArray();
    UnitParam p = arrayRecord("Dual");
    ASSERT_EQ(QV_UnitAdd(&p), 0);
    CTLPortKind kind = {-1, -1};
    ASSERT_EQ(QV_GetUnitCTLPortKind("Dual", nullptr, &kind), 0) << apilog();
    EXPECT_EQ(kind.portkind_ctl0, QV_PORTKIND_CURRENT);
    EXPECT_EQ(kind.portkind_ctl1, QV_PORTKIND_CURRENT);
    const char *name = "Dual";
    // The session argument is null, so the entry line shows its word as 0x00000000 between the
    // name and the output pointer.
    const std::vector<std::string> expect = {
        " QV_GetUnitCTLPortKind     Execute " + word(name) + " 0x00000000 " + word(&kind) + " ",
        " QV_GetUnitCTLPortKind     Exit    0x00000000",
    };
    // The first call also wrote a frame, so only the last two frame lines are compared: the entry
    // and exit of this second call.
    ASSERT_EQ(QV_GetUnitCTLPortKind(name, nullptr, &kind), 0);
    const std::vector<std::string> lines = frameLines("QV_GetUnitCTLPortKind");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), expect);
}

TEST_F(PortKindTest, ControllerKnownUnderAnotherAddress) {
    arraysim::ProfileOptions o;
    // The profile gives controller 1 an address other than the registered one, and the test
    // expects controller 1 as OTHER while controller 0 stays CURRENT.
    o.ipAddress = {{"", "10.9.9.9"}};
    startArray(o);
    UnitParam p = arrayRecord("Moved");
    ASSERT_EQ(QV_UnitAdd(&p), 0);
    CTLPortKind kind = {-1, -1};
    ASSERT_EQ(QV_GetUnitCTLPortKind("Moved", nullptr, &kind), 0);
    EXPECT_EQ(kind.portkind_ctl0, QV_PORTKIND_CURRENT);
    EXPECT_EQ(kind.portkind_ctl1, QV_PORTKIND_OTHER);
}

TEST_F(PortKindTest, SingleControllerArray) {
    // With no second controller, controller 1 comes back as NO_CTL rather than as a failure.
    startArray("QV700", false);
    UnitParam p = arrayRecord("Single");
    ASSERT_EQ(QV_UnitAdd(&p), 0);
    CTLPortKind kind = {-1, -1};
    ASSERT_EQ(QV_GetUnitCTLPortKind("Single", nullptr, &kind), 0);
    EXPECT_EQ(kind.portkind_ctl0, QV_PORTKIND_CURRENT);
    EXPECT_EQ(kind.portkind_ctl1, QV_PORTKIND_NO_CTL);
}

// A dual array registered with controller 0 only (written to the registry).
TEST_F(PortKindTest, ControllerWithoutAHost) {
    startArray();
    // The second host field is empty, so controller 1 exists on the array but has no registered
    // host and is reported as NO_HOST.
    writeUnits("Half; ; LAN; QV700; DUAL; ON; " + host0() + "; \n");
    CTLPortKind kind = {-1, -1};
    ASSERT_EQ(QV_GetUnitCTLPortKind("Half", nullptr, &kind), 0) << apilog();
    EXPECT_EQ(kind.portkind_ctl0, QV_PORTKIND_CURRENT);
    EXPECT_EQ(kind.portkind_ctl1, QV_PORTKIND_NO_HOST);
}

TEST_F(PortKindTest, SerialLineUnit) {
    startArray("QV700", false);
    const std::string tty = sim_->openSerial(0);
    ASSERT_FALSE(tty.empty());
    // An RS unit is registered by its terminal device instead of an address, and its controller 0
    // is expected as OTHER, not CURRENT.
    writeUnits("Line; ; RS; QV700; SINGLE; ON; " + tty + "; \n");
    CTLPortKind kind = {-1, -1};
    ASSERT_EQ(QV_GetUnitCTLPortKind("Line", nullptr, &kind), 0) << apilog();
    EXPECT_EQ(kind.portkind_ctl0, QV_PORTKIND_OTHER);
    EXPECT_EQ(kind.portkind_ctl1, QV_PORTKIND_NO_CTL);
}

// The caller's session block travels to a QV700 that asks for it.
TEST_F(PortKindTest, SessionBlockIsAttached) {
    startArray();
    // Per the comment above the test, this flag makes the simulated array ask for the caller's
    // session block.
    sim_->setFunctionFlags(-1, arraysim::kFnSession);
    writeUnits("Sess; ; LAN; QV700; DUAL; ON; " + host0() + "; " + host1() + "\n");
    QVSessionInfo s;
    // Each of the 32 bytes gets a distinct value, from 0xA0 to 0xBF, so a dropped, shifted or
    // truncated block fails the comparison below.
    for (int i = 0; i < 32; ++i)
        s.session_id[i] = static_cast<unsigned char>(0xA0 + i);
    CTLPortKind kind;
    ASSERT_EQ(QV_GetUnitCTLPortKind("Sess", &s, &kind), 0) << apilog();
    // Waiting for the simulator to go idle makes sure the dialogue is recorded before it is read.
    sim_->waitIdle();
    const std::vector<arraysim::Dialogue> d = sim_->dialogues(0);
    ASSERT_FALSE(d.empty());
    EXPECT_TRUE(d[0].hasSession);
    EXPECT_EQ(d[0].session, arraysim::Bytes(s.session_id, s.session_id + 32));
}

TEST_F(PortKindTest, ResultCodes) {
    startArray();
    struct Case {
        const char *what;
        std::string registry;
        std::function<int(CTLPortKind *)> call;
        int code;
        const char *message;
    };
    // The "not registered" case looks up "dual" against this "Dual" entry and expects code 4, so
    // the name lookup is case-sensitive.
    const std::string dual = "Dual; ; LAN; QV700; DUAL; ON; " + host0() + "; " + host1() + "\n";
    const std::vector<Case> cases = {
        {"null out", dual,
         [](CTLPortKind *) { return QV_GetUnitCTLPortKind("Dual", nullptr, nullptr); }, 258,
         "Invalid Parameter : Info = NULL"},
        {"null name", dual,
         [](CTLPortKind *k) { return QV_GetUnitCTLPortKind(nullptr, nullptr, k); }, 258,
         "Invalid Parameter : name = NULL"},
        {"name over 64 characters", dual,
         [](CTLPortKind *k) {
             // At 65 characters the name is one over the 64-byte limit.
             return QV_GetUnitCTLPortKind(std::string(65, 'n').c_str(), nullptr, k);
         },
         258, "Invalid Parameter : name is over 64 Bytes"},
        {"not registered", dual,
         [](CTLPortKind *k) { return QV_GetUnitCTLPortKind("dual", nullptr, k); }, 4,
         "The specified subsystem name is not registered, name = dual"},
        {"VU350", "Old; ; LAN; VU350; SINGLE; ON; " + host0() + "; \n",
         [](CTLPortKind *k) { return QV_GetUnitCTLPortKind("Old", nullptr, k); }, 279,
         "Unsupported Device : device = 0"},
        {"RE500", "Mid; ; LAN; RE500; SINGLE; ON; " + host0() + "; \n",
         [](CTLPortKind *k) { return QV_GetUnitCTLPortKind("Mid", nullptr, k); }, 279,
         "Unsupported Device : QV Type = 2"},
        {"registered as QV600", "Q6; ; LAN; QV600; DUAL; ON; " + host0() + "; " + host1() + "\n",
         [](CTLPortKind *k) { return QV_GetUnitCTLPortKind("Q6", nullptr, k); }, 5,
         "Illegal Configuration"},
        {"unreachable",
         "Away; ; LAN; QV700; DUAL; ON; " + testsupport::unusedLoopbackAddress() + "; " +
             testsupport::unusedLoopbackAddress() + "\n",
         [](CTLPortKind *k) { return QV_GetUnitCTLPortKind("Away", nullptr, k); }, QV_ERR_CONNECT,
         ""},
    };
    // Each case writes its own registry before calling, so no case depends on the one before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeUnits(c.registry);
        // The output is seeded with -7 so the checks below show that every failing call leaves it
        // untouched.
        CTLPortKind kind = {-7, -7};
        EXPECT_EQ(c.call(&kind), c.code);
        EXPECT_TRUE(logged(c.message)) << apilog();
        EXPECT_EQ(kind.portkind_ctl0, -7);
        EXPECT_EQ(kind.portkind_ctl1, -7);
    }
}

}  // namespace
