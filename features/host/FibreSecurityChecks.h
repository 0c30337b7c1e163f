// What the LUN-security converters of the fibre-channel ports share (the
// port tables of FibreInformationConverter and WWNInformationConverter): the
// checks of a port's registered-host count and of an entry's LU bit map, and
// the settings each converter gets when it is made.
#ifndef BRELMOX_FEATURES_HOST_FIBRESECURITYCHECKS_H
#define BRELMOX_FEATURES_HOST_FIBRESECURITYCHECKS_H

#include "brelmox/status.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"

namespace fibresecurity {

// 258 "Invalid Parameter : CTL = %d, port = %d, permission_count = %d"
// unless 0 <= count <= entries.
int checkPermissionCount(int c, int p, int count, int entries);

// 258 for a null map or a byte from maxLU / 8 (0 without LUs) to bytes - 1
// that is not zero; else 0.
int checkBitmapBeyond(const unsigned char *bitmap, int maxLU, int bytes);

// rc; when it is not 0 the refusal of entry k of port (c, p) is logged
// ("Invalid Parameter : CTL = %d, port = %d, permission = %d, an LU beyond
// %d").
int reportBitmapRefusal(int rc, int c, int p, int k, int maxLU);

// conv (MemoryAllocationError when null) given the unit's max LU (with a
// unit), the unit and the condition.
template <typename Conv>
Conv *configured(Conv *conv, Unit *unit, UnitCondition *condition) {
    null_check(conv);
    if (unit != nullptr) {
        conv->setMaxLU(unit->getMaxLU());
    }
    conv->setUnit(unit);
    conv->setUnitCondition(condition);
    return conv;
}

}  // namespace fibresecurity

#endif
