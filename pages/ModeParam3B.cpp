/*
 * Holds the three page 3B layouts as compile-time tables: kBase for ZI400 to QV600, kVU350, which
 * moves only the FD backup flag, and kQV700, which moves the thresholds and the LAN block. The
 * constructor picks the layout and derives formatLevel from the revision text. createModeParam3B
 * then sets lanOffset and targetOffset on the finished page, except on QV700, which returns first.
 * LAN accessors add lanOffset to their field and may return 0 depending on formatLevel, while
 * target-ID records are located through targetAt.
 */
#include "pages/ModeParam3B.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3BField;

// ZI400 to QV600. Target-ID fields count from their record (index: the
// record's offset), LAN fields from the LAN block (index: lanOffset).
constexpr ModeParam3BLayout baseLayout() {
    ModeParam3BLayout l;
    l.size = 240;
    l[F::staging0] = u16(12);
    l[F::staging1] = u16(14);
    l[F::staging5] = u16(16);
    l[F::next] = u8(20);
    l[F::headSize] = u8(21);
    l[F::mechanicalRecover] = u16(26);
    l[F::mechanicalUnrecover] = u16(28);
    l[F::mediaRecover] = u16(30);
    l[F::mediaUnrecover] = u16(32);
    l[F::readWriteRecover] = u16(34);
    l[F::readWriteUnrecover] = u16(36);
    l[F::driveRecover] = u16(38);
    l[F::driveUnrecover] = u16(40);
    l[F::hardwareRecover] = u16(42);
    l[F::hardwareUnrecover] = u16(44);
    l[F::scsiRecover] = u16(46);
    l[F::scsiUnrecover] = u16(48);
    l[F::correctableError] = u16(50);
    l[F::uncorrectableError] = u16(52);
    l[F::fdBackup] = u8(54).masked(0x80);
    // These fields start at 0 with a step of 1, so the index passed is itself the record's byte
    // offset; targetBitmap's second index adds one byte per bitmap byte from record + 3.
    l[F::multiMode] = u8(0).by(1).bits(0, 0x01);
    l[F::tidBitmap] = u16(1).by(1);
    l[F::targetBitmap] = u8(3).by(1).by2(1);
    // With lanOffset 207, the IP address is bytes 207 to 210, the netmask starts at 211, the
    // gateway at 215 and the MAC at 219.
    l[F::ipAddress] = u32(0).by(1);
    l[F::subNetmask] = u32(4).by(1);
    l[F::defaultGateway] = u32(8).by(1);
    l[F::ethernetAddress] = mac(12).by(1);
    l[F::lanConnect] = u8(225).bits(0, 0x01);
    // lanConnect and dhcp share byte 225, as bit 0 and the 0x02 bit.
    l[F::dhcp] = u8(225).masked(0x02);
    // Byte 226 + 2 board + port / 2: first index board, second port / 2.
    l[F::syncControlHigh] = u8(226).by(2).by2(1).bits(4, 0x0F);
    // Even ports use the high nibble, odd ports the low one: board 1, port 3 is the low nibble of
    // 226 + 2 + 1 = 229.
    l[F::syncControlLow] = u8(226).by(2).by2(1).masked(0x0F);
    l[F::syncControlManualSet] = u8(234);
    return l;
}
constexpr ModeParam3BLayout kBase = baseLayout();

// VU350: the FD backup flag at 79.
constexpr ModeParam3BLayout vu350Layout() {
    ModeParam3BLayout l = kBase;
    l[F::fdBackup] = u8(79).masked(0x80);
    return l;
}
constexpr ModeParam3BLayout kVU350 = vu350Layout();

// QV700: prefetch next and head size, the thresholds and the LAN block move
// (the LAN block to fixed offsets, lanOffset staying 0).
constexpr ModeParam3BLayout qv700Layout() {
    ModeParam3BLayout l = kBase;
    // Turns off the formatLevel gates of the LAN and DHCP accessors; the LANConnect pair keeps its
    // own check.
    l.lanGatedByFormatLevel = false;
    l[F::next] = u8(24);
    l[F::headSize] = u8(25);
    l[F::mechanicalRecover] = u16(32);
    l[F::mechanicalUnrecover] = u16(34);
    l[F::mediaRecover] = u16(36);
    l[F::mediaUnrecover] = u16(38);
    l[F::readWriteRecover] = u16(40);
    l[F::readWriteUnrecover] = u16(42);
    l[F::driveRecover] = u16(44);
    l[F::driveUnrecover] = u16(46);
    l[F::hardwareRecover] = u16(48);
    l[F::hardwareUnrecover] = u16(50);
    l[F::scsiRecover] = u16(52);
    l[F::scsiUnrecover] = u16(54);
    l[F::correctableError] = u16(56);
    l[F::uncorrectableError] = u16(58);
    // QV700 pages keep lanOffset at 0, so these offsets are absolute.
    l[F::ipAddress] = u32(200).by(1);
    l[F::subNetmask] = u32(204).by(1);
    l[F::defaultGateway] = u32(208).by(1);
    l[F::ethernetAddress] = mac(212).by(1);
    // dhcp moves to 218, but lanConnect stays at bit 0 of 225.
    l[F::dhcp] = u8(218).masked(0x02);
    l[F::mainteIPchangeMode] = u8(219);
    l[F::negotiation] = u8(220);
    return l;
}
constexpr ModeParam3BLayout kQV700 = qv700Layout();

// LAN block and target-ID records of the factory, by generation.
constexpr int kLanOffsetVU350 = 98;
constexpr int kTargetOffsetVU350 = 60;
constexpr int kLanOffset = 207;
constexpr int kTargetOffset = 55;

constexpr int kRecordSize = 19;   // one target-ID record
// Two 19-byte records per port: 2 x 19 = 38.
constexpr int kPortRecords = 38;  // two records per port

// 1, 2 or 3 from the revision text, its characters compared as signed bytes.
int formatLevelOf(const char *micro) {
    // Reads characters 1, 3 and 5, so the revision must hold at least six characters; '4' at index
    // 1 gives 3, and with index 1 at most '3', an '8' at index 3 gives 2.
    auto at = [micro](int k) { return static_cast<signed char>(micro[k]); };
    if (at(1) > '3') {
        return 3;
    }
    if ((at(3) == '7' && at(5) > 'O') || at(3) > '7') {
        return 2;
    }
    return 1;
}

int clampOffset(long long v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

// Bit number 7 - port of the manual-set byte, or -1 for a port outside 0-7.
int manualSetBit(int port) {
    // Port 0 maps to bit 7, port 7 to bit 0.
    return (port >= 0 && port <= 7) ? 7 - port : -1;
}

}  // namespace

ModeParam3B::ModeParam3B(Bytes *data, const char *revision, const ModeParam3BLayout &l)
    : LayoutPage(data, revision, l), formatLevel(formatLevelOf(getMicroRevision())) {}

ModeParam3B::ModeParam3B(Bytes *data, const char *revision)
    : ModeParam3B(data, revision, microToQVType(revision) == 0 ? kVU350 : kBase) {}

ModeParam3BQV700::ModeParam3BQV700(Bytes *data, const char *revision)
    : ModeParam3B(data, revision, kQV700) {}

ModeParam3BQV700 *ModeParam3BQV700::createModeParam3BQV700(Bytes *data, char *micro) {
    return completePage(new (std::nothrow) ModeParam3BQV700(data, micro));
}

ModeParam3B *ModeParam3B::createModeParam3B(Bytes *data, char *micro) {
    int generation = microToQVType(micro);
    if (generation == 4) {
        return ModeParam3BQV700::createModeParam3BQV700(data, micro);
    }
    // Negative generations and those above 4 get no page.
    if (generation < 0 || generation > 4) {
        return nullptr;
    }
    ModeParam3B *page = completePage(new (std::nothrow) ModeParam3B(data, micro));
    // VU350 pages put the LAN block at 98 and the records at 60, other generations at 207 and 55.
    page->lanOffset = generation == 0 ? kLanOffsetVU350 : kLanOffset;
    page->targetOffset = generation == 0 ? kTargetOffsetVU350 : kTargetOffset;
    return page;
}

int ModeParam3B::getTargetIndex(int port, int set) const {
    // VU350 ignores port, so set 2 gives 38; elsewhere port 1, set 1 gives 38 + 19 = 57, and
    // targetAt adds 55 for byte 112.
    if (getQVType() == 0) {
        return clampOffset(static_cast<long long>(kRecordSize) * set);
    }
    return clampOffset(static_cast<long long>(kPortRecords) * port +
                       static_cast<long long>(kRecordSize) * set);
}

int ModeParam3B::targetAt(int port, int set) const {
    return clampOffset(static_cast<long long>(targetOffset) + getTargetIndex(port, set));
}

// A negative offset lies outside every body (and must not reach u32, for
// which INT_MIN marks a field a layout does not have).
int ModeParam3B::getAddress(int offset, char *buf) const {
    if (offset < 0) {
        buf[0] = '\0';
        return -1;
    }
    return readAddress(bytes(), u32(offset), buf);
}

int ModeParam3B::setAddress(int offset, const char *text) {
    return offset < 0 ? -1 : writeAddress(bytes(), u32(offset), text);
}

int ModeParam3B::lanGet(F f, char *buf) const {
    // On a gated layout at formatLevel 1 this returns 0 and leaves buf as it is.
    if (layout.lanGatedByFormatLevel && formatLevel == 1) {
        return 0;
    }
    return addressOf(f, buf, lanOffset);
}

int ModeParam3B::lanSet(F f, const char *text) {
    if (layout.lanGatedByFormatLevel && formatLevel == 1) {
        return 0;
    }
    return LayoutPage::setAddress(f, text, lanOffset);
}

int ModeParam3B::getIPAddress(char *buf) const {
    // Here buf is emptied so the caller gets an empty string along with the 0.
    if (layout.lanGatedByFormatLevel && formatLevel == 1) {
        buf[0] = '\0';
        return 0;
    }
    return addressOf(F::ipAddress, buf, lanOffset);
}

int ModeParam3B::getEthernetAddress(char *buf) const {
    if (layout.lanGatedByFormatLevel && formatLevel == 1) {
        return 0;
    }
    return macOf(F::ethernetAddress, buf, lanOffset);
}

int ModeParam3B::getLANConnect() const {
    // Below formatLevel 3 the page reports a connection (1) on every layout, and the setter writes
    // nothing and returns 0.
    return formatLevel < 3 ? 1 : num(F::lanConnect);
}

int ModeParam3B::setLANConnect(int v) {
    return formatLevel < 3 ? 0 : setNum(F::lanConnect, v);
}

int ModeParam3B::getDHCP() const {
    // DHCP needs formatLevel 3 on gated layouts, one level more than the address fields.
    if (layout.lanGatedByFormatLevel && formatLevel < 3) {
        return 0;
    }
    return num(F::dhcp);
}

int ModeParam3B::setDHCP(int v) {
    if (layout.lanGatedByFormatLevel && formatLevel < 3) {
        return 0;
    }
    return setNum(F::dhcp, v);
}

int ModeParam3B::getSyncControl(int port, int board) const {
    // Port 5, board 0 reads the low nibble of 226 + 0 + 2 = 228.
    return num(port % 2 == 0 ? F::syncControlHigh : F::syncControlLow, board, port / 2);
}

int ModeParam3B::setSyncControl(int port, int board, int v) {
    return setNum(port % 2 == 0 ? F::syncControlHigh : F::syncControlLow, v, board, port / 2);
}

int ModeParam3B::getSyncControlManualSet(int port) const {
    int b = manualSetBit(port);
    // Reads a one-bit view of byte 234, so port 2 is bit 5; ports outside 0-7 return -1 without
    // reading.
    return b < 0 ? -1 : readField(bytes(), field(F::syncControlManualSet).bits(b, 0x01));
}

int ModeParam3B::setSyncControlManualSet(int port, int v) {
    int b = manualSetBit(port);
    // Ports outside 0-7 return -1 and write nothing.
    return b < 0 ? -1 : writeField(bytes(), field(F::syncControlManualSet).bits(b, 0x01), v);
}
