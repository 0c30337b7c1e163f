// QV_GetHGParameterID and QV_GetHGParameterList: the host-group parameter
// vocabulary and recommended settings of the array's model. The QV600 models
// use the tables as they are and exchange nothing with the array; the QV700
// models filter the rows by the array's function-revision bitmap, read by
// QV_Initialize.
#include "brelmox/hostparams.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "features/host/HGParameterTables.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

// The unit of the call: a model before QV600 is 279 (without a message); on
// QV700 the controller is chosen and its bitmap read.
template <typename Fill>
int withUnit(const char *name, const QVSessionInfo *session, Fill &&fill) {
    ApiUnit unit;
    int rc = unit.open(name, session);
    if (rc != 0) {
        return rc;
    }
    if (unit->getQVType() <= QV_TYPE_RE500) {
        return QV_ERR_UNSUPPORTED_DEVICE;
    }
    const bool qv700 = unit->getQVType() == QV_TYPE_QV700;
    if (qv700 && (rc = unit.initialize(-1)) != 0) {
        return rc;
    }
    return fill(unit.get(), qv700);
}

}  // namespace

int QV_GetHGParameterID(const char *name, const QVSessionInfo *session, int language,
                        HGParameterID *info) {
    return apiCall("QV_GetHGParameterID",
                   {apiWord(name), apiWord(session), apiWord(language), apiWord(info)}, [&] {
                       if (info == nullptr || language < 0 || language > 2) {
                           return QV_ERR_INVALID_PARAMETER;
                       }
                       return withUnit(name, session, [&](Unit *unit, bool qv700) {
                           return qv700 ? setParamID_qv700(unit, language, info)
                                        : setParamID(language, info);
                       });
                   });
}

int QV_GetHGParameterList(const char *name, const QVSessionInfo *session, HGParameterList *info) {
    return apiCall("QV_GetHGParameterList", {apiWord(name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return QV_ERR_INVALID_PARAMETER;
        }
        return withUnit(name, session, [&](Unit *unit, bool qv700) {
            return qv700 ? setHGOptList_qv700(unit, info) : setHGOptList(info);
        });
    });
}
