// The sizes and field offsets of the wizard records, as the bridge and the
// all-information record lay them out.
#include <cstddef>

#include "brelmox/wizard.h"

// Each assertion stops the build when a record's size or a field's place drifts from the layout
// given above. The sizes chain: in NowWZParameter, port_option starts at 4 and NowWZPortOptions is
// 28 bytes, so ctrl_id lands at 32, and NowWZCtrlId's 16 bytes make the record 48.
static_assert(sizeof(NowWZPortOptions) == 28, "NowWZPortOptions is 28 bytes");
static_assert(offsetof(NowWZPortOptions, hp2_support) == 24, "hp2_support offset");
static_assert(sizeof(NowWZCtrlId) == 16, "NowWZCtrlId is 16 bytes");
// Odd offsets such as 9 and 13 hold only while the fields before them end exactly there. A field
// whose size or alignment changes moves every offset after it and fails these checks.
static_assert(offsetof(NowWZCtrlId, id_rear) == 9, "id_rear offset");
static_assert(offsetof(NowWZCtrlId, ctrl_name_mode) == 12, "ctrl_name_mode offset");
static_assert(sizeof(NowWZParameter) == 48, "NowWZParameter is 48 bytes");
static_assert(offsetof(NowWZParameter, port_option) == 4, "port_option offset");
static_assert(offsetof(NowWZParameter, ctrl_id) == 32, "ctrl_id offset");

// The two connection-mode fields start 16 bytes apart, and delay_time starts 16 bytes after the
// second, so each of them has 16 bytes. add_bat_unit at 76 leaves 4 bytes to reach 80.
static_assert(sizeof(WZDualConfig) == 80, "WZDualConfig is 80 bytes");
static_assert(offsetof(WZDualConfig, serial) == 16, "serial offset");
static_assert(offsetof(WZDualConfig, port_d_ctl) == 25, "port_d_ctl offset");
static_assert(offsetof(WZDualConfig, id_taking_over) == 32, "id_taking_over offset");
static_assert(offsetof(WZDualConfig, port_cnnct_mode1) == 36, "port_cnnct_mode1 offset");
static_assert(offsetof(WZDualConfig, port_cnnct_mode2) == 52, "port_cnnct_mode2 offset");
static_assert(offsetof(WZDualConfig, delay_time) == 68, "delay_time offset");
static_assert(offsetof(WZDualConfig, add_bat_unit) == 76, "add_bat_unit offset");
static_assert(sizeof(WZDriveCapacity) == 28, "WZDriveCapacity is 28 bytes");
static_assert(sizeof(WZOption) == 12, "WZOption is 12 bytes");
static_assert(sizeof(WZEnhancedOption) == 12, "WZEnhancedOption is 12 bytes");
static_assert(sizeof(WZPortOption) == 12, "WZPortOption is 12 bytes");
static_assert(sizeof(WZModeParam) == 20, "WZModeParam is 20 bytes");
static_assert(sizeof(WZInquiry) == 84, "WZInquiry is 84 bytes");
// These offsets give vendor 9 bytes up to product, rom_micro 3 bytes up to ram_micro, and
// web_title 36 bytes up to link_separation, which takes the last 4 of the 84.
static_assert(offsetof(WZInquiry, vendor) == 12, "vendor offset");
static_assert(offsetof(WZInquiry, product) == 21, "product offset");
static_assert(offsetof(WZInquiry, rom_micro) == 38, "rom_micro offset");
static_assert(offsetof(WZInquiry, ram_micro) == 41, "ram_micro offset");
static_assert(offsetof(WZInquiry, web_title) == 44, "web_title offset");
static_assert(offsetof(WZInquiry, link_separation) == 80, "link_separation offset");
static_assert(sizeof(WZPortType) == 68, "WZPortType is 68 bytes");
static_assert(offsetof(WZPortType, port_option) == 20, "port_option offset");
static_assert(sizeof(WZRomResponse) == 20, "WZRomResponse is 20 bytes");
static_assert(sizeof(WZControllerOption) == 24, "WZControllerOption is 24 bytes");
static_assert(offsetof(WZControllerOption, id_rear) == 13, "id_rear offset");
static_assert(offsetof(WZControllerOption, error_out_mode) == 16, "error_out_mode offset");
static_assert(sizeof(WZLanConfig) == 68, "WZLanConfig is 68 bytes");
// ip_address, subnet and gateway start 16 bytes apart, and ether runs from 50 to the end of the
// record at 68, giving it 18 bytes.
static_assert(offsetof(WZLanConfig, ip_address) == 2, "ip_address offset");
static_assert(offsetof(WZLanConfig, subnet) == 18, "subnet offset");
static_assert(offsetof(WZLanConfig, gateway) == 34, "gateway offset");
static_assert(offsetof(WZLanConfig, ether) == 50, "ether offset");
static_assert(sizeof(WZSyncPort) == 2, "WZSyncPort is 2 bytes");
static_assert(sizeof(WZSyncControl) == 8, "WZSyncControl is 8 bytes");
static_assert(sizeof(WZTargetLunList) == 128, "WZTargetLunList is 128 bytes");
// A size of 2,065 is odd, and sizeof is always a multiple of alignment, so this assertion holds
// only while the record's alignment is one byte.
static_assert(sizeof(WZTargetConfig) == 2065, "WZTargetConfig is 2,065 bytes");
static_assert(sizeof(WZTargetId) == 8268, "WZTargetId is 8,268 bytes");

// The block offsets chain: dual_conf's 80 bytes from 4 end at 84, and drive_capacity's 28 plus
// three 12-byte option blocks reach target_id at 148.
static_assert(sizeof(WizardParam) == 17164, "WizardParam is 17,164 bytes");
static_assert(offsetof(WizardParam, dual_conf) == 4, "dual_conf offset");
static_assert(offsetof(WizardParam, drive_capacity) == 84, "drive_capacity offset");
static_assert(offsetof(WizardParam, option) == 112, "option offset");
static_assert(offsetof(WizardParam, e_option) == 124, "e_option offset");
static_assert(offsetof(WizardParam, e_option2) == 136, "e_option2 offset");
static_assert(offsetof(WizardParam, target_id) == 148, "target_id offset");
// Two WZTargetId of 8,268 bytes take mode_param to 148 + 16,536 = 16,684, and its 20 bytes end
// exactly where inquiry starts at 16,704.
static_assert(offsetof(WizardParam, mode_param) == 148 + 2 * 8268, "mode_param offset");
static_assert(offsetof(WizardParam, inquiry) == 16704, "inquiry offset");
// From inquiry's end at 16,788, each block below takes twice its record's size. port_type takes 2
// × 68 up to 16,924, rom_response 2 × 20 up to 16,964, ctl_opt 2 × 24 up to 17,012, lan_conf 2 ×
// 68 up to 17,148, and sync_control 2 × 8 up to the total of 17,164.
static_assert(offsetof(WizardParam, port_type) == 16788, "port_type offset");
static_assert(offsetof(WizardParam, rom_response) == 16924, "rom_response offset");
static_assert(offsetof(WizardParam, ctl_opt) == 16964, "ctl_opt offset");
static_assert(offsetof(WizardParam, lan_conf) == 17012, "lan_conf offset");
static_assert(offsetof(WizardParam, sync_control) == 17148, "sync_control offset");
