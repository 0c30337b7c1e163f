// QV_GetiSCSICHAPUserInformationAll and QV_SetiSCSICHAPUserInformation: the
// CHAP users of the iSCSI ports. The entry line shows the record's address
// only, never a secret.
#include <memory>

#include "brelmox/host.h"
#include "core/unit/Unit.h"
#include "features/host/QViSCSICHAPUserConverter.h"
#include "features/host/iSCSISlotRequest.h"

int QV_GetiSCSICHAPUserInformationAll(const char *unit_name, QVSessionInfo *session,
                                      QViSCSICHAPUserInformationAll *info) {
    // The work lambda fills the whole record through getQViSCSICHAPUserInformationAll; the rest of
    // the call handling is left to readAllCall.
    return iscsislots::readAllCall(
        "QV_GetiSCSICHAPUserInformationAll", unit_name, session, info,
        [&](Unit *unit) { return getQViSCSICHAPUserInformationAll(unit, info); });
}

int QV_SetiSCSICHAPUserInformation(const char *unit_name, QVSessionInfo *session, int ctl, int port,
                                   QViSCSICHAPUserPortInfo *info) {
    // CheckParameter_CHAPUserInformation is passed as its own lambda, apart from the write. The
    // write lambda builds a converter for the one ctl/port, sends it with modeSelect, and the
    // unique_ptr deletes it when the lambda returns.
    return iscsislots::onePortCall(
        "QV_SetiSCSICHAPUserInformation", unit_name, session, ctl, port, info,
        [&](Unit *unit) { return CheckParameter_CHAPUserInformation(unit, ctl, port, info); },
        [&](Unit *unit) {
            std::unique_ptr<QViSCSICHAPUserInfomationConverter> conv(
                QViSCSICHAPUserInfomationConverter::create(unit, ctl, port, info));
            return unit->modeSelect(conv.get(), -1);
        });
}
