// The operations on the array's user table and login, each run on one
// controller of a unit, and the checks of the texts the caller hands in.
#ifndef BRELMOX_FEATURES_ADMIN_QVPASSWORD_H
#define BRELMOX_FEATURES_ADMIN_QVPASSWORD_H

#include "brelmox/admin.h"

class Unit;
class StructConverter;

// The array-detail code of a page read that says no login is asked for.
constexpr int kNoLoginNeeded = 0x31F0022;
// A login refused because another user holds it.
constexpr int kLoginHeld = 0x10B9531;
// Page 3E/0C reads the array answers as "no user table".
constexpr int kNoUserPage = 0x1059536;
constexpr int kNoUserPageOld = 0x1052400;

// 4 to 12 characters, each a letter, a digit, '-' or '_' (the login form
// also '@'). The text is measured within 17 bytes: a record field without a
// NUL is refused, never over-read.
bool checkUserString(const char *text);
bool checkLoginUserString(const char *text);
// 0, or 258 for a NULL record or a text outside the rules.
int checkUserInfoStrings(const QVUserInfo *info);
int checkLoginStrings(const QVUserInfo *info);

class QVPassword {
  public:
    // MemoryAllocationError when allocation fails. The unit stays the
    // caller's.
    static QVPassword *createQVPassword(Unit *unit);
    explicit QVPassword(Unit *unit) : unit_(unit) {}

    // need: 1 when no user is registered or the array has no user page
    // (0x1052400, 0x1059536: result 0), 0 when users are registered, 2 when
    // the array asks for no login (result 0); other codes are returned with
    // need 1.
    int needLogin(int ctl, int *need);
    // Controller 0, then 1 (each only when valid), until a result of 0 or an
    // array code.
    int needLogin(int *need);
    // out: 34 bytes (QV_LOGIN_USER_SIZE).
    int login(const char *user, const char *passwd, char *out);
    int getLoginUser(char *out);
    int logout();
    int getQVUserRegist(QVUserRegist *regist);
    int deleteUser(QVUserInfo *info);
    int registUser(QVUserInfo *info);
    int allDeleteUser();
    int resetLogin();

    // The holder of the login from the request sense of conv: dotted address
    // at 0-16, restored user ID at 17-32, NULs at 16 and 33.
    static void getLoginUserInfo(const StructConverter *conv, char *out);

  private:
    int write(int mode, QVUserInfo *info);

    Unit *unit_;
};

#endif
