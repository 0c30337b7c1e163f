// The RAID-group and LU list of a performance store read back: the header,
// the RAID-group section and the LU section of the list QV_RaidLuExport
// wrote into the store ("logicalconfig.dat"), in the older models' form and
// in the QV700 form. Every line is checked; the first fault ends the
// reading with 1382. Only the RAID-group and LU numbers and the LU states
// are used afterwards (the CSV export's columns).
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Log.h"
#include "core/foundation/TokenCutter.h"
#include "features/performance/PerformanceStore.h"

namespace {

// Result codes: the list's path could not be made (1377), the list could not be opened (1381), or
// a structure or field fault was found (1382).
const int kListPathFailed = 1377;
const int kListOpenFailed = 1381;
const int kListFormat = 1382;

const char kListName[] = "logicalconfig.dat";
// The header of both forms is this whole line followed by one line per item below, in this order.
const char kListHead[] = "Array unit configuration information list.";
const char *const kHeadItems[] = {"QV Name", "Date", "Micro Program Revision", "Array Unit Type",
                                  "Serial Number"};

// The older form's RAID-group column lines and the field count of their data lines.
const ListColumnLine kOldRGColumns[] = {
    {"RAID RAID Start Location Number of HDU Number of Remains", 7},
    {"RAID RAID Start Location Number of HDU Number of Free Capacity", 7},
    {"RAID RAID Start Location Number of HDU Number of Free Capacity Type", 8}};
// The second RAID-group column line. It is the same in both forms and in every older variant.
const char kRGColumns2[] = "Group Level [Unit No. HDU No.] in parity group parity group [block]";
const ListColumnLine kOldLUColumns[] = {
    {"LU Capacity Status Staging C-CTL D-CTL RG RAID Capacity", 8},
    {"LU Capacity Status Staging C-CTL D-CTL RG RAID Capacity Type", 9}};
// The QV700 LU section's two title lines, which must match whole.
const char kLUTitle1[] =
    "LU Capacity Status Staging Number of Number of RAID RAID Number of "
    "Stripe Size Capacity Type";
const char kLUTitle2[] =
    "No. [block] [block] Current CTL Default CTL Group Level Cache "
    "Partition [KB] [MB/GB]";

// Only the first strlen(prefix) characters are compared, so a longer line still matches.
bool beginsWith(const char *line, const char *prefix) {
    return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

// Any line that opens with "-- End" closes a section, whatever follows it.
bool isEnd(const char *line) {
    return beginsWith(line, "-- End");
}

// A decimal number of digits only, within [low, high].
bool readInt(const char *text, long long low, long long high, long long *out) {
    // An empty text or an empty range fails at once. When lu_max is 0, for example, the range [0,
    // -1] rejects every LU number.
    if (text[0] == '\0' || high < low) {
        return false;
    }
    unsigned long long v = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        v = v * 10 + static_cast<unsigned long long>(*p - '0');
        // v is checked after each digit, so it never exceeds high * 10 + 9 and cannot wrap for the
        // ranges used here. For example, "4096" against [0, 4095] fails at the last digit. Leading
        // zeros are accepted: "0042" reads as 42.
        if (v > static_cast<unsigned long long>(high)) {
            return false;
        }
    }
    // A sign is never accepted because '-' is not a digit, so low only matters when it is above 0.
    if (static_cast<long long>(v) < low) {
        return false;
    }
    *out = static_cast<long long>(v);
    return true;
}

// The RAID level words of both forms; -1 for another word.
int levelOf(const char *word, bool qv700) {
    // Each word maps to the level code stored in the entries. "0+1" gives 193 and "1+0" gives 129,
    // and "6" is accepted only in the QV700 form.
    if (std::strcmp(word, "0") == 0) {
        return 0;
    }
    if (std::strcmp(word, "1") == 0) {
        return 1;
    }
    if (std::strcmp(word, "5") == 0) {
        return 5;
    }
    if (std::strcmp(word, "0+1") == 0) {
        return 193;
    }
    if (std::strcmp(word, "1+0") == 0) {
        return 129;
    }
    if (qv700 && std::strcmp(word, "6") == 0) {
        return 6;
    }
    return -1;
}

// A capacity in blocks: "All" (0) or an unsigned 32-bit number.
bool capacityOf(const char *text, int *blocks) {
    // A number up to 4294967295 is stored by its bit pattern, so a value above 2147483647 shows as
    // negative in the int.
    if (std::strcmp(text, "All") == 0) {
        *blocks = 0;
        return true;
    }
    long long v = 0;
    if (!readInt(text, 0, 0xFFFFFFFFLL, &v)) {
        return false;
    }
    *blocks = static_cast<int>(static_cast<unsigned int>(v));
    return true;
}

// A free capacity of 64 bits.
bool freeCapacityOf(const char *text, unsigned long long *out) {
    // The pre-check on 20 characters limits the loop. Before each digit, v > (max - d) / 10 means
    // v * 10 + d would pass 2^64 - 1. For example, "18446744073709551616" fails at its last digit
    // (v 1844674407370955161 > 1844674407370955160), while "...615" is accepted as the maximum.
    if (text[0] == '\0' || std::strlen(text) > 20) {
        return false;
    }
    unsigned long long v = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        const unsigned int d = static_cast<unsigned int>(*p - '0');
        if (v > (~0ULL - d) / 10) {
            return false;
        }
        v = v * 10 + d;
    }
    *out = v;
    return true;
}

// Older form LU states: normal ones 0, the others 2, unknown -1.
int oldStatusOf(const char *word) {
    // An unknown word returns -1, and the caller turns that into a format fault.
    static const char *const kNormal[] = {"Normal", "Invalidated(Normal)"};
    static const char *const kOther[] = {"Unformat",
                                         "Detached",
                                         "Regressed",
                                         "Invalidated(Unformat)",
                                         "Invalidated(Regressed)",
                                         "Invalidated(Detached)"};
    for (const char *w : kNormal) {
        if (std::strcmp(word, w) == 0) {
            return 0;
        }
    }
    for (const char *w : kOther) {
        if (std::strcmp(word, w) == 0) {
            return 2;
        }
    }
    return -1;
}

// The QV700 form has no "Invalidated(...)" states: "Normal" gives 0, three other words give 2, and
// anything else gives -1.
int qv700StatusOf(const char *word) {
    if (std::strcmp(word, "Normal") == 0) {
        return 0;
    }
    if (std::strcmp(word, "Unformat") == 0 || std::strcmp(word, "Detached") == 0 ||
        std::strcmp(word, "Regressed") == 0) {
        return 2;
    }
    return -1;
}

}  // namespace

// An empty type counts as "FC". A list without a type column therefore reads as type 1.
int PerformanceManager::getUnitTypeInteger(const char *type) {
    if (std::strcmp(type, "FC") == 0 || type[0] == '\0') {
        return 1;
    }
    if (std::strcmp(type, "AT") == 0 || std::strcmp(type, "BD") == 0) {
        return 2;
    }
    return -1;
}

// Each count is capped at the size of its array, so the readers' loops and the seen vectors stay
// in bounds. For example, an rgMaxCount above QV_PFM_RGS gives rg_max = QV_PFM_RGS. The comparison
// is unsigned, so a huge count cannot turn negative.
void PerformanceManager::takeLimits(const PerformanceMngInfo *info) {
    auto bounded = [](unsigned int v, int cap) {
        return v > static_cast<unsigned int>(cap) ? cap : static_cast<int>(v);
    };
    port_max = bounded(info->portMaxCount, QV_PFM_PORTS);
    rg_max = bounded(info->rgMaxCount, QV_PFM_RGS);
    lu_max = bounded(info->luMaxCount, QV_PFM_LUS);
    unit_max = bounded(info->hdd_unit_count, QV_PFM_DRIVE_UNITS);
    hdu_max = bounded(info->hdd_hdu_count, QV_PFM_HDUS);
    backend_max = bounded(info->backendMaxCount, QV_PFM_BACKENDS);
    cache_partition_max = bounded(info->cachepartitionMaxCount, QV_PFM_PARTITIONS);
}

// The message is formatted into 512 bytes, and a longer one is truncated. It is logged under 1382,
// and apiFail's result is returned.
int PerformanceManager::listFault(const char *format, ...) {
    char text[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    return apiFail(kListFormat, "%s", text);
}

int PerformanceManager::listFormatError() {
    return apiFail(kListFormat, "File format error, Filename=%s", kListName);
}

// The next line; a line that cannot be read is the tokenizer's code, or
// formatFault (1382) where the caller expects a fixed line.
int PerformanceManager::readListLine(int formatFault) {
    const int rc = getLine2();
    if (rc == 0) {
        return 0;
    }
    if (formatFault != 0) {
        return listFormatError();
    }
    return apiFail(rc, "File read was failed, Filename=%s", kListName);
}

int PerformanceManager::expectListLine(const char *text, const char *fault) {
    const int rc = readListLine(0);
    if (rc != 0) {
        return rc;
    }
    if (std::strcmp(line, text) != 0) {
        apiTraceOut("get_line = %s", line);
        return listFault("%s", fault);
    }
    return 0;
}

int PerformanceManager::readListSection(const char *title, const ListColumnLine *columns,
                                        std::size_t count, int *fields) {
    int rc = readListLine(0);
    if (rc != 0) {
        return rc;
    }
    // A wrong title and an unmatched column line both give the generic file-format message, with
    // no trace of the line.
    if (std::strcmp(line, title) != 0) {
        return listFormatError();
    }
    if ((rc = readListLine(0)) != 0) {
        return rc;
    }
    // The first column line that matches exactly sets the field count the data lines must have.
    // For example, the RAID-group column line ending in "Type" gives 8, so every data line must
    // also carry a type.
    for (std::size_t k = 0; k < count; ++k) {
        if (std::strcmp(line, columns[k].text) == 0) {
            *fields = columns[k].fields;
            return 0;
        }
    }
    return listFormatError();
}

// ---- Header ----

int PerformanceManager::importHeadInfo() {
    // The older-form header check logs only the generic file-format message. importHeadInfo2 runs
    // the same checks but traces the line.
    int rc = readListLine(0);
    if (rc != 0) {
        return rc;
    }
    if (std::strcmp(line, kListHead) != 0) {
        return listFormatError();
    }
    for (const char *item : kHeadItems) {
        // An item line that cannot be read counts as a different line.
        if (getLine2() != 0) {
            return listFormatError();
        }
        // The first colon must sit exactly one character after the item name, and the character in
        // between is not checked. For example, "Date :..." puts the colon at index 5 for the
        // 4-letter "Date". Whatever follows the colon is ignored.
        const char *colon = std::strchr(line, ':');
        const std::size_t n = std::strlen(item);
        if (colon == nullptr || static_cast<std::size_t>(colon - line) != n + 1 ||
            std::strncmp(line, item, n) != 0) {
            return listFormatError();
        }
    }
    return 0;
}

int PerformanceManager::importHeadInfo2() {
    // A missing head line is traced and logged as "There is no header.", and each faulty item line
    // is traced with the item it was checked against.
    int rc = expectListLine(kListHead, "There is no header.");
    if (rc != 0) {
        return rc;
    }
    for (const char *item : kHeadItems) {
        if (getLine2() != 0) {
            apiTraceOut("read string = %s, item_name_string = %s", line, item);
            return listFault("Header Error.");
        }
        const char *colon = std::strchr(line, ':');
        const std::size_t n = std::strlen(item);
        if (colon == nullptr || static_cast<std::size_t>(colon - line) != n + 1 ||
            std::strncmp(line, item, n) != 0) {
            apiTraceOut("read string = %s, item_name_string = %s", line, item);
            return listFault("Header Error.");
        }
    }
    return 0;
}

// ---- RAID groups, older form ----

int PerformanceManager::importRaid(RaidGroup *rgs) {
    int fields = 0;
    int rc = readListSection("---- RAID Configuration ----", kOldRGColumns,
                             std::size(kOldRGColumns), &fields);
    if (rc != 0) {
        return rc;
    }
    if ((rc = readListLine(0)) != 0) {
        return rc;
    }
    if (std::strcmp(line, kRGColumns2) != 0) {
        return listFormatError();
    }
    // seen is indexed by RAID-group number. Because number is below rg_max, which takeLimits keeps
    // within QV_PFM_RGS, the index stays in bounds.
    std::vector<bool> seen(QV_PFM_RGS);
    int k = 0;
    // At most rg_max data lines are read. An end line before that closes the section early, and
    // after rg_max entries the next line must be the end line.
    for (; k < rg_max; ++k) {
        if ((rc = readListLine(0)) != 0) {
            return rc;
        }
        if (isEnd(line)) {
            return 0;
        }
        int number = 0, unit = 0, slot = 0, width = 0, depth = 0;
        char level[4] = {}, capacity[14] = {}, type[4] = {};
        char extra = 0;
        // The widths bound each string to its buffer. extra catches any field past the type, so a
        // line with too many fields gives a count above fields. For example, with fields 7 (no
        // type column), an 8-field line fails, and type stays "", which reads as unit type 1.
        const int got = std::sscanf(line, "%2d %3s %2d %2d %2d %3d %13s %3s %c", &number, level,
                                    &unit, &slot, &width, &depth, capacity, type, &extra);
        unsigned long long freeCapacity = 0;
        if (got != fields || !freeCapacityOf(capacity, &freeCapacity)) {
            return listFormatError();
        }
        // The older form limits the drives in a parity group to 1..16, while the QV700 form allows
        // up to 30.
        if (number < 0 || number >= rg_max || seen[number] || unit < 0 || unit >= unit_max ||
            slot < 0 || slot >= hdu_max || width < 1 || width > 16 || depth < 1) {
            return listFormatError();
        }
        const int lv = levelOf(level, false);
        if (lv < 0) {
            return listFormatError();
        }
        const int unitType = getUnitTypeInteger(type);
        if (unitType < 0) {
            return listFault("RG Type illegal, Type=%s", type);
        }
        // This is the flat start position across units. With hdu_max 15 only unit 0, slot 14 is
        // refused; with hdu_max 7 only unit 2, slot 0 is refused.
        if (unit * hdu_max + slot == 14) {
            return listFault("Start Unit illegal, Start Unit No.=%d, Location HDU No.=%d", unit,
                             slot);
        }
        seen[number] = true;
        // Entries fill rgs by k in file order, not by RAID-group number.
        RaidGroup &g = rgs[k];
        g.rgnum = number;
        g.level = lv;
        g.row = unit;
        g.port = slot;
        g.width = width;
        g.depth = depth;
        // The 64-bit free capacity is split into 32-bit halves. For example, 4294967296 gives
        // rest_h 1 and rest 0.
        g.rest_h = static_cast<int>(static_cast<unsigned int>(freeCapacity >> 32));
        g.rest = static_cast<int>(static_cast<unsigned int>(freeCapacity));
        g.unit_type = unitType;
    }
    // Once rg_max entries are read, the end line is mandatory, and any further data line is a
    // format fault.
    if ((rc = readListLine(0)) != 0) {
        return rc;
    }
    return isEnd(line) ? 0 : listFormatError();
}

// ---- LUs, older form ----

int PerformanceManager::importLogicalUnit(LogicalUnit *lus) {
    int fields = 0;
    int rc = readListSection("---- LU Configuration ----", kOldLUColumns, std::size(kOldLUColumns),
                             &fields);
    if (rc != 0) {
        return rc;
    }
    std::vector<bool> seen(QV_PFM_LUS);
    for (int k = 0; k < lu_max; ++k) {
        if ((rc = readListLine(0)) != 0) {
            return rc;
        }
        if (isEnd(line)) {
            return 0;
        }
        char number[12] = {}, capacity[11] = {}, status[23] = {}, level[4] = {};
        char opt[3][10] = {};
        int staging = 0, current = 0, def = 0, rg = 0;
        char extra = 0;
        // A line may carry the fields the column line counts, or two more. With a type column, the
        // type is the last field read: opt[0] for 9 fields, or opt[2] for 11. With 8 fields, the
        // extra two are read and then ignored.
        const int got = std::sscanf(line, "%11s %10s %22s %5d %1d %1d %2d %3s %9s %2s %3s %c",
                                    number, capacity, status, &staging, &current, &def, &rg, level,
                                    opt[0], opt[1], opt[2], &extra);
        if (got != fields && got != fields + 2) {
            return listFormatError();
        }
        long long lu = 0;
        // seen[lu] is only evaluated after readInt has bounded lu to lu_max - 1, and lu_max is at
        // most QV_PFM_LUS.
        if (!readInt(number, 0, lu_max - 1, &lu) || seen[lu] || staging < 0 || staging > 65535 ||
            (current != 0 && current != 1) || (def != 0 && def != 1) || rg < 0 || rg >= rg_max) {
            return listFormatError();
        }
        int blocks = 0;
        const int lv = levelOf(level, false);
        const int st = oldStatusOf(status);
        if (!capacityOf(capacity, &blocks) || lv < 0 || st < 0) {
            return listFormatError();
        }
        // The drive type is the last field of a list with a type column.
        const char *type = fields == 9 ? opt[got - 9] : "";
        const int unitType = getUnitTypeInteger(type);
        if (unitType < 0) {
            return listFault("LU Type illegal, Type=%s", type);
        }
        seen[lu] = true;
        // LUs fill lus by k in file order, and the LU number goes into luNumber.
        LogicalUnit &u = lus[k];
        u.luNumber = static_cast<int>(lu);
        u.capacity = blocks;
        u.status = st;
        u.staging = staging;
        u.currentCTL = current;
        u.defaultCTL = def;
        u.rgNumber = rg;
        u.raid_level = lv;
        u.unit_type = unitType;
    }
    if ((rc = readListLine(0)) != 0) {
        return rc;
    }
    return isEnd(line) ? 0 : listFormatError();
}

// ---- RAID groups, QV700 form ----

int PerformanceManager::checkRGHeader() {
    // The QV700 form has two head lines, and only the column line with "Type" is accepted, so each
    // data line has exactly 8 fields.
    int rc = expectListLine("---- RAID Configuration Information ----",
                            "There is no RAID Configuration Information header.");
    if (rc == 0) {
        rc = expectListLine("---- RAID Configuration ----",
                            "There is no RAID Configuration header.");
    }
    if (rc != 0) {
        return rc;
    }
    // The column lines: a line that cannot be read is a format fault.
    if ((rc = readListLine(kListFormat)) != 0) {
        return rc;
    }
    if (std::strcmp(line, kOldRGColumns[2].text) != 0) {
        return listFormatError();
    }
    if ((rc = readListLine(kListFormat)) != 0) {
        return rc;
    }
    return std::strcmp(line, kRGColumns2) == 0 ? 0 : listFormatError();
}

// No count comes from rg_max here: lines are read until the end line or a fault. Stored entries
// are capped at QV_RG_MAX, and each RAID-group number must still be below rg_max.
int PerformanceManager::importRaidConf(RaidLUInformation *info) {
    std::vector<bool> seen(QV_PFM_RGS);
    RaidGroupInformation &rgi = info->rgparam;
    for (;;) {
        int rc = readListLine(0);
        if (rc != 0) {
            return rc;
        }
        if (isEnd(line)) {
            return 0;
        }
        int number = 0, unit = 0, slot = 0, width = 0, depth = 0;
        char level[4] = {}, capacity[14] = {}, type[4] = {};
        char extra = 0;
        const int got = std::sscanf(line, "%2d %3s %2d %2d %2d %3d %13s %3s %c", &number, level,
                                    &unit, &slot, &width, &depth, capacity, type, &extra);
        unsigned long long freeCapacity = 0;
        const auto fault = [&](const char *text) {
            apiTraceOut("get_line = %s", line);
            return listFault("%s", text);
        };
        if (got != 8 || !freeCapacityOf(capacity, &freeCapacity)) {
            return fault("The number of parameter is inaccurate.");
        }
        if (number < 0 || number >= rg_max) {
            apiTraceOut("get_line = %s", line);
            return listFault("There is too much RG. : RG No. = %d", number);
        }
        if (seen[number]) {
            apiTraceOut("get_line = %s", line);
            return listFault("Double definition, RG No. = %d", number);
        }
        if (unit < 0 || unit >= unit_max) {
            return fault("start unit is inaccurate.");
        }
        if (slot < 0 || slot >= hdu_max) {
            return fault("start hdu is inaccurate.");
        }
        // start_drive_used is cleared by inputRaidLuFile2 before reading, so each start drive may
        // open only one RAID group. unit and slot were checked against unit_max and hdu_max, which
        // keeps the index within the array.
        if (start_drive_used[unit][slot] != 0) {
            apiTraceOut("UNIT No. = %d  HDU NO. = %d", unit, slot);
            return listFault("The double definition of the start position drive is carried out.");
        }
        if (width < 1 || width > 30) {
            return fault("hdu in parity groups inaccurate.");
        }
        if (depth < 1) {
            return fault("parity groups inaccurate.");
        }
        const int lv = levelOf(level, true);
        if (lv < 0) {
            return fault("RG Level is inaccurate.");
        }
        const int unitType = getUnitTypeInteger(type);
        if (unitType < 0) {
            apiTraceOut("get_line = %s", line);
            return listFault("RG Type illegal, Type=%s", type);
        }
        // This check keeps rgi.rg in bounds. It runs after all field checks, so the count fault is
        // only reported for an otherwise valid line.
        if (rgi.rg_count >= QV_RG_MAX) {
            return fault("There is too much RG.");
        }
        seen[number] = true;
        start_drive_used[unit][slot] = 1;
        RgDetail &g = rgi.rg[rgi.rg_count++];
        g.valid_index = 1;
        g.rgnum = number;
        g.level = lv;
        g.start_unit_no = unit;
        g.start_hdu_no = slot;
        g.parity_hdu_count = width;
        g.parity_count = depth;
        g.rest_capa_h = static_cast<int>(static_cast<unsigned int>(freeCapacity >> 32));
        g.rest_capa_l = static_cast<int>(static_cast<unsigned int>(freeCapacity));
        // rg_type is zero-based: "FC" or empty gives 0, and "AT" or "BD" gives 1.
        g.rg_type = unitType - 1;
    }
}

int PerformanceManager::checkRGDriveHeader() {
    const int rc = expectListLine("---- Drive Location of RAID Group ----",
                                  "There is no RG-DRIVE Location header.");
    if (rc != 0) {
        return rc;
    }
    return expectListLine("RAID Group Drive Location(Unit No.-HDU No.)", "Header Error.");
}

// Drive-location lines are skipped until the end line, and none of their content is checked or
// kept. A read fault, including end of file, ends the section with the reader's code.
int PerformanceManager::importRGDrive() {
    for (;;) {
        const int rc = readListLine(0);
        if (rc != 0) {
            return rc;
        }
        if (isEnd(line)) {
            return 0;
        }
    }
}

// The drive-location end line must be followed by one more end line.
int PerformanceManager::checkEndSeparator() {
    const int rc = readListLine(0);
    if (rc != 0) {
        return rc;
    }
    return isEnd(line) ? 0 : listFault("End Separator is nothing.");
}

// Each step runs only when every earlier one returned 0, so the first fault's code is the result.
int PerformanceManager::importRaid2(RaidLUInformation *info) {
    int rc = checkRGHeader();
    if (rc == 0) {
        rc = importRaidConf(info);
    }
    if (rc == 0) {
        rc = checkRGDriveHeader();
    }
    if (rc == 0) {
        rc = importRGDrive();
    }
    if (rc == 0) {
        rc = checkEndSeparator();
    }
    return rc;
}

// ---- LUs, QV700 form ----

int PerformanceManager::importLogicalUnit2(LogicalUnit *lus) {
    // The three heading lines must appear in this order, each matched whole, and each missing one
    // is logged with its own message.
    const struct {
        const char *text;
        const char *message;
    } heads[] = {{"---- LU Configuration Information ----", "There is no LU Configuration header."},
                 {kLUTitle1, "There is no title 1."},
                 {kLUTitle2, "There is no title 2."}};
    for (const auto &h : heads) {
        const int rc = expectListLine(h.text, h.message);
        if (rc != 0) {
            return rc;
        }
    }
    std::vector<bool> seen(QV_PFM_LUS);
    // k counts stored LUs. Lines are read until the end line, and only QV_LU_MAX limits how many
    // are stored.
    for (int k = 0;; ++k) {
        const int rc = readListLine(0);
        if (rc != 0) {
            return rc;
        }
        if (isEnd(line)) {
            return 0;
        }
        char number[12] = {}, capacity[11] = {}, status[23] = {}, level[4] = {};
        char partition[6] = {}, stripeText[12] = {}, capNumber[10] = {}, capUnit[3] = {};
        char type[4] = {};
        int staging = 0, current = 0, def = 0, rg = 0;
        char extra = 0;
        const int got =
            std::sscanf(line, "%11s %10s %22s %5d %1d %1d %2d %3s %5s %11s %9s %2s %3s %c", number,
                        capacity, status, &staging, &current, &def, &rg, level, partition,
                        stripeText, capNumber, capUnit, type, &extra);
        // Exactly 13 fields are required, and extra makes a 14th field fail. sscanf returns EOF
        // (negative) on a blank line, which is traced as 0.
        if (got != 13) {
            apiTraceOut("Parameter Count = %d", got < 0 ? 0 : got);
            apiTraceOut("get_line = %s", line);
            return listFault("The number of parameters is inaccurate.");
        }
        long long lu = 0;
        if (!readInt(number, 0, lu_max - 1, &lu)) {
            apiTraceOut("LU No. = %s", number);
            return listFault("The number of LU is inaccurate.");
        }
        if (seen[lu]) {
            apiTraceOut("LU No. = %lld", lu);
            return listFault("The double definition of the LU No. is carried out.");
        }
        int blocks = 0;
        if (!capacityOf(capacity, &blocks)) {
            apiTraceOut("LU No. = %lld Capacity[block] = %s", lu, capacity);
            return listFault("The capacity[block] is inaccurate.");
        }
        const int st = qv700StatusOf(status);
        if (st < 0) {
            apiTraceOut("LU No. = %lld status = %s", lu, status);
            return listFault("The status is inaccurate.");
        }
        if (staging < 0 || staging > 65535) {
            apiTraceOut("staging size = %d", staging);
            return listFault("The staging size is outside the range.");
        }
        if (current != 0 && current != 1) {
            apiTraceOut("LU No. = %lld current CTL No. = %d", lu, current);
            return listFault("A current controller number is inaccurate.");
        }
        if (def != 0 && def != 1) {
            apiTraceOut("LU No. = %lld default CTL No. = %d", lu, def);
            return listFault("A default controller number is inaccurate.");
        }
        if (rg < 0 || rg >= rg_max) {
            apiTraceOut("LU No. = %lld RG No. = %d", lu, rg);
            return listFault("The RG No. is outside the range.");
        }
        const int lv = levelOf(level, true);
        if (lv < 0) {
            apiTraceOut("LU No. = %lld RG Level = %s", lu, level);
            return listFault("RG Level is inaccurate.");
        }
        long long stripe = 0;
        // readInt's range of 0..512 rejects non-digits and larger numbers first. After that, only
        // 64, 256 and 512 are accepted.
        if (!readInt(stripeText, 0, 512, &stripe) ||
            (stripe != 64 && stripe != 256 && stripe != 512)) {
            apiTraceOut("LU No. = %lld stripe size = %s", lu, stripeText);
            return listFault("The stripe size is inaccurate.");
        }
        const int unitType = getUnitTypeInteger(type);
        if (unitType < 0) {
            return listFault("LU Type illegal, LU No. = %lld Type=%s", lu, type);
        }
        // This check comes after every field check, so the fault only shows for an otherwise valid
        // line beyond QV_LU_MAX entries.
        if (k >= QV_LU_MAX) {
            return listFormatError();
        }
        seen[lu] = true;
        LogicalUnit &u = lus[k];
        u.luNumber = static_cast<int>(lu);
        u.capacity = blocks;
        u.status = st;
        u.staging = staging;
        u.currentCTL = current;
        u.defaultCTL = def;
        u.rgNumber = rg;
        u.raid_level = lv;
        long long part = -1;
        // A partition field that is not a number from 0 to 65535 stores -1 instead of failing the
        // line.
        u.cachepart_no = readInt(partition, 0, 0xFFFF, &part) ? static_cast<int>(part) : -1;
        u.stripe = static_cast<int>(stripe);
        u.unit_type = unitType;
    }
}

// ---- The two readers ----

int PerformanceManager::inputRaidLuFile(const char *dir, RaidGroup *rgs, LogicalUnit *lus) {
    // Only rg_max RAID-group entries are cleared, but all QV_PFM_LUS LU entries are, so lus must
    // hold QV_PFM_LUS entries. Entries not read keep rgnum -1 or status 1.
    std::memset(rgs, 0, sizeof(RaidGroup) * static_cast<std::size_t>(rg_max));
    for (int k = 0; k < rg_max; ++k) {
        rgs[k].rgnum = -1;
    }
    std::memset(lus, 0, sizeof(LogicalUnit) * QV_PFM_LUS);
    for (int k = 0; k < QV_PFM_LUS; ++k) {
        lus[k].status = 1;
    }
    // readStoreFile makes the path (1377 on fault), opens the list (1381 on fault), and runs the
    // three steps. Each step runs only when the earlier one returned 0.
    return readStoreFile(dir, kListName, kListPathFailed, kListOpenFailed, [&](const char *) {
        int rc = importHeadInfo();
        if (rc == 0) {
            rc = importRaid(rgs);
        }
        if (rc == 0) {
            rc = importLogicalUnit(lus);
        }
        return rc;
    });
}

int PerformanceManager::inputRaidLuFile2(const char *dir, RaidLUInformation *info) {
    // Zeroing info leaves rg_count 0 and every RAID group with valid_index 0 before reading.
    std::memset(info, 0, sizeof *info);
    for (LogicalUnit &u : info->luparam) {
        u.status = 1;
    }
    // importRaidConf marks this member array. Without clearing it here, marks from an earlier read
    // through the same manager would make a repeated start drive a fault.
    std::memset(start_drive_used, 0, sizeof start_drive_used);
    return readStoreFile(dir, kListName, kListPathFailed, kListOpenFailed, [&](const char *) {
        int rc = importHeadInfo2();
        if (rc == 0) {
            rc = importRaid2(info);
        }
        if (rc == 0) {
            rc = importLogicalUnit2(info->luparam);
        }
        return rc;
    });
}
