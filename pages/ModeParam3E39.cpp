/*
 * Builds the byte layouts for the QV600 and QV700 forms of this page at compile time and picks one
 * from the firmware revision. Each layout gives every field a width and an offset, and the
 * controller fields repeat once per controller through a stride. createModeParam3E39 reads the
 * revision's QV type, calls the matching creator and hands its result, possibly null, to
 * completePage.
 */
#include "pages/ModeParam3E39.h"

#include "core/foundation/ModelTable.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E39Field;

// Stride between the two controller blocks: controller 1's port number lies at 524 + 512 = 1036.
constexpr int kControllerBlock = 512;

constexpr ModeParam3E39Layout qv600Layout() {
    ModeParam3E39Layout l;
    l.size = 1544;  // 520 + 2 x 512
    l[F::optionCommon] = u16(6);
    l[F::eOptionCommon] = u16(8);
    l[F::eOption2Common] = u16(12);
    l[F::processMode2] = u8(16);
    l[F::debugMode] = u8(17);
    l[F::webTitle] = text(19, 32);
    l[F::ctlConfig] = u8(520).by(kControllerBlock);
    l[F::ctlProcessMode] = u8(521).by(kControllerBlock);
    l[F::ctlProcessMode2] = u8(522).by(kControllerBlock);
    l[F::portNum] = u16(524).by(kControllerBlock);
    return l;
}
constexpr ModeParam3E39Layout kQV600 = qv600Layout();

// QV700: the option switch word moves to 52 (6-7 are reserved there).
constexpr ModeParam3E39Layout qv700Layout() {
    // Starts from the finished QV600 table, so every field except optionCommon keeps its QV600
    // offset, and the word at 52 lies just past the web title (19-50).
    ModeParam3E39Layout l = kQV600;
    l[F::optionCommon] = u16(52);
    return l;
}
constexpr ModeParam3E39Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E39 *ModeParam3E39::createModeParam3E39(Bytes *data, const char *revision) {
    ModeParam3E39 *page = nullptr;
    switch (microToQVType(revision)) {
        case 3:
            page = ModeParam3E39QV600::createModeParam3E39QV600(data, revision);
            break;
        case 4:
            page = ModeParam3E39QV700::createModeParam3E39QV700(data, revision);
            break;
        default:
            break;  // no class: null_check below raises MemoryAllocationError
    }
    return completePage(page);
}

ModeParam3E39QV600::ModeParam3E39QV600(Bytes *data, const char *revision)
    : ModeParam3E39QV600(data, revision, kQV600) {}

ModeParam3E39QV600 *ModeParam3E39QV600::createModeParam3E39QV600(Bytes *data,
                                                                 const char *revision) {
    // Returns the raw allocation result with no null_check, unlike the QV700 creator;
    // createModeParam3E39 passes it to completePage either way.
    return new (std::nothrow) ModeParam3E39QV600(data, revision);
}

ModeParam3E39QV700::ModeParam3E39QV700(Bytes *data, const char *revision)
    : ModeParam3E39QV600(data, revision, kQV700) {}

ModeParam3E39QV700 *ModeParam3E39QV700::createModeParam3E39QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E39QV700 *page = new (std::nothrow) ModeParam3E39QV700(data, revision);
    null_check(page);
    return page;
}
