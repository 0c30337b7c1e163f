// The differential configuration list import of QV600 arrays.
#include "features/configfiles/ConfigFileImportQV600Ex.h"

#include <new>

#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HostGroupOptionConverter.h"
#include "features/host/LuMapping.h"
#include "features/host/PortOptionConverter.h"

using configdiff::run;

ConfigFileImportQV600Ex *ConfigFileImportQV600Ex::create(Unit *unit) {
    ConfigFileImportQV600Ex *reader = nullptr;
    // A reader is made only for a unit of type QV_TYPE_QV600; a null unit or any other type leaves
    // reader null for null_check.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV600)
        reader = new (std::nothrow) ConfigFileImportQV600Ex();
    null_check(reader);
    // Both LU-count members get the unit's LU count.
    reader->maxLu = unit->getMaxLU();
    reader->maxLU = reader->maxLu;
    return reader;
}

ConfigFileImportQV600Ex::~ConfigFileImportQV600Ex() = default;

bool ConfigFileImportQV600Ex::diffPort(int c, int p) const {
    // A port is compared only when its controller is available, its index is below portCount and
    // the port itself is available.
    return isAvailableCtl(c, unit) == 1 && p < portCount &&
           isAvailablePort(c, p, unit, unitCondition.get()) == 1;
}

int ConfigFileImportQV600Ex::getConfigData(Unit *u, const char *path) {
    int rc = 0;
    // On an exception the host-group work is freed and the file closed before it is rethrown;
    // without one, the file is closed after the work.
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
    // The host-group work is reset before the check that fills it.
    resetHgWork();
    int rc = checkConfiguration();
    // The mapping guard is checked only when there is a mapping to write and at least one LU is
    // guarded.
    if (rc == 0 && applyMapping != nullptr) {
        bool any = false;
        rc = getMappingGuardList(&any);
        if (rc == 0 && any) {
            // With mergeMapping set, the array's mapping is not read again here before the check.
            if (!mergeMapping)
                rc = getMappingList();
            if (rc == 0)
                rc = checkMappingInfo();
        }
    }
    if (rc == 0)
        rc = settingConfiguration();
    // The work is freed whatever the result.
    LUNMan_freeMemory();
    return rc;
}

int ConfigFileImportQV600Ex::settingConfiguration() {
    UnitCondition *cond = unitCondition.get();
    // The host-group security switch comes first, so the option writes below run with host-group
    // security on.
    int rc = switchHgSecurity();
    if (rc == 0)
        rc = writeHgList();
    if (rc == 0) {
        // With both records present, one converter writes them together; otherwise each present
        // record is written by its own converter, port options first.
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
    if (rc == 0)
        rc = finishHgSecurity();
    // A write after the switch failed: the switches go back as they were.
    if (rc != 0)
        putBackHgSecurity();
    return rc;
}
