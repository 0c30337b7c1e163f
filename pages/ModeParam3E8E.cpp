/*
 * Describes the CHAP user table of subpage 8E as one compile-time QV700 layout. The target bitmap
 * accessors copy the bitmap field, narrow its width to the caller's length and pass it to
 * readBlock or writeBlock.
 */
#include "pages/ModeParam3E8E.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E8EField;

// User u's fields lie at 384 u plus their offset.
constexpr ModeParam3E8ELayout qv700Layout() {
    ModeParam3E8ELayout l;
    l.size = 196656;  // 48 + 512 x 384
    l[F::targetSecurity] = u8(8).masked(0x01);
    l[F::nowCHAPUserCount] = u16(34);
    // valid and control share byte 48 + 384 u. Reading masks it with 0x01 and writing with 0x03.
    l[F::valid] = u8(48).by(384).masked(0x01);
    l[F::control] = u8(48).by(384).masked(0x03);
    l[F::targetBitmap] = block(64, ModeParam3E8E::kBitmapBytes).by(384);
    l[F::initiatorSecret] = block(128, ModeParam3E8E::kSecretBytes).by(384);
    l[F::initiatorUserName] = text(176, ModeParam3E8E::kUserNameWidth).by(384);
    return l;
}
constexpr ModeParam3E8ELayout kQV700 = qv700Layout();

}  // namespace

bool ModeParam3E8E::bitmapOf(int len, PageField *out) const {
    // A len of 0 is accepted and yields a field of zero width.
    if (len < 0 || len > kBitmapBytes) {
        return false;
    }
    *out = field(F::targetBitmap);
    // Only the width changes; the offset and the 384 stride stay. With len = 8, user u's bytes 64
    // to 71 past 384 u are used.
    out->width = len;
    return true;
}

int ModeParam3E8E::getTargetBitmap(int u, unsigned char *buf, int len) const {
    PageField f;
    // The result is -1 when len is out of range, and otherwise whatever readBlock returns.
    return bitmapOf(len, &f) ? readBlock(bytes(), f, buf, u) : -1;
}

int ModeParam3E8E::setTargetBitmap(int u, const unsigned char *src, int len) {
    PageField f;
    return bitmapOf(len, &f) ? writeBlock(bytes(), f, src, u) : -1;
}

ModeParam3E8EQV700::ModeParam3E8EQV700(Bytes *data, const char *revision)
    : ModeParam3E8E(data, revision, kQV700) {}

ModeParam3E8EQV700 *ModeParam3E8EQV700::createModeParam3E8EQV700(Bytes *data, char *revision) {
    ModeParam3E8EQV700 *page = new (std::nothrow) ModeParam3E8EQV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E8E *ModeParam3E8E::createModeParam3E8E(Bytes *data, char *revision, Unit *unit) {
    const int type = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    // Model type 4 with device type 3, or any device type above 4, gets no page.
    const bool served = type == 4 && (device == 0 || device == 1 || device == 2 || device == 4);
    return completePage(served ? ModeParam3E8EQV700::createModeParam3E8EQV700(data, revision)
                               : nullptr);
}
