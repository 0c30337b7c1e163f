// QV_GetLuGuardInformation, QV_SetLuAccessLevel, QV_SetSvolDisableMode,
// QV_SetExpirationLock and QV_ExtendRetentionTerm: LU guard through pages
// 3E/45 (read with the LU list and unified-LU pages) and 3E/3F (requests).
//
// The checks of a retention term against the current one are made here from
// the guard table just read; they spare the caller a refused request, they
// protect nothing (the array decides).
#include <memory>
#include <new>

#include "brelmox/luguard.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/volumes/ExpirationLockConverter.h"
#include "features/volumes/LuGuardConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The first microprogram with LU guard.
constexpr char kGuardRevision[] = "x6x5";
constexpr unsigned int kUnlimitedTerm = 0xFFFFFFFFu;

// A cleared guard table of one call (163,844 bytes: not on the stack).
std::unique_ptr<LuGuardInformation> workingRecord() {
    std::unique_ptr<LuGuardInformation> p(new (std::nothrow) LuGuardInformation());
    null_check(p.get());
    return p;
}

// Unit steps of the guard functions: the unit (session attached), QV600 or
// newer, a working controller. loud: the model refusal carries its message.
int openGuardUnit(ApiUnit &unit, const char *name, const QVSessionInfo *s, bool loud) {
    int rc = unit.open(name, s);
    if (rc == 0 && unit->getQVType() <= QV_TYPE_RE500)
        rc = loud ? unit.requireModel(QV_TYPE_QV600, ApiUnit::ModelMessage::kDevice)
                  : QV_ERR_UNSUPPORTED_DEVICE;
    return rc;
}

// The guard revision gate; loud: with the revision in the message.
int guardRevision(const ApiUnit &unit, bool loud) {
    if (unit->versionCompare(kGuardRevision) >= 0)
        return 0;
    if (loud)
        return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                       unit->getMicro(-1));
    return QV_ERR_UNSUPPORTED_MICRO;
}

// The LU must be one of the unit's and one of the guard table's.
int checkGuardLU(const ApiUnit &unit, int lu) {
    int rc = checkLUN(unit.get(), lu);
    if (rc == 0)
        rc = checkGuardRecordLU(lu);
    return rc;
}

// The unit steps and the revision gate of the guard reads and guard
// settings (loud as for openGuardUnit and guardRevision).
int startGuard(ApiUnit &unit, const char *name, const QVSessionInfo *s, bool loud) {
    int rc = openGuardUnit(unit, name, s, loud);
    if (rc == 0)
        rc = unit.initialize();
    if (rc == 0)
        rc = guardRevision(unit, loud);
    return rc;
}

// The LU checked, then the guard table into current.
int readGuardOf(const ApiUnit &unit, int lu, LuGuardInformation *current) {
    const int rc = checkGuardLU(unit, lu);
    return rc != 0 ? rc : getLuGuardInformation(unit.get(), current);
}

}  // namespace

int QV_GetLuGuardInformation(const char *unit_name, const QVSessionInfo *session,
                             LuGuardInformation *info) {
    return apiCall("QV_GetLuGuardInformation",
                   {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
                       if (info == nullptr)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       int rc = startGuard(unit, unit_name, session, false);
                       if (rc == 0)
                           rc = getLuGuardInformation(unit.get(), info);
                       return rc;
                   });
}

int QV_SetLuAccessLevel(const char *unit_name, const QVSessionInfo *session,
                        const LuAccessLevel *level) {
    return apiCall(
        "QV_SetLuAccessLevel", {apiWord(unit_name), apiWord(session), apiWord(level)}, [&] {
            std::unique_ptr<LuGuardInformation> current = workingRecord();
            if (level == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            int rc = checkAccessLevel(level->access_level);
            if (rc != 0)
                return rc;
            ApiUnit unit;
            rc = startGuard(unit, unit_name, session, true);
            if (rc == 0)
                rc = checkGuardLU(unit, level->lu);
            if (rc == 0)
                rc = checkLDEVRetentionTermStatus(unit.get(), level);
            if (rc == 0)
                rc = getLuGuardInformation(unit.get(), current.get());
            if (rc == 0)
                rc = checkRetentionTerm(
                    unit.get(), level->access_level,
                    static_cast<unsigned int>(level->retention_term),
                    static_cast<unsigned int>(current->lu[level->lu].retention_term));
            if (rc != 0)
                return rc;
            std::unique_ptr<LuGuardAccessLevelConverter> conv(
                LuGuardAccessLevelConverter::create(unit.get(), level, current.get()));
            return unit->modeSelect(conv.get(), -1);
        });
}

int QV_SetSvolDisableMode(const char *unit_name, const QVSessionInfo *session, int lu, int mode) {
    return apiCall("QV_SetSvolDisableMode",
                   {apiWord(unit_name), apiWord(session), apiWord(lu), apiWord(mode)}, [&] {
                       std::unique_ptr<LuGuardInformation> current = workingRecord();
                       if (mode != 0 && mode != 1)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       int rc = startGuard(unit, unit_name, session, false);
                       if (rc == 0)
                           rc = readGuardOf(unit, lu, current.get());
                       // Only a read/write LU changes its S-VOL disable flag.
                       if (rc == 0 && current->lu[lu].access_level != 0)
                           rc = QV_ERR_SVOL_CHANGE_REFUSED;
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<LuGuardSvolConverter> conv(
                           LuGuardSvolConverter::create(unit.get(), lu, mode, current.get()));
                       return unit->modeSelect(conv.get(), -1);
                   });
}

int QV_SetExpirationLock(const char *unit_name, const QVSessionInfo *session, unsigned int lock) {
    return apiCall(
        "QV_SetExpirationLock", {apiWord(unit_name), apiWord(session), apiWord(lock)}, [&] {
            ApiUnit unit;
            int rc = openGuardUnit(unit, unit_name, session, true);
            if (rc == 0 && lock != 0 && lock != 1)
                rc = apiFail(QV_ERR_INVALID_PARAMETER, "Illegal Parameter : ExpirationLock = %d",
                             static_cast<int>(lock));
            if (rc == 0)
                rc = unit.initialize();
            if (rc == 0)
                rc = checkLdevEnhanceMicroVersion(unit.get(), true);
            if (rc != 0)
                return rc;
            std::unique_ptr<ExpirationLockConverter> conv(
                ExpirationLockConverter::create(unit.get(), lock));
            return unit->modeSelect(conv.get(), -1);
        });
}

int QV_ExtendRetentionTerm(const char *unit_name, const QVSessionInfo *session, int lu,
                           unsigned int term) {
    return apiCall("QV_ExtendRetentionTerm",
                   {apiWord(unit_name), apiWord(session), apiWord(lu), apiWord(term)}, [&] {
                       std::unique_ptr<LuGuardInformation> current = workingRecord();
                       ApiUnit unit;
                       int rc = openGuardUnit(unit, unit_name, session, true);
                       if (rc == 0 && term != kUnlimitedTerm && term > QV_RETENTION_TERM_MAX)
                           rc = apiFail(QV_ERR_INVALID_PARAMETER, "Illegal Retention Term = %u",
                                        term);
                       if (rc == 0)
                           rc = unit.initialize();
                       if (rc == 0)
                           rc = checkLdevEnhanceMicroVersion(unit.get(), true);
                       if (rc == 0)
                           rc = readGuardOf(unit, lu, current.get());
                       if (rc == 0)
                           rc = checkLDEVLUStatus(lu, current.get(), term);
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<ExtendRetentionTermConverter> conv(
                           ExtendRetentionTermConverter::create(unit.get(), lu, term));
                       return unit->modeSelect(conv.get(), -1);
                   });
}
