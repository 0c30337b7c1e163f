// The QV700 configuration list import as a whole: the array reads, the
// file's two passes and checks, then the writes in their fixed order. When
// a write fails after security settings were changed or the WWN tables
// cleared, the settings the import kept are written back (best effort: the
// target security of every port switched, the LUN management through
// SecurityRestore) and the first failure's code is returned.
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/param/PageField.h"
#include "core/param/StructConverter.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ConfigFileImportQV700.h"
#include "features/host/HGParameterTables.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/HostGroupOptionConverter.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/LuMapping.h"
#include "features/host/PortOptionConverter.h"
#include "features/host/QViSCSIInitiatorConverter.h"
#include "features/host/QViSCSIPortInformationConverter.h"
#include "features/host/QViSCSITargetConverter.h"
#include "features/host/WWNHGInformationConverter.h"
#include "features/host/iSNSPingConverters.h"
#include "features/common/UnitConditionConverter.h"
#include "features/status/UnitInformationConverter.h"

namespace {

// Takes ownership of the converter a create call returns and applies null_check to it first. It
// runs the read through modeSense with -1, and the unique_ptr deletes the converter on return, or
// if modeSense throws.
int sense(Unit *unit, StructConverter *created) {
    null_check(created);
    std::unique_ptr<StructConverter> converter(created);
    return unit->modeSense(converter.get(), -1);
}

// The write counterpart of sense: the same ownership and null_check, with the converter passed to
// modeSelect.
int select(Unit *unit, StructConverter *created) {
    null_check(created);
    std::unique_ptr<StructConverter> converter(created);
    return unit->modeSelect(converter.get(), -1);
}

// The filePortKind value that iscsiPortOfFile takes as an iSCSI port of the file.
constexpr int kIscsiKind = 3;

}  // namespace

// The three array reads stop at the first non-zero code, and openFile is reached only when all
// three succeed. The pre-scan runs before the array's targets and host-group options are read, so
// a file whose layout differs from the array is refused before those reads.
int ConfigFileImportQV700::readConfigFile(const char *path) {
    // Step 2: the array's port options, unit information and condition.
    int rc = sense(unit, PortOptionConverter::create(unit, portOption.get(), nullptr));
    if (rc == 0)
        rc = sense(unit, UnitInformationConverter::create(unit, unitInformation.get()));
    if (rc == 0)
        rc = sense(unit, UnitConditionConverterEx::create(unit, unitCondition.get()));
    if (rc != 0)
        return rc;
    // One open file serves the pre-scan and the main pass.
    rc = openFile(path);
    if (rc != 0)
        return rc;
    rc = checkUnitConfig2();
    if (rc != 0)
        return rc;
    // Only an iSCSI-connected array fills arrayTargets. Otherwise it keeps the start values
    // initializeStruct gave it, so every target_valid there reads 0.
    if (unit->getiSCSIConnect() == 1) {
        rc = getQViSCSITargetInformationAll(unit, arrayTargets.get());
        if (rc != 0)
            return rc;
    }
    // Set before importHeadInfo, so the head and the main pass walk 2 controllers and the array's
    // port count bounded by QV_HG_PORTS.
    ctlCount = 2;
    portCount = boundedCount(unit->getMaxPort(), QV_HG_PORTS);
    rc = importHeadInfo();
    if (rc == 0)
        rc = sense(unit, HostGroupOptionConverter::create(unit, hgOption.get(), 1, nullptr));
    if (rc == 0)
        rc = setParamID_qv700(unit, 0, paramId.get());
    // Set only when every array read succeeded, and before importStructData, so arrayHolds can
    // answer from the array during the main pass. The parse pass through useParseUnit never sets
    // it.
    arrayRead = rc == 0;
    if (rc == 0)
        rc = importStructData();
    return rc;
}

int ConfigFileImportQV700::arrayHolds(int c, int p, int slot, bool *holds) {
    *holds = false;
    if (!arrayRead)
        return 0;
    // A slot outside the QV_ISCSI_* bounds counts as not held rather than being read.
    if (targetWords(c, p)) {
        // The targets, read before the list.
        *holds = c < QV_ISCSI_CTLS && p < QV_ISCSI_PORTS && slot < QV_ISCSI_TARGETS &&
                 arrayTargets->ctl[c].port[p].target[slot].target_valid != 0;
        return 0;
    }
    // The host-group list is read once, and only for a fibre-connected array. A failed read leaves
    // heldGroupsRead false, so the next call tries again. Without a fibre connection, arrayHgList
    // keeps its start values and every slot reads as not held.
    if (!heldGroupsRead && unit->getFibreConnect() == 1) {
        // The host groups as the list's writer reads them.
        const int rc = sense(unit, HostGroupConverter::createHGList(unit, arrayHgList.get()));
        if (rc != 0)
            return rc;
        heldGroupsRead = true;
    }
    *holds = arrayHgList->ctl[c].port[p].hg[slot].valid != 0;
    return 0;
}

int ConfigFileImportQV700::readAndCheck(const char *path) {
    int rc = readConfigFile(path);
    if (rc != 0)
        return rc;
    // The mapping list is read and compared only when getMappingGuardList reports at least one
    // guard.
    bool any = false;
    rc = getMappingGuardList(&any);
    if (rc == 0 && any) {
        rc = getMappingList();
        if (rc == 0)
            rc = checkMappingInfo();
    }
    // The LUN-management security and WWNs the writes will replace, kept to
    // be put back should a later write fail.
    if (rc == 0 && unit->getFibreConnect() == 1) {
        // Created only after every check passed, so a refused file keeps nothing. restoreSecurity
        // acts on it only when it exists and kept() holds.
        fibreSecurity.reset(
            new SecurityRestore(unit, unitCondition.get(), SecurityRestore::kLunManagement));
        rc = fibreSecurity->keep();
    }
    return rc;
}

void ConfigFileImportQV700::useParseUnit(Unit *u, const UnitCondition &condition,
                                         const HGParameterID *ids,
                                         const HGOptionValidIndex &valid) {
    // Fills the records as the array reads would, so parseOpenFile runs with no array I/O. A null
    // ids leaves paramId as initializeStruct set it, and arrayRead is not set here.
    unit = u;
    initializeStruct();
    *unitCondition = condition;
    if (ids != nullptr)
        *paramId = *ids;
    hgOption->valid_index = valid;
    ctlCount = 2;
    portCount = boundedCount(unit->getMaxPort(), QV_HG_PORTS);
}

int ConfigFileImportQV700::parseOpenFile() {
    // The file must already be open, since no openFile call is made here. This is the order
    // readConfigFile uses, without the array reads between the steps.
    int rc = checkUnitConfig2();
    if (rc == 0)
        rc = importHeadInfo();
    if (rc == 0)
        rc = importStructData();
    return rc;
}

// The three apply steps run in order, each only while rc is 0. Any failure, including one from
// readAndCheck, leads to restoreSecurity. The file is closed and arrayTargets wiped on success and
// on failure alike.
int ConfigFileImportQV700::getConfigData(Unit *u, const char *path) {
    unit = u;
    initializeStruct();
    int rc = readAndCheck(path);
    if (rc == 0 && unit->getiSCSIConnect() == 1)
        rc = applyISCSIPorts();
    if (rc == 0)
        rc = applyFibreAndOptions();
    if (rc == 0 && unit->getiSCSIConnect() == 1)
        rc = applyTargetSecurity();
    if (rc != 0)
        restoreSecurity();
    tokenCutter->fileClose();
    wipeSecret(arrayTargets.get(), sizeof *arrayTargets);
    return rc;
}

int ConfigFileImportQV700::applyISCSIPorts() {
    // switchSecurity true turns target security on for every iSCSI port of the file before its
    // targets are rewritten. applyTargetSecurity later writes the file's values.
    return writeISCSISteps(iscsiPort.get(), isns.get(), true, fileTargets.get(),
                           fileInitiators.get());
}

bool ConfigFileImportQV700::iscsiPortOfFile(int c, int p) const {
    // Ports are bounded by portCount as well. With portCount 2, port 3 is never an iSCSI port of
    // the file, even when filePortKind[0][3] is 3.
    return c >= 0 && c < QV_ISCSI_CTLS && p >= 0 && p < boundedCount(portCount, QV_ISCSI_PORTS) &&
           filePortKind[c][p] == kIscsiKind;
}

int ConfigFileImportQV700::writeISCSISteps(QViSCSIPortInformation *ports,
                                           QViSNSInformation *isnsInfo, bool switchSecurity,
                                           QViSCSITargetInformationAll *targets,
                                           QViSCSIInitiatorInformationAll *initiators) {
    int rc = 0;
    // A null record skips its step, so callers can leave out the sections they do not apply.
    if (ports != nullptr)
        rc = select(unit, QViSCSIPortInformationConverter::create(unit, ports));
    if (rc == 0 && isnsInfo != nullptr)
        rc = select(unit, QViSNSInformationConverter::create(unit, isnsInfo));
    // Target security on for every iSCSI port of the file, the array's kept.
    for (int c = 0; rc == 0 && switchSecurity && c < QV_ISCSI_CTLS; ++c) {
        for (int p = 0; rc == 0 && p < QV_ISCSI_PORTS; ++p) {
            if (!iscsiPortOfFile(c, p))
                continue;
            // The flag and the array's value are stored before the select. If this write fails,
            // restoreSecurity still writes back the kept value for this port.
            securityTouched = true;
            savedTargetSecurity[c][p] = arrayTargets->ctl[c].port[p].security;
            targetSecuritySwitched[c][p] = true;
            rc = select(unit, QViSCSITargetConverter::createTgSecurity(unit, c, p, 1));
        }
    }
    // Every target of the port deleted (target 0 always), then created.
    const int slots = boundedCount(getiSCSITargetMaxCount(unit), QV_ISCSI_TARGETS);
    for (int c = 0; rc == 0 && targets != nullptr && c < QV_ISCSI_CTLS; ++c) {
        for (int p = 0; rc == 0 && p < QV_ISCSI_PORTS; ++p) {
            if (!iscsiPortOfFile(c, p))
                continue;
            DeleteiSCSITarget &del = deleteTargets[c][p];
            // deleteTargets is a member, so the bits from an earlier port or call are cleared
            // before this port's are set.
            std::memset(&del, 0, sizeof del);
            del.delete_target[0] = 1;
            // Example: with slots 4 and targets 0 and 2 valid in the array, delete_target[0] and
            // [2] are 1. Index 0 is set whether or not it is valid.
            for (int t = 1; t < slots; ++t) {
                if (arrayTargets->ctl[c].port[p].target[t].target_valid != 0)
                    del.delete_target[t] = 1;
            }
            rc = select(unit, QViSCSITargetConverter::createTgDelete(unit, c, p, &del));
            // The port's targets are created only after its delete succeeded, and each port
            // finishes both writes before the next port begins.
            if (rc == 0)
                rc = select(unit, QViSCSITargetConverter::createTgCreatePort(
                                      unit, c, p, &targets->ctl[c].port[p]));
        }
    }
    // Initiators cleared, then the record's registered.
    for (int c = 0; rc == 0 && initiators != nullptr && c < QV_ISCSI_CTLS; ++c) {
        for (int p = 0; rc == 0 && p < QV_ISCSI_PORTS; ++p) {
            if (!iscsiPortOfFile(c, p))
                continue;
            // clearInitiators is written first and the port's own entry second. A failure of the
            // first skips the second and every later port.
            rc = select(unit, QViSCSIInitiatorInfomationConverter::create(unit, c, p,
                                                                          clearInitiators.get()));
            if (rc == 0)
                rc = select(unit, QViSCSIInitiatorInfomationConverter::create(
                                      unit, c, p, &initiators->ctl[c].port[p]));
        }
    }
    return rc;
}

int ConfigFileImportQV700::applyFibreAndOptions() {
    // Set before the first write, so a failure even of the WWN clear below lets restoreSecurity
    // write back the LUN management.
    securityTouched = true;
    int rc = 0;
    if (unit->getFibreConnect() == 1) {
        // For fibre arrays, the WWN tables are cleared and every host group deleted before the
        // file's host-group list is created. The file's WWNs are written last, after the options
        // and the mapping.
        rc = select(
            unit, WWNHGInformationConverter::create(unit, clearWwn.get(), 2, unitCondition.get()));
        if (rc == 0)
            rc = select(unit, HostGroupConverter::createHGAllDelete(unit));
        if (rc == 0)
            rc = select(unit, HostGroupConverter::createHGListCreate(unit, hgList.get(),
                                                                     unitCondition.get()));
    }
    // A 0 from revCheck_iSCSILoginExpand selects separate port-option and host-group-option writes
    // and setLuMappingListInformation for the mapping. Otherwise one combined option converter and
    // LuMappingListConverter are used.
    const bool extendedLogin = revCheck_iSCSILoginExpand(unit, false) == 0;
    if (rc == 0) {
        if (extendedLogin) {
            rc = select(unit,
                        PortOptionConverter::create(unit, portOption.get(), unitCondition.get()));
            if (rc == 0)
                rc = select(unit, HostGroupOptionConverter::create(unit, hgOption.get(), 2,
                                                                   unitCondition.get()));
        } else {
            rc = select(unit, PortOptionFileConverterQV700::create(
                                  unit, portOption.get(), hgOption.get(), 2, unitCondition.get()));
        }
    }
    if (rc == 0) {
        if (extendedLogin)
            rc = setLuMappingListInformation(unit, fileMapping.get(), true, true);
        else
            rc = select(unit, LuMappingListConverter::create(unit, fileMapping.get(), 2,
                                                             unitCondition.get()));
    }
    if (rc == 0 && unit->getFibreConnect() == 1)
        rc = select(unit,
                    WWNHGInformationConverter::create(unit, fileWwn.get(), 2, unitCondition.get()));
    return rc;
}

int ConfigFileImportQV700::applyTargetSecurity() {
    return writeTargetSecurity(false);
}

int ConfigFileImportQV700::writeTargetSecurity(bool saved) {
    for (int c = 0; c < QV_ISCSI_CTLS; ++c) {
        for (int p = 0; p < QV_ISCSI_PORTS; ++p) {
            // Stops at the first failed write. Ports already written have their flag cleared, so
            // restoreSecurity leaves them alone, while ports not yet reached keep their flag and
            // get the array's value back.
            if (!iscsiPortOfFile(c, p))
                continue;
            const int value =
                saved ? savedTargetSecurity[c][p] : fileTargets->ctl[c].port[p].security;
            const int rc = select(unit, QViSCSITargetConverter::createTgSecurity(
                                            unit, c, p, static_cast<unsigned int>(value)));
            if (rc != 0)
                return rc;
            targetSecuritySwitched[c][p] = false;  // the value wanted is in place
        }
    }
    return 0;
}

void ConfigFileImportQV700::restoreSecurity() {
    // Only ports below portCount, bounded by QV_ISCSI_PORTS, are visited, and only those flagged
    // as switched.
    const int ports = boundedCount(portCount, QV_ISCSI_PORTS);
    for (int c = 0; c < QV_ISCSI_CTLS; ++c) {
        for (int p = 0; p < ports; ++p) {
            if (!targetSecuritySwitched[c][p])
                continue;
            const int rc =
                select(unit, QViSCSITargetConverter::createTgSecurity(
                                 unit, c, p, static_cast<unsigned int>(savedTargetSecurity[c][p])));
            // A failed write is logged with its code and the loop goes on to the next port. The
            // flag is cleared either way, so a second call writes nothing again.
            if (rc != 0)
                apiTraceOut("target security of CTL %d, Port %d not restored: 0x%08X", c, p,
                            static_cast<unsigned int>(rc));
            targetSecuritySwitched[c][p] = false;
        }
    }
    // The LUN management only once a write that changes it has begun.
    if (securityTouched && fibreSecurity && fibreSecurity->kept())
        fibreSecurity->restore();
}
