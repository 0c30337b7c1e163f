/*
 * Moves the performance collection switch word between mode page 3E/41 and the caller's unsigned
 * long. The base class answers every page question with fixed values for its single page, and the
 * two model classes differ only in which type create() builds.
 */
#include "features/statistics/PfmStatisConverter.h"

#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E41.h"

namespace {

// The getQVType() value that selects the QV700 converter.
constexpr int kQV700 = 4;

}  // namespace

PfmStatisConverter *PfmStatisConverter::create(Unit *unit, unsigned long *value) {
    // A null unit, or any type other than kQV700, gets the QV600 converter.
    if (unit != nullptr && unit->getQVType() == kQV700)
        return PfmStatisConverterQV700::create(value);
    return PfmStatisConverterQV600::create(value);
}

PfmStatisConverterQV600 *PfmStatisConverterQV600::create(unsigned long *value) {
    // nothrow new yields null when allocation fails, and null_check reports that null instead of
    // handing it back.
    PfmStatisConverterQV600 *conv = new (std::nothrow) PfmStatisConverterQV600(value);
    null_check(conv);
    return conv;
}

PfmStatisConverterQV700 *PfmStatisConverterQV700::create(unsigned long *value) {
    PfmStatisConverterQV700 *conv = new (std::nothrow) PfmStatisConverterQV700(value);
    null_check(conv);
    return conv;
}

int PfmStatisConverter::getPGCount() {
    return 1;
}

int PfmStatisConverter::getPageCode(int) {
    return 0x3E;
}

int PfmStatisConverter::getExtBit(int) {
    return 1;
}

int PfmStatisConverter::getExtCode(int) {
    return 0x41;
}

int PfmStatisConverter::getLUN(int) {
    return 0;
}

int PfmStatisConverter::paramToStruct(ParamPG **pages) {
    if (value == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // On a missing page, *value is left as it was.
    const ModeParam3E41 *page = pageAs<ModeParam3E41>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERFACE;
    // The 16-bit word widened; a word outside the page keeps its -1 as the
    // 32-bit value the record holds.
    *value = static_cast<unsigned int>(page->getValid());
    return 0;
}

int PfmStatisConverter::structToParam(ParamPG **pages) {
    if (value == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    ModeParam3E41 *page = pageAs<ModeParam3E41>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERFACE;
    // The mask runs before the cast, so the stored word stays within 0..0xFFFF; for example,
    // 0x12345 is written as 0x2345.
    return page->setValid(static_cast<int>(*value & 0xFFFFu));
}
