// QV_GetiSNSInformation, QV_SetiSNSInformation, QV_RequestiSCSIPing and
// QV_GetiSCSIPingStatus: the iSNS settings and the ping test of the iSCSI
// ports through their converters.
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "features/host/iSCSIRequest.h"
#include "features/host/iSNSPingConverters.h"

int QV_GetiSNSInformation(const char *unit_name, QVSessionInfo *session, QViSNSInformation *info) {
    // The lambda runs with the unit that iscsi::allPortsCall supplies, and its result is the one
    // passed back.
    return iscsi::allPortsCall("QV_GetiSNSInformation", unit_name, session, info,
                               [&](Unit *unit) { return getQViSNSInformation(unit, info); });
}

int QV_SetiSNSInformation(const char *unit_name, QVSessionInfo *session, QViSNSInformation *info) {
    return iscsi::allPortsCall("QV_SetiSNSInformation", unit_name, session, info, [&](Unit *unit) {
        // The record is checked before any converter exists, so a refused record never reaches
        // modeSelect.
        int rc = CheckArgument_iSNS(unit, info);
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<QViSNSInformationConverter> conv(
            QViSNSInformationConverter::create(unit, info));
        // The converter writes the record's flagged ports into the page for modeSelect; conv
        // deletes it when the lambda returns.
        return unit->modeSelect(conv.get(), -1);
    });
}

int QV_RequestiSCSIPing(const char *unit_name, QVSessionInfo *session, QViSCSIPing *info) {
    return iscsi::allPortsCall("QV_RequestiSCSIPing", unit_name, session, info, [&](Unit *unit) {
        // A ping is requested by writing the page with the flagged addresses; the checks come
        // first, as in the iSNS write.
        int rc = CheckArgument_Ping(unit, info);
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<QViSCSIPingConverter> conv(QViSCSIPingConverter::create(unit, info));
        return unit->modeSelect(conv.get(), -1);
    });
}

int QV_GetiSCSIPingStatus(const char *unit_name, QVSessionInfo *session, QViSCSIPing *info) {
    return iscsi::allPortsCall("QV_GetiSCSIPingStatus", unit_name, session, info, [&](Unit *unit) {
        // The status is read through the same converter class that requests the ping, so info is
        // cleared and refilled from the page, including its request_valid fields.
        std::unique_ptr<QViSCSIPingConverter> conv(QViSCSIPingConverter::create(unit, info));
        return unit->modeSense(conv.get(), -1);
    });
}
