// The RAID-group/LU list readers, one per model form: RaidLuFileImportRE500,
// RaidLuFileImportQV600 (both fill the caller's RaidGroup[90] and
// LogicalUnit[4096]) and RaidLuFileImportQV700 (fills a RaidLUInformation).
// A reader parses the RAID, LU and drive sections of the file and checks
// every value against the array's drive tables and limits; it sends nothing
// to the array. Lines are read with readListLine (ItemLine.h).
//
// Bounds: RAID groups min(rg_count, 90), LUs min(lu_count, 4,096), drive
// units at most 30 and HDUs at most 15 (tables indexed unit x 15 + HDU on
// QV600 and QV700); a line beyond a table is refused with its section's code.
#ifndef BRELMOX_FEATURES_CONFIGFILES_RAIDLUFILEIMPORT_H
#define BRELMOX_FEATURES_CONFIGFILES_RAIDLUFILEIMPORT_H

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "brelmox/configfiles.h"
#include "brelmox/status.h"
#include "brelmox/volumes.h"
#include "features/common/ItemLine.h"

class TokenCutter;
class Unit;

// Codes of the readers.
constexpr int kRaidLuHeader = 1047;     // title, header item, section title or column line
constexpr int kRaidLuDriveSize = 1048;  // drive not mounted, smaller or detached
constexpr int kRaidLuGroup = 1049;      // RAID-group or location line
constexpr int kRaidLuLu = 1050;         // LU line
constexpr int kRaidLuDrive = 1051;      // drive line
constexpr int kRaidLuRaid0 = 1298;      // RAID 0 on a QV700XS
constexpr int kRaidLuType = 1329;       // unit or drive type differs from the array's

// Unit types a QV600 list names: both 1, or both 2 with equal sub codes.
bool checkUnitTypeSubCode(int type1, int sub1, int type2, int sub2);
// GB of a drive capacity code (4 36, 8 72, 32 146, 64 288, 128 160, 256
// 250, 512 300, 1024 400, 2048 500), 0 for any other code.
int getCapacityToGB(int code);

class RaidLuFileImport {
  public:
    // The reader of the unit's model: QV700 (model type above 3), RE500 (2),
    // QV600 (3), else this base, which reads nothing. MemoryAllocationError
    // when memory runs out. The caller deletes it.
    static RaidLuFileImport *create(Unit *unit);

    RaidLuFileImport();
    virtual ~RaidLuFileImport();
    RaidLuFileImport(const RaidLuFileImport &) = delete;
    RaidLuFileImport &operator=(const RaidLuFileImport &) = delete;

    virtual int importHeadInfo();
    virtual int importRaid(RaidGroup *rg);
    virtual int importLogicalUnit(LogicalUnit *lu);
    virtual int checkDrive();
    // RE500 and QV600: reads the array's tables (unit information on QV600,
    // drive information, drive status; no session), returns the first
    // failing code, then opens path (260) and runs import. *update is set
    // when the file begins with "[Update]".
    virtual int getRaidLuData(Unit *unit, const char *path, RaidGroup *rg, LogicalUnit *lu,
                              bool *update);
    // QV700 only (0 in the other members).
    virtual int getRaidLuDataQV700(Unit *unit, const char *path, RaidLUInformation *info);

    // The four passes in order; the first non-zero code.
    int import(RaidGroup *rg, LogicalUnit *lu);

    // The tables the checks run on, as the array reads give them; a caller
    // that has them already (or a test) sets them and calls importFile.
    void setTables(const UnitInformation &unitInfo, const DiskDrive *drives,
                   const DiskDriveInformation *driveInfo);
    // Opens path (260) and runs import over the tables set.
    int importFile(const char *path, RaidGroup *rg, LogicalUnit *lu, bool *update);

  protected:
    // Reads the next significant line into line: 0, 261, 265.
    int getLine();
    // True when the line begins with "-- End".
    bool atEnd() const;
    // Reads the header item lines: the text before the first ':' less its
    // last character of each must equal the item. 1047; with log, the
    // "Header Error." message and trace of an unreadable line.
    int readHeadItems(const char *const *items, int count, bool log);
    // Reads the list's title line, after an optional "[Update]" line (which
    // sets *update): 0, the reader's code, or 1047.
    int readTitle();
    // A column line a section accepts and the field count of its data lines.
    struct ColumnLine {
        const char *text;
        size_t fields;
    };
    // Reads the next line, which must be one of columns: 0 with the match's
    // field count in *fields (when fields is set), the reader's code, or 1047.
    int readColumnLine(std::initializer_list<ColumnLine> columns, size_t *fields);
    // Reads a section's title line, which must be title, then its column line
    // as readColumnLine does.
    int readSectionHead(const char *title, std::initializer_list<ColumnLine> columns,
                        size_t *fields);
    // The drive-table index of unit and HDU on QV600/QV700 (unit x 15 +
    // HDU), -1 outside the array's units and HDUs.
    int slotOf(int unitNo, int hdu) const;
    int units() const;
    int hdusPerUnit() const;
    int rgLimit() const;
    int luLimit() const;

    std::unique_ptr<TokenCutter> cutter;
    int maxLU = 0;
    Unit *unit = nullptr;
    UnitInformation unitInfo;
    std::vector<DiskDrive> drives;                // 450
    std::vector<DiskDriveInformation> driveInfo;  // 450
    char line[kItemTextSize];
    bool headSeparated = false;  // a separator follows the line's first ':'
    bool *update = nullptr;
    bool localUpdate = false;
};

class RaidLuFileImportRE500 : public RaidLuFileImport {
  public:
    int importHeadInfo() override;
    int importRaid(RaidGroup *rg) override;
    int importLogicalUnit(LogicalUnit *lu) override;
    int checkDrive() override;

  private:
    int luLineLimit = 64;  // 128 for a revision beginning with "3"
};

class RaidLuFileImportQV600 : public RaidLuFileImport {
  public:
    int importHeadInfo() override;
    int importRaid(RaidGroup *rg) override;
    int importLogicalUnit(LogicalUnit *lu) override;
    int checkDrive() override;

  private:
    int unitType[QV_RG_MAX] = {};
    int unitTypeSubCode[QV_RG_MAX] = {};
};

class RaidLuFileImportQV700 : public RaidLuFileImport {
  public:
    RaidLuFileImportQV700();

    int getRaidLuDataQV700(Unit *unit, const char *path, RaidLUInformation *info) override;
    // The four passes over the record: the first non-zero code.
    int import(RaidLUInformation *info);
    // Opens path (260) and runs import over the tables set.
    int importFile(const char *path, RaidLUInformation *info);

    int importHeadInfo() override;
    int importRaid(RaidLUInformation *info);
    int importLogicalUnit(RaidLUInformation *info);
    int checkDrive(RaidLUInformation *info);

  protected:
    int checkRGHeader();
    int importRaidConf(RaidLUInformation *info);
    int checkRAIDLevel(RaidLUInformation *info);
    int checkRGDriveHeader();
    int importRGDrive(RaidLUInformation *info);
    int loggingToken(const char *token);
    int checkDoubleRegist(RaidLUInformation *info, int unitNo, int hdu);
    int checkRGDriveType(int unitNo, int hdu);
    int checkRGNum();
    int checkRGConfDrive();
    int checkEndSeparator();
    // "FC" or "" 1, "AT" 2 (RAID groups, LUs); -1 for another word.
    static int getUnitTypeInteger(const char *word);
    // "FC" or "" 1, "SATA" 2 (drives); -1 for another word.
    static int getUnitTypeInteger2(const char *word);

  private:
    void traceLine() const;

    int groupLines = 0;
    int groupOfLine[QV_RG_MAX];
    int groupType[QV_RG_MAX];
    int configStart[QV_RG_MAX][2];
    int listedStart[QV_RG_MAX][2];
    long configDrives[QV_RG_MAX];
    long listedDrives[QV_RG_MAX];
    std::vector<int> locationGroups;  // group numbers of the location lines in order
    int currentGroup = -1;
    int previous[2] = {-1, -1};
    bool used[QV_RG_UNITS][QV_RG_HDUS];
};

#endif
