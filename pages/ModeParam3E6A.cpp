/*
 * Reads and writes the controller LAN page of model-type-4 units through one compile-time layout
 * whose fields repeat in a 32-byte group per controller. Address setters validate the dotted text
 * before anything is stored. getIndex gives callers the offset of a controller's group.
 */
#include "pages/ModeParam3E6A.h"

#include <climits>

#include "core/foundation/IPv4.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E6AField;

constexpr int kGroup = 32;

constexpr ModeParam3E6ALayout qv700Layout() {
    ModeParam3E6ALayout l;
    l.size = 256;
    // Controller 1's address is at 16 + 32 = 48; the MAC spans bytes 28-33 of a group.
    l[F::ipAddress] = u32(16).by(kGroup);
    l[F::subNetmask] = u32(20).by(kGroup);
    l[F::defaultGateway] = u32(24).by(kGroup);
    l[F::ethernetAddress] = mac(28).by(kGroup);
    l[F::dhcp] = u8(34).by(kGroup).bits(1, 0x01);
    l[F::transferWay] = u8(35).by(kGroup).masked(0x01);
    l[F::transferSpeed] = u8(36).by(kGroup);
    return l;
}
constexpr ModeParam3E6ALayout kQV700 = qv700Layout();

}  // namespace

ModeParam3E6A *ModeParam3E6A::createModeParam3E6A(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E6A *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3E6AQV700::createModeParam3E6AQV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3E6A::setAddressText(F f, int c, const char *text) {
    // The text is checked whole before anything is stored.
    int err = -1;
    if (text != nullptr) {
        (void)dotNotationToAddress(text, &err);
    }
    if (err != 0) {
        return kFieldValueRefused;
    }
    return setAddress(f, text, c);
}

int ModeParam3E6A::getIndex(int c) {
    // Widened before multiplying so a large c cannot overflow int: c = 100,000,000 gives
    // 3,200,000,000, which is clamped to INT_MAX.
    long long v = static_cast<long long>(kGroup) * c;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3E6AQV700::ModeParam3E6AQV700(Bytes *data, const char *revision)
    : ModeParam3E6A(data, revision, kQV700) {}

ModeParam3E6AQV700 *ModeParam3E6AQV700::createModeParam3E6AQV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E6AQV700 *page = new (std::nothrow) ModeParam3E6AQV700(data, revision);
    null_check(page);
    return page;
}
