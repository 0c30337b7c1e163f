// The configuration list reader of QV600 arrays: the records, the line
// operations and the parse pass over the sections of the file.
#include "features/configfiles/ConfigFileImportQV600.h"

#include <cstring>
#include <new>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/configfiles/ConfigLineScan.h"
#include "features/configfiles/ConfigListFile.h"
#include "features/configfiles/ZeroedRecord.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/HostPermissionImport.h"
#include "features/host/WWNHGInformationConverter.h"

using namespace configlist;
using configscan::Word;

namespace {

// Parallel word and code lists for setParam: each null-terminated word list maps the word at
// position i to code i, so kOn reads as 1 and kOff as 0.
const char *const kSwitchWords[] = {kOn, kOff, nullptr};
const int kSwitchCodes[] = {1, 0};
// kInquiry reads as check level 0 and kAllCommand as 1.
const char *const kCheckLevelWords[] = {kInquiry, kAllCommand, nullptr};
const int kCheckLevelCodes[] = {0, 1};
// Read by setBitParam: kStandardMode carries code 0 and sets no bit, while the other three modes
// each carry their own single bit (0x800, 0x1000, 0x2000).
const char *const kMode1WordList[] = {kStandardMode, kOpenVmsMode, kWolfpackMode, kTrespassMode,
                                   nullptr};
const int kMode1CodeList[] = {0, 0x800, 0x1000, 0x2000};
// Fill that initializeStruct writes into every WWN node and port name before the file is read.
const char kSixteenZeros[] = "0000000000000000";
// Length that each node and port name on a name line must have (checked by hasLength), one less
// than QV_WWN_SIZE; duplicate port names are compared over this many characters.
constexpr std::size_t kWwnLength = QV_WWN_SIZE - 1;

// Every host group of a mapping record without an LU.
void clearMapping(LuMapping &m) {
    for (auto &ctl : m.ctl)
        for (auto &port : ctl.port)
            for (auto &hg : port.hg)
                for (int &lu : hg.lu)
                    lu = kNoLu;
}

}  // namespace

// reader stays null for a null unit, a unit of another model or a failed allocation, and
// null_check is given that null before any member is written.
ConfigFileImportQV600 *ConfigFileImportQV600::create(Unit *unit) {
    ConfigFileImportQV600 *reader = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV600)
        reader = new (std::nothrow) ConfigFileImportQV600();
    null_check(reader);
    reader->maxLu = unit->getMaxLU();
    // maxLU is not declared in this class and comes from the base class; both fields hold the
    // unit's LU count.
    reader->maxLU = reader->maxLu;
    return reader;
}

// Each record starts zeroed by zeroRecord; initializeStruct zeroes them again before every parse.
ConfigFileImportQV600::ConfigFileImportQV600()
    : unitCondition(zeroRecord<UnitCondition>()),
      unitInformation(zeroRecord<UnitInformation>()),
      portOption(zeroRecord<PortOption>()),
      hgOption(zeroRecord<HGOption>()),
      arrayHgOption(zeroRecord<HGOption>()),
      arrayHgList(zeroRecord<HGList>()),
      fileMapping(zeroRecord<LuMapping>()),
      wwnInformation(zeroRecord<WWNInformation>()),
      hgList(zeroRecord<HGList>()),
      fileWwn(zeroRecord<WWNHGInformation>()),
      clearWwn(zeroRecord<WWNHGInformation>()),
      paramId(zeroRecord<HGParameterID>()),
      arrayMapping(zeroRecord<LuMapping>()),
      guardList(zeroRecord<MappingGuardList>()) {}

ConfigFileImportQV600::~ConfigFileImportQV600() = default;

int ConfigFileImportQV600::delspace(const char *src, char *dst) {
    return configscan::delspace(src, dst, kItemTextSize);
}

// With no unit taken, every revision gate fails, so revision-bound items of the file are refused.
bool ConfigFileImportQV600::revisionAtLeast(const char *pattern) const {
    return unit != nullptr && unit->versionCompare(pattern) >= 0;
}

void ConfigFileImportQV600::useParseUnit(Unit *u, const UnitCondition &condition,
                                         const HGParameterID *ids) {
    unit = u;
    maxLu = u->getMaxLU();
    maxLU = maxLu;
    // Two controllers, to match the c < 2 loops of the parse pass; the port count is capped at
    // QV_HG_PORTS.
    ctlCount = 2;
    portCount = boundedCount(u->getMaxPort(), QV_HG_PORTS);
    *unitCondition = condition;
    // A null ids keeps the parameter IDs the reader already holds.
    if (ids != nullptr)
        *paramId = *ids;
}

int ConfigFileImportQV600::initializeStruct() {
    std::memset(portOption.get(), 0, sizeof *portOption);
    std::memset(hgOption.get(), 0, sizeof *hgOption);
    std::memset(arrayHgOption.get(), 0, sizeof *arrayHgOption);
    std::memset(arrayHgList.get(), 0, sizeof *arrayHgList);
    // Clearing these makes heldOptions read the array's host groups again on the next import
    // instead of reusing an earlier array's.
    arrayRead = false;
    heldGroupsRead = false;
    std::memset(fileMapping.get(), 0, sizeof *fileMapping);
    std::memset(arrayMapping.get(), 0, sizeof *arrayMapping);
    std::memset(guardList.get(), 0, sizeof *guardList);
    std::memset(wwnInformation.get(), 0, sizeof *wwnInformation);
    std::memset(hgList.get(), 0, sizeof *hgList);
    std::memset(fileWwn.get(), 0, sizeof *fileWwn);
    std::memset(clearWwn.get(), 0, sizeof *clearWwn);
    std::memset(paramId.get(), 0, sizeof *paramId);
    // The memset left every LU at 0, which is a real LU; importLuMapping treats any entry other
    // than kNoLu as an H-LUN already taken, so this reset must come after the memset.
    clearMapping(*fileMapping);
    // Two controllers by QV_FIBRE_PORTS ports by QV_FIBRE_PERMISSIONS entries: every WWN name of
    // the three WWN records gets the sixteen-zero fill.
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < QV_FIBRE_PORTS; ++p) {
            for (int e = 0; e < QV_FIBRE_PERMISSIONS; ++e) {
                configscan::copyField(wwnInformation->ctl[c].port[p].permission[e].node_name,
                                      kSixteenZeros);
                configscan::copyField(wwnInformation->ctl[c].port[p].permission[e].port_name,
                                      kSixteenZeros);
                configscan::copyField(fileWwn->ctl[c].port[p].wwn[e].node_name, kSixteenZeros);
                configscan::copyField(fileWwn->ctl[c].port[p].wwn[e].port_name, kSixteenZeros);
                configscan::copyField(clearWwn->ctl[c].port[p].wwn[e].node_name, kSixteenZeros);
                configscan::copyField(clearWwn->ctl[c].port[p].wwn[e].port_name, kSixteenZeros);
            }
            // Only clearWwn has security switched on here; fileWwn's security is set by
            // importHGSecurity from the file.
            clearWwn->ctl[c].port[p].security = 1;
        }
    }
    return 0;
}

int ConfigFileImportQV600::importHeadInfo() {
    return importListHead(kTitle);
}

int ConfigFileImportQV600::importCommonInfo() {
    // Reset first, so a file that fails before the MappingMode line leaves mapping off, under
    // which importLuMapping skips every row.
    fileMapping->mapping_mode = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kCommonSeparator) != 0)
        return kCfgCommonInfo;
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kMappingMode) != 0)
        return kCfgCommonInfo;
    if (!setParam(itemValue, kSwitchWords, kSwitchCodes, &fileMapping->mapping_mode))
        return kCfgMappingModeValue;
    // ctrl_flag is only ever set here; with OFF it keeps its earlier value, 0 after
    // initializeStruct.
    if (fileMapping->mapping_mode == 1)
        fileMapping->ctrl_flag = 1;
    return 0;
}

int ConfigFileImportQV600::importCtlHeadInfo(int c) {
    int rc = getLine();
    if (rc != 0)
        return rc;
    // c & 1 picks one of two controller separators; importStructData passes only 0 and 1.
    return std::strcmp(itemName, kControllerSeparators[c & 1]) == 0 ? 0 : kCfgCtlSeparator;
}

int ConfigFileImportQV600::importPortHeadInfo(int, int p) {
    int rc = getLine();
    if (rc != 0)
        return rc;
    // p & 3 picks one of four port separators for the port index.
    return std::strcmp(itemName, kPortSeparators[p & 3]) == 0 ? 0 : kCfgPortSeparator;
}

int ConfigFileImportQV600::importPortOption(int c, int p) {
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kPortOptSeparator) != 0)
        return kCfgPortOption;
    // The three LIP items share the port's lip_mode word, each with its own bit from kLipBits; the
    // Read Frame Min item uses port_common_opt instead.
    const char *const lipNames[] = {kLipSignal, kLipProcess, kLipAllReset};
    // The section is a run of ON/OFF lines; the host-group list separator ends it and is consumed
    // here, so importHGOption starts on the following line.
    for (;;) {
        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kHGListSeparator) == 0)
            return 0;
        const bool readFrame = std::strcmp(itemName, kReadFrameMin) == 0;
        // The revision is checked before the value, so a microprogram below "0651/M" refuses this
        // item even with a valid ON or OFF.
        if (readFrame && !revisionAtLeast("0651/M"))
            return kCfgReadFrameRevision;
        int on = 0;
        // The value is parsed before the item name is matched, so an unknown item fails with
        // kCfgPortOption whatever its value.
        if (!setParam(itemValue, kSwitchWords, kSwitchCodes, &on))
            return kCfgPortOption;
        int *word = nullptr;
        unsigned bit = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::strcmp(itemName, lipNames[i]) == 0) {
                word = &portOption->ctl[c].lip_mode[p];
                bit = kLipBits[i];
            }
        }
        if (readFrame) {
            word = &portOption->ctl[c].port_common_opt[p];
            bit = kReadFrameMinBit;
        }
        if (word == nullptr)
            return kCfgPortOption;
        // Only the item's bit changes: for a word of 0x5 and bit 0x4, OFF gives 0x1 and ON gives
        // 0x5; the other bits are kept.
        unsigned value = static_cast<unsigned>(*word) & ~bit;
        if (on != 0)
            value |= bit;
        *word = static_cast<int>(value);
    }
}

int ConfigFileImportQV600::importHGOption(int c, int p, int *k) {
    *k = -1;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHGListEnd) == 0)
        return 0;
    if (std::strcmp(itemName, kHGInfoSeparator) != 0)
        return kCfgHGInformation;
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kHostGroupNumber) != 0)
        return kCfgHGInformation;
    int n = -1;
    // Accepts 0 to QV_HG_GROUPS-1; this range check guards the hg[n] index used below.
    if (!configscan::readNumbers(itemValue, &n, 1) || n < 0 || n >= QV_HG_GROUPS)
        return kCfgHGNumber;
    HGPortInfo &port = hgList->ctl[c].port[p];
    // hgList was zeroed by initializeStruct, so valid is 1 only for groups read earlier on this
    // port.
    if (port.hg[n].valid == 1)
        return kCfgHGNumberTwice;
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kHostGroupName) != 0)
        return kCfgHGInformation;
    Word name;
    delspace(itemValue, name);
    if (HostGroupConverter::checkHGName(name, unit) != 0)
        return kCfgName;
    // Only the port's other valid groups are compared; group n is not yet valid, so it is not
    // compared with itself, and the same name on another port is accepted.
    for (int g = 0; g < QV_HG_GROUPS; ++g) {
        if (port.hg[g].valid == 1 &&
            std::strncmp(port.hg[g].hgname, name, QV_HG_NAME_SIZE) == 0)
            return kCfgHGNameTwice;
    }
    configscan::copyField(port.hg[n].hgname, name);
    port.hg[n].valid = 1;
    *k = n;
    return 0;
}

int ConfigFileImportQV600::importHGOptSimpleSetInfo(int c, int p, int k) {
    // Cleared first, so a host group without this section ends with all four IDs at 0.
    HGOptionInfo &info = hgOption->ctl[c].port[p].hg[k];
    info.platform_id = 0;
    info.alternate_path_id = 0;
    info.failover_id = 0;
    info.special_mode_id = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    // No host-system section: the option separator stays the current line, which importHGOption1
    // checks without reading a line.
    if (std::strcmp(itemName, kHGOptSeparator) == 0)
        return 0;
    const bool header = std::strcmp(itemName, kHGOptSimpleInfoSeparator) == 0;
    // A section header on a microprogram below "x6x5" is refused and logged through apiErrorPut
    // before returning.
    if (header && !revisionAtLeast("x6x5")) {
        apiErrorPut(kCfgHostSystemRevision, "%s", "microversion error");
        return kCfgHostSystemRevision;
    }
    if (!header) {
        apiErrorPut(kCfgHostSystem, "hostsystemconf header error. expect=%s, recv=%s",
                    kHGOptSimpleInfoSeparator, itemName);
        return kCfgHostSystem;
    }
    // The array's options of this host group, asked for by a placeholder:
    // a "---" the writer puts for its values keeps them.
    return readHostSystem(
        *paramId, [this] { return getLine(); }, itemName, itemValue, kHGOptSeparator,
        [&](const HGOptionInfo **held) { return heldOptions(c, p, k, held); }, kCfgHostSystem,
        info);
}

int ConfigFileImportQV600::importHGOption1(int c, int p, int k) {
    HGOptionInfo &info = hgOption->ctl[c].port[p].hg[k];
    info.option = 0;
    // This section reads no line first; it starts on the separator that importHGOptSimpleSetInfo
    // left as the current line.
    if (std::strcmp(itemName, kHGOptSeparator) != 0)
        return kCfgHGOption;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHostMode1) != 0)
        return kCfgHGOption;
    // "Unknown": the array's option of no word, which it keeps.
    const HGOptionInfo *held = nullptr;
    // The array's options are fetched only for "Unknown"; held stays null otherwise, and also when
    // the array does not hold this group.
    if (std::strcmp(itemValue, kUnknown) == 0 && (rc = heldOptions(c, p, k, &held)) != 0)
        return rc;
    // keptOnUnknownMode1 is tried first; when it does not take the value, setBitParam reads the
    // mode words into their codes, and failing both gives kCfgHGOption.
    if (!keptOnUnknownMode1(itemValue, held != nullptr ? &held->option : nullptr, &info.option) &&
        !setBitParam(itemValue, kMode1WordList, kMode1CodeList, &info.option))
        return kCfgHGOption;
    return 0;
}

int ConfigFileImportQV600::importHGOption2(int c, int p, int k) {
    HGOptionInfo &info = hgOption->ctl[c].port[p].hg[k];
    // All three are cleared because the loop below only ORs bits in.
    info.option2[0] = 0;
    info.option2[1] = 0;
    info.option3 = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHostMode2) != 0)
        return kCfgHGOption;
    const Mode2Table<Mode2RevisionRow> rows = qv600Mode2Rows();
    // nextRow is kept across the loop and handed to find with each item name.
    std::size_t nextRow = 0;
    for (;;) {
        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kLuMappingSeparator) == 0)
            return 0;
        const Mode2RevisionRow *row = rows.find(itemName, &nextRow);
        // An unknown item and an item whose row revision is above the unit's microprogram both
        // give kCfgHGOption.
        if (row == nullptr || !revisionAtLeast(row->revision))
            return kCfgHGOption;
        int on = 0;
        if (!setParam(itemValue, kSwitchWords, kSwitchCodes, &on))
            return kCfgHGOption;
        // The row names the target word and the bits for ON and for OFF; the chosen bits are ORed
        // in, so an OFF value can also set bits.
        int *word = mode2Word(info, row->word);
        if (word == nullptr)
            return kCfgHGOption;
        *word = static_cast<int>(static_cast<unsigned>(*word) | (on ? row->on : row->off));
    }
}

int ConfigFileImportQV600::importLuMapping(int c, int p, int k) {
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, "H-LUN LUN") != 0)
        return kCfgLuMapping;
    int *lu = fileMapping->ctl[c].port[p].hg[k].lu;
    // The LUs this host group maps already (a row may not map one twice).
    std::vector<bool> used(static_cast<std::size_t>(maxLu > 0 ? maxLu : 0), false);
    for (;;) {
        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kHGInfoEnd) == 0)
            return 0;
        // With mapping mode off, the rows are read and skipped up to the host-group end line, so
        // nothing is mapped.
        if (fileMapping->mapping_mode != 1)
            continue;
        int row[2] = {-1, -1};
        // numberPair is tried first; otherwise the two numbers are read from itemName.
        if (!numberPair(row) && !configscan::readNumbers(itemName, row, 2))
            return kCfgLuMapping;
        const int h = row[0];
        const int l = row[1];
        // Rows "0 5" then "1 5": the first sets lu[0] to 5 and marks LU 5, and the second fails on
        // used[5]; "0 6" after "0 5" fails on lu[0]. The range test runs before lu[h] is read.
        if (h < 0 || h >= QV_LUMAP_HLUNS || lu[h] != kNoLu)
            return kCfgLuMapping;
        if (l < 0 || l >= maxLu || used[static_cast<std::size_t>(l)])
            return kCfgLuMapping;
        used[static_cast<std::size_t>(l)] = true;
        lu[h] = l;
    }
}

// Called only when QV_HG_GROUPS groups were read, because then importHGOption never met the end
// line.
int ConfigFileImportQV600::importHGListEnd() {
    int rc = getLine();
    if (rc != 0)
        return rc;
    return std::strcmp(itemName, kHGListEnd) == 0 ? 0 : kCfgHGInformation;
}

int ConfigFileImportQV600::importFibreSecurity(int c, int p) {
    WWNPortInfo &port = wwnInformation->ctl[c].port[p];
    // Cleared first, so a failing section leaves both settings off.
    port.lun_security = 0;
    port.security_chk_lv = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kSecuritySeparator) != 0)
        return kCfgFibreSecurity;
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kSecurity) != 0 ||
        !setParam(itemValue, kSwitchWords, kSwitchCodes, &port.lun_security))
        return kCfgFibreSecurity;
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kSecurityCheckLevel) != 0 ||
        !setParam(itemValue, kCheckLevelWords, kCheckLevelCodes, &port.security_chk_lv))
        return kCfgFibreSecurity;
    return 0;
}

int ConfigFileImportQV600::importFibreSecurityWWN(int c, int p) {
    WWNPortInfo &port = wwnInformation->ctl[c].port[p];
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kPermListSeparator) != 0)
        return kCfgFibreSecurity;
    int n = 0;
    bool mapTaken = false;  // a "LUN" line replaced the last entry's map
    for (;;) {
        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kPermListEnd) == 0)
            break;
        // Name lines beyond QV_FIBRE_PERMISSIONS, a LUN line before any name line and any other
        // item all fall through to kCfgFibreSecurity.
        if (std::strcmp(itemName, kNodePortName) == 0 && n < QV_FIBRE_PERMISSIONS) {
            Word names[2];
            if (!configscan::readWords(itemValue, names, 2))
                return kCfgFibreSecurity;
            if (!configscan::hasLength(names[0], kWwnLength))
                return kCfgNodeName;
            if (!configscan::hasLength(names[1], kWwnLength))
                return kCfgPortName;
            // Port names are compared only with this port's earlier entries.
            for (int e = 0; e < n; ++e) {
                if (std::strncmp(port.permission[e].port_name, names[1], kWwnLength) == 0)
                    return kCfgPortNameTwice;
            }
            configscan::copyField(port.permission[n].node_name, names[0]);
            configscan::copyField(port.permission[n].port_name, names[1]);
            ++n;
            // An entry's first LUN line replaces its bitmap, and each further LUN line ORs into
            // it.
            mapTaken = false;
            continue;
        }
        if (std::strcmp(itemName, kLun) == 0 && n > 0) {
            // parseLunBitmap reads the list after a four-character prefix.
            char field[4 + kItemTextSize];
            std::memcpy(field, "LUN=", 4);
            std::memcpy(field + 4, itemValue, kItemTextSize);
            unsigned char map[QV_FIBRE_BITMAP];
            if (parseLunBitmap(map, field, maxLu) != 0)
                return kCfgFibreSecurity;
            unsigned char *bitmap = port.permission[n - 1].lun_security_bitmap;
            for (int i = 0; i < QV_FIBRE_BITMAP; ++i)
                bitmap[i] = mapTaken ? static_cast<unsigned char>(bitmap[i] | map[i]) : map[i];
            mapTaken = true;
            continue;
        }
        return kCfgFibreSecurity;
    }
    // Counts the name lines; entries past n keep the sixteen-zero names from initializeStruct.
    port.permission_count = n;
    return 0;
}

int ConfigFileImportQV600::importHGSecurity(int c, int p) {
    WWNHGPortInfo &port = fileWwn->ctl[c].port[p];
    port.security = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHGSecuritySeparator) != 0)
        return kCfgLunManagement;
    if ((rc = getLine()) != 0)
        return rc;
    int on = 0;
    if (std::strcmp(itemName, kSecurity) != 0 ||
        !setParam(itemValue, kSwitchWords, kSwitchCodes, &on))
        return kCfgLunManagement;
    // Stored as a char holding 0 or 1.
    port.security = static_cast<char>(on);
    return 0;
}

int ConfigFileImportQV600::importHGSecurityWWN(int c, int p) {
    WWNHGPortInfo &port = fileWwn->ctl[c].port[p];
    // The file's host groups of this same port, filled by importHGOption earlier in the port's
    // pass, so a WWN can only be assigned to a group the file defines there.
    const HGPortInfo &groups = hgList->ctl[c].port[p];
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kPermListSeparator) != 0)
        return kCfgLunManagement;
    int n = 0;
    for (;;) {
        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kPermListEnd) == 0)
            break;
        // Each entry is three lines in order (names, kName, host group number); any other line, or
        // more entries than QV_FIBRE_PERMISSIONS, gives kCfgLunManagement.
        if (std::strcmp(itemName, kNodePortName) != 0 || n >= QV_FIBRE_PERMISSIONS)
            return kCfgLunManagement;
        Word names[2];
        if (!configscan::readWords(itemValue, names, 2))
            return kCfgLunManagement;
        if (!configscan::hasLength(names[0], kWwnLength) ||
            configscan::allZero(names[0], kWwnLength))
            return kCfgNodeName;
        if (!configscan::hasLength(names[1], kWwnLength))
            return kCfgPortName;
        // An all-zero port name is reported with the node-name code.
        if (configscan::allZero(names[1], kWwnLength))
            return kCfgNodeName;
        for (int e = 0; e < n; ++e) {
            if (std::strncmp(port.wwn[e].port_name, names[1], kWwnLength) == 0)
                return kCfgPortNameTwice;
        }
        // The entry is filled before its later lines are checked; wwn_count is only set when the
        // list end is reached.
        WWNHostInfo &entry = port.wwn[n];
        configscan::copyField(entry.node_name, names[0]);
        configscan::copyField(entry.port_name, names[1]);

        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kName) != 0)
            return kCfgLunManagement;
        Word name;
        delspace(itemValue, name);
        if (WWNHGInformationConverter::WWNNameCheck(name, unit) != 0)
            return kCfgName;
        // Empty names skip the duplicate check, so several entries may have no name.
        if (name[0] != '\0') {
            for (int e = 0; e < n; ++e) {
                if (std::strncmp(port.wwn[e].wname, name, QV_WWN_SIZE) == 0)
                    return kCfgWwnNameTwice;
            }
        }
        configscan::copyField(entry.wname, name);

        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kHostGroupNumber) != 0)
            return kCfgLunManagement;
        // kUnset gives hostflag 2 with group 0; a number gives hostflag 3 with that group, which
        // must be valid on this port.
        if (std::strcmp(itemValue, kUnset) == 0) {
            entry.hostflag = 2;
            entry.hg_number = 0;
        } else {
            int number = -1;
            if (!configscan::readNumbers(itemValue, &number, 1) || number < 0 ||
                number >= QV_HG_GROUPS)
                return kCfgHGNumber;
            if (groups.hg[number].valid != 1)
                return kCfgWwnHGUndefined;
            entry.hostflag = 3;
            entry.hg_number = number;
        }
        ++n;
    }
    port.wwn_count = n;
    return 0;
}

int ConfigFileImportQV600::importStructData() {
    hgCount = QV_HG_GROUPS;
    int rc = importCommonInfo();
    // rc stops both loops, so the first failing section's code is returned; unavailable
    // controllers and ports have no section in the file and are skipped without reading a line.
    for (int c = 0; c < 2 && rc == 0; ++c) {
        if (isAvailableCtl(c, unit) != 1)
            continue;
        rc = importCtlHeadInfo(c);
        for (int p = 0; p < portCount && rc == 0; ++p) {
            if (isAvailablePort(c, p, unit, unitCondition.get()) != 1)
                continue;
            if ((rc = importPortHeadInfo(c, p)) != 0 || (rc = importPortOption(c, p)) != 0)
                break;
            int k = 0;
            int groups = 0;
            // Reads up to QV_HG_GROUPS groups, each through its five sections in order; k == -1
            // means the list-end line was read.
            for (; groups < QV_HG_GROUPS; ++groups) {
                if ((rc = importHGOption(c, p, &k)) != 0 || k == -1)
                    break;
                if ((rc = importHGOptSimpleSetInfo(c, p, k)) != 0 ||
                    (rc = importHGOption1(c, p, k)) != 0 ||
                    (rc = importHGOption2(c, p, k)) != 0 || (rc = importLuMapping(c, p, k)) != 0)
                    break;
            }
            if (rc != 0)
                break;
            // Host group 0 must be defined on every available port.
            if (hgList->ctl[c].port[p].hg[0].valid != 1) {
                rc = kCfgHGZeroMissing;
                break;
            }
            if (groups == QV_HG_GROUPS && (rc = importHGListEnd()) != 0)
                break;
            // The four security sections follow the host-group list in this fixed order.
            if ((rc = importFibreSecurity(c, p)) != 0 || (rc = importFibreSecurityWWN(c, p)) != 0 ||
                (rc = importHGSecurity(c, p)) != 0 || (rc = importHGSecurityWWN(c, p)) != 0)
                break;
        }
    }
    return rc;
}
