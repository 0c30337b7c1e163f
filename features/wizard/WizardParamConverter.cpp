/*
 * Converts between the WizardParam record and a unit's mode pages (common, controller 0 and, on a
 * dual unit, controller 1). create picks the class from the unit's QV type and 128-LU mode. Each
 * conversion builds a list of sub-converters, one per record field, gives each a slice of the page
 * table chosen from its list index through pagesOf, runs them in list order and deletes them when
 * it ends. A read may go on past a failing entry; a write stops at the first one and only then
 * sets the model's write bits (FD backup, check-only, all-check).
 */
#include "features/wizard/WizardParamConverter.h"

#include "brelmox/results.h"
#include "core/unit/Unit.h"
#include "features/wizard/WZControllerOptionConverter.h"
#include "features/wizard/WZDriveCapacityConverter.h"
#include "features/wizard/WZDualConfigConverter.h"
#include "features/wizard/WZEnhancedOptionConverter.h"
#include "features/wizard/WZInquiryConverter.h"
#include "features/wizard/WZLanConfigConverter.h"
#include "features/wizard/WZModeParamConverter.h"
#include "features/wizard/WZOptionConverter.h"
#include "features/wizard/WZPortTypeConverter.h"
#include "features/wizard/WZRomResponseConverter.h"
#include "features/wizard/WZSyncControlConverter.h"
#include "features/wizard/WZTargetIdConverter.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"

namespace {

// The controller-1 page sits at this index only when dual is 1; otherwise it is never read.
constexpr int kController1Page = 2;

// The sub-converters of one conversion, deleted when it ends (also when a
// sub-converter throws).
class ConverterList {
  public:
    explicit ConverterList(WizardParamConverter &owner) : owner_(owner) {}
    // Every kMaxConverters slot is deleted; slots never filled are nullptr from the initializer,
    // so a list left half-built by a throwing new is cleaned up as well.
    ~ConverterList() { owner_.freeConverter(WizardParamConverter::kMaxConverters, list_); }
    ConverterList(const ConverterList &) = delete;
    ConverterList &operator=(const ConverterList &) = delete;

    StructConverter **get() { return list_; }

  private:
    WizardParamConverter &owner_;
    StructConverter *list_[WizardParamConverter::kMaxConverters] = {};
};

// The ZI400 and RE500 entries after the system-wide ones: five per
// controller (target IDs, ROM response, controller options, LAN, sync
// control), then the controller-1 port type.
template <class TargetId, class Rom, class CtlOpt, class Lan, class Sync, class PortType>
int addControllerEntries(StructConverter **list, int at, WizardParam *p, int dual) {
    // Only dual == 1 gives two controllers. ZI400 example: 7 system-wide entries plus 5 per
    // controller plus the controller-1 port type gives 18 entries on a dual unit, 12 on a single
    // one.
    const int controllers = dual == 1 ? 2 : 1;
    for (int c = 0; c < controllers; ++c) {
        list[at++] = new TargetId(&p->target_id[c], c, 0);
        list[at++] = new Rom(&p->rom_response[c], c, 0);
        list[at++] = new CtlOpt(&p->ctl_opt[c], c, 0);
        list[at++] = new Lan(&p->lan_conf[c], c, 0);
        list[at++] = new Sync(&p->sync_control[c], c, 0);
    }
    if (controllers == 2) {
        // Placed last so pagesOf maps its index to Pages::kPortType1.
        list[at++] = new PortType(&p->port_type[1], 1, 0);
    }
    return at;
}

// The byte-7 bits of one page: FD backup (when fd is given) and check-only
// (when asked). 0, or 0x40000 for an absent page or a bit outside it.
template <class P>
int setFlags(P *page, const int *fd, bool checkOnly) {
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int rc = fd != nullptr ? setterResult(page->setFDBackup(*fd)) : 0;
    if (rc == 0 && checkOnly) {
        rc = setterResult(page->setCheckOnly(1));
    }
    return rc;
}

// The same on a controller page, with the all-check bit when asked.
int setControllerFlags(ModeParam3E04 *page, const int *fd, bool checkOnly, bool allCheck) {
    int rc = setFlags(page, fd, checkOnly);
    if (rc == 0 && allCheck) {
        rc = setterResult(page->setAllCheck(1));
    }
    return rc;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

WizardParamConverter *WizardParamConverter::create(Unit *unit, WizardParam *param, int dual,
                                                   int mode, UnitCondition *condition) {
    WizardParamConverter *conv = nullptr;
    // A null unit, or any QV type other than 2 and 3, falls to the base ZI400 converter; the unit
    // is still handed on through setUnit.
    switch (unit != nullptr ? unit->getQVType() : 0) {
        case 3:
            conv = new WizardParamConverterQV600(param, dual, mode);
            break;
        case 2:
            if (unit->is128LUMode()) {
                conv = new WizardParamConverterRE500Ex(param, dual, mode);
            } else {
                conv = new WizardParamConverterRE500(param, dual, mode);
            }
            break;
        default:
            conv = new WizardParamConverter(param, dual, mode);
            break;
    }
    conv->setUnit(unit);
    conv->setUnitCondition(condition);
    return conv;
}

// ---------------------------------------------------------------------------
// Page selection

int WizardParamConverter::getExtCode(int i) {
    // Common, controller 0 and controller 1 are read from pages 03, 04, 05; in export mode from
    // 09, 0A, 0B. An index outside 0-2 gives -1.
    static const int kPages[3] = {0x03, 0x04, 0x05};
    static const int kExportPages[3] = {0x09, 0x0A, 0x0B};
    if (i < 0 || i > 2) {
        return -1;
    }
    return mode == kExport ? kExportPages[i] : kPages[i];
}

int WizardParamConverterRE500Ex::getExtCode(int i) {
    // In 128-LU mode the controller pages are the 3E/29-family subpages: 29 and 2A, or 2C and 2D
    // in export mode; the common page is as in the base class.
    static const int kPages[3] = {0x03, 0x29, 0x2A};
    static const int kExportPages[3] = {0x09, 0x2C, 0x2D};
    if (i < 0 || i > 2) {
        return -1;
    }
    return mode == kExport ? kExportPages[i] : kPages[i];
}

int WizardParamConverter::errorThrough(int i, int) {
    // Returns 1 only during a dual-unit export read. Example with controller 0 in error: page 1
    // gives 1, page 2 gives 0.
    if (mode != kExport || dual != 1) {
        return 0;
    }
    if (i == wizard::kController0Page) {
        return 1;
    }
    return i == kController1Page && getControllerError(0) == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Sub-converters

int WizardParamConverter::createConverter(StructConverter **list) {
    WizardParam *p = param;
    int n = 0;
    // The order here fixes the indices pagesOf depends on: entries 0-6 get the whole page table.
    list[n++] = new WZDualConfigConverter(&p->dual_conf, 0);
    list[n++] = new WZDriveCapacityConverter(&p->drive_capacity, 0);
    list[n++] = new WZOptionConverter(&p->option, 0);
    list[n++] = new WZEnhancedOptionConverter(&p->e_option, 0);
    list[n++] = new WZModeParamConverter(&p->mode_param, 0);
    list[n++] = new WZPortTypeConverter(&p->port_type[0], 0, 0);
    list[n++] = new WZInquiryConverter(&p->inquiry, dual, 0);
    return addControllerEntries<WZTargetIdConverter, WZRomResponseConverter,
                                WZControllerOptionConverter, WZLanConfigConverter,
                                WZSyncControlConverter, WZPortTypeConverter>(list, n, p, dual);
}

namespace {

// The RE500 entries: eight system-wide, then the controller entries; the two
// RE500 classes differ only in their target-ID converter.
template <class TargetId>
int createRE500Converters(StructConverter **list, WizardParam *p, int dual) {
    int n = 0;
    list[n++] = new WZDualConfigConverterRE500(&p->dual_conf, 0, dual);
    list[n++] = new WZDriveCapacityConverter(&p->drive_capacity, 0);
    list[n++] = new WZOptionConverterRE500(&p->option, 0);
    list[n++] = new WZEnhancedOptionConverterRE500(&p->e_option, 0);
    // This eighth system-wide entry is why the RE500 pagesOf shifts every later index down by one.
    list[n++] = new WZEnhancedOption2Converter(&p->e_option2, 0);
    list[n++] = new WZModeParamConverterRE500(&p->mode_param, 0);
    list[n++] = new WZPortTypeConverterRE500(&p->port_type[0], 0, 0);
    list[n++] = new WZInquiryConverterRE500(&p->inquiry, dual, 0);
    return addControllerEntries<TargetId, WZRomResponseConverterRE500,
                                WZControllerOptionConverterRE500, WZLanConfigConverterRE500,
                                WZSyncControlConverterRE500, WZPortTypeConverterRE500>(list, n, p,
                                                                                       dual);
}

}  // namespace

int WizardParamConverterRE500::createConverter(StructConverter **list) {
    return createRE500Converters<WZTargetIdConverterRE500>(list, param, dual);
}

int WizardParamConverterRE500Ex::createConverter(StructConverter **list) {
    return createRE500Converters<WZTargetIdConverterRE500Ex>(list, param, dual);
}

int WizardParamConverterQV600::createConverter(StructConverter **list) {
    WizardParam *p = param;
    int n = 0;
    // Six system-wide entries, then two per controller (controller options, LAN); there are no
    // target-ID, ROM, sync or controller-1 port-type entries, so a dual unit gets 10 entries: 6-7
    // for controller 0, 8-9 for controller 1.
    list[n++] = new WZDualConfigConverterQV600(&p->dual_conf, mode, condition);
    list[n++] = new WZOptionConverterQV600(&p->option);
    list[n++] = new WZEnhancedOptionConverterQV600(&p->e_option);
    list[n++] = new WZEnhancedOption2ConverterQV600(&p->e_option2);
    list[n++] = new WZModeParamConverterQV600(&p->mode_param);
    list[n++] = new WZInquiryConverterQV600(&p->inquiry);
    const int controllers = dual == 1 ? 2 : 1;
    for (int c = 0; c < controllers; ++c) {
        list[n++] = new WZControllerOptionConverterQV600(&p->ctl_opt[c], c);
        list[n++] = new WZLanConfigConverterQV600(&p->lan_conf[c], c);
    }
    return n;
}

void WizardParamConverter::freeConverter(int count, StructConverter **list) {
    for (int i = 0; i < count; ++i) {
        // Each slot is nulled, so running this again on the same list, as the ConverterList
        // destructor does, deletes nothing twice.
        delete list[i];
        list[i] = nullptr;
    }
}

// Entries 0-6 system-wide, 7-11 controller 0, 12-16 controller 1, 17 the
// controller-1 port type (RE500: one more system-wide entry before them).
WizardParamConverter::Pages WizardParamConverter::pagesOf(int e) const {
    // Example: on a dual ZI400 unit, entry 9 (controller-0 options) gives kController0 and entry
    // 14 gives kController1.
    if (e < 7) {
        return Pages::kAll;
    }
    if (e < 12) {
        return Pages::kController0;
    }
    return e < 17 ? Pages::kController1 : Pages::kPortType1;
}

WizardParamConverter::Pages WizardParamConverterRE500::pagesOf(int e) const {
    // Entry 8, the first RE500 controller entry, maps to base entry 7 (kController0); entry 18
    // maps to 17 (kPortType1).
    return e < 8 ? Pages::kAll : WizardParamConverter::pagesOf(e - 1);
}

WizardParamConverter::Pages WizardParamConverterQV600::pagesOf(int e) const {
    if (e < 6) {
        return Pages::kAll;
    }
    // In single mode no entry reaches index 8, so kController1 is only ever given on a dual unit.
    return e < 8 ? Pages::kController0 : Pages::kController1;
}

// ---------------------------------------------------------------------------
// Conversion

namespace {

// The page views of one conversion over the page table (common, controller 0,
// controller 1) as the sub-converters see it.
struct PageViews {
    ParamPG *all[3];
    ParamPG *portType1[3];
};

PageViews viewsOf(ParamPG *common, ParamPG *ctl0, ParamPG *ctl1) {
    // The port-type view puts the controller-1 page second, where the port-type sub-converters
    // look for their controller page (kPortTypeControllerPage).
    return PageViews{{common, ctl0, ctl1}, {common, ctl1, nullptr}};
}

}  // namespace

ParamPG **WizardParamConverter::pagesFor(int entry, ParamPG **all, ParamPG **portType1) const {
    switch (pagesOf(entry)) {
        case Pages::kController0:
            // A per-controller sub-converter reads its page at index 0 (kControllerPage), so the
            // table is offset to start at that controller's page.
            return all + 1;
        case Pages::kController1:
            return all + 2;
        case Pages::kPortType1:
            return portType1;
        case Pages::kAll:
        default:
            return all;
    }
}

int WizardParamConverter::convertEntries(ParamPG *common, ParamPG *ctl0, ParamPG *ctl1,
                                         bool toStruct, bool stopOnError) {
    // The list is freed on every return path, including an early stop on error.
    ConverterList list(*this);
    const int n = createConverter(list.get());
    PageViews views = viewsOf(common, ctl0, ctl1);
    for (int e = 0; e < n; ++e) {
        StructConverter *sub = list.get()[e];
        // createConverter fills slots 0 to n-1 one after another; the null check covers any slot
        // left empty.
        if (sub == nullptr) {
            continue;
        }
        sub->setUnit(getUnit());
        ParamPG **given = pagesFor(e, views.all, views.portType1);
        const int rc = toStruct ? sub->paramToStruct(given) : sub->structToParam(given);
        // Without stopOnError the remaining entries still run, and the result is 0 even when some
        // entries failed.
        if (rc != 0 && stopOnError) {
            return rc;
        }
    }
    return 0;
}

int WizardParamConverter::paramToStruct(ParamPG **pages) {
    ParamPG *ctl0 = pages[wizard::kController0Page];
    ParamPG *ctl1 = dual == 1 ? pages[kController1Page] : nullptr;
    // An export read that lost one controller page fills both controllers'
    // blocks from the surviving page.
    if (mode == kExport && dual == 1) {
        // Example: controller 0's page lost, so ctl0 takes ctl1 and both controllers' blocks are
        // filled from controller 1's page. When both are in error, controller 0's branch runs and
        // ctl0 gets the other failed page.
        if (getControllerError(0) != 0) {
            ctl0 = ctl1;
        } else if (getControllerError(1) != 0) {
            ctl1 = ctl0;
        }
    }
    return convertEntries(pages[wizard::kCommonPage], ctl0, ctl1, true, readStopsOnError());
}

int WizardParamConverter::structToParam(ParamPG **pages) {
    // A write always stops at the first failing entry, and the write bits are set only after every
    // entry has succeeded.
    const int rc = convertEntries(pages[wizard::kCommonPage], pages[wizard::kController0Page],
                                  dual == 1 ? pages[kController1Page] : nullptr, false, true);
    return rc != 0 ? rc : setWriteBits(pages);
}

// ZI400: FD backup on every page, check-only in test mode, no all-check.
int WizardParamConverter::setWriteBits(ParamPG **pages) {
    const bool checkOnly = mode == kTest;
    // When exactPageAs yields null, setFlags returns QV_ERR_INTERFACE and the loop below skips
    // every controller page.
    int rc = setFlags(exactPageAs<ModeParam3E03>(pages, wizard::kCommonPage), &param->fd_backup,
                      checkOnly);
    // Pages 1 to getPGCount()-1 are the controller pages; the loop stops at the first failure.
    for (int i = 1; rc == 0 && i < getPGCount(); ++i) {
        rc = setFlags(exactPageAs<ModeParam3E04>(pages, i), &param->fd_backup, checkOnly);
    }
    return rc;
}

// RE500 and RE500Ex: FD backup on every page, check-only in test and
// check-all mode, all-check on the controller pages in check-all mode.
int WizardParamConverterRE500::setWriteBits(ParamPG **pages) {
    int rc = setFlags(exactPageAs<ModeParam3E03RE500>(pages, wizard::kCommonPage),
                      &param->fd_backup, checkOnlyMode());
    for (int i = 1; rc == 0 && i < getPGCount(); ++i) {
        // The view also takes a 3E/29-family page, so RE500Ex controller pages get their flags
        // through this same path; each view is freed at the end of its iteration.
        wizard::RE500ControllerPage page(pages[i]);
        rc = setControllerFlags(page.get(), &param->fd_backup, checkOnlyMode(), mode == kCheckAll);
    }
    return rc;
}

// QV600: no FD backup; check-only and all-check as on the RE500.
int WizardParamConverterQV600::setWriteBits(ParamPG **pages) {
    int rc = setFlags(exactPageAs<ModeParam3E03QV600>(pages, wizard::kCommonPage), nullptr,
                      checkOnlyMode());
    for (int i = 1; rc == 0 && i < getPGCount(); ++i) {
        rc = setControllerFlags(exactPageAs<ModeParam3E04QV600>(pages, i), nullptr,
                                checkOnlyMode(), mode == kCheckAll);
    }
    return rc;
}

int checkSystemParam(Unit *unit, WizardParam *param) {
    // Rejects only a QV600H with startup attribute 0; every other unit and value passes. unit and
    // param are dereferenced without a check.
    return unit->isQV600H() && param->dual_conf.startup_attr == 0 ? QV_ERR_INVALID_PARAMETER : 0;
}
