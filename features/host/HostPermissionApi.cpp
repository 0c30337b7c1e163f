// QV_FibreInfoPermissionImport: one port's section of a host-permission file
// read for a RE500, whose model type and LU count bound the entries.
#include "brelmox/fibre.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/host/HostPermissionImport.h"
#include "setup/ApiFrame.h"

// Pointer and port checks come before the unit is opened, so bad arguments fail without reaching
// the device.
int QV_FibreInfoPermissionImport(const char *unit_name, const char *file, int ctl, int port,
                                 int *count, FibreInformationPermission *entries) {
    return apiCall(
        "QV_FibreInfoPermissionImport",
        {apiWord(unit_name), apiWord(file), apiWord(ctl), apiWord(port), apiWord(count),
         apiWord(entries)},
        [&] {
            if (count == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : count = NULL");
            }
            if (entries == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : entries = NULL");
            }
            if (file == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : file = NULL");
            }
            // Unlike the null checks above, this refusal returns without an apiFail message.
            if (!isPermissionPort(port)) {
                return QV_ERR_INVALID_PARAMETER;  // sections name ports A to D only
            }
            // The unit is opened before the model test because the type comes from it.
            ApiUnit unit;
            int rc = unit.open(unit_name, nullptr);
            if (rc != 0) {
                return rc;
            }
            // Models typed above RE500 are refused before initialize is called.
            if (unit->getQVType() > QV_TYPE_RE500) {
                return QV_ERR_UNSUPPORTED_DEVICE;
            }
            rc = unit.initialize();
            if (rc != 0) {
                return rc;
            }
            // The model type sets how many entries the section may hold, and the LU count bounds
            // each LUN list.
            return fibre_info_permission_import(file, ctl, port, count, entries, unit->getQVType(),
                                                unit->getMaxLU());
        });
}
