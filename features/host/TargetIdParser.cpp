/*
 * Implements the target-ID parsers by forwarding each get and set to the pages they borrow,
 * passing the chosen table to the system pages and only the port to the wizard pages. The system
 * parsers turn the 0/64/128 mode into a two-bit code split over pages 38 and 3B, and answer -1 or
 * 0 from accessors whose page is absent. The wizard template reads and writes the mode as raw bits
 * in the page body instead. Each create function allocates with nothrow new and hands the result
 * to checked before returning it.
 */
#include "features/host/TargetIdParser.h"

#include <new>

#include "brelmox/results.h"
#include "core/foundation/ModelTable.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "pages/ModeParam38.h"
#include "pages/ModeParam3B.h"
#include "pages/ModeParam3E04.h"
#include "pages/ModeParam3E28.h"
#include "pages/ModeParam3E29.h"

namespace {

constexpr int kSingle = 0;
constexpr int kMapping = 64;
constexpr int kMulti = 128;

// The system pages' code of a mode: bit 1 the mapping switch, bit 0 the
// multi switch; -1 for a mode they cannot hold.
int systemModeCode(int mode) {
    switch (mode) {
        case kSingle:
            return 0;
        case kMapping:
            return 3;
        case kMulti:
            return 1;
        default:
            return -1;
    }
}

// The wizard pages' mode bits: bit 6 of body byte 8 (mapping) and bit 7 of
// each port's configuration byte (body byte 24 + 1056 port: multi target).
constexpr int kConfigByte = 8;
constexpr int kMappingBit = 6;
constexpr int kPortConfigByte = 24;
constexpr int kPortStride = 1056;
constexpr int kMultiBit = 7;
constexpr int kMappingFlag = 0x40;
constexpr int kMultiFlag = 0x80;

// A negative byte counts as no flag, and mapping is tested first, so a page with both flags reads
// as 64, as setWizardMode writes it.
int wizardMode(int config, int portConfig) {
    if (config >= 0 && (config & kMappingFlag) != 0)
        return kMapping;
    if (portConfig >= 0 && (portConfig & kMultiFlag) != 0)
        return kMulti;
    return kSingle;
}

// Any mode is taken: 64 sets both bits, 128 the multi bits only, any other
// clears both.
int setWizardMode(ModeParam2 *page, int mode, int ports) {
    // Port i's configuration byte is 24 + 1056 * i, e.g. 1080 for port 1; mode 0 or any unlisted
    // value clears every bit, and the result is always 0.
    page->setBit(kConfigByte, kMappingBit, mode == kMapping);
    for (int i = 0; i < ports; ++i)
        page->setBit(kPortConfigByte + kPortStride * i, kMultiBit,
                     mode == kMapping || mode == kMulti);
    return 0;
}

template <typename T>
T *checked(T *p) {
    // nothrow new yields null on failure, and that pointer is handed to null_check before it is
    // returned.
    null_check(p);
    return p;
}

}  // namespace

// ---- System pages 3B and 38 ----

TargetIdParserSystem *TargetIdParserSystem::createTargetIdParserSystem(int qvType,
                                                                       ModeParam3B *page3B,
                                                                       ModeParam38 *page38) {
    return checked(new (std::nothrow) TargetIdParserSystem(qvType, page3B, page38));
}

int TargetIdParserSystem::getMode() {
    // Mapping on page 38 outranks page 3B, which setMode also marks multi for 64; only port 0 of
    // page 3B is consulted for multi.
    if (page38 != nullptr && page38->getLUMapping(table) == 1)
        return kMapping;
    if (page3B != nullptr) {
        const int multi = page3B->getMultiMode(0, table);
        if (multi > 0)
            return kMulti;
    }
    return kSingle;
}

int TargetIdParserSystem::getBitmap(int port) {
    // Without page 3B this and getMulti and setMulti give -1 and setBitmap 0; without page 38 the
    // mapping accessors give 0.
    return page3B != nullptr ? page3B->getTIDBitmap(port, table) : -1;
}

int TargetIdParserSystem::getMulti(int port, int tid) {
    return page3B != nullptr ? page3B->getTargetBitmap(port, table, tid) : -1;
}

int TargetIdParserSystem::getMapping(int port, int tid, int h) {
    return page38 != nullptr ? page38->getLUMappingInfo(port, table, tid, h) : 0;
}

int TargetIdParserSystem::setMode(int mode) {
    const int code = systemModeCode(mode);
    if (code < 0)
        return QV_ERR_INVALID_PARAMETER;
    if (page38 != nullptr)
        page38->setLUMapping(table, code >> 1);
    if (page3B != nullptr) {
        // Model type 0 has one port, type 1 four, any other two; each gets the same multi switch
        // for the chosen table.
        const int ports = qvType == 0 ? 1 : (qvType == 1 ? 4 : 2);
        for (int i = 0; i < ports; ++i)
            page3B->setMultiMode(i, table, code & 1);
    }
    return 0;
}

int TargetIdParserSystem::setBitmap(int port, int bits) {
    return page3B != nullptr ? page3B->setTIDBitmap(port, table, bits) : 0;
}

int TargetIdParserSystem::setMulti(int port, int tid, int lu) {
    return page3B != nullptr ? page3B->setTargetBitmap(port, table, tid, lu) : -1;
}

int TargetIdParserSystem::setMapping(int port, int tid, int h, int lu) {
    return page38 != nullptr ? page38->setLUMappingInfo(port, table, tid, h, lu) : 0;
}

int TargetIdParserSystem::portConvert(int port) {
    // Model type 2 keeps record ports as page ports; the others go through port_convert.
    return qvType == 2 ? port : port_convert(port);
}

// ---- System page 3E/28 ----

TargetIdParserSystemEx *TargetIdParserSystemEx::createTargetIdParserSystemEx(int,
                                                                             ModeParam3E28 *page) {
    // The model type is ignored.
    return checked(new (std::nothrow) TargetIdParserSystemEx(page));
}

int TargetIdParserSystemEx::getMode() {
    // This page has no multi switch, so 128 is never reported; setMode(128) writes mapping 0,
    // which then reads back as 0.
    return page != nullptr && page->getLUMapping(table) == 1 ? kMapping : kSingle;
}

int TargetIdParserSystemEx::getMapping(int port, int tid, int h) {
    return page != nullptr ? page->getLUMappingInfo(port, table, tid, h) : 0;
}

int TargetIdParserSystemEx::setMode(int mode) {
    const int code = systemModeCode(mode);
    if (code < 0)
        return QV_ERR_INVALID_PARAMETER;
    if (page != nullptr)
        page->setLUMapping(table, code >> 1);
    return 0;
}

int TargetIdParserSystemEx::setMapping(int port, int tid, int h, int lu) {
    return page != nullptr ? page->setLUMappingInfo(port, table, tid, h, lu) : 0;
}

// ---- Wizard pages 3E/04 and 3E/29 ----

template <typename Page>
int TargetIdParserWizardPage<Page>::getMode() {
    // Read from the configuration byte of the page port that record port 0 converts to.
    return wizardMode(page->getConfig(), page->getPortConfig(portConvert(0)));
}
template <typename Page>
int TargetIdParserWizardPage<Page>::getBitmap(int port) {
    return page->getTIDBitmap(port);
}
template <typename Page>
int TargetIdParserWizardPage<Page>::getMulti(int port, int tid) {
    return page->getLUN(port, tid);
}
template <typename Page>
int TargetIdParserWizardPage<Page>::getMapping(int port, int tid, int h) {
    return page->getPortTL(port, tid, h);
}
template <typename Page>
int TargetIdParserWizardPage<Page>::setMode(int mode) {
    return setWizardMode(page, mode, modePorts());
}
template <typename Page>
int TargetIdParserWizardPage<Page>::setBitmap(int port, int bits) {
    return page->setTIDBitmap(port, bits);
}
template <typename Page>
int TargetIdParserWizardPage<Page>::setMulti(int port, int tid, int lu) {
    return page->setLUN(port, tid, lu);
}
template <typename Page>
int TargetIdParserWizardPage<Page>::setMapping(int port, int tid, int h, int lu) {
    return page->setPortTL(port, tid, h, lu);
}

// The definitions the header's extern declarations rely on in other translation units.
template class TargetIdParserWizardPage<ModeParam3E04>;
template class TargetIdParserWizardPage<ModeParam3E29>;

TargetIdParserWizard *TargetIdParserWizard::createTargetIdParserWizard(ModeParam3E04 *page,
                                                                       int deviceType) {
    return checked(new (std::nothrow) TargetIdParserWizard(page, deviceType));
}

int TargetIdParserWizard::portConvert(int port) {
    // The page port depends on the device type given at creation.
    return wz_port_convert(port, deviceType);
}

TargetIdParserWizardRE500::TargetIdParserWizardRE500(ModeParam3E04RE500 *page, int deviceType)
    : TargetIdParserWizard(page, deviceType) {}

TargetIdParserWizardRE500 *TargetIdParserWizardRE500::createTargetIdParserWizard(
    ModeParam3E04RE500 *page, int deviceType) {
    return checked(new (std::nothrow) TargetIdParserWizardRE500(page, deviceType));
}

TargetIdParserWizardRE500Ex *TargetIdParserWizardRE500Ex::createTargetIdParserWizard(
    ModeParam3E29 *page, int) {
    // The device type is ignored; this layout keeps ports unchanged.
    return checked(new (std::nothrow) TargetIdParserWizardRE500Ex(page));
}
