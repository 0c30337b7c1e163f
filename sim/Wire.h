// Byte helpers of the simulator's controller side: big-endian fields read from a message or
// CDB (0 when the field does not fit), big-endian fields appended to a message, and the
// two-digit hex text of a message code for the records.
#ifndef BRELMOX_SIM_WIRE_H
#define BRELMOX_SIM_WIRE_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "sim/ArraySim.h"

namespace arraysim {

inline std::uint16_t be16(const Bytes &b, std::size_t at) {
    return at + 2 <= b.size() ? static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]) : 0;
}

inline std::uint32_t be24(const Bytes &b, std::size_t at) {
    return at + 3 <= b.size() ? static_cast<std::uint32_t>(b[at]) << 16 |
                                    static_cast<std::uint32_t>(b[at + 1]) << 8 | b[at + 2]
                              : 0;
}

inline std::uint32_t be32(const Bytes &b, std::size_t at) {
    return at + 4 <= b.size() ? static_cast<std::uint32_t>(b[at]) << 24 | be24(b, at + 1) : 0;
}

inline void put16(Bytes *b, std::uint32_t v) {
    b->push_back(static_cast<std::uint8_t>(v >> 8));
    b->push_back(static_cast<std::uint8_t>(v));
}

inline void put32(Bytes *b, std::uint32_t v) {
    put16(b, v >> 16);
    put16(b, v & 0xFFFF);
}

inline std::string hex2(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v & 0xFFu);
    return buf;
}

}  // namespace arraysim

#endif  // BRELMOX_SIM_WIRE_H
