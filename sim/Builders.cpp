// Byte helpers of the simulator: hex texts, the page builder, reply blocks, sense data and
// the fault shorthands.
#include <cctype>
#include <cstdio>

#include "sim/ArraySim.h"

namespace arraysim {

// Whitespace is skipped anywhere, even between the two digits of one byte. Any other non-hex
// character, or an odd count of digits, gives an empty result, so an empty return looks the same
// as an empty text. Example: "0a 1B" gives {0x0A, 0x1B}, while "0a1" gives {}.
Bytes hex(const std::string &text) {
    Bytes out;
    // Holds the first digit of a pair; -1 while no digit is waiting.
    int high = -1;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch))) {
            continue;
        }
        int v;
        if (ch >= '0' && ch <= '9') {
            v = ch - '0';
        } else if (ch >= 'a' && ch <= 'f') {
            v = ch - 'a' + 10;
        } else if (ch >= 'A' && ch <= 'F') {
            v = ch - 'A' + 10;
        } else {
            return Bytes();
        }
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0) {
        return Bytes();
    }
    return out;
}

// Writes uppercase two-digit pairs separated by single spaces, with no trailing space, so {0x0A,
// 0x1B} becomes "0A 1B", which hex() reads back. An empty input gives an empty string.
std::string toHex(const Bytes &bytes) {
    std::string out;
    // Four bytes fit the two digits and the terminator that snprintf writes.
    char buf[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
        if (i) {
            out += ' ';
        }
        out += buf;
    }
    return out;
}

// Only lengthens, filling with zeros, so every writer below can target any offset and the page
// grows to cover it. It never shrinks; resize() is the only way to do that.
void PageBuilder::grow(std::size_t end) {
    if (end > bytes_.size()) {
        bytes_.resize(end, 0);
    }
}

PageBuilder &PageBuilder::u8(std::size_t offset, std::uint8_t value) {
    grow(offset + 1);
    bytes_[offset] = value;
    return *this;
}

// Big-endian: 0x1234 at offset 4 puts 0x12 in byte 4 and 0x34 in byte 5.
PageBuilder &PageBuilder::u16(std::size_t offset, std::uint16_t value) {
    grow(offset + 2);
    bytes_[offset] = static_cast<std::uint8_t>(value >> 8);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value);
    return *this;
}

// Only the low 24 bits are written; the top byte of value is dropped.
PageBuilder &PageBuilder::u24(std::size_t offset, std::uint32_t value) {
    grow(offset + 3);
    bytes_[offset] = static_cast<std::uint8_t>(value >> 16);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    bytes_[offset + 2] = static_cast<std::uint8_t>(value);
    return *this;
}

PageBuilder &PageBuilder::u32(std::size_t offset, std::uint32_t value) {
    grow(offset + 4);
    for (int i = 0; i < 4; ++i) {
        // i = 0 shifts by 24, so the most significant byte comes first.
        bytes_[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
    return *this;
}

// Writes exactly width bytes: a longer value is cut, a shorter one is filled with pad. Example:
// "AB" with width 4 and pad 0x20 gives 41 42 20 20.
PageBuilder &PageBuilder::text(std::size_t offset, const std::string &value, std::size_t width,
                               std::uint8_t pad) {
    grow(offset + width);
    for (std::size_t i = 0; i < width; ++i) {
        bytes_[offset + i] = i < value.size() ? static_cast<std::uint8_t>(value[i]) : pad;
    }
    return *this;
}

PageBuilder &PageBuilder::bytes(std::size_t offset, const Bytes &value) {
    grow(offset + value.size());
    std::copy(value.begin(), value.end(), bytes_.begin() + offset);
    return *this;
}

PageBuilder &PageBuilder::bit(std::size_t offset, int bit, bool on) {
    grow(offset + 1);
    // The bit index is taken modulo 8, so bit 9 acts on bit 1; bit 0 is the least significant.
    std::uint8_t mask = static_cast<std::uint8_t>(1u << (bit & 7));
    if (on) {
        bytes_[offset] |= mask;
    } else {
        bytes_[offset] &= static_cast<std::uint8_t>(~mask);
    }
    return *this;
}

// Unlike grow(), this can also cut the page shorter.
PageBuilder &PageBuilder::resize(std::size_t size) {
    bytes_.resize(size, 0);
    return *this;
}

int pageChecksum(const Bytes &body, std::size_t start, std::size_t count) {
    // Requires start + count < body.size(), so index start + count exists; the last pair reads it
    // when count is odd. Failure returns -1, and a real result is always in 0..0xFFFF.
    if (start >= body.size() || count >= body.size() - start) {
        return -1;
    }
    std::uint32_t sum = 0;
    std::uint32_t x = 0;
    // Each step reads two bytes as a big-endian word. sum is a 16-bit running total and x a
    // shifted, inverted XOR chain. Example: words {0x0102} give sum 0x0102 and x 0xFEFD, so the
    // result is 0xFFFF.
    for (std::size_t i = 0; i < count; i += 2) {
        std::uint32_t w = static_cast<std::uint32_t>(body[start + i]) << 8 | body[start + i + 1];
        sum = (sum + w) & 0xFFFF;
        x = ~((x << 1) ^ w) & 0xFFFF;
    }
    return static_cast<int>(sum ^ x);
}

// start, count and at are relative to the body that begins at bodyOffset, the same offsets
// modeSelect checks against. Nothing is written if bodyOffset lies past the end, the range does
// not fit, or the field does not fit; the page is never grown here. It must be called after the
// covered bytes are filled.
PageBuilder &PageBuilder::checksum(std::size_t bodyOffset, std::size_t at, std::size_t start,
                                   std::size_t count) {
    if (bodyOffset > bytes_.size()) {
        return *this;
    }
    // The copy lets pageChecksum use offsets relative to the body.
    Bytes body(bytes_.begin() + bodyOffset, bytes_.end());
    int sum = pageChecksum(body, start, count);
    if (sum >= 0 && at + 2 <= body.size()) {
        u16(bodyOffset + at, static_cast<std::uint16_t>(sum));
    }
    return *this;
}

// 12-byte header: 4-byte mode parameter header plus an 8-byte block descriptor (byte 3 = 8) with
// the block length in bytes 9-11. Byte 0 counts everything after itself. Example: a 20-byte body
// gives total 32 and byte 0 = 31.
Bytes modeReply6(const Bytes &body, std::uint32_t blockLength) {
    PageBuilder b(12);
    std::size_t total = 12 + body.size();
    b.u8(0, static_cast<std::uint8_t>(total - 1));
    b.u8(3, 8);
    b.u24(9, blockLength);
    b.bytes(12, body);
    return b.data();
}

// 8-byte header plus block descriptor: bytes 0-1 count everything after themselves, byte 7 = 8,
// block length in bytes 13-15. Example: a 20-byte body gives total 36 and bytes 0-1 = 00 22.
Bytes modeReply10(const Bytes &body, std::uint32_t blockLength) {
    PageBuilder b(16);
    std::size_t total = 16 + body.size();
    b.u16(0, static_cast<std::uint16_t>(total - 2));
    b.u8(7, 8);
    b.u24(13, blockLength);
    b.bytes(16, body);
    return b.data();
}

Bytes senseData(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq) {
    PageBuilder b(64);
    // Fixed-format current sense (0x70), 64 bytes with zero fill. Only the low nibble of key is
    // used. The additional length 56 makes 8 + 56 = 64 bytes. ASC is at byte 12 and ASCQ at byte
    // 13.
    b.u8(0, 0x70).u8(2, key & 0x0F).u8(7, 56).u8(12, asc).u8(13, ascq);
    return b.data();
}

Bytes vendorSense(std::uint8_t function, std::uint16_t detail) {
    // ILLEGAL REQUEST sense with ASC 0x9F / ASCQ 0xFF, extended with function at byte 33 and a
    // big-endian detail in bytes 34-35.
    PageBuilder b(senseData(0x05, 0x9F, 0xFF).size());
    b.bytes(0, senseData(0x05, 0x9F, 0xFF));
    b.u8(33, function).u16(34, detail);
    return b.data();
}

// --- fault shorthands --------------------------------------------------------------------

Fault Fault::silence(Stage stage) {
    Fault f;
    f.kind = FaultKind::Silence;
    f.stage = stage;
    return f;
}

// Each shorthand sets the kind and only the fields that kind uses; all other fields keep their
// defaults.
Fault Fault::delay(Stage stage, std::uint32_t ms) {
    Fault f;
    f.kind = FaultKind::Delay;
    f.stage = stage;
    f.delayMs = ms;
    return f;
}

Fault Fault::closeMidFrame(Stage stage) {
    Fault f;
    f.kind = FaultKind::CloseMidFrame;
    f.stage = stage;
    return f;
}

Fault Fault::reset(Stage stage) {
    Fault f;
    f.kind = FaultKind::Reset;
    f.stage = stage;
    return f;
}

Fault Fault::unexpectedCode(Stage stage, std::uint8_t code) {
    Fault f;
    f.kind = FaultKind::UnexpectedCode;
    f.stage = stage;
    f.code = code;
    return f;
}

// Interface errors and plain status faults set no stage.
Fault Fault::interfaceError(std::uint8_t code) {
    Fault f;
    f.kind = FaultKind::InterfaceError;
    f.code = code;
    return f;
}

Fault Fault::statusOnly(std::uint8_t status) {
    Fault f;
    f.kind = FaultKind::Status;
    f.status = status;
    return f;
}

Fault Fault::checkCondition(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq,
                            bool senseInStatus) {
    return checkConditionSense(senseData(key, asc, ascq), senseInStatus);
}

Fault Fault::checkConditionSense(const Bytes &sense, bool senseInStatus) {
    Fault f;
    f.kind = FaultKind::CheckCondition;
    f.status = kStatusCheckCondition;
    f.sense = sense;
    // Sense is always exactly 64 bytes: shorter input is zero-filled, longer input is cut.
    f.sense.resize(64, 0);
    f.senseInStatus = senseInStatus;
    return f;
}

Fault Fault::unitAttention(bool senseInStatus) {
    // UNIT ATTENTION with ASC 0x29 / ASCQ 0x00.
    return checkCondition(0x06, 0x29, 0x00, senseInStatus);
}

Fault Fault::vendor(std::uint8_t function, std::uint16_t detail, bool senseInStatus) {
    return checkConditionSense(vendorSense(function, detail), senseInStatus);
}

Fault Fault::serialBusy(SerialRequest which) {
    Fault f;
    f.kind = FaultKind::SerialBusy;
    f.serialRequest = which;
    return f;
}

}  // namespace arraysim
