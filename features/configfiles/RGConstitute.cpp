// The RE500 form of the RAID-group/LU list and the factory of the writers.
#include "features/configfiles/RGConstitute.h"

#include <cstring>
#include <new>
#include <string>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/copy/RvrfConverters.h"
#include "features/status/DiskDriveAllInfoConverter.h"
#include "features/status/DiskDriveConverter.h"
#include "features/volumes/LogicalUnitOperation.h"
#include "features/volumes/RaidGroupConverter.h"

using rglist::Form;

namespace {

// This is the size of driveInfo and drives. getDriveCapacity rejects any slot unitNo * 10 + hdu
// outside it.
constexpr int kDriveSlots = 450;
// Port names of the RE500 remote-path lines by controller x 2 + port.
const char *const kPortNames[] = {"0A", "0B", "1A", "1B"};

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

// Any LU status not listed here prints as an empty string in the status column.
const char *re500LuStatus(int status) {
    switch (status) {
        case 0:
            return "Normal";
        case 2:
            return "Unformat";
        case 3:
            return "Regressed";
        case 7:
            return "Detached";
        default:
            return "";
    }
}

template <typename T>
T *checked(T *p) {
    null_check(p);
    return p;
}

}  // namespace

// Forwards the status to rglist::partsWord, so the RE500 sections use the same words as the parts
// list.
const char *name_of(int status) {
    return rglist::partsWord(status);
}

// QV700 units get the QV700 writer. QV600 units get the H, AT or plain QV600 writer, and any other
// unit, or a null one, gets this base form; every result goes through checked. The static_cast
// gives the nested conditional one common pointer type.
ConstituteOutput *RGConstitute::create(Unit *unit) {
    ConstituteOutput *writer = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        writer = RGConstituteQV700::create(unit);
    else if (unit != nullptr && unit->getQVType() == QV_TYPE_QV600)
        writer = unit->isQV600H()
                     ? static_cast<ConstituteOutput *>(RGConstituteQV600H::create(unit))
                 : unit->isQV600AT() ? RGConstituteQV600AT::create(unit)
                                     : RGConstituteQV600::create(unit);
    else
        writer = new (std::nothrow) RGConstitute();
    return checked(writer);
}

RGConstitute::RGConstitute()
    : driveInfo(kDriveSlots), drives(kDriveSlots), groups(QV_RG_MAX), lus(QV_LU_MAX) {
    // The remote record is zeroed here and again before each remote read in outputFile, so a path
    // left unfilled prints as Undefined.
    std::memset(&remote, 0, sizeof remote);
}

RGConstitute::~RGConstitute() = default;

int RGConstitute::outputHeader() {
    fprintf(outFile, "%s\n\n", rglist::kTitle);
    return 0;
}

bool RGConstitute::smallModel() const {
    // Device type 1 selects the smaller layouts used by the RG, drive, fan, AC, loop and enclosure
    // sections.
    return unit->getDeviceType() == 1;
}

int RGConstitute::outputFile() {
    // Each read runs only after the ones before it returned 0. The RAID-group and LU sections are
    // written as soon as their data arrives, so a failed drive read still leaves them in the file,
    // and its code is returned.
    RaidGroupConverter rgConverter(groups.data(), RaidGroupConverter::READ_MODE);
    int rc = unit->modeSense(&rgConverter, -1);
    if (rc == 0)
        outputRGInformation();
    if (rc == 0) {
        std::unique_ptr<LogicalUnitOperation> op(
            checked(LogicalUnitOperation::createLogicalUnitOperation(unit)));
        // luCount is reset before the call, so a stale count from an earlier run does not carry
        // into outputLUInformation.
        luCount = 0;
        rc = op->getLogicalUnits(lus.data(), &luCount);
    }
    if (rc == 0)
        outputLUInformation();
    if (rc == 0) {
        DiskDriveConverter driveConverter(drives.data());
        rc = unit->modeSense(&driveConverter, -1);
    }
    if (rc == 0) {
        DiskDriveAllInfoConverter infoConverter(driveInfo.data());
        unit->modeSense(&infoConverter, -1);  // the section is written either way
        outputDriveInformation();
        outputCacheInformation();
        outputFanInformation();
        outputBatteryInformation();
        outputACInformation();
        outputBatteryBackupInformation();
        outputLoopInformation();
        outputEnclosureInformation();
        // The remote-path section is written only when its sense returns 0, and that failure code
        // is not passed back in rc.
        std::memset(&remote, 0, sizeof remote);
        ReferRvrfConverter remoteConverter(&remote);
        if (unit->modeSense(&remoteConverter, -1) == 0)
            outputRemotePathInformation();
    }
    return rc;
}

const char *RGConstitute::getRaidLevelString(int level) const {
    return rglist::raidLevelWord(Form::kRE500, level);
}

const char *RGConstitute::getDriveCapacity(int unitNo, int hdu) const {
    // Unit 2, HDU 3 gives slot 23. A negative result or one of 450 or more prints "--" instead of
    // reading driveInfo.
    const int slot = unitNo * 10 + hdu;
    if (slot < 0 || slot >= kDriveSlots)
        return "--";
    return rglist::driveCapacityWord(Form::kRE500, driveInfo[static_cast<size_t>(slot)].lastLBA);
}

void RGConstitute::getCacheString(int ctl, int slot, std::string *capacity,
                                  std::string *status) const {
    // ctl and slot are not range-checked here. The callers keep ctl at 0 or 1 and slot below the
    // cap of 32.
    rglist::cacheWords(Form::kRE500, unitCondition[ctl].cache[slot], capacity, status);
}

int RGConstitute::outputRGInformation() {
    fprintf(outFile, "---- RAID Configuration ----\n");
    fprintf(outFile,
            "RAID   RAID   Start Location       Number of HDU    Number of    Free Capacity\n");
    fprintf(outFile, "Group  Level  [Unit No.  HDU No.]  in parity group  parity group\n");
    // The small model always lists 6 groups; other models list getMaxRG. Both are capped at
    // QV_RG_MAX, and a group with width 0 prints only its index and a dash.
    const int n = boundedCount(smallModel() ? 6 : unit->getMaxRG(), QV_RG_MAX);
    for (int i = 0; i < n; ++i) {
        const RaidGroup &g = groups[static_cast<size_t>(i)];
        if (g.width == 0) {
            fprintf(outFile, "%-2d     -\n", i);
            continue;
        }
        fprintf(outFile,
                "%-2d     %s     %-2d        %-2d          %3d              %3d           %10lu\n",
                g.rgnum, getRaidLevelString(g.level), g.row, g.port, g.width, g.depth,
                static_cast<unsigned long>(static_cast<unsigned int>(g.rest)));
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputLUInformation() {
    fprintf(outFile, "---- LU Configuration ----\n");
    fprintf(outFile, "   LU   Capacity  Status    Staging  C-CTL  D-CTL  RG RAID    Capacity\n");
    const int covered =
        boundedCount(unit->versionCompare("0509") >= 0 ? unit->getMaxLU() : luCount, QV_LU_MAX);
    int next = 0;  // the number after the last LU written
    for (int i = 0; i < covered; ++i) {
        const LogicalUnit &lu = lus[static_cast<size_t>(i)];
        if (lu.status == 1)
            continue;
        // The RAID level comes from the LU's group only when rgNumber indexes a valid group;
        // otherwise it prints "--".
        const char *level = lu.rgNumber >= 0 && lu.rgNumber < QV_RG_MAX
                                ? getRaidLevelString(groups[static_cast<size_t>(lu.rgNumber)].level)
                                : "--";
        const rglist::LuCapacity cap = rglist::luCapacity(lu.capacity);
        fprintf(outFile, "%5d %10lu  %-9s   %5d  %d      %d      %2d  %3s   %7lu.%01lu %s\n",
                lu.luNumber, static_cast<unsigned long>(static_cast<unsigned int>(lu.capacity)),
                re500LuStatus(lu.status), lu.staging, lu.currentCTL, lu.defaultCTL, lu.rgNumber,
                level, cap.whole, cap.tenths, cap.unit);
        next = lu.luNumber + 1;
    }
    // next is the number after the last LU printed. For example, if LUs 0 to 4 print and getMaxLU
    // is 64, the line reads "After 5, not define."
    if (next < unit->getMaxLU())
        fprintf(outFile, " After %d, not define.\n", next);
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputDriveInformation() {
    fprintf(outFile, "---- Drive Configuration ----\n");
    fprintf(outFile,
            "Location    Vendor ID   Product ID    Product Revision  Drive Capacity   Status\n");
    // The small model has 1 unit of 12 HDUs and the others have 10 units of 10. In both cases u *
    // hdus + h equals u * 10 + h, so drives and driveInfo are read at the same index.
    const int units = smallModel() ? 1 : 10;
    const int hdus = smallModel() ? 12 : 10;
    for (int u = 0; u < units; ++u) {
        for (int h = 0; h < hdus; ++h) {
            fprintf(outFile, "Unit%d,HDU%-2d ", u, h);
            const DiskDrive &d = drives[static_cast<size_t>(u * hdus + h)];
            if (d.mount == 0) {
                fprintf(outFile, "Nothing\n");
                continue;
            }
            // An empty slot prints Nothing and never reaches driveInfo.
            const DiskDriveInformation &info = driveInfo[static_cast<size_t>(u * 10 + h)];
            fprintf(outFile, "%-9.9s   %-17.17s    %-5.5s            %5s   %10s\n", info.vendor,
                    info.product, info.revision, getDriveCapacity(u, h),
                    rglist::driveStatusWord(Form::kRE500, d.drv_state, d.attribute));
        }
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputCacheInformation() {
    fprintf(outFile, "---- Cache Information ----\n");
    fprintf(outFile, "          Controller 0               Controller 1\n");
    fprintf(outFile, "Slot    Capacity    Status        Capacity    Status\n");
    const int slots = boundedCount(currentCondition->max_slot, 32);
    for (int s = 0; s < slots; ++s) {
        fprintf(outFile, "%-2d     ", s);
        for (int ctl = 0; ctl < 2; ++ctl) {
            if (unit->isValidController(ctl)) {
                std::string capacity, status;
                getCacheString(ctl, s, &capacity, &status);
                fprintf(outFile, " %8s    %-8s     ", capacity.c_str(), status.c_str());
            } else if (ctl == 0) {
                fprintf(outFile, "%26s", "");
            }
        }
        fprintf(outFile, "\n");
    }
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputFanInformation() {
    fprintf(outFile, "---- Fan Information ----\nLocation    Status\n");
    // The small model lists fans 0 and 1; the others list fan 0 only.
    for (int i = 0; i < (smallModel() ? 2 : 1); ++i)
        fprintf(outFile, "%d           %s\n", i, name_of(currentCondition->fan[i]));
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputBatteryInformation() {
    fprintf(outFile, "---- Battery Information ----\nLocation    Status\n");
    fprintf(outFile, "%d           %s\n", 0, name_of(currentCondition->batt[0]));
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputACInformation() {
    fprintf(outFile, "---- AC Power Information ----\nLocation    Status\n");
    // Each unit has two AC entries. For example, index 13 prints as Unit6,AC1; the small model
    // stops after Unit0.
    for (int i = 0; i < (smallModel() ? 2 : 20); ++i)
        fprintf(outFile, "Unit%d,AC%d    %s\n", i / 2, i % 2, name_of(currentCondition->ps[i]));
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputBatteryBackupInformation() {
    fprintf(outFile, "---- Battery Backup Information ----\nLocation    Status\n");
    for (int i = 0; i < 2; ++i)
        fprintf(outFile, "%d           %s\n", i, name_of(currentCondition->batt_bk[i]));
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputLoopInformation() {
    fprintf(outFile, "---- Loop Information ----\nPath  Loop  Status\n");
    // Loops are listed as path i/2 and loop i%2: four entries on the larger models and only path 0
    // on the small one.
    for (int i = 0; i < (smallModel() ? 2 : 4); ++i)
        fprintf(outFile, "%d     %d     %s\n", i / 2, i % 2, name_of(currentCondition->loop[i]));
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputEnclosureInformation() {
    fprintf(outFile, "---- ENC Information ----\nLocation    Status\n");
    for (int i = 0; i < (smallModel() ? 2 : 20); ++i)
        fprintf(outFile, "Unit%d,ENC%d  %s\n", i / 2, i % 2,
                name_of(currentCondition->enclosure[i]));
    fprintf(outFile, "\n");
    return 0;
}

int RGConstitute::outputRemotePathInformation() {
    fprintf(outFile, "---- Remote Path Information ----\n");
    fprintf(outFile, "Path      Local     Remote   Status\n");
    // The index is ctl*2+port. Controller 1, port 0 gives index 2, which is 1A; controller 2 gives
    // index 4 and prints "--", as does any negative value or a port above 1.
    auto portName = [](int ctl, int port) {
        const int i = ctl * 2 + port;
        return ctl >= 0 && port >= 0 && port < 2 && i < 4 ? kPortNames[i] : "--";
    };
    // Only the first two paths of array unit 0 are shown. Status 0 prints dashes for the ports,
    // whatever port numbers the record holds.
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
