// iSCSI ports, iSNS servers, ping, targets, initiators and CHAP users: the records of their natives.
#ifndef BRELMOXJ_RECORDS_ISCSI_H
#define BRELMOXJ_RECORDS_ISCSI_H

#include "bridge/kit/Declare.h"

#include <brelmox/host.h>

// clang-format off
BRELMOXJ_RECORD(QViSCSIPortPortInfo, NotExamined,
    BJ(I32, port_valid), BJ(I32, set_valid), BJ(Text, ip_address), BJ(Text, subnet), BJ(Text, gateway), BJ(I32, port_num), BJ(Text, ether), BJ(I32, keep_alive_timer), BJ(I32, mtu), BJ(I32, set_status))
BRELMOXJ_RECORD(QViSCSIPortCTLInfo, NotExamined,
    BJ_SUB(Records, port, QViSCSIPortPortInfo))
BRELMOXJ_RECORD(QViSCSIPortInformation, NotExamined,
    BJ_SUB(Records, ctl, QViSCSIPortCTLInfo))
BRELMOXJ_RECORD(QViSNSPortInfo, NotExamined,
    BJ(I32, port_valid), BJ(I32, set_valid), BJ(I32, isns_use), BJ(Text, ip_address), BJ(I32, port_num))
BRELMOXJ_RECORD(QViSNSCTLInfo, NotExamined,
    BJ_SUB(Records, port, QViSNSPortInfo))
BRELMOXJ_RECORD(QViSNSInformation, NotExamined,
    BJ_SUB(Records, ctl, QViSNSCTLInfo))
BRELMOXJ_RECORD(QViSCSIPingPort, NotExamined,
    BJ(I32, port_valid), BJ(I32, request_valid), BJ(Text, ip_address), BJ(I32, status), BJ(I32, execute_count), BJ(I32, success_count), BJ(I32, schedule_count))
BRELMOXJ_RECORD(QViSCSIPingCTL, NotExamined,
    BJ_SUB(Records, port, QViSCSIPingPort))
BRELMOXJ_RECORD(QViSCSIPing, NotExamined,
    BJ_SUB(Records, ctl, QViSCSIPingCTL))
BRELMOXJ_RECORD(QViSCSITargetInfo, NotExamined,
    BJ(I32, target_valid), BJ(Text, target_name), BJ(Text, iscsi_name), BJ(I32, authmethod), BJ(I32, algorithm), BJ(I32, auth), BJ(Text, user_name), BJ(Text, secret))
BRELMOXJ_RECORD(QViSCSITargetPortInfo, NotExamined,
    BJ(I32, port_valid), BJ(I32, security), BJ(I32, target_max_count), BJ(I32, target_count), BJ_SUB(Records, target, QViSCSITargetInfo))
BRELMOXJ_RECORD(QViSCSITargetCTLInfo, NotExamined,
    BJ_SUB(Records, port, QViSCSITargetPortInfo))
BRELMOXJ_RECORD(QViSCSITargetInformationAll, NotExamined,
    BJ_SUB(Records, ctl, QViSCSITargetCTLInfo))
BRELMOXJ_RECORD(DeleteiSCSITarget, NotExamined,
    BJ(Ints, delete_target))
BRELMOXJ_RECORD(QViSCSIInitiatorInfo, NotExamined,
    BJ(I32, initiator_valid), BJ(I32, ctrl_flag), BJ(Text, initiator_name), BJ(Text, iscsi_name), BJ(Block, target_bitmap))
BRELMOXJ_RECORD(QViSCSIInitiatorPortInfo, NotExamined,
    BJ(I32, port_valid), BJ(I32, security), BJ(I32, initiator_max_count), BJ(I32, initiator_count), BJ_SUB(Records, initiator, QViSCSIInitiatorInfo))
BRELMOXJ_RECORD(QViSCSIInitiatorCTLInfo, NotExamined,
    BJ_SUB(Records, port, QViSCSIInitiatorPortInfo))
BRELMOXJ_RECORD(QViSCSIInitiatorInformationAll, NotExamined,
    BJ_SUB(Records, ctl, QViSCSIInitiatorCTLInfo))
BRELMOXJ_RECORD(QViSCSILoginInitiatorInfo, NotExamined,
    BJ(I32, initiator_valid), BJ(Text, iscsi_name))
BRELMOXJ_RECORD(QViSCSILoginInitiatorPortInfo, NotExamined,
    BJ(I32, port_valid), BJ(I32, initiator_max_count), BJ(I32, initiator_count), BJ_SUB(Records, initiator, QViSCSILoginInitiatorInfo))
BRELMOXJ_RECORD(QViSCSILoginInitiatorCTLInfo, NotExamined,
    BJ_SUB(Records, port, QViSCSILoginInitiatorPortInfo))
BRELMOXJ_RECORD(QViSCSILoginInitiatorInformationAll, NotExamined,
    BJ_SUB(Records, ctl, QViSCSILoginInitiatorCTLInfo))
BRELMOXJ_RECORD(QViSCSICHAPUserInfo, NotExamined,
    BJ(I32, user_valid), BJ(I32, ctrl_flag), BJ(Text, user_name), BJ(Text, secret), BJ(Block, target_bitmap))
BRELMOXJ_RECORD(QViSCSICHAPUserPortInfo, NotExamined,
    BJ(I32, port_valid), BJ(I32, security), BJ(I32, user_max_count), BJ(I32, user_count), BJ_SUB(Records, user, QViSCSICHAPUserInfo))
BRELMOXJ_RECORD(QViSCSICHAPUserCTLInfo, NotExamined,
    BJ_SUB(Records, port, QViSCSICHAPUserPortInfo))
BRELMOXJ_RECORD(QViSCSICHAPUserInformationAll, NotExamined,
    BJ_SUB(Records, ctl, QViSCSICHAPUserCTLInfo))
// clang-format on

#endif // BRELMOXJ_RECORDS_ISCSI_H
