#include "pages/ModeParam32.h"

#include "core/param/PageFactory.h"

ModeParam32 *ModeParam32::createModeParam32(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam32(data, revision));
}
