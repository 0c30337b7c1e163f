// The status API frame as QV_GetUnitCondition and QV_GetUnitInformation run
// it: entry, error and exit lines; the refusals before any exchange; the
// controller selection; the caller's session block; exhausted memory and the
// exit-line rule of each function.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/foundation/Bytes.h"
#include "core/param/ModeParam.h"
#include "features/status/GeneralSendRecvDiagConverter.h"
#include "features/common/StatusFrame.h"
#include "tests/status/StatusSupport.h"
#include "tests/support/NoMemory.h"

namespace {

using namespace statustest;
using testsupport::FailLargeAllocations;
using unitapitest::word;

std::string entry(const char *name, const std::vector<std::string> &words) {
    char head[64];
    std::snprintf(head, sizeof head, " %-25s Execute ", name);
    std::string line = head;
    for (const std::string &w : words)
        line += w + " ";
    return line;
}

std::string exitLine(const char *name, int rc) {
    char line[96];
    std::snprintf(line, sizeof line, " %-25s Exit    0x%08x", name, rc);
    return line;
}

std::string errorLine(int rc, const char *message) {
    char head[48];
    std::snprintf(head, sizeof head, " < Return = 0x%08X >: ", rc);
    return head + std::string(message);
}

using StatusFrameTest = StatusTest;

// A failed argument check: entry line, error line, exit line, in that order,
// and nothing sent.
TEST_F(StatusFrameTest, RefusedArgumentsWriteThreeLinesAndSendNothing) {
    ASSERT_TRUE(startArray("QV700"));
    registerArray();
    UnitCondition cond;
    UnitInformation info;
    QVSessionInfo s = {};
    const char *name = "array1";
    const std::size_t before = apilogLines().size();
    EXPECT_EQ(QV_GetUnitCondition(name, &s, -1, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetUnitInformation(nullptr, nullptr, &info), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetUnitInformation(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetUnitCondition(nullptr, nullptr, 0, &cond), QV_ERR_INVALID_PARAMETER);
    std::vector<std::string> lines = apilogLines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
    const std::vector<std::string> expect = {
        entry("QV_GetUnitCondition", {word(name), word(&s), "0xFFFFFFFF", "0x00000000"}),
        errorLine(258, "Invalid Parameter : info = NULL"),
        exitLine("QV_GetUnitCondition", 258),
        entry("QV_GetUnitInformation", {"0x00000000", "0x00000000", word(&info)}),
        errorLine(258, "Invalid Parameter : unitname = NULL or info = NULL"),
        exitLine("QV_GetUnitInformation", 258),
        entry("QV_GetUnitInformation", {word(name), "0x00000000", "0x00000000"}),
        errorLine(258, "Invalid Parameter : unitname = NULL or info = NULL"),
        exitLine("QV_GetUnitInformation", 258),
        entry("QV_GetUnitCondition", {"0x00000000", "0x00000000", "0x00000000", word(&cond)}),
        errorLine(258, "Invalid Parameter : name = NULL"),
        exitLine("QV_GetUnitCondition", 258),
    };
    EXPECT_EQ(lines, expect);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(dialogues(1).empty());
}

// VU350 and ZI400 registrations are refused by the unit lookup (279), an
// unknown name gives 4: no exchange.
TEST_F(StatusFrameTest, OldModelsAndUnknownNamesBeforeAnyExchange) {
    ASSERT_TRUE(startArray("QV700"));
    for (const char *model : {"VU350", "ZI400"}) {
        SCOPED_TRACE(model);
        writeUnits(std::string("old; ; LAN; ") + model + "; DUAL; ON; " + host0() + "; " + host1() +
                   "\n");
        UnitCondition cond;
        UnitInformation info;
        const int type = std::string(model) == "VU350" ? 0 : 1;
        const std::string message = "Unsupported Device : device = " + std::to_string(type);
        EXPECT_EQ(QV_GetUnitCondition("old", nullptr, -1, &cond), QV_ERR_UNSUPPORTED_DEVICE);
        EXPECT_EQ(QV_GetUnitInformation("old", nullptr, &info), QV_ERR_UNSUPPORTED_DEVICE);
        EXPECT_TRUE(logged(message)) << message;
        EXPECT_EQ(frameLines("QV_GetUnitCondition").back(),
                  exitLine("QV_GetUnitCondition", QV_ERR_UNSUPPORTED_DEVICE));
    }
    UnitCondition cond;
    EXPECT_EQ(QV_GetUnitCondition("nosuch", nullptr, -1, &cond), QV_ERR_NOT_REGISTERED);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(dialogues(1).empty());
}

// The controller: -1, 0 and 1 on a dual array; 1 on a single array and any
// number beyond 1 end in 259.
TEST_F(StatusFrameTest, ControllerSelection) {
    ASSERT_TRUE(startArray("QV700", false));
    registerArray();
    UnitCondition c;
    EXPECT_EQ(QV_GetUnitCondition("array1", nullptr, 0, &c), 0);
    EXPECT_EQ(c.ctl_num, 0);
    clear();
    EXPECT_EQ(QV_GetUnitCondition("array1", nullptr, 1, &c), QV_ERR_CONTROLLER_INVALID);
    EXPECT_TRUE(dialogues(0).empty());

    ASSERT_TRUE(startArray("QV700", true));
    registerArray("dual");
    for (int ctl : {-1, 0, 1}) {
        EXPECT_EQ(QV_GetUnitCondition("dual", nullptr, ctl, &c), 0);
        EXPECT_EQ(c.ctl_num, ctl == 1 ? 1 : 0);
    }
    EXPECT_EQ(QV_GetUnitCondition("dual", nullptr, 2, &c), QV_ERR_CONTROLLER_INVALID);
    EXPECT_EQ(frameLines("QV_GetUnitCondition").back(),
              exitLine("QV_GetUnitCondition", QV_ERR_CONTROLLER_INVALID));
}

// A successful read: entry and exit lines only; on QV700 every exchange of
// the call carries the caller's session block.
TEST_F(StatusFrameTest, SuccessLinesAndTheSessionBlock) {
    ASSERT_TRUE(startArray("QV700"));
    registerArray();
    sim_->setFunctionFlags(-1, arraysim::kFnNo38 | arraysim::kFnSession);
    QVSessionInfo s;
    for (int i = 0; i < 32; ++i)
        s.session_id[i] = static_cast<unsigned char>(0x40 + i);
    UnitInformation info;
    const std::size_t before = apilogLines().size();
    ASSERT_EQ(QV_GetUnitInformation("array1", &s, &info), 0);
    const std::vector<std::string> lines = apilogLines();
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before + 1], exitLine("QV_GetUnitInformation", 0));
    const std::vector<arraysim::Dialogue> reads = pageReads(0, 0x33);
    ASSERT_EQ(reads.size(), 2u);  // the controller check and the converter
    for (const arraysim::Dialogue &d : reads) {
        ASSERT_TRUE(d.hasSession);
        EXPECT_EQ(d.session, arraysim::Bytes(s.session_id, s.session_id + 32));
    }
}

// Exhausted memory: 0xFFFF; QV_GetUnitCondition writes its exit line with
// it, QV_GetUnitInformation none. The caller's records are left alone.
TEST_F(StatusFrameTest, ExhaustedMemoryAndTheExitLineRule) {
    ASSERT_TRUE(startArray("QV700"));
    registerArray();
    UnitCondition cond;
    UnitInformation info;
    std::memset(&cond, 0x5A, sizeof cond);
    std::memset(&info, 0x5A, sizeof info);
    int rcCond = 0;
    int rcInfo = 0;
    {
        FailLargeAllocations fail;  // the registry image is one such allocation
        rcCond = QV_GetUnitCondition("array1", nullptr, -1, &cond);
        rcInfo = QV_GetUnitInformation("array1", nullptr, &info);
    }
    EXPECT_EQ(rcCond, QV_ERR_NO_MEMORY);
    EXPECT_EQ(rcInfo, QV_ERR_NO_MEMORY);
    const std::vector<std::string> c = frameLines("QV_GetUnitCondition");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1], exitLine("QV_GetUnitCondition", 0xFFFF));
    EXPECT_EQ(frameLines("QV_GetUnitInformation").size(), 1u);  // the entry line only
    EXPECT_EQ(reinterpret_cast<unsigned char *>(&cond)[100], 0x5A);
    EXPECT_EQ(reinterpret_cast<unsigned char *>(&info)[100], 0x5A);
    // Working again.
    EXPECT_EQ(QV_GetUnitCondition("array1", nullptr, -1, &cond), 0);
}

}  // namespace

namespace {

// A converter that reads page 39 and writes it back as it came.
class Page39RoundTrip : public SingleStructConverter {
  public:
    Page39RoundTrip() : SingleStructConverter(0x39, 0) {}
    int paramToStruct(ModeParam *) override { return 0; }
    int structToParam(ModeParam *) override { return 0; }
};

// The frame's other two transfers: a write (page read, then MODE SELECT) and
// a diagnostic exchange; a gate's refusal stops the call before the
// controller check.
TEST_F(StatusFrameTest, WriteDiagnosticAndGateSteps) {
    ASSERT_TRUE(startArray("QV600"));
    registerArray();
    sim_->setDiagnosticHandler(0xE5, [](int, std::uint16_t, const arraysim::Bytes &) {
        return arraysim::hex("E5 00 00 02 AB CD");
    });

    const int write = statusApi("QV_Probe", {}, NoMemoryExit::kNone, [&] {
        return runStatusSteps({"array1", nullptr, 0}, StatusTransfer::kWrite, noStatusGate,
                              [](Unit *) { return std::make_unique<Page39RoundTrip>(); });
    });
    EXPECT_EQ(write, 0);
    EXPECT_EQ(commands(0, 0x15).size(), 1u);  // MODE SELECT(6) of page 39

    char *reply = nullptr;
    unsigned int size = 0;
    std::unique_ptr<Bytes> send(Bytes::createBytes(4));
    send->set(0, 0xE5);
    const int diag = statusApi("QV_Probe", {}, NoMemoryExit::kNone, [&] {
        return runStatusSteps(
            {"array1", nullptr, -1}, StatusTransfer::kRead, noStatusGate, [&](Unit *) {
                return std::unique_ptr<GeneralSendRecvDiagConverter>(
                    GeneralSendRecvDiagConverter::create(0xE5, send.get(), &reply, &size));
            });
    });
    EXPECT_EQ(diag, 0);
    ASSERT_EQ(size, 6u);
    EXPECT_EQ(static_cast<unsigned char>(reply[5]), 0xCD);
    std::free(reply);

    clear();
    const int gated = statusApi("QV_Probe", {}, NoMemoryExit::kNone, [&] {
        return runStatusSteps(
            {"array1", nullptr, -1}, StatusTransfer::kRead,
            [](Unit *) { return apiFail(257, "Unsupported Version : probe"); },
            [](Unit *) { return std::make_unique<Page39RoundTrip>(); });
    });
    EXPECT_EQ(gated, 257);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_EQ(apilogLines().back(), exitLine("QV_Probe", 257));
}

}  // namespace
