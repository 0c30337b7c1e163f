// The RAID-group/LU list readers over tables set directly (an offline unit,
// the unit information, drive status and drive information an array would
// report): the bounds the array's limits cannot reach in the simulator —
// oversized counts, the LU limit, the 31st spare, RAID 0 on a QV700XS — and
// the QV600 LU type column.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/configfiles/RaidLuFileImport.h"
#include "tests/support/TestHome.h"

namespace raidlureadertest {

using testsupport::writeFile;

// Holds the unit information and the per-slot drive tables that setTables receives. The drive
// vectors are always QV_DRIVE_SLOTS long, while the unit and HDU counts in info are set on their
// own, so a case can report more slots than the vectors hold.
struct Tables {
    UnitInformation info{};
    std::vector<DiskDrive> drives = std::vector<DiskDrive>(QV_DRIVE_SLOTS);
    std::vector<DiskDriveInformation> driveInfo = std::vector<DiskDriveInformation>(QV_DRIVE_SLOTS);
    // Units x HDUs, limits; every slot holds a mounted 146 GB drive of type 1.
    Tables(int units, int hdus, int groups, int lus, int deviceType) {
        info.b_info.device_type = deviceType;
        info.l_info.rg_count = groups;
        info.l_info.lu_count = lus;
        info.p_info.hdd_unit_count = units;
        info.p_info.hdd_hdu_count = hdus;
        for (DiskDrive &d : drives) {
            d = DiskDrive{};
            d.mount = 1;
        }
        // Every slot starts with unit_type 1; the QV600 test then overrides slots 0 to 14.
        for (DiskDriveInformation &d : driveInfo) {
            d = DiskDriveInformation{};
            d.unit_type = 1;
            d.lastLBA = 32;
        }
    }
};

// Both tests use this head, including the QV600 one, so its Array Unit Type line is the same in
// every file written here.
const char kHead[] =
    "Array unit configuration information list.\n\nQV Name : array1\n"
    "Date : 2026/12/13 11:43:03 \nMicro Program Revision : 0712/A01\n"
    "Array Unit Type : QV700S\nSerial Number : 72000001\n\n";

// A QV700 list: group 0 of level word level over 0-0 and 0-1, LU lines
// lus, drive lines drives.
std::string qv700List(const std::string &level, const std::string &lus,
                      const std::string &drives) {
    // Builds a file with one RAID group 0 that starts at unit 0, HDU 0, and spans two HDUs. Empty
    // lus or drives strings leave just the column headers and the "-- End" line for that section.
    return std::string(kHead) +
           "---- RAID Configuration Information ----\n"
           "---- RAID Configuration ----\n"
           "RAID RAID Start Location Number of HDU Number of Free Capacity Type\n"
           "Group Level [Unit No. HDU No.] in parity group parity group [block]\n"
           "0 " + level + " 0 0 2 1 0 FC\n"
           "-- End\n"
           "---- Drive Location of RAID Group ----\n"
           "RAID Group Drive Location(Unit No.-HDU No.)\n"
           "0 0-0 0-1\n"
           "-- End\n"
           "-- End\n"
           "---- LU Configuration Information ----\n"
           "LU Capacity Status Staging Number of Number of RAID RAID Number of Stripe Size "
           "Capacity Type\n"
           "No. [block] [block] Current CTL Default CTL Group Level Cache Partition [KB] "
           "[MB/GB]\n" +
           lus +
           "-- End\n"
           "---- Drive Configuration Information ----\n"
           "Location Status Type Vendor ID Product ID Revision Serial Number Capacity Drive "
           "Type\n" +
           drives + "-- End\n";
}

std::string luLine(int n) {
    // LU n with 4096 blocks whose fields 8 and 9 read "1 0". The partition cases replace these
    // with "5 16".
    return std::to_string(n) + " 4096 Normal 0 0 0 0 1 0 64 2.0 MB FC\n";
}

class RaidLuReaderTest : public testsupport::HomeTest {
  protected:
    std::string path() const { return homeFile("list.txt"); }

    // Writes the text, then builds a QV700 unit whose device type and LU limit come from the case.
    // It checks that the factory returned the QV700 reader and imports into the record. A failed
    // cast returns -1, so the case also fails on its expected code.
    int readQV700(const Tables &t, int deviceType, const std::string &text,
                  RaidLUInformation *record) {
        EXPECT_TRUE(writeFile(path(), text));
        Unit unit;
        unit.setQVType(QV_TYPE_QV700);
        unit.setDeviceType(deviceType);
        // The LU limit is lu_count. With Tables(3, 15, 90, 2, 2) the limit is 2, so luLine(2)
        // names an LU past LUs 0 and 1, and the expected result is 1050.
        unit.setMaxLU(t.info.l_info.lu_count);
        std::unique_ptr<RaidLuFileImport> reader(RaidLuFileImport::create(&unit));
        reader->setTables(t.info, t.drives.data(), t.driveInfo.data());
        auto *qv700 = dynamic_cast<RaidLuFileImportQV700 *>(reader.get());
        EXPECT_NE(qv700, nullptr);
        // The record is zeroed before each import, so the bound checks after a failing case only
        // see what that import wrote.
        std::memset(record, 0, sizeof *record);
        return qv700 == nullptr ? -1 : qv700->importFile(path().c_str(), record);
    }
};

TEST_F(RaidLuReaderTest, QV700BoundsOfTheTablesAndTheLimits) {
    auto record = std::make_unique<RaidLUInformation>();
    std::string spares;
    // For s = 0 to 14 this gives Unit1,HDU s; for 15 to 29, Unit2,HDU s-15; for s = 30,
    // Unit3,HDU0. So s = 29, the 30th line, is Unit2,HDU14.
    for (int s = 0; s < 31; ++s)
        spares += "Unit" + std::to_string(1 + s / 15) + ",HDU" + std::to_string(s % 15) +
                  " Normal Spare V P R S 146GB FC\n";
    struct Case {
        const char *what;
        Tables tables;
        int deviceType;
        std::string text;
        int code;
    };
    const Case cases[] = {
        {"within the limits", Tables(3, 15, 90, 4096, 2), 2,
         qv700List("5", luLine(0) + luLine(1), ""), 0},
        // Counts far beyond the records: groups 90, LUs 4,096, 30 x 15 slots.
        {"oversized counts", Tables(200, 200, 100000, 1000000, 2), 2,
         qv700List("5", luLine(0) + luLine(4095), "Unit29,HDU14 Normal Data V P R S 146GB FC\n"),
         0},
        {"LU at the limit", Tables(3, 15, 90, 2, 2), 2, qv700List("5", luLine(2), ""), 1050},
        {"negative limits", Tables(-1, -1, -1, -1, 2), 2, qv700List("5", "", ""), 1049},
        {"30 spares", Tables(3, 15, 90, 4096, 2), 2,
         qv700List("5", "", spares.substr(0, spares.rfind("Unit"))), 0},
        {"31 spares", Tables(3, 15, 90, 4096, 2), 2, qv700List("5", "", spares), 1051},
        {"RAID 0 on a QV700XS", Tables(3, 15, 90, 4096, 4), 4, qv700List("0", "", ""), 1298},
        {"RAID 0 on a QV700S", Tables(3, 15, 90, 4096, 2), 2, qv700List("0", "", ""), 0},
        {"partition 16 on a QV700", Tables(3, 15, 90, 4096, 0), 0,
         qv700List("5", "0 4096 Normal 0 0 0 0 5 16 64 2.0 MB FC\n", ""), 1050},
        {"partition 16 on a QV700H", Tables(3, 15, 90, 4096, 1), 1,
         qv700List("5", "0 4096 Normal 0 0 0 0 5 16 64 2.0 MB FC\n", ""), 0},
    };
    // The spare and group counts are checked after every case, including the ones that return an
    // error code.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readQV700(c.tables, c.deviceType, c.text, record.get()), c.code);
        EXPECT_LE(record->spare_count, QV_SPARE_DISK_MAX);
        EXPECT_LE(record->rgparam.rg_count, QV_RG_MAX);
    }
    // The 30 spares in line order.
    ASSERT_EQ(readQV700(cases[4].tables, 2, cases[4].text, record.get()), 0);
    ASSERT_EQ(record->spare_count, 30);
    EXPECT_EQ(record->spareinfo[29].unit_no, 2);
    EXPECT_EQ(record->spareinfo[29].hdu_no, 14);
}

// QV600 LU lines: with a "Type" column the type is the line's last field
// (9 or 11 fields), never one an earlier line gave.
TEST_F(RaidLuReaderTest, QV600LuTypeIsEachLinesOwn) {
    // This is a QV600 with device type 0. Slots 0 to 2 hold type-1 drives and slots 3 to 14 hold
    // type-2 drives, matching group 0 at 0 0 over three HDUs and group 1 at 0 3 over three HDUs.
    Tables t(2, 15, 90, 4096, 0);
    for (int s = 0; s < 15; ++s)
        t.driveInfo[static_cast<std::size_t>(s)].unit_type = s < 3 ? 1 : 2;
    const std::string head = std::string(kHead) +
                             "---- RAID Configuration ----\n"
                             "RAID RAID Start Location Number of HDU Number of Free Capacity Type\n"
                             "Group Level [Unit No. HDU No.] in parity group parity group [block]\n"
                             "0 5 0 0 3 1 0 FC\n"
                             "1 5 0 3 3 1 0 AT\n"
                             "-- End\n"
                             "---- LU Configuration ----\n"
                             "LU Capacity Status Staging C-CTL D-CTL RG RAID Capacity Type\n";
    const std::string tail =
        "-- End\n"
        "---- Drive Configuration ----\n"
        "Location Vendor ID Product ID Revision Capacity Status Serial Number Type\n"
        "-- End\n";
    struct Case {
        const char *what;
        std::string lus;
        int code;
    };
    const Case cases[] = {
        {"11 and 9 fields", "0 4096 Normal 0 0 0 1 5 2.0 MB AT\n1 4096 Normal 0 0 0 0 5 FC\n", 0},
        // An AT line, then a FC line of 9 fields in an AT group: its own type.
        {"9 fields after an AT line",
         "0 4096 Normal 0 0 0 1 5 2.0 MB AT\n1 4096 Normal 0 0 0 1 5 FC\n", 1329},
        {"10 fields", "0 4096 Normal 0 0 0 1 5 2.0 MB\n", 1050},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(path(), head + c.lus + tail));
        Unit unit;
        unit.setQVType(QV_TYPE_QV600);
        unit.setMaxLU(4096);
        std::unique_ptr<RaidLuFileImport> reader(RaidLuFileImport::create(&unit));
        reader->setTables(t.info, t.drives.data(), t.driveInfo.data());
        // Both arrays are sized to their maximums, so the reader can write any group or LU index
        // the file names.
        std::vector<RaidGroup> rg(QV_RG_MAX);
        std::vector<LogicalUnit> lu(QV_LU_MAX);
        // update starts as true so that the check below shows the import cleared it. That check
        // runs in every case, including the failing ones.
        bool update = true;
        EXPECT_EQ(reader->importFile(path().c_str(), rg.data(), lu.data(), &update), c.code);
        EXPECT_FALSE(update);
        // The type checks only apply when the import succeeded; the failing cases only check the
        // code and update.
        if (c.code == 0) {
            EXPECT_EQ(lu[0].unit_type, 2);
            EXPECT_EQ(lu[1].unit_type, 1);
            EXPECT_EQ(rg[1].unit_type, 2);
        }
    }
}

}  // namespace raidlureadertest
