/*
 * Moves the wizard's enhanced option bits between WZEnhancedOption blocks and each model's 3E03
 * mode page. Four helpers do the work. The readers mask each page value into the block and set
 * scsi to 0. The writers call the page setters in the order common, SCSI, fibre and stop at the
 * first nonzero result. Each converter fetches its page with exactPageAs, then a null block gives
 * QV_ERR_INVALID_PARAMETER before a missing page gives QV_ERR_INTERFACE. The VU350/ZI400 and RE500
 * converters set the page's check-only flag before writing and return 0; the QV600 ones pass the
 * writers' result through setterResult.
 */
#include "features/wizard/WZEnhancedOptionConverter.h"

#include "brelmox/results.h"
#include "core/unit/Unit.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E03.h"

using namespace wizard;

namespace {

// First set's common word: bits 15 to 8 and bit 6 are kept.
constexpr int kCommonMask = 0xFF40;
// Differs from kCommonMask only in bit 11: 0xFF40 ^ 0xF740 is 0x0800.
constexpr int kCommonMaskH = 0xF740;  // QV600H, QV600AT: bit 11 reads 0 and is written 0
// Fibre byte: bits 7 and 6 are kept.
constexpr int kFibreMask = 0xC0;
// Second set's common word: bits 15 to 9 and 7 to 4 are kept, and bit 8 and the low nibble read 0.
constexpr int kCommon2Mask = 0xFEF0;
constexpr int kFibre2Mask = 0x80;

// scsi is always set to 0, because no page value is read for it.
void readFirstSet(const ModeParam3E03 &p, WZEnhancedOption &o, int commonMask) {
    o.common = maskedValue(p.getEOptionCommon(), commonMask);
    o.scsi = 0;
    o.fibre = maskedValue(p.getEnhancedOption(3), kFibreMask);
}

// The writes of the first set; the first failing one's result, else 0.
int writeFirstSet(ModeParam3E03 &p, const WZEnhancedOption &o, int commonMask) {
    // The mask is applied before the setter. With 0xF740, a block value of 0xFFFF is sent as
    // 0xF740, so bit 11 goes out as 0. With ~0 the value is sent as the block holds it.
    int rc = p.setEOptionCommon(o.common & commonMask);
    if (rc == 0) {
        rc = p.setEOptionSCSI(o.scsi);
    }
    if (rc == 0) {
        rc = p.setEOptionFibre(o.fibre);
    }
    return rc;
}

// Uses fixed masks for every model, unlike readFirstSet, which takes the common mask from its
// caller.
void readSecondSet(const ModeParam3E03 &p, WZEnhancedOption &o) {
    o.common = maskedValue(p.getEOption2Common(), kCommon2Mask);
    o.scsi = 0;
    o.fibre = maskedValue(p.getEOption2Fibre(), kFibre2Mask);
}

int writeSecondSet(ModeParam3E03 &p, const WZEnhancedOption &o) {
    // Unlike writeFirstSet, the common word goes to the setter unmasked, with the same
    // stop-at-first-failure chain.
    int rc = p.setEOption2Common(o.common);
    if (rc == 0) {
        rc = p.setEOption2SCSI(o.scsi);
    }
    if (rc == 0) {
        rc = p.setEOption2Fibre(o.fibre);
    }
    return rc;
}

}  // namespace

// The page is fetched before the block test, but the block pointer is checked first, so a null
// block wins over a bad page.
int WZEnhancedOptionConverter::paramToStruct(ModeParam *page) {
    const ModeParam3E03 *p = exactPageAs<ModeParam3E03>(page);
    if (eOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readFirstSet(*p, *eOption, kCommonMask);
    return 0;
}

int WZEnhancedOptionConverter::structToParam(ModeParam *page) {
    ModeParam3E03 *p = exactPageAs<ModeParam3E03>(page);
    if (eOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // Set before any setter runs, so every write of this call carries this converter's flag.
    p->setCheckOnly(checkOnly);
    // Mask ~0 sends the common word whole. Read masking applies only in paramToStruct.
    writeFirstSet(*p, *eOption, ~0);
    return 0;
}

int WZEnhancedOptionConverterRE500::paramToStruct(ModeParam *page) {
    const ModeParam3E03RE500 *p = exactPageAs<ModeParam3E03RE500>(page);
    if (eOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readFirstSet(*p, *eOption, kCommonMask);
    return 0;
}

int WZEnhancedOptionConverterRE500::structToParam(ModeParam *page) {
    ModeParam3E03RE500 *p = exactPageAs<ModeParam3E03RE500>(page);
    if (eOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    p->setCheckOnly(checkOnly);
    writeFirstSet(*p, *eOption, ~0);
    return 0;
}

// Decided on each call from the unit. With no unit, the plain 0xFF40 mask is used.
int WZEnhancedOptionConverterQV600::commonMask() const {
    return unit != nullptr && (unit->isQV600H() || unit->isQV600AT()) ? kCommonMaskH : kCommonMask;
}

int WZEnhancedOptionConverterQV600::paramToStruct(ParamPG **pages) {
    const ModeParam3E03QV600 *p = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (eOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // The mask depends on the model, so on a QV600H or QV600AT bit 11 of the common word reads 0.
    readFirstSet(*p, *eOption, commonMask());
    return 0;
}

int WZEnhancedOptionConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E03QV600 *p = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (eOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // The same mask applies on write, so bit 11 cannot be set on those models. The chain's first
    // failing result goes through setterResult.
    return setterResult(writeFirstSet(*p, *eOption, commonMask()));
}

int WZEnhancedOption2Converter::paramToStruct(ModeParam *page) {
    const ModeParam3E03RE500 *p = exactPageAs<ModeParam3E03RE500>(page);
    if (eOption2 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readSecondSet(*p, *eOption2);
    return 0;
}

int WZEnhancedOption2Converter::structToParam(ModeParam *page) {
    ModeParam3E03RE500 *p = exactPageAs<ModeParam3E03RE500>(page);
    if (eOption2 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    p->setCheckOnly(checkOnly);
    // The check-only flag is set before the second-set writes, and the common word is not masked.
    writeSecondSet(*p, *eOption2);
    return 0;
}

// Like the RE500 second-set read, but it takes the common page out of the page array and has no
// check-only flag.
int WZEnhancedOption2ConverterQV600::paramToStruct(ParamPG **pages) {
    const ModeParam3E03QV600 *p = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (eOption2 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readSecondSet(*p, *eOption2);
    return 0;
}

int WZEnhancedOption2ConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E03QV600 *p = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (eOption2 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // Unlike the RE500 version, the setter chain's result decides the return value.
    return setterResult(writeSecondSet(*p, *eOption2));
}
