// The differential configuration list import of QV600 arrays.
#include "features/configfiles/ConfigFileImportQV600Ex.h"

#include <cstring>
#include <new>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/param/PageField.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/HostGroupOptionConverter.h"
#include "features/host/HostGroupSecurityConverter.h"
#include "features/host/LuMapping.h"
#include "features/host/PortOptionConverter.h"
#include "features/host/WWNHGInformationConverter.h"

namespace {

template <typename T>
std::unique_ptr<T> zeroRecord() {
    T *p = new (std::nothrow) T;
    null_check(p);
    std::memset(p, 0, sizeof *p);
    return std::unique_ptr<T>(p);
}

int run(Unit *unit, StructConverter *created, bool write) {
    null_check(created);
    std::unique_ptr<StructConverter> converter(created);
    return write ? unit->modeSelect(converter.get(), -1) : unit->modeSense(converter.get(), -1);
}

constexpr int kCompareSize = 2 * 4 * QV_HG_GROUPS;
constexpr unsigned char kSame = 1;
constexpr unsigned char kCreate = 2;
constexpr unsigned char kDelete = 3;

}  // namespace

ConfigFileImportQV600Ex *ConfigFileImportQV600Ex::create(Unit *unit) {
    ConfigFileImportQV600Ex *reader = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV600)
        reader = new (std::nothrow) ConfigFileImportQV600Ex();
    null_check(reader);
    reader->maxLu = unit->getMaxLU();
    reader->maxLU = reader->maxLu;
    return reader;
}

ConfigFileImportQV600Ex::~ConfigFileImportQV600Ex() = default;

int ConfigFileImportQV600Ex::compared(int c, int p, int k) const {
    if (c < 0 || c > 1 || p < 0 || p > 3 || k < 0 || k >= QV_HG_GROUPS)
        return 0;
    return lastCompare_[c][p][k];
}

bool ConfigFileImportQV600Ex::available(int c, int p) const {
    return isAvailableCtl(c, unit) == 1 && p < portCount &&
           isAvailablePort(c, p, unit, unitCondition.get()) == 1;
}

unsigned char &ConfigFileImportQV600Ex::compareEntry(int c, int p, int k) {
    return hgCompare[static_cast<std::size_t>((c * 4 + p) * QV_HG_GROUPS + k)];
}

int ConfigFileImportQV600Ex::getConfigData(Unit *u, const char *path) {
    int rc = 0;
    try {
        rc = readAndParse(u, path);
        if (rc == 0)
            rc = setConfigData_LUNMan();
    } catch (...) {
        LUNMan_freeMemory();
        tokenCutter->fileClose();
        throw;
    }
    tokenCutter->fileClose();
    return rc;
}

int ConfigFileImportQV600Ex::setConfigData_LUNMan() {
    LUNMan_freeMemory();
    applyHgList = nullptr;
    applyPortOption = nullptr;
    applyHgOption = nullptr;
    applyMapping = nullptr;
    applyWwn = nullptr;
    hgDiffer = 0;
    hgSecuritySwitch = 0;
    hgSecurityRestore = 0;
    std::memset(lastCompare_, 0, sizeof lastCompare_);

    int rc = checkConfiguration();
    if (rc == 0 && applyMapping != nullptr) {
        bool any = false;
        rc = getMappingGuardList(&any);
        if (rc == 0 && any) {
            if (!mergeMapping)
                rc = getMappingList();
            if (rc == 0)
                rc = checkMappingInfo();
        }
    }
    if (rc == 0)
        rc = settingConfiguration();
    LUNMan_freeMemory();
    return rc;
}

int ConfigFileImportQV600Ex::checkMappingInfo() {
    // The mapping to apply stands in for the file's while the check runs.
    const bool merged = applyMapping != nullptr && applyMapping == mergeMapping.get();
    if (merged)
        std::swap(fileMapping, mergeMapping);
    int rc = 0;
    if (arrayMapping->mapping_mode == 1 && fileMapping->mapping_mode == 0) {
        apiErrorPut(kCfgMappingGuard, "%s", "Mapping Guard Check Error (MappingMode:ON->OFF)");
        rc = kCfgMappingGuard;
    } else if (arrayMapping->mapping_mode != 0 || fileMapping->mapping_mode != 0) {
        const int ports = boundedCount(portCount, QV_LUMAP_PORTS);
        const int groups = boundedCount(hgCount, QV_HG_GROUPS);
        for (int c = 0; c < ctlCount && c < 2 && rc == 0; ++c)
            for (int p = 0; p < ports && rc == 0; ++p)
                for (int k = 0; k < groups && rc == 0; ++k)
                    for (int h = 0; h < QV_LUMAP_HLUNS && rc == 0; ++h)
                        rc = checkMappingInfoDetail_2(c, p, k, h);
    }
    if (merged)
        std::swap(fileMapping, mergeMapping);
    return rc;
}

int ConfigFileImportQV600Ex::checkConfiguration() {
    appliedSection = 0;
    int rc = checkConfiguration_HG();
    if (rc != 0)
        return rc;
    if (hgDiffer != 0) {
        if ((rc = makeConfiguration_HG()) != 0 || (rc = makeConfiguration_HGOpt()) != 0 ||
            (rc = makeConfiguration_HGMap()) != 0)
            return rc;
    } else {
        if ((inputSection & kSectionHGOption) != 0) {
            appliedSection |= kSectionHGOption;
            applyHgOption = hgOption.get();
        }
        if ((inputSection & kSectionLuMapping) != 0) {
            appliedSection |= kSectionLuMapping;
            applyMapping = fileMapping.get();
        }
    }
    if ((inputSection & kSectionPortOption) != 0) {
        appliedSection |= kSectionPortOption;
        applyPortOption = portOption.get();
    }
    if ((inputSection & kSectionWwnSecurity) != 0) {
        appliedSection |= kSectionWwnSecurity;
        applyWwn = fileWwn.get();
    }
    return makeConfiguration_HGSec();
}

int ConfigFileImportQV600Ex::checkConfiguration_HG() {
    if ((inputSection & 0xFF7FFFFFUL) == 0)
        return 0;
    hgCompare.reset(new (std::nothrow) unsigned char[kCompareSize]);
    null_check(hgCompare.get());
    std::memset(hgCompare.get(), 0, kCompareSize);
    mergeHgList = zeroRecord<HGList>();
    const int rc = run(unit, HostGroupConverter::createHGList(unit, mergeHgList.get()), false);
    if (rc != 0)
        return rc;
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            if (!available(c, p))
                continue;
            for (int k = 0; k < QV_HG_GROUPS; ++k) {
                const char file = hgList->ctl[c].port[p].hg[k].valid;
                const char array = mergeHgList->ctl[c].port[p].hg[k].valid;
                unsigned char &entry = compareEntry(c, p, k);
                if (file == array) {
                    entry = kSame;
                } else {
                    entry = file != 0 ? kCreate : kDelete;
                    hgDiffer = 1;
                }
                lastCompare_[c][p][k] = entry;
            }
        }
    }
    return 0;
}

template <typename Record>
void ConfigFileImportQV600Ex::takeChangedEntries(Record *merge, const Record *file) {
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < 4; ++p) {
            if (!available(c, p))
                continue;
            for (int k = 0; k < QV_HG_GROUPS; ++k) {
                if (compareEntry(c, p, k) != kSame)
                    merge->ctl[c].port[p].hg[k] = file->ctl[c].port[p].hg[k];
            }
        }
}

int ConfigFileImportQV600Ex::makeConfiguration_HG() {
    takeChangedEntries(mergeHgList.get(), hgList.get());
    applyHgList = mergeHgList.get();
    return 0;
}

int ConfigFileImportQV600Ex::makeConfiguration_HGOpt() {
    appliedSection |= kSectionHGOption;
    if ((inputSection & kSectionHGOption) != 0) {
        applyHgOption = hgOption.get();
        return 0;
    }
    mergeHgOption = zeroRecord<HGOption>();
    const int rc =
        run(unit, HostGroupOptionConverter::create(unit, mergeHgOption.get(), 1, nullptr), false);
    if (rc != 0)
        return rc;
    takeChangedEntries(mergeHgOption.get(), hgOption.get());
    applyHgOption = mergeHgOption.get();
    return 0;
}

int ConfigFileImportQV600Ex::makeConfiguration_HGMap() {
    appliedSection |= kSectionLuMapping;
    if ((inputSection & kSectionLuMapping) != 0) {
        applyMapping = fileMapping.get();
        return 0;
    }
    mergeMapping = zeroRecord<LuMapping>();
    const int rc =
        run(unit, LuMappingListConverter::create(unit, mergeMapping.get(), 1, nullptr), false);
    if (rc != 0)
        return rc;
    *arrayMapping = *mergeMapping;
    takeChangedEntries(mergeMapping.get(), fileMapping.get());
    applyMapping = mergeMapping.get();
    return 0;
}

int ConfigFileImportQV600Ex::makeConfiguration_HGSec() {
    if ((appliedSection & 0xFF7F7F7FU) == 0 || !mergeHgList)
        return 0;
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < 4; ++p) {
            if (available(c, p) && mergeHgList->ctl[c].port[p].security == 0) {
                hgSecuritySwitch = 1;
                hgSecurityRestore = 1;
                return 0;
            }
        }
    return 0;
}

int ConfigFileImportQV600Ex::writeSecuritySwitch() {
    return run(unit,
               HostGroupSecurityConverter::create(unit, requestedSecurity.get(),
                                                  previousSecurity.get(),
                                                  HostGroupSecurityConverter::kWrite),
               true);
}

int ConfigFileImportQV600Ex::settingConfiguration() {
    UnitCondition *cond = unitCondition.get();
    int rc = 0;
    bool switched = false;
    if (hgSecuritySwitch != 0) {
        requestedSecurity = zeroRecord<HGSecyrityInformation>();
        previousSecurity = zeroRecord<HGSecyrityInformation>();
        for (int c = 0; c < 2; ++c)
            for (int p = 0; p < 4; ++p)
                if (available(c, p))
                    requestedSecurity->security[c][p] = 1;
        rc = writeSecuritySwitch();
        switched = rc == 0;
    }
    if (rc == 0 && applyHgList != nullptr)
        rc = run(unit, HostGroupConverter::createHGListCreate(unit, applyHgList, cond), true);
    if (rc == 0) {
        if (applyPortOption != nullptr && applyHgOption != nullptr) {
            rc = run(unit,
                     PortOptionFileConverterQV600::create(unit, applyPortOption, applyHgOption, 2,
                                                          cond),
                     true);
        } else {
            if (applyPortOption != nullptr)
                rc = run(unit, PortOptionConverter::create(unit, applyPortOption, cond), true);
            if (rc == 0 && applyHgOption != nullptr)
                rc = run(unit, HostGroupOptionConverter::create(unit, applyHgOption, 2, cond),
                         true);
        }
    }
    if (rc == 0 && applyMapping != nullptr)
        rc = run(unit, LuMappingListConverter::create(unit, applyMapping, 2, cond), true);
    if (rc == 0) {
        if (applyWwn == nullptr && hgSecurityRestore != 0 && switched) {
            *requestedSecurity = *previousSecurity;
            rc = writeSecuritySwitch();
        } else if (applyWwn != nullptr) {
            rc = run(unit,
                     WWNHGInformationConverter::create(unit, applyWwn,
                                                       WWNHGInformationConverter::kWrite, cond),
                     true);
        }
        return rc;
    }
    // A write after the switch failed: the switches go back as they were.
    if (switched) {
        *requestedSecurity = *previousSecurity;
        const int restore = writeSecuritySwitch();
        if (restore != 0)
            apiTraceOut("host-group security restore failed: code = 0x%08X",
                        static_cast<unsigned>(restore));
    }
    return rc;
}

void ConfigFileImportQV600Ex::LUNMan_freeMemory() {
    requestedSecurity.reset();
    previousSecurity.reset();
    hgCompare.reset();
    mergeHgList.reset();
    mergeHgOption.reset();
    mergeMapping.reset();
}
