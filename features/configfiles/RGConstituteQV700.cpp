// The QV700 form of the RAID-group/LU list.
#include <cstring>
#include <new>
#include <string>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/configfiles/RGConstitute.h"
#include "features/configfiles/ZeroedRecord.h"
#include "features/copy/PairInformationConverter.h"
#include "features/status/DiskDriveAllInfoConverter.h"
#include "features/status/DiskDriveConverter.h"
#include "features/common/DriveGrid.h"
#include "features/status/UnitInformationConverter.h"
#include "features/volumes/LogicalUnitOperation.h"
#include "features/volumes/RaidGroupInformationConverter.h"

using rglist::Form;

namespace {

// Entry count of both drive tables, the drive-status table and the drive-information table, which
// readDrives hands to the converters as raw buffers to fill.
constexpr int kDriveSlots = 450;
// Drives of a chain line before it continues on the next line.
constexpr int kDrivesPerLine = 10;

// Passes the pointer through null_check and returns it, so an allocation or factory result can be
// checked inside the expression that uses it, as in create and outputFile.
template <typename T>
T *checked(T *p) {
    null_check(p);
    return p;
}

// Codes 2, 4 and 5 share "Unformat". Any code not listed here gives "Unknown"; status 1 never
// arrives here because outputLUInformation skips those LUs.
const char *luStatusWord(int status) {
    switch (status) {
        case 0:
            return "Normal";
        case 2:
        case 4:
        case 5:
            return "Unformat";
        case 3:
            return "Regressed";
        case 7:
            return "Detached";
        default:
            return "Unknown";
    }
}

// Attribute 2 is the spare role, the same value driveStatusWord uses to pick its spare column; any
// code outside 0 to 2 prints "Unknown".
const char *roleWord(int attribute) {
    switch (attribute) {
        case 0:
            return "Undefined";
        case 1:
            return "Data";
        case 2:
            return "Spare";
        default:
            return "Unknown";
    }
}

}  // namespace

// The Unit argument is not used here. The nothrow new makes a failed allocation yield null, which
// then goes to null_check instead of raising bad_alloc.
RGConstituteQV700 *RGConstituteQV700::create(Unit *) {
    return checked(new (std::nothrow) RGConstituteQV700());
}

// The record members start zeroed. lus is sized QV_LU_MAX so getLogicalUnits can fill up to that
// many entries. drives and driveInfo get kDriveSlots entries each for the converters.
RGConstituteQV700::RGConstituteQV700()
    : unitInfo(zeroRecord<UnitInformation>()),
      rgInfo(zeroRecord<RaidGroupInformation>()),
      lus(QV_LU_MAX),
      pairs(zeroRecord<PairInfo>()),
      drives(kDriveSlots),
      driveInfo(kDriveSlots) {}

RGConstituteQV700::~RGConstituteQV700() = default;

// The title is the same text the importer's readTitle compares whole against its first line (after
// an optional "[Update]"), so a written file can be read back.
int RGConstituteQV700::outputHeader() {
    fprintf(outFile, "%s\n\n", rglist::kTitle);
    return 0;
}

// Fills unitInfo; its l_info.lu_count later bounds the LU section, and listedDrives reads it for
// the drive section.
int RGConstituteQV700::readUnitInformation() {
    return senseWith(unit, UnitInformationConverter::create(unit, unitInfo.get()));
}

// The drive-information read runs only if the status read succeeded; the first nonzero code is
// returned.
int RGConstituteQV700::readDrives() {
    int rc = senseWith(unit, DiskDriveConverter::create(unit, drives.data()));
    if (rc == 0)
        rc = senseWith(unit, DiskDriveAllInfoConverterEx::create(unit, driveInfo.data()));
    return rc;
}

// Every table is read before any section is written, so a failed read returns its code with none
// of the sections printed. The sections then go out in file order: RAID groups and their drive
// chains inside one "RAID Configuration Information" block, then LUs, then drives.
int RGConstituteQV700::outputFile() {
    int rc = readUnitInformation();
    if (rc == 0)
        rc = senseWith(unit, RaidGroupInformationConverter::create(unit, rgInfo.get()));
    if (rc == 0) {
        // The operation object is owned by the unique_ptr and released when this block ends.
        std::unique_ptr<LogicalUnitOperation> op(
            checked(LogicalUnitOperation::createLogicalUnitOperation(unit)));
        int count = 0;
        // The count getLogicalUnits reports is dropped; the LU section is bounded by unitInfo's
        // lu_count instead.
        rc = op->getLogicalUnits(lus.data(), &count);
    }
    if (rc == 0)
        rc = senseWith(unit, PairInformationConverter::create(unit, pairs.get()));
    if (rc == 0)
        rc = readDrives();
    if (rc != 0)
        return rc;
    outputRGInformation_Start();
    outputRGInformation();
    outputRGDriveInformation();
    outputRGInformation_End();
    outputLUInformation();
    outputDriveInformation();
    return 0;
}

// In the QV700 form level 6 prints "6  ", while levels 3, 128 and 193 print "-  ".
const char *RGConstituteQV700::getRaidLevelString(int level) const {
    return rglist::raidLevelWord(Form::kQV700, level);
}

// A location with no slot in the grid prints "--". Otherwise the drive's lastLBA serves as the
// capacity code, e.g. 512 gives "300GB" in the QV700 column, and a code missing from the table
// also gives "--".
const char *RGConstituteQV700::getDriveCapacity(int unitNo, int hdu) const {
    const int slot = drivegrid::slotOf(unitNo, hdu);
    return slot < 0 ? "--"
                    : rglist::driveCapacityWord(Form::kQV700,
                                                driveInfo[static_cast<size_t>(slot)].lastLBA);
}

// The three type words use different codes: a group type of 0 is "FC", while drive and LU types
// use 1 for "FC".
const char *RGConstituteQV700::getUnitTypeString(unsigned int type) const {
    return rglist::qv700GroupTypeWord(type);
}
const char *RGConstituteQV700::getUnitTypeString2(unsigned int type) const {
    return rglist::qv700DriveTypeWord(type);
}
const char *RGConstituteQV700::getUnitTypeString3(unsigned int type) const {
    return rglist::qv700LuTypeWord(type);
}

int RGConstituteQV700::outputRGInformation_Start() {
    fprintf(outFile, "---- RAID Configuration Information ----\n");
    return 0;
}

int RGConstituteQV700::outputRGInformation() {
    fprintf(outFile, "    ---- RAID Configuration ----\n");
    fprintf(outFile,
            "    RAID   RAID      Start Location     Number of HDU    Number of     Free "
            "Capacity  Type\n");
    fprintf(outFile,
            "    Group  Level  [Unit No.   HDU No.]  in parity group  parity group        "
            "[block]\n");
    // The row count passes through boundedCount with QV_RG_MAX before it indexes rgInfo->rg.
    const int n = boundedCount(rgInfo->rg_count, QV_RG_MAX);
    for (int k = 0; k < n; ++k) {
        const RgDetail &g = rgInfo->rg[k];
        fprintf(outFile,
                "       %2d  %3s           %2d         %2d               %2d           %3d  %13s  "
                "%s\n",
                g.rgnum, getRaidLevelString(g.level), g.start_unit_no, g.start_hdu_no,
                g.parity_hdu_count, g.parity_count,
                rglist::freeCapacity(static_cast<unsigned int>(g.rest_capa_h),
                                     static_cast<unsigned int>(g.rest_capa_l))
                    .c_str(),
                getUnitTypeString(static_cast<unsigned int>(g.rg_type)));
    }
    fprintf(outFile, "\n    -- End\n\n");
    return 0;
}

// Each group's drives form a chain: starting at the group's start unit and HDU, rgdrv[u][h] gives
// the next unit and HDU.
int RGConstituteQV700::outputRGDriveInformation() {
    fprintf(outFile, "    ---- Drive Location of RAID Group ----\n");
    fprintf(outFile, "    RAID Group   Drive Location(Unit No.-HDU No.)\n");
    const int n = boundedCount(rgInfo->rg_count, QV_RG_MAX);
    for (int k = 0; k < n; ++k) {
        const RgDetail &g = rgInfo->rg[k];
        fprintf(outFile, "            %2d", g.rgnum);
        // The chain's length is bounded by the group's size and by the
        // drive table; a next drive outside the table ends it.
        const long long size = static_cast<long long>(g.parity_hdu_count) * g.parity_count;
        // The product is taken in long long so that large counts cannot overflow int. Example:
        // parity_hdu_count 4 and parity_count 3 allow at most 12 drives; a negative product gives
        // 0 and prints the group number alone.
        const int limit = static_cast<int>(size < 0              ? 0
                                           : size > QV_RG_DRIVES ? QV_RG_DRIVES
                                                                 : size);
        int u = g.start_unit_no;
        int h = g.start_hdu_no;
        for (int j = 0; j < limit; ++j) {
            // The current drive is printed before its link is checked, so a start location outside
            // the table still prints once, and the chain then ends.
            fprintf(outFile, "  %2d-%-2d ", u, h);
            const bool inTable = u >= 0 && u < QV_RG_UNITS && h >= 0 && h < QV_RG_HDUS;
            // A drive outside the table has no link, so its next unit is taken as -1 and the chain
            // ends there.
            const int nextU = inTable ? rgInfo->rgdrv[u][h].next_unit_no : -1;
            const int nextH = inTable ? rgInfo->rgdrv[u][h].next_hdu_no : -1;
            // The walk stops at an end mark of -1, at the size limit, or when the next location
            // would fall outside rgdrv.
            const bool last = nextU == -1 || j + 1 == limit || nextU < 0 || nextU >= QV_RG_UNITS ||
                              nextH < 0 || nextH >= QV_RG_HDUS;
            if (last)
                break;
            // After the 10th, 20th and later drives (j = 9, 19, ...) the line breaks and indents;
            // the break is written only when another drive follows, because the last drive leaves
            // the loop first.
            if (j % kDrivesPerLine == kDrivesPerLine - 1)
                fprintf(outFile, "\n              ");
            u = nextU;
            h = nextH;
        }
        fprintf(outFile, "\n");
    }
    fprintf(outFile, "\n    -- End\n");
    return 0;
}

int RGConstituteQV700::outputRGInformation_End() {
    fprintf(outFile, "-- End\n\n");
    return 0;
}

int RGConstituteQV700::outputLUInformation() {
    fprintf(outFile, "---- LU Configuration Information ----\n");
    fprintf(outFile,
            "   LU     Capacity  Status     Staging  Number of    Number of    RAID   RAID   "
            "Number of        Stripe Size     Capacity   Type\n");
    fprintf(outFile,
            "   No.     [block]             [block]  Current CTL  Default CTL  Group  Level  "
            "Cache Partition          [KB]     [MB/GB]\n");
    // LU numbers flagged by vvolFlags are printed with a leading "#" and "--" in the
    // cache-partition column.
    const std::vector<bool> vvol = vvolFlags(*pairs);
    const int n = boundedCount(unitInfo->l_info.lu_count, QV_LU_MAX);
    const int groups = boundedCount(rgInfo->rg_count, QV_RG_MAX);
    for (int i = 0; i < n; ++i) {
        const LogicalUnit &lu = lus[static_cast<size_t>(i)];
        // LUs with status 1 get no line.
        if (lu.status == 1)
            continue;
        const char *level = "--";
        // Linear search for the LU's RAID group; when no listed group has its number, the level
        // column shows "--".
        for (int k = 0; k < groups; ++k) {
            if (rgInfo->rg[k].rgnum == lu.rgNumber) {
                level = getRaidLevelString(rgInfo->rg[k].level);
                break;
            }
        }
        const rglist::LuCapacity cap = rglist::luCapacity(lu.capacity);
        // The block column shows the capacity reinterpreted as unsigned 32-bit, so an int of -1
        // prints 4294967295.
        const unsigned long blocks =
            static_cast<unsigned long>(static_cast<unsigned int>(lu.capacity));
        const char *type = getUnitTypeString3(static_cast<unsigned int>(lu.unit_type));
        // The LU number is range-checked before it indexes vvol; numbers outside 0 to QV_LU_MAX-1
        // get the plain line.
        if (lu.luNumber >= 0 && lu.luNumber < QV_LU_MAX && vvol[static_cast<size_t>(lu.luNumber)])
            fprintf(outFile,
                    "#%5d  %10lu  %-9s    %5d            %d            %d     %2d  %-3s            "
                    "     --           %3d  %5lu.%01lu %2s   %s\n",
                    lu.luNumber, blocks, luStatusWord(lu.status), lu.staging, lu.currentCTL,
                    lu.defaultCTL, lu.rgNumber, level, lu.stripe, cap.whole, cap.tenths, cap.unit,
                    type);
        else
            fprintf(outFile,
                    " %5d  %10lu  %-9s    %5d            %d            %d     %2d  %-3s            "
                    "     %2d           %3d  %5lu.%01lu %2s   %s\n",
                    lu.luNumber, blocks, luStatusWord(lu.status), lu.staging, lu.currentCTL,
                    lu.defaultCTL, lu.rgNumber, level, lu.cachepart_no, lu.stripe, cap.whole,
                    cap.tenths, cap.unit, type);
    }
    fprintf(outFile, "\n-- End\n\n");
    return 0;
}

int RGConstituteQV700::outputDriveInformation() {
    fprintf(outFile, "---- Drive Configuration Information ----\n");
    fprintf(outFile,
            "Location       Status      Type        Vendor ID   Product ID         Revision "
            "  Serial Number   Capacity   Drive Type\n");
    // Each entry from listedDrives carries the location, a status word, the drive record, an
    // optional information record and a serial string.
    for (const ListedDrive &e : listedDrives(*unitInfo, drives, driveInfo, Form::kQV700)) {
        fprintf(outFile, "Unit%-2d,HDU%-2d ", e.unit, e.hdu);
        // The role is read from e.drive for every entry, including those without an information
        // record.
        const char *role = roleWord(e.drive->attribute);
        // Entries without an information record print a short line ending in "Nothing".
        if (e.info == nullptr) {
            fprintf(outFile, "  %-9s   %-9s   Nothing\n", e.status, role);
            continue;
        }
        const DiskDriveInformation &info = *e.info;
        // The precisions cap vendor at 9, product at 17 and revision at 5 characters, so longer
        // text cannot shift the columns that follow.
        fprintf(outFile,
                "  %-9s   %-9s   %-9.9s   %-17.17s  %-5.5s      %-9s          %5s   %s\n",
                e.status, role, info.vendor, info.product, info.revision, e.serial.c_str(),
                getDriveCapacity(e.unit, e.hdu),
                getUnitTypeString2(static_cast<unsigned int>(info.unit_type)));
    }
    fprintf(outFile, "\n-- End\n\n");
    return 0;
}
