// The enclosure firmware API: staging, cancelling, the staged revisions, the
// block count, downloading and replacing; the enclosure status list and the
// automatic download option.
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/firmware.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Log.h"
#include "core/foundation/SysUtil.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/firmware/ENCMicroUpdate.h"
#include "features/firmware/EncApi.h"
#include "features/firmware/EncStatusList.h"
#include "setup/ApiFrame.h"

namespace {

using ModelMessage = ApiUnit::ModelMessage;

constexpr int kPathLimit = 255;

// Resolves the unit, refuses models below minModel (279 "Unsupported Device
// : device = %d") and selects controller ctl.
int openUnit(ApiUnit *unit, const char *name, const QVSessionInfo *s, int minModel, int ctl = -1) {
    // Each step runs only when the one before it returned 0, so the first failure is returned as
    // it stands. Every caller except the download leaves ctl at -1 for initialize.
    int rc = unit->open(name, s);
    if (rc == 0)
        rc = unit->requireModel(minModel, ModelMessage::kDevice);
    if (rc == 0)
        rc = unit->initialize(ctl);
    return rc;
}

// A getConfigure() of 0 counts as single mode and is refused with QV_ERR_ENC_SINGLE. Download and
// replace need this check; the status and staging calls do not call it.
int requireDual(Unit *unit) {
    if (unit->getConfigure() == 0)
        return apiFail(QV_ERR_ENC_SINGLE, "Unsupported Configuration (Single Mode)");
    return 0;
}

// Declared ahead because its body follows cancelENCMicroFileConcat, which it calls, and it sits in
// a later anonymous namespace block.
int stage(Unit *unit, const char *path);

}  // namespace

// The enclosure-firmware gate: QV700 base, H, S and XS; QV600 base, H and S
// from "x6x8" (257 below).
int checkVersion_ENCMicroUpdate(Unit *unit) {
    // Only type 4 and type 3 can pass. Type 4 takes device types 0, 1, 2 and 4 with no version
    // check. Type 3 takes device types 0 to 2, and only when versionCompare against "x6x8" is not
    // negative. Any other type fails with its own value in the message.
    const int qv = unit->getQVType();
    const int dev = unit->getDeviceType();
    if (qv == 4) {
        if (dev == 0 || dev == 1 || dev == 2 || dev == 4)
            return 0;
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device Type: deviceType = %d", dev);
    }
    if (qv == 3) {
        if (dev < 0 || dev > 2)
            return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device Type: deviceType = %d",
                           dev);
        if (unit->versionCompare("x6x8") < 0)
            return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                           unit->getMicro(-1));
        return 0;
    }
    return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d", qv);
}

// Clears every set of the class list. The sets share manage files, so every
// marker goes before any file: a marker that cannot be removed stops the
// clearing with 265 and its set stays whole. Then each set's files; the first
// failure is returned (265, 268 without a home directory) and the other sets
// are still cleared.
int cancelENCMicroFileConcat() {
    // The class list ends at the entry whose qvType is -1. Each pass builds one ENCMicroUpdate
    // from the entry, and unique_ptr frees it at the end of the pass.
    for (const EncMicroEntry *e = ENCMicroUpdate::getEncMicroEntry(); e->qvType != -1; ++e) {
        std::unique_ptr<ENCMicroUpdate> m(
            ENCMicroUpdate::createENCMicroUpdate(e->qvType, e->type, e->kind));
        const int rc = m->removeMarker();
        if (rc != 0)
            return rc;
    }
    // first keeps the earliest non-zero code, and later failures never overwrite it.
    int first = 0;
    for (const EncMicroEntry *e = ENCMicroUpdate::getEncMicroEntry(); e->qvType != -1; ++e) {
        std::unique_ptr<ENCMicroUpdate> m(
            ENCMicroUpdate::createENCMicroUpdate(e->qvType, e->type, e->kind));
        const int rc = m->fileClear();
        if (rc != 0 && first == 0)
            first = rc;
        // A path error ends the loop at once, because the remaining sets would meet the same path.
        // Any other failure is recorded and the loop goes on.
        if (rc == QV_ERR_PATH || rc == QV_ERR_PATH_TOO_LONG)
            break;
    }
    return first;
}

// The revisions of the first staged class of the list; 4115 when none.
int getENCMicroInformation(ENCMicroInformation *info) {
    // Zeroed first, so a caller that gets 4115 still sees an all-empty record.
    std::memset(info, 0, sizeof *info);
    for (const EncMicroEntry *e = ENCMicroUpdate::getEncMicroEntry(); e->qvType != -1; ++e) {
        std::unique_ptr<ENCMicroUpdate> m(
            ENCMicroUpdate::createENCMicroUpdate(e->qvType, e->type, e->kind));
        // When more than one set is complete, list order decides which one answers. stage clears
        // every set before it writes, so normally at most one set is complete.
        if (m->isCompletedFileExist()) {
            apiTraceOut("Found manage file = %s", m->getEncMicroManegeName());
            return m->getRevision(info);
        }
    }
    return apiFail(QV_ERR_ENC_NONE_STAGED, "ENC micro program not exist");
}

// The block count of the first staged class, at the unit's connection.
int getENCMicroDownloadCount(Unit *unit, unsigned int *count) {
    *count = 0;
    // The staged set is found by scanning the class list, not from the unit's own type. The unit
    // is attached only to the match, because the count needs the connection.
    for (const EncMicroEntry *e = ENCMicroUpdate::getEncMicroEntry(); e->qvType != -1; ++e) {
        std::unique_ptr<ENCMicroUpdate> m(
            ENCMicroUpdate::createENCMicroUpdate(e->qvType, e->type, e->kind));
        if (m->isCompletedFileExist()) {
            m->setUnit(unit);
            return m->getDownloadCount(count);
        }
    }
    return apiFail(QV_ERR_ENC_NONE_STAGED, "ENC micro program not exist");
}

namespace {

// Clears every set, then stages the unit's set from path. A clear that fails
// stops the staging, so that two complete sets never stand side by side.
int stage(Unit *unit, const char *path) {
    // Any clear failure, including a marker that cannot be removed, returns before anything new is
    // written.
    int rc = cancelENCMicroFileConcat();
    if (rc != 0)
        return rc;
    // Built from the unit, so the staged set belongs to the unit's own class, whatever was staged
    // before.
    std::unique_ptr<ENCMicroUpdate> m(ENCMicroUpdate::createENCMicroUpdate(unit));
    return m->fileConcat(path);
}

}  // namespace

int QV_ENCMicroFileConcat(const char *name, const QVSessionInfo *s, const char *path) {
    return apiCall("QV_ENCMicroFileConcat", {apiWord(name), apiWord(s), apiWord(path)},
                   [&]() -> int {
                       // Checked before the unit is opened, so a null path never touches the
                       // device.
                       if (path == nullptr)
                           return apiFail(258, "Invalid Parameter : path = NULL");
                       ApiUnit unit;
                       // The minimum model here is QV_TYPE_QV600, while the Ex variant asks for
                       // QV_TYPE_QV700.
                       int rc = openUnit(&unit, name, s, QV_TYPE_QV600);
                       if (rc == 0)
                           rc = checkVersion_ENCMicroUpdate(unit.get());
                       if (rc == 0)
                           rc = stage(unit.get(), path);
                       return rc;
                   });
}

int QV_ENCMicroFileConcatEx(const char *name, const QVSessionInfo *s, const char *path, int mode) {
    return apiCall(
        "QV_ENCMicroFileConcatEx", {apiWord(name), apiWord(s), apiWord(path), apiWord(mode)},
        [&]() -> int {
            if (path == nullptr)
                return apiFail(258, "Invalid Parameter : path = NULL");
            // Mode 0 stages into the "update" leaf and mode 1 into "overwrite"; any other value
            // gets 258.
            if (mode < 0 || mode > 1)
                return apiFail(258, "Invalid Parameter : mode is outside of the range ");
            ApiUnit unit;
            int rc = openUnit(&unit, name, s, QV_TYPE_QV700);
            if (rc == 0)
                rc = checkVersion_ENCMicroUpdate(unit.get());
            if (rc != 0)
                return rc;
            // Two length checks run: this one on the caller's path alone, and a later one on the
            // full composed path before it is built.
            rc = checkPathLength(1, "%s", path);
            if (rc != 0)
                return rc;
            // A private copy: the caller's text is not changed.
            std::string dir(path[0] == '\0' ? "." : path);
            // One trailing slash is dropped so the join does not double it. For example, "/data/"
            // becomes "/data/ENC/online/update" in mode 0. A bare "/" is left alone and yields
            // "//ENC/online/update", and an empty path becomes "./ENC/online/update".
            if (dir.size() > 1 && dir.back() == '/')
                dir.pop_back();
            const char *leaf = mode == 0 ? "update" : "overwrite";
            // The pieces are checked in the same order they are appended below, so the checked
            // text matches the staged path.
            rc = checkPathLength(1, "%s%s%s%s%s%s%s", dir.c_str(), "/", "ENC", "/", "online", "/",
                                 leaf);
            if (rc != 0)
                return rc;
            dir += std::string("/ENC/online/") + leaf;
            return stage(unit.get(), dir.c_str());
        });
}

int QV_CancelENCMicroFileConcat(void) {
    // No unit is opened, so every class's set is cleared regardless of the device.
    return apiCall("QV_CancelENCMicroFileConcat", {}, [&]() -> int { return cancelENCMicroFileConcat(); });
}

int QV_GetENCMicroInformation(ENCMicroInformation *info) {
    return apiCall("QV_GetENCMicroInformation", {apiWord(info)}, [&]() -> int {
        if (info == nullptr)
            return apiFail(258, "Invalid Parameter : info = NULL");
        // No unit or version gate applies; the answer comes from whichever set is staged first in
        // list order.
        return getENCMicroInformation(info);
    });
}

int QV_GetENCMicroInformationEx(const char *name, const QVSessionInfo *s,
                                ENCMicroInformation *info) {
    return apiCall("QV_GetENCMicroInformationEx", {apiWord(name), apiWord(s), apiWord(info)},
                   [&]() -> int {
                       if (info == nullptr)
                           return apiFail(258, "Invalid Parameter : info = NULL");
                       // Zeroed before the unit is opened, so every failure after the null check
                       // leaves a blank record.
                       std::memset(info, 0, sizeof *info);
                       ApiUnit unit;
                       int rc = openUnit(&unit, name, s, QV_TYPE_QV600);
                       if (rc == 0)
                           rc = checkVersion_ENCMicroUpdate(unit.get());
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<ENCMicroUpdate> m(
                           ENCMicroUpdate::createENCMicroUpdate(unit.get()));
                       // Unlike the unit-free variant, only the unit's own class counts. A set
                       // staged for another class gives QV_ERR_ENC_NOT_STAGED, and the message
                       // names the manage file this unit needs.
                       if (!m->isCompletedFileExist())
                           return apiFail(QV_ERR_ENC_NOT_STAGED,
                                          "ENC micro program not exist, need (%s).",
                                          m->getEncMicroManegeName());
                       apiTraceOut("Found manage file = %s", m->getEncMicroManegeName());
                       return m->getRevision(info);
                   });
}

int QV_GetENCMicroDownloadCount(const char *name, const QVSessionInfo *s, unsigned int *count) {
    return apiCall("QV_GetENCMicroDownloadCount", {apiWord(name), apiWord(s), apiWord(count)},
                   [&]() -> int {
                       // After this check *count is set to 0, so a failure while opening the unit
                       // or finding a set still leaves 0. Only the model minimum is checked here,
                       // with no version gate.
                       if (count == nullptr)
                           return apiFail(258, "Invalid Parameter : count = NULL");
                       *count = 0;
                       ApiUnit unit;
                       const int rc = openUnit(&unit, name, s, QV_TYPE_QV600);
                       if (rc != 0)
                           return rc;
                       return getENCMicroDownloadCount(unit.get(), count);
                   });
}

int QV_ENCMicroDownload(const char *name, const QVSessionInfo *s, unsigned int no, int ctl,
                        int *executed_ctl) {
    return apiCall("QV_ENCMicroDownload",
                   {apiWord(name), apiWord(s), apiWord(no), apiWord(ctl), apiWord(executed_ctl)},
                   [&]() -> int {
                       // ctl is not range-checked here; it goes straight to initialize through
                       // openUnit.
                       if (executed_ctl == nullptr)
                           return apiFail(258, "Invalid Parameter : executed_ctl = NULL");
                       ApiUnit unit;
                       int rc = openUnit(&unit, name, s, QV_TYPE_QV600, ctl);
                       if (rc == 0)
                           rc = checkVersion_ENCMicroUpdate(unit.get());
                       if (rc == 0)
                           rc = requireDual(unit.get());
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<ENCMicroUpdate> m(
                           ENCMicroUpdate::createENCMicroUpdate(unit.get()));
                       // no selects the block to send, and getENCMicroDownloadCount gives how many
                       // there are.
                       rc = m->download(no);
                       // Written only on success and read back from the unit after the download;
                       // on failure *executed_ctl keeps the caller's value.
                       if (rc == 0)
                           *executed_ctl = unit->getCurrentController();
                       return rc;
                   });
}

int QV_ENCMicroReplace(const char *name, const QVSessionInfo *s, int enc_no) {
    return apiCall("QV_ENCMicroReplace", {apiWord(name), apiWord(s), apiWord(enc_no)},
                   [&]() -> int {
                       // Only enclosure numbers 0 and 1 are accepted, and the check runs before
                       // the unit is opened.
                       if (enc_no != 0 && enc_no != 1)
                           return apiFail(258, "Invalid ENC No : enc_no = %d", enc_no);
                       ApiUnit unit;
                       int rc = openUnit(&unit, name, s, QV_TYPE_QV600);
                       if (rc == 0)
                           rc = checkVersion_ENCMicroUpdate(unit.get());
                       if (rc == 0)
                           rc = requireDual(unit.get());
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<ENCMicroUpdate> m(
                           ENCMicroUpdate::createENCMicroUpdate(unit.get()));
                       return m->replace(enc_no);
                   });
}

int QV_GetENCStatusList(const char *name, const QVSessionInfo *s, ENCStatusList *info) {
    return apiCall("QV_GetENCStatusList", {apiWord(name), apiWord(s), apiWord(info)},
                   [&]() -> int {
                       if (info == nullptr)
                           return apiFail(258, "Invalid Parameter : info = NULL");
                       ApiUnit unit;
                       int rc = openUnit(&unit, name, s, QV_TYPE_QV600);
                       if (rc == 0)
                           rc = checkVersion_ENCMicroUpdate(unit.get());
                       if (rc != 0)
                           return rc;
                       // create picks the page layout from the unit's model and device type.
                       std::unique_ptr<EncStatusListConverter> c(
                           EncStatusListConverter::create(unit.get(), info));
                       // The converter supplies page 0x3E with sub-code 0x51, and its
                       // paramToStruct fills info.
                       return unit->modeSense(c.get(), -1);
                   });
}

int QV_GetENCDownloadOption(const char *name, const QVSessionInfo *s, ENCDownloadOption *info) {
    return apiCall("QV_GetENCDownloadOption", {apiWord(name), apiWord(s), apiWord(info)},
                   [&]() -> int {
                       if (info == nullptr)
                           return apiFail(258, "Invalid Parameter : info = NULL");
                       ApiUnit unit;
                       int rc = openUnit(&unit, name, s, QV_TYPE_QV600);
                       // The option calls use the one-chip download gate rather than
                       // checkVersion_ENCMicroUpdate.
                       if (rc == 0)
                           rc = checkOnlineENCDownload_1ChipSupportVersion(unit.get(), true);
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<EncDownloadOptionConverter> c(
                           EncDownloadOptionConverter::create(unit.get(), info));
                       return unit->modeSense(c.get(), -1);
                   });
}

int QV_SetENCDownloadOption(const char *name, const QVSessionInfo *s, ENCDownloadOption *info) {
    return apiCall("QV_SetENCDownloadOption", {apiWord(name), apiWord(s), apiWord(info)},
                   [&]() -> int {
                       if (info == nullptr)
                           return apiFail(258, "Invalid Parameter : info = NULL");
                       // Read as unsigned, so a negative value wraps to a large number and one
                       // test rejects both ends of the range.
                       const unsigned int mode = static_cast<unsigned int>(info->auto_download_mode);
                       if (mode > 1)
                           return apiFail(258, "Invalid Parameter : auto_download_mode = %u",
                                          mode);
                       ApiUnit unit;
                       int rc = openUnit(&unit, name, s, QV_TYPE_QV600);
                       if (rc == 0)
                           rc = checkOnlineENCDownload_1ChipSupportVersion(unit.get(), true);
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<EncDownloadOptionConverter> c(
                           EncDownloadOptionConverter::create(unit.get(), info));
                       // The write goes through the converter's structToParam into page 0x3E,
                       // sub-code 0x57.
                       return unit->modeSelect(c.get(), -1);
                   });
}
