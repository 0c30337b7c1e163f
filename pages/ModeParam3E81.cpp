/*
 * Maps page 3E/81 for two port shapes and handles nicknames stored in two halves. The other
 * accessors pass a port index, plus an entry index for host fields, to the base, which reads
 * through the chosen map. The nickname methods check the page revision on every call to decide
 * whether the second half is used, so one map serves both nickname lengths.
 */
#include "pages/ModeParam3E81.h"

#include <cstring>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E81Field;

// Port tables of 16,400 bytes (16-byte header from 16, 128 entries of 128
// bytes from 32), two ports per controller.
constexpr ModeParam3E81Layout qv600Layout() {
    ModeParam3E81Layout l;
    // 16 + 4 port tables x 16,400 = 65,616.
    l.size = 65616;
    l.portsPerController = 2;
    l[F::lunSecurity] = u8(16).by(16400);
    l[F::permissionCount] = u8(17).by(16400);
    l[F::securityChkLv] = u8(18).by(16400);
    l[F::hgSecurity] = u8(19).by(16400);
    // Within an entry: node WWN at +0, port WWN +8, bitmap +16, nickname halves +80 and +96, host
    // flag +88, group number +89; entry e of port i starts at 32 + 16,400i + 128e.
    l[F::nodeName] = hexText(32, 8).by(16400).by2(128);
    l[F::portName] = hexText(40, 8).by(16400).by2(128);
    l[F::securityBitmap] = block(48, 64).by(16400).by2(128);
    l[F::wwName1] = text(112, 8).by(16400).by2(128);
    l[F::hostFlag] = u8(120).by(16400).by2(128);
    l[F::hgNumber] = u8(121).by(16400).by2(128);
    l[F::wwName2] = text(128, 8).by(16400).by2(128);
    return l;
}
// Port tables of 40,976 bytes (entries of 320 bytes), four ports per controller.
constexpr ModeParam3E81Layout qv600HLayout() {
    ModeParam3E81Layout l = qv600Layout();
    // 16 + 8 x 40,976 = 327,824, each table being 16 + 128 x 320; every field is placed again
    // because both strides change.
    l.size = 327824;
    l.portsPerController = 4;
    l[F::lunSecurity] = u8(16).by(40976);
    l[F::permissionCount] = u8(17).by(40976);
    l[F::securityChkLv] = u8(18).by(40976);
    l[F::hgSecurity] = u8(19).by(40976);
    l[F::nodeName] = hexText(32, 8).by(40976).by2(320);
    l[F::portName] = hexText(40, 8).by(40976).by2(320);
    l[F::securityBitmap] = block(48, 256).by(40976).by2(320);
    l[F::wwName1] = text(304, 8).by(40976).by2(320);
    l[F::hostFlag] = u8(312).by(40976).by2(320);
    l[F::hgNumber] = u8(313).by(40976).by2(320);
    l[F::wwName2] = text(320, 8).by(40976).by2(320);
    return l;
}
constexpr ModeParam3E81Layout kQV600 = qv600Layout();
constexpr ModeParam3E81Layout kQV600H = qv600HLayout();

// The first revision with 16-character nicknames.
constexpr char kLongNameRevision[] = "x6x9/M";

}  // namespace

bool ModeParam3E81::hasLongNames() const {
    // Revisions that compare at or after kLongNameRevision have the 16-character form.
    return Unit::versionCompare(getMicroRevision(), kLongNameRevision) >= 0;
}

int ModeParam3E81::getWWName(int c, int p, int e, char *buf) const {
    // On short-name revisions only the first half is read, and its result is returned as it is.
    const int rc = text(F::wwName1, buf, port(c, p), e);
    if (!hasLongNames()) {
        return rc;
    }
    // The second half continues the text where the first one is full.
    const int rc2 = text(F::wwName2, buf + kNameHalf, port(c, p), e);
    return rc != 0 ? rc : rc2;
}

int ModeParam3E81::setWWName(int c, int p, int e, const char *name) {
    if (name == nullptr) {
        // A null name stores nothing.
        return -1;
    }
    int rc = setText(F::wwName1, name, port(c, p), e);
    if (rc != 0 || !hasLongNames()) {
        return rc;
    }
    // Characters 9-16 only when the name has them: a shorter name clears the
    // second half instead of taking whatever follows its end.
    const bool longName = strnlen(name, kNameLength) > static_cast<size_t>(kNameHalf);
    return setText(F::wwName2, longName ? name + kNameHalf : "", port(c, p), e);
}

ModeParam3E81QV600::ModeParam3E81QV600(Bytes *data, const char *revision)
    : ModeParam3E81(data, revision, kQV600) {}
ModeParam3E81QV600H::ModeParam3E81QV600H(Bytes *data, const char *revision)
    : ModeParam3E81QV600(data, revision, kQV600H) {}

ModeParam3E81QV600 *ModeParam3E81QV600::createModeParam3E81QV600(Bytes *data, char *revision) {
    return new (std::nothrow) ModeParam3E81QV600(data, revision);
}
ModeParam3E81QV600H *ModeParam3E81QV600H::createModeParam3E81QV600H(Bytes *data, char *revision) {
    return new (std::nothrow) ModeParam3E81QV600H(data, revision);
}

ModeParam3E81 *ModeParam3E81::createModeParam3E81(Bytes *data, char *revision, Unit *unit) {
    // A null unit skips the test and gets ModeParam3E81QV600.
    if (unit != nullptr && unit->isQV600H()) {
        return completePage(ModeParam3E81QV600H::createModeParam3E81QV600H(data, revision));
    }
    return completePage(ModeParam3E81QV600::createModeParam3E81QV600(data, revision));
}
