// The performance sample store on the local disk:
//   BM_PerformanceDataOutput  one sample stored into a store at its cap of 1,440 samples
//                             (sparse files): the oldest removed, the new 766,528-byte
//                             file written and the management file rewritten, each
//                             through a temporary file, flushed and renamed. Paired in
//                             every iteration with the same bytes written with the same
//                             durable steps (durableReplace) (x_same): should stay
//                             within 1.5.
//   BM_QV_PerformanceOutputCSV  20 samples of a full QV700 (4,096 LUs, 30 x 15 drives, 8
//                             back ends, 4 ports, 32 partitions) exported with every
//                             item of both controllers, paired with the same file work
//                             done plainly: the sample files read, and per sample and
//                             file one open (the first sample creating), one write of the
//                             same bytes and one close. Should stay within 2 x_same.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "brelmox/brelmox.h"
#include "features/performance/GraphSampleCodec.h"
#include "features/performance/PerformanceStore.h"

namespace {

using namespace bench;

// The store's cap, one day of samples at one a minute; both `next` counters start here, so the
// first timed call stores minute 1440 and drops minute 0, and the store stays at 1,440 files.
const int kSamples = 1440;

// Written once into the store before timing; the plain work rewrites the same text into its own
// management file on every iteration.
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
    // Every month is counted as 31 days, so fixed-width names never repeat over the minutes used.
    // Example: m = 1440 gives month 3 and day 2 at 00:00, so the name is "20250302000000.mon"; m =
    // 1439 gives "20250301235900.mon".
    std::snprintf(name, sizeof name, "2025%02d%02d%02d%02d00.mon", 3 + m / (31 * 1440),
                  1 + (m / 1440) % 31, (m / 60) % 24, m % 60);
    return name;
}

// Creates or truncates the file and extends it to one sample's size with ftruncate alone, so no
// data blocks are written; fails if either the open or the ftruncate fails.
bool sparseFile(const std::string &path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, 2 * kGraphRecordBytes) == 0;
    ::close(fd);
    return ok;
}

void BM_PerformanceDataOutput(benchmark::State &state) {
    const std::string dir = homeFile("pfmstore");
    const std::string store = dir + "/MonData";
    // Mirrors the store's sample names, so every plain iteration unlinks a file that really
    // exists, as the store's call does.
    const std::string plain = homeFile("pfmplain");
    ::mkdir(dir.c_str(), 0700);
    ::mkdir(store.c_str(), 0700);
    ::mkdir(plain.c_str(), 0700);
    // "w" truncates any management file left by an earlier run.
    std::FILE *f = std::fopen((store + "/monitoring.dat").c_str(), "w");
    if (f == nullptr) {
        state.SkipWithError("cannot write the management file");
        return;
    }
    std::fputs(kMngText, f);
    std::fclose(f);
    // Both directories get minutes 0..1439, so the two windows start out the same.
    for (int m = 0; m < kSamples; ++m) {
        if (!sparseFile(store + "/" + sampleName(m)) || !sparseFile(plain + "/" + sampleName(m))) {
            state.SkipWithError("cannot make the samples");
            return;
        }
    }

    // Zeroed with memset, then given one cache value, so every sample encodes the same bytes
    // except for the time set in each iteration.
    std::unique_ptr<PerformanceCollectGraph> records[2] = {
        std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph()),
        std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph())};
    for (auto &r : records) {
        std::memset(r.get(), 0, sizeof *r);
        r->cache.valid = 1;
        r->cache.cachewritependingrate = 12.5;
    }
    // Holds only the two pointers; the records stay owned by `records` and must outlive every
    // call.
    PerformanceCollectGraphInfo graph{{records[0].get(), records[1].get()}};
    int next = kSamples;       // the call's next sample minute
    int plainNext = kSamples;  // the plain work's
    // One buffer, sized for both records, reused by every plain iteration.
    std::string bytes(2 * kGraphRecordBytes, '\0');

    const Floor same{"same",
                     [&] {
                         // The oldest is taken before the increment. Example: plainNext = 1440
                         // removes sampleName(0) and writes sampleName(1440).
                         const std::string oldest = sampleName(plainNext - kSamples);
                         const std::string name = sampleName(plainNext++);
                         // Encoding runs inside the plain work, so its cost is part of the floor
                         // as well as of the real call.
                         encodeGraphSample(*records[0], *records[1],
                                           reinterpret_cast<unsigned char *>(&bytes[0]));
                         // Any failed step returns -1, a missing oldest file included; the order
                         // is remove, write the sample, then rewrite the management file.
                         if (::unlink((plain + "/" + oldest).c_str()) != 0 ||
                             durableReplace(plain + "/" + name, bytes) != 0 ||
                             durableReplace(plain + "/monitoring.dat", kMngText) != 0)
                             return -1;
                         return 0;
                     },
                     1};
    pairedLoop(state, WireCount{}, {same}, [&]() -> int {
        const int m = next++;
        for (auto &r : records) {
            // struct tm counts years from 1900 and months from 0, so 125 and 2 + … match
            // sampleName's 2025 and 3 + …. Example: m = 1440 gives month 2, day 2, 00:00, the same
            // minute as sampleName(1440).
            r->mtime[1].tm_year = 125;
            r->mtime[1].tm_mon = 2 + m / (31 * 1440);
            r->mtime[1].tm_mday = 1 + (m / 1440) % 31;
            r->mtime[1].tm_hour = (m / 60) % 24;
            r->mtime[1].tm_min = m % 60;
            r->mtime[1].tm_sec = 0;
        }
        // A new manager is made for each call, so its creation is timed with the store work.
        std::unique_ptr<PerformanceManager> manager(PerformanceManager::create(nullptr));
        return manager->performanceDataOutput(dir.c_str(), &graph);
    });
}
// With manual time, the reported time is what is set per iteration, not the whole loop body. The
// 30 iterations add 30 samples past the cap to each directory.
BENCHMARK(BM_PerformanceDataOutput)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// ---- CSV export ----

const int kCsvSamples = 20;

std::string fullList() {
    // Builds the logical configuration: 90 RAID group lines and 4,096 LU lines.
    std::string t =
        "Array unit configuration information list.\n\nQV Name : bench\n"
        "Date : 2025/03/01 10:00:00 \nMicro Program Revision : 0712/A01\n"
        "Array Unit Type : QV700\nSerial Number : 70000001\n\n"
        "---- RAID Configuration Information ----\n---- RAID Configuration ----\n"
        "RAID RAID Start Location Number of HDU Number of Free Capacity Type\n"
        "Group Level [Unit No. HDU No.] in parity group parity group [block]\n";
    char line[200];
    for (int g = 0; g < 90; ++g) {
        // Example: g = 16 gives "16 5 1 1 5 1 1000 FC", unit 16 / 15 = 1 and HDU 16 % 15 = 1.
        std::snprintf(line, sizeof line, "%d 5 %d %d 5 1 1000 FC\n", g, g / 15, g % 15);
        t += line;
    }
    t += "-- End\n---- Drive Location of RAID Group ----\n"
         "RAID Group Drive Location(Unit No.-HDU No.)\n-- End\n-- End\n"
         "---- LU Configuration Information ----\n"
         "LU Capacity Status Staging Number of Number of RAID RAID Number of Stripe Size "
         "Capacity Type\n"
         "No. [block] [block] Current CTL Default CTL Group Level Cache Partition [KB] [MB/GB]\n";
    for (int lu = 0; lu < 4096; ++lu) {
        // Example: lu = 95 gives RAID group 95 % 90 = 5.
        std::snprintf(line, sizeof line, "%d 4096 Normal 0 0 0 %d 5 0 256 2.0 MB FC\n", lu,
                      lu % 90);
        t += line;
    }
    return t + "-- End\n";
}

// Every element valid, values varying with the object and the sample.
void fillFull(PerformanceCollectGraph *g, int minute) {
    // Zeroed first, so anything not set below reads as 0 or not valid.
    std::memset(g, 0, sizeof *g);
    g->mtime[1].tm_year = 125;
    g->mtime[1].tm_mon = 2;
    g->mtime[1].tm_mday = 1;
    g->mtime[1].tm_hour = 10;
    g->mtime[1].tm_min = minute;
    // Fills all nine value fields of a base from one number k. Example: k = 1234 at minute 3 gives
    // an iorate of 8641, a readhit of 234 / 10 + 0.125 = 23.525 and a readtransrate of 617.
    auto base = [&](PerformanceCollectGraphBase &b, unsigned int k) {
        b.valid = 0x1FF;
        b.iorate = k * 7 + static_cast<unsigned>(minute);
        b.readrate = k * 5;
        b.writerate = k * 3;
        b.readhit = (k % 1000) / 10.0 + 0.125;
        b.writehit = (k % 700) / 7.0;
        b.transrate = k;
        b.readtransrate = k / 2;
        b.writetransrate = k / 3;
        b.onverirate = k % 13;
    };
    for (int p = 0; p < QV_PFM_PORTS; ++p) {
        base(g->port[p].base, static_cast<unsigned>(p));
        // Both per-port entries get the same values.
        for (PerformanceCollectGraphVUBase *v :
             {&g->vu_port[p].control, &g->vu_port[p].data_transfer}) {
            v->valid = 0xF;
            v->command_iorate = static_cast<unsigned>(p) * 11;
            v->command_transrate = 99;
            v->command_time_l = 123456;
            v->command_max_time_h = 1;
        }
    }
    for (int lu = 0; lu < QV_PFM_LUS; ++lu) {
        base(g->lu[lu].base, static_cast<unsigned>(lu));
        g->luex[lu].valid = 1;
        g->luex[lu].tag_count = lu % 64;
        g->vu_lu[lu].data_transfer.valid = 0x3;
        g->vu_lu[lu].data_transfer.command_iorate = static_cast<unsigned>(lu);
        g->vu_lu[lu].data_transfer.command_transrate = static_cast<unsigned>(lu) / 4;
    }
    // The multipliers 3 and 17 keep values different between kinds of object that share an index.
    for (int r = 0; r < QV_PFM_RGS; ++r)
        base(g->rg[r].base, static_cast<unsigned>(r) * 3);
    for (int b = 0; b < QV_PFM_BACKENDS; ++b)
        base(g->backend[b].base, static_cast<unsigned>(b) * 17);
    for (int u = 0; u < QV_PFM_DRIVE_UNITS; ++u) {
        for (int h = 0; h < QV_PFM_HDUS; ++h) {
            // u * 15 + h numbers the drives in order. Example: u = 2, h = 3 gives 33 and an
            // operate_rate of 33 / 4.5 ≈ 7.33.
            base(g->drive[u][h].base, static_cast<unsigned>(u * 15 + h));
            g->driveopr[u][h].valid = 3;
            g->driveopr[u][h].operate_rate = (u * 15 + h) / 4.5;
            g->driveopr[u][h].tag_count = static_cast<unsigned>(h);
        }
    }
    g->cache.valid = 1;
    g->cache.cachewritependingrate = 33.333;
    g->cache2.valid = 15;
    g->cache2.cachecleanusagerate = 10.01;
    g->cache2.cachemiddleusagegrate = 20.02;
    g->cache2.cachephysicalusagerate = 30.03;
    g->cache2.cachetotalusagerate = 60.06;
    g->processor.valid = 1;
    g->processor.used_rate = 42.42;
    for (int p = 0; p < QV_PFM_PARTITIONS; ++p) {
        PerformanceCollectGraphCachePartition &c = g->cachepartition[p];
        c.valid = 0x1F;
        c.cachewritependingrate = p * 1.5;
        c.cachecleanusagerate = p * 0.5;
        c.cachemiddleusagegrate = p * 0.25;
        c.cachephysicalusagerate = p * 0.75;
        c.cachetotalusagerate = p * 1.25;
    }
}

// Skips every name that begins with '.', "." and ".." included; keeps readdir's order and returns
// an empty list if the directory cannot be opened.
std::vector<std::string> filesOf(const std::string &dir) {
    std::vector<std::string> names;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (struct dirent *e = ::readdir(d)) {
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        }
        ::closedir(d);
    }
    return names;
}

// Reads the whole file in 64 KiB pieces; gives an empty string if the open fails, and stops at the
// first read that returns 0 or less.
std::string slurp(const std::string &path) {
    std::string data;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return data;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        data.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return data;
}

void BM_QV_PerformanceOutputCSV(benchmark::State &state) {
    const std::string dir = homeFile("csvstore");
    const std::string store = dir + "/MonData";
    const std::string out = homeFile("csvout");
    const std::string plain = homeFile("csvplain");
    // mkdir results are ignored, so directories left by an earlier run are reused.
    for (const std::string &d : {dir, store, out, plain})
        ::mkdir(d.c_str(), 0700);
    std::FILE *f = std::fopen((store + "/monitoring.dat").c_str(), "w");
    std::FILE *l = std::fopen((store + "/logicalconfig.dat").c_str(), "w");
    if (f == nullptr || l == nullptr) {
        state.SkipWithError("cannot write the store");
        return;
    }
    std::fputs(kMngText, f);
    std::fclose(f);
    std::fputs(fullList().c_str(), l);
    std::fclose(l);
    // One record serves as both halves of every sample, filled again for each minute.
    std::unique_ptr<PerformanceCollectGraph> g(new PerformanceCollectGraph());
    std::string bytes(2 * kGraphRecordBytes, '\0');
    std::vector<std::string> samples;
    for (int m = 0; m < kCsvSamples; ++m) {
        fillFull(g.get(), m);
        encodeGraphSample(*g, *g, reinterpret_cast<unsigned char *>(&bytes[0]));
        char name[32];
        // Minutes 0..19 give the names of 10:00 to 10:19, the range set in `info` below.
        std::snprintf(name, sizeof name, "2025030110%02d00.mon", m);
        samples.push_back(store + "/" + name);
        std::FILE *s = std::fopen(samples.back().c_str(), "wb");
        if (s == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), s) != bytes.size()) {
            state.SkipWithError("cannot write the samples");
            return;
        }
        std::fclose(s);
    }

    PerformanceCSVInfo info;
    std::memset(&info, 0, sizeof info);
    info.fromtime = {2025, 3, 1, 10, 0, 0};
    info.totime = {2025, 3, 1, 10, kCsvSamples - 1, 0};
    info.fromDataNum = 1;
    info.toDataNum = kCsvSamples;
    for (PerformanceCSVOutputOpt &o : info.opt)
        o = {0xFF, 0xFF, 0xFF, 0x1, 0xF, 0x1E7, 0x1E7, 0x1, 0x3, 0x1, 0x1F, 0xFF000, 0x30000};
    // Points into `out`, which lives until the function returns.
    info.dirname = out.c_str();
    auto call = [&] { return QV_PerformanceOutputCSV(dir.c_str(), &info); };
    // One untimed export first, both to check that it works and to produce the files the plain
    // work's pieces are cut from.
    if (call() != 0) {
        state.SkipWithError("the export fails");
        return;
    }
    // The bytes each sample adds to each file: the first sample the header
    // (six lines) and its row, every later one its row.
    std::vector<std::string> names = filesOf(out);
    std::vector<std::vector<std::string>> pieces(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string text = slurp(out + "/" + names[k]);
        std::size_t at = 0;
        for (int line = 0; line < 6; ++line)
            at = text.find('\n', at) + 1;
        for (int s = 0; s < kCsvSamples; ++s) {
            const std::size_t end = text.find('\n', at) + 1;
            pieces[k].push_back(text.substr(s == 0 ? 0 : at, end - (s == 0 ? 0 : at)));
            at = end;
        }
    }
    // Sized as one sample file.
    std::vector<char> sampleBuffer(2 * kGraphRecordBytes);
    const Floor same{
        "same",
        [&] {
            for (int s = 0; s < kCsvSamples; ++s) {
                const int in = ::open(samples[s].c_str(), O_RDONLY);
                if (in < 0 || ::read(in, sampleBuffer.data(), sampleBuffer.size()) < 0)
                    return -1;
                ::close(in);
                for (std::size_t k = 0; k < names.size(); ++k) {
                    const std::string path = plain + "/" + names[k];
                    // The first sample truncates each file; later ones append to it, as the
                    // export's files grow a row per sample.
                    const int fd = s == 0 ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666)
                                          : ::open(path.c_str(), O_WRONLY | O_APPEND);
                    const std::string &p = pieces[k][static_cast<std::size_t>(s)];
                    if (fd < 0 || ::write(fd, p.data(), p.size()) != static_cast<ssize_t>(p.size()))
                        return -1;
                    ::close(fd);
                }
            }
            return 0;
        },
        1};
    // Each timed export is paired with the plain work in the same iteration.
    pairedLoop(state, WireCount{}, {same}, call);
    state.SetLabel(std::to_string(names.size()) + " files");
}
// Five iterations only, since each one rewrites every CSV file from 20 samples.
BENCHMARK(BM_QV_PerformanceOutputCSV)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
