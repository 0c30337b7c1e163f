// QV_GetPortOption and QV_SetPortOption: the LIP mode and port common option
// of every port through PortOptionConverter.
#include <cstddef>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "features/host/HostFrame.h"
#include "features/host/PortOptionConverter.h"

// These assertions fix the record layout that callers and the converter share, so any change to a
// size or offset stops the build.
static_assert(sizeof(PortOptionValidIndex) == 8, "PortOptionValidIndex is 8 bytes");
static_assert(sizeof(PortOptionCtlInfo) == 32, "PortOptionCtlInfo is 32 bytes");
static_assert(offsetof(PortOptionCtlInfo, port_common_opt) == 16, "port_common_opt offset");
static_assert(sizeof(PortOption) == 80, "PortOption is 80 bytes");
static_assert(offsetof(PortOption, valid_index) == 8, "valid_index offset");
static_assert(offsetof(PortOption, ctl) == 16, "ctl offset");

namespace {

// Both entry points go through here. The set flag and the function name pass on to allPortsCall,
// together with a factory that builds a PortOptionConverter for each unit and its condition. The
// factory captures info by reference, so each converter works on the caller's record.
int portOptionCall(const char *fn, bool set, const char *name, QVSessionInfo *session,
                   PortOption *info) {
    return hostapi::allPortsCall(fn, set, name, session, info,
                                 [&](Unit *unit, UnitCondition *condition) {
                                     return PortOptionConverter::create(unit, info, condition);
                                 });
}

}  // namespace

int QV_GetPortOption(const char *name, QVSessionInfo *session, PortOption *info) {
    // Reads the port options into info.
    return portOptionCall("QV_GetPortOption", false, name, session, info);
}

int QV_SetPortOption(const char *name, QVSessionInfo *session, PortOption *info) {
    // Writes the port options from info.
    return portOptionCall("QV_SetPortOption", true, name, session, info);
}
