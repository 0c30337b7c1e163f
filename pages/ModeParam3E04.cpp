/*
 * Builds three compile-time layouts of the controller-parameter page, with the RE500 and QV600
 * tables each copying the base table and replacing some of its lines, and binds one layout to each
 * class through the protected constructor. createModeParam3E04 picks the class from the revision's
 * model type, and every creator passes its new object to completePage. Accessors work through the
 * layout's field descriptors, while getProcessMode and getSPCIFBoard branch on what the layout
 * holds.
 */
#include "pages/ModeParam3E04.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E04Field;

// Stride between host-port entries: four entries starting at 24 end at 24 + 4 × 1056 = 4248, which
// is where the controller name starts.
constexpr int kPortEntry = 1056;

// VU350, ZI400 and QV700 units: four host-port entries, the controller
// fields from 4248, the checksum word at 4544 over 8-4543.
constexpr ModeParam3E04Layout baseLayout() {
    ModeParam3E04Layout l;
    l.size = 4548;
    l.sumStart = 8;
    // This is 4544 − 8, so the sum covers bytes 8 to 4543 and stops just before the sum word.
    l.sumLength = 4536;
    l[F::sumWord] = u16(4544);
    l[F::fdBackup] = u8(7).masked(0x80);
    l[F::checkOnly] = u8(7).bits(6, 1);
    l[F::checkSumFlags] = u8(7).bits(5, 0);
    l[F::checkSumEnable] = u8(7).bits(5, 1);
    l[F::config] = u8(8);
    l[F::processMode] = u8(8).by(1);
    // In the base layout only, getProcessMode(3) reads this byte instead of byte 8 + 3 = 11.
    l[F::processMode3] = u8(4280);
    l[F::portConfig] = u8(24).by(kPortEntry);
    l[F::portConfigSaveData] = u8(24).by(kPortEntry).masked(0x60);
    l[F::portConfigMode] = u8(24).by(kPortEntry).masked(0x10);
    // Example: port 1 with rate kind 1 (index 1) reads byte 25 + 1056 + 1 = 1082.
    l[F::portRate] = u8(25).by(kPortEntry).by2(1);
    l[F::tidBitmap] = u16(28).by(kPortEntry);
    l[F::lun] = u8(40).by(kPortEntry).by2(1);
    l[F::portTL] = u8(56).by(kPortEntry).by2(1);  // second index 64t + l
    l[F::controllerNameFront] = text(4248, 8);
    l[F::controllerNameRear] = text(4256, 2);
    l[F::lanIPAddress] = u32(4264);
    l[F::subnetMask] = u32(4268);
    l[F::defaultGateway] = u32(4272);
    l[F::multpPFSPCOptionCommon] = u16(4296).by(4);
    l[F::multpPFSPCOptionSCSI] = u8(4298).by(4);
    l[F::multpPFSPCOptionFibre] = u8(4299).by(4).masked(0xC0);
    l[F::ethernetAddress] = mac(4536);
    l[F::spcifBoard] = u8(4542).by(1);
    return l;
}

// RE500: two host-port entries with option bytes and the bitmap at entry
// byte 12, the controller name and LAN fields from 2136.
constexpr ModeParam3E04Layout re500Layout() {
    // Lines not replaced below keep the base offsets, for example the sum word at 4544, the
    // Ethernet address at 4536 and the port rates.
    ModeParam3E04Layout l = baseLayout();
    l[F::allCheck] = u8(7).bits(4, 1);
    l[F::hpSupportFlag] = bitAt(7, 0);
    l[F::processMode3] = none();
    l[F::portOption] = u8(28).by(kPortEntry).by2(1);
    l[F::portOption2] = u16(30).by(kPortEntry).by2(1);
    l[F::portOption2Set] = u16(30).by(kPortEntry).by2(1).masked(0xBFFF);
    l[F::portOption3] = u32(32).by(kPortEntry);
    l[F::tidBitmap] = u16(36).by(kPortEntry);
    l[F::controllerNameFront] = text(2136, 8);
    l[F::controllerNameRear] = text(2144, 2);
    l[F::lanIPAddress] = u32(2152);
    l[F::subnetMask] = u32(2156);
    l[F::defaultGateway] = u32(2160);
    l[F::spcifBoard] = u8(4542);
    l.spcifBoardOneByte = true;
    return l;
}

// QV600: a 544-byte page, LAN fields from 88, the Ethernet address at 520,
// the checksum word at 528 over 8-527.
constexpr ModeParam3E04Layout qv600Layout() {
    ModeParam3E04Layout l = baseLayout();
    l.size = 544;
    l.sumLength = 520;
    l[F::sumWord] = u16(528);
    l[F::allCheck] = u8(7).bits(4, 1);
    l[F::processMode3] = none();
    l[F::lanIPAddress] = u32(88);
    l[F::subnetMask] = u32(92);
    l[F::defaultGateway] = u32(96);
    l[F::ethernetAddress] = mac(520);
    return l;
}

constexpr ModeParam3E04Layout kBase = baseLayout();
constexpr ModeParam3E04Layout kRE500 = re500Layout();
constexpr ModeParam3E04Layout kQV600 = qv600Layout();

}  // namespace

ModeParam3E04::ModeParam3E04(Bytes *data, const char *revision)
    : ModeParam3E04(data, revision, kBase) {}

ModeParam3E04RE500::ModeParam3E04RE500(Bytes *data, const char *revision)
    : ModeParam3E04(data, revision, kRE500) {}

ModeParam3E04QV600::ModeParam3E04QV600(Bytes *data, const char *revision)
    : ModeParam3E04(data, revision, kQV600) {}

ModeParam3E04RE500 *ModeParam3E04RE500::createModeParam3E04RE500(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E04RE500(data, revision));
}

ModeParam3E04QV600 *ModeParam3E04QV600::createModeParam3E04QV600(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E04QV600(data, revision));
}

// Model type 3 gets the QV600 class and type 2 the RE500 class; any other value, QV700's included,
// gets the base layout.
ModeParam3E04 *ModeParam3E04::createModeParam3E04(Bytes *data, const char *revision) {
    switch (microToQVType(revision)) {
        case 3:
            return ModeParam3E04QV600::createModeParam3E04QV600(data, revision);
        case 2:
            return ModeParam3E04RE500::createModeParam3E04RE500(data, revision);
        default:
            return completePage(new (std::nothrow) ModeParam3E04(data, revision));
    }
}

int ModeParam3E04::getProcessMode(int n) const {
    if (n == 3 && field(F::processMode3).present()) {
        return num(F::processMode3);
    }
    return num(F::processMode, n);
}

int ModeParam3E04::tlIndex(int t, int l) {
    // Using 64LL keeps the product in long long, so it cannot overflow int. For example, t =
    // 33,554,432 and l = 0 give 2^31 > INT_MAX, which returns INT_MIN, an index no page reaches.
    long long index = 64LL * t + l;
    return (index > INT_MAX || index < INT_MIN) ? INT_MIN : static_cast<int>(index);
}

int ModeParam3E04::getSPCIFBoard(int p) const {
    bool high;
    int v;
    if (layout.spcifBoardOneByte) {
        // One-byte layout: port 0 takes the high nibble of byte 4542, and every other port takes
        // its low nibble.
        high = p == 0;
        v = num(F::spcifBoard);
    } else {
        // Two bytes with two ports each: port 3 reads byte 4542 + 1 and, being odd, takes its low
        // nibble.
        high = p % 2 == 0;
        v = num(F::spcifBoard, p / 2);
    }
    if (v < 0) {
        return -1;
    }
    return high ? v >> 4 : v & 0x0F;
}

int ModeParam3E04RE500::getHPSupport() const {
    const char *rev = getMicroRevision();
    // Each test checks earlier characters first, so no index runs past the terminating NUL; a
    // character that matched '5' or 'A' cannot be NUL.
    bool family55 = rev[0] != '\0' && rev[1] == '5' && rev[2] == '5';
    // For example, "x55A?M" returns 1 because 'M' comes after 'L', while "x55A?L" goes on to the
    // next test.
    if (family55 && rev[3] == 'A' && rev[4] != '\0' && rev[5] > 'L') {
        return 1;
    }
    if (family55 && rev[3] != '\0' && rev[4] == 'H') {
        return 1;
    }
    return num(F::hpSupportFlag) == 1 ? 1 : 0;
}
