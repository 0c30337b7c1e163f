/*
 * Converts host-group records to and from the 3E/35 mode page. The create... factories pick a
 * model class through make and bind the caller's record; for the walking modes they also bind the
 * unit, the condition and the QV700 counts. paramToStruct fills the list. structToParam dispatches
 * on mode to one setter, which edits the page in place. The walks go through eachGroup: its bounds
 * come from the model class's walkedPorts and walkedGroups, capped by the page and record sizes,
 * and its skipsPort hook lets the QV600H and QV700 classes pass over ports. checkHGName holds the
 * name rule that the argument checks also use.
 */
#include "features/host/HostGroupConverter.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ValueUtil.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/host/HostGroupChecks.h"
#include "features/host/PortCondition.h"
#include "pages/ModeParam3E35.h"

// The records cross into the bridge at fixed sizes and offsets.
static_assert(sizeof(HGInfo) == 18, "HGInfo is 18 bytes");
static_assert(offsetof(HGInfo, hgname) == 1, "hgname offset");
static_assert(sizeof(HGPortInfo) == 2305, "HGPortInfo is 2,305 bytes");
static_assert(offsetof(HGPortInfo, hg) == 1, "hg offset");
static_assert(sizeof(HGCtlInfo) == 9220, "HGCtlInfo is 9,220 bytes");
static_assert(sizeof(HGList) == 18440, "HGList is 18,440 bytes");
static_assert(sizeof(HGConfig) == 17, "HGConfig is 17 bytes");
static_assert(sizeof(DeleteHGPortList) == 128, "DeleteHGPortList is 128 bytes");
static_assert(sizeof(DeleteHGCtlList) == 512, "DeleteHGCtlList is 512 bytes");
static_assert(sizeof(DeleteHGList) == 1024, "DeleteHGList is 1,024 bytes");
static_assert(sizeof(InitHGPortList) == 128, "InitHGPortList is 128 bytes");
static_assert(sizeof(InitHGCtlList) == 512, "InitHGCtlList is 512 bytes");
static_assert(sizeof(InitHGList) == 1024, "InitHGList is 1,024 bytes");

namespace {

constexpr int kControllers = QV_HG_CTLS;
constexpr int kRecordPorts = QV_HG_PORTS;
constexpr int kPageGroups = QV_HG_GROUPS;  // entries per port block of the page
// Only an entry equal to 1 in a delete or initialise list is acted on; any other byte is passed
// over.
constexpr int kFlagged = 1;

// Printable ASCII without these: \ / : , ; * ? " < > | `
constexpr char kForbidden[] = "\\/:,;*?\"<>|`";
// checkChar gets this code range, 0x20 to 0x7E, together with kForbidden.
constexpr int kLowestCode = 0x20;
constexpr int kHighestCode = 0x7E;

}  // namespace

// ---------------------------------------------------------------------------
// Factories

HostGroupConverter *HostGroupConverter::make(Unit *unit, int mode, int ctl, int port, int hg) {
    HostGroupConverter *conv = nullptr;
    // The model is chosen by QVType first, so a QV700 unit never reaches the QV600H test. A null
    // unit ends at the QV600 class.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        if (unit->isQV700H()) {
            conv = HostGroupConverterQV700H::create(mode, ctl, port, hg);
        } else {
            conv = HostGroupConverterQV700::create(mode, ctl, port, hg);
        }
    } else if (unit != nullptr && unit->isQV600H()) {
        conv = HostGroupConverterQV600H::create(mode, ctl, port, hg);
    } else {
        conv = HostGroupConverterQV600::create(mode, ctl, port, hg);
    }
    // Each create returns nullptr when nothrow new fails, and that result goes through null_check
    // before the caller receives it.
    null_check(conv);
    return conv;
}

void HostGroupConverter::bindWalk(Unit *unit, UnitCondition *cond, bool withUnit) {
    // List and delete-all pass withUnit false, so unit and condition are not stored on the
    // converter. The QV700 counts are still set, because they come straight from the unit
    // argument.
    if (withUnit) {
        setUnit(unit);
        setUnitCondition(cond);
    }
    // Only QV700 units get setMaxPort and setMaxHG here.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        setMaxPort(unit->getMaxPort());
        setMaxHG(unit->getMaxHGCount());
    }
}

HostGroupConverter *HostGroupConverter::createHGList(Unit *unit, HGList *info) {
    HostGroupConverter *conv = make(unit, GET_HG_LIST_MODE, -1, -1, -1);
    conv->list = info;
    conv->bindWalk(unit, nullptr, false);
    return conv;
}

HostGroupConverter *HostGroupConverter::createHGCreate(Unit *unit, int ctl, int port, int hg,
                                                       const HGConfig *info) {
    // Create and change skip bindWalk because their single target is tested against the page in
    // checkTarget rather than walked, so they never read portCount or maxHG.
    HostGroupConverter *conv = make(unit, CREATE_HG_MODE, ctl, port, hg);
    conv->config = info;
    return conv;
}

HostGroupConverter *HostGroupConverter::createHGChange(Unit *unit, int ctl, int port, int hg,
                                                       const HGConfig *info) {
    HostGroupConverter *conv = make(unit, CHANGE_HG_MODE, ctl, port, hg);
    conv->config = info;
    return conv;
}

HostGroupConverter *HostGroupConverter::createHGDelete(Unit *unit, const DeleteHGList *info,
                                                       UnitCondition *condition) {
    HostGroupConverter *conv = make(unit, DELETE_HG_MODE, -1, -1, -1);
    conv->deleteList = info;
    conv->bindWalk(unit, condition, true);
    return conv;
}

HostGroupConverter *HostGroupConverter::createHGInit(Unit *unit, const InitHGList *info,
                                                     UnitCondition *condition) {
    HostGroupConverter *conv = make(unit, INIT_HG_MODE, -1, -1, -1);
    conv->initList = info;
    conv->bindWalk(unit, condition, true);
    return conv;
}

HostGroupConverter *HostGroupConverter::createHGListCreate(Unit *unit, const HGList *info,
                                                           UnitCondition *condition) {
    HostGroupConverter *conv = make(unit, CREATE_HG_LIST_MODE, -1, -1, -1);
    conv->listToWrite = info;
    conv->bindWalk(unit, condition, true);
    return conv;
}

HostGroupConverter *HostGroupConverter::createHGAllDelete(Unit *unit) {
    HostGroupConverter *conv = make(unit, DELETE_ALL_HG_MODE, -1, -1, -1);
    conv->bindWalk(unit, nullptr, false);
    return conv;
}

HostGroupConverterQV600 *HostGroupConverterQV600::create(int mode, int ctl, int port, int hg) {
    return new (std::nothrow) HostGroupConverterQV600(mode, ctl, port, hg);
}
HostGroupConverterQV600H *HostGroupConverterQV600H::create(int mode, int ctl, int port, int hg) {
    return new (std::nothrow) HostGroupConverterQV600H(mode, ctl, port, hg);
}
HostGroupConverterQV700 *HostGroupConverterQV700::create(int mode, int ctl, int port, int hg) {
    return new (std::nothrow) HostGroupConverterQV700(mode, ctl, port, hg);
}
HostGroupConverterQV700H *HostGroupConverterQV700H::create(int mode, int ctl, int port, int hg) {
    return new (std::nothrow) HostGroupConverterQV700H(mode, ctl, port, hg);
}

void HostGroupConverter::setUnitCondition(UnitCondition *) {}

// ---------------------------------------------------------------------------
// Name rule

int HostGroupConverter::checkHGName(const char *name, Unit *unit) {
    // The name as far as its record field reaches (17 bytes): a field without
    // a NUL keeps all 17 characters and fails the length check.
    char text[QV_HG_NAME_SIZE + 1] = {};
    if (name != nullptr) {
        std::memcpy(text, name, strnlen(name, QV_HG_NAME_SIZE));
    }
    // checkHGNameLen always returns 0 and sets max to 8 or 16 depending on the unit's revision.
    int max = 0;
    checkHGNameLen(unit, &max);
    // A null name fails at once and is logged with the empty buffer. Otherwise checkChar receives
    // the bounds 1 and max, the forbidden set and the code range.
    if (name != nullptr && checkChar(text, 1, max, kForbidden, kLowestCode, kHighestCode) == 0) {
        return 0;
    }
    apiErrorPut(QV_ERR_HG_NAME, "Host group name is invalid : name = %s", text);
    return QV_ERR_HG_NAME;
}

// ---------------------------------------------------------------------------
// Walk helpers

int HostGroupConverterQV600::fail(int code, const char *format, ...) const {
    // The message is formatted only when the class logs codes, so the QV600 classes return the
    // code silently. vsnprintf cuts messages longer than 255 characters.
    if (logsCodes()) {
        char message[256];
        va_list ap;
        va_start(ap, format);
        std::vsnprintf(message, sizeof message, format, ap);
        va_end(ap);
        apiErrorPut(code, "%s", message);
    }
    return code;
}

int HostGroupConverterQV600::undefinedAt(int c, int p, int g) const {
    return fail(QV_ERR_HG_UNDEFINED,
                "Invalid Parameter : The specified host group is undefined, "
                "ctlIdx = %d, portIdx = %d, hgIdx = %d",
                c, p, g);
}

bool HostGroupConverterQV600::portUnavailable(int c, int p) const {
    // Any result of isAvailablePort other than 1 counts as unavailable.
    return isAvailablePort(c, p, unit, condition) != 1;
}

int HostGroupConverterQV600::pagePorts(const ModeParam3E35 &page) {
    // Caps the page's ports per controller at QV_HG_PORTS, so a page that reports more ports than
    // the record holds yields kRecordPorts.
    return page.getPortsPerController() < kRecordPorts ? page.getPortsPerController()
                                                       : kRecordPorts;
}

int HostGroupConverterQV600::portsOn(const ModeParam3E35 &page) const {
    // walkedPorts is the class count: 2 on QV600, portCount on QV600H and QV700. It is bounded by
    // pagePorts so that the walk stays inside both the page and the record.
    return boundedCount(walkedPorts(), pagePorts(page));
}

int HostGroupConverterQV600::groupsOn() const {
    // The group count is 128 on the QV600 classes and maxHG on QV700, bounded by QV_HG_GROUPS.
    return boundedCount(walkedGroups(), kPageGroups);
}

template <class Visit>
int HostGroupConverterQV600::eachGroup(const ModeParam3E35 &page, bool skipping,
                                       Visit &&visit) const {
    const int ports = portsOn(page);
    const int groups = groupsOn();
    // The walk goes controller, then port, then group. When visit returns non-zero, groups visited
    // earlier stay changed in the page object.
    for (int c = 0; c < kControllers; ++c) {
        for (int p = 0; p < ports; ++p) {
            if (skipping && skipsPort(c, p)) {
                continue;
            }
            for (int g = 0; g < groups; ++g) {
                const int rc = visit(c, p, g);
                if (rc != 0) {
                    return rc;
                }
            }
        }
    }
    return 0;
}

int HostGroupConverterQV600::checkTarget(const ModeParam3E35 &page) const {
    // The single target is tested against this page's ports and QV_HG_GROUPS, not against the walk
    // bounds.
    return checkHGPlace(ctl, port, hg, pagePorts(page), kPageGroups);
}

int HostGroupConverterQV600::clearGroup(ModeParam3E35 *page, int c, int p, int g) {
    static const char kEmpty[QV_HG_NAME_SIZE] = {};
    // The valid byte is cleared before the name, so a failing setHGValid leaves the name as it
    // was.
    int rc = page->setHGValid(c, p, g, 0);
    return rc != 0 ? rc : page->setHGName(c, p, g, kEmpty);
}

// ---------------------------------------------------------------------------
// List mode

int HostGroupConverterQV600::paramToStruct(ParamPG **pages) {
    if (list != nullptr) {
        // The record is zeroed before the mode check, so a wrong mode or a missing page still
        // leaves a non-null list cleared.
        std::memset(list, 0, sizeof *list);
    }
    if (mode != GET_HG_LIST_MODE) {
        return fail(QV_ERR_INTERNAL, "Invalid Parameter : mode is not GET_HG_LIST_MODE, mode = %d",
                    mode);
    }
    ModeParam3E35 *page = pageAs<ModeParam3E35>(pages, 0);
    if (list == nullptr) {
        // A null list returns without an API-log line.
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int security = page->getSecurity();
    const int ports = portsOn(*page);
    const int groups = groupsOn();
    for (int c = 0; c < kControllers; ++c) {
        for (int p = 0; p < ports; ++p) {
            HGPortInfo &out = list->ctl[c].port[p];
            // Each port's security flag is bit c*4 + p; for example, controller 1, port 2 reads
            // bit 6. A negative getSecurity value gives 0 for every port.
            out.security = security < 0 ? 0 : static_cast<char>((security >> (c * 4 + p)) & 1);
            for (int g = 0; g < groups; ++g) {
                // Only walked ports and groups are filled; the rest of the record stays zero from
                // the memset.
                out.hg[g].valid = static_cast<char>(page->getHGValid(c, p, g));
                page->getHGName(c, p, g, out.hg[g].hgname);
            }
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Write modes

int HostGroupConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E35 *page = pageAs<ModeParam3E35>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Any other mode, GET_HG_LIST_MODE included, ends in QV_ERR_INTERNAL.
    switch (mode) {
        case CREATE_HG_MODE:
            return setHGCreateParam(page);
        case DELETE_HG_MODE:
            return setHGDeleteParam(page);
        case INIT_HG_MODE:
            return setHGInitParam(page);
        case CHANGE_HG_MODE:
            return setHGChangeParam(page);
        case CREATE_HG_LIST_MODE:
            return setHGCreateListParam(page);
        case DELETE_ALL_HG_MODE:
            return setHGAllDeleteParam(page);
        default:
            return fail(QV_ERR_INTERNAL, "Invalid Parameter : mode = %d", mode);
    }
}

int HostGroupConverterQV600::setHGCreateParam(ModeParam3E35 *page) {
    if (config == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    int rc = checkTarget(*page);
    if (rc != 0) {
        return rc;
    }
    // Only a valid byte of exactly 1 refuses the create. The name is written only after setHGValid
    // succeeds.
    if (page->getHGValid(ctl, port, hg) == 1) {
        return fail(QV_ERR_HG_DEFINED,
                    "Invalid Parameter : The specified host group is already defined, "
                    "ctl = %d, port = %d, hg = %d",
                    ctl, port, hg);
    }
    rc = page->setHGValid(ctl, port, hg, 1);
    return rc != 0 ? rc : page->setHGName(ctl, port, hg, config->hgname);
}

int HostGroupConverterQV600::setHGChangeParam(ModeParam3E35 *page) {
    if (config == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const int rc = checkTarget(*page);
    if (rc != 0) {
        return rc;
    }
    // Change refuses only a valid byte of 0, so any non-zero byte is treated as defined and the
    // group is renamed.
    if (page->getHGValid(ctl, port, hg) == 0) {
        return fail(QV_ERR_HG_UNDEFINED,
                    "Invalid Parameter : The specified host group is undefined, "
                    "ctl = %d, port = %d, hg = %d",
                    ctl, port, hg);
    }
    return page->setHGName(ctl, port, hg, config->hgname);
}

int HostGroupConverterQV600::setHGDeleteParam(ModeParam3E35 *page) {
    if (deleteList == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    return eachGroup(*page, true, [&](int c, int p, int g) {
        if (deleteList->ctl[c].port[p].hg[g] != kFlagged) {
            return 0;
        }
        // A flagged group 0 stops the walk with QV_ERR_HG_ZERO_DELETE, even when groups before it
        // in walk order were already cleared.
        if (g == 0) {
            return fail(QV_ERR_HG_ZERO_DELETE,
                        "Invalid Parameter : host group 0 cannot delete, hgIdx = %d", g);
        }
        if (page->getHGValid(c, p, g) == 0) {
            return undefinedAt(c, p, g);
        }
        return clearGroup(page, c, p, g);
    });
}

int HostGroupConverterQV600::setHGInitParam(ModeParam3E35 *page) {
    if (initList == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    return eachGroup(*page, true, [&](int c, int p, int g) {
        if (initList->ctl[c].port[p].hg[g] != kFlagged) {
            return 0;
        }
        // The reverse of delete applies here: only group 0 may be flagged, and a flag on any other
        // group stops the walk.
        if (g != 0) {
            return fail(QV_ERR_HG_INIT_NOT_ZERO,
                        "Invalid Parameter : except for host group 0 cannot initialize, "
                        "hgIdx = %d",
                        g);
        }
        if (page->getHGValid(c, p, 0) == 0) {
            return undefinedAt(c, p, g);
        }
        // setHGInit is applied to group 0 only after it has been found defined.
        return page->setHGInit(c, p, 0);
    });
}

int HostGroupConverterQV600::setHGCreateListParam(ModeParam3E35 *page) {
    if (listToWrite == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    return eachGroup(*page, true, [&](int c, int p, int g) {
        // Every walked entry is written, flagged or not, so an entry the record leaves zero writes
        // valid 0 and the record's zero-filled name to the page.
        const HGInfo &in = listToWrite->ctl[c].port[p].hg[g];
        // The valid byte as it is, 0-255.
        const int rc = page->setHGValid(c, p, g, static_cast<unsigned char>(in.valid));
        return rc != 0 ? rc : page->setHGName(c, p, g, in.hgname);
    });
}

int HostGroupConverterQV600::setHGAllDeleteParam(ModeParam3E35 *page) {
    // With skipping false, unavailable ports are cleared too, and group 0 is included.
    return eachGroup(*page, false, [&](int c, int p, int g) { return clearGroup(page, c, p, g); });
}
