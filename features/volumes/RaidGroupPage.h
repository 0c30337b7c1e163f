// What the RAID-group converters share about page 3A: the RAID-0 level code,
// the capacity words, and the group descriptors of the QV700 layouts.
#ifndef BRELMOX_FEATURES_VOLUMES_RAIDGROUPPAGE_H
#define BRELMOX_FEATURES_VOLUMES_RAIDGROUPPAGE_H

#include <cstdint>

class ModeParam3A;
class Unit;

namespace raidgroup {

// The arrays code RAID 0 as 128 in their pages; records carry 0.
constexpr int kRaid0Code = 128;
inline int levelFromPage(int level) {
    return level == kRaid0Code ? 0 : level;
}
inline int levelToPage(int level) {
    return level == 0 ? kRaid0Code : level;
}

// A 32-bit page capacity c (unsigned) as c x 1,024 split into its high and
// low 32-bit words.
inline int capacityHigh(int c) {
    return static_cast<int>(static_cast<std::uint32_t>(c) >> 22);
}
inline int capacityLow(int c) {
    return static_cast<int>(static_cast<std::uint32_t>(c) << 10);
}

// Bytes of one QV700 group descriptor.
constexpr int kDescriptorSize = 32;

// Group descriptors of a QV700 page 3A (45, 90 or 25 by variant): those
// that lie before its drive table. A group number at or above it has no
// descriptor; what lies there is the drive table.
int descriptorCount(const ModeParam3A &page);

// RAID groups of the unit a walk or a check covers: Unit::getMaxRG(), held
// within the group descriptors of the page.
int walkedGroups(const ModeParam3A &page, int maxRG);

// True when group g has a descriptor whose defined flag is not 0.
bool isDefined(const ModeParam3A &page, int g);

// The RAID-group numbers a request may name on the unit: below
// Unit::getMaxRG(), and below 256 (the requests carry one byte).
unsigned int groupNumberLimit(const Unit &unit);

}  // namespace raidgroup

#endif
