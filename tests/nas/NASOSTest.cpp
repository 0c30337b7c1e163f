// QV_NASOSControl, QV_GetNASOSStatusList, QV_BackupNASSystemLU,
// QV_RestoreNASSystemLU, QV_ClearBackupedNASSystemLU and
// QV_GetNNCUpgradeStatusList against simulated QV700 arrays (pages 3E/A7,
// 3E/A3 and 3E/C4).
#include <cstring>
#include <string>
#include <vector>

#include "tests/nas/NasArray.h"

namespace {

using namespace nastest;
using arraysim::Bytes;

// Subpage codes of page 3E. A7 receives the OS control request. A3 is read for the OS status list.
// C4 holds the system-LU tables and the upgrade states.
constexpr int kControl = 0xA7;
constexpr int kStatus = 0xA3;
constexpr int kBackup = 0xC4;

// Page 3E/A7 with leftovers of an earlier request in every field.
Bytes controlPage() {
    Bytes body = vendorBody(kControl, kA7Size);
    // Bytes 8 to 100 are the span a control request rewrites, so any of them the call skips keeps
    // 0xEE and fails the comparison with want.
    for (std::size_t i = 8; i < 101; ++i) {
        body[i] = 0xEE;
    }
    return body;
}

// Builds a control record with the given code and bootLength 'b' characters as boot options. Every
// byte not set explicitly is 0x55, so a call that sends more than the text and its NUL shows it.
NASOSControl request(unsigned control, std::size_t bootLength) {
    NASOSControl c;
    std::memset(&c, 0x55, sizeof c);  // the bytes after the text are the caller's
    c.control = static_cast<int>(control);
    std::memset(c.bootopt, 'b', bootLength);
    // When the text fills the whole array, no NUL is written.
    if (bootLength < sizeof c.bootopt) {
        c.bootopt[bootLength] = '\0';
    }
    return c;
}

using NASOSTest = NasArrayTest;

TEST_F(NASOSTest, ControlWritesTheRequestAndLeavesTheRecord) {
    start("QV700H", nasOn({3}));
    putPage(kControl, controlPage());
    // Each code is accepted and written unchanged as a big-endian word at byte 12, with or without
    // high bits set. NNC 3 lands in bytes 8-11 as controller 1 (3 / 2) and board 1 (3 % 2).
    for (unsigned code : {12u, 0x1000Cu, 0x80000000u}) {
        SCOPED_TRACE(code);
        const NASOSControl c = request(code, 84);
        NASOSControl before;
        std::memcpy(&before, &c, sizeof c);
        ASSERT_EQ(QV_NASOSControl("array1", nullptr, 3, &c), 0);
        // The record is const to the call, so comparing its bytes with the copy checks it was left
        // as it came, padding included.
        EXPECT_EQ(std::memcmp(&before, &c, sizeof c), 0);
        // Bytes 8-100: controller 1, board 1, the code, 84 characters and a NUL.
        Bytes want = patched(controlPage(), {{8, hex("00 01 00 01")}, {12, be32(code)}});
        // The 84 'b' characters fill bytes 16-99 and the NUL goes to byte 100. The record's 0x55
        // bytes after the NUL are not copied, because want keeps controlPage's zeros from byte 101
        // on.
        for (std::size_t i = 16; i < 100; ++i) {
            want[i] = 'b';
        }
        want[100] = 0;
        EXPECT_EQ(storedBody(kControl), want);
    }
}

// A field beyond the page the array sent (the boot options of a 16-byte
// page 3E/A7) is an unusable reply, 0x40000, and nothing is sent.
TEST_F(NASOSTest, ControlOnAPageWithoutItsBootOptionsIsTheInterfaceCode) {
    start("QV700H", nasOn({3}));
    const Bytes shortPage = vendorBody(kControl, 16);
    putPage(kControl, shortPage);
    const NASOSControl c = request(12, 10);
    // The field bounds are checked against the page the array returned before anything is written,
    // so the stored body is still shortPage.
    EXPECT_EQ(QV_NASOSControl("array1", nullptr, 3, &c), 0x40000);
    EXPECT_EQ(storedBody(kControl), shortPage);
}

TEST_F(NASOSTest, ControlRefusals) {
    // On a plain QV700 the NAS ports sit only at NNC 0 and 2 (port 0 of each controller). Control
    // 12, 84 characters and NNC 0 to 3 are the accepted limits the cases step just past.
    start("QV700", nasOn({0, 2}));
    putPage(kControl, controlPage());
    struct Case {
        const char *label;
        int nnc;
        NASOSControl record;
        int rc;
        std::string message;
    };
    const Case cases[] = {
        {"control 13", 0, request(13, 4), 258, "Invalid Parameter(info->control = 13)"},
        {"85 characters", 0, request(12, 85), 258, "Invalid Parameter(info->bootopt is too long)"},
        {"nnc 4", 4, request(12, 4), 258, "Invalid Parameter : nnc = 4"},
        {"nnc -1", -1, request(12, 4), 258, "Invalid Parameter : nnc = -1"},
        {"nnc 3 on device type 0", 3, request(12, 4), 4165, "NNC is not equipped : nnc = 3"},
        {"nnc 1 on device type 0", 1, request(12, 4), 4165, "NNC is not equipped : nnc = 1"},
    };
    // Each case starts a fresh log so logged sees only that call's lines. A range error gives 258,
    // and a position without a NAS port gives 4165.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        forgetLog();
        EXPECT_EQ(QV_NASOSControl("array1", nullptr, c.nnc, &c.record), c.rc);
        EXPECT_TRUE(logged(c.rc, c.message));
        if (c.rc == 4165) {
            // The port layout comes first: two ports mounted per controller,
            // port 0 of each a NAS port.
            const auto trace = linesWith("Port Mount = ");
            ASSERT_EQ(trace.size(), 1u);
            const std::string want =
                "Port Mount = 0x01010000/0x01010000 : Port Kind = 0x02010101/0x02010101";
            // Only the line's tail is compared, so text the log puts before the layout does not
            // matter. In 0x02010101, port 0 is NAS (2) and the other ports are fibre channel (1).
            EXPECT_EQ(trace[0].substr(trace[0].size() - want.size()), want);
        }
    }
    // A null record is refused with 258 too, and none of the refusals writes a page.
    EXPECT_EQ(QV_NASOSControl("array1", nullptr, 0, nullptr), 258);
    EXPECT_TRUE(writes().empty());
}

// NNC n's status word at 328n + 52, its cluster byte at 48n + 1348.
TEST_F(NASOSTest, StatusCarriesTheClusterByteAtStatusTwo) {
    // NAS is at NNC 0, 1 and 3 only, so mount reads 1, 1, 0, 1. NNC 2 gets status 2 and a cluster
    // byte 09 that must not show.
    start("QV700H", nasOn({0, 1, 3}));
    putPage(kStatus, patched(vendorBody(kStatus, kA3Size), {{52, be32(2)},
                                                            {328 + 52, be32(3)},
                                                            {656 + 52, be32(2)},
                                                            {984 + 52, be32(0x12345678)},
                                                            {1348, hex("01")},
                                                            {1396, hex("07")},
                                                            {1444, hex("09")}}));
    NASOSStatusList list;
    // Filling with 0x55 makes any field the call leaves unset fail the checks.
    std::memset(&list, 0x55, sizeof list);
    ASSERT_EQ(QV_GetNASOSStatusList("array1", nullptr, &list), 0);
    EXPECT_EQ(std::vector<int>(list.mount, list.mount + 4), (std::vector<int>{1, 1, 0, 1}));
    const int valid[4] = {1, 1, 0, 1};
    // NNC 0's status 2 takes its cluster byte 01 into the top byte, giving 0x01000002. NNC 1's
    // status 3 ignores its cluster byte 07. NNC 2, without a port, reads 0 whatever the page
    // holds. NNC 3 passes through unchanged.
    const int status[4] = {0x01000002, 3, 0, 0x12345678};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(list.nnc[n].valid_index, valid[n]) << n;
        EXPECT_EQ(list.nnc[n].nasosstatus, status[n]) << n;
    }
}

// Page 3E/C4 with NNC 0: slots 0 = 0x10, 8 = 0x18, 35 = A, 36 = B, 15 = 0x1F,
// 3 = 0x13; NNC 1: slots 0 = 0x20, 8 = 0x28, 16 = 0x2F, 35 = 0x2A; NNC 2:
// slot 35 = C, 36 = 0x3B, 0 = 0x30; the state bytes 01 FF 00 02.
constexpr int kA = 0x0A0;
constexpr int kB = 0x0B0;
constexpr int kC = 0x0C0;
// Each operation rewrites byte 8 and byte 16, so their starting values 07 and 0F show whether they
// were written. Bytes 20-23 are the per-NNC upgrade states.
Bytes backupPage() {
    return patched(vendorBody(kBackup, kC4Size), {{8, hex("07")},
                                                  {16, hex("0F")},
                                                  {20, hex("01 FF 00 02")},
                                                  {slotC4(0, 0), be16(0x10)},
                                                  {slotC4(0, 3), be16(0x13)},
                                                  {slotC4(0, 8), be16(0x18)},
                                                  {slotC4(0, 15), be16(0x1F)},
                                                  {slotC4(0, 35), be16(kA)},
                                                  {slotC4(0, 36), be16(kB)},
                                                  {slotC4(1, 0), be16(0x20)},
                                                  {slotC4(1, 8), be16(0x28)},
                                                  {slotC4(1, 16), be16(0x2F)},
                                                  {slotC4(1, 35), be16(0x2A)},
                                                  {slotC4(2, 0), be16(0x30)},
                                                  {slotC4(2, 35), be16(kC)},
                                                  {slotC4(2, 36), be16(0x3B)}});
}

// body with NNC n's 256 slots all 0xFFFF but for the ones given.
Bytes withTable(Bytes body, int n, std::initializer_list<std::pair<int, int>> keep) {
    // Sets all 256 slots to FFFF first, so the slots an operation clears appear that way in the
    // expected body.
    for (int i = 0; i < 256; ++i) {
        body = patched(body, {{slotC4(n, i), hex("FF FF")}});
    }
    for (const auto &k : keep) {
        body = patched(body, {{slotC4(n, k.first), be16(k.second)}});
    }
    return body;
}

TEST_F(NASOSTest, BackupRestoreAndClearRearrangeTheTables) {
    using Fn = int (*)(const char *, QVSessionInfo *, unsigned int);
    struct Case {
        const char *label;
        Fn fn;
        unsigned mask;
        Bytes want;
    };
    // Byte 8 becomes 01 for backup, 00 for restore and 02 for clear, and byte 16 takes the mask.
    // Backup copies slots 0 and 8 to 35 and 36 and clears the rest. Restore copies 35 and 36 back
    // to 0 and 8 and puts the partner's slot 35 into slot 15 (NNC 0) or 11 (NNC 2). Clear wipes
    // only slots 35 and 36.
    const Case cases[] = {
        {"backup NNC 1", &QV_BackupNASSystemLU, 2,
         withTable(patched(backupPage(), {{8, hex("01")}, {16, hex("02")}}), 1,
                   {{35, 0x20}, {36, 0x28}})},
        {"restore NNC 0", &QV_RestoreNASSystemLU, 1,
         withTable(patched(backupPage(), {{8, hex("00")}, {16, hex("01")}}), 0,
                   {{0, kA}, {8, kB}, {15, kC}})},
        // Both partners at once: each takes the other's backed-up disk as read.
        {"restore NNC 0 and 2", &QV_RestoreNASSystemLU, 5,
         withTable(withTable(patched(backupPage(), {{8, hex("00")}, {16, hex("05")}}), 0,
                             {{0, kA}, {8, kB}, {15, kC}}),
                   2, {{0, kC}, {8, 0x3B}, {11, kA}})},
        {"clear NNC 0 and 1", &QV_ClearBackupedNASSystemLU, 3,
         patched(backupPage(), {{8, hex("02")},
                                {16, hex("03")},
                                {slotC4(0, 35), hex("FF FF FF FF")},
                                {slotC4(1, 35), hex("FF FF FF FF")}})},
        {"backup of no NNC", &QV_BackupNASSystemLU, 0,
         patched(backupPage(), {{8, hex("01")}, {16, hex("00")}})},
    };
    start("QV700H", nasOn({0, 1, 2, 3}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from the same page, so no case sees an earlier case's write.
        putPage(kBackup, backupPage());
        ASSERT_EQ(c.fn("array1", nullptr, c.mask), 0);
        const Bytes got = storedBody(kBackup);
        ASSERT_EQ(got.size(), c.want.size());
        // Comparing byte by byte reports the first differing offset rather than two full 8192-byte
        // bodies.
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i], c.want[i]) << "body byte " << i;
        }
    }
}

TEST_F(NASOSTest, UpgradeStatusAndGates) {
    start("QV700", nasOn({0}));
    putPage(kBackup, backupPage());
    NNCUpgradeStatusList list;
    std::memset(&list, 0x55, sizeof list);
    ASSERT_EQ(QV_GetNNCUpgradeStatusList("array1", nullptr, &list), 0);
    // Bytes 20-23, 01 FF 00 02, are read one per NNC as signed values, so FF becomes -1.
    const int want[4] = {1, -1, 0, 2};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(list.nnc_status[n].nncUpgradeStatus, want[n]) << n;
    }
    forgetLog();
    // Only bits 0 to 3 of the mask name NNCs, so 16 is refused and logged as eight hex digits.
    EXPECT_EQ(QV_BackupNASSystemLU("array1", nullptr, 16), 258);
    EXPECT_TRUE(logged(258, "Invalid Parameter : nnc = 0x00000010"));
    // With an unknown unit name, the bad mask still yields 258 and its log line.
    EXPECT_EQ(QV_RestoreNASSystemLU("nosuch", nullptr, 0x80000000u), 258);
    EXPECT_TRUE(logged(258, "Invalid Parameter : nnc = 0x80000000"));
    EXPECT_EQ(QV_GetNNCUpgradeStatusList("array1", nullptr, nullptr), 258);
    EXPECT_EQ(QV_GetNASOSStatusList("array1", nullptr, nullptr), 258);
    EXPECT_TRUE(writes().empty());
    // Deleted so each start below can register array1 afresh.
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    struct Case {
        const char *label;
        arraysim::ProfileOptions options;
        int backup;  // backup, restore, clear and upgrade state
        int status;  // OS status and control
    };
    arraysim::ProfileOptions noZ2IDE = nasOn({0});
    noZ2IDE.functionRevision = withoutZ2IDE();
    arraysim::ProfileOptions noBios = nasOn({0});
    noBios.functionRevision = bitmapWithout(1, 0x02);
    // Without the Z2IDE bit, backup, restore, clear and upgrade status give 257 while status and
    // control work. Without bit 0x02 of byte 1 it is the other way round. With no NAS port, every
    // call gives 4164.
    const Case cases[] = {
        {"no Z2IDE bit", noZ2IDE, 257, 0},
        {"no BIOS-update bit", noBios, 0, 257},
        {"no NAS port", nasOn({}), 4164, 4164},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        start("QV700", c.options);
        putPage(kBackup, backupPage());
        putPage(kStatus, vendorBody(kStatus, kA3Size));
        putPage(kControl, controlPage());
        NASOSStatusList status;
        // Control 12 with empty boot options is a valid request, so only the gate decides the
        // result.
        const NASOSControl control = request(12, 0);
        EXPECT_EQ(QV_BackupNASSystemLU("array1", nullptr, 1), c.backup);
        EXPECT_EQ(QV_RestoreNASSystemLU("array1", nullptr, 1), c.backup);
        EXPECT_EQ(QV_ClearBackupedNASSystemLU("array1", nullptr, 1), c.backup);
        EXPECT_EQ(QV_GetNNCUpgradeStatusList("array1", nullptr, &list), c.backup);
        EXPECT_EQ(QV_GetNASOSStatusList("array1", nullptr, &status), c.status);
        EXPECT_EQ(QV_NASOSControl("array1", nullptr, 0, &control), c.status);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
    // A QV600 refuses both kinds of call with 279.
    start("QV600");
    NASOSStatusList status;
    EXPECT_EQ(QV_BackupNASSystemLU("array1", nullptr, 1), 279);
    EXPECT_EQ(QV_GetNASOSStatusList("array1", nullptr, &status), 279);
}

}  // namespace
