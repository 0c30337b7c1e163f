// QV_PartsListExport: the drive and parts list of a QV700 array;
// QV_GetPartsList: the parts-identity record, which the array does not fill.
#include <memory>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/unit/Unit.h"
#include "features/configfiles/FileFrame.h"
#include "features/configfiles/RGConstitute.h"

namespace {

constexpr char kName[] = "QV_PartsListExport";

// A QV700 device type that has a parts list.
bool hasPartsList(int deviceType) {
    // This is the same device set that RGConstitute::createPartsList accepts for QV700, so a type
    // that passes this check also gets a writer.
    return deviceType == QV_DEVICE_BASE || deviceType == QV_DEVICE_H ||
           deviceType == QV_DEVICE_S || deviceType == QV_DEVICE_AT_XS;
}

}  // namespace

int QV_PartsListExport(const char *unit_name, const QVSessionInfo *session, const char *path) {
    // The steps handed to fileframe::fileCall are the export-path check, the unit check with
    // initialization, and the writer step; the last slot is nullptr.
    return fileframe::fileCall(
        kName, {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name, session,
        {[&] { return fileframe::checkExportPath(path); },
         [&](ApiUnit &unit) {
             if (unit->getQVType() != QV_TYPE_QV700)
                 return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                                unit->getDeviceType());
             // The device type is tested only after initialize returns 0, so an initialization
             // failure code is returned unchanged.
             int rc = unit.initialize(-1);
             if (rc == 0 && !hasPartsList(unit->getDeviceType()))
                 rc = apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                              unit->getDeviceType());
             return rc;
         },
         [&](ApiUnit &unit) {
             std::unique_ptr<ConstituteOutput> writer(RGConstitute::createPartsList(unit.get()));
             // createPartsList returns nullptr for any unit it cannot write, and that is reported
             // as an unsupported device; the unique_ptr frees the writer once the export returns.
             if (!writer)
                 return QV_ERR_UNSUPPORTED_DEVICE;
             return fileframe::exportWithBackup(*writer, unit_name, session, path);
         },
         nullptr});
}

int QV_GetPartsList(const char *name, PartsList *list) {
    // The action returns 0 and never writes to list, so the record keeps whatever the caller put
    // in it.
    return apiCall("QV_GetPartsList", {apiWord(name), apiWord(list)}, [] { return 0; });
}
