// The LU mapping of one host group: QV_GetLuMappingList, QV_SetLuMappingList
// and the check of the caller's entries.
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HostFrame.h"
#include "features/host/HostGroupChecks.h"
#include "features/host/LuMappingHGListConverter.h"

// Every entry that is not -1 must be an LU of the unit.
int chkParam_LuMappingHGInfo(Unit *unit, LuMappingHGInfo *info) {
    // Each entry is checked in index order. -1 marks an unmapped H-LUN and is skipped, so an all
    // -1 record passes. The first entry that checkLUN rejects ends the loop with a logged failure
    // naming its index and value.
    for (int h = 0; h < QV_LUMAP_HLUNS; ++h) {
        const int lu = info->lu[h];
        if (lu == -1)
            continue;
        const int rc = checkLUN(unit, lu);
        if (rc != 0)
            return apiFail(rc, "Invalid Parameter(lu[%d] = %d)", h, lu);
    }
    return 0;
}

// Read path. The mapping_mode pointer is checked before the unit is opened. Then come the group
// revision and the mounted-port check, and only then is a converter built and a mode sense run
// through it.
int QV_GetLuMappingList(const char *name, const QVSessionInfo *s, int ctl, int port, int hgno,
                        int *mapping_mode, LuMappingHGInfo *info) {
    return apiCall(
        "QV_GetLuMappingList",
        {apiWord(name), apiWord(s), apiWord(ctl), apiWord(port), apiWord(hgno),
         apiWord(mapping_mode), apiWord(info)},
        [&] {
            if (mapping_mode == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : mapping_mode = NULL");
            }
            ApiUnit unit;
            int rc = hostapi::startGroupCall(unit, name, s, ctl, port, hgno, info);
            if (rc != 0)
                return rc;
            // The last argument, false here and true in the set call, is the only difference in
            // how the two functions require the group revision.
            rc = hostapi::requireGroupRevision(unit.get(), hgno, false);
            if (rc == 0)
                rc = hostapi::requireMountedPort(unit.get(), ctl, port);
            if (rc != 0)
                return rc;
            // The converter gets ctrlFlag 0 and the caller's mapping_mode pointer, so one read
            // fills both the mode and info. The unique_ptr deletes it, as create requires of its
            // caller.
            std::unique_ptr<LuMappingHGListConverter> conv(LuMappingHGListConverter::create(
                unit.get(), ctl, port, hgno, 0, mapping_mode, info));
            return unit->modeSense(conv.get(), -1);
        });
}

// Write path. Each check runs only while the previous one returned 0, so the first failing check's
// code is returned and nothing is sent to the unit.
int QV_SetLuMappingList(const char *name, const QVSessionInfo *s, int ctl, int port, int hgno,
                        int ctrl_flag, LuMappingHGInfo *info) {
    return apiCall(
        "QV_SetLuMappingList",
        {apiWord(name), apiWord(s), apiWord(ctl), apiWord(port), apiWord(hgno), apiWord(ctrl_flag),
         apiWord(info)},
        [&] {
            ApiUnit unit;
            int rc = hostapi::startGroupCall(unit, name, s, ctl, port, hgno, info);
            if (rc != 0)
                return rc;
            rc = hostapi::requireGroupRevision(unit.get(), hgno, true);
            if (rc == 0)
                rc = chkParam_LuMappingHGInfo(unit.get(), info);
            if (rc == 0)
                rc = hostapi::requireMountedPort(unit.get(), ctl, port);
            if (rc == 0)
                rc = hostapi::requireHostPort(unit.get(), ctl, port);
            if (rc != 0)
                return rc;
            // No mode pointer is passed on a write. ctrl_flag reaches the page only through the
            // QV600 converter; the QV700 write ignores it.
            std::unique_ptr<LuMappingHGListConverter> conv(LuMappingHGListConverter::create(
                unit.get(), ctl, port, hgno, ctrl_flag, nullptr, info));
            return unit->modeSelect(conv.get(), -1);
        });
}
