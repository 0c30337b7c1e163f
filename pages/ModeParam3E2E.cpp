/*
 * Lays out page 3E subpage 2E in four areas: port entries, security blocks, topology entries and
 * the product number. Port and topology fields are indexed by controller and port. Per-port
 * security values step two blocks per controller and one per port. Host entries are indexed by the
 * block number from portBlock and then by host. The index getters repeat the same arithmetic in 64
 * bits for callers, returning -1 when a result is not an int.
 */
#include "pages/ModeParam3E2E.h"

#include <climits>

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E2EField;

constexpr int kPortStep = 32;         // per port within a controller
constexpr int kControllerStep = 64;   // per controller, port and topology entries
constexpr int kSecurityBlock = 5136;  // per (c, p): 16 bytes of values, 128 x 40
constexpr int kHostEntry = 40;

constexpr ModeParam3E2ELayout layout3E2E() {
    ModeParam3E2ELayout l;
    l.size = 20848;
    // Port entries, indexed (c, p).
    l[F::portNode] = hexText(8, 8).by(kControllerStep).by2(kPortStep);
    l[F::portPort] = hexText(16, 8).by(kControllerStep).by2(kPortStep);
    l[F::portAddress1] = hexText(25, 3).by(kControllerStep).by2(kPortStep);
    l[F::portAddress2] = hexText(29, 3).by(kControllerStep).by2(kPortStep);
    l[F::allLUNSecurity] = u8(32).by(kControllerStep).by2(kPortStep);
    l[F::frameSize] = u8(36).by(kControllerStep).by2(kPortStep);
    l[F::interFace] = u8(37).by(kControllerStep).by2(kPortStep);
    l[F::setSpeed] = u8(38).by(kControllerStep).by2(kPortStep);
    l[F::referSpeed] = u8(39).by(kControllerStep).by2(kPortStep);
    // Per-port security values, indexed (c, p).
    l[F::accessGuard] = u8(136).by(2 * kSecurityBlock).by2(kSecurityBlock);
    l[F::registedHostCount] = u8(137).by(2 * kSecurityBlock).by2(kSecurityBlock);
    l[F::checkLevel] = u8(138).by(2 * kSecurityBlock).by2(kSecurityBlock);
    // Host entries, indexed (security block 2c + p, h).
    l[F::hostNode] = hexText(152, 8).by(kSecurityBlock).by2(kHostEntry);
    l[F::hostPort] = hexText(160, 8).by(kSecurityBlock).by2(kHostEntry);
    l[F::hostPortAddress] = hexText(169, 3).by(kSecurityBlock).by2(kHostEntry);
    l[F::hostBitmap] = block(172, 16).by(kSecurityBlock).by2(kHostEntry);
    // Topology entries, indexed (c, p).
    l[F::topology] = u8(20680).by(kControllerStep).by2(kPortStep);
    l[F::topologyRef] = u8(20684).by(kControllerStep).by2(kPortStep);
    l[F::productNumber] = hexText(20808, 2);
    return l;
}
constexpr ModeParam3E2ELayout kLayout = layout3E2E();

// An offset computed from caller indexes, or -1 when it is no int.
int offsetOf(long long v) {
    return (v < INT_MIN || v > INT_MAX) ? -1 : static_cast<int>(v);
}

}  // namespace

ModeParam3E2E::ModeParam3E2E(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kLayout) {}

ModeParam3E2E *ModeParam3E2E::createModeParam3E2E(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E2E(data, revision));
}

int ModeParam3E2E::portBlock(int c, int p) {
    // Computed in 64 bits and clamped, so extreme c or p gives an index whose offset falls outside
    // the page.
    long long b = 2LL * c + p;
    return b > INT_MAX ? INT_MAX : (b < INT_MIN ? INT_MIN : static_cast<int>(b));
}

int ModeParam3E2E::getPortIndex(int c, int p) const {
    // Example: c = 1, p = 1 gives 64 + 32 = 96.
    return offsetOf(static_cast<long long>(kControllerStep) * c +
                    static_cast<long long>(kPortStep) * p);
}

int ModeParam3E2E::getTopologyIndex(int c, int p) const {
    return getPortIndex(c, p);
}

int ModeParam3E2E::getSecurityIndex(int c, int p, int h) const {
    // Example: c = 1, p = 0, h = 127 gives 10272 + 0 + 5080 = 15352 from the start of the security
    // area.
    return offsetOf(2LL * kSecurityBlock * c + static_cast<long long>(kSecurityBlock) * p +
                    static_cast<long long>(kHostEntry) * h);
}
