// The sizes and field offsets of the wizard records, as the bridge and the
// all-information record lay them out.
#include <cstddef>

#include "brelmox/wizard.h"

static_assert(sizeof(NowWZPortOptions) == 28, "NowWZPortOptions is 28 bytes");
static_assert(offsetof(NowWZPortOptions, hp2_support) == 24, "hp2_support offset");
static_assert(sizeof(NowWZCtrlId) == 16, "NowWZCtrlId is 16 bytes");
static_assert(offsetof(NowWZCtrlId, id_rear) == 9, "id_rear offset");
static_assert(offsetof(NowWZCtrlId, ctrl_name_mode) == 12, "ctrl_name_mode offset");
static_assert(sizeof(NowWZParameter) == 48, "NowWZParameter is 48 bytes");
static_assert(offsetof(NowWZParameter, port_option) == 4, "port_option offset");
static_assert(offsetof(NowWZParameter, ctrl_id) == 32, "ctrl_id offset");
