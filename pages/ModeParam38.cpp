/*
 * Lays out page 38 as a fixed base offset per field and turns caller indexes into extra byte
 * offsets that each accessor adds to a field's base. The index helpers widen to long long and
 * clamp to int, so huge indexes land outside the body instead of wrapping. getSize picks the body
 * length from the generation and revision.
 */
#include "pages/ModeParam38.h"

#include <climits>
#include <cstring>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam38Field;

// Base offsets of the fields; each accessor adds the offset its index
// operation computes (the field moves by one byte per index unit).
constexpr ModeParam38Layout layout38() {
    ModeParam38Layout l;
    l.size = 32736;
    l[F::fdBackup] = u8(3).masked(0x80);
    l[F::luMappingReserved] = u8(4).bits(0, 0x01);
    l[F::luMappingCurrent] = u8(4).bits(1, 0x01);
    l[F::ctrlModeBits] = u8(4).masked(0x0C);
    l[F::luMappingInfo] = u8(8).by(1);
    // Firmware block, 8200 + 128 ctl + 32 port.
    l[F::sfcBIURevision] = hexText(8200, 4).by(1);
    l[F::sfcSequenceManagerRevision] = hexText(8204, 4).by(1);
    l[F::sfcOperationalFirmwareRevision] = hexText(8208, 4).by(1);
    l[F::sfcEndec] = hexText(8212, 4).by(1);
    l[F::sfcFCPH] = hexText(8216, 2).by(1);
    l[F::sfcPOST] = hexText(8220, 4).by(1);
    // Port identity block, 8456 + 128 ctl + 32 port.
    l[F::portName] = hexText(8456, 8).by(1);
    l[F::portPort] = hexText(8464, 8).by(1);
    l[F::portPortAddress] = hexText(8473, 3).by(1);
    // Security block, 8712 + 5184 ctl + 1296 port (+ 20 host).
    l[F::securityAccessGuard] = u8(8712).by(1);
    l[F::securityRegistedHostCount] = u8(8713).by(1);
    l[F::securityNode] = hexText(8728, 8).by(1);
    l[F::securityPort] = hexText(8736, 8).by(1);
    l[F::securityPortAddress] = hexText(8745, 3).by(1);
    l[F::topologyInfo] = u8(19080).by(1);
    // Holds the bitmap base 19208 itself, so bitmapIndex adds only the per-index part;
    // getSecurityIndex2 gives the absolute offset.
    l[F::securityBitmap] = block(19208, 8).by(1);
    return l;
}
constexpr ModeParam38Layout kLayout = layout38();

constexpr int kBitmapBase = 19208;

// An offset computed from caller indexes, kept in int range: one that does
// not fit lies outside every body.
int clampOffset(long long v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

ModeParam38::ModeParam38(Bytes *data, const char *revision) : LayoutPage(data, revision, kLayout) {}

ModeParam38 *ModeParam38::createModeParam38(Bytes *data, char *micro) {
    return completePage(new (std::nothrow) ModeParam38(data, micro));
}

int ModeParam38::getSize() const {
    switch (getQVType()) {
        case 1:
            // On generation 1 the fourth revision character selects the short 8200-byte body,
            // which ends just where the firmware block at 8200 begins.
            return getMicroRevision()[3] == '0' ? 8200 : 32736;
        case 2:
            return 4112;
        default:
            return layout.size;
    }
}

int ModeParam38::getFirmwareIndex(int ctl, int port) {
    // Example: ctl 1, port 2 gives 128 + 64 = 192, so the BIU revision of that port starts at 8200
    // + 192 = 8392.
    return clampOffset(128LL * ctl + 32LL * port);
}

int ModeParam38::getPortIndex(int ctl, int port) {
    return clampOffset(128LL * ctl + 32LL * port);
}

int ModeParam38::getSecurityIndex(int ctl, int port, int host) {
    // Example: ctl 1, port 1, host 2 gives 5184 + 1296 + 40 = 6520, putting that host's node name
    // at 8728 + 6520 = 15248.
    return clampOffset(5184LL * ctl + 1296LL * port + 20LL * host);
}

int ModeParam38::getTopologyIndex(int ctl, int port) {
    return clampOffset(64LL * ctl + 16LL * port);
}

int ModeParam38::bitmapIndex(int ctl, int port, int host) {
    return clampOffset(2048LL * ctl + 512LL * port + 8LL * host);
}

int ModeParam38::getSecurityIndex2(int ctl, int port, int host) {
    return clampOffset(kBitmapBase + 2048LL * ctl + 512LL * port + 8LL * host);
}

int ModeParam38::getLUMappingIndex(int port, int set, int tid, int lun) {
    return clampOffset(2048LL * port + 1024LL * set + 64LL * tid + lun);
}

int ModeParam38::getSFCFirmwareFCPH(int ctl, int port, char *buf) const {
    char digits[5];
    // The two-byte field reads as four hex digits and a NUL, hence digits[5].
    int rc = hexOf(F::sfcFCPH, digits, getFirmwareIndex(ctl, port));
    if (rc != 0) {
        // On failure buf is left empty and hexOf's nonzero code is returned.
        buf[0] = '\0';
        return rc;
    }
    buf[0] = digits[0];
    buf[1] = digits[1];
    buf[2] = '/';
    buf[3] = digits[2];
    buf[4] = digits[3];
    buf[5] = '\0';
    return 0;
}

int ModeParam38::setSFCFirmwareFCPH(int ctl, int port, const char *text) {
    // strnlen stops at 6, so any text longer than five characters is refused without scanning it
    // to the end.
    if (text == nullptr || strnlen(text, 6) != 5 || text[2] != '/' || !isHex(text[0]) ||
        !isHex(text[1]) || !isHex(text[3]) || !isHex(text[4])) {
        return kFieldValueRefused;
    }
    // Drops the slash, leaving the four digits setHex expects for two bytes.
    const char digits[5] = {text[0], text[1], text[3], text[4], '\0'};
    return setHex(F::sfcFCPH, digits, getFirmwareIndex(ctl, port));
}

int ModeParam38::setCtrlMode(int mode) {
    switch (mode) {
        case 1:
            // ctrlModeBits is masked in place, so num returns bits 3-2 unshifted; starting from
            // 0x04, mode 1 writes 0x0C.
            return setNum(F::ctrlModeBits, 0x08 | (num(F::ctrlModeBits) & 0x04));
        case 2:
            return setNum(F::ctrlModeBits, 0x04 | (num(F::ctrlModeBits) & 0x08));
        default:
            return setNum(F::ctrlModeBits, 0);
    }
}
