#include "pages/ModeParam3E42.h"

#include "core/unit/Unit.h"

int ModeParam3E42::getPageSize(Unit *unit) {
    return (unit != nullptr && unit->isQV700H()) ? 144 : 80;
}
