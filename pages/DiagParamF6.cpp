/*
 * Builds page F6 requests for one piece of one controller's dump and wraps the replies. The layout
 * is empty, so readers go to the raw bytes.
 */
#include "pages/DiagParamF6.h"

#include <new>

#include "pages/DiagParamCreate.h"

namespace {
constexpr PageLayout<NoFields> kLayout{};
}  // namespace

DiagParamF6::DiagParamF6(Bytes *data) : LayoutPage(data, nullptr, kLayout) {}

DiagParamF6::DiagParamF6() : LayoutPage(kLayout) {}

DiagParamF6 *DiagParamF6::createDiagParamF6(int controller, int piece, int length) {
    return diagpage::request(new (std::nothrow) DiagParamF6(), [&](DiagParamF6 &p) {
        p.initialize(0xF6, 10);
        // After initialize the count, piece and controller are written into the 10-byte request;
        // byte 8 is not set here.
        p.raw->setShort(4, length);
        p.raw->setShort(6, piece);
        p.raw->set(9, diagpage::controllerByte(controller));
    });
}

DiagParamF6 *DiagParamF6::createDiagParamF6(Bytes *data) {
    return diagpage::received(new (std::nothrow) DiagParamF6(data));
}
