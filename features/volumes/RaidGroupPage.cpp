/*
 * Works out how many QV700 group descriptors page 3A holds, and from that the group ranges that a
 * walk, a defined check and a request may use.
 */
#include "features/volumes/RaidGroupPage.h"

#include "brelmox/volumes.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3A.h"

namespace raidgroup {

int descriptorCount(const ModeParam3A &page) {
    const int table = page.getDriveIndex(0, 0);
    const int first = ModeParam3A::getRGIndex(0);
    if (table <= first)
        return 0;
    // A drive table 1,440 bytes past the first descriptor gives 1440 / 32 = 45 descriptors.
    return boundedCount((table - first) / kDescriptorSize, QV_RG_MAX);
}

int walkedGroups(const ModeParam3A &page, int maxRG) {
    return boundedCount(maxRG, descriptorCount(page));
}

bool isDefined(const ModeParam3A &page, int g) {
    return g >= 0 && g < descriptorCount(page) && page.getDefInfo(g) > 0;  // -1: outside the data
}

unsigned int groupNumberLimit(const Unit &unit) {
    return static_cast<unsigned int>(boundedCount(unit.getMaxRG(), 256));
}

}  // namespace raidgroup
