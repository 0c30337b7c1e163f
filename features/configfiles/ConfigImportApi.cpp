// QV_ConfigImport and QV_ConfigImportEx: a configuration list applied to a
// QV600 or QV700 array, whole or by sections and differences.
#include <memory>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/UnitChecks.h"
#include "features/configfiles/ConfigFileImportQV600.h"
#include "features/configfiles/ConfigFileImportQV600Ex.h"
#include "features/configfiles/ConfigFileImportQV700.h"
#include "features/configfiles/ConfigFileImportQV700Ex.h"
#include "features/configfiles/FileFrame.h"

namespace {

// QV700 gates after the controller selection: the ports must be sound and a
// fibre-channel or iSCSI port must be there.
int qv700PortGates(Unit *unit) {
    int rc = checkPortCondition(unit, true);
    if (rc == 0 && unit->getFibreConnect() == 0 && unit->getiSCSIConnect() == 0)
        rc = apiFail(QV_ERR_NO_FC_ISCSI_PORT,
                     "The fibre channel port or iSCSI port is not mounted.");
    return rc;
}

// The sections QV_ConfigImportEx accepts for the unit: the fibre-channel
// ones, and the iSCSI ones where the unit has the iSCSI function.
unsigned long allowedSections(Unit *unit) {
    unsigned long allowed = kFibreSections;
    if (revCheck_iSCSI(unit, false) == 0)
        allowed |= kISCSISections;
    return allowed;
}

// The reader of the unit's model (none for a model without one): the full
// or the differential one.
std::unique_ptr<ConfigFileImportQV600> configListReader(Unit *unit, bool differential) {
    if (unit->getQVType() == QV_TYPE_QV600) {
        if (differential)
            return std::unique_ptr<ConfigFileImportQV600>(ConfigFileImportQV600Ex::create(unit));
        return std::unique_ptr<ConfigFileImportQV600>(ConfigFileImportQV600::create(unit));
    }
    return nullptr;
}

// Both functions: the frame, the gates, the reader created before lock 9
// and its import under it. mask is used only when differential.
int configImport(const char *name, std::initializer_list<unsigned int> words,
                 const char *unit_name, const QVSessionInfo *session, const char *path,
                 bool differential, unsigned long mask) {
    std::unique_ptr<ConfigFileImportQV600> reader;
    std::unique_ptr<ConfigFileImport> qv700Reader;  // the QV700 imports
    return fileframe::fileCall(
        name, words, unit_name, session,
        {[&] { return path == nullptr || path[0] == '\0' ? QV_ERR_INVALID_PARAMETER : 0; },
         [&](ApiUnit &unit) {
             if (unit->getQVType() == QV_TYPE_RE500)
                 return QV_ERR_UNSUPPORTED_DEVICE;
             int rc = unit.initialize(-1);
             if (rc == 0 && differential && (mask & ~allowedSections(unit.get())) != 0)
                 rc = QV_ERR_INVALID_PARAMETER;
             if (rc == 0 && unit->getQVType() == QV_TYPE_QV700)
                 rc = qv700PortGates(unit.get());
             if (rc == 0 && unit->getQVType() == QV_TYPE_QV700) {
                 if (!differential) {
                     qv700Reader.reset(ConfigFileImport::create(unit.get()));
                     return 0;
                 }
                 auto *reader700 = ConfigFileImportQV700Ex::create(unit.get());
                 qv700Reader.reset(reader700);
                 reader700->setInputSection(mask);
                 return 0;
             }
             if (rc == 0) {
                 reader = configListReader(unit.get(), differential);
                 if (!reader)
                     return QV_ERR_UNSUPPORTED_DEVICE;
                 if (differential)
                     static_cast<ConfigFileImportQV600Ex &>(*reader).setInputSection(mask);
             }
             return rc;
         },
         [&](ApiUnit &unit) {
             if (qv700Reader)
                 return qv700Reader->getConfigData(unit.get(), path);
             return reader->getConfigData(unit.get(), path);
         },
         nullptr});
}

}  // namespace

int QV_ConfigImport(const char *unit_name, const QVSessionInfo *session, const char *path) {
    return configImport("QV_ConfigImport", {apiWord(unit_name), apiWord(session), apiWord(path)},
                        unit_name, session, path, false, 0);
}

int QV_ConfigImportEx(const char *unit_name, const QVSessionInfo *session, const char *path,
                      unsigned long section) {
    return configImport("QV_ConfigImportEx",
                        {apiWord(unit_name), apiWord(session), apiWord(path),
                         apiWord(static_cast<unsigned int>(section))},
                        unit_name, session, path, true, section);
}
