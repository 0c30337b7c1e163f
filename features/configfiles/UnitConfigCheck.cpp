// The unit-configuration check of the importer base: the controller and port
// sections of a file against the array's condition.
//
// The scans read on until the line they look for; a read result other than
// 0 ends a scan with the line reader's code (the end of the file with 0).
// Past the last section the import reads, a line that cannot be read is
// stepped over instead, and a read error ends the scan as the end of the
// file does (getScanLine).
#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/common/ParamFileImport.h"

namespace {

// Entry i of a null-terminated list, or null past its end.
const char *entryOf(TextList list, int i) {
    if (list == nullptr)
        return nullptr;
    for (int k = 0; k < i; ++k) {
        if (list[k] == nullptr)
            return nullptr;
    }
    return list[i];
}

}  // namespace

int ParamFileImport::checkUnitConfig(const char *path, UnitCondition *condition) {
    if (unit == nullptr || condition == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = openFile(path);
    if (rc == 0)
        rc = getUnitConfig();
    tokenCutter->fileClose();
    if (rc == 0)
        rc = compareUnitConfig(condition);
    return rc;
}

int ParamFileImport::checkUnitConfig(UnitCondition *condition) {
    if (unit == nullptr || condition == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = tokenCutter->rewind();
    // The import reads the same file from its start: the lines the check
    // reads are given to it again rather than cut twice.
    if (rc == 0)
        keepLines();
    if (rc == 0)
        rc = getUnitConfig();
    int again = rewindKept();
    if (rc == 0)
        rc = again;
    if (rc == 0)
        rc = compareUnitConfig(condition);
    return rc;
}

int ParamFileImport::getUnitConfig() {
    int ports = unit->getMaxPort();
    for (int i = 0; i < 4; ++i)
        checkPorts[i] = i < ports ? 0 : static_cast<char>(0xFF);
    checkCtlFlag = 0;
    checkPortsListed = false;

    int rc = importHeadInfo();
    if (rc != 0)
        return rc;
    int ended = getLine();
    if (ended == 0 && unit->getQVType() <= QV_TYPE_QV600)
        ended = getPortConfig();
    if (ended == 0)
        ended = getCtlConfig();
    return scanEnded(ended);
}

int ParamFileImport::getPortConfig() {
    TextList separators = getCTLSeparator();
    int rc = 0;
    TextList headers = getDefCtlHeader();
    for (;;) {
        if (nameCompare(itemName, separators))
            return 0;
        if (nameCompare(itemName, headers))
            break;
        if ((rc = getLine()) != 0)
            return rc;
    }
    checkPortsListed = true;
    TextList ports = portName();
    for (int i = 0; i < 4; ++i) {
        while (!nameCompare(itemName, ports)) {
            if (nameCompare(itemName, separators))
                return 0;
            if ((rc = getLine()) != 0)
                return rc;
        }
        if (strcmp(itemName, ports[i]) == 0) {
            checkPorts[i] = 2;
            if ((rc = getLine()) != 0)
                return rc;
        }
    }
    return 0;
}

int ParamFileImport::getCtlConfig() {
    TextList separators = getCTLSeparator();
    int rc = 0;
    for (int i = 0; i < 2; ++i) {
        // On a one-controller array the import ends with the first section.
        const bool beyond = pastImportedSections(i, -1, nullptr, false);
        while (!nameCompare(itemName, separators)) {
            if ((rc = getScanLine(beyond)) != 0)
                return rc;
        }
        const char *own = entryOf(separators, i);
        if (own != nullptr && strcmp(itemName, own) == 0) {
            if (i == 1)
                checkCtlFlag = 0x80;
            if ((rc = getLine()) != 0)
                return rc;
        }
    }
    return 0;
}

int ParamFileImport::compareUnitConfig(UnitCondition *condition) {
    if ((checkCtlFlag & 0x80) != (condition->controller_condition & 0x80))
        return kFileUnitConfigMismatch;
    if (checkPortsListed) {
        char table[2][4];
        memset(table, 0xFF, sizeof table);
        setPortConfig(unit, condition, table);
        if (memcmp(checkPorts, table[0], sizeof checkPorts) != 0)
            return kFileUnitConfigMismatch;
    }
    return 0;
}
