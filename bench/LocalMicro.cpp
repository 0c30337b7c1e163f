// Staging a microprogram delivery: disk 1 and disk 2 of a QV700 delivery of
// 32 MiB staged by MicroUpdate::fileConcat on a unit made from a record (no
// exchange), paired in every iteration with the same files copied plainly
// into the same directory with the same flushes (x_same):
//   BM_MicroFileConcat   both disks, disk 1 clearing first
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/firmware/MicroUpdate.h"
#include "tests/firmware/MicroDelivery.h"

namespace {

using namespace bench;

constexpr std::size_t kMiB = 1024 * 1024;

struct DeliveryFile {
    int disk;
    const char *name;
    std::size_t size;
};

// 32 MiB over two disks; MAINPRG.DAT is split over both.
const DeliveryFile kFiles[] = {
    {1, "MAINPRG.DAT", 12 * kMiB}, {1, "OVLIDX.DAT", 4096},      {1, "OVLPG00.DAT", 2 * kMiB},
    {1, "OVLPG01.DAT", 2 * kMiB},  {2, "MAINPRG.DAT", 10 * kMiB}, {2, "PRGMAG.DAT", 32},
    {2, "OVLPG02.DAT", 2 * kMiB},  {2, "FM1MAIN.DAT", 4 * kMiB - 4096 - 32},
};

std::string diskFolder(int disk) {
    return homeFile(disk == 1 ? "delivery/disk01" : "delivery/disk02");
}

bool writeDelivery() {
    ::mkdir(homeFile("delivery").c_str(), 0700);
    for (int disk = 1; disk <= 2; ++disk) {
        microdelivery::Disk d;
        d.startName = "START70M.DAT";
        d.diskDigits = disk == 1 ? "01" : "02";
        d.end = disk == 1 ? "02" : "00";
        unsigned seed = 1;
        for (const DeliveryFile &f : kFiles) {
            if (f.disk != disk)
                continue;
            d.listed.push_back(f.name);
            d.files[f.name] = std::string(f.name) == "PRGMAG.DAT"
                                  ? microdelivery::prgmag("0713/A00")
                                  : microdelivery::pattern(f.size, seed++);
        }
        if (!microdelivery::writeDisk(diskFolder(disk), d))
            return false;
    }
    return true;
}

// The plain copy: every staged name removed, then each delivery file appended
// to its name in the staging directory in 1 MiB pieces, flushed, and the
// directory flushed once per disk.
int plainCopy() {
    const std::string dir = homeFile("micro");
    for (const DeliveryFile &f : kFiles)
        ::unlink((dir + "/" + f.name).c_str());
    static std::vector<char> buffer(kMiB);
    for (int disk = 1; disk <= 2; ++disk) {
        for (const DeliveryFile &f : kFiles) {
            if (f.disk != disk)
                continue;
            const int in = ::open((diskFolder(disk) + "/" + f.name).c_str(), O_RDONLY);
            const int out =
                ::open((dir + "/" + f.name).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (in < 0 || out < 0)
                return -1;
            ssize_t n;
            while ((n = ::read(in, buffer.data(), buffer.size())) > 0) {
                if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n)
                    return -1;
            }
            const int rc = ::fsync(out);
            ::close(in);
            ::close(out);
            if (rc != 0 || n < 0)
                return -1;
        }
        const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        if (d >= 0) {
            ::fsync(d);
            ::close(d);
        }
    }
    return 0;
}

void BM_MicroFileConcat(benchmark::State &state) {
    if (!writeDelivery()) {
        state.SkipWithError("cannot write the delivery");
        return;
    }
    UnitParam record{};
    std::snprintf(record.unit_name, sizeof record.unit_name, "%s", "bench");
    std::snprintf(record.ctl0, sizeof record.ctl0, "%s", "ctl0.example");
    record.connect_type = QV_CONNECT_LAN;
    record.qv_type = QV_TYPE_QV700;
    record.device_type = 0;
    int rc = 0;
    std::unique_ptr<Unit> unit(Unit::createUnit(&record, &rc));
    if (!unit) {
        state.SkipWithError("no unit");
        return;
    }
    ::mkdir(homeFile("micro").c_str(), 0700);
    const Floor same{"same", plainCopy, 1};
    pairedLoop(state, WireCount{}, {same}, [&]() -> int {
        for (int disk = 1; disk <= 2; ++disk) {
            std::unique_ptr<MicroUpdate> m(
                MicroUpdate::createMicroUpdate(unit.get(), diskFolder(disk).c_str()));
            if (!m)
                return -1;
            m->addRebootWaitMicroFile();
            int next = 0;
            const int r = m->fileConcat(unit.get(), disk, &next);
            if (r != 0)
                return r;
        }
        return 0;
    });
}
BENCHMARK(BM_MicroFileConcat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
