// QV_GetOnlineTuningParam, QV_SetOnlineTuningParam, QV_GetTuningParam and
// QV_SetTuningParam: the cache tuning of QV600-family and QV700 arrays.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/admin/OnlineTuningParamConverter.h"
#include "features/admin/TuningChecks.h"
#include "features/admin/TuningParamConverter.h"
#include "setup/ApiFrame.h"

namespace {

// This is the largest value a one-byte page field holds; reserve_rd_buf_mode is checked against it
// before a set.
constexpr int kMaxByte = 255;

// 257 for a QV600-family array below the revision of the tuning pages.
int checkTuningRevision(const ApiUnit &unit) {
    // Only the QV600 family is gated by revision; a unit of another type always passes. A
    // versionCompare result below 0 means the revision is older than kTuningRevision, and the
    // getMicro(-1) text is shown as the version.
    if (unit->getQVType() == QV_TYPE_QV600 && unit->versionCompare(kTuningRevision) < 0) {
        return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                       unit->getMicro(-1));
    }
    return 0;
}

// Runs inside apiCall with its three arguments logged. Each step runs only when all before it
// returned 0: open, model requirement, initialize, revision and, for a set,
// checkOnlineTuningParam. The converter is built only after every check passed, and unique_ptr
// deletes it when the lambda returns.
int onlineTuningCall(const char *name, bool set, const char *unitName, QVSessionInfo *session,
                     OnlineTuningParam *info) {
    return apiCall(name, {apiWord(unitName), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        ApiUnit unit;
        int rc = unit.open(unitName, session);
        if (rc == 0) {
            rc = unit.requireModel(QV_TYPE_QV600);
        }
        if (rc == 0) {
            rc = unit.initialize();
        }
        if (rc == 0) {
            rc = checkTuningRevision(unit);
        }
        if (rc == 0 && set) {
            rc = checkOnlineTuningParam(unit.get(), info);
        }
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<OnlineTuningParamConverter> conv(
            OnlineTuningParamConverter::create(unit.get(), info));
        return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
    });
}

int tuningCall(const char *name, bool set, const char *unitName, TuningParam *info) {
    return apiCall(name, {apiWord(unitName), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        // def_mode is checked before the unit is opened. With count 2 only a low byte of 0 or 1 is
        // accepted, so a def_mode of 2 gives 258.
        int rc = set ? checkDefault(info->def_mode, 2) : 0;
        if (rc != 0) {
            return rc;
        }
        ApiUnit unit;
        rc = unit.open(unitName, nullptr);
        if (rc == 0) {
            rc = unit.requireModel(QV_TYPE_QV600);
        }
        // Any type numbered above QV600, QV700 among them, is refused as an unsupported device.
        // TuningParamConverter::create only ever builds the QV600 form.
        if (rc == 0 && unit->getQVType() > QV_TYPE_QV600) {
            rc = apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                         unit->getQVType());
        }
        if (rc == 0) {
            rc = unit.initialize();
        }
        if (rc == 0) {
            rc = checkTuningRevision(unit);
        }
        // The reserved read-buffer mode goes into one page byte: a value it
        // cannot hold is refused, not cut.
        if (rc == 0 && set && info->def_mode == 0 && hasMultiStream(unit->getMicro(-1)) &&
            (info->reserve_rd_buf_mode < 0 || info->reserve_rd_buf_mode > kMaxByte)) {
            // The range is checked only for def_mode 0 on a multi-stream revision, the one case in
            // which the converter writes reserve_rd_buf_mode.
            rc = apiFail(QV_ERR_INVALID_PARAMETER,
                         "Outside the effective number(reserve_rd_buf_mode = %d)",
                         info->reserve_rd_buf_mode);
        }
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<TuningParamConverter> conv(TuningParamConverter::create(unit.get(), info));
        return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
    });
}

}  // namespace

// Get and set share one body. The bool chooses modeSense or modeSelect and decides whether the
// values are checked first.
int QV_GetOnlineTuningParam(const char *unit_name, QVSessionInfo *session,
                            OnlineTuningParam *info) {
    return onlineTuningCall("QV_GetOnlineTuningParam", false, unit_name, session, info);
}

int QV_SetOnlineTuningParam(const char *unit_name, QVSessionInfo *session,
                            OnlineTuningParam *info) {
    return onlineTuningCall("QV_SetOnlineTuningParam", true, unit_name, session, info);
}

// The tuning calls take no session: tuningCall opens the unit with a null one.
int QV_GetTuningParam(const char *unit_name, TuningParam *info) {
    return tuningCall("QV_GetTuningParam", false, unit_name, info);
}

int QV_SetTuningParam(const char *unit_name, TuningParam *info) {
    return tuningCall("QV_SetTuningParam", true, unit_name, info);
}
