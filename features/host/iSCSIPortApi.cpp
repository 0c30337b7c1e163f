// QV_GetiSCSIPortInformation and QV_SetiSCSIPortInformation: the network
// settings of the iSCSI ports through QViSCSIPortInformationConverter.
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "features/host/QViSCSIPortInformationConverter.h"
#include "features/host/iSCSIRequest.h"

int QV_GetiSCSIPortInformation(const char *unit_name, QVSessionInfo *session,
                               QViSCSIPortInformation *info) {
    // allPortsCall does not clear info, unlike readAllCall. The record is written only by
    // getQViSCSIPortInformation, after every gate has passed.
    return iscsi::allPortsCall("QV_GetiSCSIPortInformation", unit_name, session, info,
                               [&](Unit *unit) { return getQViSCSIPortInformation(unit, info); });
}

int QV_SetiSCSIPortInformation(const char *unit_name, QVSessionInfo *session,
                               QViSCSIPortInformation *info) {
    return iscsi::allPortsCall("QV_SetiSCSIPortInformation", unit_name, session, info,
                               [&](Unit *unit) {
                                   // The argument check runs after the iSCSI gate and the any-port
                                   // check, not between QV_Initialize and the gate as in the
                                   // one-port writes. A failing code returns before any converter
                                   // is made.
                                   int rc = CheckArgument(unit, info);
                                   if (rc != 0) {
                                       return rc;
                                   }
                                   std::unique_ptr<QViSCSIPortInformationConverter> conv(
                                       QViSCSIPortInformationConverter::create(unit, info));
                                   // The converter is deleted by unique_ptr when modeSelect
                                   // returns, whatever code it gives.
                                   return unit->modeSelect(conv.get(), -1);
                               });
}
