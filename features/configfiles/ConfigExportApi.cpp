// QV_ConfigExport: the configuration list of a QV600 or QV700 array.
#include <memory>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "core/unit/UnitChecks.h"
#include "features/configfiles/ConfigConstituteQV600.h"
#include "features/configfiles/ConfigConstituteQV700.h"
#include "features/configfiles/FileFrame.h"

namespace {

constexpr char kName[] = "QV_ConfigExport";

// QV700 gates after the controller selection: the ports must be sound and a
// fibre-channel or iSCSI port must be there.
int qv700PortGates(Unit *unit) {
    int rc = checkPortCondition(unit, true);
    if (rc == 0 && unit->getFibreConnect() == 0 && unit->getiSCSIConnect() == 0)
        rc = apiFail(QV_ERR_NO_FC_ISCSI_PORT,
                     "The fibre channel port or iSCSI port is not mounted.");
    return rc;
}

// The configuration list writer of a model; none for a model without one.
std::unique_ptr<ConstituteOutput> configListWriter(int qvType) {
    if (qvType == QV_TYPE_QV600)
        return std::unique_ptr<ConstituteOutput>(ConfigConstituteQV600::create());
    if (qvType == QV_TYPE_QV700)
        return std::unique_ptr<ConstituteOutput>(ConfigConstituteQV700::create());
    return nullptr;
}

}  // namespace

int QV_ConfigExport(const char *unit_name, const QVSessionInfo *session, const char *path) {
    return fileframe::fileCall(
        kName, {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name, session,
        {[&] { return path == nullptr || path[0] == '\0' ? QV_ERR_INVALID_PARAMETER : 0; },
         [&](ApiUnit &unit) {
             if (unit->getQVType() == QV_TYPE_RE500)
                 return QV_ERR_UNSUPPORTED_DEVICE;
             int rc = unit.initialize(-1);
             if (rc == 0 && unit->getQVType() == QV_TYPE_QV700)
                 rc = qv700PortGates(unit.get());
             return rc;
         },
         [&](ApiUnit &unit) {
             std::unique_ptr<ConstituteOutput> writer = configListWriter(unit->getQVType());
             if (!writer)
                 return QV_ERR_UNSUPPORTED_DEVICE;
             // QV600 lists go straight to the path (the writer's whole-file
             // write keeps an older file on failure); the others through a backup.
             if (unit->getQVType() == QV_TYPE_QV600)
                 return fileframe::exportDirect(*writer, unit_name, session, path);
             return fileframe::exportWithBackup(*writer, unit_name, session, path);
         },
         nullptr});
}
