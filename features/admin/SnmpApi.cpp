// The SNMP agent settings of the API: the agent configuration text and the
// name text of page 3E/06 moved between the array, the caller's files and an
// SnmpConfigInformation record.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/admin/SNMPConfigConverter.h"
#include "features/admin/SnmpFiles.h"
#include "setup/ApiFrame.h"

namespace {

// A path that is given, or NULL (an empty path counts as none).
const char *givenOrNull(const char *path) {
    return snmpfile::pathGiven(path) ? path : nullptr;
}

int refuseNoPath() {
    return apiFail(QV_ERR_INVALID_PARAMETER,
                   "Invalid Parameter : config file = NULL, name file = NULL");
}

// Every check before the array is contacted: each file given must be a
// regular file within its text's limit (on every model: a longer file is
// refused, never cut).
int checkFiles(const char *conf, const char *name) {
    int rc = name != nullptr ? snmpfile::statConfigFile(name) : 0;
    if (rc == 0 && conf != nullptr) {
        rc = snmpfile::statConfigFile(conf);
    }
    if (rc == 0 && conf != nullptr) {
        rc = snmpfile::checkFileSize(conf, snmpfile::kConfSize);
    }
    if (rc == 0 && name != nullptr) {
        rc = snmpfile::checkFileSize(name, snmpfile::kNameSize);
    }
    return rc;
}

// QV_SetSnmpConfig (set) and QV_SnmpConfigOutput: the files' texts written to
// the array after the file checks, or the array's texts read into the files.
int fileCall(const char *function, bool set, const char *unit_name, QVSessionInfo *session,
             const char *conf_file, const char *name_file) {
    return apiCall(function,
                   {apiWord(unit_name), apiWord(session), apiWord(conf_file), apiWord(name_file)},
                   [&] {
                       ApiUnit unit;
                       int rc = unit.open(unit_name, session);
                       if (rc != 0) {
                           return rc;
                       }
                       const char *conf = givenOrNull(conf_file);
                       const char *name = givenOrNull(name_file);
                       if (conf == nullptr && name == nullptr) {
                           return refuseNoPath();
                       }
                       rc = set ? checkFiles(conf, name) : 0;
                       if (rc == 0) {
                           rc = unit.initialize();
                       }
                       if (rc != 0) {
                           return rc;
                       }
                       SNMPConfigConverter conv(conf, name);
                       return set ? unit->modeSelect(&conv, -1) : unit->modeSense(&conv, -1);
                   });
}

}  // namespace

int QV_SetSnmpConfig(const char *unit_name, QVSessionInfo *session, const char *conf_file,
                     const char *name_file) {
    return fileCall("QV_SetSnmpConfig", true, unit_name, session, conf_file, name_file);
}

int QV_SnmpConfigOutput(const char *unit_name, QVSessionInfo *session, const char *conf_file,
                        const char *name_file) {
    return fileCall("QV_SnmpConfigOutput", false, unit_name, session, conf_file, name_file);
}

int QV_LoadSnmpConfig(const char *conf_file, const char *name_file, SnmpConfigInformation *info) {
    return apiCall("QV_LoadSnmpConfig", {apiWord(conf_file), apiWord(name_file), apiWord(info)},
                   [&] { return snmpfile::SNMPloadFile(conf_file, name_file, info); });
}

int QV_SaveSnmpConfig(const char *conf_file, const char *name_file, SnmpConfigInformation *info) {
    return apiCall("QV_SaveSnmpConfig", {apiWord(conf_file), apiWord(name_file), apiWord(info)},
                   [&] { return snmpfile::SNMPsaveFile(conf_file, name_file, info); });
}

int QV_SetSnmpConfigonMemory(const char *unit_name, QVSessionInfo *session,
                             SnmpConfigInformation *info) {
    return apiCall(
        "QV_SetSnmpConfigonMemory", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            ApiUnit unit;
            int rc = unit.start(unit_name, session, QV_TYPE_QV700);
            if (rc != 0) {
                return rc;
            }
            std::unique_ptr<SNMPConfigConverter> conv(
                SNMPConfigConverter::create(unit.get(), info));
            return unit->modeSelect(conv.get(), -1);
        });
}
