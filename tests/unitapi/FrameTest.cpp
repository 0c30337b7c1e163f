// The API-function frame: entry and exit lines, the error line of an argument
// check, and no exception crossing an exported function (0xFFFF with or
// without an exit line, 0xFFFE with an error line).
#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/foundation/ApiGuard.h"
#include "tests/unitapi/UnitApiFixture.h"

namespace {

// Allocations through the non-throwing operator new larger than this fail
// while it is not 0: the registry image is one such allocation.
std::atomic<std::size_t> g_failAbove{0};

}  // namespace

void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
    const std::size_t limit = g_failAbove.load();
    if (limit != 0 && n > limit)
        return nullptr;
    try {
        return ::operator new(n);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using unitapitest::UnitApiTest;
using unitapitest::UnitRecord;
using unitapitest::word;

struct FailLargeAllocations {
    FailLargeAllocations() { g_failAbove = 64 * 1024; }
    ~FailLargeAllocations() { g_failAbove = 0; }
};

using FrameTest = UnitApiTest;

TEST_F(FrameTest, EntryAndExitLinesOfASuccess) {
    writeUnits(
        "A; ; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n"
        "B; g1; LAN; QV600; SINGLE; OFF; 10.0.0.3; \n");
    int count = -1;
    ASSERT_EQ(QV_GetUnitCount(&count), 0);
    EXPECT_EQ(count, 2);
    const std::vector<std::string> expect = {
        " QV_GetUnitCount           Execute " + word(&count) + " ",
        " QV_GetUnitCount           Exit    0x00000000",
    };
    EXPECT_EQ(apilogLines(), expect);
}

TEST_F(FrameTest, ArgumentWordsInOrderAndTheErrorLineBeforeTheExit) {
    writeUnits("A; ; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n");
    UnitParam out;
    const char *name = "Nope";
    EXPECT_EQ(QV_GetUnitParam(name, &out), 4);
    EXPECT_EQ(QV_GetUnitParamTable(-3, nullptr), 258);
    const std::vector<std::string> expect = {
        " QV_GetUnitParam           Execute " + word(name) + " " + word(&out) + " ",
        " < Return = 0x00000004 >: The specified subsystem name is not registered, "
        "unit_name = Nope",
        " QV_GetUnitParam           Exit    0x00000004",
        " QV_GetUnitParamTable      Execute 0xFFFFFFFD 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : unitlist = NULL",
        " QV_GetUnitParamTable      Exit    0x00000102",
    };
    EXPECT_EQ(apilogLines(), expect);
}

// Exhausted memory: 0xFFFF from each function; the count and the table write
// their exit line with it, the others return without one.
TEST_F(FrameTest, ExhaustedMemoryAndTheExitLineRule) {
    writeUnits("A; ; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n");
    int count = -1;
    UnitParam list[2];
    UnitParam one;
    {
        FailLargeAllocations fail;
        EXPECT_EQ(QV_GetUnitCount(&count), 0xFFFF);
        EXPECT_EQ(QV_GetUnitParamTable(2, list), 0xFFFF);
        EXPECT_EQ(QV_GetUnitParam("A", &one), 0xFFFF);
        EXPECT_EQ(QV_UnitDelete("A"), 0xFFFF);
        UnitParam p = UnitRecord("B").hosts(testsupport::unusedLoopbackAddress());
        EXPECT_EQ(QV_UnitAdd(&p), 0xFFFF);
        EXPECT_EQ(QV_UnitChange("A", &p), 0xFFFF);
    }
    EXPECT_EQ(count, -1);
    EXPECT_EQ(frameLines("QV_GetUnitCount").back(),
              " QV_GetUnitCount           Exit    0x0000ffff");
    EXPECT_EQ(frameLines("QV_GetUnitParamTable").back(),
              " QV_GetUnitParamTable      Exit    0x0000ffff");
    EXPECT_EQ(frameLines("QV_GetUnitParam").size(), 1u);  // the entry line only
    EXPECT_EQ(frameLines("QV_UnitDelete").size(), 1u);
    EXPECT_EQ(frameLines("QV_UnitAdd").size(), 1u);
    EXPECT_EQ(frameLines("QV_UnitChange").size(), 1u);
    // Nothing changed, and the functions work again.
    ASSERT_EQ(QV_GetUnitCount(&count), 0);
    EXPECT_EQ(count, 1);
}

TEST_F(FrameTest, OtherExceptionsGiveAnInternalErrorLine) {
    const int rc =
        apiCall("QV_Probe", {apiWord(7)}, [&]() -> int { throw std::runtime_error("boom"); });
    EXPECT_EQ(rc, 0xFFFE);
    const std::vector<std::string> expect = {
        " QV_Probe                  Execute 0x00000007 ",
        " < Return = 0x0000FFFE >: Internal error in QV_Probe",
    };
    EXPECT_EQ(apilogLines(), expect);
}

}  // namespace
