// The fibre-channel side of the differential configuration list imports.
#include "features/configfiles/HostGroupDiffImport.h"

#include <utility>

#include "core/foundation/Log.h"
#include "core/param/PageField.h"
#include "features/configfiles/ConfigFileImportQV600.h"
#include "features/configfiles/ConfigFileImportQV700.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/HostGroupOptionConverter.h"
#include "features/host/HostGroupSecurityConverter.h"
#include "features/host/LuMapping.h"
#include "features/host/WWNHGInformationConverter.h"

using configdiff::kCreate;
using configdiff::kDelete;
using configdiff::run;

namespace {

// One byte per controller (2), port (4) and host group, laid out as compareEntry indexes it:
// hgCompare is allocated with this size and zeroed with it.
constexpr int kCompareSize = 2 * 4 * QV_HG_GROUPS;
// The code both logged and returned when the mapping mode would go from on in the array to off in
// the record being applied.
constexpr int kGuardCode = 1536;

}  // namespace

template <class Reader>
int HostGroupDiffImport<Reader>::compared(int c, int p, int k) const {
    // Indexes outside [0,1] x [0,3] x [0,QV_HG_GROUPS) read as 0, like entries that were not
    // compared, so callers may probe freely.
    if (c < 0 || c > 1 || p < 0 || p > 3 || k < 0 || k >= QV_HG_GROUPS)
        return 0;
    return lastCompare_[c][p][k];
}

template <class Reader>
unsigned char &HostGroupDiffImport<Reader>::compareEntry(int c, int p, int k) {
    // Flat index with no bounds check. For example, c=1, p=2, k=5 gives (1*4+2)*QV_HG_GROUPS+5.
    // hgCompare must already be allocated by checkConfiguration_HG.
    return hgCompare[static_cast<std::size_t>((c * 4 + p) * QV_HG_GROUPS + k)];
}

template <class Reader>
int HostGroupDiffImport<Reader>::hgGroups() const {
    return boundedCount(this->hgCount, QV_HG_GROUPS);
}

template <class Reader>
int HostGroupDiffImport<Reader>::checkMappingInfo() {
    // The mapping to apply stands in for the file's while the check runs.
    const bool merged = applyMapping != nullptr && applyMapping == mergeMapping.get();
    // Swapping the owners moves the merge record into fileMapping, so checkMappingInfoDetail_2,
    // which reads fileMapping, checks the mapping that will be written. applyMapping keeps
    // pointing at the same object.
    if (merged)
        std::swap(this->fileMapping, mergeMapping);
    int rc = 0;
    // Turning the mapping mode off is refused outright. When either side has it on, every cell is
    // checked below.
    if (this->arrayMapping->mapping_mode == 1 && this->fileMapping->mapping_mode == 0) {
        apiErrorPut(kGuardCode, "%s", "Mapping Guard Check Error (MappingMode:ON->OFF)");
        rc = kGuardCode;
    } else if (this->arrayMapping->mapping_mode != 0 || this->fileMapping->mapping_mode != 0) {
        const int ports = boundedCount(this->portCount, QV_LUMAP_PORTS);
        const int groups = boundedCount(this->hgCount, QV_LUMAP_GROUPS);
        // The loops are bounded by ctlCount and 2 and by the clamped port and group counts. They
        // stop at the first nonzero result, so rc holds the first failure.
        for (int c = 0; c < this->ctlCount && c < 2 && rc == 0; ++c)
            for (int p = 0; p < ports && rc == 0; ++p)
                for (int k = 0; k < groups && rc == 0; ++k)
                    for (int h = 0; h < QV_LUMAP_HLUNS && rc == 0; ++h)
                        rc = this->checkMappingInfoDetail_2(c, p, k, h);
    }
    // There is no return between the two swaps, so the merge record always goes back to
    // mergeMapping.
    if (merged)
        std::swap(this->fileMapping, mergeMapping);
    return rc;
}

template <class Reader>
int HostGroupDiffImport<Reader>::checkConfiguration() {
    // Cleared so the bits reflect only this run; the make and apply steps below add to it.
    appliedSection = 0;
    int rc = checkConfiguration_HG();
    if (rc != 0)
        return rc;
    // When any group differs, the list, the options and the mapping are all merged. Otherwise the
    // file's options and mapping are used as they are, and only if the caller selected them.
    if (hgDiffer != 0) {
        if ((rc = makeConfiguration_HG()) != 0 || (rc = makeConfiguration_HGOpt()) != 0 ||
            (rc = makeConfiguration_HGMap()) != 0)
            return rc;
    } else {
        applySection(kSectionHGOption, applyHgOption, this->hgOption.get());
        applySection(kSectionLuMapping, applyMapping, this->fileMapping.get());
    }
    applySection(kSectionPortOption, applyPortOption, this->portOption.get());
    applySection(kSectionWwnSecurity, applyWwn, this->fileWwn.get());
    return makeConfiguration_HGSec();
}

template <class Reader>
int HostGroupDiffImport<Reader>::checkConfiguration_HG() {
    // With no comparing section selected, hgCompare stays null and hgDiffer is unchanged.
    // mergeHgList stays null too, which makes makeConfiguration_HGSec a no-op.
    if ((inputSection & hgCompareSections()) == 0)
        return 0;
    hgCompare.reset(new (std::nothrow) unsigned char[kCompareSize]);
    null_check(hgCompare.get());
    // Ports that diffPort skips keep 0, which matches none of kSame, kCreate or kDelete.
    std::memset(hgCompare.get(), 0, kCompareSize);
    mergeHgList = zeroRecord<HGList>();
    // Reads the array's current host-group list (a mode sense, not a write). This becomes the base
    // of the merge.
    const int rc =
        run(this->unit, HostGroupConverter::createHGList(this->unit, mergeHgList.get()), false);
    if (rc != 0)
        return rc;
    const HGList &file = *this->hgList;
    const HGList &array = *mergeHgList;
    // For example, a group valid only in the file is marked kCreate, and one valid only on the
    // array is marked kDelete. Either of these sets hgDiffer.
    if (configdiff::compareEntries(
            hgCompare.get(), lastCompare_, hgGroups(),
            [this](int c, int p) { return diffPort(c, p); },
            [&file](int c, int p, int k) { return file.ctl[c].port[p].hg[k].valid != 0; },
            [&array](int c, int p, int k) { return array.ctl[c].port[p].hg[k].valid != 0; }))
        hgDiffer = 1;
    return 0;
}

template <class Reader>
template <typename Record>
void HostGroupDiffImport<Reader>::takeChangedEntries(Record *merge, const Record *file) {
    const int groups = hgGroups();
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < 4; ++p) {
            if (!diffPort(c, p))
                continue;
            for (int k = 0; k < groups; ++k) {
                // Only kCreate and kDelete entries are overwritten, as whole hg[k] records. kSame
                // entries keep the array's values, such as the group name.
                if (compareEntry(c, p, k) == kCreate || compareEntry(c, p, k) == kDelete)
                    merge->ctl[c].port[p].hg[k] = file->ctl[c].port[p].hg[k];
            }
        }
}

template <class Reader>
int HostGroupDiffImport<Reader>::makeConfiguration_HG() {
    takeChangedEntries(mergeHgList.get(), this->hgList.get());
    applyHgList = mergeHgList.get();
    return 0;
}

template <class Reader>
int HostGroupDiffImport<Reader>::makeConfiguration_HGOpt() {
    // Options are marked applied even when the caller did not select them, because created groups
    // need their options written.
    appliedSection |= kSectionHGOption;
    if ((inputSection & kSectionHGOption) != 0) {
        applyHgOption = this->hgOption.get();
        return 0;
    }
    // With no options section selected, the base is the array's options, with the changed groups'
    // options taken from the file.
    mergeHgOption = zeroRecord<HGOption>();
    const int rc =
        run(this->unit,
            HostGroupOptionConverter::create(this->unit, mergeHgOption.get(), 1, nullptr), false);
    if (rc != 0)
        return rc;
    takeChangedEntries(mergeHgOption.get(), this->hgOption.get());
    applyHgOption = mergeHgOption.get();
    return 0;
}

template <class Reader>
int HostGroupDiffImport<Reader>::makeConfiguration_HGMap() {
    appliedSection |= kSectionLuMapping;
    if ((inputSection & kSectionLuMapping) != 0) {
        applyMapping = this->fileMapping.get();
        return 0;
    }
    // The array's mapping, unless the import read it before the comparison.
    if (!mergeMapping) {
        // Once read here, the array's mapping is copied into arrayMapping, so the guard check
        // compares against this same read.
        mergeMapping = zeroRecord<LuMapping>();
        const int rc =
            run(this->unit,
                LuMappingListConverter::create(this->unit, mergeMapping.get(), 1, nullptr), false);
        if (rc != 0)
            return rc;
        *this->arrayMapping = *mergeMapping;
    }
    takeChangedEntries(mergeMapping.get(), this->fileMapping.get());
    applyMapping = mergeMapping.get();
    return 0;
}

template <class Reader>
int HostGroupDiffImport<Reader>::makeConfiguration_HGSec() {
    // Only runs when an applied section needs the security switch and the array's list was read.
    if ((appliedSection & hgSecuritySections()) == 0 || !mergeHgList)
        return 0;
    // A single compared port with security off is enough to make switchHgSecurity run and the
    // switches be restored later.
    if (configdiff::securityOff(*mergeHgList, [this](int c, int p) { return diffPort(c, p); })) {
        hgSecuritySwitch = 1;
        hgSecurityRestore = 1;
    }
    return 0;
}

template <class Reader>
int HostGroupDiffImport<Reader>::writeSecuritySwitch() {
    return run(this->unit,
               HostGroupSecurityConverter::create(this->unit, requestedSecurity.get(),
                                                  previousSecurity.get(),
                                                  HostGroupSecurityConverter::kWrite),
               true);
}

template <class Reader>
int HostGroupDiffImport<Reader>::switchHgSecurity() {
    if (hgSecuritySwitch == 0)
        return 0;
    // The requests start from zero, and only the compared ports are set to 1.
    requestedSecurity = zeroRecord<HGSecyrityInformation>();
    previousSecurity = zeroRecord<HGSecyrityInformation>();
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < 4; ++p)
            if (diffPort(c, p))
                requestedSecurity->security[c][p] = 1;
    const int rc = writeSecuritySwitch();
    // Only a passed write sets this, so the two restore paths never write back a switch that was
    // not made.
    hgSwitched_ = rc == 0;
    return rc;
}

template <class Reader>
int HostGroupDiffImport<Reader>::writeHgList() {
    // This is null unless host groups differed, and then nothing is written.
    if (applyHgList == nullptr)
        return 0;
    return run(
        this->unit,
        HostGroupConverter::createHGListCreate(this->unit, applyHgList, this->unitCondition.get()),
        true);
}

template <class Reader>
int HostGroupDiffImport<Reader>::finishHgSecurity() {
    // A selected WWN section is written in place of the switch restore, and hgSwitched_ is left
    // unchanged.
    if (applyWwn != nullptr)
        return run(
            this->unit,
            WWNHGInformationConverter::create(
                this->unit, applyWwn, WWNHGInformationConverter::kWrite, this->unitCondition.get()),
            true);
    if (hgSecurityRestore != 0 && hgSwitched_) {
        *requestedSecurity = *previousSecurity;
        const int rc = writeSecuritySwitch();
        // Clearing the flag on success keeps putBackHgSecurity from writing the old switches a
        // second time.
        if (rc == 0)
            hgSwitched_ = false;
        return rc;
    }
    return 0;
}

template <class Reader>
void HostGroupDiffImport<Reader>::putBackHgSecurity() {
    if (!hgSwitched_)
        return;
    // The flag is cleared before the write, so a repeated call does not retry. A failure is only
    // traced and is not returned.
    hgSwitched_ = false;
    *requestedSecurity = *previousSecurity;
    const int rc = writeSecuritySwitch();
    if (rc != 0)
        apiTraceOut("host-group security restore failed: code = 0x%08X", static_cast<unsigned>(rc));
}

template <class Reader>
void HostGroupDiffImport<Reader>::resetHgWork() {
    // The apply pointers may point into the merge records being released, so they are nulled
    // together with the flags and the comparison history.
    releaseHgWork();
    applyHgList = nullptr;
    applyPortOption = nullptr;
    applyHgOption = nullptr;
    applyMapping = nullptr;
    applyWwn = nullptr;
    appliedSection = 0;
    hgDiffer = 0;
    hgSecuritySwitch = 0;
    hgSecurityRestore = 0;
    hgSwitched_ = false;
    std::memset(lastCompare_, 0, sizeof lastCompare_);
}

template <class Reader>
void HostGroupDiffImport<Reader>::releaseHgWork() {
    requestedSecurity.reset();
    previousSecurity.reset();
    hgCompare.reset();
    mergeHgList.reset();
    mergeHgOption.reset();
    mergeMapping.reset();
}

// Explicit instantiations for the two readers, since the member definitions live only in this
// file.
template class HostGroupDiffImport<ConfigFileImportQV600>;
template class HostGroupDiffImport<ConfigFileImportQV700>;
