// QV_GetiSCSIInitiatorInformationAll, QV_SetiSCSIInitiatortInformation and
// QV_GetiSCSILoginInitiatorInformationAll: the registered and logged-in
// initiators of the iSCSI ports.
#include <memory>

#include "brelmox/host.h"
#include "core/unit/Unit.h"
#include "features/host/QViSCSIInitiatorConverter.h"
#include "features/host/iSCSISlotRequest.h"

int QV_GetiSCSIInitiatorInformationAll(const char *unit_name, QVSessionInfo *session,
                                       QViSCSIInitiatorInformationAll *info) {
    // readAllCall clears info once it is known to be non-null and before the unit starts, so a
    // call that fails at a later step leaves the caller a zeroed record.
    return iscsislots::readAllCall(
        "QV_GetiSCSIInitiatorInformationAll", unit_name, session, info,
        [&](Unit *unit) { return getQViSCSIInitiatorInformationAll(unit, info); });
}

int QV_GetiSCSILoginInitiatorInformationAll(const char *unit_name, QVSessionInfo *session,
                                            QViSCSILoginInitiatorInformationAll *info) {
    // The login list is read through the same frame, so it is cleared and gated in the same order
    // as the registered list.
    return iscsislots::readAllCall(
        "QV_GetiSCSILoginInitiatorInformationAll", unit_name, session, info,
        [&](Unit *unit) { return getQViSCSILoginInitiatorInformationAll(unit, info); });
}

int QV_SetiSCSIInitiatortInformation(const char *unit_name, QVSessionInfo *session, int ctl,
                                     int port, QViSCSIInitiatorPortInfo *info) {
    // The checks trim nicknames in a private copy: the caller's record is
    // never changed.
    std::unique_ptr<QViSCSIInitiatorPortInfo> copy;
    // onePortCall runs the first lambda after QV_Initialize and the second only when that lambda,
    // the iSCSI gate and the port check all give 0. copy is therefore always set before the write
    // lambda reads it.
    return iscsislots::onePortCall(
        "QV_SetiSCSIInitiatortInformation", unit_name, session, ctl, port, info,
        [&](Unit *unit) {
            // The copy is taken inside the check, after the unit has started. The checks trim the
            // nicknames in it, and the write below sends that trimmed copy, not the caller's info.
            copy.reset(new QViSCSIInitiatorPortInfo(*info));
            return CheckParameter_InitiatorInformation(unit, ctl, port, copy.get());
        },
        [&](Unit *unit) {
            std::unique_ptr<QViSCSIInitiatorInfomationConverter> conv(
                QViSCSIInitiatorInfomationConverter::create(unit, ctl, port, copy.get()));
            // The converter is deleted by unique_ptr when modeSelect returns, whatever code it
            // gives.
            return unit->modeSelect(conv.get(), -1);
        });
}
