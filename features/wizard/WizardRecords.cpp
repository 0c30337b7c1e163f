// The layout of the setup wizard's record (brelmox/wizardparam.h): 32-bit
// integers aligned to 4 bytes, the byte-only records packed without gaps.
#include <cstddef>

#include "brelmox/wizardparam.h"

static_assert(sizeof(WZDualConfig) == 80, "WZDualConfig is 80 bytes");
static_assert(offsetof(WZDualConfig, serial) == 16, "serial offset");
static_assert(offsetof(WZDualConfig, port_d_ctl) == 25, "port_d_ctl offset");
static_assert(offsetof(WZDualConfig, id_taking_over) == 32, "id_taking_over offset");
static_assert(offsetof(WZDualConfig, port_cnnct_mode2) == 52, "port_cnnct_mode2 offset");
static_assert(offsetof(WZDualConfig, add_bat_unit) == 76, "add_bat_unit offset");
static_assert(sizeof(WZDriveCapacity) == 28, "WZDriveCapacity is 28 bytes");
static_assert(sizeof(WZOption) == 12, "WZOption is 12 bytes");
static_assert(sizeof(WZTargetId) == 8268, "WZTargetId is 8,268 bytes");
static_assert(sizeof(WZModeParam) == 20, "WZModeParam is 20 bytes");
static_assert(sizeof(WZInquiry) == 84, "WZInquiry is 84 bytes");
static_assert(offsetof(WZInquiry, web_title) == 44, "web_title offset");
static_assert(offsetof(WZInquiry, link_separation) == 80, "link_separation offset");
static_assert(sizeof(WZPortType) == 68, "WZPortType is 68 bytes");
static_assert(sizeof(WZRomResponse) == 20, "WZRomResponse is 20 bytes");
static_assert(sizeof(WZControllerOption) == 24, "WZControllerOption is 24 bytes");
static_assert(offsetof(WZControllerOption, error_out_mode) == 16, "error_out_mode offset");
static_assert(sizeof(WZLanConfig) == 68, "WZLanConfig is 68 bytes");
static_assert(sizeof(WZSyncControl) == 8, "WZSyncControl is 8 bytes");
static_assert(sizeof(WizardParam) == 17164, "WizardParam is 17,164 bytes");
static_assert(offsetof(WizardParam, dual_conf) == 4, "dual_conf offset");
static_assert(offsetof(WizardParam, target_id) == 148, "target_id offset");
static_assert(offsetof(WizardParam, mode_param) == 16684, "mode_param offset");
static_assert(offsetof(WizardParam, inquiry) == 16704, "inquiry offset");
static_assert(offsetof(WizardParam, port_type) == 16788, "port_type offset");
static_assert(offsetof(WizardParam, ctl_opt) == 16964, "ctl_opt offset");
static_assert(offsetof(WizardParam, lan_conf) == 17012, "lan_conf offset");
static_assert(offsetof(WizardParam, sync_control) == 17148, "sync_control offset");
