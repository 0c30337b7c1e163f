// QV_GetTurboLU and QV_SetTurboLU (TurboLuConverter).
#include <memory>

#include "brelmox/maintenance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/volumes/TurboLuConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The first microprogram with Turbo LUs.
constexpr char kTurboLuRevision[] = "0404";

// The frame of both functions: the record, the unit (a set needs both
// controllers), a working controller, the revision, the reservations of a
// set, then the page exchange.
int runTurboLu(const char *name, const QVSessionInfo *s, TurboLu *info, bool set) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    ApiUnit unit;
    int rc = unit.open(name, s);
    if (rc == 0 && set && unit->getConfigure() == 0)
        rc = QV_ERR_UNSUPPORTED_CONFIG;
    if (rc == 0)
        rc = unit.initialize();
    if (rc == 0 && unit->versionCompare(kTurboLuRevision) < 0)
        rc = QV_ERR_UNSUPPORTED_MICRO;
    if (rc == 0 && set)
        rc = chkParam_TurboLu(unit.get(), info);
    if (rc != 0)
        return rc;
    std::unique_ptr<TurboLuConverter> conv(TurboLuConverter::create(
        unit.get(), info, set ? TurboLuConverter::kWrite : TurboLuConverter::kRead));
    return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
}

}  // namespace

int QV_GetTurboLU(const char *name, const QVSessionInfo *s, TurboLu *info) {
    return apiCall("QV_GetTurboLU", {apiWord(name), apiWord(s), apiWord(info)},
                   [&] { return runTurboLu(name, s, info, false); });
}

int QV_SetTurboLU(const char *name, const QVSessionInfo *s, TurboLu *info) {
    return apiCall("QV_SetTurboLU", {apiWord(name), apiWord(s), apiWord(info)},
                   [&] { return runTurboLu(name, s, info, true); });
}
