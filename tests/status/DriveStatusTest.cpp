// QV_GetDriveStatus against simulated RE500, QV600, QV600 AT, QV600H and
// QV700 arrays: the 450 DiskDrive records from pages 30, 33 and 3E/12 (state
// and spare tables, the grid of each model, slot 14 of QV600).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/status/DriveFixture.h"

namespace {

using namespace drivetest;

// The slots every model carries (unit, HDU, configuration byte, drive status,
// data status) and its spare table.
DrivePages scenario(int rows, int drives) {
    DrivePages d;
    d.rows = rows;
    d.drives = drives;
    d.slot(0, 0, 0x10, 1)
        .slot(0, 1, 0x00, 1)
        .slot(0, 2, 0x10, 8, 0x02)
        .slot(0, 3, 0x90, 8, 0x02)
        .slot(0, 4, 0x00, 9, 0x08)
        .slot(0, 5, 0x00, 13, 0x40)
        .slot(0, 6, 0x00, 13, 0x00)
        .slot(0, 7, 0x00, 11)
        .slot(0, 8, 0x10, 0)
        .slot(0, 9, 0x00, 2, 0x20)
        // Spares.
        .slot(1, 0, 0xC0, 1)
        .slot(1, 1, 0x40, 1)
        .slot(1, 2, 0xC0, 1)
        .slot(1, 3, 0xC0, 0)
        .slot(1, 4, 0xC0, 1)
        .slot(1, 5, 0x45, 1)
        .slot(1, 6, 0xC0, 1);
    d.spares = {
        {2, 0, 1, 2, 0},  // (1, 0) stands in for (0, 2)
        {1, 2, 1, 5, 0},  // (1, 2) in another state
        {2, 4, 1, 9, 0},  // (1, 4) stands in for (0, 9)
        {2, 6, 1, 1, 1},  // (1, 6) stands in for the spare (1, 1)
    };
    return d;
}

struct Expect {
    int unit;
    int hdu;
    int mount;
    int attribute;
    int state;
    int spareRow;
    int sparePort;
};

// The records of the scenario's slots (st 9 with ds & 0x48 on RE500 is 6).
std::vector<Expect> scenarioRecords(bool re500) {
    return {
        {0, 0, 1, 1, 4, 0, 0},
        {0, 1, 1, 0, 14, 0, 0},
        {0, 2, 0, 1, 16, 0, 0},
        {0, 3, 0, 1, 2, 0, 0},
        {0, 4, 1, 0, re500 ? 6 : 10, 0, 0},
        {0, 5, 1, 0, 10, 0, 0},
        {0, 6, 1, 0, 12, 0, 0},
        {0, 7, 1, 0, 14, 0, 0},
        {0, 8, 0, 1, 0, 0, 0},
        {0, 9, 0, 0, 0, 0, 0},
        {1, 0, 1, 2, 10, 0, 2},
        {1, 1, 1, 2, 14, 0, 0},
        {1, 2, 1, 2, 12, 0, 0},
        {1, 3, 0, 2, 16, 0, 0},
        {1, 4, 1, 2, 8, 0, 9},
        {1, 5, 1, 2, 0, 0, 0},
        {1, 6, 1, 2, 10, 1, 1},
    };
}

void expectRecord(const DiskDrive &d, const Expect &e, int index) {
    SCOPED_TRACE("record " + std::to_string(index));
    EXPECT_EQ(d.row_no, e.unit);
    EXPECT_EQ(d.port_no, e.hdu);
    EXPECT_EQ(d.mount, e.mount);
    EXPECT_EQ(d.attribute, e.attribute);
    EXPECT_EQ(d.drv_state, e.state);
    EXPECT_EQ(d.spare_of_disk_row, e.spareRow);
    EXPECT_EQ(d.spare_of_disk_port, e.sparePort);
}

bool isZero(const DiskDrive &d) {
    static const DiskDrive zero{};
    return std::memcmp(&d, &zero, sizeof d) == 0;
}

class DriveStatusTest : public DriveTest {
  protected:
    std::vector<DiskDrive> read(int expected = 0) {
        std::vector<DiskDrive> drives(QV_DRIVE_SLOTS);
        std::memset(drives.data(), 0xA5, sizeof(DiskDrive) * drives.size());
        EXPECT_EQ(QV_GetDriveStatus("array1", nullptr, drives.data()), expected) << apilog();
        return drives;
    }
    // QV_GetDriveStatus; the pages read after the controller selection into
    // *pages.
    std::vector<DiskDrive> readModel(std::vector<std::string> *pages) {
        std::vector<DiskDrive> drives = read();
        *pages = pagesRead();
        if (!pages->empty() && pages->front() == "33")
            pages->erase(pages->begin());  // the controller selection's
        return drives;
    }
};

// Every model: the scenario's records at unit x stride + HDU, the last slot of
// the grid, slot 14 (QV600 other than AT: no such slot), the first record
// past the grid zero, and the three pages read in order.
TEST_F(DriveStatusTest, StateAndSpareTablesPerModel) {
    struct Case {
        const DriveModel *model;
        int rows;
        int drives;    // page 30's drive count (group 2 only)
        int lastUnit;  // the grid's last slot
        int lastHDU;
        int slot14Mount;  // record 14 (unit 0 HDU 14 on QV600 and QV700)
        int pastGrid;     // first record no slot maps to (-1: none)
    };
    // clang-format off
    const Case cases[] = {
        {&kRE500,    0,  0,  9,  9,  1, 100},
        {&kQV600,   15,  0, 14, 14, -1, 225},
        {&kQV600AT, 14,  0, 13, 14,  1, 210},
        {&kQV600H,  30, 15, 29, 14, -1,  -1},
        {&kQV700,   30, 15, 29, 14,  1,  -1},
    };
    // clang-format on
    for (const Case &c : cases) {
        const DriveModel &m = *c.model;
        SCOPED_TRACE(m.name);
        DrivePages d = scenario(c.rows, c.drives);
        d.slot(c.lastUnit, c.lastHDU, 0x10, 1);
        if (m.stride == 15)
            d.slot(0, 14, 0x10, 1);
        start(m, d);
        std::vector<std::string> pages;
        const std::vector<DiskDrive> drives = readModel(&pages);

        for (const Expect &e : scenarioRecords(&m == &kRE500)) {
            const int k = e.unit * m.stride + e.hdu;
            expectRecord(drives[k], e, k);
        }
        const int last = c.lastUnit * m.stride + c.lastHDU;
        expectRecord(drives[last], {c.lastUnit, c.lastHDU, 1, 1, 4, 0, 0}, last);
        if (m.stride == 15) {
            if (c.slot14Mount == -1)
                expectRecord(drives[14], {0, 14, -1, 0, 0, 0, 0}, 14);
            else
                expectRecord(drives[14], {0, 14, 1, 1, 4, 0, 0}, 14);
        }
        if (c.pastGrid >= 0) {
            EXPECT_TRUE(isZero(drives[c.pastGrid]));
            EXPECT_TRUE(isZero(drives[QV_DRIVE_SLOTS - 1]));
        }
        EXPECT_EQ(pages, (std::vector<std::string>{"30", "33", "3E/12"}));
    }
}

// RE500 whose page 33 reports device type 1: one unit of 12 HDUs.
TEST_F(DriveStatusTest, RE500SmallGrid) {
    DrivePages d;
    // In the 12-HDU row, HDU 11's configuration byte is 8 + 11 and its status
    // nibble the low one of byte 48 + 5.
    d.slot(0, 11, 0x10, 1).slot(0, 10, 0x00, 11);
    arraysim::ProfileOptions o = options(kRE500, d);
    o.deviceType = 1;
    startWith(kRE500, o, d);
    const std::vector<DiskDrive> drives = read();
    expectRecord(drives[11], {0, 11, 1, 1, 4, 0, 0}, 11);
    expectRecord(drives[10], {0, 10, 1, 0, 14, 0, 0}, 10);
    expectRecord(drives[0], {0, 0, 0, 0, 0, 0, 0}, 0);
    EXPECT_TRUE(isZero(drives[12]));
}

// A QV700 whose page 30 reports 12 drives per unit (XS): unit 1 starts at
// record 15, like every drive array of the library; records 12 to 14 stay
// zero. Rows and drive counts beyond the grid are cut at 30 units of 15.
TEST_F(DriveStatusTest, QV700GridIsFifteenPerUnit) {
    DrivePages d;
    d.rows = 3;
    d.drives = 12;
    d.slot(0, 11, 0x10, 1).slot(1, 0, 0x10, 1).slot(2, 11, 0x00, 11);
    start(kQV700XS, d);
    std::vector<DiskDrive> drives = read();
    expectRecord(drives[11], {0, 11, 1, 1, 4, 0, 0}, 11);
    EXPECT_TRUE(isZero(drives[12]));
    EXPECT_TRUE(isZero(drives[14]));
    expectRecord(drives[15], {1, 0, 1, 1, 4, 0, 0}, 15);
    expectRecord(drives[41], {2, 11, 1, 0, 14, 0, 0}, 41);
    EXPECT_TRUE(isZero(drives[42]));
    EXPECT_TRUE(isZero(drives[45]));

    DrivePages big;
    big.rows = 200;
    big.drives = 40;
    big.slot(29, 14, 0x10, 1);
    start(kQV700, big);
    drives = read();
    expectRecord(drives[449], {29, 14, 1, 1, 4, 0, 0}, 449);
    expectRecord(drives[15], {1, 0, 0, 0, 0, 0, 0}, 15);
}

// Spare modes and counts: mode 4 reports a working spare as 4; no spare count
// makes a spare an ordinary slot (attribute and state 0) whose spare fields
// still come from the spare table.
TEST_F(DriveStatusTest, SpareModesAndCount) {
    struct Case {
        const char *what;
        int mode;
        int count;
        Expect spare;  // slot (1, 0), standing in for (0, 2)
        Expect idle;   // slot (1, 1), status 0
    };
    const Case cases[] = {
        {"mode 4", 4, 2, {1, 0, 1, 2, 4, 0, 2}, {1, 1, 0, 2, 0, 0, 0}},
        {"mode 1", 1, 2, {1, 0, 1, 2, 10, 0, 2}, {1, 1, 0, 2, 16, 0, 0}},
        {"mode 2", 2, 2, {1, 0, 1, 2, 0, 0, 2}, {1, 1, 0, 2, 0, 0, 0}},
        {"no spares", 1, 0, {1, 0, 1, 0, 0, 0, 2}, {1, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DrivePages d;
        d.rows = 2;
        d.spareMode = c.mode;
        d.spareCount = c.count;
        d.slot(0, 2, 0x10, 8, 0x02).slot(1, 0, 0xC0, 1).slot(1, 1, 0xC0, 0);
        d.spares = {{2, 0, 1, 2, 0}};
        start(kQV600, d);
        const std::vector<DiskDrive> drives = read();
        expectRecord(drives[15], c.spare, 15);
        expectRecord(drives[16], c.idle, 16);
    }
}

// The spare-table lookup reads no further than the page has room for, and an
// array's failed page read is the function's result with nothing converted.
TEST_F(DriveStatusTest, SpareCountBeyondTheTableAndPageErrors) {
    DrivePages d;
    d.slot(1, 0, 0xC0, 1);
    start(kRE500, d);
    // RE500's table has room for 5 entries: a count of 200 is cut there, and
    // the sixth entry (which would name (1, 0)) is not read.
    arraysim::PageBuilder b(60);
    b.u8(0, 0x3E).u16(1, 57).u8(3, 0x12).u8(7, 200);
    b.u8(8 + 40, 2).u8(8 + 42, 0).u8(8 + 43, 1).u8(8 + 44, 3).u8(8 + 45, 0);
    sim_->setPage(0, 0x3E, 0x12, arraysim::modeReply10(b.data()));
    std::vector<DiskDrive> drives = read();
    expectRecord(drives[10], {1, 0, 1, 2, 12, 0, 0}, 10);

    sim_->erasePage(0, 0x3E, 0x12);
    clear();
    drives = read(QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_EQ(drives[0].port_no, static_cast<int>(0xA5A5A5A5));
}

}  // namespace
