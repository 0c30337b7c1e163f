// The QV600-family statistics pages of the tests (see QV600StatisticsImage.h).
#include "sim/QV600StatisticsImage.h"

#include <algorithm>

namespace arraysim {

namespace {

// The fifteen category codes the image holds pages for. Any other code has no page, so find
// returns nullptr for it: writes to it are dropped and reply returns an empty block.
const int kCategories[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08,
                           0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x40};

// Reads request byte k, or 0 when the request is shorter. A truncated request therefore reads as
// controller 0, category 0x00, part 0.
std::uint8_t at(const Bytes &request, std::size_t k) {
    return k < request.size() ? request[k] : 0;
}

// Writes the page code 0xF7 at byte 0 and size − 4 at bytes 2–3, capped at 0xFFFF, and leaves byte
// 1 alone. A 64-byte category-00 page gets 60. A block under 4 bytes gets no header at all.
void header(PageBuilder &b) {
    if (b.size() >= 4) {
        b.u8(0, 0xF7).u16(2,
                          static_cast<std::uint16_t>(std::min<std::size_t>(b.size() - 4, 0xFFFF)));
    }
}

}  // namespace

QV600StatisticsImage::QV600StatisticsImage(Variant variant) : variant_(variant) {
    for (int ctl = 0; ctl < 2; ++ctl) {
        for (int category : kCategories) {
            PageBuilder b(sizeOf(category));
            header(b);
            pages_.emplace(std::make_pair(ctl, category), std::move(b));
        }
    }
}

// Example for category 06: QV600 has 15 units, so 16 + 48 × 15 × 15 = 10,816 bytes; QV600H has 30,
// so 21,616. For category 03, QV600 gives 3696 + 480 × 15 = 10,896.
std::size_t QV600StatisticsImage::sizeOf(int category) const {
    const bool h = variant_ == Variant::QV600H;
    const std::size_t units = h ? 30 : variant_ == Variant::QV600AT ? 14 : 15;
    const std::size_t entries = h ? 4 : 2;
    const std::size_t lus = h ? 2048 : 512;
    switch (category) {
        case 0x00:
            return 64;
        case 0x01:
            return 16 + 96 * lus;
        case 0x03:  // the partition-row table ends the page
            return h                              ? 7280 + 960 * 15
                   : variant_ == Variant::QV600AT ? 3440 + 448 * 15
                                                  : 3696 + 480 * 15;
        case 0x05:
            return 16 + 64 * entries + 16;
        case 0x06:
            return 16 + 48 * units * 15;
        case 0x08:
        case 0x09:
            return 32 + 16 * entries;
        case 0x0A:
            return 48;
        case 0x0E:
            return 16 + 608 * entries;
        case 0x40:
            return 48 + 48 * units * 15;
        case 0x02:
        case 0x04:
        case 0x0B:
        case 0x0D:
        case 0x0F:
            return 32;
        default:
            return 0;
    }
}

// The part count sets how reply splits a page, and qv600StatisticsHandler passes any part number
// the host asks for.
int QV600StatisticsImage::parts(int category) const {
    if (category != 0x01) {
        return 1;
    }
    return variant_ == Variant::QV600H ? 7 : 2;
}

PageBuilder *QV600StatisticsImage::find(int ctl, int category) {
    auto p = pages_.find(std::make_pair(ctl, category));
    return p == pages_.end() ? nullptr : &p->second;
}

const PageBuilder *QV600StatisticsImage::find(int ctl, int category) const {
    auto p = pages_.find(std::make_pair(ctl, category));
    return p == pages_.end() ? nullptr : &p->second;
}

// The write happens only when it fits wholly inside the page. A ctl other than 0 or 1 finds no
// page and is ignored.
QV600StatisticsImage &QV600StatisticsImage::u8(int ctl, int category, std::size_t offset,
                                               std::uint8_t value) {
    PageBuilder *b = find(ctl, category);
    if (b != nullptr && offset + 1 <= b->size()) {
        b->u8(offset, value);
    }
    return *this;
}

QV600StatisticsImage &QV600StatisticsImage::u16(int ctl, int category, std::size_t offset,
                                                std::uint16_t value) {
    PageBuilder *b = find(ctl, category);
    if (b != nullptr && offset + 2 <= b->size()) {
        b->u16(offset, value);
    }
    return *this;
}

QV600StatisticsImage &QV600StatisticsImage::u32(int ctl, int category, std::size_t offset,
                                                std::uint32_t value) {
    PageBuilder *b = find(ctl, category);
    if (b != nullptr && offset + 4 <= b->size()) {
        b->u32(offset, value);
    }
    return *this;
}

// Rewrites the header after resizing so bytes 2–3 match the new length. A size under 4 only cuts
// the page.
QV600StatisticsImage &QV600StatisticsImage::resize(int ctl, int category, std::size_t size) {
    PageBuilder *b = find(ctl, category);
    if (b != nullptr) {
        b->resize(size);
        header(*b);
    }
    return *this;
}

// Unknown pages yield the shared static empty block instead of a dangling reference.
const Bytes &QV600StatisticsImage::page(int ctl, int category) const {
    static const Bytes none;
    const PageBuilder *b = find(ctl, category);
    return b == nullptr ? none : b->data();
}

// Example, QV600 category 01: the page is 49,168 bytes with 49,152 of data, and n = 2 gives a
// piece of 24,576. Part 0 spans bytes 0–24,592, header included. Part 1 is a fresh 16-byte header
// plus bytes 24,592–49,168. On QV600H the piece is ⌈196,608 / 7⌉ = 28,087, so part 6 holds 28,086
// bytes.
Bytes QV600StatisticsImage::reply(int ctl, int category, int part, const Bytes &request) const {
    const PageBuilder *b = find(ctl, category);
    const int n = parts(category);
    if (b == nullptr || part < 0 || part >= n) {
        return Bytes();
    }
    const Bytes &page = b->data();
    // The data after the header, cut into n pieces of equal size (the last
    // one shorter); reply 0 carries the page's own header.
    const std::size_t n64 = static_cast<std::size_t>(n);
    const std::size_t k = static_cast<std::size_t>(part);
    // A page cut to 16 bytes or fewer has no data. The piece is then 0, so each later part is a
    // bare header.
    const std::size_t data = page.size() > kHeader ? page.size() - kHeader : 0;
    const std::size_t piece = (data + n64 - 1) / n64;
    // Clamping to the page size keeps a cut page from being read past its end. Parts beyond its
    // data come back as headers only.
    const std::size_t from = part == 0 ? 0 : std::min(page.size(), kHeader + piece * k);
    const std::size_t to = std::min(page.size(), kHeader + piece * (k + 1));
    const std::size_t lead = part == 0 ? 0 : kHeader;
    PageBuilder r(lead + (to - from));
    r.bytes(lead, Bytes(page.begin() + static_cast<std::ptrdiff_t>(from),
                        page.begin() + static_cast<std::ptrdiff_t>(to)));
    // For part 0 this overwrites the length copied from the page with the length of this reply.
    header(r);
    // Echoes request bytes 4–11 into bytes 8–15 only when a full header exists, overwriting the
    // page's own bytes there in part 0.
    if (r.size() >= kHeader) {
        for (std::size_t k = 0; k < 8; ++k) {
            r.u8(8 + k, at(request, 4 + k));
        }
    }
    return r.data();
}

// The lambda captures image by value. Writes made to the test's image after this call do not reach
// the handler.
DiagnosticHandler qv600StatisticsHandler(const QV600StatisticsImage &image) {
    return [image](int, std::uint16_t, const Bytes &request) {
        const int ctl = (at(request, 11) & 0x80) ? 1 : 0;
        // The part number is big-endian: bytes 8 = 0x00 and 9 = 0x01 give part 1.
        const int part = at(request, 8) << 8 | at(request, 9);
        return image.reply(ctl, at(request, 5), part, request);
    };
}

}  // namespace arraysim
