#include "pages/DiagParamXX.h"

#include <new>

#include "core/foundation/ThreadLock.h"

DiagParamXX *DiagParamXX::createDiagParamXX(Bytes *data) {
    DiagParamXX *page = new (std::nothrow) DiagParamXX(data);
    null_check(page);
    return page;
}
