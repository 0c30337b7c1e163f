/*
 * Describes the iSCSI port blocks of subpage 8D as one compile-time QV700 layout. The creator
 * builds a page only for model type 4 units and otherwise hands nullptr to completePage.
 */
#include "pages/ModeParam3E8D.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E8DField;

constexpr ModeParam3E8DLayout qv700Layout() {
    ModeParam3E8DLayout l;
    l.size = 2080;  // 32 + 4 port blocks of 512 bytes
    l[F::changePort] = u8(15);
    // Controller c adds 1,024 and port p adds 512, so c = 1, p = 1 puts the status at 32 + 1,024 +
    // 512 = 1,568. The size of 2,080 fits c and p of 0 or 1.
    l[F::status] = u8(32).by(1024).by2(512).unsetReadsMinusOne();
    l[F::ipAddress] = u32(48).by(1024).by2(512);
    l[F::subnetMask] = u32(80).by(1024).by2(512);
    l[F::gateway] = u32(96).by(1024).by2(512);
    l[F::portNum] = u16(112).by(1024).by2(512);
    // The six MAC bytes take 208 to 213 of the block, ahead of the keep-alive time at 216.
    l[F::ethernetAddress] = mac(208).by(1024).by2(512);
    l[F::keepAliveTime] = u16(216).by(1024).by2(512);
    l[F::mtu] = u16(218).by(1024).by2(512);
    return l;
}
constexpr ModeParam3E8DLayout kQV700 = qv700Layout();

}  // namespace

ModeParam3E8DQV700::ModeParam3E8DQV700(Bytes *data, const char *revision)
    : ModeParam3E8D(data, revision, kQV700) {}

ModeParam3E8DQV700 *ModeParam3E8DQV700::createModeParam3E8DQV700(Bytes *data, char *revision) {
    ModeParam3E8DQV700 *page = new (std::nothrow) ModeParam3E8DQV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E8D *ModeParam3E8D::createModeParam3E8D(Bytes *data, char *revision, Unit *unit) {
    // Without a unit the type is -1, so completePage receives nullptr.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    return completePage(type == 4 ? ModeParam3E8DQV700::createModeParam3E8DQV700(data, revision)
                                  : nullptr);
}
