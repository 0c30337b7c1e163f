// QV_GetDriveResponseDiag / QV_SetDriveResponseDiag end to end (page 35):
// validity bits per model and microprogram, the writes of set_mode 0 (mode,
// threshold, SATA bit on QV600 and QV700, valid bit) and set_mode 1 (byte 7
// alone), the value checks and revision gates with their messages, and the
// lines naming a failed unit lookup, controller check or write.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/status/SettingsSupport.h"

namespace {

using namespace settingstest;
using unitapitest::word;

arraysim::ProfileOptions model(const char *name, const char *revision = nullptr) {
    arraysim::ProfileOptions o = statustest::profile(name);
    if (revision != nullptr)
        o.revision = {revision, revision};
    return o;
}

arraysim::ProfileOptions qv700WithoutAutodiag() {
    arraysim::ProfileOptions o = model("QV700");
    o.functionRevision = arraysim::Bytes(128, 0xFF);
    o.functionRevision[5] = 0xFE;  // bit 0x01 off
    return o;
}

// Byte 3 (warning mode) 5A, byte 5 (online verify) 81; byte 6 2B: mode 2,
// SATA diagnosis on, threshold 3, valid bit clear; byte 7 40.
Body page35(const std::string &model) {
    const int size = model.compare(0, 5, "QV700") == 0 ? 128 : 8;
    return body6(0x35, size, {{3, hex("5A 00 81 2B 40")}});
}

using DriveResponseDiagTest = SettingsTest;

// valid: 0x1 always, 0x2 on QV600 and QV700, 0x4 where the auto-diagnosis
// threshold is offered (RE500 from "x5xM", QV600 from "x65C", QV700 by bit
// 0x01 of bitmap byte 5).
TEST_F(DriveResponseDiagTest, ReadPerModel) {
    struct Case {
        const char *label;
        arraysim::ProfileOptions options;
        DriveResponseDiag want;
    };
    const Case cases[] = {
        {"RE500 055M", model("RE500", "055M/A"), {5, 0, 2, 3, 0, 0x40}},
        {"RE500 055L", model("RE500", "055L/A"), {1, 0, 2, 3, 0, 0}},
        {"QV600 065C", model("QV600", "065C/M"), {7, 0, 2, 3, 1, 0x40}},
        {"QV600 065B", model("QV600", "065B/A"), {3, 0, 2, 3, 1, 0}},
        {"QV700", model("QV700"), {7, 0, 2, 3, 1, 0x40}},
        {"QV700 without the feature", qv700WithoutAutodiag(), {3, 0, 2, 3, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        start(c.options);
        storePage(0x35, page35(c.options.model));
        DriveResponseDiag d;
        std::memset(&d, 0x5A, sizeof d);
        ASSERT_EQ(QV_GetDriveResponseDiag("array1", nullptr, &d), 0);
        EXPECT_EQ(std::memcmp(&d, &c.want, sizeof d), 0)
            << d.valid << " " << d.set_mode << " " << d.mode << " " << d.threshold << " "
            << d.sata_diag << " " << d.autodiag_threshold;
    }
}

// set_mode 0 writes byte 6 (the SATA bit only on QV600 and QV700; the valid
// bit set), set_mode 1 byte 7 alone.
TEST_F(DriveResponseDiagTest, WritePerModel) {
    struct Case {
        const char *label;
        arraysim::ProfileOptions options;
        DriveResponseDiag record;
        std::vector<Patch> changed;
    };
    const Case cases[] = {
        {"RE500", model("RE500"), {0, 0, 0, 1, 7, 9}, {{6, hex("89")}}},
        {"QV600", model("QV600"), {0, 0, 1, 2, 0, 9}, {{6, hex("92")}}},
        {"QV700", model("QV700"), {0, 0, 2, 0, 1, 9}, {{6, hex("A8")}}},
        {"QV700 threshold only", model("QV700"), {0, 1, 7, 7, 7, 200}, {{7, hex("C8")}}},
        {"RE500 threshold only", model("RE500"), {0, 1, 0, 0, 0, 1}, {{7, hex("01")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        start(c.options);
        const Body before = page35(c.options.model);
        storePage(0x35, before);
        DriveResponseDiag d = c.record;
        ASSERT_EQ(QV_SetDriveResponseDiag("array1", nullptr, &d), 0);
        ASSERT_EQ(c.changed.size(), 1u);
        EXPECT_EQ(page(0x35), patched(before, {c.changed[0]}));
    }
}

// The values are checked after the controller check and before the page is
// read, as unsigned numbers, in the order set_mode, then the fields of that
// set_mode.
TEST_F(DriveResponseDiagTest, RefusedValues) {
    struct Case {
        const char *label;
        arraysim::ProfileOptions options;
        DriveResponseDiag record;
        const char *message;
    };
    const Case cases[] = {
        {"set_mode 2", model("QV700"), {0, 2, 0, 0, 0, 1}, "Invalid Parameter : set_mode = 2"},
        {"set_mode -1",
         model("QV700"),
         {0, -1, 0, 0, 0, 1},
         "Invalid Parameter : set_mode = 4294967295"},
        {"set_mode 1 without the feature",
         model("QV600", "065B/A"),
         {0, 1, 0, 0, 0, 1},
         "Invalid Parameter : set_mode = 1"},
        {"autodiag 0",
         model("QV700"),
         {0, 1, 9, 9, 9, 0},
         "Invalid Parameter : autodiag_threshold = 0"},
        {"autodiag 256",
         model("RE500"),
         {0, 1, 0, 0, 0, 256},
         "Invalid Parameter : autodiag_threshold = 256"},
        {"mode 3", model("QV600"), {0, 0, 3, 0, 0, 0}, "Invalid Parameter : mode = 3"},
        {"mode -1", model("QV600"), {0, 0, -1, 0, 0, 0}, "Invalid Parameter : mode = -1"},
        {"threshold 4", model("RE500"), {0, 0, 0, 4, 0, 0}, "Invalid Parameter : threshold = 4"},
        {"threshold 7", model("QV700"), {0, 0, 2, 7, 0, 0}, "Invalid Parameter : threshold = 7"},
        {"sata_diag 2", model("QV600"), {0, 0, 0, 0, 2, 0}, "Invalid Parameter : sata_diag = 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        start(c.options);
        storePage(0x35, page35(c.options.model));
        DriveResponseDiag d = c.record;
        mark();
        EXPECT_EQ(QV_SetDriveResponseDiag("array1", nullptr, &d), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(
            linesSinceMark(),
            (std::vector<std::string>{
                entryLine("QV_SetDriveResponseDiag", {word("array1"), "0x00000000", word(&d)}),
                errorLine(258, c.message),
                exitLine("QV_SetDriveResponseDiag", QV_ERR_INVALID_PARAMETER)}));
        EXPECT_EQ(reads(0x35), 0u);
        EXPECT_EQ(writes(), 0u);
    }
    // The SATA switch is not checked on RE500 (nor written).
    start("RE500");
    const Body before = page35("RE500");
    storePage(0x35, before);
    DriveResponseDiag d = {0, 0, 1, 1, 9, 0};
    EXPECT_EQ(QV_SetDriveResponseDiag("array1", nullptr, &d), 0);
    EXPECT_EQ(page(0x35), patched(before, {{6, hex("99")}}));
}

// RE500 below "x5xK" and QV600 below "x6x9/M": 257 with the revision, before
// the page is read.
TEST_F(DriveResponseDiagTest, RevisionGates) {
    struct Case {
        const char *name;
        const char *revision;
    };
    for (const Case &c : {Case{"RE500", "055J/A"}, Case{"QV600", "0658/A"}}) {
        SCOPED_TRACE(c.revision);
        start(model(c.name, c.revision));
        storePage(0x35, page35(c.name));
        DriveResponseDiag d = {0, 0, 0, 0, 0, 1};
        EXPECT_EQ(QV_GetDriveResponseDiag("array1", nullptr, &d), QV_ERR_UNSUPPORTED_MICRO);
        EXPECT_EQ(QV_SetDriveResponseDiag("array1", nullptr, &d), QV_ERR_UNSUPPORTED_MICRO);
        EXPECT_TRUE(
            logged(std::string(" < Return = 0x00000101 >: Unsupported Version : Version = ") +
                   c.revision));
        EXPECT_EQ(reads(0x35), 0u);
    }
}

// A failed unit lookup, controller check or write adds its own line after
// the step's own messages.
TEST_F(DriveResponseDiagTest, FailedStepsAreNamed) {
    start("QV700");
    DriveResponseDiag d = {0, 0, 1, 1, 1, 1};
    mark();
    EXPECT_EQ(QV_GetDriveResponseDiag("nosuch", nullptr, &d), QV_ERR_NOT_REGISTERED);
    std::vector<std::string> lines = linesSinceMark();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2],
              errorLine(QV_ERR_NOT_REGISTERED, "Unit Information get failed : Unitname = nosuch"));

    sim_->erasePage(0, 0x35, 0);
    mark();
    const int rc = QV_SetDriveResponseDiag("array1", nullptr, &d);
    EXPECT_NE(rc, 0);
    lines = linesSinceMark();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], errorLine(rc, "modeSelect failed"));
    EXPECT_EQ(lines.back(), exitLine("QV_SetDriveResponseDiag", rc));

    sim_->setOffline(0, true);
    mark();
    const int down = QV_GetDriveResponseDiag("array1", nullptr, &d);
    EXPECT_NE(down, 0);
    lines = linesSinceMark();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2],
              errorLine(down, "Unit Initialize failed : Unitname = array1"));

    mark();
    EXPECT_EQ(QV_SetDriveResponseDiag("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(
        linesSinceMark(),
        (std::vector<std::string>{
            entryLine("QV_SetDriveResponseDiag", {word("array1"), "0x00000000", "0x00000000"}),
            errorLine(258, "Invalid Parameter : info = NULL"),
            exitLine("QV_SetDriveResponseDiag", QV_ERR_INVALID_PARAMETER)}));
}

}  // namespace
