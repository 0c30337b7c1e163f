/*
 * Gives the converter base its defaults and the single-page converter its fixed answers. setUnit
 * copies the unit's revision and model facts into fields that drivers and subclasses read later.
 * The default hooks return 0, so a converter overrides only what its pages need. Page errors and
 * REQUEST SENSE data are stored per converter, and the single-page converter narrows the page
 * table to one ModeParam.
 */
#include "core/param/StructConverter.h"

#include "core/foundation/ModelTable.h"
#include "core/param/ModeParam.h"
#include "core/param/ParamReqSense.h"
#include "core/unit/Unit.h"

StructConverter::StructConverter()
    : unit(nullptr),
      revision{},
      deviceType(0),
      qvType(0),
      fibreMode(0),
      portCount(0),
      senseMode(kSenseRead),
      reqSense(nullptr),
      pageErrors{} {}

StructConverter::~StructConverter() {
    delete reqSense;
}

int StructConverter::getLUN(int) {
    return 0;
}

int StructConverter::errorThrough(int, int) {
    return 0;
}

int StructConverter::setLength(int) {
    return 0;
}

void StructConverter::setUnit(Unit *u) {
    unit = u;
    if (u == nullptr) {
        return;
    }
    const char *micro = u->getMicro(-1);
    int n = 0;
    // At most 8 characters are copied and positions n to 8 are zeroed, so the 9-byte array always
    // ends with a NUL, even for a null or long revision.
    for (; micro != nullptr && n < 8 && micro[n] != '\0'; ++n) {
        revision[n] = micro[n];
    }
    for (; n < 9; ++n) {
        revision[n] = '\0';
    }
    qvType = microToQVType(revision);
    fibreMode = u->isFibreMode() ? 1 : 0;
    portCount = u->getMaxPort();
    deviceType = u->getDeviceType();
}

int StructConverter::isSyncCache() {
    return 0;
}

int StructConverter::setSenseMode(int mode) {
    senseMode = mode;
    return 0;
}

int StructConverter::portConvert(int kind) {
    // Only model type 1 is remapped through port_convert; every other type returns kind unchanged.
    return qvType == 1 ? port_convert(kind) : kind;
}

int StructConverter::getProper_1(int, unsigned int) {
    return 0;
}
int StructConverter::getProper_2(int, unsigned int) {
    return 0;
}
int StructConverter::getProper_3(int, unsigned int) {
    return 0;
}
int StructConverter::getProper_4(int, unsigned int) {
    return 0;
}
int StructConverter::getProper_5(int, unsigned int) {
    return 0;
}
int StructConverter::getProper_6(int, unsigned int) {
    return 0;
}

int StructConverter::getPGCount_Select() {
    return 0;
}

ProperInfo StructConverter::getProperInfo(int i, unsigned int mode) {
    // Each value comes through the virtual getters, so an override of any getProper_N shows up
    // here.
    return ProperInfo{getProper_1(i, mode), getProper_2(i, mode), getProper_3(i, mode),
                      getProper_4(i, mode), getProper_5(i, mode), getProper_6(i, mode)};
}

void StructConverter::setReqSense(ParamReqSense *data) {
    if (data != reqSense) {
        delete reqSense;
        reqSense = data;
    }
}

void StructConverter::setError(int i, int code) {
    // Indices outside 0-59 are dropped, so writes stay inside pageErrors.
    if (i >= 0 && i < kMaxPages) {
        pageErrors[i] = code;
    }
}

int StructConverter::getError(int i) const {
    return (i >= 0 && i < kMaxPages) ? pageErrors[i] : 0;
}

SingleStructConverter::SingleStructConverter(int page, int lunNumber)
    : pageCode(page), extBit(0), subpageCode(0), lun(lunNumber) {}

SingleStructConverter::SingleStructConverter(int page, int ext, int subpage, int lunNumber)
    : pageCode(page), extBit(ext), subpageCode(subpage), lun(lunNumber) {}

int SingleStructConverter::getPageCode(int) {
    return pageCode;
}

int SingleStructConverter::getExtBit(int) {
    return extBit;
}

int SingleStructConverter::getExtCode(int) {
    return subpageCode;
}

int SingleStructConverter::getLUN(int) {
    return lun;
}

int SingleStructConverter::paramToStruct(ParamPG **pages) {
    // dynamic_cast gives null when pages[0] is null or not a ModeParam, so the single-page form
    // sees null both for a missing page and for a page of the wrong class.
    return paramToStruct(pages == nullptr ? nullptr : dynamic_cast<ModeParam *>(pages[0]));
}

int SingleStructConverter::structToParam(ParamPG **pages) {
    return structToParam(pages == nullptr ? nullptr : dynamic_cast<ModeParam *>(pages[0]));
}
