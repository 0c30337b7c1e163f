// The NNC BIOS API functions that need no array: cancelling the staged set,
// the staged BIOS revision and the block count.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "brelmox/firmware.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/SysUtil.h"
#include "features/firmware/NasBiosFirm.h"

static_assert(sizeof(NNCBiosRevision) == 9, "NNCBiosRevision is 9 bytes");

namespace {

// The staging directory "<home>/nncbios" into path (256 bytes). 0, 268
// "Making of file name was failed" or 4105.
int stagingDirectory(char *path) {
    char *full = createFullName("nncbios");
    if (full == nullptr)
        return apiFail(QV_ERR_PATH, "Making of file name was failed, Filename=%s", "nncbios");
    int rc = checkPathLength(1, "%s", full);
    if (rc == 0) {
        std::memset(path, 0, NasBiosFirm::kPathSize);
        std::strncpy(path, full, NasBiosFirm::kPathSize - 1);
    }
    std::free(full);
    return rc;
}

}  // namespace

int QV_CancelNNCBiosFileConcat(void) {
    return apiCall("QV_CancelNNCBiosFileConcat", {}, [&]() -> int {
        char dir[NasBiosFirm::kPathSize];
        const int rc = stagingDirectory(dir);
        if (rc != 0)
            return rc;
        std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir));
        // Without a staged list nothing is staged.
        if (f->getNasBiosFirmFilename() != 0)
            return 0;
        return f->fileClear();
    });
}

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
        return f->getNasBiosFirmDownloadCount(count);
    });
}
