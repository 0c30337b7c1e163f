// The session block: QVSessionInfo's 32-byte session_id, the block the natives pass.
#ifndef BRELMOXJ_RECORDS_SESSION_H
#define BRELMOXJ_RECORDS_SESSION_H

#include "bridge/kit/Declare.h"

#include <brelmox/unit.h>

// clang-format off
BRELMOXJ_RECORD(QVSessionInfo, AtOnce,
    BJ(Block, session_id))
// clang-format on

#endif // BRELMOXJ_RECORDS_SESSION_H
