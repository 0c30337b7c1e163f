/*
 * One field-less 1399-byte layout serves every model, so neither the constructor nor the creator
 * looks at the revision.
 */
#include "pages/ModeParam3D.h"

#include "core/param/PageFactory.h"

namespace {
constexpr PageLayout<NoFields> kLayout{1399};
}  // namespace

ModeParam3D::ModeParam3D(Bytes *data, const char *revision) : LayoutPage(data, revision, kLayout) {}

ModeParam3D *ModeParam3D::createModeParam3D(Bytes *data, char *micro) {
    return completePage(new (std::nothrow) ModeParam3D(data, micro));
}
