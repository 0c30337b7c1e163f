/*
 * Moves the controller-option record to and from one controller's mode page: paramToStruct reads
 * fields from the page and structToParam writes them. Each option is an Item of body byte and
 * mask, read through maskedValue and written through setBodyBits. The base and RE500 classes share
 * readOptions and writeOptions and differ only in how they reach the page: by exact type, or
 * through RE500ControllerPage. The QV600 class handles only the error-output and write-verify
 * items. Every method tests the record pointer before the page, so a null record reports
 * QV_ERR_INVALID_PARAMETER even when the page is missing too.
 */
#include "features/wizard/WZControllerOptionConverter.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/unit/Unit.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E04.h"

using namespace wizard;

namespace {

struct Item {
    int pos;
    int mask;
};
constexpr Item kIdMode = {10, 0x01};
constexpr Item kErrorOut8 = {8, 0x08};
constexpr Item kErrorOut10 = {10, 0x10};
constexpr Item kWriteVerify = {9, 0x20};

int get(const ModeParam &p, Item item) {
    return maskedValue(bodyByte(p, item.pos), item.mask);
}

int put(ModeParam &p, Item item, int v) {
    return setBodyBits(p, item.pos, item.mask, v);
}

// Both error-output bits; -1 when either byte lies outside the page.
int errorOutOf(const ModeParam &p) {
    // The error-output setting spans two bytes. The two masked results are ORed into one record
    // field, and the writes store that field to both items, each keeping only its own mask.
    const int a = get(p, kErrorOut8);
    const int b = get(p, kErrorOut10);
    return a < 0 || b < 0 ? -1 : (a | b);
}

// ZI400 and RE500 pages share the reads and writes; only the name offsets
// differ, which the page class holds.
void readOptions(const ModeParam3E04 &p, WZControllerOption &o) {
    o.id_mode = get(p, kIdMode);
    p.getControllerNameFront(o.id_front);
    p.getControllerNameRear(o.id_rear);
    o.error_out_mode = errorOutOf(p);
    o.write_verify_mode = get(p, kWriteVerify);
}

int writeOptions(ModeParam3E04 &p, const WZControllerOption &o, int checkOnly) {
    if (hasControlCharacter(o.id_front)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // The caller's name is read within its 9 bytes.
    char front[sizeof o.id_front + 1] = {};
    std::memcpy(front, o.id_front, sizeof o.id_front);
    // Set first so every later write on this page uses the caller's check-only mode.
    p.setCheckOnly(checkOnly);
    put(p, kIdMode, o.id_mode);
    p.setControllerNameFront(front);
    put(p, kErrorOut8, o.error_out_mode);
    put(p, kErrorOut10, o.error_out_mode);
    put(p, kWriteVerify, o.write_verify_mode);
    return 0;
}

}  // namespace

int WZControllerOptionConverter::paramToStruct(ParamPG **pages) {
    const ModeParam3E04 *p = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    if (ctlOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readOptions(*p, *ctlOption);
    return 0;
}

int WZControllerOptionConverter::structToParam(ParamPG **pages) {
    ModeParam3E04 *p = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    if (ctlOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    return writeOptions(*p, *ctlOption, checkOnly);
}

int WZControllerOptionConverterRE500::paramToStruct(ParamPG **pages) {
    // A null pages array gives the wrapper a null page, which is reported like a missing page.
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kControllerPage]);
    if (ctlOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readOptions(*page.get(), *ctlOption);
    return 0;
}

int WZControllerOptionConverterRE500::structToParam(ParamPG **pages) {
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kControllerPage]);
    if (ctlOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    return writeOptions(*page.get(), *ctlOption, checkOnly);
}

bool WZControllerOptionConverterQV600::withErrorOutput() const {
    // True without a unit, so error output is handled unless the unit is known to be a QV600H or
    // QV600AT.
    return unit == nullptr || !(unit->isQV600H() || unit->isQV600AT());
}

int WZControllerOptionConverterQV600::paramToStruct(ParamPG **pages) {
    const ModeParam3E04QV600 *p = exactPageAs<ModeParam3E04QV600>(pages, kControllerPage);
    if (ctlOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    WZControllerOption &o = *ctlOption;
    // The record is zeroed first. The name fields, the name mode and, on QV600H or QV600AT, the
    // error-output mode therefore read back as 0.
    std::memset(&o, 0, sizeof o);
    if (withErrorOutput()) {
        o.error_out_mode = errorOutOf(*p);
    }
    o.write_verify_mode = get(*p, kWriteVerify);
    return 0;
}

int WZControllerOptionConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E04QV600 *p = exactPageAs<ModeParam3E04QV600>(pages, kControllerPage);
    if (ctlOption == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    const WZControllerOption &o = *ctlOption;
    int rc = 0;
    // Writes stop at the first nonzero put result, and setterResult turns that result into the
    // return code.
    if (withErrorOutput()) {
        rc = put(*p, kErrorOut8, o.error_out_mode);
        if (rc == 0) {
            rc = put(*p, kErrorOut10, o.error_out_mode);
        }
    }
    if (rc == 0) {
        rc = put(*p, kWriteVerify, o.write_verify_mode);
    }
    return setterResult(rc);
}
