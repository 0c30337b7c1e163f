/*
 * Converts the wizard's mode parameter block to and from mode page 3E/03 for the older, RE500 and
 * QV600 page classes, each item being one body byte and mask from the Item table. get and put are
 * the only path between the block fields and the page, through maskedValue and setBodyBits. Every
 * method checks the block pointer before the page cast result, so a missing block gives
 * QV_ERR_INVALID_PARAMETER even when the page is also wrong. The older writes set the page's
 * check-only flag before any item and return 0 whatever put reports; only the QV600 write passes
 * its result through setterResult.
 */
#include "features/wizard/WZModeParamConverter.h"

#include <cstring>

#include "brelmox/results.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E03.h"

using namespace wizard;

namespace {

// Body byte and mask of each item.
struct Item {
    int pos;
    int mask;
};
// Each item sits in a different body byte (11 to 15); striping alone spans four bits, the others
// one bit each.
constexpr Item kStriping = {13, 0x0F};
constexpr Item kBuzzer = {14, 0x80};
constexpr Item kLuSizeReport = {11, 0x01};
constexpr Item kReset = {12, 0x40};
constexpr Item kFailures = {15, 0x80};

int get(const ModeParam &p, Item item) {
    return maskedValue(bodyByte(p, item.pos), item.mask);
}

int put(ModeParam &p, Item item, int v) {
    return setBodyBits(p, item.pos, item.mask, v);
}

}  // namespace

int WZModeParamConverter::paramToStruct(ModeParam *page) {
    const ModeParam3E03 *p = exactPageAs<ModeParam3E03>(page);
    if (modeParam == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    modeParam->striping = get(*p, kStriping);
    modeParam->buzzer = get(*p, kBuzzer);
    modeParam->lu_size_report = get(*p, kLuSizeReport);
    modeParam->reset = get(*p, kReset);
    modeParam->failures = get(*p, kFailures);
    return 0;
}

int WZModeParamConverter::structToParam(ModeParam *page) {
    ModeParam3E03 *p = exactPageAs<ModeParam3E03>(page);
    if (modeParam == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    p->setCheckOnly(checkOnly);
    put(*p, kStriping, modeParam->striping);
    put(*p, kBuzzer, modeParam->buzzer);
    put(*p, kLuSizeReport, modeParam->lu_size_report);
    put(*p, kReset, modeParam->reset);
    put(*p, kFailures, modeParam->failures);
    return 0;
}

int WZModeParamConverterRE500::paramToStruct(ModeParam *page) {
    const ModeParam3E03RE500 *p = exactPageAs<ModeParam3E03RE500>(page);
    if (modeParam == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    modeParam->striping = get(*p, kStriping);
    modeParam->buzzer = get(*p, kBuzzer);
    modeParam->lu_size_report = get(*p, kLuSizeReport);
    // The RE500 page's reset bit is not read: reset always reads 0 here, and the matching write
    // leaves byte 12 alone.
    modeParam->reset = 0;
    modeParam->failures = get(*p, kFailures);
    return 0;
}

int WZModeParamConverterRE500::structToParam(ModeParam *page) {
    ModeParam3E03RE500 *p = exactPageAs<ModeParam3E03RE500>(page);
    if (modeParam == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    p->setCheckOnly(checkOnly);
    put(*p, kStriping, modeParam->striping);
    put(*p, kBuzzer, modeParam->buzzer);
    put(*p, kLuSizeReport, modeParam->lu_size_report);
    put(*p, kFailures, modeParam->failures);
    return 0;
}

int WZModeParamConverterQV600::paramToStruct(ParamPG **pages) {
    const ModeParam3E03QV600 *p = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (modeParam == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // Clearing first makes buzzer and reset, which this page class does not read, come back as 0
    // rather than as the caller's old values.
    std::memset(modeParam, 0, sizeof *modeParam);
    modeParam->striping = get(*p, kStriping);
    modeParam->lu_size_report = get(*p, kLuSizeReport);
    modeParam->failures = get(*p, kFailures);
    return 0;
}

int WZModeParamConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E03QV600 *p = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (modeParam == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // Only failures is written; striping, lu_size_report, buzzer and reset in the block are
    // ignored, and the setter's result decides the return code.
    return setterResult(put(*p, kFailures, modeParam->failures));
}
