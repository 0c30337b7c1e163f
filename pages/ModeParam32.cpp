/*
 * Builds page 32 for every model from one layout with no fields (size 8); the creator completes
 * each new object.
 */
#include "pages/ModeParam32.h"

#include "core/param/PageFactory.h"

namespace {
constexpr PageLayout<NoFields> kLayout{8};
}  // namespace

ModeParam32::ModeParam32(Bytes *data, const char *revision) : LayoutPage(data, revision, kLayout) {}

ModeParam32 *ModeParam32::createModeParam32(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam32(data, revision));
}
