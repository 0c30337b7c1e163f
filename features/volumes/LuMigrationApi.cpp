// The LU migration functions of QV700: reserve LUs and pairs
// (QV_GetLuMigrationInformation, QV_AddLuMigrationReserveLU,
// QV_DeleteLuMigrationReserveLU), pair requests (QV_StartLuMigration,
// QV_CancelLuMigration, QV_SplitLuMigration, QV_SplitLuMigrationFreeOwner,
// QV_ChangeCopyPace) and the per-LU state (QV_GetLuMigrationState).
//
// Each runs the same steps: the record, the unit (QV700 only), a working
// controller, the function's argument check (it needs the unit's limits),
// the LU migration revision gate, then its converter. The owner check of a
// split is made here; it spares the caller a refused request, it protects
// nothing.
#include <memory>

#include "brelmox/luguard.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/volumes/LuMigrationConverter.h"
#include "setup/ApiFrame.h"

namespace {

enum class Exchange { kSense, kSelect };

// The migration steps around check (a callable on the unit, or nullptr) and
// the converter that make builds from the unit.
template <class Record, class Check, class Make>
int migrationCall(const char *fn, const char *name, const QVSessionInfo *s, Record *record,
                  Check check, Make make, Exchange exchange) {
    return apiCall(fn, {apiWord(name), apiWord(s), apiWord(record)}, [&] {
        if (record == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        int rc = unit.start(name, s, QV_TYPE_QV700);
        if (rc == 0)
            rc = check(unit.get(), record);
        if (rc == 0)
            rc = revCheck_LUMigration(unit.get(), true);
        if (rc != 0)
            return rc;
        std::unique_ptr<StructConverter> conv(make(unit.get(), record));
        return exchange == Exchange::kSense ? unit->modeSense(conv.get(), -1)
                                            : unit->modeSelect(conv.get(), -1);
    });
}

template <class Record>
int noCheck(Unit *, Record *) {
    return 0;
}

}  // namespace

int QV_GetLuMigrationInformation(const char *unit_name, const QVSessionInfo *session,
                                 LuMigrationInformation *info) {
    return migrationCall("QV_GetLuMigrationInformation", unit_name, session, info,
                         noCheck<LuMigrationInformation>, LuMigrationInformationConverter::create,
                         Exchange::kSense);
}

int QV_AddLuMigrationReserveLU(const char *unit_name, const QVSessionInfo *session,
                               const LuMigrationReserveLU *reserve) {
    return migrationCall("QV_AddLuMigrationReserveLU", unit_name, session, reserve,
                         CheckArgument_LuMigration_SelectLU,
                         LuMigrationReserveLUConverter::createAddLU, Exchange::kSelect);
}

int QV_DeleteLuMigrationReserveLU(const char *unit_name, const QVSessionInfo *session,
                                  const LuMigrationReserveLU *reserve) {
    return migrationCall("QV_DeleteLuMigrationReserveLU", unit_name, session, reserve,
                         CheckArgument_LuMigration_SelectLU,
                         LuMigrationReserveLUConverter::createDelLU, Exchange::kSelect);
}

int QV_StartLuMigration(const char *unit_name, const QVSessionInfo *session,
                        const RequestLuMigration *request) {
    return migrationCall("QV_StartLuMigration", unit_name, session, request,
                         CheckArgument_StartMigration, LuMigrationRequestConverter::createStart,
                         Exchange::kSelect);
}

int QV_CancelLuMigration(const char *unit_name, const QVSessionInfo *session,
                         const RequestLuMigration *request) {
    return migrationCall("QV_CancelLuMigration", unit_name, session, request, CheckArgument_Request,
                         LuMigrationRequestConverter::createCancel, Exchange::kSelect);
}

int QV_SplitLuMigration(const char *unit_name, const QVSessionInfo *session,
                        const RequestLuMigration *request) {
    return migrationCall("QV_SplitLuMigration", unit_name, session, request, CheckArgument_Request,
                         LuMigrationRequestConverter::createSplit, Exchange::kSelect);
}

int QV_SplitLuMigrationFreeOwner(const char *unit_name, const QVSessionInfo *session,
                                 const RequestLuMigration *request) {
    return migrationCall("QV_SplitLuMigrationFreeOwner", unit_name, session, request,
                         CheckArgument_Request, LuMigrationRequestConverter::createSplitFreeOwner,
                         Exchange::kSelect);
}

int QV_ChangeCopyPace(const char *unit_name, const QVSessionInfo *session,
                      const RequestLuMigration *request) {
    return migrationCall("QV_ChangeCopyPace", unit_name, session, request,
                         CheckArgument_StartMigration,
                         LuMigrationRequestConverter::createChangeCopyPace, Exchange::kSelect);
}

int QV_GetLuMigrationState(const char *unit_name, const QVSessionInfo *session,
                           LuMigrationState *state) {
    return migrationCall("QV_GetLuMigrationState", unit_name, session, state,
                         noCheck<LuMigrationState>, LuMigrationStateConverter::create,
                         Exchange::kSense);
}
