// The frame of every account function that talks to an array (logins and
// sessions, account administration, account information):
//
//    1. the entry line with the argument words;
//    2. the record pointers checked for NULL (258 with each one's message);
//    3. the unit (getUnit);
//    4. the caller's session attached, or for a login the skip flag set on
//       every start request instead (no session is sent);
//    5. 279 "Unsupported Device : device = %d" for a model before QV700;
//    6. QV_Initialize(unit, -1);
//    7. the account-management gate (function-revision byte 5, bit 0x10):
//       257 "Unsupported Version : Byte=5,Bit=0x10 OFF" without it;
//    8. the function's argument check;
//    9. the function's work (its converter through Unit::modeSelect or
//       Unit::modeSense);
//   10. the unit deleted, the exit line, the result.
// Each step runs only while the result is 0. Exhausted memory ends the call
// with 0xFFFF and no exit line.
//
// With specialCodes (the login, the logout and the own-permission read) a
// controller check that answers 0x1029501 (not ready) counts as 0 and the gate
// is skipped, and 0x1052400 from the work (the array does not know the
// request) becomes 257.
#ifndef BRELMOX_FEATURES_ADMIN_ACCOUNTFRAME_H
#define BRELMOX_FEATURES_ADMIN_ACCOUNTFRAME_H

#include <initializer_list>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "setup/ApiFrame.h"

struct AccountFrameOptions {
    bool login = false;         // step 4: the skip flag in place of the session
    bool specialCodes = false;  // 0x1029501 in step 6 and 0x1052400 in step 9
};

// A record pointer of step 2 and the message of its refusal.
struct AccountRecord {
    const void *record;
    const char *message;
};

// Steps 3 to 5.
int openAccountUnit(ApiUnit &unit, const char *unitName, const QVSessionInfo *session, bool login);
// Steps 6 and 7.
int initializeAccountUnit(ApiUnit &unit, bool specialCodes);
// Steps 3 to 7.
int startAccountUnit(ApiUnit &unit, const char *unitName, const QVSessionInfo *session,
                     const AccountFrameOptions &options);
// Step 9's result as the function returns it.
int accountWorkResult(int rc, bool specialCodes);

// The whole frame. check and work take the unit (Unit *) and return a code.
template <typename Check, typename Work>
int accountCall(const char *function, std::initializer_list<unsigned int> words,
                std::initializer_list<AccountRecord> records, const char *unitName,
                const QVSessionInfo *session, AccountFrameOptions options, Check &&check,
                Work &&work) {
    return apiCall(function, words, [&]() -> int {
        for (const AccountRecord &r : records) {
            if (r.record == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "%s", r.message);
            }
        }
        ApiUnit unit;
        int rc = startAccountUnit(unit, unitName, session, options);
        if (rc == 0) {
            rc = check(unit.get());
        }
        if (rc == 0) {
            rc = accountWorkResult(work(unit.get()), options.specialCodes);
        }
        return rc;
    });
}

#endif
