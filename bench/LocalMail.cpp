// The mail append texts: loading "mailinf" of 1,024 to 262,144 records (8 MiB at the
// largest, every record a 16-character unit name and a 14-character text), the load
// every mail-append call and every mail send runs under its lock.
//   BM_MailAppendInfo_Load/N   MailAppendInfoConverter::readConfigFile over N records
#include <cstdio>
#include <string>

#include "bench/BenchSupport.h"
#include "features/admin/MailAppendInfo.h"

namespace {

using namespace bench;

// Writes a "mailinf" of n records into the benchmark home; the file the last
// set-up wrote is kept when n is the same.
bool writeMailinf(int n) {
    static int written = -1;
    if (written == n) {
        return true;
    }
    std::string content;
    content.reserve(static_cast<size_t>(n) * 32);
    char record[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(record, sizeof record, "unit%012d", i);
        content.append(record).push_back('\0');
        std::snprintf(record, sizeof record, "text%010d", i);
        content.append(record).push_back('\0');
    }
    if (!writeFile(homeFile("mailinf"), content)) {
        return false;
    }
    written = n;
    return true;
}

void BM_MailAppendInfo_Load(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    if (!writeMailinf(n)) {
        state.SkipWithError("cannot write mailinf");
        return;
    }
    for (auto _ : state) {
        MailAppendInfoConverter conv;
        if (conv.readConfigFile() != 0 || conv.getCount() != n) {
            state.SkipWithError("mailinf not loaded");
            return;
        }
        benchmark::DoNotOptimize(conv.getCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MailAppendInfo_Load)->RangeMultiplier(16)->Range(1024, 262144)->Unit(benchmark::kMillisecond);

}  // namespace
