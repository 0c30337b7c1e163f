/*
 * Defines the logical-unit table layouts: a base table of 128-byte entries, plus 32-byte-entry
 * tables of 512, 2048 or 4096 entries. Each model's table is built from a shared one with some
 * lines replaced. createModeParam3E16 picks the class by the model type from the revision and, for
 * model type 4, by the unit's device type. Each creator completes its own page. getLocation turns
 * an entry number into that entry's byte offset relative to its fields.
 */
#include "pages/ModeParam3E16.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E16Field;

// RE500 and earlier: entry n at 16 + 128n. The page size stops three bytes
// short of the 64 entries (8,208 bytes): the last named byte is 8,093.
constexpr ModeParam3E16Layout baseLayout() {
    ModeParam3E16Layout l;
    l.size = 8205;
    // In the base layout the header counts are single bytes; QV600 widens them to 16 bits at 8 and
    // 10.
    l[F::definedLuCount] = u8(8);
    l[F::lastDefinedLuNumber] = u8(9);
    l[F::luNumber] = u8(16).by(128);
    l[F::currentController] = u8(17).by(128).bits(4, 0);
    // Byte 17 of each entry carries two fields, read through different bit selections, and byte 18
    // does the same for parity-correct status and condition.
    l[F::defaultController] = u8(17).by(128).masked(0x0F).outsideMasked();
    l[F::parityCorrectStatus] = u8(18).by(128).bits(4, 0);
    l[F::luCondition] = u8(18).by(128).masked(0x0F).outsideMasked();
    l[F::rgNumber] = u8(19).by(128);
    l[F::raidLevel] = u8(20).by(128);
    l[F::luValidStatus] = u8(21).by(128);
    l[F::raidGroupLastLu] = u8(22).by(128);
    l[F::luCapacity] = u32(24).by(128);
    l[F::stagingSize] = u16(28).by(128);
    return l;
}

// The 32-byte entries of QV600 and QV700 (entry n at 16 + 32n), with the
// fields both carry.
constexpr ModeParam3E16Layout entries32(int entries) {
    ModeParam3E16Layout l = baseLayout();
    // A 16-byte header plus 32 bytes per entry: 512 entries give 16,400, 2048 give 65,552 and 4096
    // give 131,088, which the static_assert below pins.
    l.size = 16 + 32 * entries;
    // The LU number widens to 16 bits at 16-17, which moves every following field up to
    // raidGroupLastLu one byte on compared with the base layout.
    l[F::luNumber] = u16(16).by(32);
    l[F::currentController] = u8(18).by(32).bits(4, 0);
    l[F::defaultController] = u8(18).by(32).masked(0x0F).outsideMasked();
    l[F::parityCorrectStatus] = u8(19).by(32).bits(4, 0);
    l[F::luCondition] = u8(19).by(32).masked(0x0F).outsideMasked();
    l[F::rgNumber] = u8(20).by(32);
    l[F::raidLevel] = u8(21).by(32);
    // Quick-format state in bits 7-6 (left in place), valid status in bits
    // 5-0: the byte with bits 7-6 cleared, which outside the body is -1 with
    // those bits cleared.
    l[F::quickFormatStatus] = u8(22).by(32).masked(0xC0).outsideMasked();
    l[F::luValidStatus] = u8(22).by(32).masked(0x3F).outsideReads(-1 & ~0xC0);
    l[F::raidGroupLastLu] = u8(23).by(32);
    l[F::luCapacity] = u32(24).by(32);
    l[F::stagingSize] = u16(28).by(32);
    l[F::luType] = u8(36).by(32);
    return l;
}

constexpr ModeParam3E16Layout qv600Layout() {
    // QV600 and QV700S share the 512-entry size; they differ in the width of the header counts and
    // in what byte 37 of an entry carries.
    ModeParam3E16Layout l = entries32(512);
    l[F::definedLuCount] = u16(8);
    l[F::lastDefinedLuNumber] = u16(10);
    l[F::luTypeSubCode] = u8(37).by(32);
    return l;
}

// QV700: the one-byte header counts of the older layout stay (no reader
// applies them to a QV700 page).
constexpr ModeParam3E16Layout qv700Layout(int entries) {
    ModeParam3E16Layout l = entries32(entries);
    // Byte 37 is useCachePartNo here, where QV600 names it luTypeSubCode.
    l[F::useCachePartNo] = u8(37).by(32);
    l[F::stripeSize] = u16(38).by(32);
    l[F::luUseType] = u8(40).by(32);
    l[F::currentPartition] = u8(42).by(32);
    l[F::pairPartition] = u8(43).by(32);
    return l;
}

constexpr ModeParam3E16Layout kBase = baseLayout();
constexpr ModeParam3E16Layout kQV600 = qv600Layout();
constexpr ModeParam3E16Layout kQV700 = qv700Layout(2048);
constexpr ModeParam3E16Layout kQV700H = qv700Layout(4096);
constexpr ModeParam3E16Layout kQV700S = qv700Layout(512);

// Any change to baseLayout or entries32 that alters a page length stops the build here.
static_assert(kBase.size == 8205 && kQV600.size == 16400 && kQV700.size == 65552 &&
                  kQV700H.size == 131088 && kQV700S.size == 16400,
              "page sizes of subpage 16");

}  // namespace

ModeParam3E16::ModeParam3E16(Bytes *data, const char *revision)
    : ModeParam3E16(data, revision, kBase) {}

ModeParam3E16QV600::ModeParam3E16QV600(Bytes *data, const char *revision)
    : ModeParam3E16(data, revision, kQV600) {}

ModeParam3E16QV700::ModeParam3E16QV700(Bytes *data, const char *revision)
    : ModeParam3E16(data, revision, kQV700) {}

ModeParam3E16QV700H::ModeParam3E16QV700H(Bytes *data, const char *revision)
    : ModeParam3E16QV700(data, revision, kQV700H) {}

ModeParam3E16QV700S::ModeParam3E16QV700S(Bytes *data, const char *revision)
    : ModeParam3E16QV700(data, revision, kQV700S) {}

ModeParam3E16QV600 *ModeParam3E16QV600::createModeParam3E16QV600(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E16QV600(data, revision));
}

ModeParam3E16QV700 *ModeParam3E16QV700::createModeParam3E16QV700(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E16QV700(data, revision));
}

ModeParam3E16QV700H *ModeParam3E16QV700H::createModeParam3E16QV700H(Bytes *data,
                                                                    const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E16QV700H(data, revision));
}

ModeParam3E16QV700S *ModeParam3E16QV700S::createModeParam3E16QV700S(Bytes *data,
                                                                    const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E16QV700S(data, revision));
}

ModeParam3E16 *ModeParam3E16::createModeParam3E16(Bytes *data, const char *revision, Unit *unit) {
    switch (microToQVType(revision)) {
        case 4:
            // A null unit counts as device type 0, which gets the 2048-entry page.
            switch (unit != nullptr ? unit->getDeviceType() : 0) {
                case 0:
                    return ModeParam3E16QV700::createModeParam3E16QV700(data, revision);
                case 1:
                    return ModeParam3E16QV700H::createModeParam3E16QV700H(data, revision);
                case 2:
                case 4:
                    return ModeParam3E16QV700S::createModeParam3E16QV700S(data, revision);
                // Unlike the 3E14 factory, an unmatched device type returns NULL directly: nothing
                // is allocated and completePage is not called.
                default:
                    return nullptr;  // no layout for this variant
            }
        case 3:
            return ModeParam3E16QV600::createModeParam3E16QV600(data, revision);
        default:
            // Every other model type, unknown ones included, gets the base page of 128-byte
            // entries.
            return completePage(new (std::nothrow) ModeParam3E16(data, revision));
    }
}

int ModeParam3E16::getLocation(int n) const {
    // Uses the luNumber stride, which is 128 on the base layout and 32 on the others, so n = 3
    // gives 384 or 96, not counting the 16-byte header. The product is taken in 64 bits, and
    // anything outside int range returns -1.
    long long at = static_cast<long long>(field(F::luNumber).step) * n;
    return (at < INT_MIN || at > INT_MAX) ? -1 : static_cast<int>(at);
}
