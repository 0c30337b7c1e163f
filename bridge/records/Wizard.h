// The setup wizard, its target-ID tables, the current wizard settings and the LU
// wizard's text: the records of their natives.
#ifndef BRELMOXJ_RECORDS_WIZARD_H
#define BRELMOXJ_RECORDS_WIZARD_H

#include "bridge/kit/Declare.h"

#include <brelmox/hostparams.h>
#include <brelmox/volumes.h>
#include <brelmox/wizard.h>

namespace brelmoxj::wizard {
// The wizard's target-ID tables are the core's TargetId family (WZTargetId is a
// typedef of TargetId); these types of the same layout give them declarations of
// their own Java classes. A pointer to one is a pointer to the core's record.
struct WZTargetLunList : ::TargetLunList {};
struct WZTargetConfig : ::TargetConfig {};
struct WZTargetId : ::TargetId {};
static_assert(sizeof(WZTargetLunList) == sizeof(::TargetLunList) && sizeof(WZTargetConfig) == sizeof(::TargetConfig) &&
                  sizeof(WZTargetId) == sizeof(::TargetId),
              "the wizard's target-ID types keep the core's layout");
} // namespace brelmoxj::wizard

// clang-format off
BRELMOXJ_RECORD_OF(WZTargetLunList, ::brelmoxj::wizard::WZTargetLunList, NotExamined,
    BJ(Block, lun))
BRELMOXJ_RECORD_OF(WZTargetConfig, ::brelmoxj::wizard::WZTargetConfig, NotExamined,
    BJ(S8, single), BJ(Block, multi), BJ_SUB(Records, mapping, WZTargetLunList))
BRELMOXJ_RECORD_OF(WZTargetId, ::brelmoxj::wizard::WZTargetId, NotExamined,
    BJ(I32, ctrl_flag), BJ(I32, target_id_mode), BJ_SUB(Records, target_config, WZTargetConfig))

// id_taking_over sits between port_d_ctl and port_cnnct_mode1 in the core record: a
// bridge without it would shift every later field.
BRELMOXJ_RECORD(WZDualConfig, NotExamined,
    BJ(I32, startup_attr), BJ(I32, data_share), BJ(I32, spare_disk), BJ(I32, connection_mode), BJ(Text, serial),
    BJ(SmallInts, port_d_ctl), BJ(I32, id_taking_over), BJ(Ints, port_cnnct_mode1), BJ(Ints, port_cnnct_mode2),
    BJ(I32, delay_time), BJ(I32, hp2_support), BJ(I32, add_bat_unit))
BRELMOXJ_RECORD(WZDriveCapacity, NotExamined,
    BJ(Ints, row), BJ(I32, spare))
BRELMOXJ_RECORD(WZOption, NotExamined,
    BJ(I32, common), BJ(I32, scsi), BJ(I32, fibre))
BRELMOXJ_RECORD(WZEnhancedOption, NotExamined,
    BJ(I32, common), BJ(I32, scsi), BJ(I32, fibre))
BRELMOXJ_RECORD(WZPortOption, NotExamined,
    BJ(I32, common), BJ(I32, scsi), BJ(I32, fibre))
BRELMOXJ_RECORD(WZModeParam, NotExamined,
    BJ(I32, striping), BJ(I32, buzzer), BJ(I32, lu_size_report), BJ(I32, reset), BJ(I32, failures))
BRELMOXJ_RECORD(WZInquiry, NotExamined,
    BJ(I32, command_que), BJ(I32, ansi_version), BJ(I32, cache_mode), BJ(Text, vendor), BJ(Text, product),
    BJ(Text, rom_micro), BJ(Text, ram_micro), BJ(Text, web_title), BJ(I32, link_separation))
BRELMOXJ_RECORD(WZPortType, NotExamined,
    BJ(I32, port_type), BJ(Ints, port_mode), BJ_SUB(Records, port_option, WZPortOption))
BRELMOXJ_RECORD(WZRomResponse, NotExamined,
    BJ(I32, mode), BJ(Ints, port_save_data))
BRELMOXJ_RECORD(WZControllerOption, NotExamined,
    BJ(I32, id_mode), BJ(Text, id_front), BJ(Text, id_rear), BJ(I32, error_out_mode), BJ(I32, write_verify_mode))
BRELMOXJ_RECORD(WZLanConfig, NotExamined,
    BJ(U8, lan_connect), BJ(U8, dhcp_mode), BJ(Text, ip_address), BJ(Text, subnet), BJ(Text, gateway), BJ(Text, ether))
BRELMOXJ_RECORD(WZSyncPort, NotExamined,
    BJ(S8, board_type), BJ(U8, rate))
BRELMOXJ_RECORD(WZSyncControl, NotExamined,
    BJ_SUB(Records, port_val, WZSyncPort))
BRELMOXJ_RECORD(WizardParam, NotExamined,
    BJ(I32, fd_backup), BJ_SUB(Nested, dual_conf, WZDualConfig), BJ_SUB(Nested, drive_capacity, WZDriveCapacity),
    BJ_SUB(Nested, option, WZOption), BJ_SUB(Nested, e_option, WZEnhancedOption), BJ_SUB(Nested, e_option2, WZEnhancedOption),
    BJ_SUB(Records, target_id, WZTargetId), BJ_SUB(Nested, mode_param, WZModeParam), BJ_SUB(Nested, inquiry, WZInquiry),
    BJ_SUB(Records, port_type, WZPortType), BJ_SUB(Records, rom_response, WZRomResponse),
    BJ_SUB(Records, ctl_opt, WZControllerOption), BJ_SUB(Records, lan_conf, WZLanConfig),
    BJ_SUB(Records, sync_control, WZSyncControl))

BRELMOXJ_RECORD(NowWZPortOptions, NotExamined,
    BJ(Ints, mode), BJ(I32, hp2_support))
BRELMOXJ_RECORD(NowWZCtrlId, NotExamined,
    BJ(Text, id_front), BJ(Text, id_rear), BJ(I32, ctrl_name_mode))
BRELMOXJ_RECORD(NowWZParameter, NotExamined,
    BJ(I32, fd_backup), BJ_SUB(Nested, port_option, NowWZPortOptions), BJ_SUB(Nested, ctrl_id, NowWZCtrlId))
// The LU wizard's text: cut at 32,767 bytes.
BRELMOXJ_RECORD(LuWZSetContents, NotExamined,
    BJ(Text, setcontens))
// clang-format on

#endif // BRELMOXJ_RECORDS_WIZARD_H
