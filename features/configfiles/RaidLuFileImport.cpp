// The RAID-group/LU list readers of the RE500 and QV600 forms and their base.
#include "features/configfiles/RaidLuFileImport.h"

#include <cstring>
#include <new>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "features/configfiles/RaidLuLineParts.h"
#include "features/common/DriveGrid.h"

using namespace raidlulines;

namespace {

// The same title the exporter writes; readTitle compares the whole line against it.
constexpr char kTitle[] = "Array unit configuration information list.";
// An optional line before the title; readTitle sets the update flag when it is present.
constexpr char kUpdate[] = "[Update]";
constexpr char kRaidTitle[] = "---- RAID Configuration ----";
constexpr char kLuTitle[] = "---- LU Configuration ----";
constexpr char kDriveTitle[] = "---- Drive Configuration ----";
// Column lines are compared whole against the line getLine produces; each section accepts only the
// variants listed at its call, and a variant can set how many fields its rows carry.
constexpr char kRaidColumns2[] = "Group Level [Unit No. HDU No.] in parity group parity group";
constexpr char kRaidRemains[] = "RAID RAID Start Location Number of HDU Number of Remains";
constexpr char kRaidFree[] = "RAID RAID Start Location Number of HDU Number of Free Capacity";
constexpr char kRaidFreeType[] =
    "RAID RAID Start Location Number of HDU Number of Free Capacity Type";
constexpr char kLuColumns[] = "LU Capacity Status Staging C-CTL D-CTL RG RAID";
constexpr char kLuColumnsCapacity[] = "LU Capacity Status Staging C-CTL D-CTL RG RAID Capacity";
constexpr char kLuColumnsType[] = "LU Capacity Status Staging C-CTL D-CTL RG RAID Capacity Type";
constexpr char kDriveColumnsRE500[] =
    "Location Vendor ID Product ID Product Revision Drive Capacity Status";
constexpr char kDriveColumnsSerial[] =
    "Location Vendor ID Product ID Revision Capacity Status Serial Number";
constexpr char kDriveColumnsType[] =
    "Location Vendor ID Product ID Revision Capacity Status Serial Number Type";

// The head item names in file order; in the RE500 form the revision item is third, and its value
// sets the LU line limit.
const char *const kItemsRE500[] = {"QV Name", "Date", "Micro Program Revision",
                                   "Flash Program Revision", "Array Unit Type"};
const char *const kItemsQV600[] = {"QV Name", "Date", "Micro Program Revision",
                                   "Array Unit Type", "Serial Number"};

// QV600 unit-type words: RAID-group and LU lines ("FC", "AT", "BD"), drive
// lines ("FC", "SATA", "BD"); an empty word is "FC".
bool qv600TypeOf(const std::string &word, bool drive, int *type, int *sub) {
    *sub = 0;
    // An empty word or "FC" gives type 1; "AT" on group and LU lines or "SATA" on drive lines
    // gives type 2, sub-code 0; "BD" gives 2, sub-code 1. So "SATA" on a group line, or "AT" on a
    // drive line, is rejected.
    if (word.empty() || word == "FC") {
        *type = 1;
    } else if (word == (drive ? "SATA" : "AT")) {
        *type = 2;
    } else if (word == "BD") {
        *type = 2;
        *sub = 1;
    } else {
        return false;
    }
    return true;
}

// RE500 drive capacity words and their codes.
int re500CapacityCode(const std::string &word) {
    static const struct {
        const char *word;
        int code;
    } kCodes[] = {{"9GB", 1}, {"18GB", 2}, {"36GB", 4}, {"72GB", 8}, {"180GB", 16}};
    // Only the five RE500 words are known; any other word gives 0, which checkDrive rejects as a
    // bad drive line.
    for (const auto &c : kCodes) {
        if (word == c.word) {
            return c.code;
        }
    }
    return 0;
}

// The drive states a list shows as "Detach".
bool detached(int driveState) { return driveState == 14 || driveState == 16; }

}  // namespace

bool checkUnitTypeSubCode(int type1, int sub1, int type2, int sub2) {
    // Type 1 matches type 1 whatever the sub-codes; type 2 needs equal sub-codes; any other type,
    // 0 included, never matches. Example: (2, 1) against (2, 0) fails.
    return (type1 == 1 && type2 == 1) || (type1 == 2 && type2 == 2 && sub1 == sub2);
}

int getCapacityToGB(int code) {
    // Codes without a size here, including the RE500-only codes 1, 2 and 16, give 0.
    switch (code) {
    case 4:
        return 36;
    case 8:
        return 72;
    case 32:
        return 146;
    case 64:
        return 288;
    case 128:
        return 160;
    case 256:
        return 250;
    case 512:
        return 300;
    case 1024:
        return 400;
    case 2048:
        return 500;
    default:
        return 0;
    }
}

// ---- Base ----

RaidLuFileImport *RaidLuFileImport::create(Unit *unit) {
    RaidLuFileImport *reader = nullptr;
    const int type = unit->getQVType();
    // Any type above QV600 gets the QV700 reader; a type matching none of the three branches gets
    // the base reader, whose steps all succeed without reading.
    if (type > QV_TYPE_QV600) {
        reader = new (std::nothrow) RaidLuFileImportQV700;
    } else if (type == QV_TYPE_RE500) {
        reader = new (std::nothrow) RaidLuFileImportRE500;
    } else if (type == QV_TYPE_QV600) {
        reader = new (std::nothrow) RaidLuFileImportQV600;
    } else {
        reader = new (std::nothrow) RaidLuFileImport;
    }
    // Allocation uses nothrow new, so failure shows as null and is turned into
    // MemoryAllocationError.
    if (reader == nullptr) {
        throw MemoryAllocationError();
    }
    // The unit and its LU maximum are set after construction; the RE500 LU reader passes maxLU to
    // readLuValues.
    reader->unit = unit;
    reader->maxLU = unit->getMaxLU();
    return reader;
}

RaidLuFileImport::RaidLuFileImport()
    : cutter(new TokenCutter), drives(drivegrid::kSlots), driveInfo(drivegrid::kSlots) {
    // Everything starts zeroed, so a reader used before getRaidLuData or setTables sees zero unit
    // and HDU counts and no drives.
    std::memset(&unitInfo, 0, sizeof unitInfo);
    std::memset(drives.data(), 0, drives.size() * sizeof(DiskDrive));
    std::memset(driveInfo.data(), 0, driveInfo.size() * sizeof(DiskDriveInformation));
    line[0] = '\0';
}

RaidLuFileImport::~RaidLuFileImport() = default;

// The base steps read nothing and succeed; the form readers override the ones their file has.
int RaidLuFileImport::importHeadInfo() { return 0; }
int RaidLuFileImport::importRaid(RaidGroup *) { return 0; }
int RaidLuFileImport::importLogicalUnit(LogicalUnit *) { return 0; }
int RaidLuFileImport::checkDrive() { return 0; }
int RaidLuFileImport::getRaidLuDataQV700(Unit *, const char *, RaidLUInformation *) { return 0; }

int RaidLuFileImport::getRaidLuData(Unit *u, const char *path, RaidGroup *rg, LogicalUnit *lu,
                                    bool *updateFlag) {
    unit = u;
    int rc = 0;
    // Only the QV600 form reads the unit information; other forms keep the zeroed or earlier
    // table, and the RE500 reader sizes its sections by device type instead.
    if (unit->getQVType() == QV_TYPE_QV600) {
        rc = QV_GetUnitInformation(unit->getName(), nullptr, &unitInfo);
    }
    if (rc == 0) {
        rc = QV_GetDriveInformationAll(unit->getName(), nullptr, driveInfo.data());
    }
    if (rc == 0) {
        rc = QV_GetDriveStatus(unit->getName(), nullptr, drives.data());
    }
    // A failed query returns before the file is opened.
    if (rc != 0) {
        return rc;
    }
    return importFile(path, rg, lu, updateFlag);
}

int RaidLuFileImport::import(RaidGroup *rg, LogicalUnit *lu) {
    // Each step reads the section after the last, so the order must follow the file's: head, RAID
    // groups, LUs, drives. The first nonzero code ends the import.
    int rc = importHeadInfo();
    if (rc == 0) {
        rc = importRaid(rg);
    }
    if (rc == 0) {
        rc = importLogicalUnit(lu);
    }
    if (rc == 0) {
        rc = checkDrive();
    }
    return rc;
}

void RaidLuFileImport::setTables(const UnitInformation &info, const DiskDrive *driveTable,
                                 const DiskDriveInformation *infoTable) {
    // Both arrays must hold at least as many entries as the tables (drivegrid::kSlots), since
    // exactly that many are copied.
    unitInfo = info;
    std::memcpy(drives.data(), driveTable, drives.size() * sizeof(DiskDrive));
    std::memcpy(driveInfo.data(), infoTable, driveInfo.size() * sizeof(DiskDriveInformation));
}

int RaidLuFileImport::importFile(const char *path, RaidGroup *rg, LogicalUnit *lu,
                                 bool *updateFlag) {
    const int rc = cutter->fileOpen(path);
    if (rc != 0) {
        return rc;
    }
    cutter->delimiterSet(" \n");
    // update always points somewhere, so readTitle can write the flag even when the caller passes
    // null.
    update = updateFlag != nullptr ? updateFlag : &localUpdate;
    return import(rg, lu);
}

int RaidLuFileImport::getLine() { return readListLine(*cutter, line, &headSeparated); }

// Only the first six characters count, so anything after "-- End" on the line still ends a
// section.
bool RaidLuFileImport::atEnd() const { return std::strncmp(line, "-- End", 6) == 0; }

// Reads one line per expected item and compares its name part. Only a read failure is logged, and
// only when log is set; a name mismatch returns kRaidLuHeader silently. On success line still
// holds the last item's text.
int RaidLuFileImport::readHeadItems(const char *const *items, int count, bool log) {
    for (int i = 0; i < count; ++i) {
        const int rc = getLine();
        if (rc != 0) {
            if (log) {
                apiErrorPut(kRaidLuHeader, "Header Error.");
                apiTraceOut("read string = %s, item_name_string = %s", "", items[i]);
            }
            return kRaidLuHeader;
        }
        char name[kItemTextSize];
        char value[kItemTextSize];
        std::memcpy(name, line, sizeof name);
        splitHeadLine(*cutter, name, value, headSeparated);
        if (std::strcmp(name, items[i]) != 0) {
            return kRaidLuHeader;
        }
    }
    return 0;
}

int RaidLuFileImport::readTitle() {
    *update = false;
    int rc = getLine();
    if (rc == 0 && std::strcmp(line, kUpdate) == 0) {
        *update = true;
        rc = getLine();
    }
    if (rc != 0) {
        return rc;
    }
    return std::strcmp(line, kTitle) == 0 ? 0 : kRaidLuHeader;
}

// The first column text equal to the line wins and reports its field count; fields may be null
// when the count is not needed.
int RaidLuFileImport::readColumnLine(std::initializer_list<ColumnLine> columns, size_t *fields) {
    const int rc = getLine();
    if (rc != 0) {
        return rc;
    }
    for (const ColumnLine &c : columns) {
        if (std::strcmp(line, c.text) == 0) {
            if (fields != nullptr) {
                *fields = c.fields;
            }
            return 0;
        }
    }
    return kRaidLuHeader;
}

int RaidLuFileImport::readSectionHead(const char *title, std::initializer_list<ColumnLine> columns,
                                      size_t *fields) {
    const int rc = getLine();
    if (rc != 0) {
        return rc;
    }
    // A section starts with its title line; the column line must follow directly.
    if (std::strcmp(line, title) != 0) {
        return kRaidLuHeader;
    }
    return readColumnLine(columns, fields);
}

int RaidLuFileImport::units() const {
    // The unit count from unitInfo, kept within drivegrid::kUnits by boundedTo; the next three
    // bound the HDU, group and LU counts the same way.
    return boundedTo(unitInfo.p_info.hdd_unit_count, drivegrid::kUnits);
}
int RaidLuFileImport::hdusPerUnit() const {
    return boundedTo(unitInfo.p_info.hdd_hdu_count, drivegrid::kHDUs);
}
int RaidLuFileImport::rgLimit() const { return boundedTo(unitInfo.l_info.rg_count, QV_RG_MAX); }
int RaidLuFileImport::luLimit() const { return boundedTo(unitInfo.l_info.lu_count, QV_LU_MAX); }

int RaidLuFileImport::slotOf(int unitNo, int hdu) const {
    // The location is checked against the array's own unit and HDU counts but indexed with the
    // grid stride kHDUs, so unit 1, HDU 3 gives kHDUs + 3 even when the array has fewer HDUs per
    // unit.
    if (unitNo < 0 || unitNo >= units() || hdu < 0 || hdu >= hdusPerUnit()) {
        return -1;
    }
    return unitNo * drivegrid::kHDUs + hdu;
}

// ---- RE500 ----

int RaidLuFileImportRE500::importHeadInfo() {
    int rc = readTitle();
    if (rc != 0) {
        return rc;
    }
    // The revision line is the third item: read the items up to it, keep
    // its value, then the rest.
    rc = readHeadItems(kItemsRE500, 2, false);
    if (rc != 0) {
        return rc;
    }
    rc = readHeadItems(kItemsRE500 + 2, 1, false);
    if (rc != 0) {
        return rc;
    }
    // "Micro Program Revision : %5c": five characters after ": ".
    const char *colon = std::strchr(line, ':');
    // A revision value starting with "3" after ": " allows 128 LU lines, any other 64; at least
    // seven characters from the colon are required before the value is looked at.
    luLineLimit = colon != nullptr && std::strlen(colon) >= 7 && colon[1] == ' ' && colon[2] == '3'
                      ? 128
                      : 64;
    // The last two head items.
    return readHeadItems(kItemsRE500 + 3, 2, false);
}

int RaidLuFileImportRE500::importRaid(RaidGroup *rg) {
    // The RE500 form accepts either first column line; neither fixes a field count, since rows are
    // checked against fixed counts below.
    int rc = readSectionHead(kRaidTitle, {{kRaidRemains, 0}, {kRaidFree, 0}}, nullptr);
    if (rc == 0) {
        rc = readColumnLine({{kRaidColumns2, 0}}, nullptr);
    }
    if (rc != 0) {
        return rc;
    }
    const bool small = unit->getDeviceType() == 1;
    // Device type 1 has 6 group lines and 12 HDUs per unit, any other type 20 lines and 10 HDUs.
    // The section has a fixed number of lines and no end line is looked for.
    const int lines = small ? 6 : 20;
    const long hduLimit = small ? 12 : 10;
    for (int i = 0; i < lines; ++i) {
        if ((rc = getLine()) != 0) {
            return rc;
        }
        const Fields f = splitFields(line);
        long group = 0;
        // The group number is always the first field and must lie in 0 to 19, even on an empty
        // group line.
        if (!numberIn(f, 0, 0, 19, &group)) {
            return kRaidLuGroup;
        }
        RaidGroup &g = rg[i];
        // A line of a number and "-" marks an unused group; its entry is zeroed.
        if (f.size() == 2 && f[1] == "-") {
            std::memset(&g, 0, sizeof g);
            continue;
        }
        long unitNo = 0;
        long hdu = 0;
        long width = 0;
        long depth = 0;
        int level = 0;
        // A defined group has seven fields: unit 0 to 9, HDU below the limit, width 1 to 16 and
        // depth at least 1.
        if (f.size() != 7 || !raidLevelOf(f[1], LevelWords::kRE500, &level) || !numberIn(f, 2, 0, 9, &unitNo) ||
            !numberIn(f, 3, 0, hduLimit - 1, &hdu) || !numberIn(f, 4, 1, 16, &width) ||
            !numberIn(f, 5, 1, kIntMax, &depth)) {
            return kRaidLuGroup;
        }
        g.rgnum = static_cast<int>(group);
        g.level = level;
        // The start unit and HDU are stored in row and port.
        g.row = static_cast<int>(unitNo);
        g.port = static_cast<int>(hdu);
        g.width = static_cast<int>(width);
        g.depth = static_cast<int>(depth);
    }
    return 0;
}

int RaidLuFileImportRE500::importLogicalUnit(LogicalUnit *lu) {
    int rc = readSectionHead(kLuTitle, {{kLuColumns, 0}, {kLuColumnsCapacity, 0}}, nullptr);
    if (rc != 0) {
        return rc;
    }
    // Every LU entry up to QV_LU_MAX is cleared, so entries after the last line read stay empty.
    clearLus(lu, QV_LU_MAX);
    for (int i = 0; i < luLineLimit; ++i) {
        if ((rc = getLine()) != 0) {
            return rc;
        }
        // A line starting with "After" ends the LU list early.
        if (std::strncmp(line, "After", 5) == 0) {
            break;
        }
        const Fields f = splitFields(line);
        LuValues v;
        // LU lines have 8 or 10 fields; the LU number is checked against maxLU and the group
        // against 19. Entries are stored in line order, not by LU number.
        if ((f.size() != 8 && f.size() != 10) || !readLuValues(f, maxLU, 19, true, &v)) {
            return kRaidLuLu;
        }
        storeLu(v, &lu[i]);
        // The LU numbered luLineLimit - 1 is the last the list can hold, so reading stops after
        // it.
        if (v.number == luLineLimit - 1) {
            break;
        }
    }
    return 0;
}

int RaidLuFileImportRE500::checkDrive() {
    int rc = readSectionHead(kDriveTitle, {{kDriveColumnsRE500, 0}}, nullptr);
    if (rc != 0) {
        return rc;
    }
    const bool small = unit->getDeviceType() == 1;
    // Line n is checked against drive table entry n, so the lines must come in table order; a
    // small unit has 12 lines, a large one 100.
    const int lines = small ? 12 : 100;
    for (int n = 0; n < lines; ++n) {
        if ((rc = getLine()) != 0) {
            return rc;
        }
        int unitNo = 0;
        int hdu = 0;
        Fields f;
        // On a large unit an HDU above 9 is rejected.
        if (!splitDriveLine(line, 1, &unitNo, &hdu, &f) || (hdu > 9 && !small)) {
            return kRaidLuDrive;
        }
        // A line of three fields ending in "Nothing" is an empty slot and needs no drive.
        if (f.size() == 3 && f[2] == "Nothing") {
            continue;  // an empty slot
        }
        if (f.size() != 7) {
            return kRaidLuDrive;
        }
        const DiskDrive &d = drives[static_cast<size_t>(n)];
        // A detached drive cannot carry a RAID group that is rebuilt.
        if (d.mount != 1 || detached(d.drv_state)) {
            // A drive that is not mounted, or is in state 14 or 16, rejects the list with
            // kRaidLuDriveSize.
            return kRaidLuDriveSize;
        }
        const int code = re500CapacityCode(f[5]);
        if (code == 0) {
            return kRaidLuDrive;
        }
        // The drive's lastLBA code must be at least the listed one. Example: a listed "36GB" (code
        // 4) on a drive with code 2 fails with kRaidLuDriveSize.
        if (driveInfo[static_cast<size_t>(n)].lastLBA < code) {
            return kRaidLuDriveSize;
        }
    }
    return 0;
}

// ---- QV600 ----

int RaidLuFileImportQV600::importHeadInfo() {
    int rc = readTitle();
    if (rc != 0) {
        return rc;
    }
    // Unlike RE500, the QV600 head items log on a read failure.
    return readHeadItems(kItemsQV600, 5, true);
}

int RaidLuFileImportQV600::importRaid(RaidGroup *rg) {
    size_t expected = 0;
    // Group rows have 7 fields, or 8 when the list has the Type column.
    int rc = readSectionHead(kRaidTitle, {{kRaidRemains, 7}, {kRaidFree, 7}, {kRaidFreeType, 8}},
                             &expected);
    if (rc == 0) {
        // The temporary string lives until the end of the full expression, which covers the call,
        // so its c_str stays valid.
        rc = readColumnLine({{(std::string(kRaidColumns2) + " [block]").c_str(), 0}}, nullptr);
    }
    if (rc != 0) {
        return rc;
    }
    const int limit = rgLimit();
    // Only as many group entries as the array's rg_count are cleared; the per-group type tables
    // are cleared whole.
    std::memset(rg, 0, sizeof(RaidGroup) * static_cast<size_t>(limit));
    std::memset(unitType, 0, sizeof unitType);
    std::memset(unitTypeSubCode, 0, sizeof unitTypeSubCode);
    // Marks group numbers already read, so a group listed twice is rejected.
    bool seen[QV_RG_MAX] = {};
    const int hdus = hdusPerUnit();
    const long lastSlot = static_cast<long>(units()) * hdus - 1;
    for (int count = 0;; ++count) {
        if ((rc = getLine()) != 0) {
            return rc;
        }
        if (atEnd()) {
            break;
        }
        // More group lines than the array's count before "-- End" is an error.
        if (count >= limit) {
            return kRaidLuGroup;
        }
        const Fields f = splitFields(line);
        long group = 0;
        long unitNo = 0;
        long hdu = 0;
        long width = 0;
        long depth = 0;
        int level = 0;
        // The group range is checked before seen[group] is read; the short-circuit keeps that
        // index within 0 to limit-1.
        if (f.size() != expected || !numberIn(f, 0, 0, limit - 1, &group) ||
            seen[group] || !numberIn(f, 2, 0, units() - 1, &unitNo) ||
            !numberIn(f, 3, 0, hdus - 1, &hdu) || !numberIn(f, 4, 1, 16, &width) ||
            !numberIn(f, 5, 1, kIntMax, &depth) || !raidLevelOf(f[1], LevelWords::kQV600, &level)) {
            return kRaidLuGroup;
        }
        // Without a Type column every group counts as "FC".
        const std::string typeWord = expected == 8 ? f[7] : std::string("FC");
        int type = 0;
        int sub = 0;
        if (!qv600TypeOf(typeWord, false, &type, &sub)) {
            apiErrorPut(kRaidLuGroup, "RG Type illegal, Type=%s", typeWord.c_str());
            return kRaidLuGroup;
        }
        // The start location as a linear slot: unit times HDUs per unit plus HDU; slot 14 cannot
        // be a start.
        const long start = unitNo * hdus + hdu;
        if (start == 14) {
            apiErrorPut(kRaidLuGroup, "Start Unit illegal, Start Unit No.=%ld, Location HDU No.=%ld",
                        unitNo, hdu);
            return kRaidLuGroup;
        }
        // The group's slots counted upward from the start, slot 14 stepped
        // over; each holds a drive of the group's type.
        long slot = start;
        // Example with 15 HDUs per unit: start (0, 12), width 2, depth 2 visits slots 12, 13, 15
        // and 16, i.e. (0,12), (0,13), (1,0), (1,1). Since slot never exceeds lastSlot here,
        // slotOf always finds a valid entry.
        for (long k = 0; k < width * depth; ++k, ++slot) {
            if (slot == 14) {
                ++slot;
            }
            if (slot > lastSlot) {
                return kRaidLuGroup;
            }
            const DiskDriveInformation &di = driveInfo[static_cast<size_t>(
                slotOf(static_cast<int>(slot / hdus), static_cast<int>(slot % hdus)))];
            if (!checkUnitTypeSubCode(type, sub, di.unit_type, di.unit_type_sub_code)) {
                apiErrorPut(kRaidLuType,
                            "RG Type different, Export:unitType=%d unitTypeSubCode=%d, "
                            "Import:unitType=%d unitTypeSubCode=%d",
                            type, sub, di.unit_type, di.unit_type_sub_code);
                return kRaidLuType;
            }
        }
        // Groups are stored in line order, while the type tables are indexed by group number for
        // the LU check that follows.
        seen[group] = true;
        RaidGroup &g = rg[count];
        g.rgnum = static_cast<int>(group);
        g.level = level;
        g.row = static_cast<int>(unitNo);
        g.port = static_cast<int>(hdu);
        g.width = static_cast<int>(width);
        g.depth = static_cast<int>(depth);
        g.unit_type = type;
        g.unit_type_sub_code = sub;
        unitType[group] = type;
        unitTypeSubCode[group] = sub;
    }
    return 0;
}

int RaidLuFileImportQV600::importLogicalUnit(LogicalUnit *lu) {
    size_t expected = 0;
    // LU rows have 8 fields, or 9 with the Type column.
    int rc = readSectionHead(kLuTitle, {{kLuColumnsCapacity, 8}, {kLuColumnsType, 9}}, &expected);
    if (rc != 0) {
        return rc;
    }
    const int limit = luLimit();
    clearLus(lu, limit);
    std::vector<bool> seen(QV_LU_MAX, false);
    for (int count = 0;; ++count) {
        if ((rc = getLine()) != 0) {
            return rc;
        }
        if (atEnd()) {
            break;
        }
        if (count >= limit) {
            return kRaidLuLu;
        }
        const Fields f = splitFields(line);
        LuValues v;
        // A row may carry two fields more than the column line. The LU number must be below the
        // array's LU count and the group at most rgLimit() - 1; an LU number seen before is
        // rejected.
        if ((f.size() != expected && f.size() != expected + 2) ||
            !readLuValues(f, limit, rgLimit() - 1, false, &v) ||
            seen[static_cast<size_t>(v.number)]) {
            return kRaidLuLu;
        }
        // The type is the line's last field where the list has the column.
        const std::string typeWord = expected == 9 ? f.back() : std::string("FC");
        int type = 0;
        int sub = 0;
        if (!qv600TypeOf(typeWord, false, &type, &sub)) {
            apiErrorPut(kRaidLuLu, "LU Type illegal, Type=%s", typeWord.c_str());
            return kRaidLuLu;
        }
        // The LU's type must match the type recorded for its group. A group with no line keeps
        // type 0, which never matches, so an LU in an unlisted group fails.
        if (!checkUnitTypeSubCode(type, sub, unitType[v.group], unitTypeSubCode[v.group])) {
            apiErrorPut(kRaidLuType,
                        "LU Type different, Export:unitType=%d unitTypeSubCode=%d, "
                        "Import:unitType=%d unitTypeSubCode=%d",
                        type, sub, unitType[v.group], unitTypeSubCode[v.group]);
            return kRaidLuType;
        }
        seen[static_cast<size_t>(v.number)] = true;
        // LUs are stored in line order, each with its parsed type.
        storeLu(v, &lu[count]);
        lu[count].unit_type = type;
        lu[count].unit_type_sub_code = sub;
    }
    return 0;
}

int RaidLuFileImportQV600::checkDrive() {
    size_t expected = 0;
    // Drive rows have 7, 8 or 9 fields by the column line.
    int rc = readSectionHead(
        kDriveTitle, {{kDriveColumnsRE500, 7}, {kDriveColumnsSerial, 8}, {kDriveColumnsType, 9}},
        &expected);
    if (rc != 0) {
        return rc;
    }
    // At most one line for each slot of the array.
    const int limit = units() * hdusPerUnit();
    // Marks slots already listed, so each location may appear only once.
    std::vector<bool> named(drivegrid::kSlots, false);
    for (int count = 0;; ++count) {
        if ((rc = getLine()) != 0) {
            return rc;
        }
        if (atEnd()) {
            break;
        }
        if (count >= limit) {
            return kRaidLuDrive;
        }
        int unitNo = 0;
        int hdu = 0;
        Fields f;
        if (!splitDriveLine(line, 2, &unitNo, &hdu, &f)) {
            return kRaidLuDrive;
        }
        // A location outside the array's units and HDUs names no slot.
        const int slot = slotOf(unitNo, hdu);
        if (slot < 0) {
            return kRaidLuDrive;
        }
        const size_t s = static_cast<size_t>(slot);
        if (f.size() == 4) {
            // A four-field line must be an empty slot ("Nothing") or "-- Detach"; a repeated
            // location is rejected, but only a repeated detached line is logged.
            const bool detachedLine = f[2] == "--" && f[3] == "Detach";
            if (!detachedLine && f[2] != "Nothing") {
                return kRaidLuDrive;
            }
            if (named[s]) {
                if (detachedLine) {
                    apiErrorPut(kRaidLuDrive, "Double definition ,uno=%d,hno=%d", unitNo, hdu);
                }
                return kRaidLuDrive;
            }
            named[s] = true;
            continue;
        }
        if (f.size() != expected) {
            return kRaidLuDrive;
        }
        // A full drive line needs a mounted drive at that slot.
        if (drives[s].mount != 1) {
            return kRaidLuDriveSize;
        }
        // Without a Type column the drive counts as "FC".
        const std::string typeWord = expected == 9 ? f[8] : std::string("FC");
        int type = 0;
        int sub = 0;
        if (!qv600TypeOf(typeWord, true, &type, &sub)) {
            apiErrorPut(kRaidLuDrive, "Drive Type illegal, Type=%s", typeWord.c_str());
            return kRaidLuDrive;
        }
        const DiskDriveInformation &di = driveInfo[s];
        if (!checkUnitTypeSubCode(type, sub, di.unit_type, di.unit_type_sub_code)) {
            apiErrorPut(kRaidLuType,
                        "Drive Type different, Export:unitType=%d unitTypeSubCode=%d, "
                        "Import:unitType=%d unitTypeSubCode=%d",
                        type, sub, di.unit_type, di.unit_type_sub_code);
            return kRaidLuType;
        }
        const int code = driveCapacityCode(f[5], false);
        if (code == 0) {
            return kRaidLuDrive;
        }
        // Capacities are compared in GB. Example: listed "146GB" (code 32, 146 GB) on a drive
        // whose lastLBA code is 64 (288 GB) passes; on a drive with code 4 (36 GB) it fails.
        if (getCapacityToGB(di.lastLBA) < getCapacityToGB(code)) {
            return kRaidLuDriveSize;
        }
        // The repeat check comes after the line is validated, so a repeated full line is also
        // rejected.
        if (named[s]) {
            return kRaidLuDrive;
        }
        named[s] = true;
    }
    return 0;
}
