// The frame of QV_GetStatisticalInformation (refusals, the record's zeroing)
// and QV_GetIntegrationStatisInfo.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/statistics/StatisticsFixture.h"

namespace {

using stattest::allBytes;
using stattest::record;

std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

class StatisticsApiTest : public stattest::StatisticsTest {};

// A NULL record is refused before the registry is read (there is none here:
// a lookup would give another code): the entry and exit lines only.
TEST_F(StatisticsApiTest, NullRecordIsRefusedFirst) {
    EXPECT_EQ(QV_GetStatisticalInformation("nosuch", nullptr, 0x1A5, nullptr), 258);
    const std::vector<std::string> log = lines(apilog());
    ASSERT_EQ(log.size(), 2u) << apilog();
    EXPECT_TRUE(contains(log[0], " QV_GetStatisticalInformation Execute 0x"));
    EXPECT_TRUE(contains(log[0], " 0x00000000 0x000001A5 0x00000000 ")) << log[0];
    EXPECT_TRUE(contains(log[1], " QV_GetStatisticalInformation Exit    0x00000102")) << log[1];
}

// Refusals of the unit step leave the caller's record as it was.
TEST_F(StatisticsApiTest, UnitRefusalsLeaveTheRecord) {
    ASSERT_TRUE(startArray("RE500", false));
    struct Case {
        const char *what;
        const char *registry;
        const char *name;
        int code;
        const char *message;
    };
    const std::string host = host0();
    const std::string vu350 = "Old; ; LAN; VU350; SINGLE; ON; " + host + "; \n";
    const Case cases[] = {
        {"VU350", vu350.c_str(), "Old", 279, "Unsupported Device : device = 0"},
        {"null name", vu350.c_str(), nullptr, 258, "Invalid Parameter : name = NULL"},
        {"not registered", vu350.c_str(), "New", 4, "name = New"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeUnits(c.registry);
        clear();
        auto info = record(0xA5);
        EXPECT_EQ(QV_GetStatisticalInformation(c.name, nullptr, 0, info.get()), c.code);
        EXPECT_TRUE(logged(c.message)) << apilog();
        EXPECT_TRUE(allBytes(*info, 0xA5));
        EXPECT_TRUE(dialogues(0).empty());
    }
}

// When no controller can be selected the record is still zeroed and the
// selection's code returned; nothing but the selection is sent.
TEST_F(StatisticsApiTest, FailedSelectionZeroesTheRecord) {
    startRE500("0508/A");
    sim_->setOffline(0, true);
    sim_->setOffline(1, true);
    auto info = record(0xA5);
    EXPECT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), QV_ERR_CONNECT);
    EXPECT_TRUE(allBytes(*info, 0));
}

// A QV700 whose page 33 reports device type 3 (no statistics classes; the
// registration would refuse it, so the registry is written here) is refused
// by the controller selection: record zero, no statistics page asked.
TEST_F(StatisticsApiTest, QV700DeviceTypeWithoutClassesIsRefused) {
    arraysim::ProfileOptions o;
    o.model = "QV700";
    o.deviceType = 3;
    ASSERT_TRUE(startArray(o, true));
    writeUnits("array1; ; LAN; QV700; DUAL; ON; " + host0() + "; " + host1() + "\n");
    auto info = record(0xA5);
    EXPECT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 279);
    EXPECT_TRUE(logged("Device Type=0x00000003")) << apilog();
    EXPECT_TRUE(allBytes(*info, 0));
    EXPECT_TRUE(commands(0, 0xE1).empty());
    EXPECT_TRUE(commands(1, 0xE1).empty());
    EXPECT_FALSE(pageReads(0, 0x33).empty());  // the selection ran
}

TEST_F(StatisticsApiTest, IntegrationStatisInfoOnlyLogs) {
    startRE500("0508/A");
    EXPECT_EQ(QV_GetIntegrationStatisInfo(nullptr, nullptr, nullptr), 0);
    const std::vector<std::string> log = lines(apilog());
    ASSERT_GE(log.size(), 2u);
    EXPECT_TRUE(contains(log[log.size() - 2],
                         " QV_GetIntegrationStatisInfo Execute 0x00000000 0x00000000 0x00000000 "))
        << log[log.size() - 2];
    EXPECT_TRUE(contains(log.back(), " QV_GetIntegrationStatisInfo Exit    0x00000000"));
    char buffer[16] = {};
    EXPECT_EQ(QV_GetIntegrationStatisInfo("array1", nullptr, buffer), 0);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(dialogues(1).empty());
}

}  // namespace
