// QV_GetHGOption, QV_SetHGOption, QV_GetHGOptionAll and QV_SetHGOptionAll:
// the options of one host group, or of all of them, through the converters of
// HGOptionConverter.h and HostGroupOptionConverter.h.
#include <cstddef>
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "features/host/HGOptionConverter.h"
#include "features/host/HostFrame.h"
#include "features/host/HostGroupOptionConverter.h"

// These checks stop the build if a public record's size or a field offset changes.
static_assert(sizeof(HGOptionInfo) == 32, "HGOptionInfo is 32 bytes");
static_assert(offsetof(HGOptionInfo, option2) == 4, "option2 offset");
static_assert(offsetof(HGOptionInfo, option3) == 12, "option3 offset");
static_assert(offsetof(HGOptionInfo, platform_id) == 16, "platform_id offset");
static_assert(offsetof(HGOptionInfo, special_mode_id) == 28, "special_mode_id offset");
static_assert(sizeof(HGOptionValidIndex) == 16, "HGOptionValidIndex is 16 bytes");
// 8168 is 8 header bytes plus 255 HGOptionInfo records of 32 bytes each (8 + 255 × 32).
static_assert(sizeof(HGOptionPortInfo) == 8168, "HGOptionPortInfo is 8,168 bytes");
static_assert(offsetof(HGOptionPortInfo, hg_tg_max_count) == 4, "hg_tg_max_count offset");
static_assert(offsetof(HGOptionPortInfo, hg) == 8, "hg offset");
// 32672 is four HGOptionPortInfo records (4 × 8168).
static_assert(sizeof(HGOptionCtlInfo) == 32672, "HGOptionCtlInfo is 32,672 bytes");
// 65376 is the 32 header bytes plus two HGOptionCtlInfo records (32 + 2 × 32672).
static_assert(sizeof(HGOption) == 65376, "HGOption is 65,376 bytes");
static_assert(offsetof(HGOption, valid_index) == 16, "valid_index offset");
static_assert(offsetof(HGOption, ctl) == 32, "ctl offset");

namespace {

// Steps 4 to 7 of the one-group functions after the model's limits: the
// option page's own table (a group the page has no entry for is refused
// before anything is read), the revision, the mounted port and, for a write
// on QV700, a fibre-channel or iSCSI port.
int checkGroup(Unit *unit, bool set, int ctl, int port, int hg) {
    // Each check runs only while the previous ones returned 0, so the caller gets the code of the
    // first failing step and later checks log nothing.
    int rc = hostoption::checkGroupOnPage(unit, ctl, port, hg);
    if (rc == 0)
        rc = hostapi::requireGroupRevision(unit, hg, true);
    if (rc == 0)
        rc = hostapi::requireMountedPort(unit, ctl, port);
    // Only a write requires a host port; a read proceeds on any mounted port.
    if (rc == 0 && set)
        rc = hostapi::requireHostPort(unit, ctl, port);
    return rc;
}

int oneGroup(const char *fn, bool set, const char *name, QVSessionInfo *session, int ctl, int port,
             int hg, HGOptionInfo *info) {
    return apiCall(
        fn,
        {apiWord(name), apiWord(session), apiWord(ctl), apiWord(port), apiWord(hg), apiWord(info)},
        [&] {
            ApiUnit unit;
            // A nonzero code from the opening step skips both checkGroup and the converter, and is
            // returned as it stands.
            int rc = hostapi::startGroupCall(unit, name, session, ctl, port, hg, info);
            if (rc == 0) {
                rc = checkGroup(unit.get(), set, ctl, port, hg);
            }
            if (rc != 0) {
                return rc;
            }
            // unique_ptr deletes the converter once the mode exchange returns, because create
            // leaves deletion to the caller.
            std::unique_ptr<HGOptionConverter> conv(
                HGOptionConverter::create(unit.get(), ctl, port, hg, info));
            // set chooses modeSelect over modeSense. The same converter object serves both
            // directions, so its result is the call's result.
            return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
        });
}

int allGroups(const char *fn, bool set, const char *name, QVSessionInfo *session, HGOption *info) {
    // allPortsCall supplies the unit and its condition to this factory, which only decides between
    // read and write mode.
    return hostapi::allPortsCall(
        fn, set, name, session, info, [&](Unit *unit, UnitCondition *condition) {
            return HostGroupOptionConverter::create(
                unit, info,
                set ? HostGroupOptionConverter::kModeWrite : HostGroupOptionConverter::kModeRead,
                condition);
        });
}

}  // namespace

// The first argument is the label apiCall records for the call. The four entry points differ only
// in it, the direction and the record type.
int QV_GetHGOption(const char *name, QVSessionInfo *session, int ctl, int port, int hg,
                   HGOptionInfo *info) {
    return oneGroup("QV_GetHGOption", false, name, session, ctl, port, hg, info);
}

int QV_SetHGOption(const char *name, QVSessionInfo *session, int ctl, int port, int hg,
                   HGOptionInfo *info) {
    return oneGroup("QV_SetHGOption", true, name, session, ctl, port, hg, info);
}

int QV_GetHGOptionAll(const char *name, QVSessionInfo *session, HGOption *info) {
    return allGroups("QV_GetHGOptionAll", false, name, session, info);
}

int QV_SetHGOptionAll(const char *name, QVSessionInfo *session, HGOption *info) {
    return allGroups("QV_SetHGOptionAll", true, name, session, info);
}
