// The configuration list writer of QV600 arrays.
#include "features/configfiles/ConfigConstituteQV600.h"

#include <cstring>
#include <new>
#include <string>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/configfiles/ConfigListFile.h"
#include "features/configfiles/ZeroedRecord.h"
#include "features/host/HGParameterTables.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/LuMapping.h"
#include "features/host/PortOptionConverter.h"
#include "features/host/WWNHGInformationConverter.h"
#include "features/host/WWNInformationConverter.h"

using namespace configlist;

namespace {

// value as "%5d" writes it (right-aligned in five places, wider when it needs
// more) at at; returns the end.
char *putPadded(char *at, int value) {
    // Fast path for 0..99999: five blanks, then digits written right to left ending at at+5. For
    // example, 42 gives "   42" and returns at+5. No terminator is written here or below.
    if (value >= 0 && value < 100000) {
        // The usual case, five places: blanks, then the digits from the right
        // over them.
        memcpy(at, "     ", 5);
        char *end = at + 5;
        char *d = end;
        unsigned int rest = static_cast<unsigned int>(value);
        do {
            *--d = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        return end;
    }
    // Other values are built backwards in a 12-byte buffer, which holds a sign and the ten digits
    // of a 32-bit int. The unsigned negation also covers INT_MIN. For example, -7 becomes "-7"
    // padded to "   -7", and 123456 is six characters with no padding.
    char digits[12];
    char *d = digits + sizeof digits;
    unsigned int magnitude =
        value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    do {
        *--d = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--d = '-';
    const size_t length = static_cast<size_t>(digits + sizeof digits - d);
    for (size_t n = length; n < 5; ++n)
        *at++ = ' ';
    memcpy(at, d, length);
    return at + length;
}

// The output methods index these tables by position. For example, kHGOption1[0] is the group
// number, [1] host mode 1, [2..5] the mode words in kMode1Words order and [6] the group name.
// Changing an order changes the labels written.
const char *const kCommonInfo[] = {kMappingMode};
const char *const kPortOptions[] = {kLipSignal, kLipProcess, kLipAllReset};
const char *const kHGOption1[] = {kHostGroupNumber, kHostMode1,    kStandardMode, kOpenVmsMode,
                                  kWolfpackMode,    kTrespassMode, kHostGroupName};
const char *const kHGOption2[] = {kHostMode2};
const char *const kHGOption3[] = {"Target Reset (Bus Device Reset) Mode", "Reserve Mode",
                                  "Logical Unit Reset Mode", "Third Party Process Logout Mode"};
const char *const kLuMapping[] = {kLuMappingLabel};
const char *const kWWN[] = {kSecurity, kSecurityCheckLevel, kNodePortName, kLun};
const char *const kHGSecurity[] = {kSecurity, kNodePortName, kName, kHostGroupNumber};
const char *const kPortCommonOption[] = {kReadFrameMin};
const char *const kHGOptSimpleInfo[] = {kPlatform, kAlternatePath, kFailover,
                                        kAdditionalParameters};
// "Inquiry", "AllCommand" by security check level 0 and non-zero.
const char *const kCheckLevel[] = {kInquiry, kAllCommand};

// The text of a name field as the array holds it, never beyond the field.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    // strnlen stops at N, so a name that fills its field with no terminator still gives exactly N
    // characters.
    return std::string(field, strnlen(field, N));
}

// Reads the pages of one converter through the unit's current controller.
int sense(Unit *unit, StructConverter *created) {
    null_check(created);
    // The converter is owned here after null_check and deleted on return, whatever modeSense
    // returns.
    std::unique_ptr<StructConverter> converter(created);
    return unit->modeSense(converter.get(), -1);
}

// The start of each mapping line, "      %5d    " for H-LUNs 0-255 (15
// characters each, a 16th byte for a whole-block copy), made once.
struct HlunPrefixes {
    // Each row holds 15 text bytes plus a blank at byte 15, so outputLuMapping can copy a whole
    // 16-byte row at once. The LU ending then overwrites byte 15.
    char text[QV_LUMAP_HLUNS][16];
    HlunPrefixes() {
        // For example, h = 7 gives six blanks, "    7", then four blanks: 15 characters. putPadded
        // always writes exactly five characters for 0..255, so byte 15 stays free.
        for (int h = 0; h < QV_LUMAP_HLUNS; ++h) {
            memcpy(text[h], "      ", 6);
            memcpy(putPadded(text[h] + 6, h), "    ", 4);
            text[h][15] = ' ';
        }
    }
};

const HlunPrefixes &hlunPrefixes() {
    // A function-local static is built once, on the first call, and reused by every later mapping
    // output.
    static const HlunPrefixes prefixes;
    return prefixes;
}

// The end of each mapping line, "%5d\n" for LUs 0-4095 (six characters each,
// two more bytes for a whole-word copy), made once.
struct LuEndings {
    static constexpr int kCount = 4096;
    char text[kCount][8];
    LuEndings() {
        // For example, lu = 12 gives "   12\n" followed by two NUL bytes. Values 0..4095 always
        // take five characters, so the newline is always at byte 5.
        for (int lu = 0; lu < kCount; ++lu) {
            char *end = putPadded(text[lu], lu);
            *end = '\n';
            text[lu][6] = text[lu][7] = '\0';
        }
    }
};

const LuEndings &luEndings() {
    static const LuEndings endings;
    return endings;
}

}  // namespace

ConfigConstituteQV600 *ConfigConstituteQV600::create() {
    // nothrow new yields null on allocation failure, which null_check then sees.
    ConfigConstituteQV600 *writer = new (std::nothrow) ConfigConstituteQV600();
    null_check(writer);
    return writer;
}

// Every record starts zeroed, and so does the line buffer.
ConfigConstituteQV600::ConfigConstituteQV600()
    : portOption(zeroRecord<PortOption>()),
      hgOption(zeroRecord<HGOption>()),
      luMapping(zeroRecord<LuMapping>()),
      wwnInformation(zeroRecord<WWNInformation>()),
      hgList(zeroRecord<HGList>()),
      wwnHg(zeroRecord<WWNHGInformation>()),
      paramId(zeroRecord<HGParameterID>()) {
    std::memset(lineBuffer, 0, sizeof lineBuffer);
}

ConfigConstituteQV600::~ConfigConstituteQV600() = default;

int ConfigConstituteQV600::outputHeader() {
    fprintf(outFile, "%s\n\n", kTitle);
    return 0;
}

void ConfigConstituteQV600::clearRecords() {
    // On the first call the records still hold the constructor's zeros, so only the flag is set.
    // Later calls clear them, so a second export never shows values left from the previous read.
    if (!recordsUsed) {
        recordsUsed = true;
        return;
    }
    std::memset(portOption.get(), 0, sizeof *portOption);
    std::memset(hgOption.get(), 0, sizeof *hgOption);
    std::memset(luMapping.get(), 0, sizeof *luMapping);
    std::memset(wwnInformation.get(), 0, sizeof *wwnInformation);
    std::memset(hgList.get(), 0, sizeof *hgList);
    std::memset(wwnHg.get(), 0, sizeof *wwnHg);
    std::memset(paramId.get(), 0, sizeof *paramId);
}

bool ConfigConstituteQV600::revisionAtLeast(const char *pattern) const {
    // True when the unit's revision compares equal to or above pattern.
    return qvUnit->versionCompare(pattern) >= 0;
}

void ConfigConstituteQV600::putEmptyLine() {
    fprintf(outFile, "\n");
}

int ConfigConstituteQV600::readArray() {
    // The reads run in a fixed order and stop at the first non-zero code. The parameter IDs are
    // read only from revision x6x5 on; otherwise paramId keeps its zeros, and they are only used
    // under the same revision test.
    int rc = sense(qvUnit, HostGroupConverter::createHGList(qvUnit, hgList.get()));
    if (rc == 0)
        rc = sense(qvUnit, PortOptionFileConverterQV600::create(qvUnit, portOption.get(),
                                                                hgOption.get(), 1, nullptr));
    if (rc == 0 && revisionAtLeast("x6x5"))
        rc = setParamID(0, paramId.get());
    if (rc == 0)
        rc = sense(qvUnit, LuMappingListConverter::create(qvUnit, luMapping.get(), 1, nullptr));
    if (rc == 0)
        rc = sense(qvUnit, WWNInformationConverter::create(qvUnit, wwnInformation.get(), nullptr));
    if (rc == 0)
        rc = sense(qvUnit, WWNHGInformationConverter::create(qvUnit, wwnHg.get(), 1, nullptr));
    return rc;
}

int ConfigConstituteQV600::outputFile() {
    clearRecords();
    qvUnit = unit;
    // The port count is capped at QV_HG_PORTS so the per-port arrays are never indexed past their
    // size. A configure value of 1 gives two controllers; any other value gives one. All host
    // groups are visited, and invalid ones are skipped later.
    portCount = boundedCount(qvUnit->getMaxPort(), QV_HG_PORTS);
    ctlCount = qvUnit->getConfigure() == 1 ? 2 : 1;
    hgCount = QV_HG_GROUPS;

    // The body is written only after every read has succeeded; a read failure returns its code
    // with nothing past the header written.
    int rc = readArray();
    if (rc == 0)
        rc = outputStructData();
    if (rc == 0)
        putEmptyLine();
    return rc;
}

int ConfigConstituteQV600::outputStructData() {
    putLine2(0, getCommonSeparator());
    int rc = outputCommonInfo();
    // The nesting runs controller, then port, then three blocks per port. Ports that
    // isAvailablePort does not report as 1 get no block at all. The first non-zero code ends both
    // loops, through the break or the loop conditions.
    for (int c = 0; rc == 0 && c < ctlCount; ++c) {
        putEmptyLine();
        putLine2(0, getControllerSeparator(c));
        for (int p = 0; rc == 0 && p < portCount; ++p) {
            if (isAvailablePort(c, p, qvUnit, currentCondition) != 1)
                continue;
            putLine2(1, getPortSeparator(p));
            rc = outputHostGroupList(c, p);
            if (rc != 0)
                break;
            putEmptyLine();
            putLine2(2, getSecuritySeparator());
            rc = outputFibreSecurity(c, p);
            if (rc != 0)
                break;
            putEmptyLine();
            putLine2(2, getHGSecuritySeparator());
            rc = outputHGSecurity(c, p);
        }
    }
    return rc;
}

int ConfigConstituteQV600::outputHostGroupList(int c, int p) {
    // The port options come first, then one block for each valid group. The list end separator is
    // written only when every group succeeded, so a failure leaves the list unclosed in the file.
    putLine2(2, getPortOptSeparator());
    int rc = outputPortOption(c, p);
    if (rc != 0)
        return rc;
    putEmptyLine();
    putLine2(2, getHGListSeparator());
    for (int k = 0; rc == 0 && k < hgCount; ++k) {
        if (hgList->ctl[c].port[p].hg[k].valid == 0)
            continue;
        putLine2(3, getHGInfoSeparator());
        rc = outputHGOption1(c, p, k);
        if (rc == 0)
            rc = outputHGOption2(c, p, k);
        if (rc == 0) {
            putEmptyLine();
            putLine2(4, getLuMappingSeparator());
            rc = outputLuMapping(c, p, k);
        }
        if (rc == 0)
            putLine2(3, getHGInfoEndSeparator());
    }
    if (rc != 0)
        return rc;
    putLine2(2, getHGListEndSeparator());
    return 0;
}

int ConfigConstituteQV600::outputCommonInfo() {
    // A mapping_mode of 1 is written as ON; any other value is written as OFF.
    putLine(0, getCommonInfoArray()[0], luMapping->mapping_mode == 1 ? kOn : kOff);
    return 0;
}

int ConfigConstituteQV600::outputPortOption(int ctl, int port) {
    const char *const *names = getPortOptionArray();
    // Bit i of lip_mode, selected by kLipBits[i], gives the switch for label i. The
    // read-frame-minimum line exists only from revision 0651/M.
    const unsigned int lip = static_cast<unsigned int>(portOption->ctl[ctl].lip_mode[port]);
    for (int i = 0; i < 3; ++i)
        putLine(3, names[i], switchWord(lip & kLipBits[i]));
    if (revisionAtLeast("0651/M")) {
        const unsigned int common =
            static_cast<unsigned int>(portOption->ctl[ctl].port_common_opt[port]);
        putLine(3, getPortCommonOptionArray()[0], switchWord(common & kReadFrameMinBit));
    }
    return 0;
}

int ConfigConstituteQV600::outputHGOption1(int ctl, int port, int hg) {
    const char *const *names = getHGOption1Array();
    // The group number is written as its index k in decimal.
    putLine(4, names[0], std::to_string(hg).c_str());
    putLine4(4, names[6], fieldText(hgList->ctl[ctl].port[port].hg[hg].hgname).c_str(), 1);
    int rc = 0;
    if (revisionAtLeast("x6x5"))
        rc = outputHGOptSimpleSetInfo(ctl, port, hg);
    if (rc != 0)
        return rc;
    putEmptyLine();
    putLine2(3, getHGOptSeparator());
    // The word slots 2 to 5 follow the order of the mode-1 values.
    const int option = hgOption->ctl[ctl].port[port].hg[hg].option;
    // When no kMode1Words entry matches the option, kUnknown is written. If several entries
    // matched, the last one would win.
    const char *word = kUnknown;
    for (int i = 0; i < 4; ++i) {
        if (kMode1Words[i].option == option)
            word = names[2 + i];
    }
    putLine(4, names[1], word);
    return 0;
}

int ConfigConstituteQV600::outputHGOptSimpleSetInfo(int ctl, int port, int hg) {
    const char *const *names = getHGOptSimpleInfoArray();
    const HGOptionInfo &info = hgOption->ctl[ctl].port[port].hg[hg];
    const HGParameterID &ids = *paramId;
    putEmptyLine();
    putLine2(3, getHGOptSimpleInfoSeparator());
    // Each ID is turned into a name through the parameter tables read for revision x6x5 on, the
    // only revisions that reach this method.
    putLine(4, names[0], hostSystemWord(ids, kPlatformItem, info.platform_id).c_str());
    putLine(4, names[1], hostSystemWord(ids, kAlternatePathItem, info.alternate_path_id).c_str());
    putLine(4, names[2], hostSystemWord(ids, kFailoverItem, info.failover_id).c_str());
    putLine2(4, names[3]);
    // An ID of 0 writes the single line kNone.
    const unsigned int special = static_cast<unsigned int>(info.special_mode_id);
    if (special == 0) {
        putLine2(5, kNone);
        return 0;
    }
    // Each set bit, from bit 0 upward, writes one line. The name comes from the first special-mode
    // entry whose ID has that bit, or kUnset when none has it. For example, 0x5 writes two lines,
    // for bits 0 and 2. The entry count is capped at QV_HGPARAM_SPECIALS.
    const int specials = boundedCount(ids.special_id_count, QV_HGPARAM_SPECIALS);
    for (int b = 0; b < 32; ++b) {
        const unsigned int bit = 1u << b;
        if ((special & bit) == 0)
            continue;
        std::string name = kUnset;
        for (int i = 0; i < specials; ++i) {
            if ((static_cast<unsigned int>(ids.specialmode[i].specialmode_id) & bit) != 0) {
                name = fieldText(ids.specialmode[i].specialmode_name);
                break;
            }
        }
        putLine2(5, name.c_str());
    }
    return 0;
}

int ConfigConstituteQV600::outputHGOption2(int ctl, int port, int hg) {
    const HGOptionInfo &info = hgOption->ctl[ctl].port[port].hg[hg];
    putLine2(4, getHGOption2Array()[0]);
    const Mode2Table<Mode2RevisionRow> rows = qv600Mode2Rows();
    // Rows newer than the unit's revision are left out. When mode2Word finds no word for a row,
    // the value is taken as 0.
    for (std::size_t i = 0; i < rows.count; ++i) {
        const Mode2RevisionRow &row = rows.rows[i];
        if (!revisionAtLeast(row.revision))
            continue;
        const int *word = mode2Word(info, row.word);
        const unsigned int value = word != nullptr ? static_cast<unsigned int>(*word) : 0;
        putLine(5, row.name, switchWord(value & row.on));
    }
    return 0;
}

int ConfigConstituteQV600::outputLuMapping(int ctl, int port, int hg) {
    putLine2(6, getLuMappingArray()[0]);
    // With mapping mode 0, only the label line is written.
    if (luMapping->mapping_mode == 0)
        return 0;
    const LuMappingHGInfo &group = luMapping->ctl[ctl].port[port].hg[hg];
    // The lines "      %5d    %5d" of the group, put together in memory and
    // written at once.
    constexpr size_t kLineMax = 6 + 11 + 4 + 11 + 1;
    char lines[QV_LUMAP_HLUNS * kLineMax];
    char *at = lines;
    const HlunPrefixes &prefixes = hlunPrefixes();
    const LuEndings &endings = luEndings();
    for (int h = 0; h < QV_LUMAP_HLUNS; ++h) {
        const int lu = group.lu[h];
        // H-LUNs holding kNoLu are not mapped and get no line.
        if (lu == kNoLu)
            continue;
        memcpy(at, prefixes.text[h], 16);
        // For example, lu = 12 copies "   12\n" plus two NULs and advances 21 bytes (15 + 6). The
        // 8-byte copy ends at byte 23 of a 33-byte slot, so it stays inside the buffer.
        if (lu >= 0 && lu < LuEndings::kCount) {
            // A whole word: its two bytes past the line end are written
            // over by the next line or left unused.
            memcpy(at + 15, endings.text[lu], 8);
            at += 15 + 6;
        } else {
            // LUs outside 0..4095 other than kNoLu are formatted directly, up to eleven characters
            // plus the newline.
            at = putPadded(at + 15, lu);
            *at++ = '\n';
        }
    }
    // All lines go out in one fwrite; a group with no mapped H-LUN writes nothing here.
    if (at != lines)
        fwrite(lines, 1, static_cast<size_t>(at - lines), outFile);
    return 0;
}

int ConfigConstituteQV600::outputFibreSecurity(int ctl, int port) {
    const char *const *names = getWWNArray();
    const WWNPortInfo &info = wwnInformation->ctl[ctl].port[port];
    putLine(3, names[0], switchWord(info.lun_security));
    putLine(3, names[1], kCheckLevel[info.security_chk_lv != 0 ? 1 : 0]);
    putLine2(2, getPermListSeparator());
    // The count is capped at QV_FIBRE_PERMISSIONS. Each permission writes its node and port name
    // line, then its LUN lines.
    const int count = boundedCount(info.permission_count, QV_FIBRE_PERMISSIONS);
    for (int n = 0; n < count; ++n) {
        const WWNPermInfo &entry = info.permission[n];
        const std::string value = fieldText(entry.node_name) + " " + fieldText(entry.port_name);
        putLine(3, names[2], value.c_str());
        outputLunSecurity(entry.lun_security_bitmap);
    }
    putLine2(2, getPermListEndSeparator());
    putEmptyLine();
    return 0;
}

int ConfigConstituteQV600::outputLunSecurity(const unsigned char *bitmap) {
    // The bitmap is read high bit first: LUN n is bit 7 - n%8 of byte n/8, so a first byte of 0x80
    // sets LUN 0. A bitmap with no bit set writes nothing.
    constexpr int kLuns = QV_FIBRE_BITMAP * 8;
    bool set[kLuns];
    bool any = false;
    for (int n = 0; n < kLuns; ++n) {
        set[n] = ((bitmap[n / 8] >> (7 - n % 8)) & 1) != 0;
        any = any || set[n];
    }
    if (!any)
        return 0;
    const char *name = getWWNArray()[3];
    std::string text;
    // Runs of set LUNs collapse to "a-b"; for example, LUNs 0, 1, 2 and 5 give "0-2,5". A line is
    // flushed once its text passes kListLineLimit, so a line can exceed the limit by the last item
    // added.
    for (int n = 0; n < kLuns; ++n) {
        if (!set[n])
            continue;
        int last = n;
        while (last + 1 < kLuns && set[last + 1])
            ++last;
        if (!text.empty())
            text += ",";
        text += std::to_string(n);
        if (last != n)
            text += "-" + std::to_string(last);
        if (text.size() > kListLineLimit) {
            fprintf(outFile, "     %s = %s\n", name, text.c_str());
            text.clear();
        }
        // Jumping to the end of the run, and then the loop's ++n, moves past the whole range
        // already written.
        n = last;
    }
    if (!text.empty())
        fprintf(outFile, "     %s = %s\n", name, text.c_str());
    return 0;
}

int ConfigConstituteQV600::outputHGSecurity(int ctl, int port) {
    const char *const *names = getHGSecurityArray();
    const WWNHGPortInfo &info = wwnHg->ctl[ctl].port[port];
    putLine(3, names[0], switchWord(info.security));
    putLine2(2, getPermListSeparator());
    // The count is capped at QV_FIBRE_PERMISSIONS. Each host writes its WWN line, its name and its
    // group number, which goes with the hostflag bit kHostInGroup.
    const int count = boundedCount(info.wwn_count, QV_FIBRE_PERMISSIONS);
    for (int n = 0; n < count; ++n) {
        const WWNHostInfo &entry = info.wwn[n];
        const std::string value = fieldText(entry.node_name) + " " + fieldText(entry.port_name);
        putLine(3, names[1], value.c_str());
        putLine4(4, names[2], fieldText(entry.wname).c_str(), 1);
        putLine3(4, names[3], entry.hostflag & kHostInGroup,
                 std::to_string(entry.hg_number).c_str());
    }
    putLine2(2, getPermListEndSeparator());
    putEmptyLine();
    return 0;
}

// ---- Label slots ----

const char *ConfigConstituteQV600::getCommonSeparator() {
    return kCommonSeparator;
}
const char *ConfigConstituteQV600::getControllerSeparator(int ctl) {
    // Controller 1 selects the second separator; any other value selects the first.
    return kControllerSeparators[ctl == 1 ? 1 : 0];
}
const char *ConfigConstituteQV600::getPortSeparator(int port) {
    // Ports outside 0..3 fall back to separator 0.
    return kPortSeparators[port >= 0 && port < 4 ? port : 0];
}
const char *ConfigConstituteQV600::getPortOptSeparator() {
    return kPortOptSeparator;
}
const char *ConfigConstituteQV600::getHGListSeparator() {
    return kHGListSeparator;
}
const char *ConfigConstituteQV600::getHGListEndSeparator() {
    return kHGListEnd;
}
const char *ConfigConstituteQV600::getHGOptSeparator() {
    return kHGOptSeparator;
}
const char *ConfigConstituteQV600::getHGInfoSeparator() {
    return kHGInfoSeparator;
}
const char *ConfigConstituteQV600::getHGInfoEndSeparator() {
    return kHGInfoEnd;
}
const char *ConfigConstituteQV600::getLuMappingSeparator() {
    return kLuMappingSeparator;
}
const char *ConfigConstituteQV600::getSecuritySeparator() {
    return kSecuritySeparator;
}
const char *ConfigConstituteQV600::getPermListSeparator() {
    return kPermListSeparator;
}
const char *ConfigConstituteQV600::getPermListEndSeparator() {
    return kPermListEnd;
}
const char *ConfigConstituteQV600::getHGSecuritySeparator() {
    return kHGSecuritySeparator;
}
const char *ConfigConstituteQV600::getHGOptSimpleInfoSeparator() {
    return kHGOptSimpleInfoSeparator;
}
const char *const *ConfigConstituteQV600::getCommonInfoArray() {
    return kCommonInfo;
}
const char *const *ConfigConstituteQV600::getPortOptionArray() {
    return kPortOptions;
}
const char *const *ConfigConstituteQV600::getHGOption1Array() {
    return kHGOption1;
}
const char *const *ConfigConstituteQV600::getHGOption2Array() {
    return kHGOption2;
}
const char *const *ConfigConstituteQV600::getHGOption3Array() {
    return kHGOption3;
}
const char *const *ConfigConstituteQV600::getLuMappingArray() {
    return kLuMapping;
}
const char *const *ConfigConstituteQV600::getWWNArray() {
    return kWWN;
}
const char *const *ConfigConstituteQV600::getHGSecurityArray() {
    return kHGSecurity;
}
const char *const *ConfigConstituteQV600::getPortCommonOptionArray() {
    return kPortCommonOption;
}
const char *const *ConfigConstituteQV600::getHGOptSimpleInfoArray() {
    return kHGOptSimpleInfo;
}
