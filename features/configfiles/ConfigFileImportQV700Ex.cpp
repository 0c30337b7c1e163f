// The differential configuration list import of QV700 arrays.
#include "features/configfiles/ConfigFileImportQV700Ex.h"

#include <cstring>
#include <new>

#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HostGroupOptionConverter.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/LuMapping.h"
#include "features/host/PortOptionConverter.h"
#include "features/host/QViSCSITargetConverter.h"

using configdiff::kCreate;
using configdiff::kDelete;
using configdiff::run;

namespace {

// One byte per target slot, for 2 controllers and 4 ports, addressed through targetEntry.
constexpr int kTargetCompareSize = 2 * 4 * QV_ISCSI_TARGETS;
// The filePortKind value that diffPort takes as a fibre port, matching targetWords, where kind 1
// means host-group words.
constexpr int kFibreKind = 1;

// Runs a converter already made (restraints called on it) and deletes it.
template <typename Converter>
int runMade(Unit *unit, Converter *made) {
    null_check(made);
    std::unique_ptr<Converter> converter(made);
    return unit->modeSelect(converter.get(), -1);
}

}  // namespace

// The reader stays null for a null unit or a unit of another type, and null_check is applied
// before maxLU is copied from the unit.
ConfigFileImportQV700Ex *ConfigFileImportQV700Ex::create(Unit *unit) {
    ConfigFileImportQV700Ex *reader = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        reader = new (std::nothrow) ConfigFileImportQV700Ex();
    null_check(reader);
    reader->maxLU = unit->getMaxLU();
    return reader;
}

ConfigFileImportQV700Ex::~ConfigFileImportQV700Ex() = default;

int ConfigFileImportQV700Ex::comparedTarget(int c, int p, int t) const {
    // Indexes outside 2 controllers, 4 ports and QV_ISCSI_TARGETS give 0 instead of a read outside
    // lastTargetCompare_.
    if (c < 0 || c > 1 || p < 0 || p > 3 || t < 0 || t >= QV_ISCSI_TARGETS)
        return 0;
    return lastTargetCompare_[c][p][t];
}

bool ConfigFileImportQV700Ex::diffPort(int c, int p) const {
    return p < boundedCount(portCount, QV_HG_PORTS) && filePortKind[c][p] == kFibreKind &&
           isAvailableCtl(c, unit) == 1;
}

bool ConfigFileImportQV700Ex::iscsiDiffPort(int c, int p) const {
    return iscsiPortOfFile(c, p) && isAvailableCtl(c, unit) == 1;
}

unsigned char &ConfigFileImportQV700Ex::targetEntry(int c, int p, int t) {
    // The flat index is (c*4+p)*QV_ISCSI_TARGETS+t. For example, c 1, p 2 and t 3 give
    // 6×QV_ISCSI_TARGETS+3.
    return targetCompare[static_cast<std::size_t>((c * 4 + p) * QV_ISCSI_TARGETS + t)];
}

bool ConfigFileImportQV700Ex::targetChanged(int c, int p, int t) {
    const unsigned char entry = targetEntry(c, p, t);
    // Only a create or delete mark counts as a change. Any other entry leaves the slot as the
    // array holds it.
    return entry == kCreate || entry == kDelete;
}

int ConfigFileImportQV700Ex::getConfigData(Unit *u, const char *path) {
    unit = u;
    initializeStruct();
    int rc = 0;
    // An exception frees the work memory, closes the file, wipes arrayTargets and is thrown on.
    // The normal path closes and wipes the same way.
    try {
        rc = readConfigFile(path);
        if (rc == 0)
            rc = setConfigData_LUNMan();
    } catch (...) {
        LUNMan_freeMemory();
        tokenCutter->fileClose();
        wipeSecret(arrayTargets.get(), sizeof *arrayTargets);
        throw;
    }
    tokenCutter->fileClose();
    wipeSecret(arrayTargets.get(), sizeof *arrayTargets);
    return rc;
}

int ConfigFileImportQV700Ex::setConfigData_LUNMan() {
    // Every per-call choice and flag is reset here, so a second import on the same reader starts
    // with no record chosen. targetMax is recomputed only for an iSCSI-connected array.
    LUNMan_freeMemory();
    resetHgWork();
    applyIscsiPort = nullptr;
    applyIsns = nullptr;
    applyTargets = nullptr;
    applyInitiators = nullptr;
    targetDiffer = 0;
    targetSecuritySwitch = 0;
    targetSecurityRestore = 0;
    std::memset(lastTargetCompare_, 0, sizeof lastTargetCompare_);
    if (unit->getiSCSIConnect() == 1)
        targetMax = boundedCount(getiSCSITargetMaxCount(unit), QV_ISCSI_TARGETS);

    // The array's LU mapping, read once; entries a port walk does not read
    // stay "none" (-1), as after a whole-array read.
    mergeMapping = zeroRecord<LuMapping>();
    int rc = 0;
    if (revCheck_iSCSILoginExpand(unit, false) == 0) {
        std::memset(mergeMapping.get(), 0xFF, sizeof *mergeMapping);
        // The two fields the 0xFF fill would leave set are put back to 0 before the read, so only
        // the read can set them.
        mergeMapping->ctrl_flag = 0;
        mergeMapping->mapping_mode = 0;
        rc = getLuMappingListInformation(unit, mergeMapping.get());
    } else {
        rc = run(unit, LuMappingListConverter::create(unit, mergeMapping.get(), 1, nullptr), false);
    }
    if (rc == 0) {
        *arrayMapping = *mergeMapping;
        if (unit->getFibreConnect() == 1)
            rc = checkConfiguration();
    }
    if (rc == 0 && unit->getiSCSIConnect() == 1)
        rc = checkConfiguration_iSCSI();
    // The guard check runs only when a mapping will be written, and only when some guard exists.
    if (rc == 0 && applyMapping != nullptr) {
        bool any = false;
        rc = getMappingGuardList(&any);
        if (rc == 0 && any)
            rc = checkMappingInfo();
    }
    if (rc == 0)
        rc = settingConfiguration();
    // The work memory is released on every return from here. Exceptions are handled by
    // getConfigData.
    LUNMan_freeMemory();
    return rc;
}

// ---------------------------------------------------------------------------
// iSCSI side: comparison and merges

int ConfigFileImportQV700Ex::checkConfiguration_iSCSI() {
    int rc = checkConfiguration_Target();
    if (rc != 0)
        return rc;
    // When targets differ, the changed slots are merged into the array's records. Otherwise the
    // file's target options and mapping are taken as they are for the sections the file holds.
    if (targetDiffer != 0) {
        if ((rc = makeConfiguration_Target()) != 0 || (rc = makeConfiguration_TargetOpt()) != 0 ||
            (rc = makeConfiguration_TargetMap()) != 0)
            return rc;
    } else {
        if ((inputSection & kSectionTargetOption) != 0) {
            appliedSection |= kSectionTargetOption;
            applyTargets = fileTargets.get();
            takeISCSIPorts(applyHgOption, hgOption.get());
        }
        if ((inputSection & kSectionTargetMapping) != 0) {
            appliedSection |= kSectionTargetMapping;
            takeISCSIPorts(applyMapping, fileMapping.get());
        }
    }
    applySection(kSectionISCSIPort, applyIscsiPort, iscsiPort.get());
    applySection(kSectionISNS, applyIsns, isns.get());
    applySection(kSectionISCSIPortOption, applyPortOption, portOption.get());
    applySection(kSectionInitiators, applyInitiators, fileInitiators.get());
    return makeConfiguration_TargetSec();
}

template <typename Record>
void ConfigFileImportQV700Ex::takeISCSIPorts(Record *&apply, Record *source) {
    // With no record chosen yet, the source becomes the one applied. When the fibre side already
    // chose a different record, only the iSCSI ports taking part in the diff are copied into it,
    // so its fibre ports stay as chosen.
    if (apply == nullptr) {
        apply = source;
        return;
    }
    if (apply == source)
        return;
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < 4; ++p)
            if (iscsiDiffPort(c, p))
                apply->ctl[c].port[p] = source->ctl[c].port[p];
}

int ConfigFileImportQV700Ex::checkConfiguration_Target() {
    // When inputSection has none of this mask's bits, no comparison is made, and targetDiffer
    // stays 0 and mergeTargets empty.
    if ((inputSection & 0xF3377F7FUL) == 0)
        return 0;
    targetCompare.reset(new (std::nothrow) unsigned char[kTargetCompareSize]);
    null_check(targetCompare.get());
    std::memset(targetCompare.get(), 0, kTargetCompareSize);
    mergeTargets = newWipedRecord<QViSCSITargetInformationAll>();
    const int rc = getQViSCSITargetInformationAll(unit, mergeTargets.get());
    if (rc != 0)
        return rc;
    const QViSCSITargetInformationAll &file = *fileTargets;
    const QViSCSITargetInformationAll &array = *mergeTargets;
    // compareEntries fills targetCompare and lastTargetCompare_ for up to targetMax slots of each
    // iSCSI diff port. A true result sets targetDiffer.
    if (configdiff::compareEntries(
            targetCompare.get(), lastTargetCompare_, targetMax,
            [this](int c, int p) { return iscsiDiffPort(c, p); },
            [&file](int c, int p, int t) {
                return file.ctl[c].port[p].target[t].target_valid != 0;
            },
            [&array](int c, int p, int t) {
                return array.ctl[c].port[p].target[t].target_valid != 0;
            }))
        targetDiffer = 1;
    return 0;
}

int ConfigFileImportQV700Ex::makeConfiguration_Target() {
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < 4; ++p) {
            if (!iscsiDiffPort(c, p))
                continue;
            // Starting from the array's targets, only slots marked create or delete take the
            // file's entry. For example, slot 2 marked create gets the file's target, while
            // unmarked slot 0 keeps the array's.
            for (int t = 0; t < targetMax; ++t)
                if (targetChanged(c, p, t))
                    mergeTargets->ctl[c].port[p].target[t] = fileTargets->ctl[c].port[p].target[t];
        }
    applyTargets = mergeTargets.get();
    return 0;
}

int ConfigFileImportQV700Ex::makeConfiguration_TargetOpt() {
    if ((inputSection & kSectionTargetOption) != 0) {
        appliedSection |= kSectionTargetOption;
        takeISCSIPorts(applyHgOption, hgOption.get());
        return 0;
    }
    // The array's host-group options are read only when no merge record exists yet, and a failed
    // read returns before any merge.
    if (!mergeHgOption) {
        mergeHgOption = zeroRecord<HGOption>();
        const int rc = run(
            unit, HostGroupOptionConverter::create(unit, mergeHgOption.get(), 1, nullptr), false);
        if (rc != 0)
            return rc;
    }
    mergeChangedTargets(mergeHgOption.get(), hgOption.get(), applyHgOption,
                        (appliedSection & kSectionHGOption) != 0);
    appliedSection |= kSectionTargetOption;
    return 0;
}

int ConfigFileImportQV700Ex::makeConfiguration_TargetMap() {
    // fibreApplied tells whether applyMapping already points at a record chosen for the fibre
    // ports, which then must only take the iSCSI ports.
    const bool fibreApplied = (appliedSection & kSectionLuMapping) != 0;
    if ((inputSection & kSectionTargetMapping) != 0) {
        appliedSection |= kSectionTargetMapping;
        if (fibreApplied)
            takeISCSIPorts(applyMapping, fileMapping.get());
        else
            applyMapping = fileMapping.get();
        return 0;
    }
    mergeChangedTargets(mergeMapping.get(), fileMapping.get(), applyMapping, fibreApplied);
    appliedSection |= kSectionTargetMapping;
    return 0;
}

template <typename Record>
void ConfigFileImportQV700Ex::mergeChangedTargets(Record *merge, const Record *file, Record *&apply,
                                                  bool fibreApplied) {
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < 4; ++p) {
            if (!iscsiDiffPort(c, p))
                continue;
            // The changed slots' entries go from the file into the merge record. When the fibre
            // side applied another record, the whole port is copied into it; otherwise the merge
            // record itself becomes the one applied.
            for (int t = 0; t < targetMax; ++t)
                if (targetChanged(c, p, t))
                    merge->ctl[c].port[p].hg[t] = file->ctl[c].port[p].hg[t];
            if (fibreApplied && apply != merge)
                apply->ctl[c].port[p] = merge->ctl[c].port[p];
        }
    if (!fibreApplied)
        apply = merge;
}

int ConfigFileImportQV700Ex::makeConfiguration_TargetSec() {
    // With none of the mask's bits applied, or no target merge made, no security switch is
    // planned.
    if ((appliedSection & 0xF3377777U) == 0 || !mergeTargets)
        return 0;
    // Both flags are set together: writeISCSISteps switches the security on, and the reset step
    // later writes back either the file's values or the kept ones.
    if (configdiff::securityOff(*mergeTargets,
                                [this](int c, int p) { return iscsiDiffPort(c, p); })) {
        targetSecuritySwitch = 1;
        targetSecurityRestore = 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Writes

void ConfigFileImportQV700Ex::setMappingMode() {
    const bool fibre = unit->getFibreConnect() == 1;
    const bool iscsi = unit->getiSCSIConnect() == 1;
    const bool fibreMapping = (inputSection & kSectionLuMapping) != 0;
    const bool targetMapping = (inputSection & kSectionTargetMapping) != 0;
    // Example: an array with both connections whose file has only the fibre mapping starts with
    // fromFile false. The file's mode is then taken unless the array's mode is 1, in which case
    // the array's mode stays.
    bool fromFile = (!fibre || fibreMapping) && (!iscsi || targetMapping);
    if (!fromFile && mergeMapping->mapping_mode != 1 &&
        ((fibre && fibreMapping) || (iscsi && targetMapping)))
        fromFile = true;
    if (fromFile) {
        applyMapping->mapping_mode = fileMapping->mapping_mode;
        // A file mode of 1 also sets ctrl_flag to 1. The array's mode never changes ctrl_flag
        // here.
        if (fileMapping->mapping_mode == 1)
            applyMapping->ctrl_flag = 1;
    } else {
        applyMapping->mapping_mode = mergeMapping->mapping_mode;
    }
}

int ConfigFileImportQV700Ex::writeOptions() {
    UnitCondition *cond = unitCondition.get();
    const bool extendedLogin = revCheck_iSCSILoginExpand(unit, false) == 0;
    // The combined converter is used only when both option records are chosen and the extended
    // login check fails. The restraints then keep the sections not applied from being written.
    if (applyPortOption != nullptr && applyHgOption != nullptr && !extendedLogin) {
        PortOptionFileConverterQV700 *both =
            PortOptionFileConverterQV700::create(unit, applyPortOption, applyHgOption, 2, cond);
        null_check(both);
        // Port options are restrained by what the file held (inputSection), while host-group and
        // target options are restrained by what was merged (appliedSection).
        if ((inputSection & kSectionPortOption) == 0)
            both->restraintFibrePort_PortOption();
        if ((inputSection & kSectionISCSIPortOption) == 0)
            both->restraintiSCSIPort_PortOption();
        if ((appliedSection & kSectionHGOption) == 0)
            both->restraintFibrePort_HostGroupOption();
        if ((appliedSection & kSectionTargetOption) == 0)
            both->restraintiSCSIPort_HostGroupOption();
        return runMade(unit, both);
    }
    int rc = 0;
    if (applyPortOption != nullptr) {
        PortOptionConverter *ports = PortOptionConverter::create(unit, applyPortOption, cond);
        null_check(ports);
        if ((inputSection & kSectionPortOption) == 0)
            ports->restraintFibrePort();
        if ((inputSection & kSectionISCSIPortOption) == 0)
            ports->restraintiSCSIPort();
        rc = runMade(unit, ports);
    }
    if (rc == 0 && applyHgOption != nullptr) {
        HostGroupOptionConverter *groups =
            HostGroupOptionConverter::create(unit, applyHgOption, 2, cond);
        null_check(groups);
        if ((appliedSection & kSectionHGOption) == 0)
            groups->restraintFibrePort();
        if ((appliedSection & kSectionTargetOption) == 0)
            groups->restraintiSCSIPort();
        rc = runMade(unit, groups);
    }
    return rc;
}

int ConfigFileImportQV700Ex::writeMapping() {
    if (applyMapping == nullptr)
        return 0;
    // The mode is settled before either write path, and each path writes only the sides recorded
    // in appliedSection.
    setMappingMode();
    const bool fibre = (appliedSection & kSectionLuMapping) != 0;
    const bool iscsi = (appliedSection & kSectionTargetMapping) != 0;
    if (revCheck_iSCSILoginExpand(unit, false) == 0)
        return setLuMappingListInformation(unit, applyMapping, fibre, iscsi);
    LuMappingListConverter *mapping =
        LuMappingListConverter::create(unit, applyMapping, 2, unitCondition.get());
    null_check(mapping);
    if (!fibre)
        mapping->restraintFibrePort();
    if (!iscsi)
        mapping->restraintiSCSIPort();
    return runMade(unit, mapping);
}

int ConfigFileImportQV700Ex::settingConfiguration() {
    const bool fibre = unit->getFibreConnect() == 1;
    const bool iscsi = unit->getiSCSIConnect() == 1;
    int rc = 0;
    // The iSCSI steps come first. The host-group security is switched before the host-group list
    // and finished only after the options and mapping, and the target security is reset last.
    if (iscsi)
        rc = settingConfiguration_iSCSI();
    if (rc == 0 && fibre) {
        rc = switchHgSecurity();
        if (rc == 0)
            rc = writeHgList();
    }
    if (rc == 0)
        rc = writeOptions();
    if (rc == 0)
        rc = writeMapping();
    if (rc == 0 && fibre)
        rc = finishHgSecurity();
    if (rc == 0 && iscsi)
        rc = settingConfiguration_iSCSISecurityReset();
    // Both restores run after any failed step. Each acts only on what its own flags show as
    // switched.
    if (rc != 0) {
        // Each switched port's target and host-group security back.
        restoreSecurity();
        putBackHgSecurity();
    }
    return rc;
}

int ConfigFileImportQV700Ex::settingConfiguration_iSCSI() {
    return writeISCSISteps(applyIscsiPort, applyIsns, targetSecuritySwitch != 0, applyTargets,
                           applyInitiators);
}

int ConfigFileImportQV700Ex::settingConfiguration_iSCSISecurityReset() {
    // When initiators were applied, the file's target security values are written. Otherwise the
    // kept values go back only if the switch was planned, and else nothing is written.
    if (applyInitiators != nullptr)
        return writeTargetSecurity(false);
    if (targetSecurityRestore != 0)
        return writeTargetSecurity(true);
    return 0;
}

void ConfigFileImportQV700Ex::LUNMan_freeMemory() {
    // Releases the host-group work, the comparison table and the merged targets. mergeMapping is
    // replaced at the start of the next call.
    releaseHgWork();
    targetCompare.reset();
    mergeTargets.reset();
}
