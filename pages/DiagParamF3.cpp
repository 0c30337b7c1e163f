/*
 * Builds the page F3 request and wraps received replies. Both constructors read through one layout
 * built at compile time, which places eight 32-bit numbers at fixed offsets.
 */
#include "pages/DiagParamF3.h"

#include <new>

#include "pages/DiagParamCreate.h"

namespace {

using F = DiagParamF3Field;

constexpr DiagParamF3Layout layoutF3() {
    DiagParamF3Layout l;
    l[F::pinAddress] = u32(8);
    l[F::pinLength] = u32(12);
    l[F::drvAddress] = u32(16);
    l[F::drvLength] = u32(20);
    l[F::dscLength] = u32(28);
    l[F::drvrsLength] = u32(44);
    l[F::vrsAddress] = u32(48);
    l[F::vrsLength] = u32(52);
    return l;
}
constexpr DiagParamF3Layout kLayout = layoutF3();

}  // namespace

DiagParamF3::DiagParamF3(Bytes *data) : LayoutPage(data, nullptr, kLayout) {}

DiagParamF3::DiagParamF3() : LayoutPage(kLayout) {}

DiagParamF3 *DiagParamF3::createDiagParamF3() {
    // initialize writes the page code and sizes the request at 4 bytes, the header alone, so
    // nothing else is set.
    return diagpage::request(new (std::nothrow) DiagParamF3(),
                             [](DiagParamF3 &p) { p.initialize(0xF3, 4); });
}

DiagParamF3 *DiagParamF3::createDiagParamF3(Bytes *data) {
    return diagpage::received(new (std::nothrow) DiagParamF3(data));
}
