// QV_GetKorrithPairInformation, QV_GetKorrithAsyncPairInformation,
// QV_GetKorrithAsyncOption and QV_SetKorrithAsyncOption: the Korrith pairs
// and options of a QV700 array through the converters of KorrithConverters.
#include <memory>

#include "brelmox/remotecopy.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/RevisionGates.h"
#include "features/copy/KorrithConverters.h"
#include "setup/ApiFrame.h"

namespace {

// The frame of every function: the caller's record (refused as NULL with
// nullText), the common steps -- the unit with the caller's session, QV700
// only ("Unsupported Device : device = %d"), a working controller and, for
// the asynchronous functions, the asynchronous feature of the function
// revision -- then body on the started unit.
template <class Info, class Body>
int korrithCall(const char *fn, const char *name, const QVSessionInfo *s, Info *info,
                const char *nullText, bool async, Body body) {
    return apiCall(fn, {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "%s", nullText);
        ApiUnit unit;
        int rc = unit.start(name, s, QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
        if (rc == 0 && async)
            rc = revCheck_KRS(unit.get(), true);
        return rc != 0 ? rc : body(unit);
    });
}

// Runs the converter: a read (modeSense) or a read-modify-write (modeSelect).
template <class Conv>
int run(ApiUnit &unit, Conv *made, bool read) {
    std::unique_ptr<Conv> conv(made);
    return read ? unit->modeSense(conv.get(), -1) : unit->modeSelect(conv.get(), -1);
}

}  // namespace

int QV_GetKorrithPairInformation(const char *name, const QVSessionInfo *s,
                                 KorrithPairInformation *Info) {
    return korrithCall(
        "QV_GetKorrithPairInformation", name, s, Info, "Invalid Parameter : Info = NULL", false,
        [&](ApiUnit &unit) {
            return run(unit, KorrithPairInformationConverter::create(unit.get(), Info), true);
        });
}

int QV_GetKorrithAsyncPairInformation(const char *name, const QVSessionInfo *s,
                                      KorrithAsyncPairInformation *info) {
    return korrithCall(
        "QV_GetKorrithAsyncPairInformation", name, s, info, "Invalid Parameter : info = NULL", true,
        [&](ApiUnit &unit) {
            return run(unit, KorrithAsyncPairInformationConverter::create(unit.get(), info), true);
        });
}

int QV_GetKorrithAsyncOption(const char *name, const QVSessionInfo *s, KorrithAsyncOption *info) {
    return korrithCall(
        "QV_GetKorrithAsyncOption", name, s, info, "Invalid Parameter : info = NULL", true,
        [&](ApiUnit &unit) {
            return run(
                unit, KorrithAsyncOptionConverter::create(unit.get(), info, QV_KORRITH_OPTION_READ),
                true);
        });
}

int QV_SetKorrithAsyncOption(const char *name, const QVSessionInfo *s, KorrithAsyncOption *info) {
    return korrithCall("QV_SetKorrithAsyncOption", name, s, info, "Invalid Parameter : info = NULL",
                       true, [&](ApiUnit &unit) {
                           const int rc = CheckArgument_KRSOption(unit.get(), info);
                           if (rc != 0)
                               return rc;
                           return run(unit,
                                      KorrithAsyncOptionConverter::create(unit.get(), info,
                                                                          QV_KORRITH_OPTION_WRITE),
                                      false);
                       });
}
