// QV_RaidLuImport and QV_RaidLuImportEx: the RAID-group/LU list read back.
// Neither creates anything on the array; QV_RaidLuImport deletes every RAID
// group after a successful read of a file without "[Update]", so that the
// caller can create the returned groups and LUs again.
#include <cstring>
#include <memory>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "features/configfiles/FileFrame.h"
#include "features/configfiles/RaidLuFileImport.h"

namespace {

// Both caller arrays as no file row left them: all zero, LUs undefined.
void clearArrays(RaidGroup *rg, LogicalUnit *lu) {
    std::memset(rg, 0, sizeof(RaidGroup) * QV_RG_MAX);
    std::memset(lu, 0, sizeof(LogicalUnit) * QV_LU_MAX);
    for (int i = 0; i < QV_LU_MAX; ++i) {
        lu[i].status = 1;
    }
}

}  // namespace

int QV_RaidLuImport(const char *unit_name, const char *path, RaidGroup *rg, LogicalUnit *lu) {
    bool update = false;
    return fileframe::fileCall(
        "QV_RaidLuImport", {apiWord(unit_name), apiWord(path), apiWord(rg), apiWord(lu)},
        unit_name, nullptr,
        {[&] {
             int rc = fileframe::checkExportPath(path);
             if (rc == 0 && rg == nullptr) {
                 rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : rg = NULL");
             }
             if (rc == 0 && lu == nullptr) {
                 rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lu = NULL");
             }
             if (rc == 0) {
                 clearArrays(rg, lu);
             }
             return rc;
         },
         [&](ApiUnit &unit) {
             const int rc = fileframe::refuseQV700(unit);
             return rc != 0 ? rc : unit.initialize(-1);
         },
         [&](ApiUnit &unit) {
             std::unique_ptr<RaidLuFileImport> reader(RaidLuFileImport::create(unit.get()));
             return reader->getRaidLuData(unit.get(), path, rg, lu, &update);
         },
         [&](ApiUnit &) { return update ? 0 : QV_RaidGroupAllDelete(unit_name, nullptr); }});
}

int QV_RaidLuImportEx(const char *unit_name, const QVSessionInfo *session, const char *path,
                      RaidLUInformation *raidlu) {
    return fileframe::fileCall(
        "QV_RaidLuImportEx",
        {apiWord(unit_name), apiWord(session), apiWord(path), apiWord(raidlu)}, unit_name,
        session,
        {[&] {
             if (raidlu == nullptr) {
                 return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : raidlu = NULL");
             }
             std::memset(raidlu, 0, sizeof *raidlu);
             return fileframe::checkExportPath(path);
         },
         [&](ApiUnit &unit) {
             const int rc = unit.requireModel(QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
             return rc != 0 ? rc : unit.initialize(-1);
         },
         [&](ApiUnit &unit) {
             std::unique_ptr<RaidLuFileImport> reader(RaidLuFileImport::create(unit.get()));
             return reader->getRaidLuDataQV700(unit.get(), path, raidlu);
         },
         nullptr});
}
