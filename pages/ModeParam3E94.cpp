/*
 * Gives subpage 94 two layouts, for two and four ports per controller, plus setters that screen or
 * mask option words before writing. Option words are addressed by controller and entry(p, g), a
 * host group's place among its controller's 257-entry port blocks. Parameter IDs are addressed by
 * port(c, p), which uses the layout's portsPerController, and by host group. The factory picks the
 * layout through the class it constructs, by device type.
 */
#include "pages/ModeParam3E94.h"

#include "core/foundation/Log.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E94Field;

// Host group g of port p of controller c: options at 64 + 8,240 c + 16 (257 p
// + g), that is option block 48 + 8,240 c + 4,112 p and entry 16 g + 16;
// parameter IDs at 16,512 + 2,048 (2c + p) + 8 g.
constexpr ModeParam3E94Layout qv700Layout() {
    ModeParam3E94Layout l;
    // 16,512 + 4 ports x 2,048 bytes of parameter IDs = 24,704.
    l.size = 24704;
    l.portsPerController = 2;
    l[F::security] = u8(8);
    // Controller c, port p sits at 12 + 8 c + 2 p, so up to four 16-bit counts fit in each
    // controller's 8 bytes.
    l[F::hgtgMaxCount] = u16(12).by(8).by2(2);
    l[F::portOption1] = u32(64).by(8240).by2(16);
    l[F::portOption2First] = u32(68).by(8240).by2(16);
    l[F::portOption2Second] = u32(72).by(8240).by2(16);
    l[F::portOption3] = u32(76).by(8240).by2(16);
    // Controller 1's option blocks end at 8,288 + 2 x 4,112 = 16,512, where the parameter IDs
    // begin. Controller 1, port 0, group 2 reads its platform ID at 16,512 + 2 x 2,048 + 16 =
    // 20,624.
    l[F::platformID] = u8(16512).by(2048).by2(8);
    l[F::pathID] = u8(16513).by(2048).by2(8);
    l[F::failOverID] = u8(16514).by(2048).by2(8);
    l[F::specialModeID] = u32(16516).by(2048).by2(8);
    return l;
}
// Four ports per controller: option blocks every 16,464 bytes per controller,
// parameter IDs from 32,960.
constexpr ModeParam3E94Layout qv700HLayout() {
    ModeParam3E94Layout l = qv700Layout();
    l.size = 49344;
    l.portsPerController = 4;
    // 16,464 = 4 x 4,112 + 16, keeping the 16-byte gap between controllers, and controller 1's
    // blocks end at 32,960.
    l[F::portOption1] = u32(64).by(16464).by2(16);
    l[F::portOption2First] = u32(68).by(16464).by2(16);
    l[F::portOption2Second] = u32(72).by(16464).by2(16);
    l[F::portOption3] = u32(76).by(16464).by2(16);
    l[F::platformID] = u8(32960).by(2048).by2(8);
    l[F::pathID] = u8(32961).by(2048).by2(8);
    l[F::failOverID] = u8(32962).by(2048).by2(8);
    l[F::specialModeID] = u32(32964).by(2048).by2(8);
    return l;
}
constexpr ModeParam3E94Layout kQV700 = qv700Layout();
constexpr ModeParam3E94Layout kQV700H = qv700HLayout();

template <class Page>
Page *checked(Bytes *data, const char *revision) {
    Page *page = new (std::nothrow) Page(data, revision);
    null_check(page);
    return page;
}

}  // namespace

int ModeParam3E94::setPortOption1(int c, int p, int g, int v) {
    // A value the entry holds already (one the array set and a list wrote
    // back) is no change, known or not.
    bool known = v == getPortOption1(c, p, g);
    // Example: with a stored 0x4000, v = 0x4000 passes. With a stored 0, the same v is refused.
    for (int allowed : kPortOption1Values) {
        known = known || v == allowed;
    }
    if (!known) {
        apiErrorPut(kFieldValueRefused,
                    "The specified port option is invalid, CTL = %d, port = %d, hgno = %d, "
                    "PortOption = 0x%08X",
                    c, p, g, static_cast<unsigned int>(v));
        return kFieldValueRefused;
    }
    return setNum(F::portOption1, v, c, entry(p, g));
}

int ModeParam3E94::getPortOption2(int c, int p, int g, int k) const {
    if (k != 0 && k != 1) {
        return -1;
    }
    return num(k == 0 ? F::portOption2First : F::portOption2Second, c, entry(p, g));
}

int ModeParam3E94::setPortOption2(int c, int p, int g, int first, int second, int mask) {
    (void)first;  // the first word keeps its value
    const int j = entry(p, g);
    // The first word's bounds gate the call, so an entry outside the page returns -1 without
    // touching the second word.
    if (!field(F::portOption2First).inside(bytes(), c, j)) {
        return -1;
    }
    // A mask of 0xFFFFFFFF becomes 0xFFF3677F, sparing the kept bits. A mask of 0x80 becomes 0.
    const int m = mask & ~kOption2Kept;
    if (m == 0) {
        // Nothing to change; the word must still lie in the page.
        return field(F::portOption2Second).inside(bytes(), c, j) ? 0 : -1;
    }
    return writeField(bytes(), field(F::portOption2Second).masked(m), second, c, j);
}

int ModeParam3E94::setPortOption3(int c, int p, int g, int v) {
    // Only bit 29 is taken from v: v = 0x20000000 sets it and v = 0 clears it.
    return writeField(bytes(), field(F::portOption3).masked(kOption3Bit), v, c, entry(p, g));
}

ModeParam3E94QV700::ModeParam3E94QV700(Bytes *data, const char *revision)
    : ModeParam3E94(data, revision, kQV700) {}
ModeParam3E94QV700H::ModeParam3E94QV700H(Bytes *data, const char *revision)
    : ModeParam3E94QV700(data, revision, kQV700H) {}

ModeParam3E94QV700 *ModeParam3E94QV700::createModeParam3E94QV700(Bytes *data, char *revision) {
    return checked<ModeParam3E94QV700>(data, revision);
}
ModeParam3E94QV700H *ModeParam3E94QV700H::createModeParam3E94QV700H(Bytes *data, char *revision) {
    return checked<ModeParam3E94QV700H>(data, revision);
}

ModeParam3E94 *ModeParam3E94::createModeParam3E94(Bytes *data, char *revision, Unit *unit) {
    const int type = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E94 *page = nullptr;
    // Device type 3, any model other than 4, and a null unit (read as -1) all leave page nullptr.
    if (type == 4 && (device == 0 || device == 2 || device == 4)) {
        page = ModeParam3E94QV700::createModeParam3E94QV700(data, revision);
    } else if (type == 4 && device == 1) {
        page = ModeParam3E94QV700H::createModeParam3E94QV700H(data, revision);
    }
    return completePage(page);
}
