/*
 * Converts between one host group's LU mapping record and the array's mode page, with the page
 * layout chosen by model. create returns the QV700 class for any type above QV600 and the QV600
 * class otherwise. The QV600 class checks the group's range and security, then reads or writes
 * that group's slice of the whole-array page 3E/80. The QV700 class works on page 3E/67, whose
 * request qualifiers name the controller, port and group. Reads reset the record to -1 before
 * filling it, writes are refused while the page's mapping mode is 0, and the caller owns and
 * deletes the converter.
 */
#include "features/host/LuMappingHGListConverter.h"

#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E67.h"
#include "pages/ModeParam3E80.h"

namespace {

constexpr int kHLuns = QV_LUMAP_HLUNS;
// LU mapping written while the mapping mode is off.
constexpr int kMappingModeOff = 280;
// A host group above 0 on a port whose host-group security is off.
constexpr int kHGSecurityOff = 1283;

void fillUnmapped(LuMappingHGInfo *info) {
    for (int h = 0; h < kHLuns; ++h)
        info->lu[h] = -1;
}

}  // namespace

LuMappingHGListConverter *LuMappingHGListConverter::create(Unit *unit, int ctl, int port, int hg,
                                                           int ctrlFlag, int *modeOut,
                                                           LuMappingHGInfo *info) {
    LuMappingHGListConverter *conv;
    // Only the type comparison decides the class here; no device type is consulted.
    if (unit->getQVType() > QV_TYPE_QV600)
        conv = LuMappingHGListConverterQV700::create(ctl, port, hg, ctrlFlag, modeOut, info);
    else
        conv = LuMappingHGListConverterQV600::create(ctl, port, hg, ctrlFlag, modeOut, info);
    null_check(conv);
    return conv;
}

// ---------------------------------------------------------------------------
// QV600: the group inside page 3E/80

LuMappingHGListConverterQV600 *LuMappingHGListConverterQV600::create(int ctl, int port, int hg,
                                                                     int ctrlFlag, int *modeOut,
                                                                     LuMappingHGInfo *info) {
    return new (std::nothrow) LuMappingHGListConverterQV600(ctl, port, hg, ctrlFlag, modeOut, info);
}

namespace {

// 0 when (ctl, port, hg) lies in the page (else 258: another group's entries
// would be read or written) and the group may be used: group 0 always, any
// other only while the port's host-group security is on (1283).
int checkGroup(const ModeParam3E80 &page, int ctl, int port, int hg) {
    // ctl must be 0 or 1, port below the page's ports per controller, and hg below kGroupsPerPort.
    // For example, ctl = 2 fails with invalid parameter before any security bit is tested.
    if (ctl < 0 || ctl > 1 || port < 0 || port >= page.getPortsPerController() || hg < 0 ||
        hg >= ModeParam3E80::kGroupsPerPort) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Invalid Parameter : ctl = %d, port = %d, hgno = %d", ctl, port, hg);
    }
    // Security bits are packed four per controller at bit 4*ctl+port. For example, ctl 1, port 1
    // tests bit 5. Group 0 is never gated.
    if (hg != 0 && ((page.getSecurity() >> (4 * ctl + port)) & 1) == 0)
        return kHGSecurityOff;
    return 0;
}

}  // namespace

int LuMappingHGListConverterQV600::paramToStruct(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E80 *>(param);
    if (page == nullptr || info_ == nullptr)
        return info_ == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    // Filled before the group check, so a rejected group leaves the caller's record all -1 and the
    // mode output unwritten.
    fillUnmapped(info_);
    const int rc = checkGroup(*page, ctl_, port_, hg_);
    if (rc != 0)
        return rc;
    if (modeOut_ != nullptr)
        *modeOut_ = page->getMappingMode();
    for (int h = 0; h < kHLuns; ++h)
        info_->lu[h] = page->getLuMapping(ctl_, port_, hg_, h);
    return 0;
}

int LuMappingHGListConverterQV600::structToParam(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E80 *>(param);
    if (page == nullptr || info_ == nullptr)
        return info_ == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    int rc = checkGroup(*page, ctl_, port_, hg_);
    if (rc != 0)
        return rc;
    // Mapping mode 0 is refused before setCtrlFlag, so the page object stays as it was read.
    if (page->getMappingMode() == 0)
        return kMappingModeOff;
    // The loop stops at the first failing setter; entries set before it remain changed in the page
    // object.
    rc = page->setCtrlFlag(ctrlFlag_);
    for (int h = 0; rc == 0 && h < kHLuns; ++h)
        rc = page->setLuMapping(ctl_, port_, hg_, h, info_->lu[h]);
    return rc;
}

// ---------------------------------------------------------------------------
// QV700: page 3E/67 of the group the request names

LuMappingHGListConverterQV700 *LuMappingHGListConverterQV700::create(int ctl, int port, int hg,
                                                                     int ctrlFlag, int *modeOut,
                                                                     LuMappingHGInfo *info) {
    return new (std::nothrow) LuMappingHGListConverterQV700(ctl, port, hg, ctrlFlag, modeOut, info);
}

// 1 only in select mode, which is the write. Every sense gets 0, including the one read before a
// write.
int LuMappingHGListConverterQV700::getProper_1(int, unsigned int mode) {
    return mode == kProperSelect ? 1 : 0;
}

int LuMappingHGListConverterQV700::getProper_2(int, unsigned int) {
    // Controller times 16 plus port. For example, controller 1, port 3 gives 19.
    return ctl_ * 16 + port_;
}

int LuMappingHGListConverterQV700::getProper_3(int, unsigned int) {
    return hg_;
}

int LuMappingHGListConverterQV700::paramToStruct(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E67 *>(param);
    if (page == nullptr || info_ == nullptr)
        return info_ == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    // No range or security check here: the qualifiers already name the group, so the page holds
    // only that group's entries.
    fillUnmapped(info_);
    if (modeOut_ != nullptr)
        *modeOut_ = page->getMappingMode();
    for (int h = 0; h < kHLuns; ++h)
        info_->lu[h] = page->getLuMapping(h);
    return 0;
}

int LuMappingHGListConverterQV700::structToParam(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E67 *>(param);
    if (page == nullptr || info_ == nullptr)
        return info_ == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    const int mode = page->getMappingMode();
    // Unlike the QV600 class, this refusal is logged through apiFail.
    if (mode == 0) {
        return apiFail(kMappingModeOff,
                       "Cannot set the LU mapping in case of mapping mode is off, "
                       "w_mapping_mode = %d",
                       mode);
    }
    int rc = 0;
    for (int h = 0; rc == 0 && h < kHLuns; ++h)
        rc = page->setLuMapping(h, info_->lu[h]);
    return rc;
}
