/*
 * Holds the clock-page layouts and maps each model type to one of them; the two layouts differ
 * only by an eight-byte shift and the page length. createModeParam3E13 completes the base page
 * itself and leaves the QV700 page to its own complete creator. intToBcd and bcdToInt convert
 * plain numbers to and from the packed two-digit form.
 */
#include "pages/ModeParam3E13.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E13Field;

// ZI400, RE500, QV600.
constexpr ModeParam3E13Layout baseLayout() {
    ModeParam3E13Layout l;
    l.size = 16;
    l[F::clockSet] = bitAt(7, 7);
    l[F::year] = bcd(8);
    l[F::month] = bcd(9);
    l[F::day] = bcd(10);
    l[F::hour] = bcd(11);
    l[F::minute] = bcd(12);
    l[F::second] = bcd(13);
    return l;
}
constexpr ModeParam3E13Layout kBase = baseLayout();

// QV700: everything eight bytes on.
constexpr ModeParam3E13Layout qv700Layout() {
    // Starts from kBase but rewrites all seven fields, so none of the base offsets survive.
    ModeParam3E13Layout l = kBase;
    l.size = 24;
    l[F::clockSet] = bitAt(15, 7);
    l[F::year] = bcd(16);
    l[F::month] = bcd(17);
    l[F::day] = bcd(18);
    l[F::hour] = bcd(19);
    l[F::minute] = bcd(20);
    l[F::second] = bcd(21);
    return l;
}
constexpr ModeParam3E13Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E13::ModeParam3E13(Bytes *data, const char *revision)
    : ModeParam3E13(data, revision, kBase) {}

ModeParam3E13 *ModeParam3E13::createModeParam3E13(Bytes *data, const char *revision) {
    switch (microToQVType(revision)) {
        case 1:
        case 2:
        case 3:
            return completePage(new (std::nothrow) ModeParam3E13(data, revision));
        case 4:
            // There is no completePage here, because the QV700 creator has already called it.
            return ModeParam3E13QV700::createModeParam3E13QV700(data, revision);
        default:
            return nullptr;  // VU350 and unknown revisions have no clock page
    }
}

int ModeParam3E13::intToBcd(int v) {
    // In 64 bits, so that no argument overflows; the result keeps its low 32 bits.
    long long bcdValue = (static_cast<long long>(v) / 10) * 16 + static_cast<long long>(v) % 10;
    return static_cast<int>(static_cast<unsigned int>(bcdValue));
}

int ModeParam3E13::bcdToInt(int b) {
    return shiftRight(b, 4) * 10 + (b & 0x0F);
}

ModeParam3E13QV700::ModeParam3E13QV700(Bytes *data, const char *revision)
    : ModeParam3E13(data, revision, kQV700) {}

ModeParam3E13QV700 *ModeParam3E13QV700::createModeParam3E13QV700(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E13QV700(data, revision));
}
