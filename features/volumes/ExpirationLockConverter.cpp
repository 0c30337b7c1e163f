/*
 * Builds the page 3E/3F requests for the array-wide expiration lock and for extending one LU's
 * retention term, and checks that LU's current guard entry before an extension. Both create
 * functions go through byModel, which picks the QV600 or QV700 subclass from the unit's model.
 * Each structToParam writes the action mode first, then its operand and the operation code, into
 * the single page; each setter runs only while every earlier one returned 0.
 */
#include "features/volumes/ExpirationLockConverter.h"

#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E3F.h"

namespace {

constexpr int kActionExpirationLock = 0x40;
constexpr int kActionExtendTerm = 0xA0;
constexpr int kOperation = 1;
constexpr int kRestricted = 0x40;

// A converter of the QV600 or QV700 class by the unit's model.
template <class Q6, class Q7, class Base, class... Args>
Base *byModel(Unit *unit, Args... args) {
    Base *conv = nullptr;
    // A null unit gives model -1, which matches neither branch, so conv stays null and goes to
    // null_check just as a failed allocation would.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    if (model == QV_TYPE_QV700)
        conv = new (std::nothrow) Q7(args...);
    else if (model == QV_TYPE_QV600)
        conv = new (std::nothrow) Q6(args...);
    null_check(conv);
    return conv;
}

}  // namespace

ExpirationLockConverter *ExpirationLockConverter::create(Unit *unit, unsigned int lock) {
    return byModel<ExpirationLockConverterQV600, ExpirationLockConverterQV700,
                   ExpirationLockConverter>(unit, lock);
}

int ExpirationLockConverter::structToParam(ParamPG **pages) {
    ModeParam3E3F *page = pageAs<ModeParam3E3F>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // The action mode is set first, and each later setter runs only while rc is still 0, so the
    // first nonzero code is returned and the remaining fields are not set.
    int rc = page->setActionMode(kActionExpirationLock);
    if (rc == 0)
        rc = page->setExpirationLock(static_cast<int>(lock));
    if (rc == 0)
        rc = page->setOpeCode(kOperation);
    return rc;
}

ExtendRetentionTermConverter *ExtendRetentionTermConverter::create(Unit *unit, int lu,
                                                                   unsigned long term) {
    // The unsigned long term is narrowed here to unsigned int, so only its low bits that fit in
    // unsigned int reach the converter.
    return byModel<ExtendRetentionTermConverterQV600, ExtendRetentionTermConverterQV700,
                   ExtendRetentionTermConverter>(unit, lu, static_cast<unsigned int>(term));
}

int ExtendRetentionTermConverter::structToParam(ParamPG **pages) {
    ModeParam3E3F *page = pageAs<ModeParam3E3F>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    int rc = page->setActionMode(kActionExtendTerm);
    if (rc == 0)
        rc = page->setGuardLU(lu);
    if (rc == 0)
        rc = page->setOpeCode(kOperation);
    if (rc == 0)
        rc = page->setRetentionTerm(static_cast<int>(term));
    return rc;
}

int checkLDEVLUStatus(int lu, const LuGuardInformation *current, unsigned int term) {
    if (current == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // checkGuardRecordLU rejects an LU outside the record before current->lu[lu] is indexed.
    const int rc = checkGuardRecordLU(lu);
    if (rc != 0)
        return rc;
    const LuGuard &e = current->lu[lu];
    if (e.lu_valid == 0)
        return apiFail(QV_ERR_LU_UNDEFINED, "LU Nothing : LU = %d", lu);
    if (e.access_level_valid != 1)
        return apiFail(QV_ERR_GUARD_NOT_VALID,
                       "Access Level Valid disqualified : Access Level Valid (LU:%d) = %d", lu,
                       e.access_level_valid);
    // Only the kRestricted bit (0x40) of access_attr is tested: an attribute of 0x00 or 0x01 is
    // refused, while 0x41 passes.
    if ((e.access_attr & kRestricted) == 0)
        return apiFail(QV_ERR_GUARD_NOT_VALID,
                       "Access Level disqualified : Access Level (LU:%d) = 0x%08X", lu,
                       static_cast<unsigned int>(e.access_attr));
    // The comparison is unsigned, so a stored term of -1 reads as the largest unsigned value and
    // is refused against any new term; a new term equal to the current one passes.
    if (static_cast<unsigned int>(e.retention_term) > term)
        return apiFail(QV_ERR_TERM_SHORTER,
                       "Retention Term cannot be shortened  Existing value = %d Input value = %d",
                       e.retention_term, static_cast<int>(term));
    return 0;
}
