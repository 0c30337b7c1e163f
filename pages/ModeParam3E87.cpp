/*
 * Gives page 3E/87 the QV600 3E/38 reader with a longer body; the factory ignores the unit and
 * completes the bare QV600H page.
 */
#include "pages/ModeParam3E87.h"

#include "core/param/PageFactory.h"

ModeParam3E87 *ModeParam3E87::createModeParam3E87(Bytes *data, const char *revision, Unit *) {
    return completePage(ModeParam3E87QV600H::createModeParam3E87QV600H(data, revision));
}

ModeParam3E87QV600H *ModeParam3E87QV600H::createModeParam3E87QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E87QV600H(data, revision);
}
