/*
 * Builds the converters that read one raw web-trace part into its area of a WebTrace buffer.
 * WebTraceConverter asks page F8 piece by piece on QV600 units, and its QV600 or QV600H subclass
 * sets the piece count of the common part. TraceDataConverter reads page 3E/60 on QV700 units and
 * chooses the part through its two qualifiers. areaOf and areaSize give the area and bound that
 * both converters copy into, and pageLengthError is the code returned when data would not fit.
 */
#include "features/status/WebTraceConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/unit/Unit.h"
#include "features/common/TraceIO.h"
#include "pages/DiagParamF8.h"
#include "pages/ModeParam3E60.h"

namespace webtrace {

char *areaOf(WebTrace *buffer, int kind, int controller) {
    // Kind 27 and any other kind but 28 land in the common area, so only kind 28 can select a
    // controller area.
    if (kind != kControllerKind)
        return buffer->common;
    return controller == 1 ? buffer->ctl1 : buffer->ctl0;
}

int areaSize(int kind) {
    return kind == kControllerKind ? kControllerSize : kCommonSize;
}

int pageLengthError() {
    return apiFail(QV_ERR_PAGE_LENGTH, "The acquired page length is inaccurate");
}

}  // namespace webtrace

using namespace webtrace;

// ---------------------------------------------------------------------------
// WebTraceConverter

WebTraceConverter::WebTraceConverter(int k, int c, char *b, int cap)
    : DiagnosticConverter(0xF8), kind(k), controller(c), buffer(b), capacity(cap) {}

WebTraceConverter *WebTraceConverter::create(Unit *unit, int kind, int controller, char *buffer,
                                             int capacity) {
    // A negative capacity, such as the default -1, takes the whole area of the kind, for example
    // kControllerSize for kind 28.
    if (capacity < 0)
        capacity = areaSize(kind);
    WebTraceConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV600) {
        if (unit->isQV600H())
            conv = new (std::nothrow) WebTraceConverterQV600H(kind, controller, buffer, capacity);
        else
            conv = new (std::nothrow) WebTraceConverterQV600(kind, controller, buffer, capacity);
    }
    // conv stays null both for any model but QV600 and for a failed nothrow allocation, and both
    // cases reach null_check alike.
    null_check(conv);  // no class for the other models
    return conv;
}

DiagParam *WebTraceConverter::getSendDiag() {
    return getSendDiag(0);
}

DiagParam *WebTraceConverter::getSendDiag(int i) {
    return DiagParamF8::createDiagParamF8(0, kind, kPiece, i, controller);
}

int WebTraceConverter::paramToStruct(DiagParam *page) {
    const unsigned char *data = page != nullptr ? page->getBuf() : nullptr;
    const int size = page != nullptr ? page->getSize() : 0;
    // A reply shorter than its header has no data offset to copy from, so it is an interface error
    // rather than a length error.
    if (data == nullptr || size < traceio::kReplyHeader)
        return QV_ERR_INTERFACE;
    const int n = size - traceio::kReplyHeader;
    // n is 0 for a reply holding only its header; a null buffer is refused only when there are
    // bytes to copy.
    if (n > capacity || (n > 0 && buffer == nullptr))
        return pageLengthError();
    if (n > 0)
        std::memcpy(buffer, data + traceio::kReplyHeader, static_cast<size_t>(n));
    return 0;
}

int WebTraceConverterQV600::getSeparateCount() {
    return kind == kCommonKind ? 6 : 1;
}

int WebTraceConverterQV600H::getSeparateCount() {
    return kind == kCommonKind ? 21 : 1;
}

// ---------------------------------------------------------------------------
// TraceDataConverter

namespace {

constexpr int kVendorPage = 0x3E;
constexpr int kTraceSubpage = 0x60;

}  // namespace

TraceDataConverter::TraceDataConverter(int c, int k, WebTrace *b)
    : SingleStructConverter(kVendorPage, 1, kTraceSubpage, 0), controller(c), kind(k), buffer(b) {}

TraceDataConverter *TraceDataConverter::create(Unit *, int controller, int kind, WebTrace *buffer) {
    TraceDataConverter *conv = new (std::nothrow) TraceDataConverterQV700(controller, kind, buffer);
    null_check(conv);
    return conv;
}

// Trace pages are only read, so the outgoing page is left as it is.
int TraceDataConverter::structToParam(ModeParam *) {
    return 0;
}

int TraceDataConverterQV700::getProper_1(int, unsigned int) {
    return kind == kCommonKind ? 0 : 1;
}

int TraceDataConverterQV700::getProper_2(int, unsigned int) {
    return controller;
}

int TraceDataConverterQV700::paramToStruct(ModeParam *page) {
    const ModeParam3E60 *trace = dynamic_cast<const ModeParam3E60 *>(page);
    if (trace == nullptr || buffer == nullptr)
        return QV_ERR_INTERFACE;
    if (trace->getMessageData(areaOf(buffer, kind, controller), areaSize(kind)) != 0)
        return pageLengthError();
    return 0;
}
