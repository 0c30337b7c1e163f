// The QV700 configuration list reader: records, head, pre-scan, main pass
// and the mapping-guard check.
#include "features/configfiles/ConfigFileImportQV700.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/param/PageField.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/configfiles/ConfigLineScan.h"
#include "features/configfiles/ConfigListFile.h"
#include "features/configfiles/ConfigListScan.h"
#include "features/configfiles/ZeroedRecord.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/LuMapping.h"
#include "features/host/MappingGuardConverter.h"

using namespace configlist;

namespace {

// The mount state fileMount holds for a port whose separator is found in the file.
constexpr int kMountedInFile = 2;
// Result codes of this reader's own checks, returned as they stand.
constexpr int kCommonMismatch = 1061;
constexpr int kMappingModeWord = 1062;
constexpr int kCtlHeader = 1063;
constexpr int kPortHeader = 1064;
constexpr int kNoGroupZero = 1294;
constexpr int kPortTypeLine = 1301;
constexpr int kNoTargetZero = 1311;
constexpr int kMappingGuard = 1536;

// The head lines that must follow the title line, in this order.
const char *const kHeadNames[] = {"QV Name", "Date", "Micro Program Revision", "Array Unit Type",
                                  "Serial Number"};
// Port kind words and their codes go by position: fibre 1, NAS 2 and iSCSI 3; the null entry ends
// the word list.
const char *const kPortKindWords[] = {kPortFibre, kPortNAS, kPortiSCSI, nullptr};
const unsigned char kPortKindCodes[] = {1, 2, 3};

static_assert(kControllerSeparators[0][0] == '-' && kControllerSeparators[1][0] == '-' &&
                  kPortSeparators[0][0] == '-' && kPortSeparators[1][0] == '-' &&
                  kPortSeparators[2][0] == '-' && kPortSeparators[3][0] == '-',
              "the separator tests below look at the first character first");

// Every separator starts with '-': the other lines of the file (most of them
// mapping rows) are passed over without comparing them to each separator.
bool isControllerSeparator(const char *name) {
    return name[0] == '-' && (std::strcmp(name, kControllerSeparators[0]) == 0 ||
                              std::strcmp(name, kControllerSeparators[1]) == 0);
}

// Gives the index (0 to 3) of the port separator the name equals, or -1 for any other line.
int portSeparatorIndex(const char *name) {
    if (name[0] != '-')
        return -1;
    for (int p = 0; p < 4; ++p) {
        if (std::strcmp(name, kPortSeparators[p]) == 0)
            return p;
    }
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and records

ConfigFileImport *ConfigFileImport::create(Unit *unit) {
    // Every reader made through the base create is a QV700 reader.
    return ConfigFileImportQV700::create(unit);
}

ConfigFileImportQV700 *ConfigFileImportQV700::create(Unit *unit) {
    ConfigFileImportQV700 *reader = new (std::nothrow) ConfigFileImportQV700();
    null_check(reader);
    // Without a unit the LU count is 0.
    reader->maxLU = unit != nullptr ? unit->getMaxLU() : 0;
    return reader;
}

ConfigFileImportQV700::ConfigFileImportQV700()
    : unitCondition(zeroRecord<UnitCondition>()),
      unitInformation(zeroRecord<UnitInformation>()),
      portOption(zeroRecord<PortOption>()),
      hgOption(zeroRecord<HGOption>()),
      fileMapping(zeroRecord<LuMapping>()),
      hgList(zeroRecord<HGList>()),
      arrayHgList(zeroRecord<HGList>()),
      fileWwn(zeroRecord<WWNHGInformation>()),
      clearWwn(zeroRecord<WWNHGInformation>()),
      paramId(zeroRecord<HGParameterID>()),
      arrayMapping(zeroRecord<LuMapping>()),
      guardList(zeroRecord<MappingGuardList>()),
      iscsiPort(newWipedRecord<QViSCSIPortInformation>()),
      isns(newWipedRecord<QViSNSInformation>()),
      fileTargets(newWipedRecord<QViSCSITargetInformationAll>()),
      arrayTargets(newWipedRecord<QViSCSITargetInformationAll>()),
      fileInitiators(newWipedRecord<QViSCSIInitiatorInformationAll>()),
      clearInitiators(newWipedRecord<QViSCSIInitiatorPortInfo>()) {
    std::memset(deleteTargets, 0, sizeof deleteTargets);
    std::memset(fileMount, 0, sizeof fileMount);
    // 0xFF marks a port whose kind is unknown; the other arrays start at 0.
    std::memset(filePortKind, 0xFF, sizeof filePortKind);
    std::memset(savedTargetSecurity, 0, sizeof savedTargetSecurity);
    std::memset(targetSecuritySwitched, 0, sizeof targetSecuritySwitched);
}

ConfigFileImportQV700::~ConfigFileImportQV700() {
    // deleteTargets is cleared with wipeSecret rather than memset.
    wipeSecret(deleteTargets, sizeof deleteTargets);
}

// unitCondition, unitInformation and arrayTargets are not cleared here.
void ConfigFileImportQV700::clearRecords() {
    std::memset(portOption.get(), 0, sizeof *portOption);
    std::memset(hgOption.get(), 0, sizeof *hgOption);
    std::memset(fileMapping.get(), 0, sizeof *fileMapping);
    std::memset(arrayMapping.get(), 0, sizeof *arrayMapping);
    std::memset(guardList.get(), 0, sizeof *guardList);
    std::memset(hgList.get(), 0, sizeof *hgList);
    std::memset(arrayHgList.get(), 0, sizeof *arrayHgList);
    std::memset(fileWwn.get(), 0, sizeof *fileWwn);
    std::memset(clearWwn.get(), 0, sizeof *clearWwn);
    std::memset(paramId.get(), 0, sizeof *paramId);
    std::memset(iscsiPort.get(), 0, sizeof *iscsiPort);
    std::memset(isns.get(), 0, sizeof *isns);
    wipeSecret(fileTargets.get(), sizeof *fileTargets);
    wipeSecret(deleteTargets, sizeof deleteTargets);
    std::memset(fileInitiators.get(), 0, sizeof *fileInitiators);
    std::memset(clearInitiators.get(), 0, sizeof *clearInitiators);
}

void ConfigFileImportQV700::initializeStruct() {
    // The records come zeroed from the constructor: only a second call
    // clears them.
    if (recordsUsed)
        clearRecords();
    recordsUsed = true;
    // Both read flags go back to false, so heldOptions reads the array's host groups again in the
    // next run.
    arrayRead = false;
    heldGroupsRead = false;
    std::memset(savedTargetSecurity, 0, sizeof savedTargetSecurity);
    std::memset(targetSecuritySwitched, 0, sizeof targetSecuritySwitched);
    fibreSecurity.reset();
    securityTouched = false;
    std::memset(filePortKind, 0xFF, sizeof filePortKind);
    // Every LU slot starts as kNoLu, so a slot the file does not fill stays unmapped.
    for (auto &ctl : fileMapping->ctl)
        for (auto &port : ctl.port)
            for (auto &group : port.hg)
                for (int &lu : group.lu)
                    lu = kNoLu;
    // The node and port names of both WWN records are filled with sixteen '0' characters.
    for (WWNHGInformation *w : {fileWwn.get(), clearWwn.get()}) {
        for (auto &ctl : w->ctl) {
            for (auto &port : ctl.port) {
                for (auto &entry : port.wwn) {
                    std::memset(entry.node_name, '0', 16);
                    std::memset(entry.port_name, '0', 16);
                }
            }
        }
    }
    // Every port of clearWwn gets security 1.
    for (auto &ctl : clearWwn->ctl)
        for (auto &port : ctl.port)
            port.security = 1;
    for (auto &entry : clearInitiators->initiator)
        entry.ctrl_flag = 2;
}

// ---------------------------------------------------------------------------
// Head, separators, common section

int ConfigFileImportQV700::importHeadInfo() {
    int rc = getLine();
    // The first line must be the title; when it cannot be read, an empty name is reported.
    if (rc != 0 || std::strcmp(itemName, kTitle) != 0) {
        apiErrorPut(kFileLineMismatch, "Header Item Invalid : QV = '%s', File = '%s'", kTitle,
                    rc != 0 ? "" : itemName);
        return kFileLineMismatch;
    }
    for (const char *name : kHeadNames) {
        rc = getLine();
        // A line that cannot be read gives an empty name, so the comparison below fails with
        // kFileLineMismatch.
        if (rc != 0)
            itemName[0] = '\0';
        else
            splitHeadLine();
        if (std::strcmp(itemName, name) != 0) {
            apiErrorPut(kFileLineMismatch, "Header Item Invalid : QV = '%s', File = '%s'", name,
                        itemName);
            return kFileLineMismatch;
        }
    }
    return 0;
}

int ConfigFileImportQV700::importCtlHeadInfo(int ctl) {
    const int rc = getLine();
    if (rc != 0)
        return rc;
    // Controller 1 needs the second separator; every other index needs the first.
    const char *want = kControllerSeparators[ctl == 1 ? 1 : 0];
    if (std::strcmp(itemName, want) != 0) {
        apiErrorPut(kCtlHeader, "Ctl Header Item Invalid : QV = '%s', File = '%s'", want, itemName);
        return kCtlHeader;
    }
    return 0;
}

int ConfigFileImportQV700::importPortHeadInfo(int, int port) {
    const int rc = getLine();
    if (rc != 0)
        return rc;
    // A port index outside 0 to 3 is checked against the first port separator.
    const char *want = kPortSeparators[port >= 0 && port < 4 ? port : 0];
    if (std::strcmp(itemName, want) != 0) {
        apiErrorPut(kPortHeader, "Port Header Item Invalid : QV = '%s', File = '%s'", want,
                    itemName);
        return kPortHeader;
    }
    return 0;
}

int ConfigFileImportQV700::importCommonInfo() {
    // Mapping mode is set to off before any line is read, so a failure leaves it off.
    fileMapping->mapping_mode = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kCommonSeparator) != 0)
        return kCommonMismatch;
    rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kMappingMode) != 0)
        return kCommonMismatch;
    // Only the exact ON and OFF words are accepted; any other value gives kMappingModeWord.
    if (std::strcmp(itemValue, kOn) == 0)
        fileMapping->mapping_mode = 1;
    else if (std::strcmp(itemValue, kOff) == 0)
        fileMapping->mapping_mode = 0;
    else
        return kMappingModeWord;
    // ctrl_flag is set to 1 only when mapping mode is on and is left as it was when it is off.
    if (fileMapping->mapping_mode == 1)
        fileMapping->ctrl_flag = 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Pre-scan and comparison

int ConfigFileImportQV700::checkUnitConfig2() {
    // Cells start at -1 and 0xFF; the ports the unit has (at most four) are set to 0, so a port
    // missing from the file reads as unmounted with kind 0.
    std::memset(fileMount, -1, sizeof fileMount);
    std::memset(filePortKind, 0xFF, sizeof filePortKind);
    const int ports = boundedCount(unit->getMaxPort(), 4);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p) {
            fileMount[c][p] = 0;
            filePortKind[c][p] = 0;
        }
    }
    fileCtlByte = 0;
    // The lines the pre-scan reads are given again to the main pass rather
    // than cut twice.
    keepLines();
    // Unlike the QV600 check, the file is not rewound first: the pre-scan starts from wherever the
    // token cutter is.
    int rc = getUnitConfig2();
    // The kept lines are rewound even after a failed scan; that result counts only when the scan
    // succeeded.
    const int rewound = rewindKept();
    if (rc == 0)
        rc = rewound;
    if (rc == 0)
        rc = compareUnitConfig2();
    return rc;
}

int ConfigFileImportQV700::getUnitConfig2() {
    int rc = importHeadInfo();
    if (rc != 0)
        return rc;
    int ended = getLine();
    for (int c = 0; c < 2 && ended == 0; ++c) {
        // Errors of the controller and port steps end the scan at once, before scanEnded is
        // reached.
        rc = getCtlConfig(c, &ended);
        for (int p = 0; rc == 0 && ended == 0 && p < 4; ++p)
            rc = getPortConfig2(c, p, &ended);
        if (rc != 0)
            return rc;
    }
    return scanEnded(ended);
}

int ConfigFileImportQV700::getCtlConfig(int ctl, int *ended) {
    // Mapping rows are no separators: they are passed over at once.
    const bool beyond = pastImportedSections(ctl, -1, unitCondition.get(), true);
    while (!isControllerSeparator(itemName)) {
        if ((*ended = getScanLine(beyond, true)) != 0)
            return 0;
    }
    if (std::strcmp(itemName, kControllerSeparators[ctl == 1 ? 1 : 0]) != 0)
        return 0;  // the other controller's: left as the current line
    if (ctl == 1)
        fileCtlByte |= 0x80;
    *ended = getLine();
    return 0;
}

int ConfigFileImportQV700::getPortConfig2(int ctl, int port, int *ended) {
    // The current line is tested first, so a separator left by the previous port is taken without
    // reading a line.
    int found = portSeparatorIndex(itemName);
    const bool beyond = pastImportedSections(ctl, port, unitCondition.get(), true);
    while (found < 0) {
        if (isControllerSeparator(itemName))
            return 0;  // the port is absent
        if ((*ended = getScanLine(beyond, true)) != 0)
            return 0;
        found = portSeparatorIndex(itemName);
    }
    if (found != port)
        return 0;  // another port's separator stays the current line
    fileMount[ctl][port] = kMountedInFile;
    // After the separator, the next line decides the port kind.
    if ((*ended = getLine()) != 0)
        return 0;
    return getPortKind(ctl, port, ended);
}

int ConfigFileImportQV700::getPortKind(int ctl, int port, int *ended) {
    // A port options separator right after the port separator gives kind 1 (fibre channel) without
    // a type line.
    if (std::strcmp(itemName, kPortOptionsSeparator) == 0) {
        filePortKind[ctl][port] = 1;
        return 0;
    }
    if (std::strcmp(itemName, kPortType) != 0) {
        apiErrorPut(kPortTypeLine, "Port item_name error. recv=%s", itemName);
        return kPortTypeLine;
    }
    unsigned char kind = 0;
    // setParam gives the code of the matching word; a word not in the list is an error.
    if (!setParam(itemValue, kPortKindWords, kPortKindCodes, &kind)) {
        apiErrorPut(kPortTypeLine, "Port parameter error. recv=%s", itemValue);
        return kPortTypeLine;
    }
    filePortKind[ctl][port] = kind;
    // A port that is neither fibre channel nor iSCSI (a NAS port) has no
    // more lines: what follows may lie past every section the import reads.
    const bool sectionEnds = kind != 1 && kind != 3;
    *ended = getScanLine(
        sectionEnds && pastImportedSections(ctl, port + 1, unitCondition.get(), true));
    return 0;
}

int ConfigFileImportQV700::compareUnitConfig2() {
    // The cast keeps a byte of 0x80 or above from turning negative.
    const int arrayCtl = static_cast<unsigned char>(unitCondition->controller_condition);
    if ((fileCtlByte & 0x80) != (arrayCtl & 0x80)) {
        apiErrorPut(kFileUnitConfigMismatch, "%s",
                    "Array Action Mode with subsystem is different.");
        apiTraceOut(
            "subsystem Array Action Mode: controller condition = %d, file Array Action Mode: "
            "controller condition = %d",
            arrayCtl, fileCtlByte);
        return kFileUnitConfigMismatch;
    }
    char arrayMount[2][4];
    unsigned char arrayKind[2][4];
    std::memset(arrayMount, -1, sizeof arrayMount);
    std::memset(arrayKind, 0xFF, sizeof arrayKind);
    // The array's kinds are read only when its mount table was filled.
    int rc = setPortConfig(unit, unitCondition.get(), arrayMount);
    if (rc == 0)
        rc = setPortKind(unit, unitCondition.get(), arrayKind);
    if (rc != 0)
        return rc;
    // As in the QV600 check, only the first controller is compared when the file lacks the second.
    const int ctls = (fileCtlByte & 0x80) != 0 ? 2 : 1;
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < 4; ++p) {
            const int fileState = fileMount[c][p];
            const int arrayState = arrayMount[c][p];
            if (fileState == 0 && arrayKind[c][p] == 2)
                continue;  // a NAS port may be left out of the file
            if (filePortKind[c][p] == 2 && arrayState == 0)
                continue;  // a NAS port the array has unmounted
            if (fileState != arrayState) {
                apiErrorPut(kFileUnitConfigMismatch, "%s",
                            "A mounting state with subsystem is different.");
                apiTraceOut(
                    "subsystem mount status: CTL %d, Port %d = %d, file mount status: CTL %d, "
                    "Port %d = %d",
                    c, p, arrayState, c, p, fileState);
                return kFileUnitConfigMismatch;
            }
            const int kind = filePortKind[c][p];
            // A mounted port needs a kind from 1 to 3 that equals the array's. For example, a file
            // that ends right after a port separator leaves that kind at 0 and fails here.
            if (fileState == kMountedInFile && (kind != arrayKind[c][p] || kind < 1 || kind > 3)) {
                apiErrorPut(kFileUnitConfigMismatch, "%s",
                            "A mounting port kind with subsystem is different.");
                apiTraceOut(
                    "subsystem port kind: CTL %d, Port %d = %d, file port kind: CTL %d, Port %d "
                    "= %d",
                    c, p, arrayKind[c][p], c, p, kind);
                return kFileUnitConfigMismatch;
            }
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Main pass

int ConfigFileImportQV700::importStructData() {
    // hgCount is set here, so checkMappingInfo can use it only after the main pass.
    hgCount = boundedCount(unit->getMaxHGCount(), QV_HG_GROUPS);
    int rc = importCommonInfo();
    for (int c = 0; rc == 0 && c < ctlCount; ++c) {
        // An unavailable controller is skipped without reading its header.
        if (isAvailableCtl(c, unit) == 0)
            continue;
        rc = importCtlHeadInfo(c);
        for (int p = 0; rc == 0 && p < portCount; ++p) {
            // A port the array reports as NAS is read only when the pre-scan did not leave its
            // kind at 0; it is never imported as fibre or iSCSI.
            if (unit->getPortKind(c, p) == 2) {
                if (filePortKind[c][p] != 0) {
                    rc = importPortHeadInfo(c, p);
                    if (rc == 0)
                        rc = importNASPortInformation();
                }
                continue;
            }
            if (isAvailablePort(c, p, unit, unitCondition.get()) == 1) {
                rc = importPortHeadInfo(c, p);
                // A header error leaves the port loop, and the non-zero rc then ends the
                // controller loop too.
                if (rc != 0)
                    break;
                if (unit->getiSCSIPortKind(c, p) == 1)
                    rc = importStructiSCSIData(c, p);
                else
                    rc = importFibrePort(c, p);
            } else if (filePortKind[c][p] == 2) {
                rc = importPortHeadInfo(c, p);
                if (rc == 0)
                    rc = importNASPortInformation();
            }
        }
    }
    return rc;
}

int ConfigFileImportQV700::importFibrePort(int c, int p) {
    int rc = importPortInformation();
    if (rc == 0)
        rc = importPortOption(c, p);
    int read = 0;
    if (rc == 0)
        rc = importPortEntries(c, p, hgCount, &ConfigFileImportQV700::importHGOption, &read);
    if (rc != 0)
        return rc;
    // Host group 0 must be valid in the file; without it the port fails with kNoGroupZero.
    if (hgList->ctl[c].port[p].hg[0].valid == 0)
        return kNoGroupZero;
    // The end-of-list line is read only when the list filled all hgCount entries; a shorter list
    // stopped on a k below 0.
    if (read == hgCount)
        rc = importHGListEnd();
    if (rc == 0)
        rc = importHGSecurity(c, p);
    if (rc == 0)
        rc = importHGSecurityWWN(c, p);
    return rc;
}

int ConfigFileImportQV700::importPortEntries(int c, int p, int limit, EntryHead head, int *read) {
    *read = 0;
    int rc = 0;
    while (rc == 0 && *read < limit) {
        int k = -1;
        // The head member reads the next entry's header and gives its index in k; a k below 0 ends
        // the list without an error.
        rc = (this->*head)(c, p, &k);
        if (rc != 0 || k < 0)
            break;
        ++*read;
        // Each entry goes through the same four steps in order, and the first failure stops both
        // the entry and the list.
        rc = importHGOptSimpleSetInfo(c, p, k);
        if (rc == 0)
            rc = importHGOption1(c, p, k);
        if (rc == 0)
            rc = importHGOption2(c, p, k, unit);
        if (rc == 0)
            rc = importLuMapping(c, p, k);
    }
    return rc;
}

int ConfigFileImportQV700::importPortInformation() {
    const int rc = getLine();
    if (rc != 0)
        return rc;
    // When the port options separator comes in place of the type line, lineHeld is set to 1 and no
    // type is checked.
    if (std::strcmp(itemName, kPortOptionsSeparator) == 0) {
        lineHeld = 1;
        return 0;
    }
    if (std::strcmp(itemName, kPortType) != 0) {
        apiErrorPut(QV_ERR_FILE_CONTENT, "%s", "A file format is inaccurate.");
        apiTraceOut("Port Information String = %s\nitem_name                  = %s", kPortType,
                    itemName);
        return QV_ERR_FILE_CONTENT;
    }
    // The type value must be one of the port kind words.
    if (!nameCompare(itemValue, kPortKindWords)) {
        apiErrorPut(QV_ERR_FILE_CONTENT, "%s", "A file format is inaccurate.");
        apiTraceOut("Port Information String = %s\nparameter                  = %s", kPortType,
                    itemValue);
        return QV_ERR_FILE_CONTENT;
    }
    return 0;
}

int ConfigFileImportQV700::importNASPortInformation() {
    const int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kPortType) != 0) {
        apiErrorPut(QV_ERR_FILE_CONTENT, "%s", "A file format is inaccurate.");
        apiTraceOut("NAS Port Information String = %s\nitem_name                  = %s", kPortType,
                    itemName);
        return QV_ERR_FILE_CONTENT;
    }
    // A NAS port's type value must be exactly the NAS word.
    if (std::strcmp(itemValue, kPortNAS) != 0) {
        apiErrorPut(QV_ERR_FILE_CONTENT, "%s", "A file format is inaccurate.");
        apiTraceOut("NAS Port Information String = %s\nparameter                  = %s", kPortNAS,
                    itemValue);
        return QV_ERR_FILE_CONTENT;
    }
    return 0;
}

int ConfigFileImportQV700::importStructiSCSIData(int c, int p) {
    // targetMax is set again for each iSCSI port and capped at QV_ISCSI_TARGETS.
    targetMax = boundedCount(getiSCSITargetMaxCount(unit), QV_ISCSI_TARGETS);
    int rc = importPortInformation();
    if (rc == 0)
        rc = importiSCSIPort(c, p);
    if (rc == 0)
        rc = importiSNS(c, p);
    if (rc == 0)
        rc = importPortOption(c, p);
    int read = 0;
    if (rc == 0)
        rc = importPortEntries(c, p, targetMax, &ConfigFileImportQV700::importTarget, &read);
    if (rc != 0)
        return rc;
    // Target 0 must be valid in the file; without it the port fails with kNoTargetZero.
    if (fileTargets->ctl[c].port[p].target[0].target_valid == 0)
        return kNoTargetZero;
    // As with host groups, the end-of-list line is read only when the list filled all targetMax
    // entries.
    if (read == targetMax)
        rc = importTargetListEnd();
    if (rc == 0)
        rc = importTargetSecurity(c, p);
    if (rc == 0)
        rc = importInitiator(c, p);
    return rc;
}

// ---------------------------------------------------------------------------
// Mapping guard

int ConfigFileImportQV700::getMappingGuardList(bool *any) {
    *any = false;
    // As in the QV600 reader, a non-zero version check ends with success and any false.
    if (checkMappingGuardSupportVersion(unit, false) != 0)
        return 0;
    std::unique_ptr<StructConverter> conv(MappingGuardConverter::create(unit, guardList.get()));
    null_check(conv.get());
    const int rc = unit->modeSense(conv.get(), -1);
    if (rc != 0)
        return rc;
    const int lus = boundedCount(unit->getMaxLU(), QV_MAPGUARD_LUS);
    // The scan stops at the first guarded LU among the unit's LUs, capped at QV_MAPGUARD_LUS.
    for (int n = 0; n < lus; ++n) {
        if (guardList->lumap_guard[n] == 1) {
            *any = true;
            break;
        }
    }
    return 0;
}

int ConfigFileImportQV700::getMappingList() {
    std::unique_ptr<StructConverter> conv(
        LuMappingListConverter::create(unit, arrayMapping.get(), 1, unitCondition.get()));
    null_check(conv.get());
    return unit->modeSense(conv.get(), -1);
}

int ConfigFileImportQV700::checkMappingInfo() {
    if (arrayMapping->mapping_mode == 0 && fileMapping->mapping_mode == 0)
        return 0;
    // Any non-zero mapping mode on the array counts as on here, not only 1.
    if (arrayMapping->mapping_mode != 0 && fileMapping->mapping_mode == 0) {
        apiErrorPut(kMappingGuard, "%s", "Mapping Guard Check Error (MappingMode:ON->OFF)");
        return kMappingGuard;
    }
    // Groups are capped at QV_LUMAP_GROUPS and controllers at QV_LUMAP_CTLS, so the indexes stay
    // inside the mapping records.
    const int groups = boundedCount(hgCount, QV_LUMAP_GROUPS);
    const int ports = boundedCount(portCount, QV_LUMAP_PORTS);
    for (int c = 0; c < ctlCount && c < QV_LUMAP_CTLS; ++c)
        for (int p = 0; p < ports; ++p)
            for (int k = 0; k < groups; ++k)
                for (int h = 0; h < QV_LUMAP_HLUNS; ++h) {
                    const int rc = checkMappingInfoDetail_1(c, p, k, h);
                    if (rc != 0)
                        return rc;
                }
    return 0;
}

namespace {

// Guarded only for an LU from 0 to QV_MAPGUARD_LUS - 1 whose guard entry is exactly 1.
bool guarded(const MappingGuardList &list, int lu) {
    return lu >= 0 && lu < QV_MAPGUARD_LUS && list.lumap_guard[lu] == 1;
}

}  // namespace

int ConfigFileImportQV700::checkMappingGuard(int c, int p, int k, int h, bool keepSame) {
    const int a = arrayMapping->ctl[c].port[p].hg[k].lu[h];
    const int f = fileMapping->ctl[c].port[p].hg[k].lu[h];
    // A guarded array LU may stay only when keepSame is set and the file keeps it; a guarded LU in
    // the file is refused whatever the array's mode. For example, array 7 (guarded) and file kNoLu
    // fail on this first test.
    if (arrayMapping->mapping_mode != 0 && a != kNoLu && guarded(*guardList, a)) {
        if (keepSame && a == f)
            return 0;
        apiErrorPut(kMappingGuard,
                    "Mapping Guard Check Error (QV:[%d][%d][%d][%d]=%d -> File:[%d])", c, p, k, h,
                    a, f);
        return kMappingGuard;
    }
    if (f != kNoLu && guarded(*guardList, f)) {
        apiErrorPut(kMappingGuard,
                    "Mapping Guard Check Error (File:[%d][%d][%d][%d]=%d <- QV:[%d])", c, p, k, h,
                    f, a);
        return kMappingGuard;
    }
    return 0;
}
