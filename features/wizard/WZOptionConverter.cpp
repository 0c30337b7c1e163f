/*
 * Converts the wizard's option block to and from the option bytes of mode page 3E/03. The older
 * converter reads the common bits from option 0 and the SCSI and fibre bits from option 1 under
 * separate masks, and writes all three through the page setters. The RE500 and QV600 converters go
 * through readCommonOnly and write the common bits alone. Block pointer faults are reported before
 * page faults, and only the QV600 write returns a setter's result.
 */
#include "features/wizard/WZOptionConverter.h"

#include "brelmox/results.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E03.h"

using namespace wizard;

namespace {

constexpr int kCommonMask = 0xF8;
constexpr int kSCSIMask = 0xC0;
constexpr int kFibreMask = 0x08;

// RE500 and QV600: only the common bits, byte 28.
void readCommonOnly(const ModeParam3E03 &p, WZOption &o) {
    o.common = maskedValue(p.getOption(0), kCommonMask);
    o.scsi = 0;
    o.fibre = 0;
}

}  // namespace

int WZOptionConverter::paramToStruct(ModeParam *page) {
    const ModeParam3E03 *p = exactPageAs<ModeParam3E03>(page);
    if (option == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    option->common = maskedValue(p->getOption(0), kCommonMask);
    // SCSI and fibre share option byte 1; their masks 0xC0 and 0x08 do not overlap, so each field
    // gets its own bits.
    option->scsi = maskedValue(p->getOption(1), kSCSIMask);
    option->fibre = maskedValue(p->getOption(1), kFibreMask);
    return 0;
}

int WZOptionConverter::structToParam(ModeParam *page) {
    ModeParam3E03 *p = exactPageAs<ModeParam3E03>(page);
    if (option == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    p->setCheckOnly(checkOnly);
    p->setOptionCommon(option->common);
    p->setOptionSCSI(option->scsi);
    p->setOptionFibre(option->fibre);
    // The setters' results are discarded; this write returns 0 once both pointers pass.
    return 0;
}

int WZOptionConverterRE500::paramToStruct(ModeParam *page) {
    const ModeParam3E03RE500 *p = exactPageAs<ModeParam3E03RE500>(page);
    if (option == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readCommonOnly(*p, *option);
    return 0;
}

int WZOptionConverterRE500::structToParam(ModeParam *page) {
    ModeParam3E03RE500 *p = exactPageAs<ModeParam3E03RE500>(page);
    if (option == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    p->setCheckOnly(checkOnly);
    // scsi and fibre in the block are not written on this page class.
    p->setOptionCommon(option->common);
    return 0;
}

int WZOptionConverterQV600::paramToStruct(ParamPG **pages) {
    const ModeParam3E03QV600 *p = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (option == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readCommonOnly(*p, *option);
    return 0;
}

int WZOptionConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E03QV600 *p = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (option == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    return setterResult(p->setOptionCommon(option->common));
}
