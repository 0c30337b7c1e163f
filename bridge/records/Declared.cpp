// One line per declared record.
#include "bridge/records/Declared.h"

#include "bridge/records/Session.h"

namespace brelmoxj {

namespace {
constexpr const Record *kDeclared[] = {
    &records::QVSessionInfo,
};
} // namespace

const Record *const *declaredRecords(std::size_t *n) {
    *n = sizeof kDeclared / sizeof kDeclared[0];
    return kDeclared;
}

} // namespace brelmoxj
