// QV_LANExport, QV_LANImport and QV_LoadQVUserLANInformation: the LAN
// parameter list of a QV700.
#include <cstddef>
#include <cstring>
#include <memory>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/UnitChecks.h"
#include "features/configfiles/FileFrame.h"
#include "features/configfiles/LANInformationFile.h"

// Three QV700 entries over the LAN parameter list. Each hands fileframe::fileCall four stages: an
// argument check, gates on the unit, the file work, and a final step, which is null here.
// QV_LANExport writes the list to info->filename through LANInformationConstitute and
// exportWithBackup. QV_LANImport reads that file with LANInformationFileImport after giving the
// reader the record's logout instruction. QV_LoadQVUserLANInformation reads the file at path into
// the caller's QVUserLANInformation. The static_asserts fix the record's size and the offset of
// its filename, so a change that moves them fails to compile.
static_assert(sizeof(ConstiteLanInfo) == 264, "ConstiteLanInfo is 264 bytes");
static_assert(offsetof(ConstiteLanInfo, filename) == 8, "ConstiteLanInfo.filename at 8");

namespace {

// The checks of a ConstiteLanInfo argument: the record, a filename
// terminated within its field (it is read as a text), not empty.
int checkLanInfo(const ConstiteLanInfo *info) {
    if (info == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    // The terminator is searched for within the field itself, so an unterminated filename is
    // refused without any read past the field.
    if (std::memchr(info->filename, '\0', sizeof info->filename) == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : filename is not terminated.");
    // The empty test comes after the terminator test, so filename is known to be a terminated text
    // before it is read as one.
    if (info->filename[0] == '\0')
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : There is no file name.");
    return 0;
}

// QV700 only, a working controller, and the maintenance-port change mode.
int lanGates(ApiUnit &unit) {
    // The model test comes first: a unit that is not a QV700 is refused before initialize runs,
    // and a failing step stops the later ones.
    int rc = unit.requireModel(QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
    if (rc == 0)
        rc = unit.initialize(-1);
    if (rc == 0)
        rc = revCheck_MaintePortIPAutoChange_Mode(unit.get(), true);
    return rc;
}

// The import's check of its record: the logout instruction is 0 or 1.
int checkConstiteLanInfoParam(Unit *unit, const ConstiteLanInfo *info) {
    // The cast maps a negative logout_instruction to a large unsigned value, so it cannot pass as
    // 0 or 1.
    return checkLogoutInstruction(unit, static_cast<unsigned int>(info->logout_instruction));
}

}  // namespace

int QV_LANExport(const char *unit_name, const QVSessionInfo *session, const ConstiteLanInfo *info) {
    return fileframe::fileCall(
        "QV_LANExport", {apiWord(unit_name), apiWord(session), apiWord(info)}, unit_name, session,
        {[&] { return checkLanInfo(info); }, lanGates,
         [&](ApiUnit &unit) {
             // The writer is made for this call only and is freed when the lambda returns,
             // whatever exportWithBackup returns.
             std::unique_ptr<LANInformationConstitute> writer(
                 LANInformationConstitute::create(unit.get()));
             return fileframe::exportWithBackup(*writer, unit_name, session, info->filename);
         },
         nullptr});
}

int QV_LANImport(const char *unit_name, const QVSessionInfo *session, const ConstiteLanInfo *info) {
    // The reader is declared outside the stages because the gate stage creates it and the work
    // stage uses it. It is set only when every gate returned 0, so the work stage must run only
    // after a passing gate stage.
    std::unique_ptr<LANInformationFileImport> reader;
    return fileframe::fileCall(
        "QV_LANImport", {apiWord(unit_name), apiWord(session), apiWord(info)}, unit_name, session,
        {[&] { return checkLanInfo(info); },
         [&](ApiUnit &unit) {
             int rc = lanGates(unit);
             if (rc == 0)
                 rc = checkConstiteLanInfoParam(unit.get(), info);
             if (rc == 0) {
                 reader.reset(LANInformationFileImport::create(unit.get()));
                 // The logout instruction is set on the reader before getConfigData, so the import
                 // runs with the value the caller passed.
                 reader->setLogoutInstruction(static_cast<unsigned int>(info->logout_instruction));
             }
             return rc;
         },
         [&](ApiUnit &unit) { return reader->getConfigData(unit.get(), info->filename, 1); },
         nullptr});
}

int QV_LoadQVUserLANInformation(const char *unit_name, const QVSessionInfo *session,
                                const char *path, QVUserLANInformation *info) {
    return fileframe::fileCall(
        "QV_LoadQVUserLANInformation",
        {apiWord(unit_name), apiWord(session), apiWord(path), apiWord(info)}, unit_name, session,
        {[&] {
             // The read path goes through the same path check as the exports; a null info is
             // tested only once the path has passed.
             int rc = fileframe::checkExportPath(path);
             if (rc == 0 && info == nullptr)
                 rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
             return rc;
         },
         lanGates,
         [&](ApiUnit &unit) {
             // The reader is built with the caller's record, so getLANInformation fills info
             // directly and nothing is copied back afterwards.
             std::unique_ptr<LANInformationFileImport> reader(
                 LANInformationFileImport::create(unit.get(), info));
             return reader->getLANInformation(unit.get(), path);
         },
         nullptr});
}
