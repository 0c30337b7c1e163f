// Fuzz harness of the RAID-group/LU list readers: any file through the three
// parse passes (import) of the RE500, QV600 or QV700 reader over an offline
// unit and preset unit-information, drive-status and drive-information
// tables, without array reads. The result must be 0 or one of the readers'
// codes, and every number stored must lie within its table: groups and LUs
// counted within the records, chain links within the drive grid, spare
// drives within 30.
//
// Input: [model][device type][units][HDUs][RAID-group limit][LU limit, 16
// bits][drives] + file. model % 3: RE500, QV600, QV700; device type % 5;
// units, HDUs and the limits as the array would report them (beyond the
// tables too); drives: a seed that decides which slots hold a mounted drive,
// its unit type and its capacity code.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "brelmox/configfiles.h"
#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/unit/Unit.h"
#include "features/configfiles/RaidLuFileImport.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool readerCode(int rc) {
    switch (rc) {
    case 0:
    case 257:
    case 260:
    case 261:
    case 265:
    case 1047:
    case 1048:
    case 1049:
    case 1050:
    case 1051:
    case 1298:
    case 1329:
        return true;
    default:
        return false;
    }
}

bool linkInGrid(int unitNo, int hdu) {
    return (unitNo == -1 && hdu == -1) ||
           (unitNo >= 0 && unitNo < QV_RG_UNITS && hdu >= 0 && hdu < QV_RG_HDUS) ||
           (unitNo == 0 && hdu == 0);
}

void checkLus(const LogicalUnit *lu) {
    for (int i = 0; i < QV_LU_MAX; ++i) {
        FUZZ_CHECK(lu[i].luNumber >= 0 && lu[i].luNumber < QV_LU_MAX);
        FUZZ_CHECK(lu[i].rgNumber >= 0 && lu[i].rgNumber < QV_RG_MAX);
        FUZZ_CHECK(lu[i].currentCTL == 0 || lu[i].currentCTL == 1);
        FUZZ_CHECK(lu[i].defaultCTL == 0 || lu[i].defaultCTL == 1);
        FUZZ_CHECK(lu[i].staging >= 0 && lu[i].staging <= 65535);
        FUZZ_CHECK(lu[i].status >= 0 && lu[i].status <= 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    const uint8_t model = in.byte();
    const uint8_t deviceType = in.byte();
    const uint8_t units = in.byte();
    const uint8_t hdus = in.byte();
    const uint8_t rgLimit = in.byte();
    const uint16_t luLimit = in.u16();
    const uint8_t seed = in.byte();
    writeHomeFile("rglist.txt", in.rest(), in.left());
    const std::string path = homeFile("rglist.txt");

    Unit unit;
    unit.setQVType(QV_TYPE_RE500 + model % 3);
    unit.setDeviceType(deviceType % 5);
    unit.setMaxLU(luLimit);
    unit.updateVersion();

    UnitInformation info;
    std::memset(&info, 0, sizeof info);
    info.b_info.device_type = deviceType % 5;
    info.l_info.rg_count = rgLimit;
    info.l_info.lu_count = luLimit;
    info.p_info.hdd_unit_count = units;
    info.p_info.hdd_hdu_count = hdus;
    std::vector<DiskDrive> drives(QV_DRIVE_SLOTS);
    std::vector<DiskDriveInformation> driveInfo(QV_DRIVE_SLOTS);
    std::memset(drives.data(), 0, drives.size() * sizeof(DiskDrive));
    std::memset(driveInfo.data(), 0, driveInfo.size() * sizeof(DiskDriveInformation));
    for (int s = 0; s < QV_DRIVE_SLOTS; ++s) {
        const int k = s + seed;
        drives[static_cast<size_t>(s)].mount = k % 5 == 0 ? 0 : 1;
        drives[static_cast<size_t>(s)].drv_state = (seed & 0x80) != 0 && k % 7 == 0 ? 14 : 4;
        driveInfo[static_cast<size_t>(s)].unit_type = 1 + (k / 3) % 2;
        driveInfo[static_cast<size_t>(s)].unit_type_sub_code = (seed & 0x40) != 0 ? k % 2 : 0;
        driveInfo[static_cast<size_t>(s)].lastLBA = 1 << (k % 12);
    }

    std::unique_ptr<RaidLuFileImport> reader(RaidLuFileImport::create(&unit));
    reader->setTables(info, drives.data(), driveInfo.data());
    if (unit.getQVType() == QV_TYPE_QV700) {
        auto *qv700 = dynamic_cast<RaidLuFileImportQV700 *>(reader.get());
        FUZZ_CHECK(qv700 != nullptr);
        auto record = std::make_unique<RaidLUInformation>();
        std::memset(record.get(), 0, sizeof *record);
        const int rc = qv700->importFile(path.c_str(), record.get());
        FUZZ_CHECK(readerCode(rc));
        const RaidGroupInformation &rg = record->rgparam;
        FUZZ_CHECK(rg.rg_count >= 0 && rg.rg_count <= QV_RG_MAX);
        for (int i = 0; i < QV_RG_MAX; ++i) {
            FUZZ_CHECK(rg.rg[i].rgnum >= 0 && rg.rg[i].rgnum < QV_RG_MAX);
            FUZZ_CHECK(rg.rg[i].start_unit_no >= 0 && rg.rg[i].start_unit_no < QV_RG_UNITS);
            FUZZ_CHECK(rg.rg[i].start_hdu_no >= 0 && rg.rg[i].start_hdu_no < QV_RG_HDUS);
        }
        for (int u = 0; u < QV_RG_UNITS; ++u) {
            for (int h = 0; h < QV_RG_HDUS; ++h) {
                FUZZ_CHECK(linkInGrid(rg.rgdrv[u][h].next_unit_no, rg.rgdrv[u][h].next_hdu_no));
            }
        }
        for (int i = 0; i < QV_LU_MAX; ++i) {
            // Entries not filled by a line keep status 1 and zeros.
            FUZZ_CHECK(record->luparam[i].cachepart_no >= 0 && record->luparam[i].cachepart_no < 32);
        }
        checkLus(record->luparam);
        FUZZ_CHECK(record->spare_count >= 0 && record->spare_count <= QV_SPARE_DISK_MAX);
        for (int i = 0; i < QV_SPARE_DISK_MAX; ++i) {
            FUZZ_CHECK(record->spareinfo[i].unit_no >= 0 &&
                       record->spareinfo[i].unit_no < QV_RG_UNITS);
            FUZZ_CHECK(record->spareinfo[i].hdu_no >= 0 && record->spareinfo[i].hdu_no < QV_RG_HDUS);
        }
        return 0;
    }
    std::vector<RaidGroup> rg(QV_RG_MAX);
    std::vector<LogicalUnit> lu(QV_LU_MAX);
    std::memset(rg.data(), 0, rg.size() * sizeof(RaidGroup));
    std::memset(lu.data(), 0, lu.size() * sizeof(LogicalUnit));
    bool update = false;
    const int rc = reader->importFile(path.c_str(), rg.data(), lu.data(), &update);
    FUZZ_CHECK(readerCode(rc));
    for (const RaidGroup &g : rg) {
        FUZZ_CHECK(g.rgnum >= 0 && g.rgnum < QV_RG_MAX);
        FUZZ_CHECK(g.row >= 0 && g.row < QV_RG_UNITS);
        FUZZ_CHECK(g.port >= 0 && g.port < QV_RG_HDUS);
        FUZZ_CHECK(g.width >= 0 && g.width <= 16);
    }
    checkLus(lu.data());
    return 0;
}
