// Page 3A (RAID groups) of each model by its byte table, and the QV700
// vendor pages 3E/66 and 3E/70, for the RAID-group tests. Offsets are body
// offsets (body byte 0 is the page code).
//
// RE500: body 336; byte 3 initialise-all; entry g at 4 + 16 g: +0 flags (bit
//   7 set, 6 delete, 5 delete LUs, 0 no parity), +1 level, +2 start port, +3
//   start row, +4 width, +5 depth, +7 low nibble last-LBA setting, +8 last
//   LBA (32), +12 free capacity (32).
// QV600 / QV600H: body 736 / 1456; entries as RE500 with +2 start HDU, +3
//   start unit, +6 minimum capacity (16), +8 LU maximum capacity (32), +12
//   free capacity; type bits at 724 / 1444 (bit g mod 8 of byte g / 8),
//   sub-code bits at 730.
// QV700 / H / S: body 2356 / 4696 / 1236; request bytes 4 mode, 5 group, 6
//   level, 7 start unit, 8 start HDU, 9 width, 10 depth, 12 drive type, 13
//   capacity code; descriptor n at 16 + 32 n: +0 defined, +1 level, +2 start
//   unit, +3 start HDU, +4 width, +5 depth, +7 type, +8 minimum capacity
//   (16), +12 total capacity (32), +16 free capacity (32); drive (u, h) at
//   base + 60 u + 4 h (base 1456 / 2896 / 816): +0 next unit, +1 next HDU,
//   +2 parity group.
#ifndef BRELMOX_TESTS_VOLUMES_RAIDGROUPPAGES_H
#define BRELMOX_TESTS_VOLUMES_RAIDGROUPPAGES_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/VolumeArray.h"

namespace voltest {

using arraysim::hex;
using testsupport::be;
using testsupport::Bytes;
using testsupport::pageBody;
using testsupport::Patch;
using testsupport::patched;

constexpr int kRaidGroupPage = 0x3A;
constexpr int kVendorPage = 0x3E;
constexpr int kAreaSubpage = 0x66;
constexpr int kCapacitySubpage = 0x70;

constexpr std::size_t kRE500Size = 336;
constexpr std::size_t kQV600Size = 736;
constexpr std::size_t kQV600HSize = 1456;

// RE500 and QV600 entry g.
constexpr std::size_t entryAt(int g) {
    return 4 + 16 * static_cast<std::size_t>(g);
}

struct QV700Page {
    const char *model;
    std::size_t size;
    std::size_t driveBase;
    int descriptors;
    int units;
    std::size_t descriptor(int n) const { return 16 + 32 * static_cast<std::size_t>(n); }
    std::size_t drive(int u, int h) const {
        return driveBase + 60 * static_cast<std::size_t>(u) + 4 * static_cast<std::size_t>(h);
    }
};
constexpr QV700Page kQV700Page = {"QV700", 2356, 1456, 45, 15};
constexpr QV700Page kQV700HPage = {"QV700H", 4696, 2896, 90, 30};
constexpr QV700Page kQV700SPage = {"QV700S", 1236, 816, 25, 7};

// A QV700 group: its descriptor and the chain of its drives. The chain ends
// with 0xFF, 0xFF unless endMarker is false (the last drive then names
// `after` as next).
struct QV700Group {
    int number = 0;
    int level = 0;
    int width = 0;
    int depth = 0;
    std::vector<std::pair<int, int>> drives;  // (unit, HDU) in chain order
    std::vector<int> parity;                  // parity group per drive (empty: 0)
    int minimumCapa = 0;
    std::uint32_t total = 0;
    std::uint32_t rest = 0;
    int type = 0;
    int defined = 1;
    bool endMarker = true;
    std::pair<int, int> after = {0, 0};
};

// A defined group whose chain ends with the end marker.
inline QV700Group qv700Group(int number, int level, int width, int depth,
                             std::vector<std::pair<int, int>> drives) {
    QV700Group g;
    g.number = number;
    g.level = level;
    g.width = width;
    g.depth = depth;
    g.drives = std::move(drives);
    return g;
}

// A QV700 page 3A body with the groups.
inline Bytes qv700Body(const QV700Page &l, const std::vector<QV700Group> &groups) {
    Bytes body = pageBody(kRaidGroupPage, l.size);
    for (const QV700Group &g : groups) {
        const std::size_t d = l.descriptor(g.number);
        const int startUnit = g.drives.empty() ? 0 : g.drives[0].first;
        const int startHDU = g.drives.empty() ? 0 : g.drives[0].second;
        body = patched(body,
                       {{d,
                         {static_cast<std::uint8_t>(g.defined), static_cast<std::uint8_t>(g.level),
                          static_cast<std::uint8_t>(startUnit), static_cast<std::uint8_t>(startHDU),
                          static_cast<std::uint8_t>(g.width), static_cast<std::uint8_t>(g.depth), 0,
                          static_cast<std::uint8_t>(g.type)}},
                        {d + 8, be(static_cast<std::uint32_t>(g.minimumCapa), 2)},
                        {d + 12, be(g.total, 4)},
                        {d + 16, be(g.rest, 4)}});
        for (std::size_t i = 0; i < g.drives.size(); ++i) {
            const bool last = i + 1 == g.drives.size();
            std::pair<int, int> next =
                last ? (g.endMarker ? std::make_pair(0xFF, 0xFF) : g.after) : g.drives[i + 1];
            const int parity = i < g.parity.size() ? g.parity[i] : 0;
            body = patched(body, {{l.drive(g.drives[i].first, g.drives[i].second),
                                   {static_cast<std::uint8_t>(next.first),
                                    static_cast<std::uint8_t>(next.second),
                                    static_cast<std::uint8_t>(parity)}}});
        }
    }
    return body;
}

// Page-33 fields of a QV700 whose RAID-group count matches its page's
// descriptors.
inline std::vector<testsupport::Page33Field> qv700Limits(const QV700Page &l) {
    return {testsupport::qv700MaxRaidGroups(l.descriptors)};
}

// The whole record as "field=value" lines, to name what differs.
inline std::string describe(const RaidGroup &r) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "rgnum=%d level=%d port=%d row=%d width=%d depth=%d minimum_capa=%d "
                  "lastLBASet=%d lastLBA=%d rest_h=%d rest=%d lumaxcapa=%d unit_type=%d "
                  "unit_type_sub_code=%d",
                  r.rgnum, r.level, r.port, r.row, r.width, r.depth, r.minimum_capa, r.lastLBASet,
                  r.lastLBA, r.rest_h, r.rest, r.lumaxcapa, r.unit_type, r.unit_type_sub_code);
    return buf;
}

inline std::string describe(const RgDetail &r) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "valid=%d rgnum=%d level=%d start=(%d,%d) width=%d depth=%d minimum_capa=%d "
                  "total=(%d,%d) rest=(%d,%d) type=%d",
                  r.valid_index, r.rgnum, r.level, r.start_unit_no, r.start_hdu_no,
                  r.parity_hdu_count, r.parity_count, r.minimum_capa, r.total_capa_h,
                  r.total_capa_l, r.rest_capa_h, r.rest_capa_l, r.rg_type);
    return buf;
}

}  // namespace voltest

#endif
