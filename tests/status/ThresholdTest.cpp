// QV_GetThreshold / QV_SetThreshold (page 3B) and QV_GetWarningInfo /
// QV_SetWarningInfo (page 35) end to end per model: the thresholds at body
// offsets 26-53 before QV700 and 32-59 on QV700, writes that change exactly
// those bytes (and only the low four bits of page-35 byte 3), and the
// refusals before any exchange with their log lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/status/SettingsSupport.h"

namespace {

using namespace settingstest;
using unitapitest::word;

struct Model {
    const char *name;
    int at;    // first threshold word
    int size;  // page-3B body
};
const Model kModels[] = {{"RE500", 26, 240}, {"QV600", 26, 240}, {"QV700", 32, 240}};

// The fourteen words 0101 ... 0C0C, FFFF, 000E.
const char *const kWords =
    "01 01 02 02 03 03 04 04 05 05 06 06 07 07 08 08 09 09 0A 0A 0B 0B 0C 0C FF FF 00 0E";

Threshold wordsRecord() {
    return Threshold{0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606, 0x0707,
                     0x0808, 0x0909, 0x0A0A, 0x0B0B, 0x0C0C, 0xFFFF, 0x000E};
}

// Bytes 20-65 hold EE where no threshold lies, so a value read at the other
// model's offsets shows; a few bytes elsewhere (prefetch, LAN block) carry
// values a write must keep.
Body page3B(const Model &m) {
    return body6(0x3B, m.size,
                 {{2, hex("11 22 33")},
                  {20, Body(46, 0xEE)},
                  {m.at, hex(kWords)},
                  {207, hex("0A 00 00 01")}});
}

bool sameThreshold(const Threshold &a, const Threshold &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

using ThresholdTest = SettingsTest;

TEST_F(ThresholdTest, ReadPerModel) {
    for (const Model &m : kModels) {
        SCOPED_TRACE(m.name);
        start(m.name);
        storePage(0x3B, page3B(m));
        Threshold t;
        std::memset(&t, 0x5A, sizeof t);
        ASSERT_EQ(QV_GetThreshold("array1", nullptr, &t), 0);
        EXPECT_TRUE(sameThreshold(t, wordsRecord()));
        EXPECT_EQ(writes(), 0u);
    }
    // The frame lines of a successful read: entry and exit only.
    Threshold t;
    mark();
    ASSERT_EQ(QV_GetThreshold("array1", nullptr, &t), 0);
    EXPECT_EQ(linesSinceMark(),
              (std::vector<std::string>{
                  entryLine("QV_GetThreshold", {word("array1"), "0x00000000", word(&t)}),
                  exitLine("QV_GetThreshold", 0)}));
}

// Exactly the 28 threshold bytes change; 65,535 is accepted.
TEST_F(ThresholdTest, WritePerModel) {
    const Threshold values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x1234, 0, 65535};
    for (const Model &m : kModels) {
        SCOPED_TRACE(m.name);
        start(m.name);
        const Body before = page3B(m);
        storePage(0x3B, before);
        Threshold t = values;
        ASSERT_EQ(QV_SetThreshold("array1", nullptr, &t), 0);
        EXPECT_EQ(page(0x3B), patched(before, {{m.at, hex("00 01 00 02 00 03 00 04 00 05 00 06 "
                                                          "00 07 00 08 00 09 00 0A 00 0B 12 34 "
                                                          "00 00 FF FF")}}));
        EXPECT_EQ(writes(), 1u);
        EXPECT_EQ(frameLines("QV_SetThreshold").back(), exitLine("QV_SetThreshold", 0));
    }
}

// A value beyond 16 bits (65,536, or a negative one taken as unsigned) ends
// the call after its entry line: no exit line, nothing sent. A null record
// gives 258 with an exit line and no error line.
TEST_F(ThresholdTest, RefusedValuesSendNothing) {
    start("QV600");
    storePage(0x3B, page3B(kModels[1]));
    struct Case {
        int field;
        int value;
    };
    for (const Case &c : {Case{0, 65536}, Case{13, 65536}, Case{6, -1}}) {
        Threshold t = wordsRecord();
        (&t.mechanical_recover)[c.field] = c.value;
        mark();
        EXPECT_EQ(QV_SetThreshold("array1", nullptr, &t), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(linesSinceMark(),
                  (std::vector<std::string>{
                      entryLine("QV_SetThreshold", {word("array1"), "0x00000000", word(&t)})}))
            << "field " << c.field;
    }
    for (auto fn : {QV_GetThreshold, QV_SetThreshold}) {
        mark();
        EXPECT_EQ(fn("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
        const std::vector<std::string> lines = linesSinceMark();
        ASSERT_EQ(lines.size(), 2u);  // entry and exit, no error line
        EXPECT_NE(lines[1].find("Exit    0x00000102"), std::string::npos) << lines[1];
    }
    EXPECT_TRUE(dialogues(0).empty());
}

// A read that fails leaves the caller's record as it was.
TEST_F(ThresholdTest, FailedReadKeepsTheRecord) {
    start("QV700");
    sim_->erasePage(0, 0x3B, 0);
    Threshold t;
    std::memset(&t, 0x5A, sizeof t);
    const int rc = QV_GetThreshold("array1", nullptr, &t);
    EXPECT_NE(rc, 0);
    for (std::size_t k = 0; k < sizeof t; ++k)
        ASSERT_EQ(reinterpret_cast<unsigned char *>(&t)[k], 0x5A) << k;
    EXPECT_EQ(frameLines("QV_GetThreshold").back(), exitLine("QV_GetThreshold", rc));
}

// The report mode is bits 3-0 of page-35 byte 3: read as they are, written
// without its higher bits, bits 7-4 kept.
TEST_F(ThresholdTest, WarningReportMode) {
    struct Case {
        const char *model;
        int size;
    };
    for (const Case &c : {Case{"RE500", 8}, Case{"QV600", 8}, Case{"QV700", 128}}) {
        SCOPED_TRACE(c.model);
        start(c.model);
        const Body before = body6(0x35, c.size, {{3, hex("A5 00 81 47 0C")}});
        storePage(0x35, before);
        WarningInfo w = {-1};
        ASSERT_EQ(QV_GetWarningInfo("array1", nullptr, &w), 0);
        EXPECT_EQ(w.report_mode, 5);
        w.report_mode = 0x12;
        ASSERT_EQ(QV_SetWarningInfo("array1", nullptr, &w), 0);
        EXPECT_EQ(page(0x35), patched(before, {{3, hex("A2")}}));
    }
    clear();
    mark();
    EXPECT_EQ(QV_SetWarningInfo("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetWarningInfo("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(linesSinceMark(),
              (std::vector<std::string>{
                  entryLine("QV_SetWarningInfo", {word("array1"), "0x00000000", "0x00000000"}),
                  exitLine("QV_SetWarningInfo", QV_ERR_INVALID_PARAMETER),
                  entryLine("QV_GetWarningInfo", {word("array1"), "0x00000000", "0x00000000"}),
                  exitLine("QV_GetWarningInfo", QV_ERR_INVALID_PARAMETER)}));
    EXPECT_TRUE(dialogues(0).empty());
}

}  // namespace
