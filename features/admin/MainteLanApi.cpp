// QV_GetMainteLanInfo, QV_GetMainteLanAvailableList and QV_SetMainteIPAddress:
// the maintenance LAN of a QV700 array that offers it.
#include <cstring>
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/IPv4Check.h"
#include "core/unit/RevisionGates.h"
#include "features/admin/MainteLanConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The frame of the two reads: the record, the unit, QV700 only, the
// controller check and the gate, then one page read through the converter
// that make builds.
template <typename Record, typename Make>
int mainteLanRead(const char *name, const char *unitName, QVSessionInfo *session, Record *record,
                  Make make) {
    // apiCall receives the API name, the three arguments as words, and the body whose result it
    // returns.
    return apiCall(name, {apiWord(unitName), apiWord(session), apiWord(record)}, [&] {
        // A null record fails before the unit is touched.
        if (record == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        ApiUnit unit;
        int rc = unit.start(unitName, session, QV_TYPE_QV700);
        if (rc == 0) {
            // The maintenance LAN gate runs only after start succeeded.
            rc = revCheck_MainteLAN(unit.get(), true);
        }
        if (rc != 0) {
            return rc;
        }
        // make chooses the converter type. unique_ptr frees the converter after modeSense has
        // filled the record through it.
        std::unique_ptr<StructConverter> conv(make(unit.get(), record));
        return unit->modeSense(conv.get(), -1);
    });
}

}  // namespace

int QV_GetMainteLanInfo(const char *unit_name, QVSessionInfo *session, MainteLanInfo *info) {
    return mainteLanRead("QV_GetMainteLanInfo", unit_name, session, info,
                         [](Unit *u, MainteLanInfo *r) -> StructConverter * {
                             return MainteLanConverter::create(u, r);
                         });
}

int QV_GetMainteLanAvailableList(const char *unit_name, QVSessionInfo *session,
                                 MainteLanAvailableList *list) {
    return mainteLanRead("QV_GetMainteLanAvailableList", unit_name, session, list,
                         [](Unit *u, MainteLanAvailableList *r) -> StructConverter * {
                             return MainteLanAvailableConverter::create(u, r);
                         });
}

int QV_SetMainteIPAddress(const char *unit_name, QVSessionInfo *session, MainteIPAddress *address) {
    return apiCall(
        "QV_SetMainteIPAddress", {apiWord(unit_name), apiWord(session), apiWord(address)}, [&] {
            if (address == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            ApiUnit unit;
            // Here open and requireModel come first, and initialize waits until the address text
            // has passed its format check.
            int rc = unit.open(unit_name, session);
            if (rc == 0) {
                rc = unit.requireModel(QV_TYPE_QV700);
            }
            if (rc != 0) {
                return rc;
            }
            // The address is checked before the array is contacted, within its
            // 16 bytes (a field without a NUL is no address).
            char text[sizeof address->ip_addr + 1];
            // Sixteen bytes with no NUL become a 16-character text followed by the extra NUL byte.
            const size_t n = strnlen(address->ip_addr, sizeof address->ip_addr);
            std::memcpy(text, address->ip_addr, n);
            text[n] = '\0';
            rc = checkIPAddressFormat_3(text, false);
            if (rc != 0) {
                return apiFail(rc, "Parameter Error : IPAddress = %s", text);
            }
            rc = unit.initialize();
            if (rc == 0) {
                rc = revCheck_MainteLAN(unit.get(), true);
            }
            if (rc == 0) {
                // The logout instruction is checked against the unit before the converter is
                // built.
                rc = checkMainteIPAddressInfoParam(unit.get(), address);
            }
            if (rc != 0) {
                return rc;
            }
            std::unique_ptr<MainteLanConverter> conv(
                MainteLanConverter::create(unit.get(), address));
            // modeSelect writes the page built by the converter's structToParam.
            return unit->modeSelect(conv.get(), -1);
        });
}
