// The QV600 form of the RAID-group/LU list (QV600, QV600AT, QV600H).
#include <cstring>
#include <new>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/configfiles/RGConstitute.h"
#include "features/copy/PairInformationConverter.h"
#include "features/copy/RvrfConverters.h"
#include "features/status/DiskDriveAllInfoConverter.h"
#include "features/status/DiskDriveConverter.h"
#include "features/common/DriveGrid.h"
#include "features/volumes/LogicalUnitOperation.h"
#include "features/volumes/RaidGroupConverter.h"

using rglist::Form;

namespace {

// Sizes the driveInfo and drives records; every slot that drivegrid::slotOf returns indexes into
// both.
constexpr int kDriveSlots = 450;
// The remote-path read's answer when the array has no remote path.
constexpr int kNoRemotePath = 0x01059536;
// Indexed as ctl * 4 + port by outputRemotePathInformation, so controller 1, port 2 gives index 6,
// "1C".
const char *const kPortNames[] = {"0A", "0B", "0C", "0D", "1A", "1B", "1C", "1D"};

// Passes the pointer through after null_check, so a nothrow new or factory that returns null
// raises instead of handing a null to the caller; create and outputFile rely on it.
template <typename T>
T *checked(T *p) {
    null_check(p);
    return p;
}

// Path states 0 to 3 have their own words; any other value, negative ones included, prints
// "Unknown".
const char *pathStatusWord(int status) {
    switch (status) {
        case 0:
            return "Undefined";
        case 1:
            return "Normal";
        case 2:
            return "Detached";
        case 3:
            return "Diagnosing";
        default:
            return "Unknown";
    }
}

// The status word of a QV600 LU; an invalidated LU (lu_valid 4) says so.
const char *luStatusWord(int status, int valid) {
    // The caller skips status 1, and statuses 2, 4 and 5 share the Unformat word; an unknown
    // status prints "Unknown" whatever lu_valid holds.
    const bool invalidated = valid == 4;
    switch (status) {
        case 0:
            return invalidated ? "Invalidated(Normal)" : "Normal";
        case 2:
        case 4:
        case 5:
            return invalidated ? "Invalidated(Unformat)" : "Unformat";
        case 3:
            return invalidated ? "Invalidated(Regressed)" : "Regressed";
        case 7:
            return invalidated ? "Invalidated(Detached)" : "Detached";
        default:
            return "Unknown";
    }
}

// The status of an invalid controller seen from its partner's condition.
const char *partnerViewWord(unsigned char partnerCondition) {
    // Only the top three bits count, so 0xA5 masks to 0xA0 and reads "Normal", while 0x40 or 0x00
    // fall to "------".
    switch (partnerCondition & 0xE0) {
        case 0x80:
        case 0xA0:
            return "Normal";
        case 0xC0:
            return "Recon";
        case 0xE0:
            return "Detach";
        default:
            return "------";
    }
}

}  // namespace

// The V-VOL flags of the LUs 0 to 4,095 from the snapshot pairs.
std::vector<bool> vvolFlags(const PairInfo &pairs) {
    // Starts all false, so an LU no pair names stays unflagged; the pair and mirror counts are
    // passed through boundedCount against the table sizes before any entry is read.
    std::vector<bool> flags(QV_LU_MAX, false);
    const int count = boundedCount(pairs.pair_count, QV_PAIR_PVOL_MAX);
    for (int k = 0; k < count; ++k) {
        const PairLUInfo &p = pairs.lu[k];
        const int mirrors = boundedCount(p.mirror_count, QV_PAIR_MIRROR_MAX);
        for (int j = 0; j < mirrors; ++j) {
            const int lun = p.m_info[j].lun;
            // A mirror LU number outside 0 to QV_LU_MAX - 1 is ignored rather than indexing past
            // the flags.
            if (lun >= 0 && lun < QV_LU_MAX)
                flags[static_cast<size_t>(lun)] = true;
        }
    }
    return flags;
}

std::vector<ListedDrive> listedDrives(const UnitInformation &unitInfo,
                                      const std::vector<DiskDrive> &drives,
                                      const std::vector<DiskDriveInformation> &driveInfo,
                                      rglist::Form form) {
    std::vector<ListedDrive> listed;
    // Both counts go through boundedCount against the drive grid's size, so a unit information
    // record reporting more units or HDUs than the grid holds cannot walk past it.
    const int units = boundedCount(unitInfo.p_info.hdd_unit_count, drivegrid::kUnits);
    const int hdus = boundedCount(unitInfo.p_info.hdd_hdu_count, drivegrid::kHDUs);
    for (int u = 0; u < units; ++u) {
        for (int h = 0; h < hdus; ++h) {
            // A unit and HDU pair with no slot in the grid is skipped.
            const int slot = drivegrid::slotOf(u, h);
            if (slot < 0)
                continue;
            const DiskDrive &d = drives[static_cast<size_t>(slot)];
            // A mount of -1 is never listed; an unmounted slot is listed only when drv_state
            // shifted right by one is nonzero, so drv_state 0 or 1 drops it while 2 keeps it as an
            // empty slot.
            if (d.mount == -1 || (d.mount == 0 && (d.drv_state >> 1) == 0))
                continue;
            // The status word depends on the form, so the same drive state can read differently in
            // the QV600 and QV700 lists.
            ListedDrive entry{u, h, &d, rglist::driveStatusWord(form, d.drv_state, d.attribute),
                              nullptr, std::string()};
            // Only a mounted drive gets its information record; for an empty slot info stays null,
            // which the section writers print as "Nothing".
            if (d.mount != 0) {
                const DiskDriveInformation &info = driveInfo[static_cast<size_t>(slot)];
                entry.info = &info;
                // The serial is taken only when bit 0 of add_info_index is set, and is cut at the
                // first NUL or 9 characters, whichever comes first.
                entry.serial = (info.add_info_index & 0x1) != 0
                                   ? std::string(info.serial, strnlen(info.serial, 9))
                                   : std::string("--------");
            }
            listed.push_back(entry);
        }
    }
    return listed;
}

// null_check runs before the unique_ptr takes the converter, and the unique_ptr frees it whether
// modeSense returns or throws, so a caller passes a freshly made converter and keeps no pointer to
// it.
int senseWith(Unit *unit, StructConverter *made) {
    null_check(made);
    std::unique_ptr<StructConverter> conv(made);
    return unit->modeSense(conv.get(), -1);
}

// The unit is not used; every variant builds the same work records and reads through the unit held
// by the base later.
RGConstituteQV600 *RGConstituteQV600::create(Unit *) {
    return checked(new (std::nothrow) RGConstituteQV600());
}
RGConstituteQV600AT *RGConstituteQV600AT::create(Unit *) {
    return checked(new (std::nothrow) RGConstituteQV600AT());
}
RGConstituteQV600H *RGConstituteQV600H::create(Unit *) {
    return checked(new (std::nothrow) RGConstituteQV600H());
}

// The drive and LU vectors are value-initialised at their fixed sizes; remote, unitInfo and the
// heap PairInfo are zeroed by memset because they are filled by raw reads.
RGConstituteQV600::RGConstituteQV600()
    : driveInfo(kDriveSlots), drives(kDriveSlots), groups(QV_RG_MAX), lus(QV_LU_MAX) {
    std::memset(&remote, 0, sizeof remote);
    std::memset(&unitInfo, 0, sizeof unitInfo);
    // Allocated without throwing, then null_check raises if memory ran out before the record is
    // zeroed.
    PairInfo *p = new (std::nothrow) PairInfo;
    null_check(p);
    pairs.reset(p);
    std::memset(pairs.get(), 0, sizeof *pairs);
}

RGConstituteQV600::~RGConstituteQV600() = default;

int RGConstituteQV600::outputHeader() {
    fprintf(outFile, "%s\n\n", rglist::kTitle);
    return 0;
}

int RGConstituteQV600::outputFile() {
    // Cleared on each run so mirror entries from an earlier call cannot mark LUs as V-VOLs when
    // the pair read returns fewer pairs.
    std::memset(pairs.get(), 0, sizeof *pairs);
    // Every section's count comes from unitInfo, so a failure here returns before any section is
    // written.
    int rc = QV_GetUnitInformation(unit->getName(), nullptr, &unitInfo);
    if (rc != 0)
        return rc;
    // The RAID-group read comes first because the LU section looks up each LU's RAID level in
    // groups; its section is written at once, so it stays in the file even if a later read fails.
    rc = senseWith(unit, RaidGroupConverterEx::create(unit, groups.data(), 1));
    if (rc == 0)
        outputRGInformation();
    if (rc == 0) {
        // checked raises if the factory returns null; the operation is freed when the block ends.
        std::unique_ptr<LogicalUnitOperation> op(
            checked(LogicalUnitOperation::createLogicalUnitOperation(unit)));
        rc = op->getLogicalUnits(lus.data(), &luCount);
    }
    // The pair read must finish before the LU section, since vvolFlags builds the "#" markers from
    // it.
    if (rc == 0)
        rc = senseWith(unit, PairInformationConverter::create(unit, pairs.get()));
    if (rc == 0)
        outputLUInformation();
    // A failure in either drive read returns its code with the RAID-group and LU sections already
    // written.
    if (rc == 0)
        rc = senseWith(unit, DiskDriveConverter::create(unit, drives.data()));
    if (rc == 0)
        rc = senseWith(unit, DiskDriveAllInfoConverterEx::create(unit, driveInfo.data()));
    if (rc != 0)
        return rc;
    // The parts sections' return values are dropped; each of them returns 0.
    outputDriveInformation();
    outputControllerInformation();
    outputCacheInformation();
    outputFanInformation();
    outputBatteryInformation();
    outputACInformation();
    outputBatteryBackupInformation();
    outputLoopInformation();
    outputEnclosureInformation();
    outputUnitInformation();
    // Cleared before the read so a failed or partial answer does not leave an earlier call's paths
    // in the record.
    std::memset(&remote, 0, sizeof remote);
    rc = senseWith(unit, ReferRvrfConverter::create(unit, &remote));
    // The no-remote-path answer ends the run as a success and leaves the remote-path section out.
    if (rc == kNoRemotePath)
        return 0;
    if (rc == 0)
        outputRemotePathInformation();
    // Any other failing code is returned after all the other sections have been written.
    return rc;
}

const char *RGConstituteQV600::getRaidLevelString(int level) const {
    return rglist::raidLevelWord(Form::kQV600, level);
}

const char *RGConstituteQV600::getDriveCapacity(int unitNo, int hdu) const {
    const int slot = drivegrid::slotOf(unitNo, hdu);
    // A unit and HDU pair with no slot gives "--"; otherwise the capacity word is worked out from
    // the drive's lastLBA.
    return slot < 0 ? "--"
                    : rglist::driveCapacityWord(Form::kQV600,
                                                driveInfo[static_cast<size_t>(slot)].lastLBA);
}

void RGConstituteQV600::getCacheString(int ctl, int slot, std::string *capacity,
                                       std::string *status) const {
    // unitCondition is indexed by ctl unchecked; outputCacheInformation calls with 0 or 1 only.
    rglist::cacheWords(Form::kQV600, unitCondition[ctl].cache[slot], capacity, status);
}

void RGConstituteQV600::getCacheString2(int ctl, int slot, std::string *capacity,
                                        std::string *status) const {
    // Reads cache2, the partner controller's view, and is called with the index of the valid
    // partner.
    rglist::cacheWords(Form::kQV600, unitCondition[ctl].cache2[slot], capacity, status);
}

const char *RGConstituteQV600::getPartsString(int status) const {
    return rglist::partsWord(status);
}

const char *RGConstituteQV600::getUnitTypeString(unsigned int type, unsigned int subCode) const {
    return rglist::qv600UnitTypeWord(type, subCode);
}

const char *RGConstituteQV600::getUnitTypeString2(unsigned int type, unsigned int subCode) const {
    return rglist::qv600DriveTypeWord(type, subCode);
}

void RGConstituteQV600::putPartsLine(const char *location, int status) {
    fprintf(outFile, "%s %s\n", location, getPartsString(status));
}

// The sizeof of the status array bounds the count; the arrays are passed as const char *, so the
// byte size is also the entry count.
int RGConstituteQV600::fanCount() const {
    return boundedCount(unitInfo.p_info.fan_count, static_cast<int>(sizeof currentCondition->fan));
}
int RGConstituteQV600::psCount() const {
    return boundedCount(unitInfo.p_info.ps_count, static_cast<int>(sizeof currentCondition->ps));
}
int RGConstituteQV600::encCount() const {
    return boundedCount(unitInfo.p_info.enc_count,
                        static_cast<int>(sizeof currentCondition->enclosure));
}

int RGConstituteQV600::outputRGInformation() {
    fprintf(outFile, "---- RAID Configuration ----\n");
    fprintf(outFile,
            "RAID   RAID   Start Location       Number of HDU    Number of     Free "
            "Capacity  Type\n");
    fprintf(outFile,
            "Group  Level  [Unit No.  HDU No.]  in parity group  parity group        "
            "[block]\n");
    // Only the reported RAID-group count is walked, capped at QV_RG_MAX, and entries of width 0
    // are skipped as unused.
    const int n = boundedCount(unitInfo.l_info.rg_count, QV_RG_MAX);
    for (int i = 0; i < n; ++i) {
        const RaidGroup &g = groups[static_cast<size_t>(i)];
        if (g.width == 0)
            continue;
        // The free capacity joins the high and low halves rest_h and rest into one value before
        // formatting.
        fprintf(outFile,
                "%2d     %3s     %2d        %2d            %2d              %3d        %13s  %s\n",
                g.rgnum, getRaidLevelString(g.level), g.row, g.port, g.width, g.depth,
                rglist::freeCapacity(static_cast<unsigned int>(g.rest_h),
                                     static_cast<unsigned int>(g.rest))
                    .c_str(),
                getUnitTypeString(static_cast<unsigned int>(g.unit_type),
                                  static_cast<unsigned int>(g.unit_type_sub_code)));
    }
    fprintf(outFile, "\n-- End\n\n");
    return 0;
}

int RGConstituteQV600::outputLUInformation() {
    fprintf(outFile, "---- LU Configuration ----\n");
    fprintf(outFile,
            "    LU   Capacity  Status                 Staging  C-CTL  D-CTL  RG RAID    "
            "Capacity     Type\n");
    // Built once per section from the pairs read in outputFile; a flagged LU is printed with a
    // leading "#".
    const std::vector<bool> vvol = vvolFlags(*pairs);
    const int n = boundedCount(unitInfo.l_info.lu_count, QV_LU_MAX);
    for (int i = 0; i < n; ++i) {
        const LogicalUnit &lu = lus[static_cast<size_t>(i)];
        // Status 1 LUs are left out of the list.
        if (lu.status == 1)
            continue;
        const bool isVvol =
            lu.luNumber >= 0 && lu.luNumber < QV_LU_MAX && vvol[static_cast<size_t>(lu.luNumber)];
        // An LU whose RAID-group number is outside 0 to QV_RG_MAX - 1 prints "--" for its level
        // instead of indexing groups.
        const char *level = lu.rgNumber >= 0 && lu.rgNumber < QV_RG_MAX
                                ? getRaidLevelString(groups[static_cast<size_t>(lu.rgNumber)].level)
                                : "--";
        // The raw capacity is printed in blocks as an unsigned int; cap gives the same value again
        // as a whole part, one decimal and a unit word.
        const rglist::LuCapacity cap = rglist::luCapacity(lu.capacity);
        fprintf(outFile,
                "%s%5d %10lu  %-22s   %5d  %d      %d      %2d  %3s   %7lu.%01lu %2s  %s\n",
                isVvol ? "#" : " ", lu.luNumber,
                static_cast<unsigned long>(static_cast<unsigned int>(lu.capacity)),
                luStatusWord(lu.status, lu.lu_valid), lu.staging, lu.currentCTL, lu.defaultCTL,
                lu.rgNumber, level, cap.whole, cap.tenths, cap.unit,
                getUnitTypeString(static_cast<unsigned int>(lu.unit_type),
                                  static_cast<unsigned int>(lu.unit_type_sub_code)));
    }
    fprintf(outFile, "\n-- End\n\n");
    return 0;
}

int RGConstituteQV600::outputDriveInformation() {
    fprintf(outFile, "---- Drive Configuration ----\n");
    fprintf(outFile,
            "Location     Vendor ID   Product ID           Revision  Capacity   Status   "
            " Serial Number  Type\n");
    // Empty slots arrive with a null info and print "Nothing" padded so their status lands in the
    // status column of mounted drives.
    for (const ListedDrive &e : listedDrives(unitInfo, drives, driveInfo, Form::kQV600)) {
        fprintf(outFile, "Unit%-2d,HDU%-2d ", e.unit, e.hdu);
        if (e.info == nullptr) {
            fprintf(outFile, "Nothing %44s %9s\n", " ", e.status);
            continue;
        }
        const DiskDriveInformation &info = *e.info;
        fprintf(outFile, "%-9.9s   %-17.17s    %-5.5s       %5s   %9s  %-9s      %s\n",
                info.vendor, info.product, info.revision, getDriveCapacity(e.unit, e.hdu),
                e.status, e.serial.c_str(),
                getUnitTypeString2(static_cast<unsigned int>(info.unit_type),
                                   static_cast<unsigned int>(info.unit_type_sub_code)));
    }
    fprintf(outFile, "\n-- End\n\n");
    return 0;
}

int RGConstituteQV600::outputControllerInformation() {
    fprintf(outFile, "---- Controller Information ----\nCTL   Status\n");
    // A configure value of 1 means two controllers; anything else lists controller 0 only.
    const bool dual = unit->getConfigure() == 1;
    for (int ctl = 0; ctl < (dual ? 2 : 1); ++ctl) {
        const char *status = "Normal";
        // An invalid controller prints "------" on a single-controller array or when its partner
        // is also invalid; otherwise partnerViewWord reads the partner's condition byte.
        if (!unit->isValidController(ctl)) {
            const int other = 1 - ctl;
            status = !dual || !unit->isValidController(other)
                         ? "------"
                         : partnerViewWord(unitCondition[other].controller_condition);
        }
        fprintf(outFile, "%d     %s\n", ctl, status);
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600::outputCacheInformation() {
    const bool dual = unit->getConfigure() == 1;
    fprintf(outFile, "---- Cache Information ----\n");
    if (dual) {
        fprintf(outFile, "          Controller 0               Controller 1\n");
        fprintf(outFile, "Slot    Capacity    Status        Capacity    Status\n");
    } else {
        fprintf(outFile, "          Controller 0\n");
        fprintf(outFile, "Slot    Capacity    Status\n");
    }
    // At most 32 cache slots are listed, whatever max_slot reports.
    const int slots = boundedCount(currentCondition->max_slot, 32);
    for (int s = 0; s < slots; ++s) {
        fprintf(outFile, "%-2d     ", s);
        for (int ctl = 0; ctl < (dual ? 2 : 1); ++ctl) {
            const int other = 1 - ctl;
            std::string capacity, status;
            // Three cases: a valid controller shows its own cache; an invalid one with a valid
            // partner shows the partner's view; with neither, nothing is printed.
            if (unit->isValidController(ctl)) {
                getCacheString(ctl, s, &capacity, &status);
            } else if (dual && unit->isValidController(other)) {
                // The top bits 0xE0 read "Detach" in partnerViewWord; then the partner has no
                // usable view and both words print "---".
                if ((unitCondition[other].controller_condition & 0xE0) == 0xE0) {
                    capacity = "---";
                    status = "---";
                } else {
                    getCacheString2(other, s, &capacity, &status);
                }
            } else {
                // With no valid controller, controller 0 is padded with 26 spaces so controller
                // 1's columns stay aligned; controller 1 prints nothing.
                if (ctl == 0)
                    fprintf(outFile, "%26s", "");
                continue;
            }
            fprintf(outFile, " %8s    %-8s     ", capacity.c_str(), status.c_str());
        }
        fprintf(outFile, "\n");
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600::outputFanInformation() {
    fprintf(outFile, "---- Fan Information ----\nLocation     Status\n");
    char location[32];
    // Two fans per unit: entry i is unit i / 2, fan i % 2, so entry 5 prints "Unit2 ,Fan1 ". A
    // zero entry is not mounted and is skipped.
    for (int i = 0; i < fanCount(); ++i) {
        if (currentCondition->fan[i] == 0)
            continue;
        snprintf(location, sizeof location, "Unit%-2d,Fan%-2d", i / 2, i % 2);
        putPartsLine(location, currentCondition->fan[i]);
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600::outputBatteryInformation() {
    fprintf(outFile, "---- Battery Information ----\nLocation    Status\n");
    const int n =
        boundedCount(unitInfo.p_info.batt_count, static_cast<int>(sizeof currentCondition->batt));
    // Unlike the fan and AC lists, every battery entry up to the count is printed, zero entries
    // included.
    for (int i = 0; i < n; ++i)
        fprintf(outFile, "%d           %s\n", i, getPartsString(currentCondition->batt[i]));
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600::outputACInformation() {
    fprintf(outFile, "---- AC Power Information ----\nLocation    Status\n");
    char location[32];
    for (int i = 0; i < psCount(); ++i) {
        if (currentCondition->ps[i] == 0)
            continue;
        snprintf(location, sizeof location, "Unit%-2d,AC%-2d", i / 2, i % 2);
        putPartsLine(location, currentCondition->ps[i]);
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600::outputBatteryBackupInformation() {
    fprintf(outFile, "---- Battery Backup Information ----\nLocation    Status\n");
    const int n = boundedCount(unitInfo.p_info.battbk_count,
                               static_cast<int>(sizeof currentCondition->batt_bk));
    for (int i = 0; i < n; ++i)
        fprintf(outFile, "%d           %s\n", i, getPartsString(currentCondition->batt_bk[i]));
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600::outputLoopInformation() {
    fprintf(outFile, "---- Loop Information ----\nPath  Loop  Status\n");
    const int n =
        boundedCount(unitInfo.p_info.loop_count, static_cast<int>(sizeof currentCondition->loop));
    for (int i = 0; i < n; ++i)
        fprintf(outFile, "%d     %d     %s\n", i / 2, i % 2,
                getPartsString(currentCondition->loop[i]));
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600::outputEnclosureInformation() {
    fprintf(outFile, "---- ENC Information ----\nLocation      Status\n");
    char location[32];
    for (int i = 0; i < encCount(); ++i) {
        if (currentCondition->enclosure[i] == 0)
            continue;
        // The enclosure's unit type picks its word: 1 gives ENC, 2 gives SENC; any other type
        // leaves the entry out.
        const int kind = currentCondition->unit_type[i / 2];
        if (kind == 1)
            snprintf(location, sizeof location, "Unit%-2d, ENC%-2d", i / 2, i % 2);
        else if (kind == 2)
            snprintf(location, sizeof location, "Unit%-2d,SENC%-2d", i / 2, i % 2);
        else
            continue;
        putPartsLine(location, currentCondition->enclosure[i]);
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600::outputUnitInformation() {
    return outputUnitLines("---- Unit Information ----\nUnit  Type\n");
}

int RGConstituteQV600::outputUnitLines(const char *heading) {
    fprintf(outFile, "%s", heading);
    // Units of type 0 are skipped; the type and sub-code are cast through unsigned char so a high
    // byte value is not sign-extended before the lookup.
    const int n = boundedCount(currentCondition->unit_count,
                               static_cast<int>(sizeof currentCondition->unit_type));
    for (int i = 0; i < n; ++i) {
        if (currentCondition->unit_type[i] == 0)
            continue;
        fprintf(
            outFile, "%-2d    %s\n", i,
            getUnitTypeString(static_cast<unsigned char>(currentCondition->unit_type[i]),
                              static_cast<unsigned char>(currentCondition->unit_type_sub_code[i])));
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600::outputRemotePathInformation() {
    fprintf(outFile, "---- Remote Path Information ----\n");
    fprintf(outFile, "Path      Local     Remote   Status\n");
    // A controller outside 0 to 1 or a port outside 0 to 3 prints "--" instead of indexing
    // kPortNames.
    auto portName = [](int ctl, int port) {
        return ctl >= 0 && ctl < 2 && port >= 0 && port < 4 ? kPortNames[ctl * 4 + port] : "--";
    };
    // Both paths of array unit 0 are always printed; a path of status 0 shows "--" for both ports
    // and "Undefined".
    for (int p = 0; p < 2; ++p) {
        const RvrfSrcPath &path = remote.arrayunit[0].path[p];
        if (path.path_status == 0)
            fprintf(outFile, "   %d         --         --   %s\n", p, pathStatusWord(0));
        else
            fprintf(outFile, "   %d         %s         %s   %s\n", p,
                    portName(path.self_ctl_no, path.self_port_no),
                    portName(path.other_ctl_no, path.other_port_no),
                    pathStatusWord(path.path_status));
    }
    fprintf(outFile, "\n");
    return 0;
}

// ---- AT and H ----

namespace {

// Entries 0 and 1 belong to the controller unit ("CTU   ,<part>%-2d"),
// entries from 2 on to drive unit (i - 2) / 2.
void ctuLocation(char *out, size_t size, const char *part, int i) {
    // Entries 0 and 1 land on the CTU, so entry 1 prints "CTU   ,Fan1 " and entry 5 prints "Unit1
    // ,Fan1 ".
    if (i < 2)
        snprintf(out, size, "CTU   ,%s%-2d", part, i % 2);
    else
        snprintf(out, size, "Unit%-2d,%s%-2d", (i - 2) / 2, part, i % 2);
}

}  // namespace

// status is one of the parts arrays of currentCondition, and count comes from fanCount or psCount,
// which bound it by the array's size; zero entries are not mounted and are skipped.
int RGConstituteQV600::outputCtuParts(const char *heading, const char *part, const char *status,
                                      int count) {
    fprintf(outFile, "%s", heading);
    char location[32];
    for (int i = 0; i < count; ++i) {
        if (status[i] == 0)
            continue;
        ctuLocation(location, sizeof location, part, i);
        putPartsLine(location, status[i]);
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600AT::outputFanInformation() {
    // The AT fans follow the controller-unit layout rather than the two-per-drive-unit numbering
    // of the QV600 base.
    return outputCtuParts("---- Fan Information ----\nLocation     Status\n", "Fan", currentCondition->fan, fanCount());
}

int RGConstituteQV600AT::outputACInformation() {
    return outputCtuParts("---- AC Power Information ----\nLocation    Status\n", "AC", currentCondition->ps, psCount());
}

// On the AT the first two enclosures are the CTU's ENCs, and every later one is printed as a SENC
// without reading the unit type.
int RGConstituteQV600AT::outputEnclosureInformation() {
    fprintf(outFile, "---- ENC Information ----\nLocation      Status\n");
    char location[32];
    for (int i = 0; i < encCount(); ++i) {
        if (currentCondition->enclosure[i] == 0)
            continue;
        if (i < 2)
            snprintf(location, sizeof location, "CTU   , ENC%-2d", i % 2);
        else
            snprintf(location, sizeof location, "Unit%-2d,SENC%-2d", (i - 2) / 2, i % 2);
        putPartsLine(location, currentCondition->enclosure[i]);
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600H::outputFanInformation() {
    return outputCtuParts("---- Fan Information ----\nLocation     Status\n", "Fan", currentCondition->fan, fanCount());
}

int RGConstituteQV600H::outputACInformation() {
    return outputCtuParts("---- AC Power Information ----\nLocation    Status\n", "AC", currentCondition->ps, psCount());
}

int RGConstituteQV600H::outputEnclosureInformation() {
    fprintf(outFile, "---- ENC Information ----\nLocation      Status\n");
    char location[32];
    for (int i = 0; i < encCount(); ++i) {
        if (currentCondition->enclosure[i] == 0)
            continue;
        // On the H, entries 0 and 1 are the CTU's ENCs; later ones take ENC or SENC from the unit
        // type of drive unit (i - 2) / 2, as in the QV600 base.
        if (i < 2) {
            snprintf(location, sizeof location, "CTU   , ENC%-2d", i % 2);
        } else {
            const int u = (i - 2) / 2;
            // A unit index beyond the unit_type array counts as type 0, so its enclosure is
            // skipped.
            const int kind = u < static_cast<int>(sizeof currentCondition->unit_type)
                                 ? currentCondition->unit_type[u]
                                 : 0;
            if (kind == 1)
                snprintf(location, sizeof location, "Unit%-2d, ENC%-2d", u, i % 2);
            else if (kind == 2)
                snprintf(location, sizeof location, "Unit%-2d,SENC%-2d", u, i % 2);
            else
                continue;
        }
        putPartsLine(location, currentCondition->enclosure[i]);
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstituteQV600H::outputUnitInformation() {
    // The H list starts with a fixed CTU line before the drive units, which are then listed as in
    // the QV600 form.
    return outputUnitLines("---- Unit Information ----\nUnit  Type\nCTU   --\n");
}
