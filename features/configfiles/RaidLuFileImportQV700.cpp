// The RAID-group/LU list reader of the QV700 form: RAID groups with their
// drive chains, LUs with cache partition, stripe size and type, and the drive
// slots with the spare drives, into one RaidLUInformation. Every refusal is
// logged with a message naming the fault; file text reaches the log only as
// a value.
#include <cstring>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/configfiles/RaidLuFileImport.h"
#include "features/configfiles/RaidLuLineParts.h"
#include "features/common/DriveGrid.h"

using namespace raidlulines;

namespace {

constexpr char kTitle[] = "Array unit configuration information list.";
const char *const kItems[] = {"QV Name", "Date", "Micro Program Revision", "Array Unit Type",
                              "Serial Number"};

// Logs message with code and returns code.
int refuse(int code, const char *message) {
    // The message goes through "%s", so any '%' in it is printed as text and never read as a
    // conversion.
    apiErrorPut(code, "%s", message);
    return code;
}

// Cache partitions of a QV700 by device type.
int cachePartitions(int deviceType) {
    // Gives the partition count for the LU check: device type 0 gives 16, 1 gives 32, 2 and 4 give
    // 8. Any other type gives 0, which makes the partition range there 0 to -1.
    switch (deviceType) {
    case 0:
        return 16;
    case 1:
        return 32;
    case 2:
    case 4:
        return 8;
    default:
        return 0;
    }
}

// Only an unsigned decimal string passes. The empty string and a leading sign such as "-1" or "+3"
// fail.
bool allDigits(const std::string &s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Splits a location line at blanks, commas and tabs.
Fields splitLocation(const char *line) {
    // Runs of separators yield no empty fields. For example, "5 0-0,0-1\t0-2" splits into "5",
    // "0-0", "0-1" and "0-2". A blank line yields no fields.
    Fields f;
    std::string cur;
    for (const char *p = line;; ++p) {
        const char c = *p;
        if (c == '\0' || c == ' ' || c == ',' || c == '\t' || c == '\n') {
            if (!cur.empty()) {
                f.push_back(cur);
                cur.clear();
            }
            if (c == '\0') {
                break;
            }
        } else {
            cur += c;
        }
    }
    return f;
}

// The most fields a location line may hold: a group number plus ten drives. It also sizes the
// per-line drive array in importRGDrive.
constexpr size_t kLocationTokens = 11;

}  // namespace

RaidLuFileImportQV700::RaidLuFileImportQV700() {
    // -1 in groupOfLine and in both start tables means no configuration line has been seen. The
    // per-group drive counts start at 0, so checkRGConfDrive accepts a group that appears in
    // neither section.
    for (int i = 0; i < QV_RG_MAX; ++i) {
        groupOfLine[i] = -1;
        groupType[i] = 0;
        configStart[i][0] = configStart[i][1] = -1;
        listedStart[i][0] = listedStart[i][1] = -1;
        configDrives[i] = 0;
        listedDrives[i] = 0;
    }
    std::memset(used, 0, sizeof used);
}

void RaidLuFileImportQV700::traceLine() const { apiTraceOut("get_line = %s", line); }

int RaidLuFileImportQV700::getUnitTypeInteger(const char *word) {
    // An empty type word counts as FC. Only "AT" gives 2.
    if (word[0] == '\0' || std::strcmp(word, "FC") == 0) {
        return 1;
    }
    return std::strcmp(word, "AT") == 0 ? 2 : -1;
}

int RaidLuFileImportQV700::getUnitTypeInteger2(const char *word) {
    // This is the drive-section variant, where the second type is spelled "SATA" rather than "AT".
    if (word[0] == '\0' || std::strcmp(word, "FC") == 0) {
        return 1;
    }
    return std::strcmp(word, "SATA") == 0 ? 2 : -1;
}

int RaidLuFileImportQV700::getRaidLuDataQV700(Unit *u, const char *path, RaidLUInformation *info) {
    unit = u;
    // The three reads share one send session and stop at the first non-zero code. That code is
    // returned before the file is opened, so nothing is parsed without the tables.
    QVSessionInfo *session = unit->getSendQVSession();
    int rc = QV_GetUnitInformation(unit->getName(), session, &unitInfo);
    if (rc == 0) {
        rc = QV_GetDriveInformationAll(unit->getName(), session, driveInfo.data());
    }
    if (rc == 0) {
        rc = QV_GetDriveStatus(unit->getName(), session, drives.data());
    }
    if (rc != 0) {
        return rc;
    }
    return importFile(path, info);
}

int RaidLuFileImportQV700::importFile(const char *path, RaidLUInformation *info) {
    const int rc = cutter->fileOpen(path);
    if (rc != 0) {
        return rc;
    }
    // Tokens are cut at blanks and newlines before any pass runs. The header items and column
    // lines are read through the same cutter.
    cutter->delimiterSet(" \n");
    return import(info);
}

int RaidLuFileImportQV700::import(RaidLUInformation *info) {
    // The passes must run in this order. importRaid fills groupType, which importLogicalUnit
    // checks each LU's type against, and every pass starts reading where the previous one stopped.
    int rc = importHeadInfo();
    if (rc == 0) {
        rc = importRaid(info);
    }
    if (rc == 0) {
        rc = importLogicalUnit(info);
    }
    if (rc == 0) {
        rc = checkDrive(info);
    }
    return rc;
}

int RaidLuFileImportQV700::importHeadInfo() {
    const int rc = getLine();
    if (rc != 0) {
        return rc;
    }
    // The title must match exactly. Then the five header items are checked with logging enabled.
    if (std::strcmp(line, kTitle) != 0) {
        refuse(kRaidLuHeader, "There is no header.");
        traceLine();
        return kRaidLuHeader;
    }
    return readHeadItems(kItems, 5, true);
}

int RaidLuFileImportQV700::importRaid(RaidLUInformation *info) {
    // Covers the whole RAID section: the configuration table up to its end line, the level checks,
    // the drive-location header and chains up to their end line, and a further end line.
    int rc = checkRGHeader();
    if (rc == 0) {
        rc = importRaidConf(info);
    }
    if (rc == 0) {
        rc = checkRAIDLevel(info);
    }
    if (rc == 0) {
        rc = checkRGDriveHeader();
    }
    if (rc == 0) {
        rc = importRGDrive(info);
    }
    if (rc == 0) {
        rc = checkEndSeparator();
    }
    return rc;
}

int RaidLuFileImportQV700::checkRGHeader() {
    static const struct {
        const char *text;
        const char *message;
    } kLines[] = {
        {"---- RAID Configuration Information ----",
         "There is no RAID Configuration Information header."},
        {"---- RAID Configuration ----", "There is no RAID Configuration header."},
        {"RAID RAID Start Location Number of HDU Number of Free Capacity Type", nullptr},
        {"Group Level [Unit No. HDU No.] in parity group parity group [block]", nullptr},
    };
    // Each line must match exactly. A mismatch on either section title is logged with its message.
    // A mismatch on either column line returns 1047 without a message, since those entries carry
    // no message.
    for (const auto &l : kLines) {
        const int rc = getLine();
        if (rc != 0) {
            return rc;
        }
        if (std::strcmp(line, l.text) != 0) {
            if (l.message != nullptr) {
                refuse(kRaidLuHeader, l.message);
                traceLine();
            }
            return kRaidLuHeader;
        }
    }
    return 0;
}

int RaidLuFileImportQV700::importRaidConf(RaidLUInformation *info) {
    // Groups are stored in line order, so rg[i] is the i-th accepted line, while groupType,
    // configStart and configDrives are indexed by group number. groupOfLine links the two orders.
    RaidGroupInformation &rgp = info->rgparam;
    const int limit = rgLimit();
    const int unitCount = units();
    const int hdus = hdusPerUnit();
    // A group with no configuration line keeps type 0. The LU and location checks later refuse any
    // LU or drive that names such a group, because a valid type is always 1 or 2.
    std::memset(groupType, 0, sizeof groupType);
    for (;;) {
        const int rc = getLine();
        if (rc != 0) {
            return rc;
        }
        if (atEnd()) {
            break;
        }
        const Fields f = splitFields(line);
        // Eight fields are expected: group, level, start unit, start HDU, HDUs per parity group,
        // parity group count, free capacity and type. The free-capacity field (index 6) is not
        // read.
        if (f.size() != 8) {
            refuse(kRaidLuGroup, "The number of parameter is inaccurate.");
            traceLine();
            return kRaidLuGroup;
        }
        long group = 0;
        // The group number must lie in 0 to rgLimit()-1.
        if (!numberIn(f, 0, 0, limit - 1, &group)) {
            apiErrorPut(kRaidLuGroup, "There is too much RG. : RG No. = %s", f[0].c_str());
            traceLine();
            return kRaidLuGroup;
        }
        // This is a linear scan over the lines accepted so far. A second line for the same group
        // is refused before anything is stored.
        for (int k = 0; k < groupLines; ++k) {
            if (groupOfLine[k] == group) {
                apiErrorPut(kRaidLuGroup, "Double definition, RG No. = %ld", group);
                traceLine();
                return kRaidLuGroup;
            }
        }
        // Distinct groups below the limit: at most 90 lines get here.
        const int i = groupLines++;
        RgDetail &g = rgp.rg[i];
        g.rgnum = static_cast<int>(group);
        long su = 0;
        long sh = 0;
        if (!numberIn(f, 2, 0, unitCount - 1, &su)) {
            refuse(kRaidLuGroup, "start unit is inaccurate.");
            traceLine();
            return kRaidLuGroup;
        }
        if (!numberIn(f, 3, 0, hdus - 1, &sh)) {
            refuse(kRaidLuGroup, "start hdu is inaccurate.");
            traceLine();
            return kRaidLuGroup;
        }
        // used marks start drives only within this table, so two groups may not share a start
        // drive. importRGDrive clears it again before it checks the chains.
        if (used[su][sh]) {
            refuse(kRaidLuGroup, "The double definition of the start position drive is carried out.");
            apiTraceOut("UNIT No. = %ld  HDU NO. = %ld", su, sh);
            return kRaidLuGroup;
        }
        used[su][sh] = true;
        g.start_unit_no = static_cast<int>(su);
        g.start_hdu_no = static_cast<int>(sh);
        configStart[group][0] = static_cast<int>(su);
        configStart[group][1] = static_cast<int>(sh);
        long width = 0;
        long depth = 0;
        // HDUs per parity group must be 1 to 30. The parity group count must be at least 1.
        if (!numberIn(f, 4, 1, 30, &width)) {
            refuse(kRaidLuGroup, "hdu in parity groups inaccurate.");
            traceLine();
            return kRaidLuGroup;
        }
        g.parity_hdu_count = static_cast<int>(width);
        if (!numberIn(f, 5, 1, kIntMax, &depth)) {
            refuse(kRaidLuGroup, "parity groups inaccurate.");
            traceLine();
            return kRaidLuGroup;
        }
        g.parity_count = static_cast<int>(depth);
        // This is the drive count the location chains must match. For example, 4 HDUs per parity
        // group times 2 parity groups gives 8, so the group's location lines must list exactly 8
        // drives.
        configDrives[group] = width * depth;
        int level = 0;
        if (!raidLevelOf(f[1], LevelWords::kQV700, &level)) {
            refuse(kRaidLuGroup, "RG Level is inaccurate.");
            traceLine();
            return kRaidLuGroup;
        }
        g.level = level;
        const int type = getUnitTypeInteger(f[7].c_str());
        if (type < 0) {
            apiErrorPut(kRaidLuGroup, "RG Type illegal, Type=%s", f[7].c_str());
            traceLine();
            return kRaidLuGroup;
        }
        // su and sh were range-checked against units() and hdusPerUnit(), so slotOf gives a valid
        // index here. With 15 HDUs per unit, unit 2 HDU 3 reads slot 33.
        const int driveType =
            driveInfo[static_cast<size_t>(slotOf(static_cast<int>(su), static_cast<int>(sh)))]
                .unit_type;
        // The start drive's type in the array must equal the line's type. For example, an "AT"
        // group whose start drive the array reports as type 1 is refused with 1329.
        if (driveType != type) {
            apiErrorPut(kRaidLuType, "RG(Configuration) Type different, RG No. = %ld, Export=%d, "
                                     "Import=%d",
                        group, type, driveType);
            return kRaidLuType;
        }
        g.rg_type = type;
        g.valid_index |= 1;
        groupOfLine[i] = static_cast<int>(group);
        groupType[group] = type;
    }
    // rg_count is the number of accepted lines, not the highest group number.
    rgp.rg_count = groupLines;
    return 0;
}

int RaidLuFileImportQV700::checkRAIDLevel(RaidLUInformation *info) {
    // Only the levels stored from the configuration table are checked. RAID 0 is refused when the
    // array's device type is 4. RAID 6 needs isFuncRevEnable(0, 0x02) to return 1.
    for (int i = 0; i < groupLines; ++i) {
        const int level = info->rgparam.rg[i].level;
        if (level == 0 && unitInfo.b_info.device_type == 4) {
            apiTraceOut("RAID LEVEL(RAID0) is unsupported.");
            return kRaidLuRaid0;
        }
        if (level == 6 && unit->isFuncRevEnable(0, 0x02) != 1) {
            apiTraceOut("RAID LEVEL(RAID6) is unsupported.");
            return QV_ERR_UNSUPPORTED_MICRO;
        }
    }
    return 0;
}

int RaidLuFileImportQV700::checkRGDriveHeader() {
    int rc = getLine();
    if (rc != 0) {
        return rc;
    }
    // These are two exact lines. The first is logged with its own message and the second with
    // "Header Error.".
    if (std::strcmp(line, "---- Drive Location of RAID Group ----") != 0) {
        refuse(kRaidLuHeader, "There is no RG-DRIVE Location header.");
        traceLine();
        return kRaidLuHeader;
    }
    if ((rc = getLine()) != 0) {
        return rc;
    }
    if (std::strcmp(line, "RAID Group Drive Location(Unit No.-HDU No.)") != 0) {
        refuse(kRaidLuHeader, "Header Error.");
        traceLine();
        return kRaidLuHeader;
    }
    return 0;
}

int RaidLuFileImportQV700::loggingToken(const char *token) {
    long group = 0;
    // A non-numeric opener is refused first with its own message. A numeric one outside 0 to
    // rgLimit()-1 is then refused by the range check.
    if (!allDigits(token)) {
        refuse(kRaidLuGroup, "A top token is not a number.");
        apiTraceOut("RG No. = %s", token);
        return kRaidLuGroup;
    }
    if (!decimalIn(token, 0, rgLimit() - 1, &group)) {
        refuse(kRaidLuGroup, "A top token is a number besides the range.");
        apiTraceOut("RG No. = %s", token);
        return kRaidLuGroup;
    }
    // The opener becomes the group for this line and for any continuation lines after it. Every
    // opener is recorded in order for checkRGNum.
    currentGroup = static_cast<int>(group);
    locationGroups.push_back(currentGroup);
    return 0;
}

int RaidLuFileImportQV700::checkDoubleRegist(RaidLUInformation *info, int unitNo, int hdu) {
    // This refuses the second occurrence of any drive across all chains, regardless of which group
    // lists it.
    if (used[unitNo][hdu]) {
        refuse(kRaidLuGroup, "The double definition of the drive position is carried out.");
        apiTraceOut("UNIT No. = %d  HDU NO. = %d", unitNo, hdu);
        return kRaidLuGroup;
    }
    // This links the previous drive to this one. On a continuation line, previous still holds the
    // last drive of the line before, so the -1 end mark set there is overwritten and the chain
    // continues across lines.
    if (previous[0] >= 0) {
        RgDriveInfo &prev = info->rgparam.rgdrv[previous[0]][previous[1]];
        prev.next_unit_no = unitNo;
        prev.next_hdu_no = hdu;
        prev.valid_index |= 1;
    }
    previous[0] = unitNo;
    previous[1] = hdu;
    used[unitNo][hdu] = true;
    return 0;
}

int RaidLuFileImportQV700::checkRGDriveType(int unitNo, int hdu) {
    // A drive outside the array's units or HDUs has no drive information.
    const int slot = slotOf(unitNo, hdu);
    // Slot -1 reads as type 0, which never equals a group type of 1 or 2, so such a drive is
    // refused with 1329.
    const int driveType = slot < 0 ? 0 : driveInfo[static_cast<size_t>(slot)].unit_type;
    // For a group with no configuration line, groupType is 0, and every drive fails this check.
    if (driveType != groupType[currentGroup]) {
        apiErrorPut(kRaidLuType, "RG Type different, RG No. = %d, Export = %d, Import = %d",
                    currentGroup, groupType[currentGroup], driveType);
        return kRaidLuType;
    }
    return 0;
}

int RaidLuFileImportQV700::importRGDrive(RaidLUInformation *info) {
    // Clearing the marks is needed because importRaidConf marked each start drive. Without this,
    // every chain would be refused at its own start drive as a double definition.
    std::memset(used, 0, sizeof used);
    const int unitCount = units();
    for (;;) {
        int rc = getLine();
        if (rc != 0) {
            return rc;
        }
        if (atEnd()) {
            break;
        }
        const Fields t = splitLocation(line);
        // A line with more than 11 fields is refused without a message, which also keeps
        // drivesRead within bounds.
        if (t.size() > kLocationTokens) {
            traceLine();
            return kRaidLuGroup;
        }
        if (t.empty()) {
            continue;
        }
        // A line whose first field has no '-' opens a group, as in "3 0-0 0-1". A line such as
        // "0-2 0-3" continues the last opened group. A continuation before any opener is refused.
        const bool opens = t[0].find('-') == std::string::npos;
        size_t first = 0;
        if (opens) {
            if ((rc = loggingToken(t[0].c_str())) != 0) {
                return rc;
            }
            first = 1;
        } else if (currentGroup < 0) {
            return refuse(kRaidLuGroup, "There is no RG No. in the 1st line.");
        }
        // Fields are counted before they are checked. Any malformed drive returns early anyway, so
        // only fully accepted lines reach the final count comparison.
        listedDrives[currentGroup] += static_cast<long>(t.size() - first);
        // Each drive token: "<unit>-<hdu>".
        int drivesRead[kLocationTokens][2];
        for (size_t k = first; k < t.size(); ++k) {
            const std::string &tok = t[k];
            // A drive field is 3 to 5 characters long, for example "0-1" up to "29-14". It must
            // contain exactly one '-' with digits on both sides.
            if (tok.size() < 3 || tok.size() > 5) {
                return refuse(kRaidLuGroup, "The length of a token is inaccurate.");
            }
            const size_t dash = tok.find('-');
            if (dash == std::string::npos) {
                return refuse(kRaidLuGroup, "A hyphen is not in a token.");
            }
            const std::string u = tok.substr(0, dash);
            const std::string h = tok.substr(dash + 1);
            if (u.empty() || h.empty() || h.find('-') != std::string::npos) {
                return refuse(kRaidLuGroup, "The format of a token is inaccurate.");
            }
            if (!allDigits(u) || !allDigits(h)) {
                return refuse(kRaidLuGroup, "Unit or HDU is not a number.");
            }
            long uv = 0;
            long hv = 0;
            // The unit must be in 0 to units()-1 and the HDU in 0 to hdusPerUnit()-1. That keeps
            // both indexes into used and rgdrv in range.
            if (!decimalIn(u, 0, unitCount - 1, &uv)) {
                return refuse(kRaidLuGroup, "A unit number is outside the range.");
            }
            if (!decimalIn(h, 0, hdusPerUnit() - 1, &hv)) {
                return refuse(kRaidLuGroup, "A hdu number is outside the range.");
            }
            drivesRead[k][0] = static_cast<int>(uv);
            drivesRead[k][1] = static_cast<int>(hv);
        }
        if (opens) {
            // An opener with no drives is refused here. The drive loop before this did nothing for
            // it, because first is 1.
            if (t.size() == 1) {
                return refuse(kRaidLuGroup, "Only RG No. has the 1st line.");
            }
            // The opener's group must have a configuration line. Its first drive must be that
            // group's configured start drive.
            if (configStart[currentGroup][0] < 0) {
                refuse(kRaidLuGroup, "RG number is in Location and is not in Configuration.");
                apiTraceOut("RG No. = %d", currentGroup);
                return kRaidLuGroup;
            }
            // drivesRead[1] is the first drive of an opening line, because field 0 held the group
            // number.
            listedStart[currentGroup][0] = drivesRead[1][0];
            listedStart[currentGroup][1] = drivesRead[1][1];
            if (drivesRead[1][0] != configStart[currentGroup][0] ||
                drivesRead[1][1] != configStart[currentGroup][1]) {
                refuse(kRaidLuGroup, "Start drive position is inaccurate.");
                apiTraceOut("Config unit No. = %d, hdu No. = %d, Location unit No. = %d, "
                            "hdu No. = %d",
                            configStart[currentGroup][0], configStart[currentGroup][1],
                            drivesRead[1][0], drivesRead[1][1]);
                return kRaidLuGroup;
            }
            // Clearing previous starts a new chain, so the first drive of this group is not linked
            // to the last drive of the group before.
            previous[0] = previous[1] = -1;  // a new chain
        }
        // Duplicate and type checks run only after every field on the line has parsed, so a
        // malformed field stops the line before any link is written.
        for (size_t k = first; k < t.size(); ++k) {
            if ((rc = checkDoubleRegist(info, drivesRead[k][0], drivesRead[k][1])) != 0) {
                return rc;
            }
            if ((rc = checkRGDriveType(drivesRead[k][0], drivesRead[k][1])) != 0) {
                return rc;
            }
        }
        // The chain ends here unless a continuation line follows.
        if (previous[0] >= 0) {
            // The last drive of each line gets next -1. A continuation line replaces that mark
            // with a link to its own first drive.
            RgDriveInfo &last = info->rgparam.rgdrv[previous[0]][previous[1]];
            last.next_unit_no = -1;
            last.next_hdu_no = -1;
            last.valid_index |= 1;
        }
    }
    // Both cross-checks run after the location end line. Every configured group must have an
    // opener, and each group's listed drive count must equal width times depth.
    int rc = checkRGNum();
    if (rc == 0) {
        rc = checkRGConfDrive();
    }
    return rc;
}

int RaidLuFileImportQV700::checkRGNum() {
    // A configured group that never opens a location line is refused here. A group that opens
    // twice is refused earlier, at its start drive, which the first chain already marked used.
    for (int i = 0; i < groupLines; ++i) {
        bool listed = false;
        for (int g : locationGroups) {
            listed = listed || g == groupOfLine[i];
        }
        if (!listed) {
            refuse(kRaidLuGroup, "RG number is in Configuration and is not in Location.");
            apiTraceOut("RG No. = %d", groupOfLine[i]);
            traceLine();
            return kRaidLuGroup;
        }
    }
    return 0;
}

int RaidLuFileImportQV700::checkRGConfDrive() {
    // Each group number below rgLimit() is compared. Groups missing from both sections compare 0
    // with 0.
    for (int g = 0; g < rgLimit(); ++g) {
        if (configDrives[g] != listedDrives[g]) {
            refuse(kRaidLuGroup, "The number of composition drives is different.");
            apiTraceOut("RG No. = %d, RG configuration = %ld, RG-DRIVE Location = %ld", g,
                        configDrives[g], listedDrives[g]);
            return kRaidLuGroup;
        }
    }
    return 0;
}

int RaidLuFileImportQV700::checkEndSeparator() {
    const int rc = getLine();
    if (rc != 0) {
        return rc;
    }
    // After importRGDrive has consumed the location end line, one more end line must follow to
    // close the RAID section.
    if (!atEnd()) {
        return refuse(kRaidLuGroup, "End Separator is nothing.");
    }
    return 0;
}

int RaidLuFileImportQV700::importLogicalUnit(RaidLUInformation *info) {
    static const struct {
        const char *text;
        const char *message;
    } kLines[] = {
        {"---- LU Configuration Information ----", "There is no LU Configuration header."},
        {"LU Capacity Status Staging Number of Number of RAID RAID Number of Stripe Size "
         "Capacity Type",
         "There is no title 1."},
        {"No. [block] [block] Current CTL Default CTL Group Level Cache Partition [KB] [MB/GB]",
         "There is no title 2."},
    };
    int rc = 0;
    // All three lines must match exactly, and each mismatch is logged with its own message.
    for (const auto &l : kLines) {
        if ((rc = getLine()) != 0) {
            return rc;
        }
        if (std::strcmp(line, l.text) != 0) {
            refuse(kRaidLuHeader, l.message);
            traceLine();
            return kRaidLuHeader;
        }
    }
    // LU entries are filled in line order, luparam[j], not at their LU number. Clearing all
    // QV_LU_MAX entries first leaves the entries after the last line cleared.
    clearLus(info->luparam, QV_LU_MAX);
    const int limit = luLimit();
    const int partitions = cachePartitions(unitInfo.b_info.device_type);
    // Stripe sizes 256 and 512 are accepted only when revCheck_StripeSize returns 0 for this unit.
    // 64 is always accepted.
    const bool stripes = revCheck_StripeSize(unit, false) == 0;
    std::vector<bool> seen(QV_LU_MAX, false);
    for (int j = 0;; ++j) {
        if ((rc = getLine()) != 0) {
            return rc;
        }
        if (atEnd()) {
            break;
        }
        const Fields f = splitFields(line);
        // Thirteen fields are expected. Fields 10 and 11 are not read, and field 12 is the type.
        if (f.size() != 13) {
            refuse(kRaidLuLu, "The number of parameters is inaccurate.");
            apiTraceOut("Parameter Count = %d", static_cast<int>(f.size()));
            traceLine();
            return kRaidLuLu;
        }
        long n = 0;
        if (!numberIn(f, 0, 0, limit - 1, &n)) {
            refuse(kRaidLuLu, "The number of LU is inaccurate.");
            apiTraceOut("LU No. = %s", f[0].c_str());
            return kRaidLuLu;
        }
        // seen refuses a repeated LU number. The line count j is also capped at QV_LU_MAX, since
        // it indexes luparam.
        if (seen[static_cast<size_t>(n)] || j >= QV_LU_MAX) {
            refuse(kRaidLuLu, "The double definition of the LU No. is carried out.");
            apiTraceOut("LU No. = %ld", n);
            return kRaidLuLu;
        }
        unsigned long capacity = 0;
        if (!luCapacityOf(f[1], &capacity)) {
            refuse(kRaidLuLu, "The capacity[block] is inaccurate.");
            apiTraceOut("LU No. = %ld Capacity[block] = %s", n, f[1].c_str());
            return kRaidLuLu;
        }
        int status = 0;
        if (!luStatusOf(f[2], &status)) {
            refuse(kRaidLuLu, "The status is inaccurate.");
            apiTraceOut("LU No. = %ld status = %s", n, f[2].c_str());
            return kRaidLuLu;
        }
        long staging = 0;
        if (!numberIn(f, 3, 0, 65535, &staging)) {
            refuse(kRaidLuLu, "The staging size is outside the range.");
            apiTraceOut("staging size = %s", f[3].c_str());
            return kRaidLuLu;
        }
        long cctl = 0;
        if (!numberIn(f, 4, 0, 1, &cctl)) {
            refuse(kRaidLuLu, "A current controller number is inaccurate.");
            apiTraceOut("LU No. = %ld current CTL No. = %s", n, f[4].c_str());
            return kRaidLuLu;
        }
        long dctl = 0;
        if (!numberIn(f, 5, 0, 1, &dctl)) {
            refuse(kRaidLuLu, "A default controller number is inaccurate.");
            apiTraceOut("LU No. = %ld default CTL No. = %s", n, f[5].c_str());
            return kRaidLuLu;
        }
        long group = 0;
        // The RAID group is range-checked here, but its presence in the configuration table is
        // checked only through the type test below.
        if (!numberIn(f, 6, 0, rgLimit() - 1, &group)) {
            refuse(kRaidLuLu, "The RG No. is outside the range.");
            apiTraceOut("LU No. = %ld RG No. = %s", n, f[6].c_str());
            return kRaidLuLu;
        }
        int level = 0;
        if (!raidLevelOf(f[7], LevelWords::kQV700, &level)) {
            refuse(kRaidLuLu, "RG Level is inaccurate.");
            apiTraceOut("LU No. = %ld RG Level = %s", n, f[7].c_str());
            return kRaidLuLu;
        }
        long partition = 0;
        // The partition must be in 0 to partitions-1. For example, device type 1 allows 0 to 31.
        if (!numberIn(f, 8, 0, partitions - 1, &partition)) {
            refuse(kRaidLuLu, "The cache partition No. is outside the range.");
            apiTraceOut("LU No. = %ld cache partition No. = %s", n, f[8].c_str());
            return kRaidLuLu;
        }
        long stripe = 0;
        // Only 64, 256 or 512 can pass. For example, 128 is within 0 to 512 but is always refused,
        // and 256 is refused unless the stripe revision check passed.
        if (!numberIn(f, 9, 0, 512, &stripe) ||
            !(stripe == 64 || (stripes && (stripe == 256 || stripe == 512)))) {
            refuse(kRaidLuLu, "The stripe size is inaccurate.");
            apiTraceOut("LU No. = %ld stripe size = %s", n, f[9].c_str());
            return kRaidLuLu;
        }
        const int type = getUnitTypeInteger(f[12].c_str());
        if (type < 0) {
            apiErrorPut(kRaidLuLu, "LU Type illegal, LU No. = %ld Type=%s", n, f[12].c_str());
            return kRaidLuLu;
        }
        // groupType is 0 for a group without a configuration line, so an LU on such a group is
        // refused with 1329 rather than accepted.
        if (type != groupType[group]) {
            apiErrorPut(kRaidLuType, "LU Type different, LU No. = %ld Export=%d, Import=%d", n,
                        type, groupType[group]);
            return kRaidLuType;
        }
        // The LU number is marked seen only after every field has passed. Any refusal returns from
        // the pass anyway.
        seen[static_cast<size_t>(n)] = true;
        LuValues v;
        v.number = static_cast<int>(n);
        v.capacity = capacity;
        v.status = status;
        v.staging = static_cast<int>(staging);
        v.currentCTL = static_cast<int>(cctl);
        v.defaultCTL = static_cast<int>(dctl);
        v.group = static_cast<int>(group);
        v.level = level;
        LogicalUnit &lu = info->luparam[j];
        storeLu(v, &lu);
        lu.cachepart_no = static_cast<int>(partition);
        lu.stripe = static_cast<int>(stripe);
        lu.unit_type = type;
        lu.befor_lun = -2;
    }
    return 0;
}

int RaidLuFileImportQV700::checkDrive(RaidLUInformation *info) {
    int rc = getLine();
    if (rc != 0) {
        return rc;
    }
    // This section has two exact lines, each logged with its own message on a mismatch.
    if (std::strcmp(line, "---- Drive Configuration Information ----") != 0) {
        refuse(kRaidLuHeader, "There is no Drive Configuration header.");
        traceLine();
        return kRaidLuHeader;
    }
    if ((rc = getLine()) != 0) {
        return rc;
    }
    if (std::strcmp(line, "Location Status Type Vendor ID Product ID Revision Serial Number "
                          "Capacity Drive Type") != 0) {
        refuse(kRaidLuHeader, "There is no title.");
        traceLine();
        return kRaidLuHeader;
    }
    // named records which slots have a line, so a second line for the same unit and HDU is refused
    // even when the first was an empty slot.
    std::vector<bool> named(drivegrid::kSlots, false);
    int spares = 0;
    for (;;) {
        if ((rc = getLine()) != 0) {
            return rc;
        }
        if (atEnd()) {
            break;
        }
        int u = 0;
        int h = 0;
        Fields f;
        // A location outside the array's units and HDUs names no slot.
        if (!splitDriveLine(line, 2, &u, &h, &f) || slotOf(u, h) < 0) {
            refuse(kRaidLuDrive, "The location of a drive is inaccurate.");
            traceLine();
            return kRaidLuDrive;
        }
        const size_t s = static_cast<size_t>(slotOf(u, h));
        if (named[s]) {
            apiErrorPut(kRaidLuDrive, "Double definition ,uno=%d,hno=%d", u, h);
            traceLine();
            return kRaidLuDrive;
        }
        named[s] = true;
        // A five-field line is an empty slot and must end in "Nothing". A mounted drive's line has
        // ten fields.
        if (f.size() == 5) {
            if (f[4] != "Nothing") {
                return kRaidLuDrive;
            }
            continue;  // an empty slot
        }
        if (f.size() != 10) {
            refuse(kRaidLuDrive, "The number of parameters is inaccurate.");
            apiTraceOut("Parameter Count = %d", static_cast<int>(f.size()));
            traceLine();
            return kRaidLuDrive;
        }
        // The array must report this slot as mounted, with mount equal to 1. Otherwise the line is
        // refused with the drive-size code 1048.
        if (drives[s].mount != 1) {
            refuse(kRaidLuDriveSize, "A drive has not been mounted.");
            apiTraceOut("Unit No.%d, HDU No.%d", u, h);
            traceLine();
            return kRaidLuDriveSize;
        }
        // The form has no line for a detached drive.
        if (f[2] == "Detached") {
            refuse(kRaidLuDrive, "A detached drive cannot be imported.");
            apiTraceOut("Unit No.%d, HDU No.%d", u, h);
            return kRaidLuDrive;
        }
        // Spare drives are stored in line order, up to QV_SPARE_DISK_MAX of them. Spare marking
        // happens before the capacity and type checks, but any later refusal ends the pass.
        if (f[3] == "Spare") {
            if (spares >= QV_SPARE_DISK_MAX) {
                refuse(kRaidLuDrive, "There are too many spare disks.");
                apiTraceOut("Unit No.%d, HDU No.%d, spare disk count = %d", u, h, spares);
                return kRaidLuDrive;
            }
            info->spareinfo[spares].unit_no = u;
            info->spareinfo[spares].hdu_no = h;
            ++spares;
        }
        // driveCapacityCode returns 0 for capacity text it does not accept.
        const int code = driveCapacityCode(f[8], true);
        if (code == 0) {
            refuse(kRaidLuDrive, "Drive capacity is inapplicable.");
            apiTraceOut("Unit No.%d, HDU No.%d, capacity = %s", u, h, f[8].c_str());
            return kRaidLuDrive;
        }
        const DiskDriveInformation &di = driveInfo[s];
        // Both sides go through getCapacityToGB, which gives 0 for any value outside its code
        // table. For example, a listed code of 32 needs at least 146 GB on the mounted side.
        const int mounted = getCapacityToGB(di.lastLBA);
        if (mounted < getCapacityToGB(code)) {
            refuse(kRaidLuDriveSize,
                   "The capacity of a mounting drive is smaller than the read drive capacity.");
            apiTraceOut("Unit No.%d, HDU No.%d, mounting drive capacity = %d, read drive "
                        "capacity = %d",
                        u, h, mounted, getCapacityToGB(code));
            return kRaidLuDriveSize;
        }
        const int type = getUnitTypeInteger2(f[9].c_str());
        if (type < 0) {
            refuse(kRaidLuDrive, "Drive Type illegal.");
            apiTraceOut("Unit No.%d, HDU No.%d, Type = %s", u, h, f[9].c_str());
            return kRaidLuDrive;
        }
        // The listed drive type, FC or empty for 1 and "SATA" for 2, must equal the type the array
        // reports for the slot.
        if (type != di.unit_type) {
            apiErrorPut(kRaidLuType, "Drive Type different, Export=%d, Import=%d", type,
                        di.unit_type);
            traceLine();
            return kRaidLuType;
        }
    }
    // spare_count is written only when the whole section passes.
    info->spare_count = spares;
    return 0;
}
