/*
 * Creates subpage 88 pages: the public creator ignores the unit, always builds a
 * ModeParam3E88QV600H and passes it to completePage, while the bare creator only allocates.
 */
#include "pages/ModeParam3E88.h"

#include "core/param/PageFactory.h"

ModeParam3E88 *ModeParam3E88::createModeParam3E88(Bytes *data, const char *revision, Unit *) {
    return completePage(ModeParam3E88QV600H::createModeParam3E88QV600H(data, revision));
}

ModeParam3E88QV600H *ModeParam3E88QV600H::createModeParam3E88QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E88QV600H(data, revision);
}
