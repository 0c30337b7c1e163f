// The NNC BIOS API functions that need no array: cancelling the staged set,
// the staged BIOS revision and the block count.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "brelmox/firmware.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/SysUtil.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/ModelTable.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/firmware/NasBiosFirm.h"
#include "features/firmware/NasBiosFirmUpdate.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

// Fixes the struct's size at build time: QV_GetLocalNNCBiosRevision clears the whole struct and
// then copies exactly eight bytes into nncbiosrevision.
static_assert(sizeof(NNCBiosRevision) == 9, "NNCBiosRevision is 9 bytes");

namespace {

// The staging directory "<home>/nncbios" into path (256 bytes). 0, 268
// "Making of file name was failed" or 4105.
int stagingDirectory(char *path) {
    // The name is heap memory this function owns; once it is not null, it is freed with std::free
    // below on every path.
    char *full = createFullName("nncbios");
    if (full == nullptr)
        return apiFail(QV_ERR_PATH, "Making of file name was failed, Filename=%s", "nncbios");
    // The length check's code is the function's result. The name is copied out only when the check
    // passes, so on failure path is left untouched.
    int rc = checkPathLength(1, "%s", full);
    if (rc == 0) {
        // path is zeroed first and at most kPathSize - 1 bytes are copied, so the result always
        // ends in a terminator.
        std::memset(path, 0, NasBiosFirm::kPathSize);
        std::strncpy(path, full, NasBiosFirm::kPathSize - 1);
    }
    std::free(full);
    return rc;
}

// Removes the staged set named by the staged list; 0 when nothing is staged,
// else what NasBiosFirm::fileClear gives. A staged list that is there but
// cannot be opened or read fails the cancel with the read's code (4185, 261,
// 4186 or 4105), and it stays with every file.
int cancelStaged() {
    char dir[NasBiosFirm::kPathSize];
    int rc = stagingDirectory(dir);
    if (rc != 0)
        return rc;
    std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir));
    // Reading the staged list is the only way to learn which files make up the set; listAbsent()
    // then tells a missing list apart from one that could not be read.
    rc = f->getNasBiosFirmFilename();
    // Only an absent list means that nothing is staged. Any other list that
    // cannot be read may name a set: answering 0 would leave it in place and
    // let new staging mix with it.
    if (rc != 0)
        return f->listAbsent() ? 0 : rc;
    return f->fileClear();
}

// The gate of the functions of the whole unit: QV700, a controller, the
// function revision, and a NAS port somewhere.
int unitGate(ApiUnit *unit, const char *name, const QVSessionInfo *s) {
    // Each step runs only when the one before returned 0, so the caller gets the code of the first
    // check that failed.
    int rc = unit->open(name, s);
    if (rc == 0)
        rc = unit->requireModel(QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
    if (rc == 0)
        rc = unit->initialize(-1);
    if (rc == 0)
        rc = revCheck_NNCBiosUpdate(unit->get(), true);
    // The NAS check runs last, after the unit is open, the model matches and the revision gate has
    // passed.
    if (rc == 0 && !(*unit)->getNNCConnect())
        rc = apiFail(QV_ERR_NO_NAS_NODE, "NNC is not Equipped");
    return rc;
}

}  // namespace

// Selects and checks the controller carrying NNC nnc.
int checkNNCBiosController(Unit *unit, int nnc) {
    int ctl = 0;
    int pcb = 0;
    // Splits nnc into a controller and a board number; only the controller is used here, as the
    // one QV_Initialize selects.
    changeNNCtoPCB(nnc, &ctl, &pcb);
    const int rc = QV_Initialize(unit, ctl);
    if (rc == QV_ERR_CONTROLLER_INVALID)
        return apiFail(QV_ERR_NNC_CONTROLLER, "Not registered controller : ctl=%d, nnc=%d", ctl, nnc);
    if (rc == QV_ERR_CONNECT)
        return apiFail(QV_ERR_NNC_CONNECT, "Connection error : ctl=%d, nnc=%d", ctl, nnc);
    return rc;
}

namespace {

// The gate of the functions of one NNC (after its number was checked).
int nncGate(ApiUnit *unit, const char *name, const QVSessionInfo *s, int nnc) {
    int rc = unit->open(name, s);
    if (rc == 0)
        rc = unit->requireModel(QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
    if (rc == 0)
        rc = checkNNCBiosController(unit->get(), nnc);
    if (rc == 0)
        rc = revCheck_NNCBiosUpdate(unit->get(), true);
    // Port kind 1 is the only kind accepted. For any other kind, the unit's port kinds are written
    // out before the failure is reported.
    if (rc == 0 && (*unit)->getNASPortKind(nnc) != 1) {
        (*unit)->outputPortKind();
        rc = apiFail(QV_ERR_NNC_NOT_EQUIPPED, "NNC is not equipped : nnc = %d", nnc);
    }
    return rc;
}

// Checks the range before any unit is opened, so an nnc of 4 or -1 fails with 258 without
// contacting the array. On 0, *pcb holds the board number the converters send.
int checkNNC(int nnc, int *pcb) {
    if (nnc < 0 || nnc > 3)
        return apiFail(258, "Invalid Parameter : nnc = %d", nnc);
    int ctl = 0;
    changeNNCtoPCB(nnc, &ctl, pcb);
    return 0;
}

}  // namespace

int QV_CancelNNCBiosFileConcat(void) {
    // Touches only the local staging directory, so no unit or session is needed.
    return apiCall("QV_CancelNNCBiosFileConcat", {}, [&]() -> int { return cancelStaged(); });
}

int QV_NNCBiosFileConcat(const char *name, const QVSessionInfo *s, const char *path) {
    return apiCall("QV_NNCBiosFileConcat", {apiWord(name), apiWord(s), apiWord(path)},
                   [&]() -> int {
                       // The old set goes first, whatever follows. A clear that
                       // fails, or a staged list that cannot be read, stops the
                       // call: a list left behind would declare a set whole
                       // over files of both sets.
                       int rc = cancelStaged();
                       if (rc != 0)
                           return rc;
                       // The NULL check comes after the cancel, so a call with a NULL path still
                       // removes the previous staged set.
                       if (path == nullptr)
                           return apiFail(258, "Invalid Parameter : path = NULL");
                       ApiUnit unit;
                       rc = unitGate(&unit, name, s);
                       if (rc != 0)
                           return rc;
                       // The string is built even when this check fails, but it is only used while
                       // rc is 0.
                       rc = checkPathLength(1, "%s", path);
                       // A private copy: the caller's text is not changed.
                       std::string dir(path[0] == '\0' ? "." : path);
                       // For example, "fw/" and "fw" both become "fw/NAS_BIOS", and "" becomes
                       // "./NAS_BIOS". A lone "/" keeps its slash because of the size check.
                       if (dir.size() > 1 && dir.back() == '/')
                           dir.pop_back();
                       if (rc == 0)
                           rc = checkPathLength(1, "%s/%s", dir.c_str(), "NAS_BIOS");
                       if (rc == 0) {
                           dir += "/NAS_BIOS";
                           std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir.c_str()));
                           rc = f->getNasBiosFirmFilename();
                           // A delivery list that cannot be opened is reported as a missing
                           // delivery, not as an open error.
                           if (rc == QV_ERR_NNC_OPEN)
                               rc = QV_ERR_NNC_NOT_FOUND;
                           if (rc == 0)
                               rc = f->fileConcat(dir.c_str());
                       }
                       // Any failure after the first cancel removes whatever fileConcat may have
                       // staged part of. The cleanup's own code is dropped so the first failure is
                       // the one returned.
                       if (rc != 0)
                           cancelStaged();
                       return rc;
                   });
}

int QV_GetNNCBiosRevisionList(const char *name, const QVSessionInfo *s, NNCBiosRevisionList *info) {
    return apiCall("QV_GetNNCBiosRevisionList", {apiWord(name), apiWord(s), apiWord(info)},
                   [&]() -> int {
                       if (info == nullptr)
                           return apiFail(258, "Invalid Parameter : info = NULL");
                       // info is cleared before the gate, so a call that fails leaves it all
                       // zeros.
                       std::memset(info, 0, sizeof *info);
                       ApiUnit unit;
                       const int rc = unitGate(&unit, name, s);
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<NasBiosFirmUpdateConverter> c(
                           NasBiosFirmUpdateConverter::create_GetBiosRevision(unit.get(), info));
                       // The converter is bound to info, and the sense fills it in place; the
                       // call's result is the sense's code.
                       return unit->modeSense(c.get(), -1);
                   });
}

int QV_PreparesNNCBiosDownload(const char *name, const QVSessionInfo *s, int nnc) {
    return apiCall("QV_PreparesNNCBiosDownload", {apiWord(name), apiWord(s), apiWord(nnc)},
                   [&]() -> int {
                       int pcb = 0;
                       int rc = checkNNC(nnc, &pcb);
                       if (rc != 0)
                           return rc;
                       ApiUnit unit;
                       rc = nncGate(&unit, name, s, nnc);
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<NasBiosFirmUpdateConverter> c(
                           NasBiosFirmUpdateConverter::create_StartFirmup(unit.get(), pcb));
                       // The start request goes to board pcb of the selected controller. It must
                       // come before the blocks that QV_NNCBiosDownload sends.
                       return unit->modeSelect(c.get(), -1);
                   });
}

int QV_GetNNCBiosDownloadStatus(const char *name, const QVSessionInfo *s, int nnc,
                                NNCBiosDownloadStatus *info) {
    return apiCall("QV_GetNNCBiosDownloadStatus",
                   {apiWord(name), apiWord(s), apiWord(nnc), apiWord(info)}, [&]() -> int {
                       int pcb = 0;
                       int rc = checkNNC(nnc, &pcb);
                       if (rc != 0)
                           return rc;
                       if (info == nullptr)
                           return apiFail(258, "Invalid Parameter : info = NULL");
                       // Cleared here so that errorInfo stays 0 when the board reports no valid
                       // status.
                       std::memset(info, 0, sizeof *info);
                       ApiUnit unit;
                       rc = nncGate(&unit, name, s, nnc);
                       if (rc != 0)
                           return rc;
                       // Zeroed so that valid stays 0 unless the converter's parse sets it.
                       NasBiosUploadStatus st = {};
                       std::unique_ptr<NasBiosFirmUpdateConverter> c(
                           NasBiosFirmUpdateConverter::create_UploadStatus(unit.get(), pcb, &st));
                       rc = unit->modeSense(c.get(), -1);
                       if (rc != 0)
                           return rc;
                       // Only valid == 1 counts as a report. Any other value gives downloadStatus
                       // -1 with errorInfo left at 0.
                       if (st.valid == 1) {
                           info->downloadStatus = st.status;
                           info->errorInfo = st.errorInfo;
                       } else {
                           info->downloadStatus = -1;
                       }
                       return 0;
                   });
}

int QV_NNCBiosDownload(const char *name, const QVSessionInfo *s, int nnc, unsigned int no) {
    return apiCall("QV_NNCBiosDownload", {apiWord(name), apiWord(s), apiWord(nnc), apiWord(no)},
                   [&]() -> int {
                       // The block is allocated on the heap, freed by the unique_ptr, and zeroed
                       // before it is filled.
                       std::unique_ptr<NasBiosUploadInformation> block(
                           new (std::nothrow) NasBiosUploadInformation);
                       null_check(block.get());
                       std::memset(block.get(), 0, sizeof *block);
                       int pcb = 0;
                       int rc = checkNNC(nnc, &pcb);
                       if (rc != 0)
                           return rc;
                       ApiUnit unit;
                       rc = nncGate(&unit, name, s, nnc);
                       if (rc != 0)
                           return rc;
                       char dir[NasBiosFirm::kPathSize];
                       rc = stagingDirectory(dir);
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir));
                       unsigned int count = 0;
                       // The count comes from the local staged set, not from the board. A failure
                       // to read it ends the call before any block is sent.
                       rc = f->getNasBiosFirmDownloadCount(&count);
                       if (rc != 0)
                           return rc;
                       // Block numbers start at 0. For example, a count of 5 accepts 0 to 4, and
                       // no = 5 fails with 258.
                       if (no >= count)
                           return apiFail(258, "Invalid Parameter : no(%d) >= count(%d)",
                                          static_cast<int>(no), static_cast<int>(count));
                       // The block read from staging is what create_FirmUpload binds, and
                       // modeSelect then writes it to board pcb.
                       rc = f->getNasBiosFirmDownloadData(no, block.get());
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<NasBiosFirmUpdateConverter> c(
                           NasBiosFirmUpdateConverter::create_FirmUpload(unit.get(), pcb,
                                                                         block.get()));
                       return unit->modeSelect(c.get(), -1);
                   });
}

// Reads only the local staged set; the staged list must be readable before the revision is asked
// for.
int QV_GetLocalNNCBiosRevision(NNCBiosRevision *info) {
    return apiCall("QV_GetLocalNNCBiosRevision", {apiWord(info)}, [&]() -> int {
        if (info == nullptr)
            return apiFail(258, "Invalid Parameter : info = NULL");
        std::memset(info, 0, sizeof *info);
        char dir[NasBiosFirm::kPathSize];
        int rc = stagingDirectory(dir);
        if (rc != 0)
            return rc;
        std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir));
        rc = f->getNasBiosFirmFilename();
        if (rc != 0)
            return rc;
        // Nine bytes, zeroed, leave room for a terminator after eight characters; only the eight
        // are copied into info.
        char revision[9] = {};
        rc = f->getRevision(revision);
        if (rc == 0)
            std::memcpy(info->nncbiosrevision, revision, 8);
        return rc;
    });
}

int QV_GetNNCBiosDownloadCount(unsigned int *count) {
    return apiCall("QV_GetNNCBiosDownloadCount", {apiWord(count)}, [&]() -> int {
        if (count == nullptr)
            return apiFail(258, "Invalid Parameter : count = NULL");
        *count = 0;
        char dir[NasBiosFirm::kPathSize];
        const int rc = stagingDirectory(dir);
        if (rc != 0)
            return rc;
        std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir));
        // The count comes from the same staged set whose blocks QV_NNCBiosDownload sends.
        return f->getNasBiosFirmDownloadCount(count);
    });
}
