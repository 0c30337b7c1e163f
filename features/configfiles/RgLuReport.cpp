// QV_RgLuFileOutput: the short RAID-group/LU report of RE500 arrays.
//
// The report is built as one text and written whole: a failed read or write
// leaves an older file at the path as it was.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "brelmox/volumes.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/SysUtil.h"
#include "core/foundation/WholeFile.h"
#include "core/param/PageField.h"
#include "features/volumes/LogicalUnitOperation.h"
#include "features/volumes/RaidGroupConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The function name handed to apiCall together with the argument words.
constexpr char kName[] = "QV_RgLuFileOutput";

// The only rules WholeFile::replace gets here; the QV_ERR_FILE_OPEN they carry is also the code
// this file returns for a null path.
const WholeFileRules kReportRules = {0666,    true,         QV_ERR_FILE_OPEN,
                                     nullptr, QV_ERR_WRITE, "RG/LU file write failed"};

// printf into a string.
void appendf(std::string &out, const char *format, ...) __attribute__((format(printf, 2, 3)));
// vsnprintf returns the length the whole line would have had, so a line of 300 characters gives n
// = 300 while only 255 fit in line; the append then takes sizeof line - 1 = 255 characters. A
// negative n (a formatting error) or an empty line appends nothing.
void appendf(std::string &out, const char *format, ...) {
    char line[256];
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    if (n > 0)
        out.append(line,
                   static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
}

// The level character of a group: digits for 0 to 9, "A" for 0x81 (1+0),
// "B" for 0x80, "C" for 0xC1, any other byte as that character.
char levelCharacter(int level) {
    // Only the low byte counts, so a level of 0x181 is read as 0x81 and prints 'A'; the mask also
    // keeps byte in 0..255, so the digit branch never sees a negative value.
    const int byte = level & 0xFF;
    if (byte <= 9)
        return static_cast<char>('0' + byte);
    if (byte == 0x81)
        return 'A';
    if (byte == 0x80)
        return 'B';
    if (byte == 0xC1)
        return 'C';
    return static_cast<char>(byte);
}

// Any other code, 1 included, prints as the question-mark text; reportText stops at status 1
// before it gets here. The texts are padded by %-11s in the LU row.
const char *luStatusText(int status) {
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
            return "?????????";
    }
}

std::string reportText(Unit *unit, const RaidGroup *groups, const LogicalUnit *lus) {
    std::string out;
    time_t now = time(nullptr);
    struct tm t;
    // If r_localtime leaves a field unset, it prints from a zeroed struct rather than from
    // whatever was on the stack.
    std::memset(&t, 0, sizeof t);
    r_localtime(&now, &t);
    out += "Array unit configuration information list.\n\n";
    appendf(out, "QV Name : %s\n", unit->getName());
    appendf(out, "Date : %4d/%02d/%02d  %02d:%02d:%02d\n", t.tm_year + 1900, t.tm_mon + 1,
            t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    appendf(out, "Micro Program Revision : %s\n", unit->getMicro(-1));
    out += "\n---- RAID Configuration ----\n";
    out += "Group No.  Level  Port#  Width  Row#  Depth\n";
    // n indexes groups, which the caller sizes to QV_RG_MAX, so the count must not pass that
    // bound.
    const int rgs = boundedCount(unit->getMaxRG(), QV_RG_MAX);
    for (int n = 0; n < rgs; ++n) {
        const RaidGroup &g = groups[n];
        // A group of width 0 prints only its number and a dash, with no level or geometry.
        if (g.width == 0)
            appendf(out, "%d            -\n", n);
        else
            appendf(out, "%d            %c      %d      %d       %d      %d\n", n,
                    levelCharacter(g.level), g.port, g.width, g.row, g.depth);
    }
    out += "\n---- LU Configuration ----\n";
    out += "LU No.  D-CTL  C-CTL  RG  Status         Capacity  Staging Size\n";
    const int lusMax = boundedCount(unit->getMaxLU(), QV_LU_MAX);
    for (int n = 0; n < lusMax; ++n) {
        const LogicalUnit &lu = lus[n];
        // The first LU with status 1 ends the table: for example, with LUs 0 to 4 set and LU 5 at
        // status 1, rows 0 to 4 print, then "After 5, not define.", and nothing after LU 5 is
        // listed.
        if (lu.status == 1) {
            appendf(out, "  After %d, not define.\n", n);
            break;
        }
        // The capacity is cut to 32 bits before being widened for %11lu, and staging is printed as
        // unsigned for %5u.
        appendf(out, "%5d     %d      %d     %d  %-11s %11lu         %5u\n", lu.luNumber,
                lu.defaultCTL, lu.currentCTL, lu.rgNumber, luStatusText(lu.status),
                static_cast<unsigned long>(static_cast<unsigned int>(lu.capacity)),
                static_cast<unsigned int>(lu.staging));
    }
    return out;
}

}  // namespace

int QV_RgLuFileOutput(const char *unit_name, const char *path) {
    return apiCall(kName, {apiWord(unit_name), apiWord(path)}, [&]() -> int {
        ApiUnit unit;
        int rc = unit.open(unit_name, nullptr);
        if (rc != 0)
            return rc;
        // Unit types above RE500 are refused before any initialization or read.
        if (unit->getQVType() > QV_TYPE_RE500)
            return QV_ERR_UNSUPPORTED_DEVICE;
        // groups exists whatever the result; the mode sense that fills it through the converter
        // runs only after a successful initialize.
        rc = unit.initialize(-1);
        std::vector<RaidGroup> groups(QV_RG_MAX);
        if (rc == 0) {
            RaidGroupConverter converter(groups.data(), RaidGroupConverter::READ_MODE);
            rc = unit->modeSense(&converter, -1);
        }
        std::vector<LogicalUnit> lus;
        if (rc == 0) {
            // The LU table is allocated and read only when the group read passed, so a failing
            // step leaves the later ones unrun.
            lus.assign(QV_LU_MAX, LogicalUnit());
            std::unique_ptr<LogicalUnitOperation> op(
                LogicalUnitOperation::createLogicalUnitOperation(unit.get()));
            rc = op->getLogicalUnits(lus.data(), nullptr);
        }
        // The path is checked only after the array reads, so a null path still performs them and
        // then returns QV_ERR_FILE_OPEN.
        if (rc == 0 && path == nullptr)
            rc = QV_ERR_FILE_OPEN;
        // The text is built only when every read passed, and it is handed whole to
        // WholeFile::replace.
        if (rc == 0)
            rc = WholeFile::replace(path, reportText(unit.get(), groups.data(), lus.data()),
                                    kReportRules);
        return rc;
    });
}
