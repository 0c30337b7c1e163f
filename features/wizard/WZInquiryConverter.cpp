/*
 * Converts the wizard's INQUIRY block to and from the 3E03 common page and, for VU350/ZI400 and
 * RE500, the 3E04 controller pages. Bit fields go through the Item table with get and put, and
 * texts go through the page's getters and setters. readCommon and writeCommon cover the fields the
 * two older families share. A write checks the block's texts before touching any page, then sets
 * the check-only flag on each page it received, then writes. For RE500 the revision, compared with
 * "0503", decides where the ANSI version lives and whether web title and link separation are
 * written.
 */
#include "features/wizard/WZInquiryConverter.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/unit/Unit.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"

using namespace wizard;

namespace {

// One bit field: a body byte position and the mask of its bits within that byte.
struct Item {
    int pos;
    int mask;
};
// Common page.
constexpr Item kCommandQue = {14, 0x08};
// Two bits, 3 and 2, of byte 11.
constexpr Item kCacheMode = {11, 0x0C};
constexpr Item kLinkSeparation = {12, 0x04};
constexpr Item kAnsiCommon = {12, 0x08};  // RE500 from "0503": reported shifted left by 2
// Controller pages.
constexpr Item kAnsiController = {8, 0x20};

int get(const ModeParam &p, Item item) {
    return maskedValue(bodyByte(p, item.pos), item.mask);
}

// Only the bits under the mask are changed. setBodyBits's result is returned, so callers can chain
// on it.
int put(ModeParam &p, Item item, int v) {
    return setBodyBits(p, item.pos, item.mask, v);
}

// The texts of the block that a write sends.
bool textsRefused(const WZInquiry &q, bool webTitle) {
    // The web title is checked only when it will be written: never for VU350/ZI400, from "0503" on
    // for RE500, and always for QV600.
    return hasControlCharacter(q.vendor) || hasControlCharacter(q.product) ||
           hasControlCharacter(q.rom_micro) || hasControlCharacter(q.ram_micro) ||
           (webTitle && hasControlCharacter(q.web_title));
}

// Reads and writes shared by the VU350/ZI400 and RE500 classes.
void readCommon(const ModeParam3E03 &p, WZInquiry &q) {
    q.command_que = get(p, kCommandQue);
    q.cache_mode = get(p, kCacheMode);
    p.getVendorType(q.vendor);
    // The product text has two places in the page. Its fibre mode picks which one is read, and
    // writeCommon makes the same choice.
    if (p.isFibreMode()) {
        p.getFibreProductType(q.product);
    } else {
        p.getSCSIProductType(q.product);
    }
    p.getROMVersion(q.rom_micro);
    p.getRAMVersion(q.ram_micro);
}

void writeCommon(ModeParam3E03 &p, const WZInquiry &q) {
    put(p, kCommandQue, q.command_que);
    put(p, kCacheMode, q.cache_mode);
    p.setVendorType(q.vendor);
    if (p.isFibreMode()) {
        p.setFibreProductType(q.product);
    } else {
        p.setSCSIProductType(q.product);
    }
    p.setROMVersion(q.rom_micro);
    p.setRAMVersion(q.ram_micro);
}

}  // namespace

// ---------------------------------------------------------------------------
// VU350, ZI400

int WZInquiryConverter::paramToStruct(ParamPG **pages) {
    // The controller-1 page is never read. Only controller 0 supplies ansi_version.
    const ModeParam3E03 *common = exactPageAs<ModeParam3E03>(pages, kCommonPage);
    const ModeParam3E04 *ctl0 = exactPageAs<ModeParam3E04>(pages, kController0Page);
    if (inquiry == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr || ctl0 == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readCommon(*common, *inquiry);
    inquiry->ansi_version = get(*ctl0, kAnsiController);
    // These pages carry no web title or link separation, so both fields are cleared rather than
    // left as the caller had them.
    std::memset(inquiry->web_title, 0, sizeof inquiry->web_title);
    inquiry->link_separation = 0;
    return 0;
}

int WZInquiryConverter::structToParam(ParamPG **pages) {
    ModeParam3E03 *common = exactPageAs<ModeParam3E03>(pages, kCommonPage);
    // Index 2 holds controller 1 and is fetched only for dual 1. Otherwise the slot stays null and
    // the loop below skips it.
    ModeParam3E04 *ctl[2] = {exactPageAs<ModeParam3E04>(pages, kController0Page),
                             dual == 1 ? exactPageAs<ModeParam3E04>(pages, 2) : nullptr};
    if (inquiry == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr || ctl[0] == nullptr || (dual == 1 && ctl[1] == nullptr)) {
        return QV_ERR_INTERFACE;
    }
    // Checked before setCheckOnly or any put, so a refused text leaves every page unchanged.
    if (textsRefused(*inquiry, false)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    common->setCheckOnly(checkOnly);
    // The same ansi_version goes to each controller page present, so both controllers get one
    // value.
    for (ModeParam3E04 *c : ctl) {
        if (c != nullptr) {
            c->setCheckOnly(checkOnly);
            put(*c, kAnsiController, inquiry->ansi_version);
        }
    }
    writeCommon(*common, *inquiry);
    return 0;
}

// ---------------------------------------------------------------------------
// RE500

bool WZInquiryConverterRE500::from0503() const {
    // A revision that Unit::versionCompare ranks equal to or above "0503" counts.
    return Unit::versionCompare(revision, "0503") >= 0;
}

int WZInquiryConverterRE500::paramToStruct(ParamPG **pages) {
    const ModeParam3E03RE500 *common = exactPageAs<ModeParam3E03RE500>(pages, kCommonPage);
    // A null page array gives a null wrapper instead of being indexed, so the interface error
    // follows.
    RE500ControllerPage ctl0(pages == nullptr ? nullptr : pages[kController0Page]);
    if (inquiry == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr || ctl0.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readCommon(*common, *inquiry);
    // Example: byte 12 with bit 3 set reads 0x08 under the mask, and 0x08 << 2 reports 0x20, the
    // value the controller byte's mask gives. A negative get result stays -1 instead of being
    // shifted.
    if (from0503()) {
        const int bit = get(*common, kAnsiCommon);
        inquiry->ansi_version = bit < 0 ? -1 : bit << 2;
    } else {
        inquiry->ansi_version = get(*ctl0.get(), kAnsiController);
    }
    common->getWebTitle(inquiry->web_title);
    inquiry->link_separation = get(*common, kLinkSeparation);
    return 0;
}

int WZInquiryConverterRE500::structToParam(ParamPG **pages) {
    ModeParam3E03RE500 *common = exactPageAs<ModeParam3E03RE500>(pages, kCommonPage);
    RE500ControllerPage ctl0(pages == nullptr ? nullptr : pages[kController0Page]);
    // Controller 1 is wrapped only for dual 1. Otherwise it stays null and both loops skip it.
    RE500ControllerPage ctl1(pages == nullptr || dual != 1 ? nullptr : pages[2]);
    if (inquiry == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr || ctl0.get() == nullptr || (dual == 1 && ctl1.get() == nullptr)) {
        return QV_ERR_INTERFACE;
    }
    // Computed once so that the text check and every branch below use the same revision.
    const bool newer = from0503();
    if (textsRefused(*inquiry, newer)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // Each page received gets the flag, even the controller pages that a revision from "0503"
    // leaves unwritten.
    common->setCheckOnly(checkOnly);
    ModeParam3E04RE500 *ctl[2] = {ctl0.get(), ctl1.get()};
    for (ModeParam3E04RE500 *c : ctl) {
        if (c != nullptr) {
            c->setCheckOnly(checkOnly);
        }
    }
    if (newer) {
        // Inverse of the read shift: 0x20 >> 2 is 0x08, the bit under kAnsiCommon's mask.
        put(*common, kAnsiCommon, inquiry->ansi_version >> 2);
    } else {
        for (ModeParam3E04RE500 *c : ctl) {
            if (c != nullptr) {
                put(*c, kAnsiController, inquiry->ansi_version);
            }
        }
    }
    writeCommon(*common, *inquiry);
    // Below "0503" the block's web title and link separation are not put into the page.
    if (newer) {
        common->setWebTitle(inquiry->web_title);
        put(*common, kLinkSeparation, inquiry->link_separation);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// QV600

int WZInquiryConverterQV600::paramToStruct(ParamPG **pages) {
    const ModeParam3E03QV600 *common = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (inquiry == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr) {
        return QV_ERR_INTERFACE;
    }
    WZInquiry &q = *inquiry;
    // Clearing the whole block first leaves ansi_version, cache_mode and link_separation at 0,
    // since no page field feeds them.
    std::memset(&q, 0, sizeof q);
    q.command_que = get(*common, kCommandQue);
    common->getVendorType(q.vendor);
    // Always the fibre place of the product text, with no mode test.
    common->getFibreProductType(q.product);
    common->getROMVersion(q.rom_micro);
    common->getRAMVersion(q.ram_micro);
    common->getWebTitle(q.web_title);
    return 0;
}

int WZInquiryConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E03QV600 *common = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (inquiry == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr) {
        return QV_ERR_INTERFACE;
    }
    const WZInquiry &q = *inquiry;
    if (textsRefused(q, true)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // Each write runs only if every earlier one returned 0. The first failure stops the rest and
    // is the value given to setterResult.
    int rc = put(*common, kCommandQue, q.command_que);
    if (rc == 0) {
        rc = common->setVendorType(q.vendor);
    }
    if (rc == 0) {
        rc = common->setFibreProductType(q.product);
    }
    if (rc == 0) {
        rc = common->setROMVersion(q.rom_micro);
    }
    if (rc == 0) {
        rc = common->setRAMVersion(q.ram_micro);
    }
    if (rc == 0) {
        rc = common->setWebTitle(q.web_title);
    }
    return setterResult(rc);
}
