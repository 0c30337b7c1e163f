// Fuzz harness of the performance store's text readers: the same input as
// "MonData/monitoring.dat" and as "MonData/logicalconfig.dat" in both list
// forms. The management read either fails with a content or line code, or
// yields counts within their maxima, a known format version and terminated
// texts; a list read fails with a list or line code, or yields RAID groups
// and LUs within the store's limits.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "features/performance/PerformanceStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

void readLists(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    writeHomeFile("MonData/logicalconfig.dat", data, size);
    std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
    m->rg_max = 90;
    m->lu_max = 4096;
    m->unit_max = 30;
    m->hdu_max = 15;
    std::unique_ptr<RaidLUInformation> info(new RaidLUInformation());
    int rc = m->inputRaidLuFile2(nullptr, info.get());
    FUZZ_CHECK(rc == 0 || rc == 261 || rc == 265 || rc == 1382);
    FUZZ_CHECK(info->rgparam.rg_count >= 0 && info->rgparam.rg_count <= 90);
    for (int k = 0; k < info->rgparam.rg_count; ++k)
        FUZZ_CHECK(info->rgparam.rg[k].rgnum >= 0 && info->rgparam.rg[k].rgnum < 90);
    for (const LogicalUnit &u : info->luparam)
        FUZZ_CHECK(u.status == 1 || (u.luNumber >= 0 && u.luNumber < 4096));

    std::unique_ptr<RaidGroup[]> rgs(new RaidGroup[90]);
    std::unique_ptr<LogicalUnit[]> lus(new LogicalUnit[4096]);
    rc = m->inputRaidLuFile(nullptr, rgs.get(), lus.get());
    FUZZ_CHECK(rc == 0 || rc == 261 || rc == 265 || rc == 1382);
    for (int k = 0; k < 90; ++k)
        FUZZ_CHECK(rgs[k].rgnum >= -1 && rgs[k].rgnum < 90);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    ::mkdir(homeFile("MonData").c_str(), 0777);
    writeHomeFile("MonData/monitoring.dat", data, size);
    std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
    std::unique_ptr<PerformanceMngInfo> info(new PerformanceMngInfo());
    PerformanceMngLocalInfo local{};
    readLists(data, size);
    const int rc = m->performanceInputMngFile(nullptr, info.get(), &local);
    FUZZ_CHECK(rc == 0 || rc == 261 || rc == 265 || rc == 1366 || rc == 1367 || rc == 1379);
    if (rc != 0) {
        return 0;
    }
    FUZZ_CHECK(info->portMaxCount <= 4 && info->rgMaxCount <= 90 && info->luMaxCount <= 4096);
    FUZZ_CHECK(info->cacheMaxCount <= 4 && info->processorMaxCount <= 1);
    FUZZ_CHECK(info->hdd_hdu_count <= 15 && info->hdd_unit_count <= 30);
    FUZZ_CHECK(info->backendMaxCount <= 8 && info->cachepartitionMaxCount <= 32);
    FUZZ_CHECK(local.ctl0_ports <= 15 && local.ctl1_ports <= 15);
    FUZZ_CHECK(memchr(info->torqver, 0, sizeof info->torqver) != nullptr);
    FUZZ_CHECK(memchr(info->unitname, 0, sizeof info->unitname) != nullptr);
    FUZZ_CHECK(memchr(info->microver, 0, sizeof info->microver) != nullptr);
    FUZZ_CHECK(memchr(info->serialno, 0, sizeof info->serialno) != nullptr);
    FUZZ_CHECK(strcmp(info->structver, "3.00") == 0 || strcmp(info->structver, "2.01") == 0 ||
               strcmp(info->structver, "2.00") == 0 || strcmp(info->structver, "1.00") == 0);
    return 0;
}
