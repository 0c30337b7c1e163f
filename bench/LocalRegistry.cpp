// The registry: what resolving a registered array costs with 1, 100 and 1,024 arrays
// registered. Every API call resolves its unit again from the registry files, so this
// cost is paid once per call, on top of the controller exchanges.
//   BM_QV_GetUnitParam/N         the exported lookup of one registration record
//   BM_UnitManager_GetUnit/N     UnitManager::getUnit: registry read under the registry
//                                lock and a new Unit for the record
//   BM_UnitManager_Lookup/N      createUnitManager + readConfigFile2 + get (no Unit)
//   BM_UnitManager_Create/N      createUnitManager alone ("utlprm.inf" read, checked, sorted)
//   BM_UnitManager_Sort/N        sortUnitParams over a copy of the N records (the copy
//                                included), the sort every registry read runs
// The name looked up is the last one registered (the whole table is read in any case).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "brelmox/unit.h"
#include "core/unit/RegistryLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"

namespace {

using namespace bench;

std::string unitName(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "array%04d", i);
    return buf;
}

UnitParam record(int i) {
    UnitParam p;
    std::memset(&p, 0, sizeof p);
    std::snprintf(p.unit_name, sizeof p.unit_name, "%s", unitName(i).c_str());
    if (i % 4 != 0) {  // three in four arrays in one of ten groups
        std::snprintf(p.group_name, sizeof p.group_name, "site%02d", i % 10);
    }
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = QV_TYPE_QV700;
    p.device_type = QV_DEVICE_BASE;
    p.unit_conf = 1;
    p.alert = 0;
    std::snprintf(p.ctl0, sizeof p.ctl0, "127.90.%d.%d", 100 + i / 250, 1 + i % 250);
    std::snprintf(p.ctl1, sizeof p.ctl1, "127.90.%d.%d", 110 + i / 250, 1 + i % 250);
    return p;
}

// Registers n arrays in the benchmark home (both registry files rewritten); the
// registry the last set-up wrote is kept when n is the same.
bool registerArrays(int n) {
    static int registered = -1;
    if (registered == n) {
        return true;
    }
    std::vector<UnitParam> records;
    for (int i = 0; i < n; ++i) {
        records.push_back(record(i));
    }
    if (!registerUnits(records)) {
        return false;
    }
    registered = n;
    return true;
}

void BM_QV_GetUnitParam(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    if (!registerArrays(n)) {
        state.SkipWithError("registry set-up failed");
        return;
    }
    const std::string name = unitName(n - 1);
    UnitParam out;
    for (auto _ : state) {
        int rc = QV_GetUnitParam(name.c_str(), &out);
        if (rc != 0) {
            state.SkipWithError(("QV_GetUnitParam: " + std::to_string(rc)).c_str());
            break;
        }
        benchmark::DoNotOptimize(out);
    }
    state.counters["arrays"] = n;
}
BENCHMARK(BM_QV_GetUnitParam)->Arg(1)->Arg(100)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_UnitManager_GetUnit(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    if (!registerArrays(n)) {
        state.SkipWithError("registry set-up failed");
        return;
    }
    const std::string name = unitName(n - 1);
    for (auto _ : state) {
        int rc = 0;
        std::unique_ptr<Unit> unit(UnitManager::getUnit(name.c_str(), &rc));
        if (!unit) {
            state.SkipWithError(("UnitManager::getUnit: " + std::to_string(rc)).c_str());
            break;
        }
        benchmark::DoNotOptimize(unit.get());
    }
    state.counters["arrays"] = n;
}
BENCHMARK(BM_UnitManager_GetUnit)->Arg(1)->Arg(100)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_UnitManager_Lookup(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    if (!registerArrays(n)) {
        state.SkipWithError("registry set-up failed");
        return;
    }
    const std::string name = unitName(n - 1);
    for (auto _ : state) {
        RegistryLock lock;
        lock.lock();
        int rc = 0;
        std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
        if (!m || m->readConfigFile2() != 0 || m->get(name.c_str(), &rc) == nullptr) {
            state.SkipWithError("UnitManager lookup failed");
            break;
        }
        benchmark::DoNotOptimize(m.get());
    }
    state.counters["arrays"] = n;
}
BENCHMARK(BM_UnitManager_Lookup)->Arg(1)->Arg(100)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_UnitManager_Create(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    if (!registerArrays(n)) {
        state.SkipWithError("registry set-up failed");
        return;
    }
    for (auto _ : state) {
        RegistryLock lock;
        lock.lock();
        int rc = 0;
        std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
        if (!m) {
            state.SkipWithError(("createUnitManager: " + std::to_string(rc)).c_str());
            break;
        }
        benchmark::DoNotOptimize(m.get());
    }
    state.counters["arrays"] = n;
}
BENCHMARK(BM_UnitManager_Create)->Arg(1)->Arg(100)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_UnitManager_Sort(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<UnitParam> records;
    for (int i = 0; i < n; ++i) {
        records.push_back(record(n - 1 - i));
    }
    std::vector<UnitParam> work(records.size());
    for (auto _ : state) {
        work = records;
        UnitManager::sortUnitParams(work.data(), n);
        benchmark::DoNotOptimize(work.data());
    }
    state.counters["arrays"] = n;
}
BENCHMARK(BM_UnitManager_Sort)->Arg(1)->Arg(100)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
