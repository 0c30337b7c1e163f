// Pages 3E/B5 to 3E/BA against a simulated QV700: the read-only pages read
// through Unit::modeSense, the change and login requests written through
// Unit::modeSelect. The user IDs and password blocks of 3E/B6 and 3E/B7 never
// reach "svplog": their data messages are traced masked both ways, while the
// data of the other account pages is traced as it is.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "pages/ModeParam3EB5.h"
#include "pages/ModeParam3EB6.h"
#include "pages/ModeParam3EB7.h"
#include "pages/ModeParam3EB8.h"
#include "pages/ModeParam3EB9.h"
#include "pages/ModeParam3EBA.h"
#include "tests/pagewire/AdminWire.h"
#include "tests/support/TestHome.h"

namespace {

using adminwire::ascii;
using adminwire::hex;

class AccountWireTest : public adminwire::AdminWireTest {};

// A 256-byte password block as the scrambling routine hands it over.
arraysim::Bytes passwordBlock(std::uint8_t seed) {
    // Because 13 is odd, seed + 13k takes all 256 byte values once with no repeats; seed 0x21
    // starts 21 2E 3B 48.
    arraysim::Bytes b(256);
    for (size_t k = 0; k < b.size(); ++k) {
        b[k] = static_cast<std::uint8_t>(seed + 13 * k);
    }
    return b;
}

std::string hexText(const std::uint8_t *bytes, size_t n) {
    // Upper-case digit pairs with no separators, so bytes 5C 0F become 5C0F; the visible-data
    // check shows the trace prints page data in this form.
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0F];
    }
    return out;
}

// True when some 4 consecutive bytes of secret show in the log as hex.
bool logShows(const std::string &log, const arraysim::Bytes &secret) {
    // Every 4-byte window of the secret is tried, so a partly traced secret still counts; a secret
    // shorter than four bytes never matches.
    for (size_t at = 0; at + 4 <= secret.size(); ++at) {
        if (log.find(hexText(secret.data() + at, 4)) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(AccountWireTest, ReadOnlyPagesRead) {
    startModel("QV700");
    // 3E/B5: minimum password count 6 in 16–17 and session timeout 0x384 = 900 in 20–23.
    store(0xB5, adminwire::subpageBody(0xB5, 2048, {{16, hex("00 06")}, {20, hex("00 00 03 84")}}));
    // 3E/B8: operation authorities take one byte each from 16, so operation 2 reads 03 at 18; the
    // role is at 48.
    store(0xB8, adminwire::subpageBody(0xB8, 256, {{16, hex("01 02 03")}, {48, hex("02")}}));
    // 3E/B9: the role valid index comes from 18–19 and role 2's name from 532.
    store(0xB9, adminwire::subpageBody(0xB9, 5632, {{18, hex("05 00")}, {532, ascii("Auditor")}}));
    // 3E/BA: accounts are 384 bytes apart from 16, user ID first, valid at +257 and role at +258;
    // account 20 spans 7,696 to 8,080, the body's end.
    store(0xBA, adminwire::subpageBody(
                    0xBA, 8080, {{16 + 384 * 20, ascii("last")}, {273 + 384 * 20, hex("01 03")}}));
    // The -1 starts cannot equal the expected values, so a getter that never runs shows up in the
    // checks.
    int minCount = -1, timeout = -1, auth2 = -1, role = -1, roles = -1, valid20 = -1, role20 = -1;
    std::string roleName, user20;
    ASSERT_EQ(readPage(0xB5,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EB5>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           minCount = page->getPasswdMinCount();
                           timeout = page->getSessionTimeout();
                           return 0;
                       }),
              0);
    ASSERT_EQ(readPage(0xB8,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EB8>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           auth2 = page->getOperationAuth(2);
                           role = page->getRole();
                           return 0;
                       }),
              0);
    ASSERT_EQ(readPage(0xB9,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EB9>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           char name[ModeParam3EB9::kRoleNameSize + 1];
                           roles = page->getRoleValidIndex();
                           int rc = page->getRoleName(2, name);
                           roleName = name;
                           return rc;
                       }),
              0);
    ASSERT_EQ(readPage(0xBA,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EBA>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           char id[ModeParam3EBA::kUserIDSize + 1];
                           valid20 = page->getAccountValid(20);
                           role20 = page->getAccountRole(20);
                           int rc = page->getAccountUserID(20, id);
                           user20 = id;
                           return rc;
                       }),
              0);
    EXPECT_EQ(minCount, 6);
    EXPECT_EQ(timeout, 900);
    EXPECT_EQ(auth2, 3);
    EXPECT_EQ(role, 2);
    EXPECT_EQ(roles, 5);
    EXPECT_EQ(roleName, "Auditor");
    EXPECT_EQ(valid20, 1);
    EXPECT_EQ(role20, 3);
    EXPECT_EQ(user20, "last");
}

// The secrets are the three password blocks and the user ID; each is searched for in the trace
// after both request pages are written.
TEST_F(AccountWireTest, RequestsAreWrittenAndTheirSecretsNeverTraced) {
    // Long trace lines: a data message would show whole if it were not masked.
    testsupport::ScopedEnv traceMax("PELVAN_TRACE_MAX", "30000");
    startModel("QV700");
    const arraysim::Bytes newPassword = passwordBlock(0x21);
    const arraysim::Bytes oldPassword = passwordBlock(0x92);
    const arraysim::Bytes loginPassword = passwordBlock(0x5E);
    const std::string user = "svc-admin-7Q";
    // Both request pages start all zero, so every non-zero byte in the expected bodies below comes
    // from a setter.
    arraysim::Bytes change = adminwire::subpageBody(0xB6, 1024, {});
    arraysim::Bytes login = adminwire::subpageBody(0xB7, 1024, {});
    store(0xB6, change);
    store(0xB7, login);
    // A page without secrets, traced as it is.
    const arraysim::Bytes visible = hex("5C 0F EE 17 A9 33 D2 48");
    // The eight bytes at 100 are the positive control: finding them proves the trace prints page
    // data as hex, so misses for the secrets come from masking.
    store(0xB5, adminwire::subpageBody(0xB5, 2048, {{100, visible}}));

    ASSERT_EQ(writePage(0xB6,
                        [&](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EB6>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            // The setters run in a different order from the layout: the old
                            // password is set first but lands at 544, after the new one at 288.
                            int rc = page->setChangeMode(2);
                            rc = rc != 0 ? rc : page->setPasswdChangeValid(2);
                            rc = rc != 0 ? rc : page->setUserID(user.c_str());
                            rc = rc != 0 ? rc : page->setOldPassword(oldPassword.data());
                            rc = rc != 0 ? rc : page->setNewPassword(newPassword.data());
                            return rc != 0 ? rc : page->setNewPasswordLen(11);
                        }),
              0);
    ASSERT_EQ(writePage(0xB7,
                        [&](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EB7>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setMode(0);
                            rc = rc != 0 ? rc : page->setAuditLogValid(2);
                            rc = rc != 0 ? rc : page->setUserID(user.c_str());
                            rc = rc != 0 ? rc : page->setPassword(loginPassword.data());
                            return rc != 0 ? rc : page->setAuditLogMsg("start");
                        }),
              0);
    // Sensing 3E/B5 puts its data, visible bytes included, into the trace for the control check.
    ASSERT_EQ(readPage(0xB5, [](ModeParam *p) { return p != nullptr ? 0 : -1; }), 0);

    // 3E/B6: change mode and valid 02 02 at 16–17, user ID at 32, 256-byte new and old passwords
    // at 288 and 544, and length 11 as 00 0B at 804.
    expectStored(0xB6, adminwire::patched(change, {{16, hex("02 02")},
                                                   {32, ascii(user)},
                                                   {288, newPassword},
                                                   {544, oldPassword},
                                                   {804, hex("00 0B")}}));
    // 3E/B7: setMode(0) leaves byte 16 zero, so only 17 shows the audit-log valid 2; the user is
    // at 20, the 256-byte password at 276 and the message at 536.
    expectStored(0xB7, adminwire::patched(login, {{17, hex("02")},
                                                  {20, ascii(user)},
                                                  {276, loginPassword},
                                                  {536, ascii("start")}}));

    const std::string log = svplog();
    EXPECT_FALSE(logShows(log, newPassword));
    EXPECT_FALSE(logShows(log, oldPassword));
    EXPECT_FALSE(logShows(log, loginPassword));
    // The user ID is 12 ASCII bytes, so its 4-byte windows are searched as hex like the password
    // blocks.
    EXPECT_FALSE(logShows(log, ascii(user)));
    EXPECT_TRUE(logShows(log, visible)) << "the trace shows unmasked page data";
    // Each request page went both ways as data messages, all traced masked.
    int masked = 0;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // A data line is picked out by the trace's own send or receive prefix, so the count covers
        // both directions.
        bool data = line.find("  send    29") != std::string::npos ||
                    line.find("  recv    29") != std::string::npos;
        // A masked message shows a run of 2 × 1,024 asterisks in place of its data.
        if (data && line.find(std::string(2 * 1024, '*')) != std::string::npos) {
            ++masked;
        }
    }
    // On failure the first 4,000 characters of the log are printed so the trace lines can be seen.
    EXPECT_GE(masked, 4) << log.substr(0, 4000);
}

}  // namespace
