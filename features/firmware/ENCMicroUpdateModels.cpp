// The enclosure firmware sets of the QV600 and QV700 families and the
// factories that choose one.
#include "features/firmware/ENCMicroUpdateModels.h"

#include <cstring>
#include <new>

#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"

namespace {

// Each code is the type of one manage file in the tables below and the key the revision rules
// match on. Per the header it becomes the high byte of word 0 of a block.
constexpr int kQ6H = 0x10;
constexpr int kK7ON = 0x11;
constexpr int kQ6R = 0x20;
constexpr int kQ7R = 0x21;
constexpr int kQ60 = 0x30;
constexpr int kQ7ON = 0x31;
constexpr int kQ7XS = 0x41;

// Builds one table row from a manage file name, its type code and the set size n.
#define Q6H(n) {"Q6H_ENC.INF", kQ6H, n}
#define K7ON(n) {"K7ON_ENC.INF", kK7ON, n}
#define Q6R(n) {"Q6R_ENC.INF", kQ6R, n}
#define Q7R(n) {"Q7R_ENC.INF", kQ7R, n}
#define Q60(n) {"Q60_ENC.INF", kQ60, n}
#define Q7ON(n) {"Q7ON_ENC.INF", kQ7ON, n}
#define Q7XS(n) {"Q7XS_ENC.INF", kQ7XS, n}
// Terminator row that the table walkers stop on.
#define END {"", -1, -1}

// Each table's setSize value equals its own row count (kTableQV600 has one row with 1,
// kTableQV700H five rows with 5), so a maintainer adding or removing a row must change n in every
// row of that table.
const EncManageFile kTableQV600[] = {Q60(1), END};
const EncManageFile kTableQV600mx[] = {Q60(2), Q6R(2), END};
// Ex and ExOld differ only by the Q7ON_ENC.INF row. getDownloadFile picks between them by the
// unit's revision check.
const EncManageFile kTableQV600Ex[] = {Q60(4), Q6R(4), Q7R(4), Q7ON(4), END};
const EncManageFile kTableQV600ExOld[] = {Q60(3), Q6R(3), Q7R(3), END};
const EncManageFile kTableQV600H[] = {Q6H(2), Q60(2), END};
const EncManageFile kTableQV600Hmx[] = {Q6H(3), Q60(3), Q6R(3), END};
const EncManageFile kTableQV600HEx[] = {Q6H(5), Q60(5), Q6R(5), Q7R(5), Q7ON(5), END};
const EncManageFile kTableQV600HExOld[] = {Q6H(4), Q60(4), Q6R(4), Q7R(4), END};
// Same rows as kTableQV600ExOld, kept as its own array for the T481Ex class.
const EncManageFile kTableT481Ex[] = {Q60(3), Q6R(3), Q7R(3), END};
const EncManageFile kTableQV700[] = {Q7ON(4), Q7R(4), Q60(4), Q6R(4), END};
const EncManageFile kTableQV700H[] = {K7ON(5), Q7ON(5), Q7R(5), Q60(5), Q6R(5), END};
const EncManageFile kTableQV700XS[] = {Q7XS(3), Q7R(3), Q6R(3), END};

#undef Q6H
#undef K7ON
#undef Q6R
#undef Q7R
#undef Q60
#undef Q7ON
#undef Q7XS
#undef END

// True when name equals a, or equals b when b is given. A null name is never matched, so
// checkSkipInf(nullptr) never lets a manage file be skipped.
bool named(const char *name, const char *a, const char *b = nullptr) {
    return name != nullptr &&
           (std::strcmp(name, a) == 0 || (b != nullptr && std::strcmp(name, b) == 0));
}

// Rows of model type, type and kind, ended by -1s. Through createENCMicroUpdate(qvType, type,
// kind) each of the fourteen rows yields a different class. For example, {3, 0x1000, 2} gives
// T481, {3, 0x1000, 3} gives T481mx, and {4, 4, 2} gives QV700XS.
const EncMicroEntry kEntries[] = {
    {3, 0, 1},      {3, 0, 3},      {3, 2, 1},      {3, 1, 1},      {3, 1, 3},
    {3, 0x1000, 2}, {3, 0x1000, 3}, {3, 0x3000, 3}, {3, 0x4000, 3}, {3, 0x2000, 3},
    {4, 0, 3},      {4, 2, 3},      {4, 1, 3},      {4, 4, 2},      {-1, -1, -1},
};

// Uses nothrow new, so a failed allocation reaches null_check as a null pointer rather than as
// std::bad_alloc.
template <class T>
T *make() {
    T *p = new (std::nothrow) T();
    null_check(p);
    return p;
}

}  // namespace

// Revision rules (type code, field, cut), ended by type -1.
#define RULES(...) \
    static const Rule rules[] = {__VA_ARGS__, {-1, kBas, kMain}}
// Lets a rule be written {type, B(cut)}, expanding to the field and cut members of Rule.
#define B(cut) kBas, cut
#define E(cut) kExt, cut
#define P(cut) kPlus, cut

// Manage name, table, revision rules and record values of one class.
#define BRELMOX_ENC_DEFINE(Class, manage, table, qv, dev, micro, error, ...)          \
    Class *Class::create##Class() { return make<Class>(); }                           \
    const char *Class::getEncMicroManegeName() const { return manage; }               \
    int Class::getRevision(ENCMicroInformation *info) {                               \
        RULES(__VA_ARGS__);                                                           \
        return readRevision(info, table, qv, dev, micro, rules, error);               \
    }

// ---------------------------------------------------------------------------
// QV600 family

ENCMicroUpdateQV600 *ENCMicroUpdateQV600::createENCMicroUpdateQV600() {
    return make<ENCMicroUpdateQV600>();
}
const char *ENCMicroUpdateQV600::getEncMicroManegeName() const {
    return "qv600_enc";
}
const EncManageFile *ENCMicroUpdateQV600::getDownloadFile() const {
    return kTableQV600;
}
// The base set lists a single manage file and lets a delivery lack none.
bool ENCMicroUpdateQV600::checkSkipInf(const char *) const {
    return false;
}
// Both fields come from the Q60 revision text. The record values 3, 0, 1 match the list entry that
// selects this class.
int ENCMicroUpdateQV600::getRevision(ENCMicroInformation *info) {
    RULES({kQ60, B(kMainBoot)}, {kQ60, E(kMainBoot)});
    return readRevision(info, kTableQV600, 3, 0, 1, rules, "internal error(QV600)");
}

// Each class's record values are the model type and the device type before any conversion. Ex
// records 3, 0, 3 although it is selected by type 0x3000, and T481mx records kind 2 although it is
// selected by kind 3.
BRELMOX_ENC_DEFINE(ENCMicroUpdateQV600mx, "qv600_enc_mx", kTableQV600mx, 3, 0, 3,
                   "internal error(QV600mx)", {kQ6R, E(kRtrSes)}, {kQ60, B(kMainBoot)},
                   {kQ60, E(kMainBoot)})
const EncManageFile *ENCMicroUpdateQV600mx::getDownloadFile() const {
    return kTableQV600mx;
}

// Revision reading goes through fullTable(), so it uses the table with Q7ON_ENC.INF even when
// getDownloadFile returns the older table.
BRELMOX_ENC_DEFINE(ENCMicroUpdateQV600Ex, "qv600_enc_ex", fullTable(), 3, 0, 3,
                   "internal error(QV600mx)", {kQ6R, E(kRtrSes)}, {kQ7R, P(kRtrSes)},
                   {kQ60, B(kMainBoot)}, {kQ60, E(kMainBoot)}, {kQ7ON, P(kMain)})
const EncManageFile *ENCMicroUpdateQV600Ex::fullTable() const {
    return kTableQV600Ex;
}
const EncManageFile *ENCMicroUpdateQV600Ex::getDownloadFile() const {
    // Without a unit, as after the unit-less factory, the full table is returned. A nonzero check
    // result gives the table without Q7ON_ENC.INF.
    if (unit == nullptr || revCheck_QV600_ZEPTSupportPhase2(unit, false) == 0)
        return kTableQV600Ex;
    return kTableQV600ExOld;
}
bool ENCMicroUpdateQV600Ex::checkSkipInf(const char *name) const {
    // A delivery for this set may lack Q7R_ENC.INF and Q7ON_ENC.INF.
    return named(name, "Q7R_ENC.INF", "Q7ON_ENC.INF");
}
// Maps type 0 to 0x2000 on a T481 unit or 0x3000 otherwise, and type 1 to 0x4000, both with kind
// 3. Any other type and its kind pass through unchanged. For example, type 0 on a non-T481 unit
// becomes 0x3000/3, and the factory then builds QV600Ex.
void ENCMicroUpdateQV600Ex::convertDevUnitType(Unit *unit, int *type, int *kind) {
    if (*type == 0) {
        *type = unit != nullptr && unit->isQV600_T481() ? 0x2000 : 0x3000;
        *kind = 3;
    } else if (*type == 1) {
        *type = 0x4000;
        *kind = 3;
    }
}

BRELMOX_ENC_DEFINE(ENCMicroUpdateQV600H, "qv60h_enc", kTableQV600H, 3, 1, 1,
                   "internal error(QV600H)", {kQ6H, B(kMainBoot)}, {kQ60, E(kMainBoot)})
const EncManageFile *ENCMicroUpdateQV600H::getDownloadFile() const {
    return kTableQV600H;
}

BRELMOX_ENC_DEFINE(ENCMicroUpdateQV600Hmx, "qv60h_enc_mx", kTableQV600Hmx, 3, 1, 3,
                   "internal error(QV600Hmx)", {kQ6H, B(kMainBoot)}, {kQ6R, E(kRtrSes)},
                   {kQ60, E(kMainBoot)})
const EncManageFile *ENCMicroUpdateQV600Hmx::getDownloadFile() const {
    return kTableQV600Hmx;
}

BRELMOX_ENC_DEFINE(ENCMicroUpdateQV600HEx, "qv60h_enc_ex", fullTable(), 3, 1, 3,
                   "internal error(QV600Hmx)", {kQ6H, B(kMainBoot)}, {kQ6R, E(kRtrSes)},
                   {kQ7R, P(kRtrSes)}, {kQ60, E(kMainBoot)}, {kQ7ON, P(kMain)})
const EncManageFile *ENCMicroUpdateQV600HEx::fullTable() const {
    return kTableQV600HEx;
}
const EncManageFile *ENCMicroUpdateQV600HEx::getDownloadFile() const {
    if (unit == nullptr || revCheck_QV600_ZEPTSupportPhase2(unit, false) == 0)
        return kTableQV600HEx;
    return kTableQV600HExOld;
}
bool ENCMicroUpdateQV600HEx::checkSkipInf(const char *name) const {
    return named(name, "Q7R_ENC.INF", "Q7ON_ENC.INF");
}

BRELMOX_ENC_DEFINE(ENCMicroUpdateQV600S, "qv60j_enc", kTableQV600, 3, 2, 1,
                   "internal error(QV600S)", {kQ60, B(kMainBoot)})
const EncManageFile *ENCMicroUpdateQV600S::getDownloadFile() const {
    return kTableQV600;
}

BRELMOX_ENC_DEFINE(ENCMicroUpdateQV600_T481, "qv600_T481_enc", kTableQV600, 3, 0, 2,
                   "internal error(QV600_T481)", {kQ60, B(kMainBoot)})
const EncManageFile *ENCMicroUpdateQV600_T481::getDownloadFile() const {
    return kTableQV600;
}
// Always gives type 0x1000. Kind is 3 when drive unit type 1 is nonzero and 2 otherwise, so the
// factory builds T481mx or T481 respectively.
void ENCMicroUpdateQV600_T481::convertDevUnitType(Unit *unit, int *type, int *kind) {
    *type = 0x1000;
    *kind = unit != nullptr && unit->getDriveUnitType(1) != 0 ? 3 : 2;
}

BRELMOX_ENC_DEFINE(ENCMicroUpdateQV600_T481mx, "qv600_T481_enc_mx", kTableQV600mx, 3, 0, 2,
                   "internal error(QV600_T481mx)", {kQ6R, E(kRtrSes)}, {kQ60, B(kMainBoot)})
const EncManageFile *ENCMicroUpdateQV600_T481mx::getDownloadFile() const {
    return kTableQV600mx;
}

BRELMOX_ENC_DEFINE(ENCMicroUpdateQV600_T481Ex, "qv600_T481_enc_ex", kTableT481Ex, 3, 0, 2,
                   "internal error(QV600_T481mx)", {kQ6R, E(kRtrSes)}, {kQ7R, P(kRtrSes)},
                   {kQ60, B(kMainBoot)})
const EncManageFile *ENCMicroUpdateQV600_T481Ex::getDownloadFile() const {
    return kTableT481Ex;
}
bool ENCMicroUpdateQV600_T481Ex::checkSkipInf(const char *name) const {
    return named(name, "Q7R_ENC.INF");
}

// Kind matters only for types 0, 1 and 0x1000. Any type not listed leaves m null, and null_check
// then raises the error. The static_casts give both branches of each conditional a common pointer
// type.
ENCMicroUpdate *ENCMicroUpdateQV600::createENCMicroUpdateQV600(int type, int kind) {
    ENCMicroUpdate *m = nullptr;
    switch (type) {
    case 0:
        // Kind 3 gives mx. Any other kind, including 2, gives the base set.
        m = kind == 3 ? static_cast<ENCMicroUpdate *>(ENCMicroUpdateQV600mx::createENCMicroUpdateQV600mx())
                      : createENCMicroUpdateQV600();
        break;
    case 1:
        // H takes kind 1. Kinds 2 and 3 both give Hmx.
        m = kind == 2 || kind == 3
                ? static_cast<ENCMicroUpdate *>(ENCMicroUpdateQV600Hmx::createENCMicroUpdateQV600Hmx())
                : ENCMicroUpdateQV600H::createENCMicroUpdateQV600H();
        break;
    case 2:
        m = ENCMicroUpdateQV600S::createENCMicroUpdateQV600S();
        break;
    case 0x1000:
        m = kind == 3 ? static_cast<ENCMicroUpdate *>(
                            ENCMicroUpdateQV600_T481mx::createENCMicroUpdateQV600_T481mx())
                      : ENCMicroUpdateQV600_T481::createENCMicroUpdateQV600_T481();
        break;
    case 0x2000:
        m = ENCMicroUpdateQV600_T481Ex::createENCMicroUpdateQV600_T481Ex();
        break;
    case 0x3000:
        m = ENCMicroUpdateQV600Ex::createENCMicroUpdateQV600Ex();
        break;
    case 0x4000:
        m = ENCMicroUpdateQV600HEx::createENCMicroUpdateQV600HEx();
        break;
    default:
        break;
    }
    null_check(m);
    return m;
}

// ---------------------------------------------------------------------------
// QV700 family

ENCMicroUpdateQV700 *ENCMicroUpdateQV700::createENCMicroUpdateQV700() {
    return make<ENCMicroUpdateQV700>();
}
const char *ENCMicroUpdateQV700::getEncMicroManegeName() const {
    return "qv700_enc";
}
const EncManageFile *ENCMicroUpdateQV700::getDownloadFile() const {
    return kTableQV700;
}
bool ENCMicroUpdateQV700::checkSkipInf(const char *name) const {
    // A QV700 delivery may lack the QV600-era Q60_ENC.INF and Q6R_ENC.INF.
    return named(name, "Q60_ENC.INF", "Q6R_ENC.INF");
}
int ENCMicroUpdateQV700::getRevision(ENCMicroInformation *info) {
    // The B and E fields both come from the Q7ON text with the kMain cut. P comes from both Q6R
    // and Q60.
    RULES({kQ6R, P(kRtrSes)}, {kQ7R, E(kRtrSes)}, {kQ60, P(kMainBoot)}, {kQ7ON, B(kMain)},
          {kQ7ON, E(kMain)});
    return readRevision(info, kTableQV700, 4, 0, 3, rules, "internal error(QV700)");
}

// K7ON_ENC.INF supplies the B field here in place of Q7ON_ENC.INF.
BRELMOX_ENC_DEFINE(ENCMicroUpdateQV700H, "qv70h_enc", kTableQV700H, 4, 1, 3,
                   "internal error(QV700H)", {kK7ON, B(kMain)}, {kQ6R, P(kRtrSes)},
                   {kQ7R, E(kRtrSes)}, {kQ60, P(kMainBoot)}, {kQ7ON, E(kMain)})
const EncManageFile *ENCMicroUpdateQV700H::getDownloadFile() const {
    return kTableQV700H;
}

BRELMOX_ENC_DEFINE(ENCMicroUpdateQV700S, "qv70s_enc", kTableQV700, 4, 2, 3,
                   "internal error(QV700S)", {kQ6R, P(kRtrSes)}, {kQ7R, E(kRtrSes)},
                   {kQ60, P(kMainBoot)}, {kQ7ON, B(kMain)}, {kQ7ON, E(kMain)})
const EncManageFile *ENCMicroUpdateQV700S::getDownloadFile() const {
    return kTableQV700;
}

// XS takes its B field from the Q7XS text using the kRtrSes cut, not a main cut.
BRELMOX_ENC_DEFINE(ENCMicroUpdateQV700XS, "qv70x_enc", kTableQV700XS, 4, 4, 2,
                   "internal error(QV700XS)", {kQ6R, P(kRtrSes)}, {kQ7R, E(kRtrSes)},
                   {kQ7XS, B(kRtrSes)})
const EncManageFile *ENCMicroUpdateQV700XS::getDownloadFile() const {
    return kTableQV700XS;
}

// Only the type chooses the class. Types 0, 1, 2 and 4 map to QV700, H, S and XS, and any other
// type fails in null_check.
ENCMicroUpdate *ENCMicroUpdateQV700::createENCMicroUpdateQV700(int type, int) {
    ENCMicroUpdate *m = nullptr;
    switch (type) {
    case 0:
        m = createENCMicroUpdateQV700();
        break;
    case 1:
        m = ENCMicroUpdateQV700H::createENCMicroUpdateQV700H();
        break;
    case 2:
        m = ENCMicroUpdateQV700S::createENCMicroUpdateQV700S();
        break;
    case 4:
        m = ENCMicroUpdateQV700XS::createENCMicroUpdateQV700XS();
        break;
    default:
        break;
    }
    null_check(m);
    return m;
}

#undef BRELMOX_ENC_DEFINE
#undef RULES
#undef B
#undef E
#undef P

// ---------------------------------------------------------------------------
// Choosing a class

ENCMicroUpdate *ENCMicroUpdate::createENCMicroUpdate(Unit *unit) {
    ENCMicroUpdate *m = nullptr;
    if (unit != nullptr) {
        // Type and kind are read from the unit and, for QV600 units, may be rewritten before the
        // family factory sees them.
        int type = unit->getDeviceType();
        int kind = getEncUnitType(unit);
        if (unit->getQVType() == 3) {
            // A zero result of the one-chip check sends the unit through the Ex conversion. Only
            // otherwise is the T481 conversion tried. Units matching neither keep their own type
            // and kind.
            if (checkOnlineENCDownload_1ChipSupportVersion(unit, false) == 0)
                ENCMicroUpdateQV600Ex::convertDevUnitType(unit, &type, &kind);
            else if (unit->isQV600_T481())
                ENCMicroUpdateQV600_T481::convertDevUnitType(unit, &type, &kind);
            m = ENCMicroUpdateQV600::createENCMicroUpdateQV600(type, kind);
        } else if (unit->getQVType() == 4) {
            m = ENCMicroUpdateQV700::createENCMicroUpdateQV700(type, kind);
        }
    }
    // A null unit, or a model type other than 3 or 4, leaves m null and null_check raises the
    // error. setUnit is therefore reached only with an object.
    null_check(m);
    // The unit is set after construction, so Ex-type getDownloadFile calls made from here on see
    // the unit's revision.
    m->setUnit(unit);
    return m;
}

// No unit is attached, so getTransferMax and the Ex table choice take their no-unit paths.
ENCMicroUpdate *ENCMicroUpdate::createENCMicroUpdate(int qvType, int type, int kind) {
    ENCMicroUpdate *m = nullptr;
    if (qvType == 3)
        m = ENCMicroUpdateQV600::createENCMicroUpdateQV600(type, kind);
    else if (qvType == 4)
        m = ENCMicroUpdateQV700::createENCMicroUpdateQV700(type, kind);
    null_check(m);
    return m;
}

const EncMicroEntry *ENCMicroUpdate::getEncMicroEntry() {
    // Static array; the caller walks it until the -1 row and must not free it.
    return kEntries;
}
