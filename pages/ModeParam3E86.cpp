/*
 * Gives page 3E/86 the QV600 3E/16 reader with a longer body; the factory ignores the unit and
 * completes the bare QV600H page.
 */
#include "pages/ModeParam3E86.h"

#include "core/param/PageFactory.h"

ModeParam3E86 *ModeParam3E86::createModeParam3E86(Bytes *data, const char *revision, Unit *) {
    return completePage(ModeParam3E86QV600H::createModeParam3E86QV600H(data, revision));
}

ModeParam3E86QV600H *ModeParam3E86QV600H::createModeParam3E86QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E86QV600H(data, revision);
}
