// QV_GetiSCSITargetInformationAll, QV_CreateiSCSITarget, QV_ChangeiSCSITarget,
// QV_DeleteiSCSITarget, QV_InitiSCSITarget and QV_ChangeiSCSITargetSecurity:
// the targets of the iSCSI ports through QViSCSITargetConverter.
#include <cstring>
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "core/foundation/ModelTable.h"
#include "core/foundation/Scramble.h"
#include "features/host/QViSCSITargetConverter.h"
#include "features/host/iSCSIRequest.h"

namespace {

// This message, with lowercase "ctl" and "port", is what startOnePort passes to requirePort for
// each one-port function in this file.
constexpr char kNotISCSIPort[] = "Not iSCSI Port : ctl = %d, port = %d";

// The function's private copy of the caller's target, so that trimming never
// changes the caller's record; it holds the secret and is wiped when it goes.
struct TargetCopy {
    // The whole record is copied byte for byte, secret included.
    explicit TargetCopy(const QViSCSITargetInfo &from) { std::memcpy(&rec, &from, sizeof rec); }
    // The destructor wipes the copy's secret, so it is cleared when defineTarget's work lambda
    // returns, after the write.
    ~TargetCopy() { wipeSecret(&rec, sizeof rec); }
    // Copying is deleted, so the secret lives in exactly one TargetCopy and is wiped once.
    TargetCopy(const TargetCopy &) = delete;
    TargetCopy &operator=(const TargetCopy &) = delete;
    QViSCSITargetInfo rec;
};

// Runs conv's write on the unit.
int select(Unit *unit, QViSCSITargetConverter *made) {
    // select takes ownership of made and deletes it when modeSelect returns, whatever code it
    // gives.
    std::unique_ptr<QViSCSITargetConverter> conv(made);
    return unit->modeSelect(conv.get(), -1);
}

// Steps 3 to 7 and the port check of a function on one port; check runs
// between QV_Initialize and the iSCSI gate.
template <typename Check>
int startOnePort(ApiUnit &unit, const char *name, QVSessionInfo *session, int ctl, int port,
                 Check &&check) {
    // Order: the unit steps, then check, then the iSCSI gate, then the port check. An argument
    // error found by check is reported ahead of a gate or port refusal.
    int rc = iscsi::startUnit(unit, name, session);
    if (rc == 0) {
        rc = check(unit.get());
    }
    if (rc == 0) {
        rc = iscsi::requireFunction(unit.get());
    }
    if (rc == 0) {
        rc = iscsi::requirePort(unit.get(), ctl, port, kNotISCSIPort);
    }
    return rc;
}

// QV_CreateiSCSITarget and QV_ChangeiSCSITarget.
int defineTarget(const char *fn, bool create, const char *unitName, QVSessionInfo *session, int ctl,
                 int port, int target, QViSCSITargetInfo *info) {
    return apiCall(fn,
                   {apiWord(unitName), apiWord(session), apiWord(ctl), apiWord(port),
                    apiWord(target), apiWord(info)},
                   [&] {
                       if (info == nullptr) {
                           return iscsi::refuseNullInfo();
                       }
                       ApiUnit unit;
                       std::unique_ptr<TargetCopy> copy;
                       // The copy is made only inside check, which runs after startUnit succeeds.
                       // If startUnit fails, rc is nonzero and the function returns before
                       // copy->rec is read.
                       int rc = startOnePort(unit, unitName, session, ctl, port, [&](Unit *u) {
                           copy.reset(new TargetCopy(*info));
                           // Create and change share this check. It is given the controller, port
                           // and target number but not the record.
                           return CheckParameter_createTarget(u, ctl, port, target);
                       });
                       if (rc != 0) {
                           return rc;
                       }
                       // create selects createTgCreate, otherwise createTgChange. Both converters
                       // are given the private copy, never the caller's info.
                       return select(unit.get(),
                                     create ? QViSCSITargetConverter::createTgCreate(
                                                  unit.get(), ctl, port, target, &copy->rec)
                                            : QViSCSITargetConverter::createTgChange(
                                                  unit.get(), ctl, port, target, &copy->rec));
                   });
}

}  // namespace

int QV_GetiSCSITargetInformationAll(const char *unit_name, QVSessionInfo *session,
                                    QViSCSITargetInformationAll *info) {
    return apiCall("QV_GetiSCSITargetInformationAll",
                   {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
                       if (info == nullptr) {
                           return iscsi::refuseNullInfo();
                       }
                       // The record is cleared after the null check and before the unit starts, so
                       // any failure after that returns zeros.
                       std::memset(info, 0, sizeof *info);
                       ApiUnit unit;
                       int rc = iscsi::startUnit(unit, unit_name, session);
                       if (rc == 0) {
                           rc = iscsi::requireFunction(unit.get());
                       }
                       if (rc == 0) {
                           rc = iscsi::requireAnyPort(unit.get());
                       }
                       return rc != 0 ? rc : getQViSCSITargetInformationAll(unit.get(), info);
                   });
}

int QV_CreateiSCSITarget(const char *unit_name, QVSessionInfo *session, int ctl, int port,
                         int target, QViSCSITargetInfo *info) {
    return defineTarget("QV_CreateiSCSITarget", true, unit_name, session, ctl, port, target, info);
}

int QV_ChangeiSCSITarget(const char *unit_name, QVSessionInfo *session, int ctl, int port,
                         int target, QViSCSITargetInfo *info) {
    return defineTarget("QV_ChangeiSCSITarget", false, unit_name, session, ctl, port, target, info);
}

int QV_DeleteiSCSITarget(const char *unit_name, QVSessionInfo *session, int ctl, int port,
                         DeleteiSCSITarget *info) {
    return apiCall(
        "QV_DeleteiSCSITarget",
        {apiWord(unit_name), apiWord(session), apiWord(ctl), apiWord(port), apiWord(info)}, [&] {
            if (info == nullptr) {
                return iscsi::refuseNullInfo();
            }
            ApiUnit unit;
            int rc = startOnePort(unit, unit_name, session, ctl, port, [&](Unit *u) {
                // Delete makes no copy: the caller's record goes straight to the check and to the
                // converter.
                return CheckParameter_deleteTarget(u, ctl, port, info);
            });
            return rc != 0 ? rc
                           : select(unit.get(), QViSCSITargetConverter::createTgDelete(
                                                    unit.get(), ctl, port, info));
        });
}

int QV_InitiSCSITarget(const char *unit_name, QVSessionInfo *session, int ctl, int port) {
    return apiCall(
        "QV_InitiSCSITarget", {apiWord(unit_name), apiWord(session), apiWord(ctl), apiWord(port)},
        [&] {
            // The controller and port are checked before any unit is opened, so bad values are
            // refused without contacting the unit.
            int rc = CheckParameter_CTL_Port(ctl, port);
            if (rc != 0) {
                return rc;
            }
            ApiUnit unit;
            // This function has no argument check between QV_Initialize and the gate, so the
            // lambda passes with 0.
            rc = startOnePort(unit, unit_name, session, ctl, port, [](Unit *) { return 0; });
            return rc != 0 ? rc
                           : select(unit.get(),
                                    QViSCSITargetConverter::createTgInit(unit.get(), ctl, port));
        });
}

int QV_ChangeiSCSITargetSecurity(const char *unit_name, QVSessionInfo *session, int ctl, int port,
                                 int security) {
    return apiCall(
        "QV_ChangeiSCSITargetSecurity",
        {apiWord(unit_name), apiWord(session), apiWord(ctl), apiWord(port), apiWord(security)},
        [&] {
            // The same unsigned value is checked and then handed to the converter.
            const unsigned int value = static_cast<unsigned int>(security);
            // The value is checked with the controller and port before the unit is opened, so a
            // bad value never reaches the unit.
            int rc = CheckParameter_TargetSecurity(ctl, port, value);
            if (rc != 0) {
                return rc;
            }
            ApiUnit unit;
            rc = startOnePort(unit, unit_name, session, ctl, port, [](Unit *) { return 0; });
            return rc != 0 ? rc
                           : select(unit.get(), QViSCSITargetConverter::createTgSecurity(
                                                    unit.get(), ctl, port, value));
        });
}
