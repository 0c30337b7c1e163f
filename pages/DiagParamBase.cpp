#include "pages/DiagParamBase.h"

#include <new>

#include "pages/DiagParamCreate.h"

namespace {
constexpr PageLayout<NoFields> kLayout{};
}  // namespace

DiagParamBase::DiagParamBase(Bytes *data) : LayoutPage(data, nullptr, kLayout) {}

DiagParamBase *DiagParamBase::createDiagParamBase(Bytes *data, const char *revision) {
    (void)revision;  // a page without a class of its own does not depend on the model
    return diagpage::received(new (std::nothrow) DiagParamBase(data));
}
