// The configuration list reader of QV600 arrays: the unit-configuration
// check, the mapping guard and the import with its writes in order.
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/param/PageField.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/configfiles/ConfigFileImportQV600.h"
#include "features/configfiles/ConfigListFile.h"
#include "features/configfiles/SecurityRestore.h"
#include "features/host/HGParameterTables.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/LuMapping.h"
#include "features/host/MappingGuardConverter.h"
#include "features/host/PortOptionConverter.h"
#include "features/host/WWNHGInformationConverter.h"
#include "features/host/WWNInformationConverter.h"
#include "features/common/UnitConditionConverter.h"
#include "features/status/UnitInformationConverter.h"

using namespace configlist;

namespace {

// One read (write false) or write of a converter through the unit's current
// controller; the converter is deleted after its run.
int run(Unit *unit, StructConverter *created, bool write) {
    // The unique_ptr takes the converter over before the call, so it is deleted on every way out
    // of run, a thrown exception included.
    null_check(created);
    std::unique_ptr<StructConverter> converter(created);
    // A true write flag sends the converter to modeSelect and false to modeSense; both get -1 as
    // their second argument, and their result is returned unchanged.
    return write ? unit->modeSelect(converter.get(), -1) : unit->modeSense(converter.get(), -1);
}

// Only the two controller separators match, each by a full string compare, so a line that merely
// starts like one is not taken for a separator.
bool isControllerSeparator(const char *name) {
    return std::strcmp(name, kControllerSeparators[0]) == 0 ||
           std::strcmp(name, kControllerSeparators[1]) == 0;
}

// True for any of the port separators, found by comparing each one in turn.
bool isPortSeparator(const char *name) {
    for (const char *separator : kPortSeparators) {
        if (std::strcmp(name, separator) == 0)
            return true;
    }
    return false;
}

}  // namespace

// ---- Unit-configuration check ----

int ConfigFileImportQV600::checkUnitConfig(const char *path) {
    // The file is opened only when the token cutter has none yet; readAndParse opens it before
    // calling here, so in that path the branch is passed over.
    if (tokenCutter->getFilePointer() == nullptr) {
        const int rc = openFile(path);
        if (rc != 0)
            return rc;
    }
    // Each cell starts at 0xFF and only the ports the unit has are set to 0. For example, with
    // getMaxPort() of 2, cells [c][2] and [c][3] stay 0xFF, and compareUnitConfig then expects the
    // array's table to hold the same value there.
    char table[2][4];
    std::memset(table, 0xFF, sizeof table);
    const int ports = boundedCount(unit->getMaxPort(), 4);
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < ports; ++p)
            table[c][p] = 0;
    // Set to 0x80 only when the second controller's separator is found, to be compared with the
    // 0x80 bit of the array's controller condition.
    unsigned char flag = 0;
    // The check reads from the first line, whatever the import had read before; the kept lines are
    // collected only when the rewind succeeded.
    int rc = tokenCutter->rewind();
    // The import reads the same file from its start: the lines the check
    // reads are given to it again rather than cut twice.
    if (rc == 0)
        keepLines();
    if (rc == 0)
        rc = getUnitConfig(&flag, table);
    // rewindKept runs whatever the scan returned, so the file is back at its start for the import;
    // its result only takes the place of rc when the scan succeeded, so the first error is the one
    // returned.
    const int again = rewindKept();
    if (rc == 0)
        rc = again;
    if (rc == 0)
        rc = compareUnitConfig(flag, table);
    return rc;
}

// The head lines are checked first, then the scan visits up to two controllers with up to four
// ports each. It stops as soon as a line read reports non-zero, and scanEnded turns that last
// status into the result.
int ConfigFileImportQV600::getUnitConfig(unsigned char *flag, char table[2][4]) {
    int rc = importHeadInfo();
    if (rc != 0)
        return rc;
    int ended = getLine();
    for (int c = 0; c < 2 && ended == 0; ++c) {
        // The result of getCtlConfig is not checked; only the ended status it sets stops the scan.
        getCtlConfig(c, flag, &ended);
        for (int p = 0; p < 4 && ended == 0; ++p)
            getPortConfig(c, p, table, &ended);
    }
    return scanEnded(ended);
}

int ConfigFileImportQV600::getCtlConfig(int c, unsigned char *flag, int *ended) {
    // beyond tells getScanLine whether this controller lies past the sections the import reads.
    const bool beyond = pastImportedSections(c, -1, unitCondition.get(), false);
    // Lines are passed over until a controller separator or the end of the lines.
    while (!isControllerSeparator(itemName)) {
        if ((*ended = getScanLine(beyond)) != 0)
            return 0;
    }
    // A separator of the other controller is left as the current line. For example, a file with
    // only the second controller's separator makes c == 0 match nothing; its ports return at once
    // on that separator, and c == 1 then matches and sets the flag.
    if (std::strcmp(itemName, kControllerSeparators[c]) == 0) {
        if (c == 1)
            *flag = 0x80;
        *ended = getLine();
    }
    return 0;
}

// A controller separator reached before any port separator means this port is absent from the
// file, and the line is left for the next controller.
int ConfigFileImportQV600::getPortConfig(int c, int p, char table[2][4], int *ended) {
    const bool beyond = pastImportedSections(c, p, unitCondition.get(), false);
    while (!isPortSeparator(itemName)) {
        if (isControllerSeparator(itemName))
            return 0;
        if ((*ended = getScanLine(beyond)) != 0)
            return 0;
    }
    // Another port's separator stays the current line for a later p; a match marks the port as
    // mounted in the file with 2.
    if (std::strcmp(itemName, kPortSeparators[p]) == 0) {
        table[c][p] = 2;
        *ended = getLine();
    }
    return 0;
}

int ConfigFileImportQV600::compareUnitConfig(unsigned char flag, char table[2][4]) {
    // The 0x80 bit of the array's controller condition must agree with whether the file holds the
    // second controller.
    if ((flag & 0x80) != (unitCondition->controller_condition & 0x80))
        return kFileUnitConfigMismatch;
    char array[2][4];
    std::memset(array, 0xFF, sizeof array);
    // The array's port table starts at 0xFF like the file's, so only cells that setPortConfig
    // writes can differ; its return value is not checked here.
    setPortConfig(unit, unitCondition.get(), array);
    // With no second controller in the file, only the first controller's ports are compared.
    const int ctls = (flag & 0x80) != 0 ? 2 : 1;
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < 4; ++p) {
            if (table[c][p] != array[c][p])
                return kFileUnitConfigMismatch;
        }
    }
    return 0;
}

// ---- Mapping guard ----

int ConfigFileImportQV600::luAt(const LuMapping &m, int c, int p, int k, int h) {
    // No bounds are checked here: c, p, k and h must lie inside the LuMapping arrays.
    return m.ctl[c].port[p].hg[k].lu[h];
}

bool ConfigFileImportQV600::guarded(int lu) const {
    // An LU counts as guarded only when it lies within 0 to QV_MAPGUARD_LUS - 1 and its guard
    // entry is exactly 1, so negative values and kNoLu-like values outside that range are never
    // guarded.
    return lu >= 0 && lu < QV_MAPGUARD_LUS && guardList->lumap_guard[lu] == 1;
}

int ConfigFileImportQV600::getMappingGuardList(bool *any) {
    *any = false;
    // A non-zero result from the version check ends with success and any still false, so no guard
    // check follows.
    if (checkMappingGuardSupportVersion(unit, false) != 0)
        return 0;
    const int rc = run(unit, MappingGuardConverter::create(unit, guardList.get()), false);
    if (rc != 0)
        return rc;
    const int lus = boundedCount(unit->getMaxLU(), QV_MAPGUARD_LUS);
    // The loop stops at the first guarded LU found among the unit's LUs.
    for (int lu = 0; lu < lus && !*any; ++lu)
        *any = guardList->lumap_guard[lu] == 1;
    return 0;
}

// The array's current LU mapping is read (mode 1) into arrayMapping, which checkMappingGuard
// compares with the file's.
int ConfigFileImportQV600::getMappingList() {
    return run(unit,
               LuMappingListConverter::create(unit, arrayMapping.get(), 1, unitCondition.get()),
               false);
}

int ConfigFileImportQV600::checkMappingInfo() {
    // With mapping mode off on both sides, no entry is checked.
    if (arrayMapping->mapping_mode == 0 && fileMapping->mapping_mode == 0)
        return 0;
    // Turning mapping mode off while the array has it on is refused outright, before any entry is
    // looked at.
    if (arrayMapping->mapping_mode == 1 && fileMapping->mapping_mode == 0) {
        apiErrorPut(kCfgMappingGuard, "%s", "Mapping Guard Check Error (MappingMode:ON->OFF)");
        return kCfgMappingGuard;
    }
    // Each count is capped by the size of its mapping array, so the loops stay inside the records
    // whatever the unit reports.
    const int ports = boundedCount(portCount, QV_LUMAP_PORTS);
    const int groups = boundedCount(hgCount, QV_HG_GROUPS);
    for (int c = 0; c < ctlCount && c < 2; ++c)
        for (int p = 0; p < ports; ++p)
            for (int k = 0; k < groups; ++k)
                for (int h = 0; h < QV_LUMAP_HLUNS; ++h) {
                    const int rc = checkMappingInfoDetail_1(c, p, k, h);
                    if (rc != 0)
                        return rc;
                }
    return 0;
}

// When the array's mapping mode is on and its LU at this place is guarded, the change is refused
// unless keepSame is set and the file keeps the same LU. A guarded LU in the file is refused in
// any mode. For example, with LU 5 guarded, array 5 and file 5 with keepSame true pass, while
// array 3 and file 5 fail on the second test.
int ConfigFileImportQV600::checkMappingGuard(int c, int p, int k, int h, bool keepSame) {
    const int cur = luAt(*arrayMapping, c, p, k, h);
    const int file = luAt(*fileMapping, c, p, k, h);
    if (arrayMapping->mapping_mode == 1 && cur != kNoLu && guarded(cur)) {
        if (keepSame && cur == file)
            return 0;
        apiErrorPut(kCfgMappingGuard,
                    "Mapping Guard Check Error (QV:[%d][%d][%d][%d]=%d -> File:[%d])", c, p, k,
                    h, cur, file);
        return kCfgMappingGuard;
    }
    if (file != kNoLu && guarded(file)) {
        apiErrorPut(kCfgMappingGuard,
                    "Mapping Guard Check Error (File:[%d][%d][%d][%d]=%d <- QV:[%d])", c, p, k,
                    h, file, cur);
        return kCfgMappingGuard;
    }
    return 0;
}

// ---- The import ----

int ConfigFileImportQV600::readArrayState() {
    // The port options and the array's host-group options, as the list's
    // writer reads them.
    int rc = run(unit,
                 PortOptionFileConverterQV600::create(unit, portOption.get(), arrayHgOption.get(),
                                                      1, nullptr),
                 false);
    // arrayRead records only whether the port and host-group options were read; heldOptions
    // returns nothing while it is false.
    arrayRead = rc == 0;
    if (rc == 0)
        rc = run(unit, UnitInformationConverter::create(unit, unitInformation.get()), false);
    if (rc == 0)
        rc = run(unit, UnitConditionConverterEx::create(unit, unitCondition.get()), false);
    return rc;
}

// held stays null when the array's options were not read or the group is not valid on the array;
// the host-group list is read at most once per import.
int ConfigFileImportQV600::heldOptions(int c, int p, int k, const HGOptionInfo **held) {
    *held = nullptr;
    if (!arrayRead)
        return 0;
    if (!heldGroupsRead) {
        // The host groups as the list's writer reads them.
        const int rc = run(unit, HostGroupConverter::createHGList(unit, arrayHgList.get()), false);
        if (rc != 0)
            return rc;
        heldGroupsRead = true;
    }
    if (arrayHgList->ctl[c].port[p].hg[k].valid != 0)
        *held = &arrayHgOption->ctl[c].port[p].hg[k];
    return 0;
}

int ConfigFileImportQV600::writeRecords() {
    UnitCondition *cond = unitCondition.get();
    // The LUN-management and fibre-security settings are kept before the writes and restored only
    // when one of them fails.
    SecurityRestore security(unit, cond,
                             SecurityRestore::kLunManagement | SecurityRestore::kFibreSecurity);
    int rc = security.keep();
    if (rc != 0)
        return rc;
    // The writes run in order and the first failure stops the rest: the WWN host-group records are
    // written from clearWwn, all host groups are deleted, and then the file's groups, options,
    // mapping and WWN records are written.
    if (rc == 0)
        rc = run(unit,
                 WWNHGInformationConverter::create(unit, clearWwn.get(),
                                                   WWNHGInformationConverter::kWrite, cond),
                 true);
    if (rc == 0)
        rc = run(unit, HostGroupConverter::createHGAllDelete(unit), true);
    if (rc == 0)
        rc = run(unit, HostGroupConverter::createHGListCreate(unit, hgList.get(), cond), true);
    if (rc == 0)
        rc = run(unit,
                 PortOptionFileConverterQV600::create(unit, portOption.get(), hgOption.get(), 2,
                                                      cond),
                 true);
    if (rc == 0)
        rc = run(unit, LuMappingListConverter::create(unit, fileMapping.get(), 2, cond), true);
    if (rc == 0)
        rc = run(unit, WWNInformationConverter::create(unit, wwnInformation.get(), cond), true);
    if (rc == 0)
        rc = run(unit,
                 WWNHGInformationConverter::create(unit, fileWwn.get(),
                                                   WWNHGInformationConverter::kWrite, cond),
                 true);
    // Only the security settings are restored; the writes that had already succeeded stay on the
    // array.
    if (rc != 0)
        security.restore();
    return rc;
}

int ConfigFileImportQV600::readAndParse(Unit *u, const char *path) {
    unit = u;
    // Both LU-count members get the same value.
    maxLu = u->getMaxLU();
    maxLU = maxLu;
    // initializeStruct runs before the array is read, so the reads fill records cleared for this
    // run.
    initializeStruct();
    int rc = readArrayState();
    if (rc == 0)
        rc = openFile(path);
    if (rc == 0) {
        // Two controllers are always assumed here; portCount is capped at QV_HG_PORTS.
        ctlCount = 2;
        portCount = boundedCount(unit->getMaxPort(), QV_HG_PORTS);
        rc = checkUnitConfig(path);
    }
    if (rc == 0)
        rc = importHeadInfo();
    // The parameter IDs are set only when revisionAtLeast accepts the given revision.
    if (rc == 0 && revisionAtLeast("x6x5"))
        rc = setParamID(0, paramId.get());
    if (rc == 0)
        rc = importStructData();
    return rc;
}

int ConfigFileImportQV600::getConfigData(Unit *u, const char *path) {
    int rc = readAndParse(u, path);
    if (rc == 0) {
        bool any = false;
        rc = getMappingGuardList(&any);
        // The array's mapping is read and checked only when at least one LU is guarded.
        if (rc == 0 && any) {
            rc = getMappingList();
            if (rc == 0)
                rc = checkMappingInfo();
        }
    }
    if (rc == 0)
        rc = writeRecords();
    // The file is closed on every return, but not when an exception leaves the method.
    tokenCutter->fileClose();
    return rc;
}
