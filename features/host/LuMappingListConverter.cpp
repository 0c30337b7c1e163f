// The whole-array LU mapping (page 3E/80) and the mapping-mode switch.
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/LuMapping.h"
#include "pages/ModeParam3E67.h"
#include "pages/ModeParam3E80.h"

namespace {

constexpr int kHLuns = QV_LUMAP_HLUNS;
constexpr int kQV600Ports = 2;
constexpr int kPageGroups = ModeParam3E80::kGroupsPerPort;
// The whole-array read reports this many host groups per port (the page's).
constexpr int kReadGroupCount = 128;

// Runs null_check on a freshly created converter and returns it, so a factory can do both in its
// return statement.
template <class C>
C *made(C *conv) {
    null_check(conv);
    return conv;
}

// Every entry of ports [0, ports) of both controllers and host groups
// [0, groups) := value(c, p, g, h); ports skip() names are left alone. The
// first failing setter's result.
template <class Value, class Skip>
int writeEntries(ModeParam3E80 *page, int ports, int groups, Value value, Skip skip) {
    // The walk goes controller, port, group, then H-LUN. A failing setter stops it, and entries
    // already set stay changed in the page object.
    for (int c = 0; c < QV_LUMAP_CTLS; ++c) {
        for (int p = 0; p < ports; ++p) {
            if (skip(c, p))
                continue;
            for (int g = 0; g < groups; ++g) {
                for (int h = 0; h < kHLuns; ++h) {
                    const int rc = page->setLuMapping(c, p, g, h, value(c, p, g, h));
                    if (rc != 0)
                        return rc;
                }
            }
        }
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// LuMappingListConverter

LuMappingListConverter::LuMappingListConverter(LuMapping *info, int mode)
    : SingleStructConverter(0x3E, 1, 0x80, 0), info_(info), mode_(mode) {}

LuMappingListConverter *LuMappingListConverter::create(Unit *unit, LuMapping *info, int mode,
                                                       UnitCondition *condition) {
    LuMappingListConverter *conv = nullptr;
    // Only QV700 splits by device type: type 1 gets the H class, types 0, 2 and 4 the plain class,
    // and any other type leaves conv null. A type above QV700 matches neither branch, so conv also
    // stays null.
    if (unit->getQVType() == QV_TYPE_QV700) {
        switch (unit->getDeviceType()) {
            case 1:
                conv = LuMappingListConverterQV700H::create(info, mode);
                break;
            case 0:
            case 2:
            case 4:
                conv = LuMappingListConverterQV700::create(info, mode);
                break;
            default:
                break;
        }
    } else if (unit->getQVType() < QV_TYPE_QV700) {
        if (unit->isQV600H())
            conv = LuMappingListConverterQV600H::create(info, mode);
        else
            conv = LuMappingListConverterQV600::create(info, mode);
    }
    null_check(conv);
    conv->setUnit(unit);
    conv->setUnitCondition(condition);
    // Port and group maxima are taken from the unit only for QV700; groupsWalked of the QV700
    // class bounds its walk by maxHG_.
    if (unit->getQVType() == QV_TYPE_QV700) {
        conv->setMaxPort(unit->getMaxPort());
        conv->setMaxHG(unit->getMaxHGCount());
    }
    return conv;
}

void LuMappingListConverter::setUnitCondition(UnitCondition *) {
    condition_ = nullptr;
}

// The base walk covers two ports, bounded by the page's ports per controller.
int LuMappingListConverter::portsWalked(const ModeParam3E80 &page) const {
    return boundedCount(kQV600Ports, page.getPortsPerController());
}

int LuMappingListConverter::groupsWalked() const {
    return kPageGroups;
}

bool LuMappingListConverter::skipsPort(int, int) const {
    return false;
}

int LuMappingListConverter::paramToStruct(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E80 *>(param);
    if (page == nullptr || info_ == nullptr)
        return info_ == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    // Every byte is set to 0xFF, so each int field reads -1. Entries of ports or groups the walk
    // does not reach stay unmapped. ctrl_flag and mapping_mode are then overwritten.
    std::memset(info_, 0xFF, sizeof *info_);
    info_->ctrl_flag = 0;
    info_->mapping_mode = page->getMappingMode();
    const int security = page->getSecurity();
    const int ports = boundedCount(portsWalked(*page), QV_LUMAP_PORTS);
    const int groups = boundedCount(groupsWalked(), kPageGroups);
    for (int c = 0; c < QV_LUMAP_CTLS; ++c) {
        for (int p = 0; p < ports; ++p) {
            LuMappingPortInfo &port = info_->ctl[c].port[p];
            // Same bit layout as the single-group check: bit 4*c+p, stored as 0 or 1.
            port.security = static_cast<char>((security >> (4 * c + p)) & 1);
            // Reports 128 whatever number of groups was actually walked.
            port.hg_tg_max_count = kReadGroupCount;
            for (int g = 0; g < groups; ++g) {
                for (int h = 0; h < kHLuns; ++h)
                    port.hg[g].lu[h] = page->getLuMapping(c, p, g, h);
            }
        }
    }
    return 0;
}

int LuMappingListConverter::structToParam(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E80 *>(param);
    if (page == nullptr || info_ == nullptr)
        return info_ == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    // The flag and the mode are set before any entry. Only the low bit of mapping_mode is written
    // to the page.
    int rc = page->setCtrlFlag(info_->ctrl_flag);
    if (rc == 0)
        rc = page->setMappingMode(info_->mapping_mode & 1);
    if (rc != 0)
        return rc;
    // on holds only when mapping_mode is exactly 1. For example, mapping_mode 3 writes mode bit 1,
    // but on is false, so every walked entry is written as -1.
    const bool on = info_->mapping_mode == 1;
    const LuMapping &in = *info_;
    return writeEntries(
        page, boundedCount(portsWalked(*page), QV_LUMAP_PORTS),
        boundedCount(groupsWalked(), kPageGroups),
        [&](int c, int p, int g, int h) { return on ? in.ctl[c].port[p].hg[g].lu[h] : -1; },
        [this](int c, int p) { return skipsPort(c, p); });
}

LuMappingListConverterQV600 *LuMappingListConverterQV600::create(LuMapping *info, int mode) {
    return new (std::nothrow) LuMappingListConverterQV600(info, mode);
}

LuMappingListConverterQV600H *LuMappingListConverterQV600H::create(LuMapping *info, int mode) {
    return new (std::nothrow) LuMappingListConverterQV600H(info, mode);
}

int LuMappingListConverterQV600H::portsWalked(const ModeParam3E80 &page) const {
    return boundedCount(portCount, page.getPortsPerController());
}

// A port is skipped unless isAvailablePort returns exactly 1.
bool LuMappingListConverterQV600H::skipsPort(int c, int p) const {
    return isAvailablePort(c, p, unit, condition_) != 1;
}

LuMappingListConverterQV700 *LuMappingListConverterQV700::create(LuMapping *info, int mode) {
    return new (std::nothrow) LuMappingListConverterQV700(info, mode);
}

int LuMappingListConverterQV700::portsWalked(const ModeParam3E80 &page) const {
    return boundedCount(portCount, page.getPortsPerController());
}

// Walks maxHG_ groups, bounded by the page's groups per port.
int LuMappingListConverterQV700::groupsWalked() const {
    return boundedCount(maxHG_, kPageGroups);
}

// A port is skipped when it is unavailable, or when its fibre or iSCSI kind reports 1 while that
// kind is not allowed.
bool LuMappingListConverterQV700::skipsPort(int c, int p) const {
    if (isAvailablePort(c, p, unit, condition_) != 1)
        return true;
    if (!fibreAllowed_ && unit->getFibrePortKind(c, p) == 1)
        return true;
    return !iSCSIAllowed_ && unit->getiSCSIPortKind(c, p) == 1;
}

LuMappingListConverterQV700H *LuMappingListConverterQV700H::create(LuMapping *info, int mode) {
    return new (std::nothrow) LuMappingListConverterQV700H(info, mode);
}

// ---------------------------------------------------------------------------
// MappingModeConverter

MappingModeConverter *MappingModeConverter::create(Unit *unit, int mode) {
    MappingModeConverter *conv;
    // Any type above QV600 gets the QV700 class, which works on page 3E/67; otherwise the H or
    // plain QV600 class works on page 3E/80.
    if (unit->getQVType() > QV_TYPE_QV600)
        conv = MappingModeConverterQV700::create(mode);
    else if (unit->isQV600H())
        conv = MappingModeConverterQV600H::create(mode);
    else
        conv = MappingModeConverterQV600::create(mode);
    return made(conv);
}

MappingModeConverterQV600 *MappingModeConverterQV600::create(int mode) {
    return new (std::nothrow) MappingModeConverterQV600(mode);
}

int MappingModeConverterQV600::portsWalked(const ModeParam3E80 &page) const {
    return boundedCount(kQV600Ports, page.getPortsPerController());
}

int MappingModeConverterQV600::structToParam(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E80 *>(param);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // If the mode already matches, nothing is touched: no flag, no mode, no entries.
    if (page->getMappingMode() == mode_)
        return 0;
    // Changing the mode clears the control flag and writes -1 to every walked entry. A switch in
    // either direction therefore drops all mappings on those ports.
    int rc = page->setCtrlFlag(0);
    if (rc == 0)
        rc = page->setMappingMode(mode_);
    if (rc != 0)
        return rc;
    return writeEntries(
        page, boundedCount(portsWalked(*page), QV_LUMAP_PORTS), kPageGroups,
        [](int, int, int, int) { return -1; }, [](int, int) { return false; });
}

MappingModeConverterQV600H *MappingModeConverterQV600H::create(int mode) {
    return new (std::nothrow) MappingModeConverterQV600H(mode);
}

int MappingModeConverterQV600H::portsWalked(const ModeParam3E80 &page) const {
    return boundedCount(portCount, page.getPortsPerController());
}

MappingModeConverterQV700 *MappingModeConverterQV700::create(int mode) {
    return new (std::nothrow) MappingModeConverterQV700(mode);
}

int MappingModeConverterQV700::structToParam(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E67 *>(param);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    if (page->getMappingMode() == mode_)
        return 0;
    // On QV700 a mode change sets only the mode; no entries are rewritten.
    return page->setMappingMode(mode_);
}
