// Fuzz harness of the performance store's management file reader: any
// content of "MonData/monitoring.dat". A read either fails with a content or
// line code, or yields counts within their maxima, a known format version
// and terminated texts.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "features/performance/PerformanceStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    ::mkdir(homeFile("MonData").c_str(), 0777);
    writeHomeFile("MonData/monitoring.dat", data, size);
    std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
    std::unique_ptr<PerformanceMngInfo> info(new PerformanceMngInfo());
    PerformanceMngLocalInfo local{};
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
