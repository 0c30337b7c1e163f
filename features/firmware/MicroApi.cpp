// The microprogram API: staging, counting, sending, replacing and completing.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/firmware.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/ModelTable.h"
#include "core/foundation/SysUtil.h"
#include "core/unit/Unit.h"
#include "features/firmware/MicroReplace.h"
#include "features/firmware/MicroUpdate.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

// The static_asserts pin the public record layouts, so a field change that moves valid or
// booting_wait, or changes either record's size, fails the build.
static_assert(sizeof(MicroFileInformation) == 20, "MicroFileInformation is 20 bytes");
static_assert(offsetof(MicroFileInformation, valid) == 12, "valid at 12");
static_assert(offsetof(MicroFileInformation, booting_wait) == 16, "booting_wait at 16");
static_assert(sizeof(MicroReplaceInformation) == 12, "MicroReplaceInformation is 12 bytes");

namespace {

constexpr int kModelTypes = 5;  // VU350 ... QV700
constexpr int kLastDisk = 99;   // disk folders carry two digits
constexpr int kPathLimit = 255;

using ModelMessage = ApiUnit::ModelMessage;

// Resolves the unit, refuses VU350 and ZI400 (279 "Unsupported Device :
// device = %d") and, with ctl other than kNoInitialize, picks a controller.
constexpr int kNoInitialize = -2;
// Steps run in order and stop at the first nonzero code: open, then the model check against
// minModel, then initialize only when ctl is not kNoInitialize. Callers pass -1 to initialize
// without naming a controller, 0 or 1 to pick one, and kNoInitialize for count queries that need
// no controller.
int openUnit(ApiUnit *unit, const char *name, const QVSessionInfo *s, int ctl,
             int minModel = QV_TYPE_RE500) {
    int rc = unit->open(name, s);
    if (rc == 0)
        rc = unit->requireModel(minModel, ModelMessage::kDevice);
    if (rc == 0 && ctl != kNoInitialize)
        rc = unit->initialize(ctl);
    return rc;
}

// Stages one disk of the unit's delivery from folder.
int microFileConcat(Unit *unit, const char *folder, int disk, int *next) {
    // A null object from the factory (null unit, failed allocation or a failed initialize) becomes
    // QV_ERR_INVALID_PARAMETER.
    std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(unit, folder));
    if (!m)
        return QV_ERR_INVALID_PARAMETER;
    // The reboot-wait file is added on the same object before fileConcat stages the disk, and a
    // failure there skips the staging.
    int rc = m->addRebootWaitMicroFile();
    if (rc == 0)
        rc = m->fileConcat(unit, disk, next);
    return rc;
}

// Stages disk 1 from first (a folder path ending in "01") and every disk its
// END.DAT files lead to. A next disk must lie above the current one and at
// most 99, so that no END.DAT can lead back. 4106 for a failure on disk 1,
// 4107 on a later disk; 4108 and 4110 unchanged.
int stageDelivery(Unit *unit, const std::string &first) {
    // The walk always starts at disk 1; the caller's folder must already be disk 1's.
    int disk = 1;
    std::string folder = first;
    int rc = 0;
    while (disk != 0) {
        int next = 0;
        rc = microFileConcat(unit, folder.c_str(), disk, &next);
        // The check runs before disk is advanced, so a bad next on disk 1 still maps to 4106.
        // Example: disk 1 leads to 3, then disk 3's END.DAT says 02: 2 <= 3 gives
        // QV_ERR_FILE_CONTENT while disk is 3, so 4107 is returned.
        if (rc == 0 && next != 0 && (next <= disk || next > kLastDisk))
            rc = QV_ERR_FILE_CONTENT;
        if (rc != 0)
            break;
        disk = next;
        // A next of 0 ends the loop with rc 0, so END.DAT "00" marks the last disk.
        if (disk != 0) {
            // out has room for first's characters plus a NUL, and c_str() cuts the copy at the
            // first NUL that directoryGenerator leaves.
            std::string out(first.size() + 1, '\0');
            directoryGenerator(first.c_str(), disk, &out[0]);
            folder = out.c_str();
        }
    }
    // Only the staging-directory and write codes pass through unchanged. Every other code is
    // replaced by the disk-position code, so the detailed cause is not returned.
    if (rc != 0 && rc != QV_ERR_MICRO_STAGING_DIR && rc != QV_ERR_MICRO_WRITE)
        rc = disk == 1 ? QV_ERR_MICRO_FIRST_DISK : QV_ERR_MICRO_LATER_DISK;
    return rc;
}

// The caller's path without its trailing "/" characters (a private copy).
std::string withoutTrailingSlashes(const char *path) {
    // Every trailing slash is stripped, so "a/disk01//" becomes "a/disk01" and "///" becomes the
    // empty string.
    std::string p(path);
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    return p;
}

bool endsInDiskOne(const std::string &p) {
    // A string shorter than two characters never matches, so "1" and the empty result of "///" are
    // refused. "/mnt/disk01" matches.
    return p.size() >= 2 && p.compare(p.size() - 2, 2, "01") == 0;
}

// The model folder of a QV700-family device type, or NULL.
const char *modelFolder(int deviceType) {
    // Device type 3 and any value above 4 return nullptr, which QV_MicroFileConcatEx turns into
    // QV_ERR_UNSUPPORTED_DEVICE.
    switch (deviceType) {
        case 0:
            return "QV700M";
        case 1:
            return "QV700H";
        case 2:
            return "QV700S";
        case 4:
            return "QV700XS";
        default:
            return nullptr;
    }
}

}  // namespace

int QV_MicroFileConcat(const char *name, const QVSessionInfo *s, const char *path, int disk,
                       int *next) {
    return apiCall("QV_MicroFileConcat",
                   {apiWord(name), apiWord(s), apiWord(path), apiWord(disk), apiWord(next)},
                   [&]() -> int {
                       // Both pointers are checked before the unit is opened, so a null argument
                       // never reaches the array.
                       if (path == nullptr)
                           return apiFail(258, "Invalid Parameter : path = NULL");
                       if (next == nullptr)
                           return apiFail(258, "Invalid Parameter : next = NULL");
                       ApiUnit unit;
                       // With -1 the unit is initialized without naming a controller.
                       int rc = openUnit(&unit, name, s, -1);
                       if (rc != 0)
                           return rc;
                       // disk is not range-checked here; fileConcat compares it with the disk
                       // number in the folder's start file and returns QV_ERR_MICRO_DISK on a
                       // mismatch.
                       return microFileConcat(unit.get(), path, disk, next);
                   });
}

int QV_MicroFileConcat2(const char *name, const QVSessionInfo *s, const char *path) {
    return apiCall("QV_MicroFileConcat2", {apiWord(name), apiWord(s), apiWord(path)},
                   [&]() -> int {
                       if (path == nullptr)
                           return apiFail(258, "Invalid Parameter : path = NULL");
                       // The inner block ends the ApiUnit's lifetime before
                       // QV_CancelMicroFileConcat runs on failure.
                       int rc = 0;
                       {
                           ApiUnit unit;
                           rc = openUnit(&unit, name, s, -1);
                           if (rc == 0)
                               rc = checkPathText(1, path);
                           std::string first;
                           if (rc == 0) {
                               first = withoutTrailingSlashes(path);
                               // A path whose last two characters, after the slashes are stripped,
                               // are not "01" fails with QV_ERR_PATH_TOO_LONG.
                               if (!endsInDiskOne(first))
                                   rc = QV_ERR_PATH_TOO_LONG;
                           }
                           if (rc == 0)
                               rc = stageDelivery(unit.get(), first);
                       }
                       // Any failure, including a failed open or a bad path, clears every model's
                       // staged files. A partly staged delivery is therefore never left behind.
                       if (rc != 0)
                           QV_CancelMicroFileConcat();
                       return rc;
                   });
}

int QV_MicroFileConcatEx(const char *name, const QVSessionInfo *s, const char *path) {
    return apiCall("QV_MicroFileConcatEx", {apiWord(name), apiWord(s), apiWord(path)},
                   [&]() -> int {
                       if (path == nullptr)
                           return apiFail(258, "Invalid Parameter : path = NULL");
                       int rc = 0;
                       {
                           ApiUnit unit;
                           // Only QV700-family units pass the model check here.
                           rc = openUnit(&unit, name, s, -1, QV_TYPE_QV700);
                           if (rc == 0)
                               rc = checkPathText(1, path);
                           std::string root;
                           if (rc == 0) {
                               // An empty path stands for the current directory. Only one trailing
                               // slash is removed, and only when the path is longer than one
                               // character, so "/" stays "/".
                               root = path[0] == '\0' ? std::string(".") : std::string(path);
                               if (root.size() > 1 && root.back() == '/')
                                   root.pop_back();
                           }
                           const char *model = nullptr;
                           if (rc == 0) {
                               // The folder comes from the device type: for "/media/fw/" on type 0
                               // the staged delivery starts at "/media/fw/QV700M/disk01".
                               model = modelFolder(unit->getDeviceType());
                               if (model == nullptr)
                                   rc = apiFail(QV_ERR_UNSUPPORTED_DEVICE,
                                                "Unsupported Device Type: deviceType = %d",
                                                unit->getDeviceType());
                           }
                           // The length is measured before the string is built, so an over-long
                           // root fails here with its message rather than inside staging.
                           if (rc == 0)
                               rc = checkPathLength(1, "%s/%s/%s", root.c_str(), model,
                                                    "disk01");
                           if (rc == 0)
                               rc = stageDelivery(unit.get(),
                                                  root + "/" + model + "/" + "disk01");
                       }
                       if (rc != 0)
                           QV_CancelMicroFileConcat();
                       return rc;
                   });
}

int QV_CancelMicroFileConcat(void) {
    return apiCall("QV_CancelMicroFileConcat", {}, [&]() -> int {
        // Every model's source list (with the reboot-wait file) and MANAGE.DAT.
        for (int type = 0; type < kModelTypes; ++type) {
            // Model types 0 through kModelTypes - 1 are cleared in turn. The first failure returns
            // at once, leaving the models already cleared in that state.
            std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(type));
            if (!m)
                return QV_ERR_INVALID_PARAMETER;
            int rc = m->addRebootWaitMicroFile();
            if (rc == 0)
                rc = m->fileClear();
            if (rc != 0)
                return rc;
        }
        return 0;
    });
}

namespace {

// The count of both count functions; with mode bit 0 the reboot-wait set.
int downloadCount(const char *name, bool modeSet, unsigned long mode, int *count) {
    // The count pointer is checked before the unit is opened.
    if (count == nullptr)
        return apiFail(258, "Invalid Parameter : count = NULL");
    ApiUnit unit;
    // No session and kNoInitialize: the count reads only staged files and needs no controller.
    int rc = openUnit(&unit, name, nullptr, kNoInitialize);
    if (rc != 0)
        return rc;
    // An empty source path leaves the object working only on the staging directory.
    std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(unit.get(), ""));
    if (!m)
        return QV_ERR_INVALID_PARAMETER;
    // The mode is applied only when bit 0 is set; otherwise the object keeps the mode it was
    // created with.
    if (modeSet && (mode & 1UL) != 0)
        m->setMode(mode);
    return m->getDownloadCount(count);
}

// One block through controller ctl.
int downloadBlock(const char *name, const QVSessionInfo *s, bool modeSet, unsigned long mode,
                  int blockNo, int flag, int ctl) {
    ApiUnit unit;
    // ctl goes straight to initialize, so the block is sent through the controller it selects.
    int rc = openUnit(&unit, name, s, ctl);
    if (rc != 0)
        return rc;
    std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(unit.get(), ""));
    if (!m)
        return QV_ERR_INVALID_PARAMETER;
    if (modeSet && (mode & 1UL) != 0)
        m->setMode(mode);
    // The block is sent to the same unit that was opened and initialized here.
    return m->download(unit.get(), blockNo, flag);
}

// Steps 1-2 of a replace: the unit, its checked controller and the replace
// object; a replace of controller 0 through controller 0 checks controller 1
// first (its result not used) and comes back to controller 0.
int prepareReplace(ApiUnit *unit, const char *name, const QVSessionInfo *s, int ctl,
                   std::unique_ptr<MicroReplace> *replace) {
    // The unit is initialized without naming a controller before the replace object is made.
    int rc = openUnit(unit, name, s, -1);
    if (rc != 0)
        return rc;
    // The replace object is stored even when the later controller switch misbehaves, because both
    // results are ignored and 0 is always returned after a successful open.
    replace->reset(MicroReplace::createMicroReplace(unit->get()));
    if ((*unit)->getCurrentController() == 0 && ctl == 0) {
        // Neither QV_Initialize's result nor setCurrentController's result is checked, so the
        // switch back to controller 0 happens whether or not controller 1 answered.
        QV_Initialize(unit->get(), 1);
        (*unit)->setCurrentController(0);
    }
    return 0;
}

}  // namespace

int QV_GetMicroDownloadCount(const char *name, int *count) {
    return apiCall("QV_GetMicroDownloadCount", {apiWord(name), apiWord(count)},
                   [&] { return downloadCount(name, false, 0, count); });
}

int QV_GetMicroDownloadCountEx(const char *name, unsigned long mode, int *count) {
    return apiCall("QV_GetMicroDownloadCountEx",
                   {apiWord(name), static_cast<unsigned int>(mode), apiWord(count)},
                   [&] { return downloadCount(name, true, mode, count); });
}

int QV_MicroDownload(const char *name, const QVSessionInfo *s, int blockNo, int flag, int ctl) {
    return apiCall("QV_MicroDownload",
                   {apiWord(name), apiWord(s), apiWord(blockNo), apiWord(flag), apiWord(ctl)},
                   [&]() -> int {
                       // This entry accepts -1 as well as 0 and 1, and an out-of-range ctl returns
                       // its code without a message. The Ex entry accepts only 0 and 1.
                       if (ctl < -1 || ctl > 1)
                           return QV_ERR_INVALID_PARAMETER;
                       return downloadBlock(name, s, false, 0, blockNo, flag, ctl);
                   });
}

int QV_MicroDownloadEx(const char *name, const QVSessionInfo *s, unsigned long mode, int blockNo,
                       int flag, int ctl) {
    return apiCall("QV_MicroDownloadEx",
                   {apiWord(name), apiWord(s), static_cast<unsigned int>(mode), apiWord(blockNo),
                    apiWord(flag), apiWord(ctl)},
                   [&]() -> int {
                       // Only 0 and 1 are accepted here, with a message naming the value.
                       if (ctl < 0 || ctl > 1)
                           return apiFail(258, "Invalid Parameter : ctl = %d", ctl);
                       return downloadBlock(name, s, true, mode, blockNo, flag, ctl);
                   });
}

int QV_MicroReplace(const char *name, const QVSessionInfo *s, int ctl) {
    return apiCall("QV_MicroReplace", {apiWord(name), apiWord(s), apiWord(ctl)}, [&]() -> int {
        // The controller number goes to the array in an irreversible command:
        // only 0 and 1 are sent.
        if (ctl < 0 || ctl > 1)
            return apiFail(258, "Invalid Parameter : ctl = %d", ctl);
        ApiUnit unit;
        std::unique_ptr<MicroReplace> replace;
        int rc = prepareReplace(&unit, name, s, ctl, &replace);
        // The wait runs only after the replace command was accepted, and it waits for ctl's new
        // microprogram.
        if (rc == 0)
            rc = replace->replace(ctl);
        if (rc == 0)
            rc = replace->replaceWaitLoop(ctl);
        // The replace object is released before the ApiUnit it points to.
        replace.reset();
        return rc;
    });
}

int QV_MicroReplaceEx(const char *name, const QVSessionInfo *s, int ctl,
                      MicroReplaceInformation *info) {
    return apiCall("QV_MicroReplaceEx", {apiWord(name), apiWord(s), apiWord(ctl), apiWord(info)},
                   [&]() -> int {
                       if (info == nullptr)
                           return apiFail(258, "Invalid Parameter : info = NULL");
                       // The record is zeroed before ctl is checked, so even a call refused for
                       // its ctl returns a cleared record.
                       std::memset(info, 0, sizeof *info);
                       if (ctl < 0 || ctl > 1)
                           return apiFail(258, "Invalid Parameter : ctl is inaccurate");
                       ApiUnit unit;
                       std::unique_ptr<MicroReplace> replace;
                       int rc = prepareReplace(&unit, name, s, ctl, &replace);
                       if (rc != 0)
                           return rc;
                       // On 4109 the record's valid bit 1 and ReplaceCTL are filled, and the call
                       // returns without sending a replace.
                       rc = replace->replaceCheck(ctl, info);
                       if (rc != 0)
                           return rc;
                       // The current controller's next revision is examined before the replace
                       // command is sent.
                       const int wait = replace->waitCheck(ctl);
                       rc = replace->replace(ctl);
                       if (rc == 0)
                           rc = replace->replaceWaitLoop(ctl);
                       // Bit 0 of valid and WaitCancelreq are set only after both the command and
                       // the wait succeed.
                       if (rc == 0) {
                           info->valid |= 1;
                           info->WaitCancelreq = wait;
                       }
                       return rc;
                   });
}

int QV_CompleteMicroReplace(const char *name, const QVSessionInfo *s, int ctl) {
    return apiCall("QV_CompleteMicroReplace", {apiWord(name), apiWord(s), apiWord(ctl)},
                   [&]() -> int {
                       if (ctl < 0 || ctl > 1)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       int rc = openUnit(&unit, name, s, -1);
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<MicroReplace> replace(
                           MicroReplace::createMicroReplace(unit.get()));
                       // RE500 and QV600: the running revision must know the
                       // reboot-wait procedure; QV700 always does.
                       if (unit->getQVType() != QV_TYPE_QV700 &&
                           replace->isRebootWaitSupportedRev(
                               unit->getMicro(unit->getCurrentController())) == 0)
                           return QV_ERR_UNSUPPORTED_MICRO;
                       return replace->completeMicroReplace(ctl);
                   });
}

int QV_GetNewMicroRevision(char *revision) {
    return apiCall("QV_GetNewMicroRevision", {apiWord(revision)}, [&]() -> int {
        if (revision == nullptr)
            return apiFail(258, "Invalid Parameter : revision = NULL");
        // The model type only selects the object. Reading with fromSource 0 takes PRGMAG.DAT from
        // the staging directory, which every model shares. revision must hold at least 9 bytes,
        // because getRevision clears that many.
        std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(QV_TYPE_ZI400));
        if (!m)
            return QV_ERR_INVALID_PARAMETER;
        return m->getRevision(revision, 0);
    });
}

int QV_GetMicroFileInformation(MicroFileInformation *info) {
    return apiCall("QV_GetMicroFileInformation", {apiWord(info)}, [&]() -> int {
        if (info == nullptr)
            return apiFail(258, "Invalid Parameter : info = NULL");
        std::memset(info, 0, sizeof *info);
        // The nested call goes through its own apiCall. Its code is returned as is, and the record
        // stays zeroed apart from what the call wrote.
        int rc = QV_GetNewMicroRevision(info->micro);
        if (rc != 0)
            return rc;
        // The staged revision's model picks the object that checks for the reboot-wait file.
        std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(microToQVType(info->micro)));
        if (!m)
            return QV_ERR_INVALID_PARAMETER;
        rc = m->isRebootWaitMicroFile(&info->booting_wait);
        // Bit 0 of valid is set only when both the revision and the reboot-wait check succeed.
        if (rc == 0)
            info->valid |= 1;
        return rc;
    });
}
