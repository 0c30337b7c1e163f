// Page bodies of the pinned-data tests, placed by hand from the byte tables
// (body offsets, body byte 0 = page code 3E, bytes 1-2 the page length, byte 3
// the subpage):
//   3E/17, 3E/30   entry of LU i at 16 + 8i: defined status byte, 32-bit count at + 4
//   older layout   byte 8 the number of entries, 32-bit counts from 16 (4 bytes each)
//   3E/23          record of LU i at 16 + 96i: member count at 96i + 36, member j at 96i + 40 + j
//   3E/32          record at 16 + 160i: member count at 160i + 36, member j at 160i + 40 + j
//   3E/82          record at 16 + 1,056i: 16-bit member count at 1,056i + 44, 16-bit member j
//                  at 1,056i + 48 + 2j; bytes 4-7 the bytes after byte 7
//   3E/84          record at 16 + 32i: 16-bit member count at 32i + 44, 16-bit next LU at
//                  32i + 46 (0xFFFF none); bytes 4-7 the bytes after byte 7
#ifndef BRELMOX_TESTS_STATUS_PINPAGES_H
#define BRELMOX_TESTS_STATUS_PINPAGES_H

#include <cstdint>
#include <vector>

#include "sim/ArraySim.h"

namespace pintest {

using arraysim::Bytes;
using arraysim::PageBuilder;

inline PageBuilder body(int subpage, std::size_t size) {
    PageBuilder b(size);
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(size - 3 > 0xFFFF ? 0xFFFF : size - 3));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    return b;
}

// The long-page count of a QV600 subpage of 80 and above.
inline PageBuilder longBody(int subpage, std::size_t size) {
    PageBuilder b = body(subpage, size);
    b.u32(4, static_cast<std::uint32_t>(size - 8));
    return b;
}

struct Lu {
    int lu;
    int status;
    std::uint32_t count;
};

// 3E/17 or 3E/30 with entries entries.
inline Bytes pinPage(int subpage, int entries, const std::vector<Lu> &lus) {
    PageBuilder b = body(subpage, 16 + 8 * static_cast<std::size_t>(entries));
    for (const Lu &l : lus) {
        b.u8(16 + 8 * l.lu, static_cast<std::uint8_t>(l.status)).u32(20 + 8 * l.lu, l.count);
    }
    return b.data();
}

// The older layout: byte 8 = n, the counts from byte 16.
inline Bytes olderPinPage(int subpage, std::size_t size, int n,
                          const std::vector<std::uint32_t> &counts) {
    PageBuilder b = body(subpage, size);
    b.u8(8, static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < counts.size(); ++i) {
        b.u32(16 + 4 * i, counts[i]);
    }
    return b.data();
}

// A unified LU: its parent and every LU of it, the parent first.
struct Unified {
    int parent;
    std::vector<int> lus;
};

// 3E/23 (entries of 96 bytes) or 3E/32 (160 bytes): member lists of one byte.
inline Bytes listPage(int subpage, int entries, int record, const std::vector<Unified> &us) {
    PageBuilder b = body(subpage, 16 + static_cast<std::size_t>(entries) * record);
    for (const Unified &u : us) {
        const std::size_t at = static_cast<std::size_t>(record) * u.parent;
        b.u8(at + 36, static_cast<std::uint8_t>(u.lus.size()));
        for (std::size_t j = 0; j < u.lus.size(); ++j) {
            b.u8(at + 40 + j, static_cast<std::uint8_t>(u.lus[j]));
        }
    }
    return b.data();
}

// 3E/82: 512 records of 1,056 bytes, 16-bit member lists.
inline Bytes page82(const std::vector<Unified> &us) {
    PageBuilder b = longBody(0x82, 16 + 512 * 1056);
    for (const Unified &u : us) {
        const std::size_t at = 1056 * static_cast<std::size_t>(u.parent);
        b.u16(at + 44, static_cast<std::uint16_t>(u.lus.size()));
        for (std::size_t j = 0; j < u.lus.size(); ++j) {
            b.u16(at + 48 + 2 * j, static_cast<std::uint16_t>(u.lus[j]));
        }
    }
    return b.data();
}

// A chain of 3E/84: the parent's member count, then each LU's next link.
struct Chain {
    int parent;
    int count;
    std::vector<int> lus;  // the parent first; the last link is 0xFFFF
};

inline Bytes page84(int records, const std::vector<Chain> &chains) {
    PageBuilder b = longBody(0x84, 16 + 32 * static_cast<std::size_t>(records));
    for (int i = 0; i < records; ++i) {
        b.u16(32 * static_cast<std::size_t>(i) + 46, 0xFFFF);
    }
    for (const Chain &c : chains) {
        b.u16(32 * static_cast<std::size_t>(c.parent) + 44, static_cast<std::uint16_t>(c.count));
        for (std::size_t j = 0; j + 1 < c.lus.size(); ++j) {
            if (c.lus[j] < records) {
                b.u16(32 * static_cast<std::size_t>(c.lus[j]) + 46,
                      static_cast<std::uint16_t>(c.lus[j + 1]));
            }
        }
    }
    return b.data();
}

}  // namespace pintest

#endif
