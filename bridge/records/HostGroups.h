// Host groups, their options and the LU mapping: the records of their natives.
#ifndef BRELMOXJ_RECORDS_HOST_GROUPS_H
#define BRELMOXJ_RECORDS_HOST_GROUPS_H

#include "bridge/kit/Declare.h"

#include <brelmox/host.h>

// clang-format off
BRELMOXJ_RECORD(HGInfo, NotExamined,
    BJ(U8, valid), BJ(Text, hgname))
BRELMOXJ_RECORD(HGPortInfo, NotExamined,
    BJ(U8, security), BJ_SUB(Records, hg, HGInfo))
BRELMOXJ_RECORD(HGCtlInfo, NotExamined,
    BJ_SUB(Records, port, HGPortInfo))
BRELMOXJ_RECORD(HGList, NotExamined,
    BJ_SUB(Records, ctl, HGCtlInfo))
BRELMOXJ_RECORD(HGConfig, NotExamined,
    BJ(Text, hgname))
BRELMOXJ_RECORD(DeleteHGPortList, NotExamined,
    BJ(Block, hg))
BRELMOXJ_RECORD(DeleteHGCtlList, NotExamined,
    BJ_SUB(Records, port, DeleteHGPortList))
BRELMOXJ_RECORD(DeleteHGList, NotExamined,
    BJ_SUB(Records, ctl, DeleteHGCtlList))
BRELMOXJ_RECORD(InitHGPortList, NotExamined,
    BJ(Block, hg))
BRELMOXJ_RECORD(InitHGCtlList, NotExamined,
    BJ_SUB(Records, port, InitHGPortList))
BRELMOXJ_RECORD(InitHGList, NotExamined,
    BJ_SUB(Records, ctl, InitHGCtlList))
BRELMOXJ_RECORD(HGOptionValidIndex, NotExamined,
    BJ(I32, option_valid_index), BJ(Ints, option2_valid_index), BJ(I32, option3_valid_index))
BRELMOXJ_RECORD(HGOptionInfo, NotExamined,
    BJ(I32, option), BJ(Ints, option2), BJ(I32, option3), BJ(I32, platform_id), BJ(I32, alternate_path_id), BJ(I32, failover_id), BJ(I32, special_mode_id))
BRELMOXJ_RECORD(HGOptionPortInfo, NotExamined,
    BJ(U8, security), BJ(I32, hg_tg_max_count), BJ_SUB(Records, hg, HGOptionInfo))
BRELMOXJ_RECORD(HGOptionCtlInfo, NotExamined,
    BJ_SUB(Records, port, HGOptionPortInfo))
BRELMOXJ_RECORD(HGOption, NotExamined,
    BJ_SUB(Nested, support_index, HGOptionValidIndex), BJ_SUB(Nested, valid_index, HGOptionValidIndex), BJ_SUB(Records, ctl, HGOptionCtlInfo))
BRELMOXJ_RECORD(PortOptionValidIndex, NotExamined,
    BJ(I32, lip_mode_valid_index), BJ(I32, port_common_opt_valid_index))
BRELMOXJ_RECORD(PortOptionCtlInfo, NotExamined,
    BJ(Ints, lip_mode), BJ(Ints, port_common_opt))
BRELMOXJ_RECORD(PortOption, NotExamined,
    BJ_SUB(Nested, support_index, PortOptionValidIndex), BJ_SUB(Nested, valid_index, PortOptionValidIndex), BJ_SUB(Records, ctl, PortOptionCtlInfo))
BRELMOXJ_RECORD(LuMappingHGInfo, NotExamined,
    BJ(Ints, lu))
BRELMOXJ_RECORD(LuMappingPortInfo, NotExamined,
    BJ(U8, security), BJ(I32, hg_tg_max_count), BJ_SUB(Records, hg, LuMappingHGInfo))
BRELMOXJ_RECORD(LuMappingCtlInfo, NotExamined,
    BJ_SUB(Records, port, LuMappingPortInfo))
BRELMOXJ_RECORD(LuMapping, NotExamined,
    BJ(I32, ctrl_flag), BJ(I32, mapping_mode), BJ_SUB(Records, ctl, LuMappingCtlInfo))
BRELMOXJ_RECORD(MappingGuardList, NotExamined,
    BJ(Block, lumap_guard))
// clang-format on

#endif // BRELMOXJ_RECORDS_HOST_GROUPS_H
