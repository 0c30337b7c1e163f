// The performance sample store on the local disk:
//   BM_PerformanceDataOutput  one sample stored into a store at its cap of 1,440 samples
//                             (sparse files): the oldest removed, the new 766,528-byte
//                             file written and the management file rewritten, each
//                             through a temporary file, flushed and renamed. Paired in
//                             every iteration with the same file work done plainly
//                             (x_same): should stay within 1.5.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "brelmox/brelmox.h"
#include "features/performance/GraphSampleCodec.h"
#include "features/performance/PerformanceStore.h"

namespace {

using namespace bench;

const int kSamples = 1440;

const char kMngText[] =
    "TORQVer=7.00\nUnitName=bench\nMicroRev=0712/A01\nDeviceName=QV700H\nPortMaxCount=4\n"
    "RGMaxCount=90\nLUMaxCount=4096\nCacheMaxCount=4\nProcessorMaxCount=1\nhdd_hdu_count=15\n"
    "hdd_unit_count=30\nBack-endMaxCount=8\nCachePartitionMaxCount=32\nCTL0_Port=15\n"
    "CTL1_Port=15\nSerialNo=70000001\nIntervalTime=60\nControllerCondition=DUAL\nCTL0=VALID\n"
    "CTL1=VALID\nPortInfo=Start\nRaidLuInfo=Start\nCacheInfo=Start\nProcessorInfo=Start\n"
    "DriveInfo=Start\nDriveOprInfo=Start\nBack-endInfo=Start\nStructVer=3.00\n"
    "From=20250301000000\nTo=20250301235900\n";

// The sample name of minute m after 2025-03-01 00:00 (sample n of a day at one a minute).
std::string sampleName(int m) {
    char name[32];
    std::snprintf(name, sizeof name, "2025%02d%02d%02d%02d00.mon", 3 + m / (31 * 1440),
                  1 + (m / 1440) % 31, (m / 60) % 24, m % 60);
    return name;
}

bool sparseFile(const std::string &path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, 2 * kGraphRecordBytes) == 0;
    ::close(fd);
    return ok;
}

void fsyncDirectory(const std::string &dir) {
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

// A file replaced as the store replaces it, done plainly: a temporary file
// written, flushed, renamed over the name, the directory flushed.
int plainReplace(const std::string &dir, const std::string &name, const std::string &bytes) {
    const std::string path = dir + "/" + name;
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return -1;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0)
        return -1;
    fsyncDirectory(dir);
    return 0;
}

void BM_PerformanceDataOutput(benchmark::State &state) {
    const std::string dir = homeFile("pfmstore");
    const std::string store = dir + "/MonData";
    const std::string plain = homeFile("pfmplain");
    ::mkdir(dir.c_str(), 0700);
    ::mkdir(store.c_str(), 0700);
    ::mkdir(plain.c_str(), 0700);
    std::FILE *f = std::fopen((store + "/monitoring.dat").c_str(), "w");
    if (f == nullptr) {
        state.SkipWithError("cannot write the management file");
        return;
    }
    std::fputs(kMngText, f);
    std::fclose(f);
    for (int m = 0; m < kSamples; ++m) {
        if (!sparseFile(store + "/" + sampleName(m)) || !sparseFile(plain + "/" + sampleName(m))) {
            state.SkipWithError("cannot make the samples");
            return;
        }
    }

    std::unique_ptr<PerformanceCollectGraph> records[2] = {
        std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph()),
        std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph())};
    for (auto &r : records) {
        std::memset(r.get(), 0, sizeof *r);
        r->cache.valid = 1;
        r->cache.cachewritependingrate = 12.5;
    }
    PerformanceCollectGraphInfo graph{{records[0].get(), records[1].get()}};
    int next = kSamples;       // the call's next sample minute
    int plainNext = kSamples;  // the plain work's
    std::string bytes(2 * kGraphRecordBytes, '\0');

    const Floor same{"same",
                     [&] {
                         const std::string oldest = sampleName(plainNext - kSamples);
                         const std::string name = sampleName(plainNext++);
                         encodeGraphSample(*records[0], *records[1],
                                           reinterpret_cast<unsigned char *>(&bytes[0]));
                         if (::unlink((plain + "/" + oldest).c_str()) != 0 ||
                             plainReplace(plain, name, bytes) != 0 ||
                             plainReplace(plain, "monitoring.dat", kMngText) != 0)
                             return -1;
                         return 0;
                     },
                     1};
    pairedLoop(state, WireCount{}, {same}, [&]() -> int {
        const int m = next++;
        for (auto &r : records) {
            r->mtime[1].tm_year = 125;
            r->mtime[1].tm_mon = 2 + m / (31 * 1440);
            r->mtime[1].tm_mday = 1 + (m / 1440) % 31;
            r->mtime[1].tm_hour = (m / 60) % 24;
            r->mtime[1].tm_min = m % 60;
            r->mtime[1].tm_sec = 0;
        }
        std::unique_ptr<PerformanceManager> manager(PerformanceManager::create(nullptr));
        return manager->performanceDataOutput(dir.c_str(), &graph);
    });
}
BENCHMARK(BM_PerformanceDataOutput)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
