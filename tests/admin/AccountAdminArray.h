// The fixture of the account administration and account read tests: a QV700
// that asks for the session block, the account limits of its unit page
// (page 33 body 1926 roles, 1927 resources, 1928-1929 accounts) and the
// helpers that look at the requests and the API log.
#ifndef BRELMOX_TESTS_ADMIN_ACCOUNTADMINARRAY_H
#define BRELMOX_TESTS_ADMIN_ACCOUNTADMINARRAY_H

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

#include "tests/admin/AdminArray.h"

namespace admintest {

constexpr int kUnknownRequestCode = 0x1052400;
constexpr int kNotReadyCode = 0x1029501;

struct AccountLimits {
    int roles = 32;
    int resources = 9;
    int accounts = 21;
};

inline arraysim::ProfileOptions accountProfile(const AccountLimits &limits,
                                               bool management = true) {
    arraysim::ProfileOptions o;
    if (!management) {
        o.functionRevision = Bytes(128, 0xFF);
        o.functionRevision[5] = 0xEF;
    }
    o.page33Fields.push_back({1926, Bytes{static_cast<std::uint8_t>(limits.roles)}, -1});
    o.page33Fields.push_back({1927, Bytes{static_cast<std::uint8_t>(limits.resources)}, -1});
    o.page33Fields.push_back({1928,
                              Bytes{static_cast<std::uint8_t>(limits.accounts >> 8),
                                    static_cast<std::uint8_t>(limits.accounts & 0xFF)},
                              -1});
    return o;
}

inline QVSessionInfo callerSession() {
    QVSessionInfo s;
    for (int i = 0; i < 32; ++i) {
        s.session_id[i] = static_cast<unsigned char>(0xC0 + i);
    }
    return s;
}

// text NUL-padded to n bytes.
inline Bytes paddedText(const std::string &text, std::size_t n) {
    Bytes b = ascii(text);
    b.resize(n, 0);
    return b;
}

// Copies text into a field of n bytes (no NUL when text fills it).
inline void putText(char *field, std::size_t n, const std::string &text) {
    std::memset(field, 0, n);
    std::memcpy(field, text.data(), std::min(text.size(), n));
}

class AccountArrayTest : public AdminArrayTest {
  protected:
    void startQV700(const AccountLimits &limits = AccountLimits(), bool management = true) {
        start("QV700", accountProfile(limits, management));
        sim_->setFunctionFlags(-1, arraysim::kFnSession);
        forgetLog();
    }
    bool logHas(const std::string &text) const {
        for (const std::string &line : newLogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::size_t page33Reads() const {
        std::size_t n = 0;
        for (const Dialogue &d : dialogues(0)) {
            n += d.cdb.size() > 2 && (d.cdb[2] & 0x3F) == 0x33 ? 1 : 0;
        }
        return n;
    }
};

}  // namespace admintest

#endif
