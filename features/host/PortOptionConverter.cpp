/*
 * Moves the port options between page 3E/18 and a PortOption record. The base class runs both
 * walks, and the model classes chosen by create change only its hooks: how many ports are walked,
 * whether the common word is carried, which ports a write may touch, and which valid indexes a
 * read fills. The file converter builds a port part and a host-group part, and runs both on the
 * same pages. On a write it first applies the QV700 restraints, and on every return it frees both
 * parts.
 */
#include "features/host/PortOptionConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HostGroupOptionConverter.h"
#include "pages/ModeParam3E18.h"

using namespace hostoption;

namespace {

constexpr int kLipModeValid = 0xE000;

}  // namespace

PortOptionConverter *PortOptionConverter::create(Unit *unit, PortOption *info,
                                                 UnitCondition *condition) {
    PortOptionConverter *conv = nullptr;
    // A QV type above QV600 gives the QV700 classes. A null unit falls through to QV600.
    if (unit != nullptr && unit->getQVType() > QV_TYPE_QV600) {
        if (unit->isQV700H()) {
            conv = allocated<PortOptionConverterQV700H>(info);
        } else {
            conv = allocated<PortOptionConverterQV700>(info);
        }
    } else if (unit != nullptr && unit->isQV600H()) {
        conv = allocated<PortOptionConverterQV600H>(info);
    } else {
        conv = allocated<PortOptionConverterQV600>(info);
    }
    conv->setUnit(unit);
    // Only the QV600H and QV700 classes keep the condition, and their writesPort consults it.
    conv->setUnitCondition(condition);
    return conv;
}

void PortOptionConverter::setUnitCondition(UnitCondition *) {}

int PortOptionConverter::paramToStruct(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const ModeParam3E18QV600 *page = pageAs<ModeParam3E18QV600>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The record is zeroed before the read. Ports past the bound, and the common word on classes
    // without one, therefore read 0. fillIndexes then writes QV700's indexes into the cleared
    // record.
    std::memset(info, 0, sizeof *info);
    fillIndexes();
    // The port count is bounded by both the class's count and the page's table. For example, QV600
    // walks 2 ports even on a larger page.
    const int ports = boundedCount(portsWalked(), portsOf(*page));
    const bool common = withCommonOption();
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p) {
            info->ctl[c].lip_mode[p] = page->getLipMode(c, p);
            if (common) {
                info->ctl[c].port_common_opt[p] = page->getPortCommonOption(c, p);
            }
        }
    }
    return 0;
}

int PortOptionConverter::structToParam(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ModeParam3E18QV600 *page = pageAs<ModeParam3E18QV600>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // A write does not clear the record, and ports that writesPort skips keep the page's contents.
    const int ports = boundedCount(portsWalked(), portsOf(*page));
    const bool common = withCommonOption();
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p) {
            if (!writesPort(c, p)) {
                continue;
            }
            // The first failing setter ends the write. Ports set before it stay changed in the
            // page object.
            int rc = page->setLipMode(c, p, info->ctl[c].lip_mode[p]);
            if (rc == 0 && common) {
                rc = page->setPortCommonOption(c, p, info->ctl[c].port_common_opt[p]);
            }
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

bool PortOptionConverterQV600::withCommonOption() const {
    // The common option is carried when the revision compares equal to or later than "0651/M".
    return Unit::versionCompare(revision, "0651/M") >= 0;
}

bool PortOptionConverterQV600H::writesPort(int c, int p) const {
    // The port is written only when isAvailablePort returns 1. On a mount-table unit with no
    // condition that never happens, so nothing is written.
    return isAvailablePort(c, p, unit, condition) == 1;
}

void PortOptionConverterQV700::setValidIndex(PortOption *record) const {
    if (record == nullptr) {
        return;
    }
    record->support_index.lip_mode_valid_index = kLipModeValid;
    record->support_index.port_common_opt_valid_index = 0;
    // valid_index receives the same two values as support_index.
    record->valid_index = record->support_index;
}

bool PortOptionConverterQV700::writesPort(int c, int p) const {
    // The restraint flags go along, so restrained port kinds are skipped.
    return writesQV700Port(unit, condition, c, p, fibrePorts, iSCSIPorts);
}

// ---------------------------------------------------------------------------
// The configuration files' converter of both option kinds

PortOptionFileConverterQV600 *PortOptionFileConverterQV600::create(Unit *unit,
                                                                   PortOption *portOption,
                                                                   HGOption *hgOption, int mode,
                                                                   UnitCondition *condition) {
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        return PortOptionFileConverterQV700::create(unit, portOption, hgOption, mode, condition);
    }
    PortOptionFileConverterQV600 *conv =
        new (std::nothrow) PortOptionFileConverterQV600(portOption, hgOption, mode);
    null_check(conv);
    conv->setUnitCondition(condition);
    return conv;
}

PortOptionFileConverterQV700 *PortOptionFileConverterQV700::create(Unit *, PortOption *portOption,
                                                                   HGOption *hgOption, int mode,
                                                                   UnitCondition *condition) {
    PortOptionFileConverterQV700 *conv =
        new (std::nothrow) PortOptionFileConverterQV700(portOption, hgOption, mode);
    null_check(conv);
    conv->setUnitCondition(condition);
    return conv;
}

int PortOptionFileConverterQV600::createConverter(StructConverter **parts) {
    parts[0] = PortOptionConverter::create(unit, portInfo, condition);
    parts[1] = HostGroupOptionConverter::create(unit, hgInfo, mode, condition);
    parts[0]->setUnit(unit);
    parts[1]->setUnit(unit);
    return 2;
}

int PortOptionFileConverterQV600::freeConverter(int n, StructConverter **parts) {
    // Deleting a null slot does nothing, so slots that were never filled can be passed here.
    for (int i = 0; i < n; ++i) {
        delete parts[i];
        parts[i] = nullptr;
    }
    return 0;
}

int PortOptionFileConverterQV600::runParts(ParamPG **pages, bool write) {
    // The slots start out null, and Release frees both parts on every return, including the
    // refusal below.
    StructConverter *parts[2] = {nullptr, nullptr};
    struct Release {
        PortOptionFileConverterQV600 *owner;
        StructConverter **parts;
        ~Release() { owner->freeConverter(2, parts); }
    } release{this, parts};
    createConverter(parts);
    // The host-group options of a unit with the extended login function live
    // in page 3E/94: editing them through this page would write 3E/18 by the
    // other page's layout.
    if (dynamic_cast<HostGroupOptionConverterQV700Ex *>(parts[1]) != nullptr) {
        return QV_ERR_INTERNAL;
    }
    if (write) {
        // Restraints apply only to writes; reads see every port kind.
        restrain(parts[0], parts[1]);
    }
    // The port part runs first, and the host-group part runs only when the port part returned 0.
    int rc = write ? parts[0]->structToParam(pages) : parts[0]->paramToStruct(pages);
    if (rc == 0) {
        rc = write ? parts[1]->structToParam(pages) : parts[1]->paramToStruct(pages);
    }
    return rc;
}

int PortOptionFileConverterQV600::paramToStruct(ParamPG **pages) {
    return runParts(pages, false);
}

int PortOptionFileConverterQV600::structToParam(ParamPG **pages) {
    return runParts(pages, true);
}

void PortOptionFileConverterQV700::restrain(StructConverter *portPart, StructConverter *hgPart) {
    // These casts rely on createConverter placing the port converter in slot 0 and the host-group
    // converter in slot 1.
    auto *port = static_cast<PortOptionConverter *>(portPart);
    auto *hg = static_cast<HostGroupOptionConverter *>(hgPart);
    if (!portFibre) {
        port->restraintFibrePort();
    }
    if (!portiSCSI) {
        port->restraintiSCSIPort();
    }
    if (!hgFibre) {
        hg->restraintFibrePort();
    }
    if (!hgiSCSI) {
        hg->restraintiSCSIPort();
    }
}
