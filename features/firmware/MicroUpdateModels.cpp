// The ten model sets of the controller microprogram and their factories.
#include "features/firmware/MicroUpdateModels.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "brelmox/unit.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"

namespace {

// Initiator IDs that ZI400::getTransferMax tests: 17 picks the LAN block size and 16 the serial
// block size.
constexpr int kLanInitiator = 17;
constexpr int kSerialInitiator = 16;
constexpr int kLanTransfer = 30000;
constexpr int kSerialTransfer = 1900;
// The transfer maximum of the WRITE BUFFER models is this limit minus their affix, so affix plus
// data never exceeds it: VU350 gets 0xFFFFFF - 4 = 16777211 data bytes.
constexpr int kWriteBufferMax = 0xFFFFFF;  // largest WRITE BUFFER(10) parameter list
constexpr int kShortAffix = 4;
constexpr int kLongAffix = 32;

// Null-terminated manage-source lists; RE500 and its subclasses choose the second when mode bit 0
// is set, so RBTMAG.DAT takes the place of PRGMAG.DAT in MANAGE.DAT.
const char *const kManageOld[] = {"PRGMAG.DAT", "OVLIDX.DAT", nullptr};
const char *const kManageRebootWait[] = {"RBTMAG.DAT", "OVLIDX.DAT", nullptr};

// "OVLPG%02d.DAT" of overlay n.
void overlayName(int n, char (&out)[MicroUpdate::kNameSize]) {
    // Overlay numbers 0-10 give names such as "OVLPG05.DAT", 11 characters, which fit the 13-byte
    // buffer with the NUL.
    std::snprintf(out, sizeof out, "OVLPG%02d.DAT", n);
}

// Runs the model's no-argument initialize(), which fills its lists, and deletes the object and
// yields nullptr when that returns non-zero, so a factory never hands out a half-filled object.
template <typename T>
T *made(T *object) {
    null_check(object);
    if (object->initialize() != 0) {
        delete object;
        return nullptr;
    }
    return object;
}

}  // namespace

// ---------------------------------------------------------------------------
// VU350

MicroUpdateVU350::MicroUpdateVU350() {
    mode = 0;
}

MicroUpdateVU350 *MicroUpdateVU350::createMicroUpdateQV350() {
    return made(new (std::nothrow) MicroUpdateVU350());
}

// The staged list of this model holds only MANAGE.DAT, so the block count and the download cover
// MANAGE.DAT alone; the microprogram files reach the unit through its contents.
int MicroUpdateVU350::makeHDFiles() {
    std::memset(hdFiles, 0, sizeof hdFiles);
    std::snprintf(hdFiles[0], kNameSize, "%s", "MANAGE.DAT");
    hdFileCount = 1;
    return 0;
}

int MicroUpdateVU350::initialize() {
    makeHDFiles();
    // PRGMAG.DAT, OVLIDX.DAT, MAINPRG.DAT, then the overlays of the source
    // list (its names from the fourth on).
    int n = 0;
    manageSources[n++] = "PRGMAG.DAT";
    manageSources[n++] = "OVLIDX.DAT";
    manageSources[n++] = "MAINPRG.DAT";
    // Takes source names from index 3 on, and n < 13 caps them at 10, so index 13 is always left
    // null by the loop below and ends the list as kManageOld is ended; the overlays present are
    // those in fdFiles when this runs.
    for (int i = 3; i < fdFileCount && n < 13; ++i)
        manageSources[n++] = fdFiles[i];
    while (n < 14)
        manageSources[n++] = nullptr;
    return 0;
}

int MicroUpdateVU350::addAffix(Bytes *block, const char *, int, int, int) {
    if (block == nullptr)
        return -1;
    // The affix is the same four bytes for every block, whatever file, block number or flag is
    // passed.
    block->set(0, 0x01);
    block->set(1, 0x00);
    block->set(2, 0xFF);
    block->set(3, 0x00);
    return 0;
}

int MicroUpdateVU350::getTransferMax() const {
    return kWriteBufferMax - kShortAffix;
}

const char *MicroUpdateVU350::getStartFile() const {
    return "START350.DAT";
}

const char *MicroUpdateVU350::getHDFiles(int i) const {
    return i >= 0 && i < hdFileCount ? hdFiles[i] : nullptr;
}

const char *const *MicroUpdateVU350::getManageSources() const {
    return manageSources;
}

int MicroUpdateVU350::getAffixLength() const {
    return kShortAffix;
}

int MicroUpdateVU350::addRebootWaitMicroFile() {
    return 0;
}

int MicroUpdateVU350::isRebootWaitMicroFile(int *out) {
    if (out != nullptr)
        *out = 0;
    return 0;
}

// ---------------------------------------------------------------------------
// ZI400

MicroUpdateZI400::MicroUpdateZI400() {
    mode = 0;
}

MicroUpdateZI400 *MicroUpdateZI400::createMicroUpdateQV400() {
    return made(new (std::nothrow) MicroUpdateZI400());
}

// At most 13 names; a further name is dropped without notice.
void MicroUpdateZI400::addHDFile(const char *name) {
    if (hdFileCount < 13)
        std::snprintf(hdFiles[hdFileCount++], kNameSize, "%s", name);
}

int MicroUpdateZI400::makeHDFiles() {
    std::memset(hdFiles, 0, sizeof hdFiles);
    hdFileCount = 0;
    addHDFile("MANAGE.DAT");
    addHDFile("MAINPRG.DAT");
    // Overlays 0-10 except 7, so the list ends with 12 names: MANAGE.DAT, MAINPRG.DAT and ten
    // overlays.
    for (int i = 0; i <= 10; ++i) {
        if (i == 7)
            continue;
        char name[kNameSize];
        overlayName(i, name);
        addHDFile(name);
    }
    return 0;
}

int MicroUpdateZI400::initialize() {
    return makeHDFiles();
}

// A LAN initiator gets 30000-byte blocks and a serial one 1900; any other initiator gets the WRITE
// BUFFER limit less the 32-byte affix, 16777183.
int MicroUpdateZI400::getTransferMax() const {
    if (initID == kLanInitiator)
        return kLanTransfer;
    if (initID == kSerialInitiator)
        return kSerialTransfer;
    return kWriteBufferMax - kLongAffix;
}

int MicroUpdateZI400::getAffixLength() const {
    return kLongAffix;
}

// Affix type 0 for MANAGE.DAT, 1 for MAINPRG.DAT, 2 for every other file; RE500 and QV600 add 3
// for their firmware file before falling back here.
int MicroUpdateZI400::getAffixType(const char *fileName) const {
    if (fileName != nullptr && std::strcmp(fileName, "MANAGE.DAT") == 0)
        return 0;
    if (fileName != nullptr && std::strcmp(fileName, "MAINPRG.DAT") == 0)
        return 1;
    return 2;
}

int MicroUpdateZI400::addAffix(Bytes *block, const char *fileName, int blockNo, int lastBlock,
                               int flag) {
    if (block == nullptr)
        return -1;
    // Eight big-endian words: type, block, last block, data length, 0, flag,
    // and two words left as cleared.
    block->setLong(0, static_cast<unsigned int>(getAffixType(fileName)));
    block->setLong(4, static_cast<unsigned int>(blockNo));
    block->setLong(8, static_cast<unsigned int>(lastBlock));
    // The data length excludes the affix: a full LAN block of 30032 bytes records 30000. Offsets
    // 24 and 28 keep whatever the block held.
    block->setLong(12, static_cast<unsigned int>(block->getLength() - getAffixLength()));
    block->setLong(16, 0);
    block->setLong(20, static_cast<unsigned int>(flag));
    return 0;
}

const char *MicroUpdateZI400::getStartFile() const {
    return "START400.DAT";
}

const char *MicroUpdateZI400::getHDFiles(int i) const {
    return i >= 0 && i < hdFileCount ? hdFiles[i] : nullptr;
}

const char *const *MicroUpdateZI400::getManageSources() const {
    return kManageOld;
}

int MicroUpdateZI400::addRebootWaitMicroFile() {
    return 0;
}

int MicroUpdateZI400::isRebootWaitMicroFile(int *out) {
    if (out != nullptr)
        *out = 0;
    return 0;
}

// ---------------------------------------------------------------------------
// RE500

MicroUpdateRE500 *MicroUpdateRE500::createMicroUpdateQV500() {
    return made(new (std::nothrow) MicroUpdateRE500());
}

// Thirteen names: MAINPRG.DAT, PRGMAG.DAT, OVLIDX.DAT, overlays 0-10 without 6 and 7, then the
// firmware file; that leaves room under kMaxFDFiles for RBTMAG.DAT.
void MicroUpdateRE500::fillSourceList(const char *firmware) {
    std::memset(fdFiles, 0, sizeof fdFiles);
    fdFileCount = 0;
    addFDFile("MAINPRG.DAT");
    addFDFile("PRGMAG.DAT");
    addFDFile("OVLIDX.DAT");
    for (int i = 0; i <= 10; ++i) {
        if (i == 6 || i == 7)
            continue;
        char name[kNameSize];
        overlayName(i, name);
        addFDFile(name);
    }
    addFDFile(firmware);
}

// Twelve names: PRGMAG.DAT and OVLIDX.DAT are not staged as their own entries here but are read
// into MANAGE.DAT through the manage sources.
void MicroUpdateRE500::fillStagedList(const char *firmware) {
    std::memset(hdFiles, 0, sizeof hdFiles);
    hdFileCount = 0;
    addHDFile("MANAGE.DAT");
    addHDFile("MAINPRG.DAT");
    for (int i = 0; i <= 10; ++i) {
        if (i == 6 || i == 7)
            continue;
        char name[kNameSize];
        overlayName(i, name);
        addHDFile(name);
    }
    addHDFile(firmware);
}

int MicroUpdateRE500::makeFDFiles() {
    fillSourceList("FM1PRG.DAT");
    return 0;
}

int MicroUpdateRE500::makeHDFiles() {
    fillStagedList("FM1PRG.DAT");
    return 0;
}

const char *MicroUpdateRE500::getStartFile() const {
    return "START500.DAT";
}

const char *const *MicroUpdateRE500::getManageSources() const {
    // Only bit 0 of mode is tested; other bits do not change the list.
    return (mode & 1UL) != 0 ? kManageRebootWait : kManageOld;
}

int MicroUpdateRE500::addRebootWaitMicroFile() {
    // The isCopyFile check keeps repeated calls from adding RBTMAG.DAT twice.
    if (isCopyFile("RBTMAG.DAT") == 0)
        addFDFile("RBTMAG.DAT");
    return 0;
}

int MicroUpdateRE500::isRebootWaitMicroFile(int *out) {
    // *out is 1 when a staged RBTMAG.DAT can be opened, else 0; the return value is 0 in every
    // case, so callers read the answer from *out.
    if (out != nullptr)
        *out = isExistInHD("RBTMAG.DAT");
    return 0;
}

int MicroUpdateRE500::getAffixType(const char *fileName) const {
    // The firmware file gets its own affix type 3; every other name gets the ZI400 rule.
    if (fileName != nullptr && std::strcmp(fileName, "FM1PRG.DAT") == 0)
        return 3;
    return MicroUpdateZI400::getAffixType(fileName);
}

// ---------------------------------------------------------------------------
// QV600 and its variants

MicroUpdateQV600 *MicroUpdateQV600::createMicroUpdateQV600() {
    return made(new (std::nothrow) MicroUpdateQV600());
}

// Same layout as RE500, with FM1MAIN.DAT as the firmware file in both lists.
int MicroUpdateQV600::makeFDFiles() {
    fillSourceList("FM1MAIN.DAT");
    return 0;
}

int MicroUpdateQV600::makeHDFiles() {
    fillStagedList("FM1MAIN.DAT");
    return 0;
}

const char *MicroUpdateQV600::getStartFile() const {
    return "START600.DAT";
}

// These three forward explicitly to RE500, so the mode-bit choice and the RBTMAG.DAT handling
// match that model.
const char *const *MicroUpdateQV600::getManageSources() const {
    return MicroUpdateRE500::getManageSources();
}

int MicroUpdateQV600::addRebootWaitMicroFile() {
    return MicroUpdateRE500::addRebootWaitMicroFile();
}

int MicroUpdateQV600::isRebootWaitMicroFile(int *out) {
    return MicroUpdateRE500::isRebootWaitMicroFile(out);
}

int MicroUpdateQV600::getAffixType(const char *fileName) const {
    if (fileName != nullptr && std::strcmp(fileName, "FM1MAIN.DAT") == 0)
        return 3;
    return MicroUpdateZI400::getAffixType(fileName);
}

// Each variant defines only its factory and start-file name; lists, affix and transfer size come
// from its base class.
#define BRELMOX_MICRO_VARIANT_BODY(Class, Factory, Start)   \
    Class *Class::Factory() {                               \
        return made(new (std::nothrow) Class());            \
    }                                                       \
    const char *Class::getStartFile() const {               \
        return Start;                                       \
    }
BRELMOX_MICRO_VARIANT_BODY(MicroUpdateQV600AT, createMicroUpdateQV600AT, "START60A.DAT")
BRELMOX_MICRO_VARIANT_BODY(MicroUpdateQV600H, createMicroUpdateQV600H, "START60H.DAT")
BRELMOX_MICRO_VARIANT_BODY(MicroUpdateQV700, createMicroUpdateQV700, "START70M.DAT")
BRELMOX_MICRO_VARIANT_BODY(MicroUpdateQV700H, createMicroUpdateQV700H, "START70H.DAT")
BRELMOX_MICRO_VARIANT_BODY(MicroUpdateQV700S, createMicroUpdateQV700S, "START70S.DAT")
BRELMOX_MICRO_VARIANT_BODY(MicroUpdateQV700XS, createMicroUpdateQV700XS, "START70X.DAT")
#undef BRELMOX_MICRO_VARIANT_BODY

// ---------------------------------------------------------------------------
// Factories

MicroUpdate *newMicroUpdateForType(int type) {
    // Only the five base types are mapped, and QV700 gets its plain class; any other value yields
    // nullptr.
    switch (type) {
        case QV_TYPE_VU350:
            return MicroUpdateVU350::createMicroUpdateQV350();
        case QV_TYPE_ZI400:
            return MicroUpdateZI400::createMicroUpdateQV400();
        case QV_TYPE_RE500:
            return MicroUpdateRE500::createMicroUpdateQV500();
        case QV_TYPE_QV600:
            return MicroUpdateQV600::createMicroUpdateQV600();
        case QV_TYPE_QV700:
            return MicroUpdateQV700::createMicroUpdateQV700();
        default:
            return nullptr;
    }
}

MicroUpdate *newMicroUpdateForUnit(Unit *unit, int type) {
    // Without a unit, or for types below QV600, no variant applies and the choice rests on the
    // type alone.
    if (unit == nullptr || type < QV_TYPE_QV600)
        return newMicroUpdateForType(type);
    if (type == QV_TYPE_QV600) {
        // H is tested before AT, so a unit reporting both gets the H class; without either it gets
        // the plain QV600 class.
        if (unit->isQV600H())
            return MicroUpdateQV600H::createMicroUpdateQV600H();
        if (unit->isQV600AT())
            return MicroUpdateQV600AT::createMicroUpdateQV600AT();
        return MicroUpdateQV600::createMicroUpdateQV600();
    }
    if (type == QV_TYPE_QV700) {
        // Checked in the order H, S, XS; a unit matching none gets the plain QV700 class.
        if (unit->isQV700H())
            return MicroUpdateQV700H::createMicroUpdateQV700H();
        if (unit->isQV700S())
            return MicroUpdateQV700S::createMicroUpdateQV700S();
        if (unit->isQV700XS())
            return MicroUpdateQV700XS::createMicroUpdateQV700XS();
        return MicroUpdateQV700::createMicroUpdateQV700();
    }
    // Types above QV700 reach here and get nullptr.
    return nullptr;
}
