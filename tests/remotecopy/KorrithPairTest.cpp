// The Korrith pair lists end to end on the three QV700 models: the
// synchronous pairs (3E/68), the asynchronous pairs with their consistency
// groups (3E/C0, 3E/C3), and the gates of the four Korrith functions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/remotecopy/RemoteCopyPages.h"

namespace {

using namespace remotecopytest;

// Byte 2, bit 0x10 of the function revision: asynchronous Korrith.
const testsupport::FunctionBit kAsyncBit = {2, 0x10};

// Tests the Korrith pair reads on the three QV700 models with simulated vendor pages: the
// synchronous list from 3E/68, and the asynchronous list from 3E/C0 with its consistency groups
// from 3E/C3. It also covers the refusals of all four Korrith functions. Each test starts a model,
// puts page bodies built by the RemoteCopyPages helpers, calls the API and compares each returned
// entry through a describe function that prints every field on one line. Records are pre-filled
// with 0x5A, so allZero on the unused tail shows that the call zeroes the entries it does not
// fill.
class KorrithPairTest : public testsupport::VolumeArrayTest {
  protected:
    // The model with 32-bit lengths (its pair pages pass 64 KiB).
    void startModel(const QV700Sizes &m, arraysim::ProfileOptions o = {}) {
        startVariant(*m.variant, o);
        announceFunctions(true, false);
    }

    // The record is filled with 0x5A before the call so that fields the call leaves alone stand
    // out. want is the expected return code. An EXPECT rather than an ASSERT lets the caller still
    // inspect the record after a failure.
    std::unique_ptr<KorrithPairInformation> readSync(int want = 0) {
        std::unique_ptr<KorrithPairInformation> info(new KorrithPairInformation);
        std::memset(info.get(), 0x5A, sizeof *info);
        EXPECT_EQ(QV_GetKorrithPairInformation("array1", nullptr, info.get()), want)
            << variant().label;
        return info;
    }

    std::unique_ptr<KorrithAsyncPairInformation> readAsync(int want = 0) {
        std::unique_ptr<KorrithAsyncPairInformation> info(new KorrithAsyncPairInformation);
        std::memset(info.get(), 0x5A, sizeof *info);
        EXPECT_EQ(QV_GetKorrithAsyncPairInformation("array1", nullptr, info.get()), want)
            << variant().label;
        return info;
    }
};

// The serial goes through text with the field's size, since an 8-character serial fills the field
// with no terminating NUL.
std::string describe(const KorrithLuInfo &e) {
    return std::to_string(e.support_index) + " " + std::to_string(e.valid_index) + " LU " +
           std::to_string(e.lun) + " status " + std::to_string(e.pair_status) + " attr " +
           std::to_string(e.pair_attr) + " rate " + std::to_string(e.changed_rate) + " '" +
           text(e.remote_serial, sizeof e.remote_serial) + "' " + std::to_string(e.remote_lu);
}

// Prints the synchronisation time as decoded, so a BCD year byte 07 shows as 2007.
std::string describe(const KorrithAsyncLuInfo &e) {
    const DateTime &t = e.synchronized_time;
    return "LU " + std::to_string(e.lun) + " status " + std::to_string(e.pair_status) + " attr " +
           std::to_string(e.pair_attr) + " ctg " + std::to_string(e.ctg_num) + " size " +
           std::to_string(e.lu_capacity) + " remote " + std::to_string(e.remote_lu) + " '" +
           text(e.remote_serial, sizeof e.remote_serial) + "' valid " +
           std::to_string(e.member_valid) + " sync " + std::to_string(e.synchronized_rate) +
           " diffcap " + std::to_string(e.difference_capacity) + " diffrate " +
           std::to_string(e.difference_rate) + " time " + std::to_string(t.year) + "-" +
           std::to_string(t.month) + "-" + std::to_string(t.day) + " " + std::to_string(t.hour) +
           ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

// The lapsed and predicted times share one format through the lambda.
std::string describe(const KorrithAsyncCTGCTLInfo &e) {
    auto time = [](const QVApiTime &t) {
        return std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
               std::to_string(t.second);
    };
    return "valid " + std::to_string(e.ctg_valid) + " lapsed " + time(e.lapsed_time) + " remains " +
           std::to_string(e.remains_difference) + " rate " + std::to_string(e.rate_status) + "/" +
           std::to_string(e.transfer_rate) + " prediction " + std::to_string(e.prediction_status) +
           " " + time(e.prediction_time);
}

// Used on the entries after the last pair, which the call must zero rather than leave at 0x5A.
bool allZero(const void *p, std::size_t n) {
    const unsigned char *b = static_cast<const unsigned char *>(p);
    for (std::size_t k = 0; k < n; ++k) {
        if (b[k] != 0) {
            return false;
        }
    }
    return true;
}

// Pairs at the first, a middle and the last LU of each model, one LU with
// data but status 0 (no pair), a full 8-character serial and a short one.
// The array lacks the asynchronous feature: the synchronous read works.
TEST_F(KorrithPairTest, SyncPairsDenseByLu) {
    // The asynchronous bit is cleared in each model's function revision, and the synchronous read
    // still succeeds.
    for (const QV700Sizes &m : kQV700Sizes) {
        arraysim::ProfileOptions o;
        o.functionRevision = functionBitsOff({kAsyncBit});
        startModel(m, o);
        // The highest LU number of the model, for example 2047 on the QV700, whose record ends the
        // page.
        const int last = m.maxLU - 1;
        // LU 3 has data but status 0, so it must not become an entry. LU 5's serial "AB" is
        // NUL-padded to 8 bytes.
        putPage(kVendorPage,
                syncPairsBody(m.syncPairs, {{0, 0x01, 0x00, "SN123456", 0x1234, 0},
                                            {3, 0x00, 0x05, "NOPAIR00", 7, 9},
                                            {5, 0x23, 0x81, "AB", 0xFFFF, 100},
                                            {last, 0xFF, 0xFF, "87654321", 1, 255}}),
                kSyncPairs);
        const char *name = "array1";
        std::unique_ptr<KorrithPairInformation> info(new KorrithPairInformation);
        std::memset(info.get(), 0x5A, sizeof *info);
        forgetLog();
        ASSERT_EQ(QV_GetKorrithPairInformation(name, nullptr, info.get()), 0) << m.variant->label;
        EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                     entryLine("QV_GetKorrithPairInformation",
                                               {word(name), word(nullptr), word(info.get())}),
                                     exitLine("QV_GetKorrithPairInformation", 0)}));
        // There are four records but only three pairs, because LU 3 is dropped.
        EXPECT_EQ(info->pair_count, 3) << m.variant->label;
        // Entries are packed in LU order rather than placed at their LU index. 63 63 are the
        // support and valid indices, 0x1234 prints as 4660 and 0xFFFF as 65535.
        const std::vector<std::string> want = {
            "63 63 LU 0 status 1 attr 0 rate 0 'SN123456' 4660",
            "63 63 LU 5 status 35 attr 129 rate 100 'AB' 65535",
            "63 63 LU " + std::to_string(last) + " status 255 attr 255 rate 255 '87654321' 1",
        };
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(describe(info->lu[k]), want[k]) << m.variant->label;
        }
        EXPECT_TRUE(allZero(&info->lu[3], sizeof(KorrithLuInfo) * (QV_KORRITH_LU_MAX - 3)))
            << m.variant->label;
        // Only the pair page was read after the controller check.
        EXPECT_EQ(readCdbs(kVendorPage).size(), 1u) << m.variant->label;
    }
}

// A QV700 reporting more LUs than its page holds: the walk ends with the
// page's records (no entries made of bytes beyond it).
TEST_F(KorrithPairTest, SyncWalkEndsWithThePage) {
    arraysim::ProfileOptions o;
    // The QV700 page only has room for 2048 records: 8 + 40 x 2048 = 81,928 bytes.
    o.page33Fields = {testsupport::page33At(224, "10 00")};  // 4,096 LUs
    startModel(kQV700Sizes[0], o);
    putPage(
        kVendorPage,
        syncPairsBody(kQV700Sizes[0].syncPairs, {{0, 2, 0, "A", 1, 0}, {2047, 3, 0, "B", 2, 0}}),
        kSyncPairs);
    std::unique_ptr<KorrithPairInformation> info = readSync();
    // LU 2047, the last record on the page, is still read, and nothing past it is.
    EXPECT_EQ(info->pair_count, 2);
    EXPECT_EQ(info->lu[1].lun, 2047);
    EXPECT_TRUE(allZero(&info->lu[2], sizeof(KorrithLuInfo) * (QV_KORRITH_LU_MAX - 2)));
}

// Member values by their valid bits; the synchronisation time from BCD;
// the consistency groups by valid flag, rate status and prediction status.
TEST_F(KorrithPairTest, AsyncPairsAndGroups) {
    // A BCD time: year 07 (2000 + 7), month 12, day 31, 23:59:58.
    const Bytes time = hex("07 12 31 23 59 58");
    for (const QV700Sizes &m : kQV700Sizes) {
        startModel(m);
        const int last = m.maxLU - 1;
        // The member-valid masks are 0x05 for LU 1, 0x0F for LU 7, 0x0A for LU 9 and 0x00 for the
        // last LU. LU 2 has status 0 and is no pair.
        putPage(kVendorPage,
                asyncPairsBody(m.asyncPairs,
                               {{1, 0x11, 0x02, 3, 0x0102, "REMOTE01", time, 0x05, 50, 0x89ABCDEF,
                                 60, 0x00100000},
                                {2, 0x00, 0x02, 3, 9, "NOPAIR00", time, 0x0F, 1, 2, 3, 4},
                                {7, 0x12, 0x00, 15, 0xFFFF, "X", time, 0x0F, 100, 7, 80, 1},
                                {9, 0x13, 0x01, 0, 4, "ABCDEFGH", time, 0x0A, 5, 6, 7, 8},
                                {last, 0xFF, 0xFF, 255, 0, "LAST", time, 0x00, 5, 6, 7, 9}}),
                kAsyncPairs);
        putPage(kVendorPage,
                groupsBody({
                    {0, 0, 1, 0x10000, hex("01 02 03"), 1, 500, 1, hex("04 05 06")},
                    {0, 1, 0x80, 7, hex("17 3B 3A"), 2, 600, 4, hex("0A 0B 0C")},
                    {3, 0, 0, 99, hex("01 01 01"), 1, 700, 1, hex("02 02 02")},
                    {15, 1, 1, 0xFFFFFFFF, hex("00 00 01"), 0, 800, 2, hex("03 03 03")},
                    {16, 0, 1, 5, hex("05 05 05"), 1, 900, 1, hex("06 06 06")},
                }),
                kGroups);
        std::unique_ptr<KorrithAsyncPairInformation> info = readAsync();
        EXPECT_EQ(info->pair_count, 4) << m.variant->label;
        // Mask bit 0x01 gates the sync rate and 0x04 the difference capacity. 0x02 and 0x08
        // together give the difference rate and the time, as LU 9 shows, and LU 1 has neither. The
        // LU size, remote LU and serial appear whatever the mask. 0x89ABCDEF prints signed as
        // -1985229329.
        const std::vector<std::string> want = {
            "LU 1 status 17 attr 2 ctg 3 size 1048576 remote 258 'REMOTE01' valid 5 sync 50 "
            "diffcap -1985229329 diffrate 0 time 0-0-0 0:0:0",
            "LU 7 status 18 attr 0 ctg 15 size 1 remote 65535 'X' valid 15 sync 100 diffcap 7 "
            "diffrate 80 time 2007-12-31 23:59:58",
            "LU 9 status 19 attr 1 ctg 0 size 8 remote 4 'ABCDEFGH' valid 10 sync 0 diffcap 0 "
            "diffrate 7 time 2007-12-31 23:59:58",
            "LU " + std::to_string(last) +
                " status 255 attr 255 ctg 255 size 9 remote 0 'LAST' valid 0 sync 0 diffcap 0 "
                "diffrate 0 time 0-0-0 0:0:0",
        };
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(describe(info->lu[k]), want[k]) << m.variant->label;
        }
        EXPECT_TRUE(allZero(&info->lu[4], sizeof(KorrithAsyncLuInfo) * (QV_KORRITH_LU_MAX - 4)))
            << m.variant->label;
        struct GroupRow {
            int g, c;
            std::string want;
        };
        // A nonzero valid byte, 0x80 included, gives ctg_valid 1, and a zero byte leaves the whole
        // entry zero. The transfer rate shows only with rate status 1. The prediction time shows
        // with prediction status 1 or 4 but not 2. The lapsed bytes are plain binary: 17 3B 3A is
        // 23:59:58.
        const GroupRow groups[] = {
            {0, 0, "valid 1 lapsed 1:2:3 remains 65536 rate 1/500 prediction 1 4:5:6"},
            {0, 1, "valid 1 lapsed 23:59:58 remains 7 rate 2/0 prediction 4 10:11:12"},
            {3, 0, "valid 0 lapsed 0:0:0 remains 0 rate 0/0 prediction 0 0:0:0"},
            {15, 1, "valid 1 lapsed 0:0:1 remains -1 rate 0/0 prediction 2 0:0:0"},
        };
        for (const GroupRow &r : groups) {
            EXPECT_EQ(describe(info->ctg[r.g].ctl[r.c]), r.want)
                << m.variant->label << " group " << r.g << " ctl " << r.c;
        }
        // Sums ctg_valid over every group and controller. The three valid rows above give 3, and
        // the row for group 16 adds nothing.
        int filled = 0;
        for (int g = 0; g < QV_KORRITH_CTG_MAX; ++g) {
            for (int c = 0; c < QV_KORRITH_CTL_MAX; ++c) {
                filled += info->ctg[g].ctl[c].ctg_valid;
            }
        }
        EXPECT_EQ(filled, 3) << m.variant->label << ": group 16 is not read";
    }
}

// Null records, models below QV700 and a function revision without the
// asynchronous feature: refused before any page of the pairs or options is
// read, each with its message.
TEST_F(KorrithPairTest, Refusals) {
    // sync stays null to reach the null check. The synchronous and asynchronous messages spell the
    // parameter Info and info.
    KorrithPairInformation *sync = nullptr;
    std::unique_ptr<KorrithAsyncPairInformation> async(new KorrithAsyncPairInformation);
    KorrithAsyncOption option = {};
    // Runs the three calls gated by the asynchronous feature, in order, and collects their return
    // codes.
    auto asyncCalls = [&] {
        return std::vector<int>{QV_GetKorrithAsyncPairInformation("array1", nullptr, async.get()),
                                QV_GetKorrithAsyncOption("array1", nullptr, &option),
                                QV_SetKorrithAsyncOption("array1", nullptr, &option)};
    };
    startModel(kQV700Sizes[0]);
    EXPECT_EQ(QV_GetKorrithPairInformation("array1", nullptr, sync), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(258, "Invalid Parameter : Info = NULL")}));
    forgetLog();
    EXPECT_EQ(QV_GetKorrithAsyncPairInformation("array1", nullptr, nullptr), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(258, "Invalid Parameter : info = NULL")}));
    forgetLog();
    EXPECT_EQ(QV_GetKorrithAsyncOption("array1", nullptr, nullptr), 258);
    EXPECT_EQ(QV_SetKorrithAsyncOption("array1", nullptr, nullptr), 258);
    // None of the null checks sends a command.
    EXPECT_TRUE(cdbs().empty());

    // On the QV600 all four functions return 279 before any command is sent.
    startVariant(variants::kQV600);
    std::unique_ptr<KorrithPairInformation> info(new KorrithPairInformation);
    EXPECT_EQ(QV_GetKorrithPairInformation("array1", nullptr, info.get()), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : device = 3")}));
    EXPECT_EQ(asyncCalls(), std::vector<int>(3, 279));
    EXPECT_TRUE(cdbs().empty()) << "refused before the array is asked";

    arraysim::ProfileOptions o;
    o.functionRevision = functionBitsOff({kAsyncBit});
    // On the QV700H with the asynchronous bit cleared, the three asynchronous calls return 257
    // without reading the vendor page or selecting. The synchronous read is not gated this way.
    startModel(kQV700Sizes[1], o);
    EXPECT_EQ(asyncCalls(), std::vector<int>(3, 257));
    EXPECT_TRUE(readCdbs(kVendorPage).empty());
    EXPECT_EQ(selectCount(), 0u);
    forgetLog();
    // The message names the byte and bit given in kAsyncBit.
    EXPECT_EQ(QV_GetKorrithAsyncOption("array1", nullptr, &option), 257);
    EXPECT_EQ(
        newInnerLines(),
        (std::vector<std::string>{errorLine(257, "Unsupported Version : Byte=2,Bit=0x10 OFF")}));
}

}  // namespace
