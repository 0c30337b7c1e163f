// The controller switches against the simulated arrays: synchronisation
// control of the host ports (page 3B, RE500 outside fibre-channel mode),
// online verify (page 35), the queue-error bit of one LU (page 0A) and the
// SP flag of one drive (page 3E/11).
#include <cstring>
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

// An RE500 revision outside fibre-channel mode (the default "055M/A" is in it).
arraysim::ProfileOptions re500Scsi() {
    // The revision is given as a pair of equal strings; "0540/A" puts the RE500 outside
    // fibre-channel mode, so the sync-control calls are let through.
    arraysim::ProfileOptions o;
    o.revision = {{"0540/A", "0540/A"}};
    return o;
}

// Builds a zeroed page body of `size` bytes, with the page code in byte 0 and the page length in
// byte 1 counting the bytes after those two (240 gives 238), then applies the patches; `size` must
// be at least 2.
Bytes group1Body(std::uint8_t page, std::size_t size, std::initializer_list<Patch> patches = {}) {
    Bytes body(size, 0);
    body[0] = page;
    body[1] = static_cast<std::uint8_t>(size - 2);
    return patched(body, patches);
}

// Page 3B: port 0 board type 1 (high nibble of 226); board-1 sync 6 (228),
// board-2 sync 3 (230), board-3 sync 0 (232); manual-set bit of port 0 on
// (234 bit 7); FD backup on (54 bit 7).
Bytes page3B() {
    // A 240-byte page 3B whose patched offsets match the layout listed above, so each later hexAt
    // check reads one known field.
    return group1Body(0x3B, 240,
                      {{54, hex("80")},
                       {226, hex("10")},
                       {228, hex("60")},
                       {230, hex("30")},
                       {232, hex("00")},
                       {234, hex("80")}});
}

// Adds helpers to seed the simulator's mode pages, read back what a MODE SELECT stored, and count
// page writes, so the tests can check both stored bytes and that refused calls send nothing.
class ControllerSwitchTest : public AdminArrayTest {
  protected:
    // Wraps the body as a MODE SENSE(6) reply, so the library parses the seeded page as it would a
    // real answer for LU `lun`.
    void putGroup1(std::uint8_t page, const Bytes &body, std::uint16_t lun = 0) {
        sim_->setPage(lun, page, 0, arraysim::modeReply6(body));
    }
    Bytes stored(std::uint8_t page, std::uint16_t lun = 0) const {
        // Waits until the simulator has handled every command, so a select still in flight is not
        // missed.
        sim_->waitIdle();
        auto p = sim_->page(lun, page, 0);
        // A missing page, or one shorter than the 4-byte header, yields an empty body; comparisons
        // then fail instead of reading past the end.
        if (!p || p->size() < 4) {
            return Bytes();
        }
        // MODE SENSE(6)/SELECT(6) header: 4 bytes and the block descriptors.
        const std::size_t skip = 4 + (*p)[3];
        return Bytes(p->begin() + static_cast<long>(skip), p->end());
    }
    // Counts CDBs with opcodes 0x15 (MODE SELECT(6)), 0x55 (MODE SELECT(10)) or 0xE0 on target 0;
    // a result of zero shows that a refused call wrote no page.
    std::size_t pageWrites() const {
        std::size_t n = 0;
        for (const Dialogue &d : dialogues(0)) {
            if (!d.cdb.empty() && (d.cdb[0] == 0x15 || d.cdb[0] == 0x55 || d.cdb[0] == 0xE0)) {
                ++n;
            }
        }
        return n;
    }
};

TEST_F(ControllerSwitchTest, SyncControlReadsAndWritesPort0) {
    start("RE500", re500Scsi());
    putGroup1(0x3B, page3B());
    SyncControl info;
    // The 0x55 fill makes any field the call leaves untouched show up as a non-zero value.
    std::memset(&info, 0x55, sizeof info);
    ASSERT_EQ(QV_GetSyncControl("array1", 0, &info), 0);
    EXPECT_EQ(info.port_val[0].board_type, 1);
    EXPECT_EQ(info.port_val[0].rate, 5);        // board-1 nibble 6 reads as 5
    // Entries beyond the unit's single port are zeroed, not left at 0x55.
    EXPECT_EQ(info.port_val[1].board_type, 0);  // beyond the unit's one port: cleared
    EXPECT_EQ(info.port_val[1].rate, 0);

    // Board 2, rate 7: 5 for board 1, 7 for boards 2 and 3, manual set on.
    SyncControl set;
    std::memset(&set, 0, sizeof set);
    set.port_val[0].board_type = 2;
    set.port_val[0].rate = 7;
    // Mode 1: bytes 228, 230 and 232 get 5, 7 and 7 in the high nibble, the manual-set bit at 234
    // is set, byte 226 stays 0x10, and the FD-backup bit at 54 stays on.
    ASSERT_EQ(QV_SetSyncControl("array1", 0, &set, 1), 0);
    Bytes got = stored(0x3B);
    EXPECT_EQ(hexAt(got, 226, 9), "10 00 50 00 70 00 70 00 80");
    EXPECT_EQ(hexAt(got, 54, 1), "80");

    // Rate 0 clears only the manual-set bit; mode 0 clears the FD-backup bit.
    putGroup1(0x3B, page3B());
    set.port_val[0].rate = 0;
    ASSERT_EQ(QV_SetSyncControl("array1", 0, &set, 0), 0);
    got = stored(0x3B);
    EXPECT_EQ(hexAt(got, 226, 9), "10 00 60 00 30 00 00 00 00");
    EXPECT_EQ(hexAt(got, 54, 1), "00");
    // Comparing the whole page proves that only bytes 54 and 234 changed and no rate byte was
    // rewritten.
    EXPECT_EQ(got, patched(page3B(), {{54, hex("00")}, {234, hex("00")}}));
}

TEST_F(ControllerSwitchTest, SyncControlRefusals) {
    SyncControl info;
    std::memset(&info, 0, sizeof info);
    // A null result pointer is refused with 258 even before any unit is started.
    EXPECT_EQ(QV_GetSyncControl("array1", 0, nullptr), 258);
    start("RE500");  // "055M/A": fibre-channel mode
    // The default revision is in fibre-channel mode, so both get and set are refused with 267.
    EXPECT_EQ(QV_GetSyncControl("array1", 0, &info), 267);
    EXPECT_EQ(QV_SetSyncControl("array1", 0, &info, 1), 267);
    EXPECT_EQ(pageWrites(), 0u);
}

TEST_F(ControllerSwitchTest, SyncControlIsRE500Only) {
    start("QV600");
    SyncControl info;
    std::memset(&info, 0, sizeof info);
    // Drops the dialogues logged by start(), so the empty check below covers only the refused
    // call.
    clear();
    // A non-RE500 model is refused with 279 before any command reaches the unit.
    EXPECT_EQ(QV_GetSyncControl("array1", 0, &info), 279);
    EXPECT_TRUE(dialogues(0).empty());
}

TEST_F(ControllerSwitchTest, SyncControlRefusesAnInvalidController) {
    start("RE500", re500Scsi());
    SyncControl info;
    std::memset(&info, 0, sizeof info);
    // Controller 1 is refused with 259 on this unit, and no page is written.
    EXPECT_EQ(QV_GetSyncControl("array1", 1, &info), 259);
    EXPECT_EQ(pageWrites(), 0u);
}

TEST_F(ControllerSwitchTest, OnlineVerifyAboveTheSkipVerifyRevision) {
    start("QV600");  // "065C/M"
    // test on, idling 0, skip verify on, warning mode 3.
    putGroup1(0x35, group1Body(0x35, 8, {{3, hex("13")}, {5, hex("80")}}));
    OnlineVerify v;
    std::memset(&v, 0x55, sizeof v);
    ASSERT_EQ(QV_GetOnlineVerify("array1", nullptr, &v), 0);
    EXPECT_EQ(static_cast<unsigned char>(v.test), 0x80);
    EXPECT_EQ(v.idling_time, 10);
    EXPECT_EQ(v.skip_verify, 1);

    // Setting test 1 clears bit 4 of byte 3 (0x13 becomes 0x03) and keeps the low bits; idling and
    // skip verify 0 give bytes 4 and 5 of 0.
    OnlineVerify set{1, 0, 0};  // test 1 is off
    ASSERT_EQ(QV_SetOnlineVerify("array1", nullptr, &set), 0);
    EXPECT_EQ(hexAt(stored(0x35), 3, 3), "03 00 00");

    // 128 and -1 lie outside the accepted range, whose top is 127, and clear() ahead of each try
    // makes pageWrites() count only that call.
    for (int bad : {128, -1}) {
        set.idling_time = bad;
        clear();
        EXPECT_EQ(QV_SetOnlineVerify("array1", nullptr, &set), 258);
        EXPECT_EQ(pageWrites(), 0u);
    }
    set.idling_time = 127;
    // With a valid idling time of 127, a skip_verify of 5 is still refused with 258.
    set.skip_verify = 5;
    EXPECT_EQ(QV_SetOnlineVerify("array1", nullptr, &set), 258);
    EXPECT_EQ(QV_GetOnlineVerify("array1", nullptr, nullptr), 258);
}

TEST_F(ControllerSwitchTest, OnlineVerifyBelowTheSkipVerifyRevision) {
    arraysim::ProfileOptions o;
    o.revision = {{"0659/M", "0659/M"}};
    start("QV600", o);
    putGroup1(0x35, group1Body(0x35, 8, {{3, hex("10")}, {5, hex("05")}}));
    OnlineVerify v;
    ASSERT_EQ(QV_GetOnlineVerify("array1", nullptr, &v), 0);
    EXPECT_EQ(v.test, 0);
    EXPECT_EQ(v.idling_time, 5);
    EXPECT_EQ(v.skip_verify, 0);
    // Below this revision skip_verify 5 is neither refused nor written: byte 5 becomes 0x94, which
    // is 0x80 plus 20, and byte 3 stays 0x10.
    OnlineVerify set{static_cast<char>(0x80), 20, 5};  // skip_verify ignored
    ASSERT_EQ(QV_SetOnlineVerify("array1", nullptr, &set), 0);
    EXPECT_EQ(hexAt(stored(0x35), 3, 3), "10 00 94");
}

TEST_F(ControllerSwitchTest, Page0AOfOneLU) {
    start("RE500");
    putGroup1(0x0A, group1Body(0x0A, 8, {{3, hex("F0")}}), 7);
    // Starting at -1 proves that the sense call wrote the 0.
    ModeSelSns_Page0A info{-1};
    ASSERT_EQ(QV_ModeSensePage0A("array1", 7, &info), 0);
    EXPECT_EQ(info.queue_error, 0);
    // 0x1A is MODE SENSE(6); the last one must be addressed to LU 7, not LU 0.
    std::vector<Dialogue> reads = commands(0, 0x1A);
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back().lun, 7);

    info.queue_error = 1;
    ASSERT_EQ(QV_ModeSelectPage0A("array1", 7, &info), 0);
    // Setting the queue-error bit turns 0xF0 into 0xF2; the other bits of byte 3 are kept.
    EXPECT_EQ(hexAt(stored(0x0A, 7), 3, 1), "F2");
    info.queue_error = -1;
    ASSERT_EQ(QV_ModeSensePage0A("array1", 7, &info), 0);
    EXPECT_EQ(info.queue_error, 1);

    clear();
    info.queue_error = 2;
    // Values other than 0 and 1 are refused before any command is sent.
    EXPECT_EQ(QV_ModeSelectPage0A("array1", 7, &info), 258);
    EXPECT_TRUE(dialogues(0).empty());
    info.queue_error = 0;
    const unsigned maxLU = static_cast<unsigned>(arrayUnit()->getMaxLU());
    // getMaxLU() itself is out of range, so valid LUs lie below it; 0xFFFFFFFF is refused as well.
    EXPECT_EQ(QV_ModeSensePage0A("array1", maxLU, &info), 258);
    EXPECT_EQ(QV_ModeSensePage0A("array1", 0xFFFFFFFFu, &info), 258);
    EXPECT_EQ(QV_ModeSensePage0A("array1", 0, nullptr), 258);
    EXPECT_EQ(pageWrites(), 0u);
}

TEST_F(ControllerSwitchTest, Page0AIsRE500Only) {
    start("QV600");
    ModeSelSns_Page0A info{0};
    clear();
    EXPECT_EQ(QV_ModeSelectPage0A("array1", 0, &info), 279);
    EXPECT_TRUE(dialogues(0).empty());
}

// Drive (unit 1, HDU 3) with flag 1 and then 256 (low byte 0): the three
// bytes from first change, the rest of the page stays as read.
class SPInformationTest : public ControllerSwitchTest {
  protected:
    // Bytes 4 to 18 carry distinct markers, so a write one byte off shifts a marker and fails the
    // comparison; flag 1 gives 40 and flag 256 gives 80, followed by HDU 3 and unit 1.
    void check(const char *model, std::size_t first) {
        start(model);
        const Bytes page =
            vendorBody(0x11, 32, {{4, hex("A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF")}});
        putPage(0x11, page);
        ASSERT_EQ(QV_SetSPinformation("array1", nullptr, 1, 1, 3), 0);
        EXPECT_EQ(storedBody(0x11), patched(page, {{first, hex("40 03 01")}}));
        ASSERT_EQ(QV_SetSPinformation("array1", nullptr, 256, 1, 3), 0);
        // This compares against the original page, so the second call must rewrite the same three
        // bytes and nothing else.
        EXPECT_EQ(storedBody(0x11), patched(page, {{first, hex("80 03 01")}}));
    }
};

TEST_F(SPInformationTest, QV600WritesBytes7To9) {
    check("QV600", 7);
}

TEST_F(SPInformationTest, QV700WritesBytes15To17) {
    check("QV700", 15);
}

TEST_F(ControllerSwitchTest, SPInformationRefusesLargeNumbersBeforeTheUnit) {
    forgetLog();
    // An HDU of 300 and a unit of -1 are refused with 258 without looking up the array, while
    // in-range numbers reach the lookup and fail with 4 for the unknown name.
    EXPECT_EQ(QV_SetSPinformation("nosuch", nullptr, 1, 0, 300), 258);
    EXPECT_EQ(QV_SetSPinformation("nosuch", nullptr, 1, -1, 0), 258);
    EXPECT_EQ(QV_SetSPinformation("nosuch", nullptr, 1, 0, 0), 4);
    const std::vector<std::string> lines = newLogLines();
    bool found = false;
    for (const std::string &l : lines) {
        // The refusal must be logged with both numbers.
        found = found || l.find("Invalid Parameter : unit = 0, hdu = 300") != std::string::npos;
    }
    EXPECT_TRUE(found);
}

}  // namespace
