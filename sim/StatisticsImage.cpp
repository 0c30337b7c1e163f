// The RE500 statistics page of the tests, placed byte by byte (see StatisticsImage.h).
#include "sim/StatisticsImage.h"

#include <algorithm>

namespace arraysim {

namespace {

// Bytes beyond a short request read as 0, so a truncated request selects part 0 and controller 0
// and echoes zeros.
std::uint8_t at(const Bytes &request, std::size_t k) {
    return k < request.size() ? request[k] : 0;
}

}  // namespace

// Byte 0 is the page code and bytes 2-3 hold the size minus 4, capped. With kSize, 67904 - 4 =
// 67900 exceeds 0xFFFF, so both layouts store 0xFFFF.
RE500StatisticsImage::RE500StatisticsImage(bool lu128)
    : lu128_(lu128), page_(lu128 ? kSize128 : kSize) {
    page_.u8(0, 0xF7).u16(
        2, static_cast<std::uint16_t>(std::min<std::size_t>(page_.size() - 4, 0xFFFF)));
}

// The bound is the current size, so after resize() the writes past the new end are dropped too.
RE500StatisticsImage &RE500StatisticsImage::u8(std::size_t offset, std::uint8_t value) {
    if (offset + 1 <= page_.size()) {
        page_.u8(offset, value);
    }
    return *this;
}

RE500StatisticsImage &RE500StatisticsImage::u16(std::size_t offset, std::uint16_t value) {
    if (offset + 2 <= page_.size()) {
        page_.u16(offset, value);
    }
    return *this;
}

RE500StatisticsImage &RE500StatisticsImage::u32(std::size_t offset, std::uint32_t value) {
    if (offset + 4 <= page_.size()) {
        page_.u32(offset, value);
    }
    return *this;
}

RE500StatisticsImage &RE500StatisticsImage::resize(std::size_t size) {
    page_.resize(size);
    return *this;
}

// The boundaries are 0, min(size, 30720), min(size, pdev(0) + 1 = 57121) and size. For kSize, the
// replies cover bytes 0-30719, 30720-57120 and 57121-67903. A page resized below 30720 leaves
// replies 1 and 2 with headers only.
std::size_t RE500StatisticsImage::cut(int k) const {
    const std::size_t size = page_.size();
    switch (k) {
        case 0:
            return 0;
        case 1:
            return std::min(size, kFirstReply);
        case 2:
            return std::min(size, pdev(0) + 1);
        default:
            return size;
    }
}

// Part 0 is a raw slice starting at byte 0, so it already begins with the page's own header. That
// header's length and bytes 8-15 are still rewritten for the reply. Example: part 1 of kSize is 16
// + 26401 = 26417 bytes, with 26413 in bytes 2-3.
Bytes RE500StatisticsImage::reply(int part, const Bytes &request) const {
    if (part < 0 || part > 2) {
        return Bytes();
    }
    const Bytes &page = page_.data();
    const std::size_t from = cut(part);
    const std::size_t to = cut(part + 1);
    const std::size_t header = part == 0 ? 0 : kHeader;
    PageBuilder b(header + (to - from));
    b.bytes(header, Bytes(page.begin() + static_cast<std::ptrdiff_t>(from),
                          page.begin() + static_cast<std::ptrdiff_t>(to)));
    if (b.size() >= kHeader) {
        b.u8(0, 0xF7).u16(2,
                          static_cast<std::uint16_t>(std::min<std::size_t>(b.size() - 4, 0xFFFF)));
        for (std::size_t k = 0; k < 8; ++k) {
            b.u8(8 + k, at(request, 4 + k));
        }
    }
    return b.data();
}

DiagnosticHandler re500StatisticsHandler(const RE500StatisticsImage &ctl0,
                                         const RE500StatisticsImage &ctl1) {
    // The lambda holds copies of both images, so later writes to the originals do not reach it.
    return [ctl0, ctl1](int, std::uint16_t, const Bytes &request) {
        const int part = at(request, 8) << 8 | at(request, 9);
        return (at(request, 11) & 0x80 ? ctl1 : ctl0).reply(part, request);
    };
}

}  // namespace arraysim
