#include "pages/ModeParam0A.h"

#include "core/param/PageFactory.h"
#include "core/param/PageField.h"

namespace {
constexpr PageField kQErr = u8(3).bits(1, 1);
}  // namespace

ModeParam0A *ModeParam0A::createModeParam0A(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam0A(data, revision));
}

int ModeParam0A::getQErr() const {
    return readField(bodyBytes(), kQErr);
}

int ModeParam0A::setQErr(int v) {
    return writeField(bodyBytes(), kQErr, v);
}
