/*
 * Describes the QV700 clock page: fixed fields for the NTP slots and the zone selection, followed
 * by up to 100 repeating 168-byte time-zone records. The page needs only model type 4. The bare
 * creator null_checks its allocation before the factory completes the page. The set flags are
 * packed, and the daylight-saving bytes are mapped to 0 or 1, rather than passed through raw.
 */
#include "pages/ModeParam3EB0.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB0Field;

constexpr int kTzRecord = 168;

constexpr ModeParam3EB0Layout qv700Layout() {
    ModeParam3EB0Layout l;
    // The body is 544 + 100 x 168 = 17,344 bytes. The last record's name starts at 568 + 99 x 168
    // = 17,200 and ends within the body.
    l.size = 544 + ModeParam3EB0::kMaxTimeZones * kTzRecord;  // 17,344
    l[F::valid] = u8(8);
    l[F::ntpServer] = block(16, ModeParam3EB0::kNTPServerSize).by(256);
    l[F::tzEntryNo] = u8(528);
    l[F::dstSettingValid] = u8(529);
    l[F::tzCount] = u8(530);
    l[F::dstValid] = u8(544).by(kTzRecord);
    l[F::tzPlaceName] = text(568, ModeParam3EB0::kPlaceNameSize - 1).by(kTzRecord);
    return l;
}
constexpr ModeParam3EB0Layout kQV700 = qv700Layout();

// The byte of a zone without daylight saving.
constexpr int kNoDaylightSaving = 0x10;

}  // namespace

ModeParam3EB0 *ModeParam3EB0::createModeParam3EB0(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB0 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB0QV700::createModeParam3EB0QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3EB0::setValid(int first, int second) {
    // For example, first = 1 and second = 1 give 192 (0xC0). The unsigned arithmetic avoids signed
    // overflow on odd arguments, and the mask keeps one byte.
    unsigned int v =
        static_cast<unsigned int>(first) * 128u + static_cast<unsigned int>(second) * 64u;
    return setNum(F::valid, static_cast<int>(v & 0xFFu));
}

int ModeParam3EB0::getDSTValid(int z) const {
    int v = num(F::dstValid, z);
    return v < 0 ? -1 : (v == kNoDaylightSaving ? 0 : 1);
}

int ModeParam3EB0::getTzIndex(int z) {
    // Uses the same 64-bit multiply and clamp as the other index helpers; for example, z = 2 gives
    // 336.
    long long v = static_cast<long long>(kTzRecord) * z;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3EB0QV700::ModeParam3EB0QV700(Bytes *data, const char *revision)
    : ModeParam3EB0(data, revision, kQV700) {}

ModeParam3EB0QV700 *ModeParam3EB0QV700::createModeParam3EB0QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EB0QV700 *page = new (std::nothrow) ModeParam3EB0QV700(data, revision);
    null_check(page);
    return page;
}
