// QV_GetDiskDriveRestoration / QV_SetDiskDriveRestoration end to end per
// model (page 36): the restoration-mode code, both inhibit bits from bit 0x80
// of the record, the QV700 spare-mode and copy-back-for-all-units bits (the
// latter only where the microprogram offers it), and the refused values that
// leave the array unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "features/status/DriveRestorationConverter.h"
#include "tests/status/SettingsSupport.h"

namespace {

using namespace settingstest;
using unitapitest::word;

// Byte 2 B5: copy-back inhibit, dynamic sparing 0x30, bit 0x04 (the QV700
// copy-back switch), bit 0x01; byte 3 FB: code B (mode 2); recovery blocks
// 0x1234; byte 6 AA (no field); interval 0x3C. 128 bytes on QV700, else 8.
Body page36(const std::string &model) {
    const int size = model.compare(0, 5, "QV700") == 0 ? 128 : 8;
    return body6(0x36, size, {{2, hex("B5 FB 12 34 AA 3C")}});
}

arraysim::ProfileOptions withoutCopyBackSwitch() {
    arraysim::ProfileOptions o = statustest::profile("QV700");
    o.functionRevision = arraysim::Bytes(128, 0xFF);
    o.functionRevision[4] = 0xFB;  // bit 0x04 off
    return o;
}

using DriveRestorationTest = SettingsTest;

TEST(DriveRestorationMode, CodeAndRecord) {
    struct Case {
        int code, mode;
    };
    const Case reads[] = {{0x0, 255}, {0x1, 255}, {0x2, 0}, {0xA, 0},
                          {0x3, 1},   {0x7, 1},   {0xB, 2}, {0xF, 2}};
    for (const Case &c : reads)
        EXPECT_EQ(restorationModeOf(c.code), c.mode) << c.code;
    EXPECT_EQ(restorationCodeOf(0), 0x2);
    EXPECT_EQ(restorationCodeOf(1), 0x3);
    EXPECT_EQ(restorationCodeOf(2), 0xB);
    for (int bad : {-1, 3, 255})
        EXPECT_EQ(restorationCodeOf(bad), -1) << bad;
}

// RE500 and QV600 fill the five common fields and leave the QV700 fields as
// the caller had them; QV700 zeroes the record first and adds the spare mode
// and, where offered, the copy-back switch.
TEST_F(DriveRestorationTest, ReadPerModel) {
    struct Case {
        const char *label;
        arraysim::ProfileOptions options;
        int sparemode, noCopyback;
    };
    const int kept = 0x5A5A5A5A;
    const Case cases[] = {
        {"RE500", statustest::profile("RE500"), kept, kept},
        {"QV600", statustest::profile("QV600"), kept, kept},
        {"QV700", statustest::profile("QV700"), 0, 1},
        {"QV700 without the switch", withoutCopyBackSwitch(), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        start(c.options);
        storePage(0x36, page36(c.options.model));
        DiskDriveRestoration r;
        std::memset(&r, 0x5A, sizeof r);
        ASSERT_EQ(QV_GetDiskDriveRestoration("array1", nullptr, &r), 0);
        EXPECT_EQ(r.mode, 2);
        EXPECT_EQ(r.restoration, 0x80);
        EXPECT_EQ(r.dynamic_sparing, 0x30);
        EXPECT_EQ(r.interval, 0x3C);
        EXPECT_EQ(r.unit_size, 0x1234);
        EXPECT_EQ(r.sparemode, c.sparemode);
        EXPECT_EQ(r.no_copyback_allunit, c.noCopyback);
    }
}

// Each write changes only its bits of bytes 2 and 3 and the bytes 4-5 and 7.
TEST_F(DriveRestorationTest, WritePerModel) {
    struct Case {
        const char *label;
        arraysim::ProfileOptions options;
        DiskDriveRestoration record;
        const char *bytes2to7;
    };
    const Case cases[] = {
        // 0x80 sets both inhibits; bits 0x0F of byte 2 stay as read.
        {"RE500",
         statustest::profile("RE500"),
         {1, 0x80, 0x10, 30, 0x0400, 1, 1},
         "D5 F3 04 00 AA 1E"},
        {"QV600", statustest::profile("QV600"), {0, 0x80, 0x20, 0, 0, 0, 0}, "E5 F2 00 00 AA 00"},
        // 0x40 touches neither inhibit (both cleared); spare mode on, switch off.
        {"QV700",
         statustest::profile("QV700"),
         {2, 0x40, 0x30, 255, 65535, 1, 0},
         "39 FB FF FF AA FF"},
        // Without the switch its bit stays as read, whatever the record says.
        {"QV700 without the switch",
         withoutCopyBackSwitch(),
         {0, 0, 0, 1, 1, 0, 7},
         "05 F2 00 01 AA 01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        start(c.options);
        const Body before = page36(c.options.model);
        storePage(0x36, before);
        DiskDriveRestoration r = c.record;
        ASSERT_EQ(QV_SetDiskDriveRestoration("array1", nullptr, &r), 0);
        EXPECT_EQ(page(0x36), patched(before, {{2, hex(c.bytes2to7)}}));
        EXPECT_EQ(writes(), 1u);
    }
}

// Refused records leave the array unchanged: a mode other than 0-2 (RE500
// and QV600 without a message, QV700 with one), an interval or a unit size
// out of range, and on QV700 with the switch a no_copyback_allunit other
// than 0 or 1 (refused before the page is read).
TEST_F(DriveRestorationTest, RefusedRecordsSendNothing) {
    struct Case {
        const char *model;
        DiskDriveRestoration record;
        const char *message;  // "" none
        bool pageRead;
    };
    const Case cases[] = {
        {"RE500", {255, 0, 0, 0, 0, 0, 0}, "", true},
        {"QV600", {0, 0, 0, 256, 0, 0, 0}, "", true},
        {"QV600", {0, 0, 0, -1, 0, 0, 0}, "", true},
        {"QV600", {1, 0, 0, 0, 65536, 0, 0}, "", true},
        {"QV700", {255, 0, 0, 0, 0, 0, 0}, "Invalid Parameter : mode = 255", true},
        {"QV700", {0, 0, 0, 0, -1, 0, 0}, "", true},
        {"QV700", {0, 0, 0, 0, 0, 0, 2}, "Invalid Parameter : no_copyback_allunit = 2", false},
        {"QV700",
         {0, 0, 0, 0, 0, 0, -1},
         "Invalid Parameter : no_copyback_allunit = 4294967295",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.message);
        start(c.model);
        const Body before = page36(c.model);
        storePage(0x36, before);
        DiskDriveRestoration r = c.record;
        mark();
        EXPECT_EQ(QV_SetDiskDriveRestoration("array1", nullptr, &r), QV_ERR_INVALID_PARAMETER);
        std::vector<std::string> want = {
            entryLine("QV_SetDiskDriveRestoration", {word("array1"), "0x00000000", word(&r)})};
        if (c.message[0] != '\0')
            want.push_back(errorLine(258, c.message));
        want.push_back(exitLine("QV_SetDiskDriveRestoration", QV_ERR_INVALID_PARAMETER));
        EXPECT_EQ(linesSinceMark(), want);
        EXPECT_EQ(reads(0x36), c.pageRead ? 1u : 0u);
        EXPECT_EQ(writes(), 0u);
        EXPECT_EQ(page(0x36), before);
    }
}

TEST_F(DriveRestorationTest, NullRecordBeforeAnyExchange) {
    start("QV700");
    for (auto fn : {QV_GetDiskDriveRestoration, QV_SetDiskDriveRestoration}) {
        mark();
        EXPECT_EQ(fn("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(linesSinceMark().size(), 2u);  // entry and exit, no error line
    }
    EXPECT_TRUE(dialogues(0).empty());
}

}  // namespace
