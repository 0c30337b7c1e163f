// Installed parts of the model profiles' page 33.
#include "sim/ProfileParts.h"

#include <algorithm>

namespace arraysim {

namespace {

// Cache bytes: module code in bits 7-5, condition in bits 4-3 (0 normal, 3 not installed).
constexpr std::uint8_t kNoModule = 0x18;
constexpr std::uint8_t kModule512MB = 0xA0;  // code 5
constexpr std::uint8_t kModule2GB = 0x20;    // QV700 code 1, read as 8 (2,048 MB)

// Bits 0 .. n-1 set.
std::uint8_t lowBits(int n) {
    n = std::max(0, std::min(n, 8));
    return static_cast<std::uint8_t>((1u << n) - 1u);
}

// Equipment bits of two parts for each installed unit (condition bytes stay 0: normal).
void unitParts(PageBuilder &b, std::size_t equip, int units, int perUnit) {
    for (int u = 0; u < units; ++u) {
        b.u8(equip + u, lowBits(perUnit));
    }
}

// Slots of a controller: the first `installed` hold a module, the rest report none.
void cacheSlots(PageBuilder &b, std::size_t first, int slots, int installed, std::uint8_t module) {
    for (int s = 0; s < slots; ++s) {
        b.u8(first + s, s < installed ? module : kNoModule);
    }
}

void re500(PageBuilder &b, const PartsShape &s) {
    b.u8(384, 4);  // cache slots
    cacheSlots(b, 8, 4, s.dual ? 2 : 1, kModule512MB);
    b.u8(19, lowBits(2));                         // power supplies 0, 1
    b.u8(6, lowBits(s.deviceType == 1 ? 2 : 1));  // fans
    b.u8(27, lowBits(2));                         // enclosure controllers 0, 1
    b.u8(32, lowBits(2));                         // loops 0, 1
}

void qv600(PageBuilder &b, const PartsShape &s) {
    const int units = std::min(s.driveUnits, 31);
    for (int c = 0; c < 2; ++c) {
        const int installed = c == 0 || s.dual ? 2 : 0;
        if (s.hLayout) {
            cacheSlots(b, 180 + 4 * c, 4, installed, kModule512MB);
        } else {
            cacheSlots(b, 180 + 2 * c, 2, installed, kModule512MB);
        }
    }
    b.u8(179, s.hLayout ? 4 : 2);
    if (s.hLayout) {
        unitParts(b, 192, units, 2);  // fans
        unitParts(b, 256, units, 2);  // power supplies
        unitParts(b, 320, units, 2);  // enclosure controllers
        b.u8(384, lowBits(4));        // loops of paths 0 and 1
    } else {
        unitParts(b, 192, std::min(units, 15), 2);
        unitParts(b, 224, std::min(units, 15), 2);
        unitParts(b, 256, std::min(units, 15), 2);
        b.u8(288, lowBits(4));
    }
}

void qv700(PageBuilder &b, const PartsShape &s) {
    static const int kSlots[4] = {2, 4, 2, 1};
    static const int kLoops[4] = {4, 8, 2, 2};
    const int slots = kSlots[s.variant & 3];
    b.u8(193, static_cast<std::uint8_t>(slots));
    for (int c = 0; c < 2; ++c) {
        const bool present = c == 0 || s.dual;
        cacheSlots(b, 316 + 4 * c, 4, present ? slots : 0, kModule2GB);
        // Host connectors: on M and H one SFP per port, on S and XS the connectors of
        // port 0.
        const int sfps = s.variant <= 1 ? s.portsPerController : 2;
        b.u8(1728 + c, present ? lowBits(sfps) : 0);
    }
    // The H model's tables cover one unit more than its drive units.
    const int units = std::min(s.driveUnits + (s.variant == 1 ? 1 : 0), 31);
    unitParts(b, 328, units, 2);  // fans
    unitParts(b, 392, units, 2);  // power supplies
    unitParts(b, 456, units, 2);  // enclosure controllers
    // Loop bit 2 x path + loop for two paths.
    b.u8(520, lowBits(2 + kLoops[s.variant & 3]));
}

}  // namespace

void writeInstalledParts(PageBuilder &b, const PartsShape &shape) {
    switch (shape.generation) {
        case 2:
            re500(b, shape);
            break;
        case 3:
            qv600(b, shape);
            break;
        case 4:
            qv700(b, shape);
            break;
        default:
            break;
    }
}

}  // namespace arraysim
