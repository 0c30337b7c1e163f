// The demo array's pages (see DemoArray.h): a small volume and host configuration, and
// performance counters computed from the time since the array started.
#include "sim/DemoArray.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace arraysim {

namespace {

// ---- the configuration --------------------------------------------------------------

struct Group {
    int number;
    int level;  // as page 3A codes it
    int unit;   // first drive
    int hdu;
    int width;            // drives (one parity group each)
    std::uint32_t total;  // capacity as the page counts it (x 1,024: 512-byte blocks)
};

const Group kGroups[] = {
    {0, 5, 0, 0, 5, 1120000},  // RAID 5 on drive unit 0, HDUs 0-4
    {1, 1, 0, 5, 2, 286720},   // RAID 1 on drive unit 0, HDUs 5-6
    {2, 6, 1, 0, 6, 1120000},  // RAID 6 on drive unit 1, HDUs 0-5
};

struct Lu {
    int number;
    int group;
    int ctl;               // owning (and current) controller
    std::uint32_t blocks;  // 512-byte blocks
    int hostLun;           // on the ports of its controller
    // Traffic per second while the array runs, on its controller.
    double reads, writes;
    double readHit, writeHit;        // fractions of the commands
    double readBlocks, writeBlocks;  // per command
    double hitMs, missMs;            // response times
};

const Lu kLus[] = {
    {0, 0, 0, 419430400u, 0, 800, 300, 0.75, 1.0, 16, 8, 0.3, 6.0},
    {1, 0, 1, 209715200u, 0, 500, 500, 0.60, 1.0, 64, 64, 0.4, 8.0},
    {2, 1, 0, 104857600u, 1, 200, 50, 0.90, 1.0, 8, 8, 0.2, 5.0},
    {3, 2, 1, 629145600u, 1, 300, 600, 0.40, 0.95, 128, 128, 0.5, 9.0},
};

// Host groups: group 0 of every port; the LUs a controller owns are mapped on both of its
// ports (two paths) at their host LUN.
const char kGroupName[] = "demo-hosts";

constexpr int kControllers = 2;
constexpr int kPorts = 2;
constexpr int kLuEntries = 2048;
constexpr int kGroupEntries = 45;
constexpr double kTicksPerSecond = 1e9 / 30;  // times count 30-ns ticks
constexpr double kStartSeconds = 3600;        // the counters' age when the array starts

// ---- page helpers ----------------------------------------------------------------------

// A zero body of page 3E subpage `subpage`: page code, page length (16 bits, saturated),
// subpage.
PageBuilder page3E(std::uint8_t subpage, std::size_t size) {
    PageBuilder b(size);
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(std::min<std::size_t>(size - 3, 0xFFFF)));
    b.u8(3, subpage);
    return b;
}

std::uint32_t count(double perSecond, double seconds) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(perSecond * seconds));
}

// A 64-bit tick count as its high word at `at` and its low word at `at` + 4.
void ticks(PageBuilder &b, std::size_t at, double perSecond, double seconds) {
    const std::uint64_t v = static_cast<std::uint64_t>(perSecond * seconds);
    b.u32(at, static_cast<std::uint32_t>(v >> 32)).u32(at + 4, static_cast<std::uint32_t>(v));
}

// The 32-byte command entry of 3E/42 (port, LU, RAID group) and the command part of 3E/44
// entries: reads, writes, read hits, write hits, blocks read, blocks written.
struct Load {
    double reads = 0, writes = 0, readHits = 0, writeHits = 0, readBlocks = 0, writeBlocks = 0;
    void add(const Load &o, double share = 1) {
        reads += o.reads * share;
        writes += o.writes * share;
        readHits += o.readHits * share;
        writeHits += o.writeHits * share;
        readBlocks += o.readBlocks * share;
        writeBlocks += o.writeBlocks * share;
    }
};

Load loadOf(const Lu &lu) {
    Load l;
    l.reads = lu.reads;
    l.writes = lu.writes;
    l.readHits = lu.reads * lu.readHit;
    l.writeHits = lu.writes * lu.writeHit;
    l.readBlocks = lu.reads * lu.readBlocks;
    l.writeBlocks = lu.writes * lu.writeBlocks;
    return l;
}

void commandEntry(PageBuilder &b, std::size_t at, const Load &l, double t) {
    b.u32(at, count(l.reads, t))
        .u32(at + 4, count(l.writes, t))
        .u32(at + 8, count(l.readHits, t))
        .u32(at + 12, count(l.writeHits, t))
        .u32(at + 16, count(l.readBlocks, t))
        .u32(at + 20, count(l.writeBlocks, t));
}

// 3E/44 back-end and drive entries: reads, writes, online verifies, blocks read, written.
void driveEntry(PageBuilder &b, std::size_t at, const Load &l, double t) {
    b.u32(at, count(l.reads, t))
        .u32(at + 4, count(l.writes, t))
        .u32(at + 8, count(1, t))
        .u32(at + 12, count(l.readBlocks, t))
        .u32(at + 16, count(l.writeBlocks, t));
}

// What reaches the drives of a group from its LUs on controller ctl: the cache misses, each
// write twice (data and parity), spread over the group's drives.
Load driveLoad(const Group &g, int ctl) {
    Load l;
    for (const Lu &lu : kLus) {
        if (lu.group != g.number || lu.ctl != ctl)
            continue;
        const double misses = lu.reads * (1 - lu.readHit);
        l.reads += misses / g.width;
        l.writes += 2 * lu.writes / g.width;
        l.readBlocks += misses * lu.readBlocks / g.width;
        l.writeBlocks += 2 * lu.writes * lu.writeBlocks / g.width;
    }
    return l;
}

// ---- the counter pages of one controller ----------------------------------------------------

Bytes page42(int ctl, double t) {
    PageBuilder b = page3E(0x42, 513792);
    b.u16(14, 0x7F);
    Load ports[kPorts];
    Load groups[kGroupEntries];
    for (const Lu &lu : kLus) {
        if (lu.ctl != ctl)
            continue;
        const Load l = loadOf(lu);
        ports[0].add(l, 0.7);  // two paths, the first preferred
        ports[1].add(l, 0.3);
        groups[lu.group].add(l);
        commandEntry(b, 80 + 32u * static_cast<std::size_t>(lu.number), l, t);
        // Extended LU statistics: six command kinds of 36 bytes (read hit, write hit, read
        // miss, write miss, read job, write job): count, total time, maximum time, and the
        // commands by delay (all under 300 ms here).
        const std::size_t ex = 67072 + 216u * static_cast<std::size_t>(lu.number);
        const double kinds[4][2] = {{l.readHits, lu.hitMs},
                                    {l.writeHits, lu.hitMs},
                                    {l.reads - l.readHits, lu.missMs},
                                    {l.writes - l.writeHits, lu.missMs}};
        for (int k = 0; k < 4; ++k) {
            const std::size_t c = ex + 36u * static_cast<std::size_t>(k);
            b.u32(c, count(kinds[k][0], t));
            ticks(b, c + 4, kinds[k][0] * kinds[k][1] / 1000 * kTicksPerSecond, t);
            const std::uint64_t max =
                static_cast<std::uint64_t>(kinds[k][1] * 4 / 1000 * kTicksPerSecond);
            b.u32(c + 12, static_cast<std::uint32_t>(max >> 32))
                .u32(c + 16, static_cast<std::uint32_t>(max));
            b.u32(c + 20, count(kinds[k][0], t));
        }
        b.u16(509696 + 2u * static_cast<std::size_t>(lu.number), 4);
    }
    for (int p = 0; p < kPorts; ++p)
        commandEntry(b, 16 + 32u * static_cast<std::size_t>(p), ports[p], t);
    for (const Group &g : kGroups)
        commandEntry(b, 65616 + 32u * static_cast<std::size_t>(g.number), groups[g.number], t);
    return modeReply10(b.data());
}

Bytes page43(int ctl, double t) {
    PageBuilder b = page3E(0x43, 1072);
    b.u16(14, 0x7F);
    // Cache in use swings between 40 and 60 % of the 2,048 (MB) of each controller.
    const std::uint32_t size = 2048;
    const double phase = static_cast<double>(static_cast<std::uint64_t>(t * 4 + 10 * ctl) % 80);
    const std::uint32_t used =
        static_cast<std::uint32_t>(size * (0.4 + (phase < 40 ? phase : 80 - phase) / 200));
    const std::uint32_t clean = used * 6 / 10, middle = used * 3 / 10;
    b.u32(16, size).u32(20, used).u32(24, clean).u32(28, middle).u32(32, used - clean - middle);
    // One cache partition (0) holds the whole cache.
    b.u8(48, 1)
        .u32(52, size)
        .u32(56, used)
        .u32(60, clean)
        .u32(64, middle)
        .u32(68, used - clean - middle);
    return modeReply10(b.data());
}

Bytes page44(int ctl, double t) {
    PageBuilder b = page3E(0x44, 50972);
    b.u16(14, 0x7F);
    // Processor times (30-ns ticks): the whole time, then the shares of special jobs, I/O
    // jobs, I/O specials, host, drive and DRR interrupts.
    const double busy = ctl == 0 ? 0.38 : 0.46;
    // The report's usage is 1 - (special + I/O jobs + I/O specials - interrupts) / whole.
    const double shares[7] = {1, 0.02, 1.05 - busy, 0.04, 0.06, 0.04, 0.01};
    for (int k = 0; k < 7; ++k)
        ticks(b, 32 + 32u * static_cast<std::size_t>(k), shares[k] * kTicksPerSecond, t);
    // Back ends: the drive traffic of the controller spread over the path and loop entries.
    Load backEnd;
    for (const Group &g : kGroups)
        backEnd.add(driveLoad(g, ctl), g.width / 8.0);
    for (std::size_t a = 0; a < 4; ++a) {
        for (std::size_t l = 0; l < 2; ++l)
            driveEntry(b, 272 + 64 * a + 32 * l, backEnd, t);
    }
    // Drives of the RAID groups, and their idle time.
    for (const Group &g : kGroups) {
        const Load l = driveLoad(g, ctl);
        for (int d = 0; d < g.width; ++d) {
            const std::size_t u = static_cast<std::size_t>(g.unit);
            const std::size_t h = static_cast<std::size_t>(g.hdu + d);
            driveEntry(b, 528 + 480 * u + 32 * h, l, t);
            const double idle = 1 - std::min(0.9, (l.reads + l.writes) / 400);
            ticks(b, 14928 + 1200 * u + 80 * h, idle * kTicksPerSecond, t);
            b.u8(14928 + 1200 * u + 80 * h + 16, 1);  // one command tag in use
        }
    }
    // Cache bus: monitoring time, then used time and its parts (host, drive, DRR, CPU, dual).
    const double bus[7] = {1, 0.25, 0.10, 0.08, 0.02, 0.03, 0.02};
    for (int k = 0; k < 7; ++k)
        b.u32(50944 + 4u * static_cast<std::size_t>(k), count(bus[k] * kTicksPerSecond / 1000, t));
    return modeReply10(b.data());
}

Bytes pageC2(int ctl, double t) {
    PageBuilder b = page3E(0xC2, 65712);
    b.u16(14, 0x7F);
    for (int p = 0; p < kPorts; ++p) {
        const std::size_t at = 16 + 80u * static_cast<std::size_t>(p);
        const double control = p == 0 ? 4 : 1, transfer = p == 0 ? 12 : 2;
        b.u32(at, count(control, t)).u32(at + 4, count(control, t));
        ticks(b, at + 8, control * 0.0002 * kTicksPerSecond, t);
        b.u32(at + 20, static_cast<std::uint32_t>(0.0005 * kTicksPerSecond));
        b.u32(at + 24, count(transfer, t)).u32(at + 28, count(transfer * 64, t));
        ticks(b, at + 32, transfer * 0.002 * kTicksPerSecond, t);
        b.u32(at + 44, static_cast<std::uint32_t>(0.004 * kTicksPerSecond));
    }
    for (const Lu &lu : kLus) {
        if (lu.ctl != ctl)
            continue;
        const std::size_t at = 176 + 32u * static_cast<std::size_t>(lu.number);
        b.u32(at, count(3, t)).u32(at + 4, count(3 * 64, t));
        ticks(b, at + 8, 3 * 0.002 * kTicksPerSecond, t);
        b.u32(at + 20, static_cast<std::uint32_t>(0.004 * kTicksPerSecond));
    }
    return modeReply10(b.data());
}

// ---- the volume and host pages ------------------------------------------------------------

Bytes page3A() {
    PageBuilder b(2356);
    b.u8(0, 0x3A).u16(1, 2353);
    for (const Group &g : kGroups) {
        const std::size_t r = 16 + 32u * static_cast<std::size_t>(g.number);
        std::uint32_t used = 0;
        for (const Lu &lu : kLus)
            used += lu.group == g.number ? lu.blocks / 1024 : 0;
        b.u8(r, 1)
            .u8(r + 1, static_cast<std::uint8_t>(g.level))
            .u8(r + 2, static_cast<std::uint8_t>(g.unit))
            .u8(r + 3, static_cast<std::uint8_t>(g.hdu))
            .u8(r + 4, static_cast<std::uint8_t>(g.width))
            .u8(r + 5, 1)
            .u32(r + 12, g.total)
            .u32(r + 16, g.total - used);
        // The drive chain: each drive names the next; the last names 0xFF, 0xFF.
        for (int d = 0; d < g.width; ++d) {
            const std::size_t at = 1456 + 60u * static_cast<std::size_t>(g.unit) +
                                   4u * static_cast<std::size_t>(g.hdu + d);
            const bool last = d + 1 == g.width;
            b.u8(at, last ? 0xFF : static_cast<std::uint8_t>(g.unit))
                .u8(at + 1, last ? 0xFF : static_cast<std::uint8_t>(g.hdu + d + 1))
                .u8(at + 2, 0);
        }
    }
    return modeReply10(b.data());
}

Bytes page3E16() {
    PageBuilder b = page3E(0x16, 16 + 32u * kLuEntries);
    for (int n = 0; n < kLuEntries; ++n)
        b.u8(16 + 32u * static_cast<std::size_t>(n) + 3, 1);  // condition 1: no LU
    for (const Lu &lu : kLus) {
        const std::size_t e = 16 + 32u * static_cast<std::size_t>(lu.number);
        bool lastOfGroup = true;
        for (const Lu &other : kLus)
            lastOfGroup = lastOfGroup && !(other.group == lu.group && other.number > lu.number);
        b.u16(e, static_cast<std::uint16_t>(lu.number))
            .u8(e + 2, static_cast<std::uint8_t>(lu.ctl << 4 | lu.ctl))
            .u8(e + 3, 0)  // defined and formatted
            .u8(e + 4, static_cast<std::uint8_t>(lu.group))
            .u8(e + 5, static_cast<std::uint8_t>(kGroups[lu.group].level))
            .u8(e + 6, 1)  // valid
            .u8(e + 7, lastOfGroup ? 1 : 0)
            .u32(e + 8, lu.blocks)
            .u8(e + 20, 0)      // LU type 0
            .u16(e + 22, 64)    // stripe size
            .u8(e + 27, 0xFF);  // no pair partition
    }
    return modeReply10(b.data());
}

void storeHostPages(Array &array) {
    PageBuilder groups = page3E(0x35, 24592);
    PageBuilder mapping = page3E(0x80, 262160);
    for (std::size_t at = 16; at < mapping.size(); ++at)
        mapping.u8(at, 0xFF);
    mapping.u8(14, 1);  // mapping mode on
    for (int c = 0; c < kControllers; ++c) {
        for (int p = 0; p < kPorts; ++p) {
            const std::size_t e =
                16 + 12288u * static_cast<std::size_t>(c) + 6144u * static_cast<std::size_t>(p);
            groups.u8(e, 1).text(e + 8, kGroupName, 16, 0);
            for (const Lu &lu : kLus) {
                if (lu.ctl == c)
                    mapping.u16(16 + 131072u * static_cast<std::size_t>(c) +
                                    65536u * static_cast<std::size_t>(p) +
                                    2u * static_cast<std::size_t>(lu.hostLun),
                                static_cast<std::uint16_t>(lu.number));
            }
        }
    }
    array.setPage(0, 0x3E, 0x35, modeReply10(groups.data()));
    array.setPage(0, 0x3E, 0x18, modeReply10(page3E(0x18, 12400).data()));
    array.setPage(0, 0x3E, 0x80, modeReply10(mapping.data()));
    array.setPage(0, 0x3E, 0x83, modeReply10(page3E(0x83, 43424).data()));
}

}  // namespace

bool demoProfileOptions(ProfileOptions *options, std::string *error) {
    if (options->model != "QV700" && options->model != "QV700M") {
        if (error)
            *error = "the demo array is a QV700 (or QV700M)";
        return false;
    }
    options->installedParts = true;
    if (options->functionRevision.empty())
        options->functionRevision = Bytes(128, 0xFF);
    options->functionRevision.resize(128, 0);
    options->functionRevision[3] &= 0xBF;  // no extended iSCSI login function
    return true;
}

void applyDemoVolumes(Array &array) {
    array.setPage(0, 0x3A, 0x00, page3A());
    array.setPage(0, 0x3E, 0x16, page3E16());
    storeHostPages(array);
}

void applyDemoCounters(Array &array, double seconds) {
    const double t = kStartSeconds + seconds;
    for (int c = 0; c < std::min(kControllers, array.controllers()); ++c) {
        array.setControllerPage(c, 0, 0x3E, 0x42, page42(c, t));
        array.setControllerPage(c, 0, 0x3E, 0x43, page43(c, t));
        array.setControllerPage(c, 0, 0x3E, 0x44, page44(c, t));
        array.setControllerPage(c, 0, 0x3E, 0xC2, pageC2(c, t));
    }
}

DemoCounters::DemoCounters(Array &array) : array_(array) {
    applyDemoCounters(array_, 0);
    thread_ = std::thread([this] {
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stop_; })) {
            lock.unlock();
            const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start;
            applyDemoCounters(array_, since.count());
            lock.lock();
        }
    });
}

DemoCounters::~DemoCounters() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

}  // namespace arraysim
