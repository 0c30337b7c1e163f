// The array-user functions against the simulated RE500, QV600 and QV700
// arrays: the page 3E/0C each operation writes, the string and controller
// refusals, the login holder from the request sense, the need-for-login
// answers and the change of a user with its recovery.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

// Vendor subpage of the user page, with a 56-byte body.
constexpr int kSubpage = 0x0C;
constexpr std::size_t kBody = 56;

// Zero fill, and copying at most size−1 characters, keep both fields NUL-terminated even for long
// inputs.
QVUserInfo userOf(const char *id, const char *pw) {
    QVUserInfo u;
    std::memset(&u, 0, sizeof u);
    std::strncpy(u.user, id, sizeof u.user - 1);
    std::strncpy(u.passwd, pw, sizeof u.passwd - 1);
    return u;
}

// Scrambled forms of the test users (keyless transforms of Scramble.h).
const char kAdminID[] = "BD EF 28 53 87 79 FF FF FF FF FF FF FF FF FF FF";
const char kAdminPW[] = "3A 55 67 55 5C 38 50 5F 37 64 51 38 55 5E 37 47";  // "pass-123"
const char kOperatorID[] = "CB FB 20 5C 7A BC E6 19 FF FF FF FF FF FF FF FF";
const char kTechID[] = "D0 F0 1E 52 59 BB E0 1B 3B FF FF FF FF FF FF FF";  // "tech@site"
const char kOldID[] = "CB F7 1F 5F 8C AD E9 FF FF FF FF FF FF FF FF FF";   // "olduser"
const char kOldPW[] = "3D 45 33 62 5C 6C 41 5D 47 54 59 38 55 5E 37 47";   // "oldpass1"
const char kNewID[] = "CA F0 32 5F 8C AD E9 D7 FF FF FF FF FF FF FF FF";   // "newuser1"
const char kNewPW[] = "3D 35 57 51 5C 6C 41 5D 47 54 59 38 55 5E 37 47";   // "newpass1"

// Byte offsets on the user page: mode byte, user count, 16-byte ID and 16-byte password. The QV700
// moves mode and count by 10 (6 to 16) and ID and password by 8 (12 to 20).
struct Layout {
    const char *model;
    std::size_t mode, count, id, pw;
};
const Layout kLayouts[] = {
    {"RE500", 6, 7, 12, 28},
    {"QV600", 6, 7, 12, 28},
    {"QV700", 16, 17, 20, 36},
};

// A page filled with a recognisable pattern, the user count in place.
Bytes userPage(const Layout &l, int users) {
    Bytes body = vendorBody(kSubpage, kBody);
    // From byte 4 on, each byte is 0xA0 + (i & 0x0F), for example 0xA6 at 6 and 0xA4 at 20. This
    // makes any byte an operation overwrites show in the comparison.
    for (std::size_t i = 4; i < kBody; ++i) {
        body[i] = static_cast<std::uint8_t>(0xA0 + (i & 0x0F));
    }
    body[l.count] = static_cast<std::uint8_t>(users);
    return body;
}

Bytes senseOfHolder(const char *scrambledID) {
    Bytes s(64, 0);
    s[0] = 0x70;
    s[2] = 0x0B;
    s[7] = 56;
    s[12] = 0x95;
    s[13] = 0x31;
    Bytes ip = hex("C0 A8 01 14");
    std::copy(ip.begin(), ip.end(), s.begin() + 32);
    Bytes id = hex(scrambledID);
    std::copy(id.begin(), id.end(), s.begin() + 36);
    return s;
}

class UserLoginTest : public AdminArrayTest {
  protected:
    void startDual(const std::string &model) {
        // Both retry counts are set to 0 in the LAN configuration before the dual array starts.
        // The array is then registered and its recorded dialogues cleared.
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        ASSERT_TRUE(startArray(model, true));
        registerArray();
        clear();
    }
};

class UserLoginModelTest : public UserLoginTest, public ::testing::WithParamInterface<Layout> {};

// Every parameterised test runs once per layout and is named after the model.
INSTANTIATE_TEST_SUITE_P(Models, UserLoginModelTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout> &i) { return i.param.model; });

// Each operation writes the page once. The stored page equals the one put, except that the mode
// byte holds the operation's bit and, for operations taking a user, the ID and password fields
// hold the scrambled admin user.
TEST_P(UserLoginModelTest, EachOperationWritesItsModeByteAndOnlyItsFields) {
    const Layout &l = GetParam();
    {
        start(l.model);
        QVUserInfo admin = userOf("admin1", "pass-123");
        char out[QV_LOGIN_USER_SIZE];
        struct Op {
            const char *name;
            int bit;
            bool user;
            std::function<int()> run;
        } ops[] = {
            {"login", 0x80, true, [&] { return QV_LoginQVUnit("array1", 0, &admin, out); }},
            {"logout", 0x40, false, [&] { return QV_LogoutQVUnit("array1", 0); }},
            {"reset", 0x20, false, [&] { return QV_ResetLogin("array1", 0); }},
            {"register", 0x10, true, [&] { return QV_RegistUser("array1", 0, &admin); }},
            {"delete", 0x08, true, [&] { return QV_DeleteUser("array1", 0, &admin); }},
            {"delete all", 0x04, false, [&] { return QV_DeleteAllUser("array1", 0); }},
        };
        for (const Op &op : ops) {
            SCOPED_TRACE(op.name);
            const Bytes before = userPage(l, 2);
            putPage(kSubpage, before);
            clear();
            // Filling `out` with 'x' proves the login itself wrote the NULs at 0 and 17, the
            // starts of its two 17-byte texts.
            std::memset(out, 'x', sizeof out);
            ASSERT_EQ(op.run(), 0);
            EXPECT_EQ(writes().size(), 1u);
            Bytes expected = patched(before, {{l.mode, Bytes{static_cast<std::uint8_t>(op.bit)}}});
            if (op.user) {
                expected = patched(expected, {{l.id, hex(kAdminID)}, {l.pw, hex(kAdminPW)}});
            }
            EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(expected));
            if (op.bit == 0x80) {
                // A successful login leaves both texts of the output empty.
                EXPECT_EQ(out[0], '\0');
                EXPECT_EQ(out[17], '\0');
            }
        }
    }
}

// Every model: a 3E/0C reply too short for the mode byte is 0x40000 and
// nothing is written back.
TEST_P(UserLoginModelTest, PageTooShortForTheModeByteIs0x40000) {
    const Layout &l = GetParam();
    start(l.model);
    QVUserInfo admin = userOf("admin1", "pass-123");
    const std::function<int()> ops[] = {
        [&] { return QV_LogoutQVUnit("array1", 0); },
        [&] { return QV_ResetLogin("array1", 0); },
        [&] { return QV_DeleteUser("array1", 0, &admin); },
        [&] { return QV_DeleteAllUser("array1", 0); },
    };
    for (const auto &op : ops) {
        // A body of exactly l.mode bytes ends just before the mode byte. Login and register are
        // not in this list.
        putPage(kSubpage, vendorBody(kSubpage, l.mode));
        clear();
        EXPECT_EQ(op(), 0x40000);
        EXPECT_TRUE(writes().empty());
    }
}

TEST_P(UserLoginModelTest, UserCountIsReadWithoutWriting) {
    const Layout &l = GetParam();
    {
        start(l.model);
        putPage(kSubpage, userPage(l, 3));
        clear();
        // Starting from -1 shows that both fields are set by the call.
        QVUserRegist r{-1, -1};
        ASSERT_EQ(QV_GetUserInformation("array1", 0, &r), 0);
        EXPECT_EQ(r.num, 3);
        EXPECT_EQ(r.option, 1);
        EXPECT_TRUE(writes().empty());

        int need = -1;
        // With 3 users no login is needed (0). After the page is replaced with 0 users the answer
        // is 1, and controller -1 is accepted for this query.
        ASSERT_EQ(QV_CheckLogin("array1", 0, &need), 0);
        EXPECT_EQ(need, 0);
        putPage(kSubpage, userPage(l, 0));
        ASSERT_EQ(QV_CheckLogin("array1", -1, &need), 0);
        EXPECT_EQ(need, 1);
    }
}

TEST_F(UserLoginTest, BadTextsAndControllersAreRefusedBeforeAnyExchange) {
    start("QV600");
    putPage(kSubpage, userPage(kLayouts[1], 1));
    char out[QV_LOGIN_USER_SIZE];
    struct Case {
        const char *id;
        const char *pw;
        int login;
        int regist;
    } cases[] = {
        {"abc", "pass-123", 258, 258},            // 3 characters
        {"abcdefghijklm", "pass-123", 258, 258},  // 13 characters
        {"ab.cd", "pass-123", 258, 258},         {"admin1", "pa.ss", 258, 258},
        {"tech@site", "pass-123", 0, 258},  // '@' only in a login ID
        {"abcd", "abcdefghijkl", 0, 0},     // the bounds themselves
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        QVUserInfo u = userOf(c.id, c.pw);
        clear();
        EXPECT_EQ(QV_LoginQVUnit("array1", 0, &u, out), c.login);
        EXPECT_EQ(QV_RegistUser("array1", 0, &u), c.regist);
        // Only when both calls refuse can the test require that no dialogue took place.
        if (c.login != 0 && c.regist != 0) {
            EXPECT_TRUE(dialogues(0).empty());
        }
    }
    // '@' of a login ID reaches the page scrambled.
    QVUserInfo tech = userOf("tech@site", "pass-123");
    ASSERT_EQ(QV_LoginQVUnit("array1", 0, &tech, out), 0);
    EXPECT_EQ(hexAt(storedBody(kSubpage), 12, 16), kTechID);

    // A 17-byte field without a NUL is refused, never over-read.
    QVUserInfo full;
    // Every byte is 'a', including the last of each field, so there is no terminator to stop at.
    std::memset(&full, 'a', sizeof full);
    EXPECT_EQ(QV_RegistUser("array1", 0, &full), 258);
    // NULL records and a NULL name.
    EXPECT_EQ(QV_LoginQVUnit("array1", 0, nullptr, out), 258);
    EXPECT_EQ(QV_RegistUser("array1", 0, nullptr), 258);
    EXPECT_EQ(QV_DeleteUser("array1", 0, nullptr), 258);
    EXPECT_EQ(QV_GetUserInformation("array1", 0, nullptr), 258);
    EXPECT_EQ(QV_LogoutQVUnit(nullptr, 0), 258);
    // An unregistered name gives 4, while a null name gives 258.
    EXPECT_EQ(QV_LogoutQVUnit("nosuch", 0), 4);

    clear();
    int need = -1;
    // On this single unit, controllers 2, -1 and 1 give 259 for logout and holder queries, but
    // RegistUser reports 258 for the same values. CheckLogin accepts -1 (used above) and refuses 2
    // and 1.
    for (int ctl : {2, -1, 1}) {
        SCOPED_TRACE(ctl);
        EXPECT_EQ(QV_LogoutQVUnit("array1", ctl), 259);
        EXPECT_EQ(QV_GetLoginUser("array1", ctl, out), 259);
        EXPECT_EQ(QV_RegistUser("array1", ctl, &tech), 258);
    }
    EXPECT_EQ(QV_CheckLogin("array1", 2, &need), 259);
    EXPECT_EQ(QV_CheckLogin("array1", 1, &need), 259);
    EXPECT_TRUE(dialogues(0).empty());
}

TEST_P(UserLoginModelTest, LoginHeldByAnotherUserNamesThatUser) {
    const Layout &l = GetParam();
    {
        start(l.model);
        putPage(kSubpage, userPage(l, 1));
        clear();
        // One matching exchange on page 3E/0C passes, then the holder's sense is returned. The
        // login still returns 0, and `out` names the holder instead of staying empty.
        sim_->inject(0, arraysim::Fault::checkConditionSense(senseOfHolder(kOperatorID))
                            .forPage(0x3E, kSubpage)
                            .afterPassing(1));
        QVUserInfo admin = userOf("admin1", "pass-123");
        char out[QV_LOGIN_USER_SIZE];
        std::memset(out, 'x', sizeof out);
        ASSERT_EQ(QV_LoginQVUnit("array1", 0, &admin, out), 0);
        EXPECT_STREQ(out, "192.168.1.20");
        EXPECT_STREQ(out + 17, "operator");
        // Each 17-byte text ends in a NUL: byte 16 for the address and byte 33 for the user.
        EXPECT_EQ(out[16], '\0');
        EXPECT_EQ(out[33], '\0');

        // The holder through the unit-condition read.
        sim_->inject(
            0, arraysim::Fault::checkConditionSense(senseOfHolder(kOperatorID)).forPage(0x33));
        std::memset(out, 'x', sizeof out);
        ASSERT_EQ(QV_GetLoginUser("array1", 0, out), 0);
        EXPECT_STREQ(out, "192.168.1.20");
        EXPECT_STREQ(out + 17, "operator");
        EXPECT_EQ(out[33], '\0');

        // With no fault injected, the second query finds no holder and returns two empty texts.
        std::memset(out, 'x', sizeof out);
        ASSERT_EQ(QV_GetLoginUser("array1", 0, out), 0);
        EXPECT_EQ(out[0], '\0');
        EXPECT_EQ(out[17], '\0');
    }
}

TEST_F(UserLoginTest, NeedForLoginFromTheArraysAnswers) {
    start("QV700");
    putPage(kSubpage, userPage(kLayouts[2], 2));
    struct Case {
        const char *what;
        arraysim::Fault fault;
        int rc;
        int need;
    } cases[] = {
        {"old no-page code", arraysim::Fault::checkCondition(0x05, 0x24, 0x00), 0, 1},
        {"no user page", arraysim::Fault::checkCondition(0x05, 0x95, 0x36), 0, 1},
        {"no login asked", arraysim::Fault::vendor(0x1F, 0x22), 0, 2},
        {"other array code", arraysim::Fault::checkCondition(0x03, 0x11, 0x00), 0x1031100, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sim_->inject(0, arraysim::Fault(c.fault).forPage(0x3E, kSubpage));
        int need = -1;
        EXPECT_EQ(QV_CheckLogin("array1", 0, &need), c.rc);
        EXPECT_EQ(need, c.need);
    }
    // With no user page the count and option are both 0 with rc 0. With another error the code is
    // returned and option stays 1.
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x95, 0x36).forPage(0x3E, kSubpage));
    QVUserRegist r{-1, -1};
    EXPECT_EQ(QV_GetUserInformation("array1", 0, &r), 0);
    EXPECT_EQ(r.num, 0);
    EXPECT_EQ(r.option, 0);
    sim_->inject(0, arraysim::Fault::checkCondition(0x03, 0x11, 0x00).forPage(0x3E, kSubpage));
    EXPECT_EQ(QV_GetUserInformation("array1", 0, &r), 0x1031100);
    EXPECT_EQ(r.option, 1);
}

TEST_F(UserLoginTest, CheckOnEitherControllerAsksTheSecondOnlyWhenTheFirstIsDown) {
    startDual("QV600");
    for (int c = 0; c < 2; ++c) {
        // Controller c's page holds c users, so controller 0 has none and controller 1 has one.
        sim_->setPage(c, kVendorPage, kSubpage, arraysim::modeReply10(userPage(kLayouts[1], c)));
    }
    sim_->setOffline(0, true);
    int need = -1;
    // Controller 0 is offline, so -1 falls back to controller 1.
    EXPECT_EQ(QV_CheckLogin("array1", -1, &need), 0);
    EXPECT_EQ(need, 1);  // controller 1 reports no user
    EXPECT_FALSE(dialogues(1).empty());

    sim_->setOffline(0, false);
    clear();
    // Controller 0 answers with an error, which is returned without asking controller 1.
    sim_->inject(0, arraysim::Fault::checkCondition(0x03, 0x11, 0x00).forPage(0x3E, kSubpage));
    EXPECT_EQ(QV_CheckLogin("array1", -1, &need), 0x1031100);
    EXPECT_TRUE(dialogues(1).empty());
}

TEST_F(UserLoginTest, ChangeUserPutsTheOldUserBackWhenRegistrationFails) {
    start("QV600");
    const Layout &l = kLayouts[1];
    QVUserInfo oldU = userOf("olduser", "oldpass1");
    QVUserInfo newU = userOf("newuser1", "newpass1");
    struct Case {
        const char *what;
        arraysim::Fault fault;  // on the second page write (the registration)
        int rc;
    } cases[] = {
        {"array refuses", arraysim::Fault::checkCondition(0x05, 0x26, 0x00), 0x1052600},
        {"connection cut", arraysim::Fault::reset(arraysim::Stage::Status), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        putPage(kSubpage, userPage(l, 1));
        clear();
        // The fault hits the second 0x55 exchange, the registration of the new user.
        sim_->inject(0, arraysim::Fault(c.fault).forOpcode(0x55).afterPassing(1));
        const int rc = QV_ChangeUser("array1", 0, &oldU, &newU);
        // A cut connection has no fixed code; it only has to fall in 0x10000..0x90000.
        if (c.rc >= 0) {
            EXPECT_EQ(rc, c.rc);
        } else {
            EXPECT_GE(rc, 0x10000);
            EXPECT_LE(rc, 0x90000);
        }
        // delete old, (failed) register new, register old.
        EXPECT_EQ(writes().size(), 3u);
        const Bytes stored = storedBody(kSubpage);
        // After recovery the last write is a registration (mode 0x10) of the old user's ID and
        // password.
        EXPECT_EQ(hexAt(stored, 6, 1), "10");
        EXPECT_EQ(hexAt(stored, 12, 16), kOldID);
        EXPECT_EQ(hexAt(stored, 28, 16), kOldPW);
    }

    // Success: the new user is the last written.
    putPage(kSubpage, userPage(l, 1));
    clear();
    ASSERT_EQ(QV_ChangeUser("array1", 0, &oldU, &newU), 0);
    // The success path needs two writes: delete the old user, then register the new one.
    EXPECT_EQ(writes().size(), 2u);
    EXPECT_EQ(hexAt(storedBody(kSubpage), 12, 16), kNewID);
    EXPECT_EQ(hexAt(storedBody(kSubpage), 28, 16), kNewPW);

    // A failed deletion registers nobody.
    clear();
    // Without afterPassing the first write, the deletion, fails. Its code is returned and nothing
    // else is written.
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x26, 0x00).forOpcode(0x55));
    EXPECT_EQ(QV_ChangeUser("array1", 0, &oldU, &newU), 0x1052600);
    EXPECT_EQ(writes().size(), 1u);

    // The old record is not string-checked: the array decides.
    QVUserInfo bad = userOf("x.y", "z");
    clear();
    EXPECT_EQ(QV_ChangeUser("array1", 0, &bad, &newU), 0);
    QVUserInfo badNew = userOf("x.y", "z");
    EXPECT_EQ(QV_ChangeUser("array1", 0, &oldU, &badNew), 258);
}

TEST_F(UserLoginTest, ApiLogNamesTheFunctionWithoutCredentials) {
    start("RE500");
    putPage(kSubpage, userPage(kLayouts[0], 1));
    forgetLog();
    QVUserInfo admin = userOf("admin1", "pass-123");
    ASSERT_EQ(QV_RegistUser("array1", 0, &admin), 0);
    const std::vector<std::string> lines = newLogLines();
    ASSERT_GE(lines.size(), 2u);
    // The first and last lines name the function, and no line contains the ID or the password
    // text.
    EXPECT_NE(lines.front().find("QV_RegistUser"), std::string::npos);
    EXPECT_NE(lines.back().find("QV_RegistUser"), std::string::npos);
    for (const std::string &line : lines) {
        EXPECT_EQ(line.find("admin1"), std::string::npos);
        EXPECT_EQ(line.find("pass-123"), std::string::npos);
    }
}

}  // namespace
