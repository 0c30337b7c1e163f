// QV_GetKorrithPairInformation, QV_GetKorrithAsyncPairInformation,
// QV_GetKorrithAsyncOption and QV_SetKorrithAsyncOption: the Korrith pairs
// and options of a QV700 array through the converters of KorrithConverters.
#include <memory>

#include "brelmox/remotecopy.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/ApiFrame.h"
#include "core/unit/RevisionGates.h"
#include "features/copy/KorrithConverters.h"

namespace {

// The common steps: the unit with the caller's session, QV700 only
// ("Unsupported Device : device = %d"), a working controller and, for the
// asynchronous functions, the asynchronous feature of the function revision.
int startKorrith(ApiUnit &unit, const char *name, const QVSessionInfo *s, bool async) {
    int rc = unit.start(name, s, QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
    if (rc == 0 && async)
        rc = revCheck_KRS(unit.get(), true);
    return rc;
}

}  // namespace

int QV_GetKorrithPairInformation(const char *name, const QVSessionInfo *s,
                                 KorrithPairInformation *Info) {
    return apiCall("QV_GetKorrithPairInformation", {apiWord(name), apiWord(s), apiWord(Info)}, [&] {
        if (Info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
        ApiUnit unit;
        const int rc = startKorrith(unit, name, s, false);
        if (rc != 0)
            return rc;
        std::unique_ptr<KorrithPairInformationConverter> conv(
            KorrithPairInformationConverter::create(unit.get(), Info));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_GetKorrithAsyncPairInformation(const char *name, const QVSessionInfo *s,
                                      KorrithAsyncPairInformation *info) {
    return apiCall(
        "QV_GetKorrithAsyncPairInformation", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
            if (info == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            ApiUnit unit;
            const int rc = startKorrith(unit, name, s, true);
            if (rc != 0)
                return rc;
            std::unique_ptr<KorrithAsyncPairInformationConverter> conv(
                KorrithAsyncPairInformationConverter::create(unit.get(), info));
            return unit->modeSense(conv.get(), -1);
        });
}

int QV_GetKorrithAsyncOption(const char *name, const QVSessionInfo *s, KorrithAsyncOption *info) {
    return apiCall("QV_GetKorrithAsyncOption", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        const int rc = startKorrith(unit, name, s, true);
        if (rc != 0)
            return rc;
        std::unique_ptr<KorrithAsyncOptionConverter> conv(
            KorrithAsyncOptionConverter::create(unit.get(), info, QV_KORRITH_OPTION_READ));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SetKorrithAsyncOption(const char *name, const QVSessionInfo *s, KorrithAsyncOption *info) {
    return apiCall("QV_SetKorrithAsyncOption", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        int rc = startKorrith(unit, name, s, true);
        if (rc == 0)
            rc = CheckArgument_KRSOption(unit.get(), info);
        if (rc != 0)
            return rc;
        std::unique_ptr<KorrithAsyncOptionConverter> conv(
            KorrithAsyncOptionConverter::create(unit.get(), info, QV_KORRITH_OPTION_WRITE));
        return unit->modeSelect(conv.get(), -1);
    });
}
