/*
 * Builds page 31 for each generation and keeps the block length its header writes. Two constant
 * layouts exist: the base, and QV700 with a pair partition byte and a 128-byte size.
 * createModeParam31 sends generations 3 and 4 to their own classes and otherwise makes the base
 * class. Every path sets luEntrySize after completion. headerInitialize writes that entry size as
 * the block length unless a successful setBlockLength has stored one.
 */
#include "pages/ModeParam31.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam31Field;

constexpr ModeParam31Layout baseLayout() {
    ModeParam31Layout l;
    l.size = 16;
    l[F::luSet] = u8(2).bits(7, 0x01);
    l[F::currentController] = u8(2).bits(4, 0x07);
    l[F::ctlChg] = u8(2).bits(3, 0x01);
    l[F::defaultController] = u8(2).masked(0x07);
    l[F::init] = u8(3).bits(7, 0x01);
    l[F::luExt] = u8(3).bits(6, 0x01);
    l[F::luDel] = u8(3).bits(5, 0x01);
    l[F::rg] = u8(4);
    l[F::stripe] = u24(5);
    l[F::blockAlloc] = u32(8);
    l[F::staging] = u16(12);
    l[F::cachePartition] = u8(16);
    l[F::beforLUN] = u16(20);
    l[F::afterLUN] = u16(22);
    l[F::luUseType] = u8(24);
    return l;
}
constexpr ModeParam31Layout kBase = baseLayout();

// QV700: a 128-byte page with the pair cache partition.
constexpr ModeParam31Layout qv700Layout() {
    ModeParam31Layout l = kBase;
    l.size = 128;
    l[F::pairPartition] = u8(19);
    return l;
}
constexpr ModeParam31Layout kQV700 = qv700Layout();

constexpr int kEntrySize = 512;
constexpr int kLongEntrySize = 520;  // revisions beginning with '1'

}  // namespace

ModeParam31::ModeParam31(Bytes *data) : ModeParam31(data, kBase) {}

ModeParam31QV600::ModeParam31QV600(Bytes *data) : ModeParam31(data, kBase) {}

ModeParam31QV700::ModeParam31QV700(Bytes *data) : ModeParam31(data, kQV700) {}

ModeParam31QV600 *ModeParam31QV600::createModeParam31QV600(Bytes *data, char *) {
    ModeParam31QV600 *page = completePage(new (std::nothrow) ModeParam31QV600(data));
    page->luEntrySize = kEntrySize;
    return page;
}

ModeParam31QV700 *ModeParam31QV700::createModeParam31QV700(Bytes *data, char *) {
    ModeParam31QV700 *page = completePage(new (std::nothrow) ModeParam31QV700(data));
    page->luEntrySize = kEntrySize;
    return page;
}

ModeParam31 *ModeParam31::createModeParam31(Bytes *data, char *revision) {
    switch (microToQVType(revision)) {
        case 3:
            return ModeParam31QV600::createModeParam31QV600(data, revision);
        case 4:
            return ModeParam31QV700::createModeParam31QV700(data, revision);
        default:
            break;
    }
    ModeParam31 *page = completePage(new (std::nothrow) ModeParam31(data));
    // Only the base class looks at the revision. One beginning with '1' gets 520-byte entries; a
    // null revision or any other gets 512.
    page->luEntrySize = (revision != nullptr && revision[0] == '1') ? kLongEntrySize : kEntrySize;
    return page;
}

int ModeParam31::headerInitialize() {
    ModeParam::headerInitialize();
    // A length already stored by setBlockLength wins over the entry size; a negative
    // writtenBlockLength means none was stored.
    return ModeParam::setBlockLength(writtenBlockLength >= 0 ? writtenBlockLength : luEntrySize);
}

int ModeParam31::setBlockLength(int n) {
    const int rc = ModeParam::setBlockLength(n);
    if (rc == 0) {
        // The length is stored only on success, so a rejected value never replaces the entry size
        // in a later headerInitialize.
        writtenBlockLength = n;
    }
    return rc;
}

int ModeParam31::setPairPartition(int v) {
    // Only the QV700 layout places pairPartition. On other layouts the call changes nothing and
    // reports 0.
    if (!field(F::pairPartition).present()) {
        return 0;
    }
    return setNum(F::pairPartition, v);
}
