// WWN tables, fibre-channel ports, target IDs and command devices: the records of their natives.
#ifndef BRELMOXJ_RECORDS_FIBRE_PORTS_H
#define BRELMOXJ_RECORDS_FIBRE_PORTS_H

#include "bridge/kit/Declare.h"

#include <brelmox/fibre.h>
#include <brelmox/hostparams.h>

// clang-format off
BRELMOXJ_RECORD(WWNPermInfo, NotExamined,
    BJ(Text, node_name), BJ(Text, port_name), BJ(Block, lun_security_bitmap))
BRELMOXJ_RECORD(WWNPortInfo, NotExamined,
    BJ(I32, lun_security), BJ(I32, permission_count), BJ(I32, security_chk_lv), BJ_SUB(Records, permission, WWNPermInfo))
BRELMOXJ_RECORD(WWNCtlInfo, NotExamined,
    BJ_SUB(Records, port, WWNPortInfo))
BRELMOXJ_RECORD(WWNInformation, NotExamined,
    BJ_SUB(Records, ctl, WWNCtlInfo))
BRELMOXJ_RECORD(WWNHostInfo, NotExamined,
    BJ(Text, node_name), BJ(Text, port_name), BJ(U8, hostflag), BJ(I32, hg_number), BJ(Text, wname))
BRELMOXJ_RECORD(WWNHGPortInfo, NotExamined,
    BJ(U8, security), BJ(I32, wwn_count), BJ_SUB(Records, wwn, WWNHostInfo))
BRELMOXJ_RECORD(WWNHGCtlInfo, NotExamined,
    BJ_SUB(Records, port, WWNHGPortInfo))
BRELMOXJ_RECORD(WWNHGInformation, NotExamined,
    BJ_SUB(Records, ctl, WWNHGCtlInfo))
BRELMOXJ_RECORD(FibreInformationConnector, NotExamined,
    BJ(I32, topology_ref))
BRELMOXJ_RECORD(FibreInformationPort, NotExamined,
    BJ(Text, node_name), BJ(Text, port_name), BJ(Text, n_port_id), BJ(Text, get_address), BJ(U8, frame_size), BJ(U8, if_board), BJ(U8, support_speed), BJ(U8, set_speed), BJ(U8, refer_speed), BJ(I32, connect_valid), BJ_SUB(Records, connect, FibreInformationConnector))
BRELMOXJ_RECORD(FibreInformationSfc, NotExamined,
    BJ(Text, biu), BJ(Text, sequence), BJ(Text, oper_firmware), BJ(Text, post_firmware), BJ(Text, endec), BJ(Text, fc_ph))
BRELMOXJ_RECORD(FibreInformationPermission, NotExamined,
    BJ(Text, node_name), BJ(Text, port_name), BJ(Text, n_port_id), BJ(Block, lun_security_bitmap))
BRELMOXJ_RECORD(FibreInformationSecurity, NotExamined,
    BJ(S8, access_guard), BJ(S8, all_lun_security), BJ(I32, permission_count), BJ(I32, security_chk_lv), BJ_SUB(Records, permission, FibreInformationPermission))
BRELMOXJ_RECORD(FibreInformation, NotExamined,
    BJ(I32, port_valid), BJ(Ints, topology), BJ(Ints, topology_ref), BJ_SUB(Records, port, FibreInformationPort), BJ_SUB(Records, sfc, FibreInformationSfc), BJ_SUB(Records, security, FibreInformationSecurity), BJ(Text, product_number))
BRELMOXJ_RECORD(TargetLunList, NotExamined,
    BJ(Block, lun))
BRELMOXJ_RECORD(TargetConfig, NotExamined,
    BJ(S8, single), BJ(Block, multi), BJ_SUB(Records, mapping, TargetLunList))
BRELMOXJ_RECORD(TargetId, NotExamined,
    BJ(I32, ctrl_flag), BJ(I32, target_id_mode), BJ_SUB(Records, target_config, TargetConfig))
BRELMOXJ_RECORD(CmdDevInfo, NotExamined,
    BJ(I32, cmd_valid), BJ(I32, set_valid), BJ(I32, cmd_lu), BJ(I32, rm_security))
BRELMOXJ_RECORD(CommandDevice, NotExamined,
    BJ(I32, mode), BJ(Ints, valid), BJ(Ints, lu), BJ(Ints, security), BJ(Text, sequence_no), BJ(I32, cmd_count), BJ_SUB(Records, cmddev, CmdDevInfo))
// clang-format on

#endif // BRELMOXJ_RECORDS_FIBRE_PORTS_H
