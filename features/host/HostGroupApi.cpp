// QV_GetHGList, QV_CreateHG, QV_ChangeHG, QV_DeleteHGList and QV_InitHGList:
// the host groups of QV600 and QV700 arrays through HostGroupConverter.
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Log.h"
#include "features/host/HostFrame.h"
#include "features/host/HostGroupChecks.h"
#include "features/host/HostGroupConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The first microprogram with host groups.
constexpr char kHostGroupRevision[] = "0602";

// Only the base host-group revision is checked here. A result below 0 means the unit's
// microprogram is older than "0602".
int checkRevision(Unit *unit) {
    if (unit->versionCompare(kHostGroupRevision) < 0) {
        return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                       unit->getMicro(-1));
    }
    return 0;
}

// The first steps of the whole-list functions: 258 for a null record, the
// unit, then the host-group revision.
int startListCall(ApiUnit &unit, const char *name, const QVSessionInfo *s, const void *info) {
    // A null record is refused before the unit is resolved or the session attached.
    if (info == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    const int rc = hostapi::startUnit(unit, name, s);
    // The revision check reads the unit's microprogram, so it waits for a successful start.
    return rc != 0 ? rc : checkRevision(unit.get());
}

// Both the single-group writers and the list writers use this. It returns the code apiFail logged.
int fibrePortMissing() {
    return apiFail(QV_ERR_FIBRE_PORT_MISSING, "The fiber channel port is not mounted.");
}

// Create and change: checks, port checks, then the converter's
// read-modify-write of page 3E/35.
int writeOneGroup(const char *fn, bool create, const char *name, const QVSessionInfo *s, int ctl,
                  int port, int hg, const HGConfig *info) {
    return apiCall(
        fn, {apiWord(name), apiWord(s), apiWord(ctl), apiWord(port), apiWord(hg), apiWord(info)},
        [&] {
            ApiUnit unit;
            // Each step runs only while rc is 0, so only the first failing check logs a message
            // and sets the result.
            int rc = hostapi::startUnit(unit, name, s);
            if (rc == 0)
                rc = checkCreateHGParam(ctl, port, hg, info, unit.get());
            if (rc == 0) {
                // QV700 uses checkHGParamQV700 here, not the Ex variant that
                // hostapi::checkGroupOfModel calls.
                rc = hostapi::isQV700(unit) ? checkHGParamQV700(unit.get(), ctl, port, hg)
                                            : checkHGParam(unit.get(), ctl, port, hg);
            }
            if (rc == 0)
                rc = checkRevision(unit.get());
            if (rc == 0)
                rc = hostapi::requireMountedPort(unit.get(), ctl, port);
            // On QV700 this accepts a fibre-channel port only. An iSCSI port that
            // hostapi::requireHostPort would accept fails here.
            if (rc == 0 && hostapi::isQV700(unit) && unit->getFibrePortKind(ctl, port) != 1) {
                unit->outputPortKind();
                rc = fibrePortMissing();
                apiTraceOut("Specified CTL = %d, Port = %d", ctl, port);
            }
            if (rc != 0)
                return rc;
            // Create and change share every check above and differ only in which converter is
            // built. The unique_ptr releases the converter after modeSelect returns.
            std::unique_ptr<HostGroupConverter> conv(
                create ? HostGroupConverter::createHGCreate(unit.get(), ctl, port, hg, info)
                       : HostGroupConverter::createHGChange(unit.get(), ctl, port, hg, info));
            return unit->modeSelect(conv.get(), -1);
        });
}

// Delete and initialise: the flagged groups of every mounted port.
template <typename List, typename Create>
int writeFlaggedGroups(const char *fn, const char *name, const QVSessionInfo *s, const List *info,
                       Create createConverter) {
    return apiCall(fn, {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        ApiUnit unit;
        // A non-zero rc from here skips both the condition read and the fibre check below.
        int rc = startListCall(unit, name, s, info);
        // QV600 neither reads nor consults the condition.
        UnitCondition condition;
        if (rc == 0)
            rc = hostapi::readPortCondition(unit.get(), &condition);
        // QV700 needs getFibreConnect to return exactly 1. Any other value fails.
        if (rc == 0 && hostapi::isQV700(unit) && unit->getFibreConnect() != 1)
            rc = fibrePortMissing();
        if (rc != 0)
            return rc;
        // createConverter is called as a plain function with the unit, the list and the condition.
        // So each factory passed in must take those three arguments.
        std::unique_ptr<HostGroupConverter> conv(createConverter(unit.get(), info, &condition));
        return unit->modeSelect(conv.get(), -1);
    });
}

}  // namespace

int QV_GetHGList(const char *name, const QVSessionInfo *s, HGList *info) {
    return apiCall("QV_GetHGList", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        ApiUnit unit;
        // A read needs no port condition and no port check, only the null test, the unit and the
        // revision.
        const int rc = startListCall(unit, name, s, info);
        if (rc != 0)
            return rc;
        std::unique_ptr<HostGroupConverter> conv(
            HostGroupConverter::createHGList(unit.get(), info));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_CreateHG(const char *name, const QVSessionInfo *s, int ctl, int port, int hgno,
                const HGConfig *info) {
    // true selects HostGroupConverter::createHGCreate.
    return writeOneGroup("QV_CreateHG", true, name, s, ctl, port, hgno, info);
}

int QV_ChangeHG(const char *name, const QVSessionInfo *s, int ctl, int port, int hgno,
                const HGConfig *info) {
    return writeOneGroup("QV_ChangeHG", false, name, s, ctl, port, hgno, info);
}

int QV_DeleteHGList(const char *name, const QVSessionInfo *s, const DeleteHGList *info) {
    // The factory is passed by address and used as createConverter inside writeFlaggedGroups.
    return writeFlaggedGroups("QV_DeleteHGList", name, s, info,
                              &HostGroupConverter::createHGDelete);
}

int QV_InitHGList(const char *name, const QVSessionInfo *s, const InitHGList *info) {
    return writeFlaggedGroups("QV_InitHGList", name, s, info, &HostGroupConverter::createHGInit);
}
