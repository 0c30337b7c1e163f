// QV_GetSATADriveInformation / QV_SetSATADriveInformation (page 3E/48) and
// QV_GetSATADriveRestoration / QV_SetSATADriveRestoration (page 3E/49) end to
// end on QV600, QV600 AT and QV700: the fields of each layout, writes that
// change exactly their bytes and bits, the value checks with their messages,
// and the intermix gate.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/status/SettingsSupport.h"

namespace {

using namespace settingstest;
using unitapitest::word;

struct Model {
    const char *label;
    arraysim::ProfileOptions options;
    int shift;  // 0 QV600, 4 QV700
};

arraysim::ProfileOptions model(const char *name, const char *revision = nullptr,
                               int deviceType = -1) {
    arraysim::ProfileOptions o = statustest::profile(name);
    if (revision != nullptr)
        o.revision = {revision, revision};
    o.deviceType = deviceType;
    return o;
}

std::vector<Model> models() {
    return {{"QV600", model("QV600"), 0},
            {"QV600 AT below x658", model("QV600", "0657/A", 4), 0},
            {"QV700", model("QV700"), 4}};
}

// Sweep on, interval 3, stop 5, unload set and online verify clear (80, with
// bits 6-1 set: 0xFE), compare mode 1, flash time 180, flash I/O 8, reassign
// threshold 50, SMART set (bits 7-1 of its byte set: FF).
Body page48(int d) {
    return body3E(0x48, 256,
                  {{4 + d, hex("01 03 05 FE")},
                   {32 + d, hex("01 00 00 00 00 B4 00 00 00 08")},
                   {64 + d, hex("32 FF")},
                   {200, hex("AB CD")}});
}

using SATADriveTest = SettingsTest;

TEST_F(SATADriveTest, ReadPerModel) {
    for (const Model &m : models()) {
        SCOPED_TRACE(m.label);
        start(m.options);
        storeSubpage(0x48, page48(m.shift));
        storeSubpage(0x49, body3E(0x49, 64, {{12 + m.shift, hex("07")}}));
        SATADriveInformation info;
        std::memset(&info, 0x5A, sizeof info);
        ASSERT_EQ(QV_GetSATADriveInformation("array1", nullptr, &info), 0);
        const SATADriveInformation want = {{1, 3, 5, 1, 0}, {1, 180, 8}, {1, 50}};
        EXPECT_EQ(std::memcmp(&info, &want, sizeof info), 0);
        SATADriveRestoration r = {-1};
        ASSERT_EQ(QV_GetSATADriveRestoration("array1", nullptr, &r), 0);
        EXPECT_EQ(r.collect_copy_times, 7);
    }
}

// A full write changes the sweep bytes, the two bits of the unload/verify
// byte, the flash fields and the SMART bit and threshold; with the sweep off
// the four other sweep fields keep the array's values whatever the record
// holds.
TEST_F(SATADriveTest, WritePerModel) {
    for (const Model &m : models()) {
        SCOPED_TRACE(m.label);
        const int d = m.shift;
        start(m.options);
        const Body before = page48(d);
        storeSubpage(0x48, before);
        SATADriveInformation on = {{1, 6, 7, 0, 1}, {0, 300, 16}, {0, 80}};
        ASSERT_EQ(QV_SetSATADriveInformation("array1", nullptr, &on), 0);
        EXPECT_EQ(subpage(0x48), patched(before, {{5 + d, hex("06 07 7F")},
                                                  {32 + d, hex("00")},
                                                  {36 + d, hex("01 2C")},
                                                  {40 + d, hex("00 10")},
                                                  {64 + d, hex("50 FE")}}));

        storeSubpage(0x48, before);
        SATADriveInformation off = {{2, -1, 99, 7, 7}, {1, 180, 8}, {1, 50}};
        ASSERT_EQ(QV_SetSATADriveInformation("array1", nullptr, &off), 0);
        EXPECT_EQ(subpage(0x48), patched(before, {{4 + d, hex("02")}}));

        const Body before49 = body3E(0x49, 64, {{12 + d, hex("07")}, {40, hex("5A")}});
        storeSubpage(0x49, before49);
        SATADriveRestoration r = {10};
        ASSERT_EQ(QV_SetSATADriveRestoration("array1", nullptr, &r), 0);
        EXPECT_EQ(subpage(0x49), patched(before49, {{12 + d, hex("0A")}}));
    }
}

// Each refused value gives 258 with its message (the "%u" checks compare
// unsigned) and nothing is sent; the reassign threshold is checked whatever
// the SMART switch.
TEST_F(SATADriveTest, RefusedValuesSendNothing) {
    const SATADriveInformation good = {{1, 3, 5, 1, 0}, {1, 180, 8}, {0, 50}};
    struct Case {
        const char *message;
        void (*spoil)(SATADriveInformation &);
    };
    const Case cases[] = {
        {"sweep_valid = 0", [](SATADriveInformation &i) { i.sweep_info.sweep_valid = 0; }},
        {"sweep_valid = 3", [](SATADriveInformation &i) { i.sweep_info.sweep_valid = 3; }},
        {"interval_time = 0", [](SATADriveInformation &i) { i.sweep_info.interval_time = 0; }},
        {"interval_time = 4294967295",
         [](SATADriveInformation &i) { i.sweep_info.interval_time = -1; }},
        {"interval_time = 7", [](SATADriveInformation &i) { i.sweep_info.interval_time = 7; }},
        {"stop_time = 3", [](SATADriveInformation &i) { i.sweep_info.stop_time = 3; }},
        {"stop_time = 8", [](SATADriveInformation &i) { i.sweep_info.stop_time = 8; }},
        {"unload = 2", [](SATADriveInformation &i) { i.sweep_info.unload = 2; }},
        {"onlineVerify = -1", [](SATADriveInformation &i) { i.sweep_info.onlineVerify = -1; }},
        {"compare_mode = 2", [](SATADriveInformation &i) { i.flash_info.compare_mode = 2; }},
        {"drv_flash_time = 0", [](SATADriveInformation &i) { i.flash_info.drv_flash_time = 0; }},
        {"drv_flash_time = 301",
         [](SATADriveInformation &i) { i.flash_info.drv_flash_time = 301; }},
        {"drv_flash_io_count = 17",
         [](SATADriveInformation &i) { i.flash_info.drv_flash_io_count = 17; }},
        {"smart_valid = 2", [](SATADriveInformation &i) { i.smart_info.smart_valid = 2; }},
        {"reassign_thres = 29", [](SATADriveInformation &i) { i.smart_info.reassign_thres = 29; }},
        {"reassign_thres = 81", [](SATADriveInformation &i) { i.smart_info.reassign_thres = 81; }},
    };
    start("QV700");
    const Body before = page48(4);
    storeSubpage(0x48, before);
    storeSubpage(0x49, body3E(0x49, 64, {{16, hex("07")}}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        SATADriveInformation info = good;
        c.spoil(info);
        mark();
        EXPECT_EQ(QV_SetSATADriveInformation("array1", nullptr, &info), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(linesSinceMark(),
                  (std::vector<std::string>{
                      entryLine("QV_SetSATADriveInformation",
                                {word("array1"), "0x00000000", word(&info)}),
                      errorLine(258, std::string("Invalid Parameter : ") + c.message),
                      exitLine("QV_SetSATADriveInformation", QV_ERR_INVALID_PARAMETER)}));
    }
    for (int bad : {0, 11, -1}) {
        SATADriveRestoration r = {bad};
        mark();
        EXPECT_EQ(QV_SetSATADriveRestoration("array1", nullptr, &r), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(linesSinceMark().size(), 2u) << bad;  // no error line
    }
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(subpage(0x48), before);
}

// The intermix gate after the controller check: QV600 (not AT) below "x658"
// 257, RE500 279, each before the page is read; a null record before any
// exchange.
TEST_F(SATADriveTest, GatesAndNullRecords) {
    struct Case {
        arraysim::ProfileOptions options;
        int rc;
        const char *message;
    };
    const Case cases[] = {
        {model("QV600", "0657/A"), QV_ERR_UNSUPPORTED_MICRO,
         "Unsupported Version : Version = 0657/A"},
        {model("RE500"), QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        start(c.options);
        SATADriveInformation info = {};
        SATADriveRestoration r = {1};
        mark();
        EXPECT_EQ(QV_GetSATADriveInformation("array1", nullptr, &info), c.rc);
        EXPECT_EQ(linesSinceMark(),
                  (std::vector<std::string>{entryLine("QV_GetSATADriveInformation",
                                                      {word("array1"), "0x00000000", word(&info)}),
                                            errorLine(c.rc, c.message),
                                            exitLine("QV_GetSATADriveInformation", c.rc)}));
        EXPECT_EQ(QV_SetSATADriveInformation("array1", nullptr, &info), c.rc);
        EXPECT_EQ(QV_GetSATADriveRestoration("array1", nullptr, &r), c.rc);
        EXPECT_EQ(QV_SetSATADriveRestoration("array1", nullptr, &r), c.rc);
        EXPECT_EQ(subpageReads(0x48) + subpageReads(0x49), 0u);
    }
    start("QV700");
    EXPECT_EQ(QV_GetSATADriveInformation("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_SetSATADriveInformation("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetSATADriveRestoration("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_SetSATADriveRestoration("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(dialogues(0).empty());
}

}  // namespace
