/*
 * Wraps caller-supplied bytes as a diagnostic page whose layout has no fields. It allocates
 * without throwing and checks the result through null_check.
 */
#include "pages/DiagParamXX.h"

#include <new>

#include "core/foundation/ThreadLock.h"

namespace {
constexpr PageLayout<NoFields> kLayout{};
}  // namespace

DiagParamXX::DiagParamXX(Bytes *data) : LayoutPage(data, nullptr, kLayout) {}

DiagParamXX *DiagParamXX::createDiagParamXX(Bytes *data) {
    DiagParamXX *page = new (std::nothrow) DiagParamXX(data);
    null_check(page);
    return page;
}
