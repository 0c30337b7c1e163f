/*
 * Builds the fibre-channel port layouts of each model from one base table. It selects the class by
 * the model type from the revision and, for model type 4, by the unit's device type. Port fields
 * take two indexes through port(): the controller times the layout's controllerStep, plus the port
 * times 32. Security-host fields take a block number from securityOf and a host index through
 * host(). The offset helpers compute the same sums in 64 bits and clamp them into int, so large
 * arguments give an index outside the page instead of overflowing.
 */
#include "pages/ModeParam3E14.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E14Field;

constexpr int kPort = ModeParam3E14::kPortStep;
constexpr int kBlock = ModeParam3E14::kSecurityBlock;
constexpr int kHost = ModeParam3E14::kHostEntry;

// A field of port (c, p): step per controller, then per port.
constexpr PageField port(PageField f, int controllerStep) {
    // Example on the base layout: portName for c = 1, p = 1 is at 8 + 64 + 32 = 104.
    return f.by(controllerStep).by2(kPort);
}
// A field of host h in security block 2c + p.
constexpr PageField host(PageField f) {
    // Example: securityNode for c = 1, p = 0, h = 2 lies in block 2, at 152 + 2 x 4112 + 2 x 32 =
    // 8440.
    return f.by(kBlock).by2(kHost);
}

// Every model type but 3 and 4: two ports per controller, the security
// blocks from 136, the topology bytes from 16584, the product number at 16712.
constexpr ModeParam3E14Layout baseLayout() {
    ModeParam3E14Layout l;
    l.size = 16717;
    l.controllerStep = 64;
    l[F::portName] = port(hexText(8, 8), 64);
    l[F::portPort] = port(hexText(16, 8), 64);
    l[F::portPortAddress1] = port(hexText(25, 3), 64);
    l[F::portPortAddress2] = port(hexText(29, 3), 64);
    l[F::securityAllLUNSecurity] = port(u8(32), 64);
    l[F::portFrameSize] = port(u8(36), 64);
    l[F::portInterFace] = port(u8(37), 64);
    l[F::portSetSpeed] = port(u8(38), 64);
    l[F::portReferSpeed] = port(u8(39), 64);
    l[F::securityAccessGuard] = u8(136).by(kBlock);
    l[F::securityRegistedHostCount] = u8(137).by(kBlock);
    l[F::securityCheckLevel] = u8(138).by(kBlock);
    l[F::securityNode] = host(hexText(152, 8));
    l[F::securityPort] = host(hexText(160, 8));
    l[F::securityPortAddress] = host(hexText(169, 3));
    l[F::securityBitmap] = host(block(172, ModeParam3E14::kSecurityBitmapSize));
    l[F::topologyInfo] = port(u8(16584), 64);
    l[F::topologyRefInfo] = port(u8(16588), 64);
    l[F::productNumber] = hexText(16712, 2);
    return l;
}

// QV600: the base layout on a 264-byte page.
constexpr ModeParam3E14Layout qv600Layout() {
    ModeParam3E14Layout l = baseLayout();
    // Only fields that end before byte 264 lie inside this page; the topology bytes and the
    // product number, at 16584 and beyond, do not.
    l.size = 264;
    return l;
}

// QV700: supported speeds at 36 + P, the topology bytes at 136 and 140 + P.
constexpr ModeParam3E14Layout qv700Layout() {
    ModeParam3E14Layout l = baseLayout();
    l.size = 264;
    // supportSpeed names the same byte, 36 + P, as portFrameSize, so both accessors read one byte.
    l[F::supportSpeed] = port(u8(36), 64);
    l[F::topologyInfo] = port(u8(136), 64);
    l[F::topologyRefInfo] = port(u8(140), 64);
    return l;
}

// QV700 H: four ports per controller (128 bytes), the topology bytes at 264
// and 268 + P.
constexpr ModeParam3E14Layout qv700HLayout() {
    // Copies the QV700 table, then restates every port field with a 128-byte controller step; the
    // security and product fields keep their base offsets.
    ModeParam3E14Layout l = qv700Layout();
    l.size = 520;
    l.controllerStep = 128;
    l[F::portName] = port(hexText(8, 8), 128);
    l[F::portPort] = port(hexText(16, 8), 128);
    l[F::portPortAddress1] = port(hexText(25, 3), 128);
    l[F::portPortAddress2] = port(hexText(29, 3), 128);
    l[F::securityAllLUNSecurity] = port(u8(32), 128);
    l[F::portFrameSize] = port(u8(36), 128);
    l[F::supportSpeed] = port(u8(36), 128);
    l[F::portInterFace] = port(u8(37), 128);
    l[F::portSetSpeed] = port(u8(38), 128);
    l[F::portReferSpeed] = port(u8(39), 128);
    l[F::topologyInfo] = port(u8(264), 128);
    l[F::topologyRefInfo] = port(u8(268), 128);
    return l;
}

constexpr ModeParam3E14Layout kBase = baseLayout();
constexpr ModeParam3E14Layout kQV600 = qv600Layout();
constexpr ModeParam3E14Layout kQV700 = qv700Layout();
constexpr ModeParam3E14Layout kQV700H = qv700HLayout();

int clampIndex(long long v) {
    // Saturates at INT_MAX or INT_MIN instead of wrapping.
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

}  // namespace

ModeParam3E14::ModeParam3E14(Bytes *data, const char *revision)
    : ModeParam3E14(data, revision, kBase) {}

ModeParam3E14QV600::ModeParam3E14QV600(Bytes *data, const char *revision)
    : ModeParam3E14(data, revision, kQV600) {}

ModeParam3E14QV700::ModeParam3E14QV700(Bytes *data, const char *revision)
    : ModeParam3E14(data, revision, kQV700) {}

ModeParam3E14QV700H::ModeParam3E14QV700H(Bytes *data, const char *revision)
    : ModeParam3E14QV700(data, revision, kQV700H) {}

ModeParam3E14QV600 *ModeParam3E14QV600::createModeParam3E14QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E14QV600(data, revision);
}

ModeParam3E14QV700 *ModeParam3E14QV700::createModeParam3E14QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E14QV700(data, revision);
}

ModeParam3E14QV700H *ModeParam3E14QV700H::createModeParam3E14QV700H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E14QV700H(data, revision);
}

ModeParam3E14 *ModeParam3E14::createModeParam3E14(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E14 *page = nullptr;  // stays null for a model without a class
    switch (microToQVType(revision)) {
        case 4: {
            int device = unit != nullptr ? unit->getDeviceType() : 0;
            // Device type 3, or any value not listed, leaves page null, and completePage rejects
            // it.
            if (device == 0 || device == 2 || device == 4) {
                page = ModeParam3E14QV700::createModeParam3E14QV700(data, revision);
            } else if (device == 1) {
                page = ModeParam3E14QV700H::createModeParam3E14QV700H(data, revision);
            }
            break;
        }
        case 3:
            page = ModeParam3E14QV600::createModeParam3E14QV600(data, revision);
            break;
        default:
            // Every other model type, unknown ones included, gets the 16,717-byte base layout.
            page = new (std::nothrow) ModeParam3E14(data, revision);
            break;
    }
    return completePage(page);
}

int ModeParam3E14::securityOf(int c, int p) {
    // Example: c = 1, p = 1 gives block 3; the 64-bit arithmetic keeps 2c from overflowing before
    // the clamp.
    return clampIndex(2LL * c + p);
}

int ModeParam3E14::getPortIndex(int c, int p) const {
    // Example: on the H layout c = 1, p = 2 gives 128 + 64 = 192; on the other layouts it gives 64
    // + 64 = 128.
    return clampIndex(static_cast<long long>(layout.controllerStep) * c +
                      static_cast<long long>(kPortStep) * p);
}

int ModeParam3E14::getSecurityIndex(int c, int p, int h) {
    // Each controller spans 2 x 4112 = 8224 bytes; c = 0, p = 1, h = 3 gives 4112 + 96 = 4208.
    return clampIndex(2LL * kSecurityBlock * c + static_cast<long long>(kSecurityBlock) * p +
                      static_cast<long long>(kHostEntry) * h);
}

int ModeParam3E14::getSecurityBitmap(int c, int p, int h, unsigned char *out) const {
    if (out != nullptr) {
        blockOf(F::securityBitmap, out, securityOf(c, p), h);
    }
    return 0;
}

int ModeParam3E14::setSecurityBitmap(int c, int p, int h, const unsigned char *in) {
    // The result of setBlock is not passed on, so the caller gets 0 whether or not the bytes were
    // written.
    setBlock(F::securityBitmap, in, securityOf(c, p), h);
    return 0;
}
