// Diagnostic pages of the model profiles, placed byte by byte (see DiagPages.h).
#include "sim/DiagPages.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace arraysim {

namespace {

// Request byte k, 0 where the request is shorter.
std::uint8_t at(const Bytes &request, std::size_t k) {
    // Bytes past the end of a short request read as 0, so every field parser below accepts a
    // request of any length, an empty one included.
    return k < request.size() ? request[k] : 0;
}
std::uint16_t word(const Bytes &request, std::size_t k) {
    // Big-endian, byte k high: request bytes 01 02 at k give 0x0102.
    return static_cast<std::uint16_t>(at(request, k) << 8 | at(request, k + 1));
}
std::uint32_t dword(const Bytes &request, std::size_t k) {
    // Two words, high word first: bytes 00 10 00 20 at k give 0x00100020.
    return static_cast<std::uint32_t>(word(request, k)) << 16 | word(request, k + 2);
}

// A reply of `size` bytes: page code and length (size - 4) set.
PageBuilder reply(std::uint8_t code, std::size_t size) {
    PageBuilder b(size);
    // Bytes 2-3 hold the length after the 4-byte header, capped at 0xFFFF; all other bytes start
    // at 0.
    b.u8(0, code).u16(2, static_cast<std::uint16_t>(std::min<std::size_t>(size - 4, 0xFFFF)));
    return b;
}

// Request bytes 4-11 echoed at reply bytes 8-15 (replies from RE500 on).
void echo(PageBuilder &b, const Bytes &request) {
    for (std::size_t k = 0; k < 8; ++k) {
        b.u8(8 + k, at(request, 4 + k));
    }
}

// ---- F0 -------------------------------------------------------------------------------

Bytes driveCommand(const ModelInfo &m, const Bytes &request) {
    // Generation 2 reads the whole high nibble as port and the low nibble as row, and older ones
    // three bits of each; reply byte 4 keeps only three bits of each. Drive byte 0x9A on
    // generation 2 gives port 9 and row 10, product "SIM DISK P9 R10" and byte 4 = 0x12; older
    // ones give port 1 and row 2.
    const bool re500 = m.generation == 2;
    const std::uint8_t drive = at(request, 4);
    const int port = re500 ? drive >> 4 : (drive >> 4) & 0x07;
    const int row = re500 ? drive & 0x0F : drive & 0x07;
    // The 36 bytes of standard INQUIRY data start at 108 on generation 2 and at 92 before it, and
    // close the reply.
    const std::size_t start = re500 ? 108 : 92;
    PageBuilder b = reply(0xF0, start + 36);
    b.u8(4, static_cast<std::uint8_t>((port & 0x07) << 4 | (row & 0x07)));
    b.u8(16, 0x00);  // GOOD
    char product[17];
    std::snprintf(product, sizeof product, "SIM DISK P%X R%02d", port, row);
    // INQUIRY fields: device type 0 (disk), version 5, additional length 31 (36 - 5); vendor at 8,
    // product at 16, revision at 32.
    b.u8(start + 0, 0x00).u8(start + 2, 0x05).u8(start + 4, 31);
    b.text(start + 8, "SIMDRIVE", 8);
    b.text(start + 16, product, 16);
    b.text(start + 32, "A001", 4);
    return b.data();
}

// ---- F2, F3 ---------------------------------------------------------------------------

Bytes memoryAreas() {
    // Start/length pairs of the pinned, drive and VRS areas; the DSC and DRVRS lengths have no
    // address beside them, and the bytes not set stay 0.
    PageBuilder b = reply(0xF3, 56);
    b.u32(8, kDiagPinAddress).u32(12, kDiagPinLength);
    b.u32(16, kDiagDrvAddress).u32(20, kDiagDrvLength);
    b.u32(28, kDiagDscLength).u32(44, kDiagDrvrsLength);
    b.u32(48, kDiagVrsAddress).u32(52, kDiagVrsLength);
    return b.data();
}

// A 32-bit number of the directory: low byte first on VU350.
void number(PageBuilder &b, std::size_t offset, std::uint32_t v, bool lowFirst) {
    // VU350 numbers are stored low byte first; the other layouts use the builder's u32.
    if (!lowFirst) {
        b.u32(offset, v);
        return;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        b.u8(offset + k, static_cast<std::uint8_t>(v >> (8 * k)));
    }
}

// The pinned-data area as the controller's revision lays it out.
Bytes pinnedArea(const std::string &revision) {
    // Characters 1 and 3 of the revision pick the layout. '3' at 1 gives VU350: 112-byte directory
    // entries, low-first numbers and hash top 8320. '4' at 1 with character 3 up to '3' gives
    // 11520, and any other revision 11648. A revision shorter than 2 characters falls to the last
    // case.
    const char c1 = revision.size() > 1 ? revision[1] : 0;
    const char c3 = revision.size() > 3 ? revision[3] : 0;
    const bool vu350 = c1 == '3';
    const std::size_t block = vu350 ? 112 : 128;
    const std::size_t hashTop = vu350 ? 8320 : (c1 == '4' && c3 <= '3' ? 11520 : 11648);
    PageBuilder b(kDiagPinLength);
    number(b, 96, kDiagHashEntry, vu350);
    number(b, vu350 ? 640 : 832, kDiagSegmentCount, vu350);
    // The segment directory follows the hash area, so entry i lies at 4 * kDiagHashEntry + hashTop
    // + i * block.
    const std::size_t directory = 4 * kDiagHashEntry + hashTop;
    for (std::uint32_t i = 0; i < kDiagSegmentCount; ++i) {
        const std::size_t entry = directory + i * block;
        if (vu350) {
            // Segment i is marked 0xF0 | (i + 1) here and with the same low bits in a 32-bit word
            // elsewhere; byte +40 is 0x10 + i in both layouts.
            b.u8(entry + 16, static_cast<std::uint8_t>(0xF0 | (i + 1)));
        } else {
            b.u32(entry + 16, 0x12345640u | (i + 1));
        }
        b.u8(entry + 40, static_cast<std::uint8_t>(0x10 + i));
    }
    return b.data();
}

Bytes memoryRead(const std::string &revision, const Bytes &request) {
    // Address in request bytes 4-7, count in 8-9. Addresses inside the pinned area give its bytes,
    // and any other address gives its own low byte: 0x105 outside the area reads 0x05.
    const std::uint32_t address = dword(request, 4);
    const std::uint16_t count = word(request, 8);
    const Bytes pinned = pinnedArea(revision);
    PageBuilder b = reply(0xF2, 4 + static_cast<std::size_t>(count));
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t a = address + k;
        // Checking a >= start before the subtraction keeps the unsigned difference from wrapping.
        const bool inPinned = a >= kDiagPinAddress && a - kDiagPinAddress < pinned.size();
        b.u8(4 + k, inPinned ? pinned[a - kDiagPinAddress] : static_cast<std::uint8_t>(a));
    }
    return b.data();
}

// ---- F6, F8 ---------------------------------------------------------------------------

// Piece `piece` of `count` bytes of data of `total` bytes, byte k = (k + add) AND 0xFF,
// behind a 16-byte header whose byte 14 bit 7 says more pieces follow.
Bytes pieceOf(std::uint8_t code, std::size_t total, std::size_t count, std::size_t piece,
              unsigned add) {
    // Both ends are clamped to total. With total 1000 and count 300, piece 2 covers 600-899 with
    // byte 14 = 0x80, and piece 3 covers 900-999 with byte 14 = 0 because it reaches the end.
    // Piece 4 is empty, and so is any piece when count is 0.
    const std::size_t from = std::min(total, piece * count);
    const std::size_t to = std::min(total, from + count);
    PageBuilder b = reply(code, 16 + (to - from));
    b.u8(14, count > 0 && to < total ? 0x80 : 0x00);
    for (std::size_t k = from; k < to; ++k) {
        b.u8(16 + (k - from), static_cast<std::uint8_t>(k + add));
    }
    return b.data();
}

Bytes dump(int ctl, const Bytes &request) {
    // Count from request bytes 4-5 and piece from 6-7; the controller number offsets the byte
    // pattern, so the two controllers' dumps differ. Request bytes 4-7 then overwrite reply bytes
    // 4-7, inside the 16-byte header.
    Bytes r = pieceOf(0xF6, kDiagDumpSize, word(request, 4), word(request, 6),
                      static_cast<unsigned>(ctl));
    r[4] = at(request, 4);
    r[5] = at(request, 5);
    r[6] = at(request, 6);
    r[7] = at(request, 7);
    return r;
}

Bytes webTrace(const Bytes &request) {
    // Count from bytes 6-7 and piece from 8-9; the pattern starts at the sum of request bytes 4
    // and 5.
    return pieceOf(0xF8, kDiagTraceSize, word(request, 6), word(request, 8),
                   static_cast<unsigned>(at(request, 4) + at(request, 5)));
}

// ---- FC -------------------------------------------------------------------------------

Bytes floppyTest() {
    // Status 0 at byte 4, and bytes 5-46 each equal to their own offset.
    PageBuilder b = reply(0xFC, 47);
    b.u8(4, 0x00);
    for (std::size_t k = 5; k < 47; ++k) {
        b.u8(k, static_cast<std::uint8_t>(k));
    }
    return b.data();
}

// ---- F7 -------------------------------------------------------------------------------

// Where the areas of a whole statistics page start and how big their records are.
struct StatLayout {
    // Area starts counted from byte 0, with end as the page size; resetAt is the reset count's
    // offset from powerOn.
    std::size_t powerOn, hostCommand, command, threshold, drive, end;
    int luCount;
    std::size_t hostRecord, commandRecord, driveRecord, resetAt;
};
// VU350, ZI400, RE500, RE500 in 128-LU mode.
const StatLayout kStatLayouts[4] = {
    {8, 32, 288, 1056, 2904, 3736, 16, 16, 48, 32, 2},
    {8, 40, 1064, 4136, 6680, 7864, 64, 16, 48, 32, 2},
    {16, 64, 76, 3136, 63072, 67904, 64, 48, 48, 48, 4},
    {16, 64, 76, 3136, 66144, 70976, 128, 48, 48, 48, 4},
};
// The records of LUs 64-127 (128-LU mode).
constexpr std::size_t kHostCommandLU64 = 63072;
// LUs 64-127 share 48-byte records from 63072, with host counts at +0 and command counts at +12.
// 63072 + 64 * 48 = 66144, where the 128-LU layout moves its drive area.
constexpr std::size_t kCommandLU64 = 63084;

Bytes statisticsPage(const StatLayout &s) {
    PageBuilder b = reply(0xF7, s.end);
    b.u16(s.powerOn, kDiagPowerOnCount).u16(s.powerOn + s.resetAt, kDiagResetCount);
    b.u32(s.powerOn + 8, kDiagAccumulationTime).u32(s.powerOn + 12, kDiagPowerOnTime);
    for (int a = 0; a < s.luCount; ++a) {
        const std::size_t h =
            a < 64 ? s.hostCommand + a * s.hostRecord : kHostCommandLU64 + (a - 64) * s.hostRecord;
        const std::size_t c =
            a < 64 ? s.command + a * s.commandRecord : kCommandLU64 + (a - 64) * s.commandRecord;
        b.u32(h, diagLUCount(a, 0)).u32(h + 4, diagLUCount(a, 1));
        b.u32(c, diagLUCount(a, 2)).u32(c + 4, diagLUCount(a, 3));
    }
    b.u32(s.threshold, kDiagThresholdCount);
    // The counters of drive record i lie at + 36 and on, past the record's own size.
    for (std::size_t i = 0; s.drive + i * s.driveRecord + 38 <= s.end; ++i) {
        b.u16(s.drive + i * s.driveRecord + 36, diagDriveHardRec(static_cast<int>(i)));
    }
    return b.data();
}

// Piece n of a RE500 whole page: piece 0 its first bytes, every later piece a 16-byte
// header and the next bytes.
Bytes statisticsPiece(const Bytes &page, std::size_t piece, const Bytes &request) {
    // Piece 0 has no header of its own, because the page's first bytes are its header; code and
    // length are then rewritten for the piece. A piece past the end is a bare 16-byte header. On
    // generation 2 layouts nothing is set before byte 16, so the echo into 8-15 hides no counter.
    const std::size_t from = std::min(page.size(), piece * kDiagF7Piece);
    const std::size_t to = std::min(page.size(), from + kDiagF7Piece);
    const std::size_t header = piece == 0 ? 0 : 16;
    PageBuilder b = reply(0xF7, header + (to - from));
    b.bytes(header, Bytes(page.begin() + from, page.begin() + to));
    b.u8(0, 0xF7).u16(2, static_cast<std::uint16_t>(header + (to - from) - 4));
    echo(b, request);
    return b.data();
}

// The 48-byte LU records of LUs first to first + 63, from byte 16.
Bytes luRecords(int first, const Bytes &request) {
    // Counts at record +0, +4, +12 and +16, for LUs first to first + 63.
    PageBuilder b = reply(0xF7, 16 + 64 * 48);
    echo(b, request);
    for (int r = 0; r < 64; ++r) {
        const std::size_t record = 16 + 48 * static_cast<std::size_t>(r);
        b.u32(record, diagLUCount(first + r, 0)).u32(record + 4, diagLUCount(first + r, 1));
        b.u32(record + 12, diagLUCount(first + r, 2)).u32(record + 16, diagLUCount(first + r, 3));
    }
    return b.data();
}

// QV600 and later: the counters of one category.
Bytes category(const Bytes &request) {
    // 64 bytes counting up from request byte 5 and wrapping at 256.
    PageBuilder b = reply(0xF7, 16 + 64);
    echo(b, request);
    for (std::size_t k = 0; k < 64; ++k) {
        b.u8(16 + k, static_cast<std::uint8_t>(at(request, 5) + k));
    }
    return b.data();
}

Bytes statistics(const ModelInfo &m, const Bytes &request) {
    // Generations 0 and 1 return the whole page with request bytes 4-5 at reply 4-5. Generation 2
    // picks by byte 5: 0x01 or 0x80 for LU records, 0xFE for the 128-LU page, and any other value
    // for the 64-LU page, cut into the piece numbered in bytes 8-9.
    switch (m.generation) {
        case 0:
        case 1: {
            Bytes page = statisticsPage(kStatLayouts[m.generation]);
            page[4] = at(request, 4);
            page[5] = at(request, 5);
            return page;
        }
        case 2:
            switch (at(request, 5)) {
                case 0x01:
                    return luRecords(0, request);
                case 0x80:
                    return luRecords(64, request);
                default:
                    return statisticsPiece(
                        statisticsPage(kStatLayouts[at(request, 5) == 0xFE ? 3 : 2]),
                        word(request, 8), request);
            }
        default:
            return category(request);
    }
}

}  // namespace

Bytes diagnosticReply(const ModelInfo &model, const std::string &revision, int ctl,
                      const Bytes &request) {
    // Request byte 0 selects the page; any other code, an empty request included, gets an empty
    // reply.
    switch (at(request, 0)) {
        case 0xF0:
            return driveCommand(model, request);
        case 0xF2:
            return memoryRead(revision, request);
        case 0xF3:
            return memoryAreas();
        case 0xF6:
            return dump(ctl, request);
        case 0xF7:
            return statistics(model, request);
        case 0xF8:
            return webTrace(request);
        case 0xFC:
            return floppyTest();
        default:
            return Bytes();
    }
}

bool installDiagnosticPages(Array &array, const ProfileOptions &options, std::string *error) {
    // An unknown model gives false and the message, and registers no handler.
    const ModelInfo *model = findModel(options.model);
    if (model == nullptr) {
        if (error) {
            *error = "unknown model " + options.model;
        }
        return false;
    }
    std::array<std::string, 2> revisions;
    for (int k = 0; k < 2; ++k) {
        // An empty revision for a controller falls back to the model's own revision.
        revisions[k] = options.revision[k].empty() ? model->revision : options.revision[k];
    }
    // Each of the seven codes that diagnosticReply answers gets the same handler. Controller 1
    // reads the second revision and any other controller the first; the 16-bit argument is not
    // used.
    for (std::uint8_t code : {0xF0, 0xF2, 0xF3, 0xF6, 0xF7, 0xF8, 0xFC}) {
        array.setDiagnosticHandler(
            code, [model, revisions](int ctl, std::uint16_t, const Bytes &request) {
                return diagnosticReply(*model, revisions[ctl == 1 ? 1 : 0], ctl, request);
            });
    }
    return true;
}

}  // namespace arraysim
