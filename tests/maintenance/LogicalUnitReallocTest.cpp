// LU reallocation, invalidation and restore end to end: the request each
// writes into 3E/36 as read from the array, and the refusals before any page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/maintenance/MaintenanceArray.h"

namespace {

using namespace maintenancetest;

// Adds nothing to MaintenanceTest; it gives these tests their own fixture name.
class LogicalUnitReallocTest : public MaintenanceTest {};

// The page as the array holds it: every byte after the header 0xAA.
Bytes storedRequest() {
    // Bytes after the 4-byte header are all 0xAA, so every byte an operation leaves alone still
    // reads 0xAA in the written page.
    Bytes b = vendorBody(0x36, 32);
    for (std::size_t i = 4; i < b.size(); ++i)
        b[i] = 0xAA;
    return b;
}

TEST_F(LogicalUnitReallocTest, EachOperationWritesItsRequest) {
    struct Case {
        const char *label;
        const VolumeVariant *variant;
        std::function<int()> call;
        std::vector<Patch> request;  // the bytes the request changes
    };
    // Field order as the request bytes show: LU, capacity, new LU. grow writes LU 00 05, capacity
    // 01 02 03 04 and new LU 01 07.
    LUReallocInfo grow = {5, 0x01020304, 0x0107};
    // A capacity of -1 goes out as FF FF FF FF, and a new LU equal to the LU is accepted.
    LUReallocInfo same = {3, -1, 3};  // new LU equal to the LU, all-ones capacity
    LUReallocInfo last = {2047, 7, 65535};
    // Each request starts at byte 7 with its operation: 01 reallocate, 00 invalidate, 02 restore,
    // followed by a 16-bit LU. Only reallocate adds the 32-bit capacity and the 16-bit new LU, so
    // invalidate of 511 writes just 00 01 FF.
    const Case cases[] = {
        {"reallocate",
         &kQV600FormatMode,
         [&] { return QV_LogicalUnitRealloc("array1", &grow); },
         {{7, hex("01 00 05 01 02 03 04 01 07")}}},
        {"reallocate to the same LU",
         &kQV600FormatMode,
         [&] { return QV_LogicalUnitRealloc("array1", &same); },
         {{7, hex("01 00 03 FF FF FF FF 00 03")}}},
        {"reallocate QV600H",
         &variants::kQV600H,
         [&] { return QV_LogicalUnitRealloc("array1", &last); },
         {{7, hex("01 07 FF 00 00 00 07 FF FF")}}},
        {"invalidate",
         &kQV600FormatMode,
         [] { return QV_LogicalUnitInvalid("array1", 511); },
         {{7, hex("00 01 FF")}}},
        {"restore",
         &kQV600FormatMode,
         [] { return QV_LogicalUnitRestore("array1", 0); },
         {{7, hex("02 00 00")}}},
        {"restore QV600H",
         &variants::kQV600H,
         [] { return QV_LogicalUnitRestore("array1", 2047); },
         {{7, hex("02 07 FF")}}},
    };
    // Each case starts a fresh array with the stored page, so selects and log lines from one case
    // never reach the next.
    for (const Case &c : cases) {
        startVariant(*c.variant);
        putPage(kVendorPage, storedRequest(), 0x36);
        EXPECT_EQ(c.call(), 0) << c.label;
        Bytes want = storedRequest();
        // The changed bytes go onto the stored page in order, giving the full page the single MODE
        // SELECT must carry.
        for (const Patch &p : c.request)
            want = patched(want, {p});
        EXPECT_EQ(tail(lastSelectedBody(kVendorPage, 0x36)), tail(want)) << c.label;
        // Exactly one select: the operation writes its request once and sends no second page.
        EXPECT_EQ(selectCount(), 1u) << c.label;
        EXPECT_TRUE(newInnerLines().empty()) << c.label;
    }
}

TEST_F(LogicalUnitReallocTest, RefusalsComeBeforeAnyPage) {
    struct Case {
        const char *label;
        const VolumeVariant *variant;
        std::function<int()> call;
        int want;
        const char *message;  // the API-log error message, or none
    };
    LUReallocInfo badLun = {512, 1, 2};
    LUReallocInfo bigNew = {1, 1, 65536};
    LUReallocInfo negativeNew = {1, 1, -1};
    LUReallocInfo fine = {1, 1, 2};
    // For the QV600 format-mode variant LUs run 0-511 and for the QV600H 0-2047. The new LU must
    // fit 0-65535, since 65536 and -1 are refused while 65535 passes in the reallocate QV600H
    // case. RE500, the null record and the pre-0602 revision are refused without an API-log line,
    // and the QV700 is refused with one naming QV type 4.
    const Case cases[] = {
        {"invalidate -1", &kQV600FormatMode, [] { return QV_LogicalUnitInvalid("array1", -1); },
         QV_ERR_INVALID_PARAMETER, "Outside the effective range(LUN = -1), Range = 0 - 511"},
        {"invalidate max LU", &kQV600FormatMode,
         [] { return QV_LogicalUnitInvalid("array1", 512); }, QV_ERR_INVALID_PARAMETER,
         "Outside the effective range(LUN = 512), Range = 0 - 511"},
        {"restore max LU QV600H", &variants::kQV600H,
         [] { return QV_LogicalUnitRestore("array1", 2048); }, QV_ERR_INVALID_PARAMETER,
         "Outside the effective range(LUN = 2048), Range = 0 - 2047"},
        {"reallocate max LU", &kQV600FormatMode,
         [&] { return QV_LogicalUnitRealloc("array1", &badLun); }, QV_ERR_INVALID_PARAMETER,
         "Outside the effective range(LUN = 512), Range = 0 - 511"},
        {"new LU beyond 16 bits", &kQV600FormatMode,
         [&] { return QV_LogicalUnitRealloc("array1", &bigNew); }, QV_ERR_INVALID_PARAMETER,
         "Invalid Parameter : newlun = 65536"},
        {"new LU -1", &kQV600FormatMode,
         [&] { return QV_LogicalUnitRealloc("array1", &negativeNew); }, QV_ERR_INVALID_PARAMETER,
         "Invalid Parameter : newlun = -1"},
        {"null record", &kQV600FormatMode, [] { return QV_LogicalUnitRealloc("array1", nullptr); },
         QV_ERR_INVALID_PARAMETER, nullptr},
        {"RE500", &variants::kRE500, [] { return QV_LogicalUnitRestore("array1", 1); },
         QV_ERR_UNSUPPORTED_DEVICE, nullptr},
        {"QV700", &variants::kQV700, [] { return QV_LogicalUnitInvalid("array1", 1); },
         QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = 4"},
        {"QV700 reallocate", &variants::kQV700,
         [&] { return QV_LogicalUnitRealloc("array1", &fine); }, QV_ERR_UNSUPPORTED_DEVICE,
         "Unsupported Device : QV Type = 4"},
        {"below 0602", &kQV600Pre602, [&] { return QV_LogicalUnitRealloc("array1", &fine); },
         QV_ERR_UNSUPPORTED_MICRO, nullptr},
        // The LU is checked before the revision.
        {"below 0602, LU -1", &kQV600Pre602, [] { return QV_LogicalUnitRestore("array1", -1); },
         QV_ERR_INVALID_PARAMETER, "Outside the effective range(LUN = -1), Range = 0 - 511"},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        // The page is stored even for refusals, so expectNoPageExchange proves the call stopped
        // before reading it.
        putPage(kVendorPage, storedRequest(), 0x36);
        EXPECT_EQ(c.call(), c.want) << c.label;
        expectNoPageExchange(c.label);
        // A case with no message expects no inner lines at all, not merely a missing error line.
        if (c.message != nullptr) {
            EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(c.want, c.message)}))
                << c.label;
        } else {
            EXPECT_TRUE(newInnerLines().empty()) << c.label;
        }
    }
}

TEST_F(LogicalUnitReallocTest, LogLinesNameTheFunctionAndItsTwoWords) {
    startVariant(kQV600FormatMode);
    putPage(kVendorPage, storedRequest(), 0x36);
    LUReallocInfo info = {1, 1, 2};
    EXPECT_EQ(QV_LogicalUnitRealloc("array1", &info), 0);
    EXPECT_EQ(QV_LogicalUnitInvalid("array1", 7), 0);
    EXPECT_EQ(QV_LogicalUnitRestore("array1", -1), QV_ERR_INVALID_PARAMETER);
    const std::vector<std::string> lines = newLogLines();
    // Two successful calls log entry and exit each, and the refused restore logs entry, error and
    // exit: 2 + 2 + 3 = 7.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], entryLine("QV_LogicalUnitRealloc", {word("array1"), word(&info)}));
    EXPECT_EQ(lines[1], exitLine("QV_LogicalUnitRealloc", 0));
    // The integer argument is logged as a word just as the pointer is for reallocate.
    EXPECT_EQ(lines[2], entryLine("QV_LogicalUnitInvalid", {word("array1"), word(7)}));
    EXPECT_EQ(lines[3], exitLine("QV_LogicalUnitInvalid", 0));
    EXPECT_EQ(lines[4], entryLine("QV_LogicalUnitRestore", {word("array1"), word(-1)}));
    // Index 5 is the restore's error line; only the entry and exit around it are checked here.
    EXPECT_EQ(lines[6], exitLine("QV_LogicalUnitRestore", QV_ERR_INVALID_PARAMETER));
}

}  // namespace
