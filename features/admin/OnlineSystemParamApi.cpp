// QV_GetOnlineSystemParam and QV_SetOnlineSystemParam: the online system
// parameters of a QV600-family or QV700 array through
// OnlineSystemParamConverter.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/admin/OnlineSystemParamConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Least revision of a QV600-family array for page 3E/39.
constexpr const char kQV600Revision[] = "0652";
// Caps how much of web_title the error message prints, since a full 32-character title field need
// not end in a terminator.
constexpr int kWebTitleShown = 32;

// Shared body of the get and set entry points. It rejects a null record and, on a set only, a web
// title holding a backslash, apostrophe or double quote, both before the unit is opened. It then
// opens, model-checks and initializes the unit, stopping at the first nonzero code. It applies the
// revision gate, builds the model's converter and runs a mode select for a set or a mode sense for
// a get.
int onlineSystemParamCall(const char *name, bool set, const char *unitName, QVSessionInfo *session,
                          OnlineSystemParam *info) {
    return apiCall(name, {apiWord(unitName), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        // A get overwrites the record, so only a set has a title worth checking.
        if (set && OnlineSystemParamConverter::checkWebTitle(info->web_title) != 0) {
            return apiFail(QV_ERR_BAD_WEB_TITLE, "Invalid Parameter : web_title = %.*s",
                           kWebTitleShown, info->web_title);
        }
        ApiUnit unit;
        int rc = unit.open(unitName, session);
        if (rc == 0) {
            rc = unit.requireModel(QV_TYPE_QV600);
        }
        if (rc == 0) {
            rc = unit.initialize();
        }
        if (rc != 0) {
            return rc;
        }
        // Only QV600-type units are held to the revision gate; other models pass straight through.
        if (unit->getQVType() == QV_TYPE_QV600 && unit->versionCompare(kQV600Revision) < 0) {
            return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                           unit->getMicro(-1));
        }
        // The unique_ptr deletes the converter on every return from the lambda.
        std::unique_ptr<OnlineSystemParamConverter> conv(
            OnlineSystemParamConverter::create(unit.get(), info));
        return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
    });
}

}  // namespace

int QV_GetOnlineSystemParam(const char *unit_name, QVSessionInfo *session,
                            OnlineSystemParam *info) {
    return onlineSystemParamCall("QV_GetOnlineSystemParam", false, unit_name, session, info);
}

int QV_SetOnlineSystemParam(const char *unit_name, QVSessionInfo *session,
                            OnlineSystemParam *info) {
    return onlineSystemParamCall("QV_SetOnlineSystemParam", true, unit_name, session, info);
}
