// The QV700-family statistics pages of the tests (see QV700StatisticsImage.h).
#include "sim/QV700StatisticsImage.h"

#include <algorithm>
#include <array>

namespace arraysim {

namespace {

// Data starts after 32 bytes. That is why category 01's LU entries and category 0E's port blocks
// begin at 32.
constexpr std::size_t kHeader = 32;  // page code, length, subpage, reserved

// The positions of a variant that depend on how many drive units fit a row.
struct Layout {
    // Drive units in one row of tables 03, 06 and 40. A row's byte width is the cell size times
    // this.
    std::size_t unitsPerRow;
    std::size_t lockcnt;        // 02: the last of the four cache arrays
    std::size_t partitionRoom;  // 02: entries of each of the last three arrays
    std::size_t gather;         // 03: the gather table, entries from + 32
    std::size_t threshold;      // 05
    std::size_t entries;        // 08, 09
};
// clang-format off
//                       units lock room gather threshold entries
const Layout kQV700  = {15,   288,  16,  3680,  160,      2};
const Layout kQV700H = {30,   544,  32,  7264,  288,      4};
const Layout kQV700S = { 7,   160,   8,  1760,   96,      1};
// clang-format on

const Layout &layoutOf(QV700StatisticsImage::Variant v) {
    // Every variant other than QV700H and QV700S takes the QV700 layout.
    return v == QV700StatisticsImage::Variant::QV700H   ? kQV700H
           : v == QV700StatisticsImage::Variant::QV700S ? kQV700S
                                                        : kQV700;
}

// Turns zero or negative counts into 1. Every page then has room for at least one entry, and the
// "− 1" in tableEnd cannot wrap.
std::size_t atLeast1(int n) {
    return n > 1 ? static_cast<std::size_t>(n) : 1;
}

// The end of a drive table from base: cells of `cell` bytes, rows of `row`
// bytes, reaching the last of units x hdus and at least 15 full rows.
std::size_t tableEnd(std::size_t base, std::size_t cell, std::size_t row, int units, int hdus) {
    // Example, category 06 on QV700 with 48-byte cells in 720-byte rows, 15 units and 15 hdus: 32
    // + 48 × 14 + 720 × 14 + 48 = 10,832, which equals 32 + 720 × 15. With 20 units, reach grows
    // to 11,072 and wins the max.
    const std::size_t reach =
        base + cell * (atLeast1(units) - 1) + row * (atLeast1(std::max(hdus, 15)) - 1) + cell;
    return std::max(reach, base + row * 15);
}

// Writes 0x3E at byte 0, size − 3 at bytes 1–2 capped at 0xFFFF, and subpage 0x61 at byte 3. An
// 80-byte category-00 page gets 77.
void header(PageBuilder &b) {
    if (b.size() >= 4) {
        b.u8(0, 0x3E)
            .u16(1, static_cast<std::uint16_t>(std::min<std::size_t>(b.size() - 3, 0xFFFF)))
            .u8(3, 0x61);
    }
}

}  // namespace

// These are the same fifteen codes as on QV600. serve stores one page per code per controller: 30
// in all.
const int QV700StatisticsImage::kCategories[15] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08,
                                                   0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x40};

// Fields in order: LUs, partitions, units, hdus, slots, ports. Any variant other than H or S falls
// to the QV700 counts.
QV700StatisticsImage::Counts QV700StatisticsImage::ownCounts(Variant v) {
    switch (v) {
        case Variant::QV700H:
            return {4096, 32, 30, 15, 4, 4};
        case Variant::QV700S:
            return {512, 8, 7, 15, 1, 2};
        default:
            return {2048, 16, 15, 15, 2, 2};
    }
}

QV700StatisticsImage::QV700StatisticsImage(Variant variant)
    : QV700StatisticsImage(variant, ownCounts(variant)) {}

// Page sizes come from counts_ at construction only. The pages are built once here, then changed
// only by u8, u16, u32 and resize.
QV700StatisticsImage::QV700StatisticsImage(Variant variant, const Counts &counts)
    : variant_(variant), counts_(counts) {
    for (int ctl = 0; ctl < 2; ++ctl) {
        for (int category : kCategories) {
            PageBuilder b(sizeOf(category));
            header(b);
            pages_.emplace(std::make_pair(ctl, category), std::move(b));
        }
    }
}

// Examples on QV700: category 02 is 288 + 4 × max(16, partitions), so 352 for 16 partitions and
// 544 for 64. Category 05 is max(176, 32 + 64 × slots), so with 2 slots the threshold at 160 keeps
// its 16 bytes.
std::size_t QV700StatisticsImage::sizeOf(int category) const {
    const Layout &l = layoutOf(variant_);
    const Counts &c = counts_;
    switch (category) {
        case 0x00:
            return 80;
        case 0x01:
            return kHeader + 96 * atLeast1(c.lus);
        case 0x02:
            return l.lockcnt + 4 * std::max(l.partitionRoom, atLeast1(c.partitions));
        case 0x03:
            return tableEnd(l.gather + 32, 32, 32 * l.unitsPerRow, c.units, c.hdus);
        case 0x04:
            return 38;
        case 0x05:
            return std::max(l.threshold + 16, kHeader + 64 * atLeast1(c.slots));
        case 0x06:
            return tableEnd(kHeader, 48, 48 * l.unitsPerRow, c.units, c.hdus);
        case 0x08:
        case 0x09:
            return 48 + 16 * l.entries;
        case 0x0A:
            return 56;
        case 0x0B:
            return 46;
        case 0x0D:
            return 38;
        case 0x0E:
            return kHeader + 608 * atLeast1(c.ports);
        case 0x0F:
            return 42;
        case 0x40:
            return tableEnd(64, 48, 48 * l.unitsPerRow, c.units, c.hdus);
        default:
            return 0;
    }
}

PageBuilder *QV700StatisticsImage::find(int ctl, int category) {
    auto p = pages_.find(std::make_pair(ctl, category));
    return p == pages_.end() ? nullptr : &p->second;
}

const PageBuilder *QV700StatisticsImage::find(int ctl, int category) const {
    auto p = pages_.find(std::make_pair(ctl, category));
    return p == pages_.end() ? nullptr : &p->second;
}

// Drops any write that would pass the page's end, and any write to an unknown controller or
// category.
QV700StatisticsImage &QV700StatisticsImage::u8(int ctl, int category, std::size_t at,
                                               std::uint8_t value) {
    PageBuilder *b = find(ctl, category);
    if (b != nullptr && at + 1 <= b->size()) {
        b->u8(at, value);
    }
    return *this;
}

QV700StatisticsImage &QV700StatisticsImage::u16(int ctl, int category, std::size_t at,
                                                std::uint16_t value) {
    PageBuilder *b = find(ctl, category);
    if (b != nullptr && at + 2 <= b->size()) {
        b->u16(at, value);
    }
    return *this;
}

QV700StatisticsImage &QV700StatisticsImage::u32(int ctl, int category, std::size_t at,
                                                std::uint32_t value) {
    PageBuilder *b = find(ctl, category);
    if (b != nullptr && at + 4 <= b->size()) {
        b->u32(at, value);
    }
    return *this;
}

// Re-stamps the header so its length field follows the new size. Pages under 4 bytes get none.
QV700StatisticsImage &QV700StatisticsImage::resize(int ctl, int category, std::size_t size) {
    PageBuilder *b = find(ctl, category);
    if (b != nullptr) {
        b->resize(size);
        header(*b);
    }
    return *this;
}

// Returns a shared static empty block for an unknown controller or category.
const Bytes &QV700StatisticsImage::body(int ctl, int category) const {
    static const Bytes none;
    const PageBuilder *b = find(ctl, category);
    return b == nullptr ? none : b->data();
}

// Builds the reply from the page's current body on every call, so it reflects all writes so far.
Bytes QV700StatisticsImage::reply(int ctl, int category) const {
    return modeReply10(body(ctl, category));
}

// Stores each page for LUN 0 as page 0x3E, subpage 0x61. The qualifiers are the category byte, the
// controller, then four zeros, which separates the 30 pages.
void QV700StatisticsImage::serve(Array &array) const {
    for (int ctl = 0; ctl < 2; ++ctl) {
        for (int category : kCategories) {
            const std::array<std::uint8_t, 6> qualifiers = {
                {static_cast<std::uint8_t>(category), static_cast<std::uint8_t>(ctl), 0, 0, 0, 0}};
            array.setVendorPage(0, 0x3E, 0x61, qualifiers, reply(ctl, category));
        }
    }
}

}  // namespace arraysim
