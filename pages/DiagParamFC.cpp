/*
 * Builds the floppy-drive test request and wraps its reply. One constant layout names the status
 * byte and the 47-byte block. create() passes a nothrow allocation to diagpage::request, which
 * runs initializeFC on it.
 */
#include "pages/DiagParamFC.h"

#include <new>

#include "pages/DiagParamCreate.h"

namespace {

using F = DiagParamFCField;

constexpr DiagParamFCLayout layoutFC() {
    DiagParamFCLayout l;
    l[F::fdStatus] = u8(4);
    l[F::allData] = block(0, DiagParamFC::kAllDataSize);
    return l;
}
constexpr DiagParamFCLayout kLayout = layoutFC();

}  // namespace

DiagParamFC::DiagParamFC(Bytes *data) : LayoutPage(data, nullptr, kLayout) {}

DiagParamFC::DiagParamFC() : LayoutPage(kLayout) {}

DiagParamFC *DiagParamFC::create() {
    return diagpage::request(new (std::nothrow) DiagParamFC(),
                             [](DiagParamFC &p) { p.initializeFC(); });
}

int DiagParamFC::initializeFC() {
    initialize(0xFC, 16);
    // Written through raw: this is the byte fdStatus reads in a reply, here set to 1 in the
    // request.
    raw->set(4, 1);
    return 0;
}

DiagParamFC *DiagParamFC::create(Bytes *data) {
    return diagpage::received(new (std::nothrow) DiagParamFC(data));
}
