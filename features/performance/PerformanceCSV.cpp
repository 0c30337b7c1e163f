// The CSV export of stored performance samples: a time range selects a run
// of samples, data numbers pick the samples of the run to write, and each
// sample becomes one row in every selected file (one file per controller,
// category and item; LU-type files split by 128 LUs, drive-type files by
// drive units). Data number 1 creates the files with their headers, later
// data numbers append. Files are written through descriptors, one write per
// file and sample.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/performance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ErrnoText.h"
#include "features/performance/GraphSampleCodec.h"
#include "features/performance/PerformanceStore.h"

// These tie the caller's PerformanceCSVInfo layout to the member pointers in kCategories and to
// opt[c] indexing: 52 bytes is thirteen 32-bit masks, one per category.
static_assert(sizeof(PerformanceCSVOutputOpt) == 52, "item masks");
static_assert(offsetof(PerformanceCSVInfo, opt) == 56, "masks after the data numbers");

namespace {

// Codes handed to apiFail by the failures below.
const int kSamplePathFailed = 1368;
const int kSampleOpenFailed = 1370;
const int kTimeRange = 1372;
const int kCsvPathFailed = 1373;
const int kCsvCreateFailed = 1374;
const int kCsvOpenFailed = 1375;
const int kOutputDirFailed = 1376;
const int kDataNumbers = 1380;

// LU-type files hold at most 128 LU columns each: LUs at list positions 0-127 go to file 01, and
// 128-255 go to file 02.
const int kLusPerFile = 128;
// Column budget of a drive file. Whole drive units go in each file, 128 / hdu_max of them (at
// least one), so 15 slots per unit give 8 units and 120 columns.
const int kSlotsPerFile = 128;

// ---- The item tables ----

struct CsvItem {
    // The bit that selects the item in its category's mask; item is the number outputData
    // dispatches on; name holds the file name for controller 0 and controller 1.
    unsigned int bit;
    int item;
    const char *name[2];
};

// Adjacent string literals join, so CSV_ITEM(0x01, 1, "Port", "IORate.csv") names
// "CTL0_Port_IORate.csv" for controller 0 and "CTL1_Port_IORate.csv" for controller 1.
#define CSV_ITEM(bit, item, kind, what)                  \
    {                                                    \
        bit, item, {                                     \
            "CTL0_" kind "_" what, "CTL1_" kind "_" what \
        }                                                \
    }
// Bits 0x01-0x80 select items 1-8 in order. LU names get ext "" because split files add a
// two-digit part number and ".csv" when opened.
#define CSV_RATES(kind, ext)                                                               \
    CSV_ITEM(0x01, 1, kind, "IORate" ext), CSV_ITEM(0x02, 2, kind, "ReadRate" ext),        \
        CSV_ITEM(0x04, 3, kind, "WriteRate" ext), CSV_ITEM(0x08, 4, kind, "ReadHit" ext),  \
        CSV_ITEM(0x10, 5, kind, "WriteHit" ext), CSV_ITEM(0x20, 6, kind, "TransRate" ext), \
        CSV_ITEM(0x40, 7, kind, "ReadTransRate" ext),                                      \
        CSV_ITEM(0x80, 8, kind, "WriteTransRate" ext)
// Drives and back-ends have no hit rates (bits 0x08 and 0x10, items 4 and 5) and add online verify
// as bit 0x100, item 9.
#define CSV_DEVICE(kind, ext)                                                               \
    CSV_ITEM(0x01, 1, kind, "IORate" ext), CSV_ITEM(0x02, 2, kind, "ReadRate" ext),         \
        CSV_ITEM(0x04, 3, kind, "WriteRate" ext), CSV_ITEM(0x20, 6, kind, "TransRate" ext), \
        CSV_ITEM(0x40, 7, kind, "ReadTransRate" ext),                                       \
        CSV_ITEM(0x80, 8, kind, "WriteTransRate" ext),                                      \
        CSV_ITEM(0x100, 9, kind, "OnlineVerifyRate" ext)

// Each table ends with an entry whose bit is 0; outputCategory stops there.
const CsvItem kPortItems[] = {CSV_RATES("Port", ".csv"), {0, 0, {nullptr, nullptr}}};
const CsvItem kRgItems[] = {CSV_RATES("Rg", ".csv"), {0, 0, {nullptr, nullptr}}};
const CsvItem kLuItems[] = {CSV_RATES("Lu", ""), {0, 0, {nullptr, nullptr}}};
const CsvItem kCacheItems[] = {CSV_ITEM(0x01, 10, "Cache", "WritePendingRate.csv"),
                               {0, 0, {nullptr, nullptr}}};
const CsvItem kCache2Items[] = {CSV_ITEM(0x01, 11, "Cache", "CleanUsageRate.csv"),
                                CSV_ITEM(0x02, 12, "Cache", "MiddleUsageRate.csv"),
                                CSV_ITEM(0x04, 13, "Cache", "PhysicalUsageRate.csv"),
                                CSV_ITEM(0x08, 14, "Cache", "TotalUsageRate.csv"),
                                {0, 0, {nullptr, nullptr}}};
const CsvItem kProcessorItems[] = {CSV_ITEM(0x01, 15, "Processor", "Usage.csv"),
                                   {0, 0, {nullptr, nullptr}}};
const CsvItem kDriveItems[] = {CSV_DEVICE("Drive", ""), {0, 0, {nullptr, nullptr}}};
// Drive operation names have no extension because drive files are split. Item 17 here and in
// kLuexItems is a tag count; outputData tells the two apart by element, not by item.
const CsvItem kDriveOprItems[] = {CSV_ITEM(0x01, 16, "DriveOpe", "OperatingRate"),
                                  CSV_ITEM(0x02, 17, "DriveOpe", "TagCount"),
                                  {0, 0, {nullptr, nullptr}}};
const CsvItem kBackendItems[] = {CSV_DEVICE("Back-end", ".csv"), {0, 0, {nullptr, nullptr}}};
const CsvItem kLuexItems[] = {CSV_ITEM(0x01, 17, "Luex", "TagCount"), {0, 0, {nullptr, nullptr}}};
// Partition items reuse item numbers 10-14 of the cache items. Their mask bits start at 0x01, and
// the valid-word bits outputData tests for them are 0x1-0x10.
const CsvItem kPartitionItems[] = {CSV_ITEM(0x01, 10, "CachePartition", "WritePendingRate.csv"),
                                   CSV_ITEM(0x02, 11, "CachePartition", "CleanUsageRate.csv"),
                                   CSV_ITEM(0x04, 12, "CachePartition", "MiddleUsageRate.csv"),
                                   CSV_ITEM(0x08, 13, "CachePartition", "PhysicalUsageRate.csv"),
                                   CSV_ITEM(0x10, 14, "CachePartition", "TotalUsageRate.csv"),
                                   {0, 0, {nullptr, nullptr}}};
// The vendor-unique port mask uses bits 0x1000-0x80000 for items 18-25: four control-command
// values, then four data-command values.
const CsvItem kVUPortItems[] = {CSV_ITEM(0x1000, 18, "Port", "CTL_CMD_IORate.csv"),
                                CSV_ITEM(0x2000, 19, "Port", "CTL_CMD_TransRate.csv"),
                                CSV_ITEM(0x4000, 20, "Port", "CTL_CMD_Time.csv"),
                                CSV_ITEM(0x8000, 21, "Port", "CTL_CMD_Max_Time.csv"),
                                CSV_ITEM(0x10000, 22, "Port", "Data_CMD_IORate.csv"),
                                CSV_ITEM(0x20000, 23, "Port", "Data_CMD_TransRate.csv"),
                                CSV_ITEM(0x40000, 24, "Port", "Data_CMD_Time.csv"),
                                CSV_ITEM(0x80000, 25, "Port", "Data_CMD_Max_Time.csv"),
                                {0, 0, {nullptr, nullptr}}};
const CsvItem kVULuItems[] = {CSV_ITEM(0x10000, 22, "Lu", "Data_CMD_IORate"),
                              CSV_ITEM(0x20000, 23, "Lu", "Data_CMD_TransRate"),
                              {0, 0, {nullptr, nullptr}}};

#undef CSV_DEVICE
#undef CSV_RATES
#undef CSV_ITEM

// How a category's files are laid out.
enum class Layout { Ports, RaidGroups, Lus, Single, Drives, Backends, Partitions };

// The element a value is taken from.
enum class Element { Base, Cache, Cache2, Processor, DriveOpr, LuEx, Partition, VUPort, VULu };

// A category ties together the PerformanceCSVOutputOpt mask that selects its items, its item
// table, the column layout of its files and the record element its values come from.
struct Category {
    unsigned int PerformanceCSVOutputOpt::*mask;
    const CsvItem *items;
    Layout layout;
    Element element;
};

// ---- Value writers ----

void putUnsigned(std::string &out, unsigned long long v) {
    // The buffer holds the comma and the 20 digits of the largest 64-bit value, so to_chars cannot
    // run out of room.
    char text[24];
    text[0] = ',';
    const auto r = std::to_chars(text + 1, text + sizeof text, v);
    out.append(text, r.ptr);
}

void putInt(std::string &out, long long v) {
    // The comma, a sign and up to 19 digits fit in 24 bytes.
    char text[24];
    text[0] = ',';
    const auto r = std::to_chars(text + 1, text + sizeof text, v);
    out.append(text, r.ptr);
}

// ",%0.2f": to_chars gives the same correctly rounded digits.
void putRate(std::string &out, double v) {
    // Fixed notation of a large double can take over 300 digits, and 400 bytes holds the comma,
    // those digits and ".dd". When to_chars reports an error, snprintf writes the same format, and
    // a negative count appends nothing.
    char text[400];
    text[0] = ',';
    const auto r = std::to_chars(text + 1, text + sizeof text, v, std::chars_format::fixed, 2);
    if (r.ec == std::errc()) {
        out.append(text, r.ptr);
        return;
    }
    const int n = std::snprintf(text, sizeof text, ",%0.2f", v);
    out.append(text, static_cast<std::size_t>(n > 0 ? n : 0));
}

void putNone(std::string &out) {
    // -1 marks a value whose valid bit is clear.
    out += ",-1";
}

unsigned long long wide(unsigned int high, unsigned int low) {
    // The high word goes above the low one: wide(1, 2) is 4,294,967,298.
    return (static_cast<unsigned long long>(high) << 32) | low;
}

// The value writers by item (1-25): each writes its value when the bit of
// the element's valid word is set, else -1.
void outputDataiorate(std::string &o, const PerformanceCollectGraphBase &b) {
    (b.valid & 0x1) != 0 ? putUnsigned(o, b.iorate) : putNone(o);
}
void outputDatareadrate(std::string &o, const PerformanceCollectGraphBase &b) {
    (b.valid & 0x2) != 0 ? putUnsigned(o, b.readrate) : putNone(o);
}
void outputDatawriterate(std::string &o, const PerformanceCollectGraphBase &b) {
    (b.valid & 0x4) != 0 ? putUnsigned(o, b.writerate) : putNone(o);
}
void outputDatareadhit(std::string &o, const PerformanceCollectGraphBase &b) {
    (b.valid & 0x8) != 0 ? putRate(o, b.readhit) : putNone(o);
}
void outputDatawritehit(std::string &o, const PerformanceCollectGraphBase &b) {
    (b.valid & 0x10) != 0 ? putRate(o, b.writehit) : putNone(o);
}
void outputDatatransrate(std::string &o, const PerformanceCollectGraphBase &b) {
    (b.valid & 0x20) != 0 ? putUnsigned(o, b.transrate) : putNone(o);
}
void outputDatareadtransrate(std::string &o, const PerformanceCollectGraphBase &b) {
    (b.valid & 0x40) != 0 ? putUnsigned(o, b.readtransrate) : putNone(o);
}
void outputDatawritetransrate(std::string &o, const PerformanceCollectGraphBase &b) {
    (b.valid & 0x80) != 0 ? putUnsigned(o, b.writetransrate) : putNone(o);
}
void outputDataonverirate(std::string &o, const PerformanceCollectGraphBase &b) {
    (b.valid & 0x100) != 0 ? putUnsigned(o, b.onverirate) : putNone(o);
}
// Write pending is tested at bit 0x1 in both the cache element and the partition element.
template <typename E>
void outputDatacachewritependingrate(std::string &o, const E &e) {
    (e.valid & 0x1) != 0 ? putRate(o, e.cachewritependingrate) : putNone(o);
}
// The usage rates: cache usage bits 0x1-0x8, partition bits 0x2-0x10.
template <typename E>
void outputDatacachecleanusagerate(std::string &o, const E &e, unsigned int bit) {
    (e.valid & bit) != 0 ? putRate(o, e.cachecleanusagerate) : putNone(o);
}
template <typename E>
void outputDatacachemiddleusagegrate(std::string &o, const E &e, unsigned int bit) {
    (e.valid & bit) != 0 ? putRate(o, e.cachemiddleusagegrate) : putNone(o);
}
template <typename E>
void outputDatacachephysicalusagerate(std::string &o, const E &e, unsigned int bit) {
    (e.valid & bit) != 0 ? putRate(o, e.cachephysicalusagerate) : putNone(o);
}
template <typename E>
void outputDatacachetotalusagerate(std::string &o, const E &e, unsigned int bit) {
    (e.valid & bit) != 0 ? putRate(o, e.cachetotalusagerate) : putNone(o);
}
void outputDataused_rate(std::string &o, const PerformanceCollectGraphProcessor &p) {
    (p.valid & 0x1) != 0 ? putRate(o, p.used_rate) : putNone(o);
}
// Operating rate, valid bit 0x1, written with two decimals.
void outputDataoperate_rate(std::string &o, const PerformanceCollectGraphDriveOpr &d) {
    (d.valid & 0x1) != 0 ? putRate(o, d.operate_rate) : putNone(o);
}
// Drive operation ",%d" (bit 0x2), LU extension ",%u" (bit 0x1).
void outputDatatag_count(std::string &o, const PerformanceCollectGraphDriveOpr &d) {
    (d.valid & 0x2) != 0 ? putInt(o, static_cast<int>(d.tag_count)) : putNone(o);
}
void outputDatatag_count(std::string &o, const PerformanceCollectGraphLUEx &l) {
    (l.valid & 0x1) != 0 ? putUnsigned(o, static_cast<unsigned int>(l.tag_count)) : putNone(o);
}
void outputDatactlcmdiorate(std::string &o, const PerformanceCollectGraphVUPort &p) {
    (p.control.valid & 0x1) != 0 ? putUnsigned(o, p.control.command_iorate) : putNone(o);
}
void outputDatactlcmdtransrate(std::string &o, const PerformanceCollectGraphVUPort &p) {
    (p.control.valid & 0x2) != 0 ? putUnsigned(o, p.control.command_transrate) : putNone(o);
}
// The command time is a 64-bit count split into two words; wide joins them before writing. Valid
// bit 0x4 covers the time, and 0x8 covers the maximum time below.
void outputDatactlcmdtime(std::string &o, const PerformanceCollectGraphVUPort &p) {
    (p.control.valid & 0x4) != 0
        ? putUnsigned(o, wide(p.control.command_time_h, p.control.command_time_l))
        : putNone(o);
}
void outputDatactlcmdmaxtime(std::string &o, const PerformanceCollectGraphVUPort &p) {
    (p.control.valid & 0x8) != 0
        ? putUnsigned(o, wide(p.control.command_max_time_h, p.control.command_max_time_l))
        : putNone(o);
}
void outputDatadatacmdiorate(std::string &o, const PerformanceCollectGraphVUBase &b) {
    (b.valid & 0x1) != 0 ? putUnsigned(o, b.command_iorate) : putNone(o);
}
void outputDatadatacmdtransrate(std::string &o, const PerformanceCollectGraphVUBase &b) {
    (b.valid & 0x2) != 0 ? putUnsigned(o, b.command_transrate) : putNone(o);
}
void outputDatadatacmdtime(std::string &o, const PerformanceCollectGraphVUBase &b) {
    (b.valid & 0x4) != 0 ? putUnsigned(o, wide(b.command_time_h, b.command_time_l)) : putNone(o);
}
void outputDatadatacmdmaxtime(std::string &o, const PerformanceCollectGraphVUBase &b) {
    (b.valid & 0x8) != 0 ? putUnsigned(o, wide(b.command_max_time_h, b.command_max_time_l))
                         : putNone(o);
}

// Items 1-9 map in order to valid bits 0x1-0x100; any other item writes -1.
void outputBase(std::string &o, const PerformanceCollectGraphBase &b, int item) {
    switch (item) {
        case 1:
            return outputDataiorate(o, b);
        case 2:
            return outputDatareadrate(o, b);
        case 3:
            return outputDatawriterate(o, b);
        case 4:
            return outputDatareadhit(o, b);
        case 5:
            return outputDatawritehit(o, b);
        case 6:
            return outputDatatransrate(o, b);
        case 7:
            return outputDatareadtransrate(o, b);
        case 8:
            return outputDatawritetransrate(o, b);
        case 9:
            return outputDataonverirate(o, b);
        default:
            return putNone(o);
    }
}

// The object a column stands for: an index, or a drive (unit, slot).
struct Column {
    // index is the port, RAID group, LU, back-end or partition number, or the drive unit. slot is
    // the slot within the unit and is read only for drives.
    int index;
    int slot;
};

// One value of item for the column's object of record g.
void outputData(std::string &o, const PerformanceCollectGraph &g, const Category &cat, int item,
                const Column &c) {
    // The category's element, and for base elements its layout, picks the array; the item then
    // picks the field. Column indices come from columnsOf, which builds them from the lists in
    // PerformanceManager.
    const int i = c.index;
    switch (cat.element) {
        case Element::Base:
            switch (cat.layout) {
                case Layout::Ports:
                    return outputBase(o, g.port[i].base, item);
                case Layout::RaidGroups:
                    return outputBase(o, g.rg[i].base, item);
                case Layout::Lus:
                    return outputBase(o, g.lu[i].base, item);
                case Layout::Backends:
                    return outputBase(o, g.backend[i].base, item);
                case Layout::Drives:
                    return outputBase(o, g.drive[i][c.slot].base, item);
                default:
                    return putNone(o);
            }
        // The cache has a single item, so item is not consulted.
        case Element::Cache:
            return outputDatacachewritependingrate(o, g.cache);
        case Element::Cache2:
            // Item 14 falls to the default, the total usage rate.
            switch (item) {
                case 11:
                    return outputDatacachecleanusagerate(o, g.cache2, 0x1);
                case 12:
                    return outputDatacachemiddleusagegrate(o, g.cache2, 0x2);
                case 13:
                    return outputDatacachephysicalusagerate(o, g.cache2, 0x4);
                default:
                    return outputDatacachetotalusagerate(o, g.cache2, 0x8);
            }
        case Element::Processor:
            return outputDataused_rate(o, g.processor);
        case Element::DriveOpr:
            // Item 16 is the operating rate; the only other drive operation item, 17, is the tag
            // count.
            return item == 16 ? outputDataoperate_rate(o, g.driveopr[i][c.slot])
                              : outputDatatag_count(o, g.driveopr[i][c.slot]);
        case Element::LuEx:
            return outputDatatag_count(o, g.luex[i]);
        case Element::Partition: {
            const PerformanceCollectGraphCachePartition &p = g.cachepartition[i];
            // Partition items 10-14 test bits 0x1-0x10, one bit above the matching cache usage
            // bits.
            switch (item) {
                case 10:
                    return outputDatacachewritependingrate(o, p);
                case 11:
                    return outputDatacachecleanusagerate(o, p, 0x2);
                case 12:
                    return outputDatacachemiddleusagegrate(o, p, 0x4);
                case 13:
                    return outputDatacachephysicalusagerate(o, p, 0x8);
                default:
                    return outputDatacachetotalusagerate(o, p, 0x10);
            }
        }
        case Element::VUPort: {
            const PerformanceCollectGraphVUPort &p = g.vu_port[i];
            switch (item) {
                case 18:
                    return outputDatactlcmdiorate(o, p);
                case 19:
                    return outputDatactlcmdtransrate(o, p);
                case 20:
                    return outputDatactlcmdtime(o, p);
                case 21:
                    return outputDatactlcmdmaxtime(o, p);
                case 22:
                    return outputDatadatacmdiorate(o, p.data_transfer);
                case 23:
                    return outputDatadatacmdtransrate(o, p.data_transfer);
                case 24:
                    return outputDatadatacmdtime(o, p.data_transfer);
                default:
                    return outputDatadatacmdmaxtime(o, p.data_transfer);
            }
        }
        case Element::VULu:
            // Items 22 and 23 are the only vendor-unique LU items.
            return item == 22 ? outputDatadatacmdiorate(o, g.vu_lu[i].data_transfer)
                              : outputDatadatacmdtransrate(o, g.vu_lu[i].data_transfer);
    }
}

// The categories in output order.
const Category kCategories[] = {
    {&PerformanceCSVOutputOpt::port, kPortItems, Layout::Ports, Element::Base},
    {&PerformanceCSVOutputOpt::rg, kRgItems, Layout::RaidGroups, Element::Base},
    {&PerformanceCSVOutputOpt::lu, kLuItems, Layout::Lus, Element::Base},
    {&PerformanceCSVOutputOpt::cache, kCacheItems, Layout::Single, Element::Cache},
    {&PerformanceCSVOutputOpt::cache2, kCache2Items, Layout::Single, Element::Cache2},
    {&PerformanceCSVOutputOpt::processor, kProcessorItems, Layout::Single, Element::Processor},
    {&PerformanceCSVOutputOpt::drive, kDriveItems, Layout::Drives, Element::Base},
    {&PerformanceCSVOutputOpt::drive_opr_rate, kDriveOprItems, Layout::Drives, Element::DriveOpr},
    {&PerformanceCSVOutputOpt::backend, kBackendItems, Layout::Backends, Element::Base},
    {&PerformanceCSVOutputOpt::luex, kLuexItems, Layout::Lus, Element::LuEx},
    {&PerformanceCSVOutputOpt::cachepartition, kPartitionItems, Layout::Partitions,
     Element::Partition},
    {&PerformanceCSVOutputOpt::vu_port, kVUPortItems, Layout::Ports, Element::VUPort},
    {&PerformanceCSVOutputOpt::vu_lu, kVULuItems, Layout::Lus, Element::VULu},
};

// Fourteen digits, year to second. With every field in range, the text sorts like the time, which
// the range check and the file selection depend on.
std::string timeText(const PerformanceTime &t) {
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// The same fourteen-digit form from a tm-style time, where tm_year counts from 1900 and tm_mon
// from 0.
std::string qvTimeText(const QVTime &t) {
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// Loops until every byte is written and retries on EINTR. Returns 0, or the errno of the write
// that failed.
int writeAll(int fd, const std::string &text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The time of a row: "%04d/%02d/%02d %02d:%02d" of a sample time.
void timeToOutputTimeString(const QVTime &t, char *text, std::size_t size) {
    // Minute precision only; tm_mon 0 prints as month 01.
    std::snprintf(text, size, "%04d/%02d/%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min);
}

// The state of one export call.
struct CsvExport {
    // m is the manager the call runs on and holds the object lists. mng and local come from the
    // management file. store is the sample store's path and outDir is the output directory. text
    // collects one file's output before its single write. append means open existing files. first
    // marks the call's first sample, when the lists are built.
    PerformanceManager *m;
    const PerformanceCSVInfo *info;
    PerformanceMngInfo mng;
    PerformanceMngLocalInfo local;
    std::string store;
    std::string outDir;
    std::string row;
    std::string text;
    bool append = false;
    bool first = true;
};

// ---- Object lists ----

void getMaxDeviceCount(PerformanceManager *m, const PerformanceMngInfo &mng) {
    // Copies the unit's object limits from the management information into m.
    m->takeLimits(&mng);
}

void getMountPort(PerformanceManager *m, const PerformanceMngLocalInfo &local) {
    // Bit p of a controller's map marks port p. The mounted ports are packed in order and the
    // remaining places set to -1: map 0x5 gives list {0, 2} and count 2.
    const unsigned int maps[2] = {local.ctl0_ports, local.ctl1_ports};
    for (int c = 0; c < 2; ++c) {
        // Only ports below the port count: the header and the rows walk one list.
        int n = 0;
        for (int p = 0; p < m->port_max && p < QV_PFM_PORTS; ++p) {
            if ((maps[c] & (1u << p)) != 0) {
                m->port_list[c][n++] = p;
            }
        }
        m->port_count[c] = n;
        for (int k = n; k < QV_PFM_PORTS; ++k) {
            m->port_list[c][k] = -1;
        }
    }
}

void listOfLus(PerformanceManager *m, const LogicalUnit *lus) {
    // Takes LUs in order until the first entry whose status is 1, or QV_PFM_LUS entries. Unused
    // places become -1.
    int n = 0;
    while (n < QV_PFM_LUS && lus[n].status != 1) {
        m->lu_list[n] = lus[n].luNumber;
        ++n;
    }
    m->lu_count = n;
    std::fill(m->lu_list + n, m->lu_list + QV_PFM_LUS, -1);
}

// The older models' list.
int getMountRGLU(PerformanceManager *m, const char *dir) {
    // RAID groups are taken until rg_max or the first rgnum of -1. A failure reading the file is
    // returned as is.
    std::unique_ptr<RaidGroup[]> rgs(new RaidGroup[QV_PFM_RGS]);
    std::unique_ptr<LogicalUnit[]> lus(new LogicalUnit[QV_PFM_LUS]);
    const int rc = m->inputRaidLuFile(dir, rgs.get(), lus.get());
    if (rc != 0) {
        return rc;
    }
    int n = 0;
    while (n < m->rg_max && rgs[n].rgnum != -1) {
        m->rg_list[n] = rgs[n].rgnum;
        ++n;
    }
    m->rg_count = n;
    std::fill(m->rg_list + n, m->rg_list + QV_PFM_RGS, -1);
    listOfLus(m, lus.get());
    return 0;
}

// The QV700 family's list.
int getMountRGLU2(PerformanceManager *m, const char *dir) {
    // The QV700 form gives a group count, capped here at QV_PFM_RGS.
    std::unique_ptr<RaidLUInformation> info(new RaidLUInformation());
    const int rc = m->inputRaidLuFile2(dir, info.get());
    if (rc != 0) {
        return rc;
    }
    const int groups = std::min(info->rgparam.rg_count, QV_PFM_RGS);
    for (int k = 0; k < groups; ++k) {
        m->rg_list[k] = info->rgparam.rg[k].rgnum;
    }
    m->rg_count = groups;
    std::fill(m->rg_list + groups, m->rg_list + QV_PFM_RGS, -1);
    listOfLus(m, info->luparam);
    return 0;
}

// A partition is listed when either controller's element has any valid bit in the given sample.
// Models outside the QV700 family get an empty list.
void getMountCachePartition(PerformanceManager *m, const PerformanceCollectGraph *g[2],
                            bool qv700) {
    int n = 0;
    if (qv700) {
        for (int p = 0; p < m->cache_partition_max; ++p) {
            if (g[0]->cachepartition[p].valid != 0 || g[1]->cachepartition[p].valid != 0) {
                m->cache_partition_list[n++] = p;
            }
        }
    }
    m->cache_partition_count = n;
    std::fill(m->cache_partition_list + n, m->cache_partition_list + QV_PFM_PARTITIONS, -1);
}

// ---- One file ----

// The columns of file `part` of a category for controller c; false when the
// file does not exist.
bool columnsOf(const PerformanceManager *m, const Category &cat, int c, int part,
               std::vector<Column> *cols) {
    // Fills cols and returns true while part is a file of the category; outputMain asks for parts
    // 0, 1, ... until false. LU example: lu_max 4,096 allows 32 files. With 300 listed LUs, parts
    // 0-2 hold 128, 128 and 44 columns, and part 3 starts at 384, beyond the count.
    cols->clear();
    switch (cat.layout) {
        case Layout::Ports:
            for (int k = 0; k < m->port_count[c]; ++k) {
                cols->push_back({m->port_list[c][k], 0});
            }
            return part == 0;
        case Layout::RaidGroups:
            for (int k = 0; k < m->rg_count; ++k) {
                cols->push_back({m->rg_list[k], 0});
            }
            return part == 0;
        case Layout::Lus: {
            const int files = (m->lu_max + kLusPerFile - 1) / kLusPerFile;
            const int from = part * kLusPerFile;
            if (part >= files || from >= m->lu_count) {
                return false;
            }
            const int to = std::min(from + kLusPerFile, m->lu_count);
            for (int k = from; k < to; ++k) {
                cols->push_back({m->lu_list[k], 0});
            }
            return true;
        }
        case Layout::Single:
            cols->push_back({0, 0});
            return part == 0;
        case Layout::Drives: {
            // Drive example: hdu_max 15 and unit_max 30 give 8 units per file. Parts 0-3 cover
            // units 0-7, 8-15, 16-23 and 24-29, and part 4 would start at unit 32.
            if (m->hdu_max <= 0 || m->unit_max <= 0) {
                return false;
            }
            const int units = std::max(kSlotsPerFile / m->hdu_max, 1);
            const int from = part * units;
            if (from >= m->unit_max) {
                return false;
            }
            for (int u = from; u < std::min(from + units, m->unit_max); ++u) {
                for (int h = 0; h < m->hdu_max; ++h) {
                    cols->push_back({u, h});
                }
            }
            return true;
        }
        case Layout::Backends:
            for (int k = 0; k < m->backend_max; ++k) {
                cols->push_back({k, 0});
            }
            return part == 0;
        case Layout::Partitions:
            for (int k = 0; k < m->cache_partition_count; ++k) {
                cols->push_back({m->cache_partition_list[k], 0});
            }
            return part == 0;
    }
    return false;
}

// Five lines: the file name, the serial number, the requested range to the minute, and the
// sampling interval.
void outputCommonHeader(CsvExport &x, const char *name) {
    char text[512];
    const PerformanceTime &f = x.info->fromtime;
    const PerformanceTime &t = x.info->totime;
    std::snprintf(text, sizeof text,
                  "%s\nSerial number:%s\nFrom:%04d/%02d/%02d %02d:%02d\nTo:%04d/%02d/%02d "
                  "%02d:%02d\nsampling rate:%d\n",
                  name, x.mng.serialno, f.year, f.month, f.day, f.hour, f.minute, t.year, t.month,
                  t.day, t.hour, t.minute, static_cast<int>(x.mng.intervaltime));
    x.text += text;
}

// Column titles are ports as letters from 'A' (port 2 is "C"), drives as hex unit:slot (unit 10,
// slot 3 is "0A:03"), and others as the decimal number. Single-value files get one column titled
// "0".
void outputCategoryHeader(CsvExport &x, const Category &cat, const std::vector<Column> &cols) {
    if (cat.layout == Layout::Single) {
        x.text += "No.,time,0\n";
        return;
    }
    x.text += "No.,time";
    char text[16];
    for (const Column &c : cols) {
        switch (cat.layout) {
            case Layout::Ports:
                text[0] = ',';
                text[1] = static_cast<char>('A' + c.index);
                text[2] = '\0';
                break;
            case Layout::Drives:
                std::snprintf(text, sizeof text, ",%02X:%02X", c.index, c.slot);
                break;
            default:
                std::snprintf(text, sizeof text, ",%d", c.index);
                break;
        }
        x.text += text;
    }
    x.text += '\n';
}

void outputHeader(CsvExport &x, const char *name, const Category &cat,
                  const std::vector<Column> &cols) {
    outputCommonHeader(x, name);
    outputCategoryHeader(x, cat, cols);
}

// The row of the sample: data number, time, values.
void outputDataHeader(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    // The row time is the later of the two controllers' end times, compared as fourteen-digit
    // text; on a tie controller 1's time is used. The number is the manager's data_number, set per
    // sample by performanceOutputCSV.
    const int later = qvTimeText(g[0]->mtime[1]) > qvTimeText(g[1]->mtime[1]) ? 0 : 1;
    char text[96];
    char when[64];
    timeToOutputTimeString(g[later]->mtime[1], when, sizeof when);
    std::snprintf(text, sizeof text, "%u,%s", x.m->data_number, when);
    x.text += text;
}

// One file: created with its header or appended to, then the sample's row.
int outputMainFile(CsvExport &x, const Category &cat, const CsvItem &item, int c, int part,
                   const std::vector<Column> &cols, const PerformanceCollectGraph *g[2],
                   bool split) {
    // Split files add part + 1 in two digits: part 0 of "CTL0_Lu_IORate" is
    // "CTL0_Lu_IORate01.csv". O_NOFOLLOW refuses a symbolic link as the last path component.
    // Creating truncates and writes the header; appending needs the file to exist and writes no
    // header. Header and row go out in one write.
    char name[128];
    if (split) {
        std::snprintf(name, sizeof name, "%s%02d.csv", item.name[c], part + 1);
    } else {
        std::snprintf(name, sizeof name, "%s", item.name[c]);
    }
    std::string path = x.outDir + "/" + name;
    // A path longer than kStorePathMax is refused before any file is opened.
    if (path.size() > static_cast<std::size_t>(kStorePathMax)) {
        return apiFail(kCsvPathFailed, "Making of file name was failed, Filename=%s%s%s",
                       x.outDir.c_str(), "/", name);
    }
    x.text.clear();
    int fd = -1;
    if (x.append) {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            const int e = errno;
            return apiFail(kCsvOpenFailed, "File open error, Filename=%s\n(error=%d:%s)",
                           path.c_str(), e, ErrnoText(e).c_str());
        }
    } else {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            const int e = errno;
            return apiFail(kCsvCreateFailed,
                           "Making of file was failed, Filename=%s\n(error=%d:%s)", path.c_str(), e,
                           ErrnoText(e).c_str());
        }
        outputHeader(x, name, cat, cols);
    }
    outputDataHeader(x, g);
    for (const Column &col : cols) {
        outputData(x.text, *g[c], cat, item.item, col);
    }
    x.text += '\n';
    int e = writeAll(fd, x.text);
    // A close error is reported only when the write succeeded, so the write's errno takes
    // precedence.
    if (::close(fd) != 0 && e == 0) {
        e = errno;
    }
    if (e != 0) {
        return apiFail(QV_ERR_WRITE, "Making of file was failed, Filename=%s\n(error=%d:%s)",
                       path.c_str(), e, ErrnoText(e).c_str());
    }
    return 0;
}

// The files of one item: one, or one per part of a split category.
int outputMain(CsvExport &x, const Category &cat, const CsvItem &item, int c,
               const PerformanceCollectGraph *g[2]) {
    // LU and drive categories are split into numbered files; the others have only part 0.
    std::vector<Column> cols;
    const bool split = cat.layout == Layout::Lus || cat.layout == Layout::Drives;
    for (int part = 0; columnsOf(x.m, cat, c, part, &cols); ++part) {
        const int rc = outputMainFile(x, cat, item, c, part, cols, g, split);
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

// Controller 0's files come first, then controller 1's, with items in table order. The first
// failure stops all remaining output.
int outputCategory(CsvExport &x, const Category &cat, const PerformanceCollectGraph *g[2]) {
    for (int c = 0; c < 2; ++c) {
        const unsigned int mask = x.info->opt[c].*cat.mask;
        if (mask == 0) {
            continue;
        }
        for (const CsvItem *it = cat.items; it->bit != 0; ++it) {
            if ((mask & it->bit) == 0) {
                continue;
            }
            const int rc = outputMain(x, cat, *it, c, g);
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

// The per-category writers, in output order.
int outputPortFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    // The writers reach categories by position in kCategories, so that table must keep its order.
    // Ports are written even with no mounted port; the file then has only the number and time
    // columns.
    return outputCategory(x, kCategories[0], g);
}
int outputRgFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    // A RAID-group or LU category with an empty list writes no file.
    return x.m->rg_count == 0 ? 0 : outputCategory(x, kCategories[1], g);
}
int outputLuFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return x.m->lu_count == 0 ? 0 : outputCategory(x, kCategories[2], g);
}
int outputCacheFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return outputCategory(x, kCategories[3], g);
}
int outputCache2File(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return outputCategory(x, kCategories[4], g);
}
int outputProcessorFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return outputCategory(x, kCategories[5], g);
}
int outputDriveFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return outputCategory(x, kCategories[6], g);
}
int outputDriveOprFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return outputCategory(x, kCategories[7], g);
}
int outputBackendFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return outputCategory(x, kCategories[8], g);
}
int outputLuexFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return x.m->lu_count == 0 ? 0 : outputCategory(x, kCategories[9], g);
}
int outputCachePartitionFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return outputCategory(x, kCategories[10], g);
}
int outputVUCommandPortFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return outputCategory(x, kCategories[11], g);
}
int outputVUCommandLuFile(CsvExport &x, const PerformanceCollectGraph *g[2]) {
    return x.m->lu_count == 0 ? 0 : outputCategory(x, kCategories[12], g);
}

// Reads the sample file `name` of the store into both records (zeroed
// first; a short file leaves the rest zero).
int readSample(CsvExport &x, const std::string &name, GraphSampleLayout layout,
               PerformanceCollectGraph *g[2], std::vector<unsigned char> *bytes) {
    // Reads up to two records of the layout. A read error is logged through apiFail and ends the
    // read, as end of file does. Whatever was read is decoded, and 0 is returned.
    char path[kStorePathMax + 1];
    if (PerformanceManager::createFilePath(x.store.c_str(), name.c_str(), sizeof path, path) != 0) {
        return apiFail(kSamplePathFailed, "Making of file name was failed, Filename=%s%s%s",
                       x.store.c_str(), "/", name.c_str());
    }
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int e = errno;
        return apiFail(kSampleOpenFailed, "File open error, Filename=%s\n(error=%d:%s)", path, e,
                       ErrnoText(e).c_str());
    }
    const std::size_t record = graphRecordBytes(layout);
    bytes->resize(2 * record);
    std::size_t got = 0;
    while (got < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int e = errno;
            apiFail(kSampleOpenFailed, "File read error, Filename=%s\n(error=%d:%s)", path, e,
                    ErrnoText(e).c_str());
            break;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Controller 0 gets the first record's bytes and controller 1 the rest: with one record plus
    // 100 bytes read, controller 1 decodes 100 bytes and the rest of its record stays zero.
    const std::size_t first = std::min(got, record);
    decodeGraphRecord(bytes->data(), first, layout, g[0]);
    decodeGraphRecord(bytes->data() + first, got - first, layout, g[1]);
    return 0;
}

// The sample readers of the store formats: "3.00" and "1.00", and "2.00"
// and "2.01".
int outputDataCSV(CsvExport &x, const std::string &name, GraphSampleLayout layout,
                  PerformanceCollectGraph *g[2], std::vector<unsigned char> *bytes) {
    // Both readers take the layout from the caller and read it the same way.
    return readSample(x, name, layout, g, bytes);
}
int outputDataCSV_V2(CsvExport &x, const std::string &name, GraphSampleLayout layout,
                     PerformanceCollectGraph *g[2], std::vector<unsigned char> *bytes) {
    return readSample(x, name, layout, g, bytes);
}

// The output directory: dirname without trailing "/", or ".".
int outputDirectory(CsvExport &x) {
    // Trailing slashes are removed, but a lone "/" stays: "out//" becomes "out". The copy stops at
    // 4,096 characters.
    const char *dirname = x.info->dirname;
    if (dirname == nullptr || dirname[0] == '\0') {
        x.outDir = ".";
        return 0;
    }
    std::string d(dirname, strnlen(dirname, 4096));
    while (d.size() > 1 && d.back() == '/') {
        d.pop_back();
    }
    if (d.size() > static_cast<std::size_t>(kStorePathMax)) {
        return apiFail(kOutputDirFailed, "Making of directory path was failed, Dir_name_path=%s%s",
                       dirname, "/");
    }
    x.outDir = d;
    return 0;
}

// On the call's first sample, this re-reads the management file and builds the port, RAID-group,
// LU and partition lists in m, taking the partitions from partitionSample. Then the thirteen
// category writers run in kCategories order and stop at the first failure. A failure on the output
// directory runs none of them.
int outputFile(CsvExport &x, const char *dir, const PerformanceCollectGraph *g[2],
               const PerformanceCollectGraph *partitionSample[2]) {
    PerformanceManager *m = x.m;
    if (x.first) {
        int rc = m->performanceInputMngFile(dir, &x.mng, &x.local);
        if (rc != 0) {
            return rc;
        }
        getMaxDeviceCount(m, x.mng);
        getMountPort(m, x.local);
        // The QV700 family reads the newer RAID-group/LU file form.
        rc = x.mng.qv_type == QV_TYPE_QV700 ? getMountRGLU2(m, dir) : getMountRGLU(m, dir);
        if (rc != 0) {
            return rc;
        }
        getMountCachePartition(m, partitionSample, x.mng.qv_type == QV_TYPE_QV700);
    }
    int rc = outputDirectory(x);
    using Writer = int (*)(CsvExport &, const PerformanceCollectGraph *[2]);
    const Writer writers[] = {outputPortFile,
                              outputRgFile,
                              outputLuFile,
                              outputCacheFile,
                              outputCache2File,
                              outputProcessorFile,
                              outputDriveFile,
                              outputDriveOprFile,
                              outputBackendFile,
                              outputLuexFile,
                              outputCachePartitionFile,
                              outputVUCommandPortFile,
                              outputVUCommandLuFile};
    for (Writer w : writers) {
        if (rc != 0) {
            break;
        }
        rc = w(x, g);
    }
    return rc;
}

}  // namespace

// When *mode is 1, the call only counts: *mode is replaced by the number of samples in the time
// range and nothing is written. Otherwise data numbers fromDataNum to toDataNum of the range are
// written, one row per sample in each file. A call starting at data number 1 creates the files;
// later calls append.
int PerformanceManager::performanceOutputCSV(const char *dir, const PerformanceCSVInfo *info,
                                             unsigned int *mode) {
    CsvExport x{this, info, {}, {}, {}, {}, {}, {}};
    int rc = creatmngFullName(dir, &x.store);
    if (rc != 0) {
        return rc;
    }
    rc = performanceInputMngFile(dir, &x.mng, &x.local);
    if (rc != 0) {
        return rc;
    }
    const std::string from = timeText(info->fromtime);
    const std::string to = timeText(info->totime);
    // Fourteen-digit text compares the same way the times do.
    if (from > to) {
        return apiFail(kTimeRange, "Time specification is inaccurate, From=%s, To=%s", from.c_str(),
                       to.c_str());
    }
    const bool counting = *mode == 1;
    // Data numbers count from 1.
    if (!counting && (info->fromDataNum == 0 || info->fromDataNum > info->toDataNum)) {
        return apiFail(kDataNumbers, "Data Number specification is inaccurate, From=%u, To=%u",
                       info->fromDataNum, info->toDataNum);
    }
    std::vector<std::string> names;
    // A false return is reported as a memory failure. A store with no sample file at all is
    // reported as a range failure.
    if (!getBinFilename(x.store.c_str(), &names)) {
        return apiFail(0xFFFF, "Tempfile buffer Memory not allocated");
    }
    if (names.empty()) {
        return apiFail(kTimeRange, "Time specification is inaccurate, From=%s, To=%s", from.c_str(),
                       to.c_str());
    }
    // Sorted names are compared on their first 12 characters with the minute-precision prefix of
    // the range. The selection starts at the last name at or before from (else the first name) and
    // ends at the first name at or after to (else the last). Names at minutes 00, 05, 10 and 15,
    // with from 03 and to 12, select all four.
    std::sort(names.begin(), names.end());
    std::size_t firstSel = 0;
    std::size_t lastSel = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].compare(0, 12, from, 0, 12) <= 0) {
            firstSel = i;
        }
        lastSel = i;
        if (names[i].compare(0, 12, to, 0, 12) >= 0) {
            break;
        }
    }
    if (counting) {
        *mode = static_cast<unsigned int>(lastSel - firstSel + 1);
        return 0;
    }
    const std::size_t selected = lastSel - firstSel + 1;
    // A start beyond the selection writes nothing and succeeds.
    if (info->fromDataNum > selected) {
        return 0;
    }
    GraphSampleLayout layout{};
    // An unknown store version fails before any file is written.
    if (!graphSampleLayout(x.mng.structver, &layout)) {
        return apiFail(1379, "File format error, Filename=%s", "monitoring.dat");
    }
    const bool v2 =
        std::strcmp(x.mng.structver, "2.00") == 0 || std::strcmp(x.mng.structver, "2.01") == 0;
    // Both records live on the heap; each is 383,264 bytes.
    std::unique_ptr<PerformanceCollectGraph> records[2] = {
        std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph()),
        std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph())};
    PerformanceCollectGraph *g[2] = {records[0].get(), records[1].get()};
    const PerformanceCollectGraph *cg[2] = {g[0], g[1]};
    std::vector<unsigned char> bytes;
    // A call that does not start at data number 1 continues files made by an earlier call, so
    // every file is appended to.
    x.append = info->fromDataNum != 1;
    x.first = true;
    // Data number n is the n-th selected sample, names[firstSel + n - 1]. The loop stops at
    // toDataNum or at the end of the selection.
    for (unsigned int n = info->fromDataNum; n <= info->toDataNum && n <= selected; ++n) {
        // outputDataHeader reads this manager member as the row's number.
        data_number = n;
        rc = v2 ? outputDataCSV_V2(x, names[firstSel + n - 1], layout, g, &bytes)
                : outputDataCSV(x, names[firstSel + n - 1], layout, g, &bytes);
        if (rc != 0) {
            return rc;
        }
        // A call resuming at a data number above 1 reads the selection's first sample again to
        // build the partition list.
        if (x.first && n != 1) {
            // The partition columns come from the selection's first sample in
            // every call, so that every chunk writes the columns of the header.
            std::unique_ptr<PerformanceCollectGraph> p[2] = {
                std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph()),
                std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph())};
            PerformanceCollectGraph *pg[2] = {p[0].get(), p[1].get()};
            rc = readSample(x, names[firstSel], layout, pg, &bytes);
            if (rc == 0) {
                const PerformanceCollectGraph *cpg[2] = {pg[0], pg[1]};
                rc = outputFile(x, dir, cg, cpg);
            }
        } else {
            rc = outputFile(x, dir, cg, cg);
        }
        if (rc != 0) {
            return rc;
        }
        // Lists are built only once per call, and every later sample appends.
        x.first = false;
        x.append = true;
        // Without this, ++n would wrap to 0 when toDataNum is UINT32_MAX, and the loop would never
        // end.
        if (n == UINT32_MAX) {
            break;
        }
    }
    return 0;
}
