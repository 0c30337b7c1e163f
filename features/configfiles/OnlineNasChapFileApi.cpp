// The file functions of the QV700 online system parameters, NAS LU mapping
// list and CHAP users: two exports through a backup of the old file, three
// imports whose reader runs under lock 9 and whose writes follow its release.
#include <cstring>
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/configfiles.h"
#include "brelmox/host.h"
#include "brelmox/nas.h"
#include "brelmox/results.h"
#include "core/foundation/Scramble.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/admin/OnlineSystemParamFile.h"
#include "features/configfiles/FileFrame.h"
#include "features/host/CHAPUserFileImport.h"
#include "features/host/QViSCSICHAPUserConverter.h"
#include "features/nas/NASFrame.h"
#include "features/nas/NASLuConstitute.h"
#include "features/nas/NASLuFileImport.h"
#include "features/common/UnitConditionConverter.h"

namespace {

// Five QV700 file entries, each a fileframe::fileCall with an argument check, gates, the file work
// and, for the imports, a write stage. The two exports hand a writer to exportWithBackup. The
// online-parameter and NAS LU imports parse into locals of the calling function, then apply them
// through the public QV_SetOnlineSystemParam, QV_SetNASSystemLU and QV_SetNASUserLU calls with the
// same unit name and session. The CHAP import parses into a ChapRecord and writes it port by port
// with modeSelect. Data passed between stages lives in those locals, which are captured by
// reference and outlive every stage.
constexpr char kNoNNC[] = "NNC is not connected";

int requireQV700(ApiUnit &unit) {
    return unit.requireModel(QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
}

// The NAS gates after the controller selection, each reporting its refusal.
int nasGates(ApiUnit &unit) {
    // The order is model, initialize, NAS revision, port condition, NAS port, then NNC type. The
    // first non-zero result skips every later check and is returned.
    int rc = requireQV700(unit);
    if (rc == 0)
        rc = unit.initialize(-1);
    if (rc == 0)
        rc = revCheck_NASLANInfo(unit.get(), true);
    if (rc == 0)
        rc = checkPortCondition(unit.get(), true);
    if (rc == 0)
        rc = nasapi::requireNASPort(unit.get(), kNoNNC);
    if (rc == 0)
        rc = checkSupportNNCType(unit.get(), true);
    return rc;
}

// The CHAP-user record holds secrets: it is wiped before it is freed,
// whatever ends the call.
struct ChapRecord {
    // The record is zeroed on creation, so fields the reader never sets hold 0 when the per-port
    // writes send them.
    ChapRecord() : info(new QViSCSICHAPUserInformationAll) {
        std::memset(info.get(), 0, sizeof *info);
    }
    ~ChapRecord() { wipeSecret(info.get(), sizeof *info); }
    ChapRecord(const ChapRecord &) = delete;
    ChapRecord &operator=(const ChapRecord &) = delete;
    std::unique_ptr<QViSCSICHAPUserInformationAll> info;
};

// One CHAP-user write per iSCSI port, controller then port, on the current
// controller; the first failure ends the loop.
int setCHAPUserInformation(Unit *unit, QViSCSICHAPUserInformationAll *info) {
    // Each bound is the smaller of the unit's count and the record's array size, so
    // info->ctl[c].port[p] stays inside the record whatever the unit reports.
    const int ctls = unit->getMaxCTL() < QV_ISCSI_CTLS ? unit->getMaxCTL() : QV_ISCSI_CTLS;
    const int ports = unit->getMaxPort() < QV_ISCSI_PORTS ? unit->getMaxPort() : QV_ISCSI_PORTS;
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            // Ports whose kind is not 1 are skipped and get no write.
            if (unit->getiSCSIPortKind(c, p) != 1)
                continue;
            std::unique_ptr<QViSCSICHAPUserInfomationConverter> conv(
                QViSCSICHAPUserInfomationConverter::create(unit, c, p, &info->ctl[c].port[p]));
            null_check(conv.get());
            const int rc = unit->modeSelect(conv.get(), -1);
            if (rc != 0)
                return rc;
        }
    }
    return 0;
}

}  // namespace

// The only gate is the model test; no initialize stage runs before the exporter.
int QV_OnlineParamExport(const char *unit_name, QVSessionInfo *session, const char *path) {
    return fileframe::fileCall(
        "QV_OnlineParamExport", {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name,
        session,
        {[&] { return fileframe::checkExportPath(path); }, requireQV700,
         [&](ApiUnit &) {
             // The exporter selects the controller itself.
             std::unique_ptr<OnlineSystemParamConstituteQV700> writer(
                 OnlineSystemParamConstituteQV700::create());
             return fileframe::exportWithBackup(*writer, unit_name, session, path);
         },
         nullptr});
}

int QV_NASLuExport(const char *unit_name, QVSessionInfo *session, const char *path) {
    return fileframe::fileCall(
        "QV_NASLuExport", {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name, session,
        {[&] { return fileframe::checkExportPath(path); }, nasGates,
         [&](ApiUnit &unit) {
             std::unique_ptr<NASLuConstituteQV700> writer(NASLuConstituteQV700::create(unit.get()));
             return fileframe::exportWithBackup(*writer, unit_name, session, path);
         },
         nullptr});
}

int QV_OnlineParamImport(const char *unit_name, QVSessionInfo *session, const char *path) {
    // These locals are shared across the stages. The gate fills condition, the reader fills info
    // using condition, and the last stage sends info.
    OnlineSystemParam info{};
    UnitCondition condition{};
    return fileframe::fileCall(
        "QV_OnlineParamImport", {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name,
        session,
        {[&] { return fileframe::checkExportPath(path); },
         [&](ApiUnit &unit) {
             int rc = requireQV700(unit);
             if (rc == 0)
                 rc = unit.initialize(-1);
             if (rc == 0)
                 rc = getUnitCondition(unit.get(), &condition);
             return rc;
         },
         [&](ApiUnit &unit) {
             std::unique_ptr<OnlineSystemParamFileImportQV700> reader(
                 OnlineSystemParamFileImportQV700::create());
             return reader->getParamData(unit.get(), path, &info, &condition);
         },
         [&](ApiUnit &) { return QV_SetOnlineSystemParam(unit_name, session, &info); }});
}

int QV_NASLuImport(const char *unit_name, QVSessionInfo *session, const char *path) {
    // There is one entry per node, index 0 and 1. Filling with 0xFF makes every field the reader
    // leaves alone all-ones bytes.
    NASSystemLU sys[2];
    NASUserLU user[2];
    std::memset(sys, 0xFF, sizeof sys);
    std::memset(user, 0xFF, sizeof user);
    // count stays 2 and bounds both write loops. Bit i of mask selects node i: a mask of 0x2
    // writes only sys[1], then user[1].
    int count = 2;
    unsigned int mask = 0;
    return fileframe::fileCall(
        "QV_NASLuImport", {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name, session,
        {[&] { return fileframe::checkExportPath(path); }, nasGates,
         [&](ApiUnit &unit) {
             std::unique_ptr<NASLuFileImportQV700> reader(NASLuFileImportQV700::create(unit.get()));
             // The count is handed as the reader's interface has it; the
             // nodes to write come from the mask alone.
             int unused = count;
             return reader->getParamData(path, sys, user, &unused, &mask);
         },
         [&](ApiUnit &) {
             // Every node's system LUs before any node's user LUs.
             int rc = 0;
             // A failure stops all later writes. With mask 3, a failure on sys[0] leaves sys[1]
             // and both user entries unwritten.
             for (int i = 0; i < count && rc == 0; ++i) {
                 if (mask & (1u << i))
                     rc = QV_SetNASSystemLU(unit_name, session, i, &sys[i]);
             }
             for (int i = 0; i < count && rc == 0; ++i) {
                 if (mask & (1u << i))
                     rc = QV_SetNASUserLU(unit_name, session, i, &user[i]);
             }
             return rc;
         }});
}

int QV_iSCSICHAPUserImport(const char *unit_name, QVSessionInfo *session, const char *path) {
    // The record is declared before fileCall, so it lives through every stage and is wiped when
    // QV_iSCSICHAPUserImport returns.
    ChapRecord record;
    return fileframe::fileCall(
        "QV_iSCSICHAPUserImport", {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name,
        session,
        {[&] { return fileframe::checkExportPath(path); },
         [&](ApiUnit &unit) {
             int rc = requireQV700(unit);
             if (rc == 0)
                 rc = unit.initialize(-1);
             if (rc == 0)
                 rc = revCheck_iSCSI(unit.get(), true);
             // An array that reports no iSCSI connection is refused here, before the file is
             // opened.
             if (rc == 0 && unit->getiSCSIConnect() == 0)
                 rc = apiFail(QV_ERR_ISCSI_PORT, "iSCSI port is not equipped.");
             return rc;
         },
         [&](ApiUnit &unit) {
             std::unique_ptr<QViSCSICHAPUserFileImport> reader(
                 QViSCSICHAPUserFileImport::create(unit.get(), record.info.get()));
             return reader->getParamData(path);
         },
         [&](ApiUnit &unit) { return setCHAPUserInformation(unit.get(), record.info.get()); }});
}
