// The argument checks of the account functions: one row per accepted or
// refused value, with the code and the one error line it writes. Texts are
// measured within their fields: a field without a NUL is one too long.
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/admin/AccountChecks.h"
#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

// The fixture adds nothing; the rows use AdminArrayTest's log helpers.
class AccountCheckTest : public AdminArrayTest {};

// A field of n bytes filled with c and no NUL.
std::string unterminated(std::size_t n, char c = 'u') {
    return std::string(n, c);
}

// Builds the prefix that every error line starts with, the code in eight hex digits: 258 gives " <
// Return = 0x00000102 >: ", 26 characters, well inside the 40-byte buffer.
std::string errorLine(int code, const std::string &message) {
    char head[40];
    std::snprintf(head, sizeof head, " < Return = 0x%08X >: ", code);
    return head + message;
}

TEST_F(AccountCheckTest, EachCheckRow) {
    // Fields as the records hold them: 257 bytes for IDs and passwords, 128
    // for the message, heap blocks of exactly that size when unterminated.
    const std::string id256(256, 'i');
    const std::string pw256(256, 'p');
    const std::string msg127(127, 'm');
    const std::string id257 = unterminated(257);
    const std::string msg128 = unterminated(128);
    std::string symbols;
    // The 94 characters 0x21 to 0x7E, every printable ASCII character except the blank; the
    // password check accepts all of them.
    for (int c = 0x21; c <= 0x7E; ++c) {
        symbols += static_cast<char>(c);
    }
    // data() of an unterminated field: the checks may read 257 (128) bytes.
    auto field = [](const std::string &s) {
        // Copies into a heap block of exactly s.size() bytes with no NUL, so a check that reads
        // past the field reads past the block; the array deleter matches new[].
        char *p = new char[s.size()];
        std::memcpy(p, s.data(), s.size());
        return std::shared_ptr<char>(p, std::default_delete<char[]>());
    };
    // 257 bytes of u for the ID and password rows, and 128 of u for the message row.
    const auto noNulId = field(id257);
    const auto noNulMsg = field(msg128);

    struct Row {
        const char *what;
        std::function<int()> check;
        int code;
        const char *message;  // nullptr: no line
    };
    // Positions count from 1: the blank in secret pass (index 6) is position 7, and the byte 0xC3
    // after Pa55 is position 5. -1 is logged as 4294967295, and role refuses only 0. passwdsize
    // measures length only and answers 258, where passwd answers 0x2001 for the same unterminated
    // field.
    const Row rows[] = {
        {"userid empty", [] { return CheckParameter_userid(""); }, 258,
         "Invalid Parameter : userid size = 0"},
        {"userid NULL", [] { return CheckParameter_userid(nullptr); }, 258,
         "Invalid Parameter : userid size = 0"},
        {"userid 256", [&] { return CheckParameter_userid(id256.c_str()); }, 0, nullptr},
        {"userid without NUL", [&] { return CheckParameter_userid(noNulId.get()); }, 258,
         "Invalid Parameter : userid size = 257"},
        {"passwdsize empty", [] { return CheckParameter_passwdsize(""); }, 0, nullptr},
        {"passwdsize 256", [&] { return CheckParameter_passwdsize(pw256.c_str()); }, 0, nullptr},
        {"passwdsize blank is only a character", [] { return CheckParameter_passwdsize("a b"); }, 0,
         nullptr},
        {"passwdsize without NUL", [&] { return CheckParameter_passwdsize(noNulId.get()); }, 258,
         "Invalid Parameter : password size = 257"},
        {"passwd every symbol", [&] { return CheckParameter_passwd(symbols.c_str()); }, 0, nullptr},
        {"passwd empty", [] { return CheckParameter_passwd(""); }, 0, nullptr},
        {"passwd 256", [&] { return CheckParameter_passwd(pw256.c_str()); }, 0, nullptr},
        {"passwd blank", [] { return CheckParameter_passwd("secret pass"); }, 0x2001,
         "Invalid Parameter : password charactor (position 7)"},
        {"passwd DEL first", [] { return CheckParameter_passwd("\x7FPa55"); }, 0x2001,
         "Invalid Parameter : password charactor (position 1)"},
        {"passwd byte above 0x7F", [] { return CheckParameter_passwd("Pa55\xC3\xA9"); }, 0x2001,
         "Invalid Parameter : password charactor (position 5)"},
        {"passwd tab", [] { return CheckParameter_passwd("Pa\t55"); }, 0x2001,
         "Invalid Parameter : password charactor (position 3)"},
        {"passwd without NUL", [&] { return CheckParameter_passwd(noNulId.get()); }, 0x2001,
         "Invalid Parameter : password size = 257"},
        {"account_enable 0", [] { return CheckParameter_account_enable(0); }, 0, nullptr},
        {"account_enable 1", [] { return CheckParameter_account_enable(1); }, 0, nullptr},
        {"account_enable 2", [] { return CheckParameter_account_enable(2); }, 258,
         "Invalid Parameter : account_enable = 2"},
        {"account_enable -1", [] { return CheckParameter_account_enable(-1); }, 258,
         "Invalid Parameter : account_enable = 4294967295"},
        {"role 0", [] { return CheckParameter_account_role(0); }, 258,
         "Invalid Parameter : role = 0"},
        {"role 1", [] { return CheckParameter_account_role(1); }, 0, nullptr},
        {"role -1", [] { return CheckParameter_account_role(-1); }, 0, nullptr},
        {"login_option 0", [] { return CheckParameter_login_option(0); }, 0, nullptr},
        {"login_option 2", [] { return CheckParameter_login_option(2); }, 0, nullptr},
        {"login_option 3", [] { return CheckParameter_login_option(3); }, 258,
         "Invalid Parameter : log_option = 3"},
        {"login_option -1", [] { return CheckParameter_login_option(-1); }, 258,
         "Invalid Parameter : log_option = 4294967295"},
        {"logout_option 1", [] { return CheckParameter_logout_option(1); }, 0, nullptr},
        {"logout_option 2", [] { return CheckParameter_logout_option(2); }, 258,
         "Invalid Parameter : log_option = 2"},
        {"logout_option -1", [] { return CheckParameter_logout_option(-1); }, 258,
         "Invalid Parameter : log_option = 4294967295"},
        {"log_string 127", [&] { return CheckParameter_log_string(msg127.c_str()); }, 0, nullptr},
        {"log_string without NUL", [&] { return CheckParameter_log_string(noNulMsg.get()); }, 258,
         "Invalid Parameter : auditlog message size = 128"},
        {"login_count 0", [] { return CheckParameter_login_count(0); }, 0, nullptr},
        {"login_count 1", [] { return CheckParameter_login_count(1); }, 0, nullptr},
        {"login_count 2", [] { return CheckParameter_login_count(2); }, 258,
         "Invalid Parameter : login_count = 2"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Forgetting the log per row makes newLogLines hold only this row's lines, so each row
        // expects exactly one line or none.
        forgetLog();
        EXPECT_EQ(r.check(), r.code);
        const std::vector<std::string> expect =
            r.message == nullptr ? std::vector<std::string>{}
                                 : std::vector<std::string>{errorLine(r.code, r.message)};
        EXPECT_EQ(newLogLines(), expect);
    }
    // No refused password shows in the log.
    EXPECT_EQ(apilog().find("secret"), std::string::npos);
    EXPECT_EQ(apilog().find("Pa55"), std::string::npos);
}

// The record checks run in their order and stop at the first failure.
TEST_F(AccountCheckTest, RecordChecksStopAtTheFirstFailure) {
    // The zeroed record has an empty ID, and option 5 and a message of 128 m's with no NUL are
    // also invalid, yet only the ID line appears.
    QVAccountLogin login = {};
    login.log_option = 5;
    std::memset(login.log_string, 'm', sizeof login.log_string);
    forgetLog();
    EXPECT_EQ(CheckArgument_QVLoginAccount(&login), 258);
    EXPECT_EQ(newLogLines(),
              std::vector<std::string>{errorLine(258, "Invalid Parameter : userid size = 0")});

    // With an ID in place, the option is checked next.
    std::strcpy(login.user_id, "user1");
    forgetLog();
    EXPECT_EQ(CheckArgument_QVLoginAccount(&login), 258);
    EXPECT_EQ(newLogLines(),
              std::vector<std::string>{errorLine(258, "Invalid Parameter : log_option = 5")});

    // The message length counts whatever the option.
    login.log_option = 0;
    // Option 0 passes, but the 128-byte message without a NUL still fails.
    forgetLog();
    EXPECT_EQ(CheckArgument_QVLoginAccount(&login), 258);
    EXPECT_EQ(newLogLines(), std::vector<std::string>{errorLine(
                                 258, "Invalid Parameter : auditlog message size = 128")});

    // A NUL at 127 leaves 127 characters, and every check passes.
    login.log_string[127] = '\0';
    EXPECT_EQ(CheckArgument_QVLoginAccount(&login), 0);
}

}  // namespace
