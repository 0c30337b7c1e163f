/*
 * Lays out one audit-log block of a QV700 array: the length word at 16, the last-block flag at 21,
 * and the 262,144-byte log field starting at 32. Only getLogData needs code of its own; it narrows
 * the log field to the caller's length before reading.
 */
#include "pages/ModeParam3EB3.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB3Field;

constexpr ModeParam3EB3Layout qv700Layout() {
    ModeParam3EB3Layout l;
    l.size = 32 + ModeParam3EB3::kLogDataSize;  // 262,176
    l[F::dataLength] = u32(16);
    l[F::lastData] = u8(21);
    l[F::logData] = block(32, ModeParam3EB3::kLogDataSize);
    return l;
}
constexpr ModeParam3EB3Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EB3 *ModeParam3EB3::createModeParam3EB3(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB3 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB3QV700::createModeParam3EB3QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3EB3::getLogData(char *buf, int length) const {
    if (buf == nullptr || length < 0) {
        return -1;
    }
    // The log field cut to the caller's length: the kit's bound rule applies.
    PageField part = field(F::logData);
    // Only the width changes and the offset stays at 32. A length of 100 therefore reads body
    // bytes 32 to 131, and readBlock checks its bound against the narrowed width.
    part.width = length;
    return readBlock(bytes(), part, buf);
}

ModeParam3EB3QV700::ModeParam3EB3QV700(Bytes *data, const char *revision)
    : ModeParam3EB3(data, revision, kQV700) {}

ModeParam3EB3QV700 *ModeParam3EB3QV700::createModeParam3EB3QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EB3QV700 *page = new (std::nothrow) ModeParam3EB3QV700(data, revision);
    null_check(page);
    return page;
}
