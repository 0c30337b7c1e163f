// Per-drive SP setting converter of page 3E/11.
#include "features/common/SPInformationConverter.h"

#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/unit/Unit.h"

namespace {

constexpr unsigned char kFlagOn = 0x40;
constexpr unsigned char kFlagOff = 0x80;

}  // namespace

SPInformationConverter *SPInformationConverter::create(Unit *unit, int flag, int unitNo, int hdu) {
    SPInformationConverter *conv;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = SPInformationConverterQV700::create(flag, unitNo, hdu);
    else
        conv = new (std::nothrow) SPInformationConverter(flag, unitNo, hdu);
    null_check(conv);
    return conv;
}

SPInformationConverter::SPInformationConverter(int flag, int unitNo, int hdu)
    : flag_(static_cast<unsigned char>(flag)),
      unit_(static_cast<unsigned char>(unitNo)),
      hdu_(static_cast<unsigned char>(hdu)) {}

int SPInformationConverter::paramToStruct(ParamPG **) {
    return 0;
}

int SPInformationConverter::writeAt(ParamPG **pages, int first) const {
    auto *page = pageAs<ModeParam>(pages, 0);
    Bytes *body = page != nullptr ? page->getBody() : nullptr;
    // The page of this subpage is accepted at any length: one too short for
    // the three bytes is not sent back unchanged as if it had been written.
    if (body == nullptr || body->getLength() < first + 3)
        return QV_ERR_INTERFACE;
    body->set(first, flag_ != 0 ? kFlagOn : kFlagOff);
    body->set(first + 1, hdu_);
    body->set(first + 2, unit_);
    return 0;
}

int SPInformationConverter::structToParam(ParamPG **pages) {
    return writeAt(pages, 7);
}

SPInformationConverterQV700 *SPInformationConverterQV700::create(int flag, int unitNo, int hdu) {
    return new (std::nothrow) SPInformationConverterQV700(flag, unitNo, hdu);
}

int SPInformationConverterQV700::structToParam(ParamPG **pages) {
    return writeAt(pages, 15);
}
