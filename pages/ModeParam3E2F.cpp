/*
 * Builds the fixed byte layout of the 128-LU list page once, at compile time, and binds every
 * ModeParam3E2F to it. The header's getters and setters read and write through the named fields of
 * that layout. Each per-LU field is given by its offset in entry 0 with a stride of 128 bytes, so
 * byte 17 of entry 3 lies at 17 + 384 = 401.
 */
#include "pages/ModeParam3E2F.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E2FField;

constexpr int kEntry = 128;

constexpr ModeParam3E2FLayout layout3E2F() {
    ModeParam3E2FLayout l;
    l.size = 16400;  // 16 + 128 x 128
    l[F::definedLuCount] = u8(8);
    l[F::lastDefinedLuNumber] = u8(9);
    l[F::luNumber] = u8(16).by(kEntry);
    // Bytes 17 and 18 each hold two fields: bits(4, 0x0F) takes the upper nibble and masked(0x0F)
    // the lower, so a byte of 0x52 at 17 gives current controller 5 and default controller 2.
    l[F::currentController] = u8(17).by(kEntry).bits(4, 0x0F);
    l[F::defaultController] = u8(17).by(kEntry).masked(0x0F);
    l[F::parityCorrectStatus] = u8(18).by(kEntry).bits(4, 0x0F);
    l[F::luCondition] = u8(18).by(kEntry).masked(0x0F);
    l[F::rgNumber] = u8(19).by(kEntry);
    l[F::raidLevel] = u8(20).by(kEntry);
    l[F::luValidStatus] = u8(21).by(kEntry);
    l[F::raidGroupLastLu] = u8(22).by(kEntry);
    l[F::luCapacity] = u32(24).by(kEntry);
    l[F::stagingSize] = u16(28).by(kEntry);
    return l;
}
constexpr ModeParam3E2FLayout kLayout = layout3E2F();

}  // namespace

ModeParam3E2F::ModeParam3E2F(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kLayout) {}

ModeParam3E2F *ModeParam3E2F::createModeParam3E2F(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E2F(data, revision));
}

// Subtracts the offset 16 of luNumber from entry n's absolute offset, so n = 2 gives 272 - 16 =
// 256; a negative at() result passes through as -1.
int ModeParam3E2F::getLocation(int n) const {
    int at = field(F::luNumber).at(n);
    return at < 0 ? -1 : at - field(F::luNumber).offset;
}
