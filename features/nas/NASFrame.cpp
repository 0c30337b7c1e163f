/*
 * Two gates shared by the NAS functions: one refuses a unit with no NAS connection, the other an
 * NNC without a NAS port. Each logs its message through apiFail.
 */
#include "features/nas/NASFrame.h"

namespace nasapi {

int requireNASPort(Unit *unit, const char *message) {
    if (unit->getNNCConnect()) {
        return 0;
    }
    return apiFail(QV_ERR_NO_NAS_NODE, "%s", message);
}

int requireNNCPort(Unit *unit, int nnc, const char *field, unsigned int value, bool hex) {
    if (unit->getNASPortKind(nnc) == 1) {
        return 0;
    }
    unit->outputPortKind();
    if (hex) {
        return apiFail(QV_ERR_NNC_NOT_EQUIPPED, "NNC is not equipped : %s = %x", field, value);
    }
    return apiFail(QV_ERR_NNC_NOT_EQUIPPED, "NNC is not equipped : %s = %d", field,
                   static_cast<int>(value));
}

}  // namespace nasapi
