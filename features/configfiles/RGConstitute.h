// The RAID-group/LU list writers, one per model form: RGConstitute (RE500),
// RGConstituteQV600 with its AT and H variants, and RGConstituteQV700 (also
// the base of the QV700 parts-list writer). Each reads the RAID groups, LUs,
// drives and parts of the array into its work records and writes the
// sections of its form; the exporter base writes the title's file, the
// common header and replaces the path.
#ifndef BRELMOX_FEATURES_CONFIGFILES_RGCONSTITUTE_H
#define BRELMOX_FEATURES_CONFIGFILES_RGCONSTITUTE_H

#include <memory>
#include <string>
#include <vector>

#include "brelmox/remotecopy.h"
#include "brelmox/snapshot.h"
#include "brelmox/status.h"
#include "brelmox/volumes.h"
#include "features/common/ConstituteOutput.h"
#include "features/configfiles/RGListWords.h"
#include "features/configfiles/ZeroedRecord.h"

// Flags of the LUs 0 to 4,095 that are snapshot V-VOLs (a mirror LU of a
// pair), from the counts of the record bounded by its tables.
std::vector<bool> vvolFlags(const PairInfo &pairs);

// A drive the QV600 and QV700 lists name.
struct ListedDrive {
    int unit;
    int hdu;
    const DiskDrive *drive;
    const char *status;                // the drive-status word of the form
    const DiskDriveInformation *info;  // null when nothing is mounted
    std::string serial;                // "--------" when the drive reports none
};

// The drives of the QV600 and QV700 lists in unit and HDU order, within the
// units and HDUs the unit information reports: the mounted ones and the empty
// slots whose state is worth naming.
std::vector<ListedDrive> listedDrives(const UnitInformation &unitInfo,
                                      const std::vector<DiskDrive> &drives,
                                      const std::vector<DiskDriveInformation> &driveInfo,
                                      rglist::Form form);

class StructConverter;

// One read of the array's pages through a converter made for the call and
// freed after it; a null converter raises MemoryAllocationError. The read's
// code.
int senseWith(Unit *unit, StructConverter *made);

// The parts-status word of the RE500 form.
const char *name_of(int status);

// RE500 form.
class RGConstitute : public ConstituteOutput {
  public:
    using ConstituteOutput::outputFile;

    // The writer of the unit's model: RGConstituteQV700 (model type 4),
    // RGConstituteQV600H, RGConstituteQV600AT or RGConstituteQV600 (3), else
    // an RGConstitute. MemoryAllocationError when memory runs out.
    static ConstituteOutput *create(Unit *unit);
    // The drive and parts list writer of a QV700 by device type:
    // PartsListConstituteQV700 (0, 2, 4), PartsListConstituteQV700H (1);
    // null for any other model or device type. MemoryAllocationError when
    // memory runs out.
    static ConstituteOutput *createPartsList(Unit *unit);

    RGConstitute();
    ~RGConstitute() override;

  protected:
    int outputHeader() override;
    // RAID groups, LUs, drives, parts and remote paths; 0 or the first
    // failing read's code (the drive-information and remote-path reads'
    // codes are dropped).
    int outputFile() override;

    int outputRGInformation();
    int outputLUInformation();
    int outputDriveInformation();
    int outputCacheInformation();
    int outputFanInformation();
    int outputBatteryInformation();
    int outputACInformation();
    int outputBatteryBackupInformation();
    int outputLoopInformation();
    int outputEnclosureInformation();
    int outputRemotePathInformation();

    const char *getRaidLevelString(int level) const;
    const char *getDriveCapacity(int unit, int hdu) const;
    void getCacheString(int ctl, int slot, std::string *capacity, std::string *status) const;

    std::vector<DiskDriveInformation> driveInfo;  // 450
    std::vector<DiskDrive> drives;                // 450
    std::vector<RaidGroup> groups;                // 90
    std::vector<LogicalUnit> lus;                 // 4,096
    int luCount = 0;
    RvrfSrcInfo remote;

  private:
    // Device type 1 arrays have one drive unit of 12 HDUs and fewer parts.
    bool smallModel() const;
};

// QV600 form.
class RGConstituteQV600 : public ConstituteOutput {
  public:
    using ConstituteOutput::outputFile;

    static RGConstituteQV600 *create(Unit *unit);
    RGConstituteQV600();
    ~RGConstituteQV600() override;

  protected:
    int outputHeader() override;
    // Unit information, RAID groups, LUs, pairs, drives, parts, remote
    // paths; 0 or the first failing code. A remote-path read answering
    // 0x01059536 (no remote path) counts as success without the section.
    int outputFile() override;

    virtual int outputFanInformation();
    virtual int outputACInformation();
    virtual int outputEnclosureInformation();
    virtual int outputUnitInformation();

    int outputRGInformation();
    int outputLUInformation();
    int outputDriveInformation();
    int outputControllerInformation();
    int outputCacheInformation();
    int outputBatteryInformation();
    int outputBatteryBackupInformation();
    int outputLoopInformation();
    int outputRemotePathInformation();

    const char *getRaidLevelString(int level) const;
    const char *getDriveCapacity(int unit, int hdu) const;
    // The words of slot of controller ctl's own cache, or of its partner's
    // view of it (cache2).
    void getCacheString(int ctl, int slot, std::string *capacity, std::string *status) const;
    void getCacheString2(int ctl, int slot, std::string *capacity, std::string *status) const;
    const char *getPartsString(int status) const;
    const char *getUnitTypeString(unsigned int type, unsigned int subCode) const;
    const char *getUnitTypeString2(unsigned int type, unsigned int subCode) const;

    // A line "<location> <word>" of a parts entry (ENC, fan and AC lines).
    void putPartsLine(const char *location, int status);
    // A fan or AC section of the units with a controller unit (AT and H):
    // the heading, then a parts line for each mounted entry.
    int outputCtuParts(const char *heading, const char *part, const char *status, int count);
    // The unit-information section: the heading, then a line per mounted unit.
    int outputUnitLines(const char *heading);
    // Counts the array reports, bounded by the records.
    int fanCount() const;
    int psCount() const;
    int encCount() const;

    std::vector<DiskDriveInformation> driveInfo;  // 450, slot unit x 15 + HDU
    std::vector<DiskDrive> drives;                // 450
    std::vector<RaidGroup> groups;                // 90
    std::vector<LogicalUnit> lus;                 // 4,096
    int luCount = 0;
    RvrfSrcInfo remote;
    UnitInformation unitInfo;
    std::unique_ptr<PairInfo> pairs;
};

class RGConstituteQV600AT : public RGConstituteQV600 {
  public:
    static RGConstituteQV600AT *create(Unit *unit);

  protected:
    int outputFanInformation() override;
    int outputACInformation() override;
    int outputEnclosureInformation() override;
};

class RGConstituteQV600H : public RGConstituteQV600 {
  public:
    static RGConstituteQV600H *create(Unit *unit);

  protected:
    int outputFanInformation() override;
    int outputACInformation() override;
    int outputEnclosureInformation() override;
    int outputUnitInformation() override;
};

// QV700 form; the base of the QV700 parts-list writer.
class RGConstituteQV700 : public ConstituteOutput {
  public:
    using ConstituteOutput::outputFile;

    static RGConstituteQV700 *create(Unit *unit);
    // Allocates the work records, cleared.
    RGConstituteQV700();
    ~RGConstituteQV700() override;

  protected:
    int outputHeader() override;
    // Unit information, RAID-group information, LUs, pairs, drive status and
    // information; then the sections. 0 or the first failing code.
    int outputFile() override;

    // The reads the RAID-group/LU list and the parts list share: the unit
    // information; the drive status, then the drive information. 0 or the
    // first failing code.
    int readUnitInformation();
    int readDrives();

    int outputRGInformation_Start();
    int outputRGInformation();
    int outputRGDriveInformation();
    int outputRGInformation_End();
    int outputLUInformation();
    // The Drive Configuration Information section from unitInfo, drives and
    // driveInfo as the caller filled them.
    int outputDriveInformation();

    const char *getRaidLevelString(int level) const;
    const char *getDriveCapacity(int unit, int hdu) const;
    const char *getUnitTypeString(unsigned int type) const;   // RAID groups
    const char *getUnitTypeString2(unsigned int type) const;  // drives
    const char *getUnitTypeString3(unsigned int type) const;  // LUs

    ZeroedRecord<UnitInformation> unitInfo;
    ZeroedRecord<RaidGroupInformation> rgInfo;
    std::vector<LogicalUnit> lus;  // 4,096
    ZeroedRecord<PairInfo> pairs;
    std::vector<DiskDrive> drives;                // 450, slot unit x 15 + HDU
    std::vector<DiskDriveInformation> driveInfo;  // 450
};

#endif
