// Every record the bridge declares, for the checks that hold for all of them.
#ifndef BRELMOXJ_RECORDS_DECLARED_H
#define BRELMOXJ_RECORDS_DECLARED_H

#include "bridge/kit/Declare.h"

#include <cstddef>

namespace brelmoxj {

// The declared records, in no particular order; count in *n.
const Record *const *declaredRecords(std::size_t *n);

} // namespace brelmoxj

#endif // BRELMOXJ_RECORDS_DECLARED_H
