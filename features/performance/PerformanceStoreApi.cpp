// The performance store API: each function checks its pointers, runs one
// operation of a PerformanceManager made for the call, and returns its
// result. No unit is resolved here; the initialisation reads the array
// through other API functions.
#include <cstring>
#include <memory>

#include "brelmox/performance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/performance/PerformanceStore.h"
#include "features/statistics/CSVConfInput.h"

// Only info is checked here: a null dir is passed on to the manager, and the caller's session is
// bound to the manager. The other functions below bind their managers to no session.
int QV_PerformanceDataInitialize(QVSessionInfo *session, const char *dir,
                                 PerformanceMngInfo *info) {
    return apiCall(
        "QV_PerformanceDataInitialize", {apiWord(session), apiWord(dir), apiWord(info)}, [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter info = NULL");
            }
            std::unique_ptr<PerformanceManager> m(PerformanceManager::create(session));
            return m->performanceDataInitialize(dir, info);
        });
}

int QV_PerformanceDataOutput(const char *dir, PerformanceCollectGraphInfo *graphInfo) {
    return apiCall("QV_PerformanceDataOutput", {apiWord(dir), apiWord(graphInfo)}, [&] {
        if (graphInfo == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter graphInfo = NULL");
        }
        // The sample file holds both graph records, so both must be present. The fault names the
        // index of the first null one.
        for (int c = 0; c < 2; ++c) {
            if (graphInfo->graphinfo[c] == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter graphInfo->graphinfo[%d] = NULL", c);
            }
        }
        std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
        return m->performanceDataOutput(dir, graphInfo);
    });
}

int QV_PerformanceInputMngFile(const char *dir, PerformanceMngInfo *mngInfo) {
    return apiCall("QV_PerformanceInputMngFile", {apiWord(dir), apiWord(mngInfo)}, [&] {
        if (mngInfo == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter mngInfo = NULL");
        }
        std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
        // The port maps are filled by the read but not handed back. Only mngInfo reaches the
        // caller.
        PerformanceMngLocalInfo local{};
        return m->performanceInputMngFile(dir, mngInfo, &local);
    });
}

int QV_GetPfmFileMaxCount(unsigned int *count) {
    return apiCall("QV_GetPfmFileMaxCount", {apiWord(count)}, [&] {
        if (count == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : count = NULL");
        }
        std::unique_ptr<CSVConfInput> conf(CSVConfInput::create());
        // value starts at 20000, and *count is written from value even when getCsvConf returns a
        // non-zero rc.
        unsigned long value = 20000;
        const int rc = conf->getCsvConf("PerformanceTextFileMax", 20000, 99999, 20000, &value, 3);
        *count = static_cast<unsigned int>(value);
        return rc;
    });
}

int QV_GetPerformanceCSVNum(const char *dir, const PerformanceCSVInfo *csvInfo,
                            unsigned int *targetFileNum) {
    return apiCall(
        "QV_GetPerformanceCSVNum", {apiWord(dir), apiWord(csvInfo), apiWord(targetFileNum)}, [&] {
            if (csvInfo == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter csvInfo = NULL");
            }
            if (targetFileNum == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter targetFileNum = NULL");
            }
            *targetFileNum = 1;
            std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
            const int rc = m->performanceOutputCSV(dir, csvInfo, targetFileNum);
            if (rc != 0) {
                *targetFileNum = 1;
            }
            return rc;
        });
}

int QV_PerformanceOutputCSV(const char *dir, const PerformanceCSVInfo *csvInfo) {
    return apiCall("QV_PerformanceOutputCSV", {apiWord(dir), apiWord(csvInfo)}, [&] {
        if (csvInfo == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter csvInfo = NULL");
        }
        std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
        // Mode 0 makes performanceOutputCSV write the selected data numbers' files instead of
        // counting them.
        unsigned int mode = 0;
        return m->performanceOutputCSV(dir, csvInfo, &mode);
    });
}
