/*
 * Builds and reads diagnostic page F8 over one constant layout that places each field. The request
 * creator allocates without throwing and passes the object to diagpage::request, whose callback
 * fills it through initializeF8. The reply creator wraps received bytes through
 * diagpage::received.
 */
#include "pages/DiagParamF8.h"

#include <new>

#include "pages/DiagParamCreate.h"

namespace {

using F = DiagParamF8Field;

constexpr DiagParamF8Layout layoutF8() {
    DiagParamF8Layout l;
    l[F::acquireArea] = u8(4);
    l[F::traceKind] = u8(5);
    l[F::transLength] = u16(6);
    l[F::transNumber] = u16(8);
    // Shift 7 with mask 0x01 makes the controller a single bit, so only bit 0 of the value reaches
    // the page.
    l[F::controller] = u8(11).bits(7, 0x01);
    l[F::end] = u8(14).bits(7, 0);
    return l;
}
constexpr DiagParamF8Layout kLayout = layoutF8();

}  // namespace

DiagParamF8::DiagParamF8(Bytes *data) : LayoutPage(data, nullptr, kLayout) {}

DiagParamF8::DiagParamF8() : LayoutPage(kLayout) {}

DiagParamF8 *DiagParamF8::createDiagParamF8(int area, int kind, int length, int number,
                                            int controller) {
    return diagpage::request(new (std::nothrow) DiagParamF8(), [&](DiagParamF8 &p) {
        p.initializeF8(area, kind, length, number, controller);
    });
}

int DiagParamF8::initializeF8(int area, int kind, int length, int number, int controller) {
    // initialize sets page code F8 and a 12-byte length first; the setters below write into that
    // page, so they must follow it.
    initialize(0xF8, 12);
    setAcquireArea(area);
    setTraceKind(kind);
    setTransLength(length);
    setTransNumber(number);
    setController(controller);
    return 0;
}

DiagParamF8 *DiagParamF8::createDiagParamF8(Bytes *data) {
    return diagpage::received(new (std::nothrow) DiagParamF8(data));
}
