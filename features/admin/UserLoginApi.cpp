// The array-user functions: log in and out, the login holder, the user count,
// the need for a login, and the registration, change and deletion of users.
// They take no session block and run no controller initialisation: the caller
// names the controller.
#include <functional>
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/admin/QVPassword.h"
#include "setup/ApiFrame.h"

namespace {

using Operation = std::function<int(QVPassword &)>;

// The unit of name on controller ctl, the operation on a QVPassword.
int onUnit(const char *unitName, int ctl, const Operation &op) {
    // The unit is opened without a session block, so any failure of that open is returned
    // unchanged.
    ApiUnit unit;
    int rc = unit.open(unitName, nullptr);
    if (rc != 0) {
        return rc;
    }
    // The controller is checked before it is made current, so an invalid number never becomes the
    // unit's current controller.
    if (!unit->isValidController(ctl)) {
        return apiFail(QV_ERR_CONTROLLER_INVALID, "Invalid Controller : ctl = %d", ctl);
    }
    unit->setCurrentController(ctl);
    // A QVPassword is made for each call on the unit that is now current, and the unique_ptr
    // deletes it once op returns.
    std::unique_ptr<QVPassword> password(QVPassword::createQVPassword(unit.get()));
    return op(*password);
}

int refused(const char *what) {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s", what);
}

// Sets ctl as current before the QVPassword is made, so the query runs against that controller.
int needLoginOnController(Unit *unit, int ctl, int *need) {
    unit->setCurrentController(ctl);
    std::unique_ptr<QVPassword> password(QVPassword::createQVPassword(unit));
    return password->needLogin(ctl, need);
}

int checkLoginOnUnit(const char *unitName, int ctl, int *need) {
    ApiUnit unit;
    int rc = unit.open(unitName, nullptr);
    if (rc != 0) {
        return rc;
    }
    // A caller's controller is checked and queried on its own; only ctl == -1 lets the code choose
    // between 0 and 1.
    if (ctl != -1) {
        if (!unit->isValidController(ctl)) {
            return apiFail(QV_ERR_CONTROLLER_INVALID, "Invalid Controller : ctl = %d", ctl);
        }
        return needLoginOnController(unit.get(), ctl, need);
    }
    // rc starts as QV_ERR_CONTROLLER_INVALID so that it stays that way when neither controller is
    // valid. If controller 0 answers with anything but QV_ERR_CONNECT, that answer is final. A
    // connect failure on 0 falls through to controller 1, and when 1 is not valid the
    // QV_ERR_CONNECT from 0 is returned.
    rc = QV_ERR_CONTROLLER_INVALID;
    if (unit->isValidController(0)) {
        rc = needLoginOnController(unit.get(), 0, need);
        if (rc != QV_ERR_CONNECT) {
            return rc;
        }
    }
    if (unit->isValidController(1)) {
        rc = needLoginOnController(unit.get(), 1, need);
    }
    // Reached with ctl still -1, so the log line reads "ctl = -1" for an array whose controllers
    // are both invalid.
    if (rc == QV_ERR_CONTROLLER_INVALID) {
        return apiFail(rc, "Invalid Controller : ctl = %d", ctl);
    }
    return rc;
}

// Deletes the old user and registers the new one; a failed registration puts
// the old user back (whatever that gives) and its own code is returned. The
// old user is re-registered after a transport fault too: the deletion has
// happened, and leaving the array without the old user would lock it out.
int changeUserOnUnit(QVPassword &password, QVUserInfo *oldInfo, QVUserInfo *newInfo) {
    // The old user is deleted first; if that fails, nothing has changed and no registration is
    // tried.
    int rc = password.deleteUser(oldInfo);
    if (rc != 0) {
        return rc;
    }
    rc = password.registUser(newInfo);
    if (rc != 0) {
        // The result of putting the old user back is dropped, so the caller sees only the new
        // registration's failure code.
        password.registUser(oldInfo);
    }
    return rc;
}

}  // namespace

int QV_LoginQVUnit(const char *unit_name, int ctl, QVUserInfo *info, char *out) {
    return apiCall(
        "QV_LoginQVUnit", {apiWord(unit_name), apiWord(ctl), apiWord(info), apiWord(out)}, [&] {
            // The strings are checked before the unit is opened, so bad input fails without any
            // array access. out must be non-null because login writes its result there.
            if (checkLoginStrings(info) != 0) {
                return refused("user information");
            }
            if (out == nullptr) {
                return refused("out = NULL");
            }
            return onUnit(unit_name, ctl,
                          [&](QVPassword &p) { return p.login(info->user, info->passwd, out); });
        });
}

int QV_GetLoginUser(const char *unit_name, int ctl, char *out) {
    return apiCall("QV_GetLoginUser", {apiWord(unit_name), apiWord(ctl), apiWord(out)}, [&] {
        if (out == nullptr) {
            return refused("out = NULL");
        }
        return onUnit(unit_name, ctl, [&](QVPassword &p) { return p.getLoginUser(out); });
    });
}

int QV_LogoutQVUnit(const char *unit_name, int ctl) {
    return apiCall("QV_LogoutQVUnit", {apiWord(unit_name), apiWord(ctl)}, [&] {
        return onUnit(unit_name, ctl, [](QVPassword &p) { return p.logout(); });
    });
}

int QV_GetUserInformation(const char *unit_name, int ctl, QVUserRegist *regist) {
    return apiCall(
        "QV_GetUserInformation", {apiWord(unit_name), apiWord(ctl), apiWord(regist)}, [&] {
            if (regist == nullptr) {
                return refused("regist = NULL");
            }
            return onUnit(unit_name, ctl, [&](QVPassword &p) { return p.getQVUserRegist(regist); });
        });
}

int QV_CheckLogin(const char *unit_name, int ctl, int *need) {
    return apiCall("QV_CheckLogin", {apiWord(unit_name), apiWord(ctl), apiWord(need)}, [&] {
        if (need == nullptr) {
            return refused("need = NULL");
        }
        return checkLoginOnUnit(unit_name, ctl, need);
    });
}

int QV_RegistUser(const char *unit_name, int ctl, QVUserInfo *info) {
    return apiCall("QV_RegistUser", {apiWord(unit_name), apiWord(ctl), apiWord(info)}, [&] {
        // A new user's strings are checked in full. In QV_ChangeUser, by contrast, the old user is
        // only checked for null, because deletion needs only a pointer to it.
        if (checkUserInfoStrings(info) != 0) {
            return refused("user information");
        }
        return onUnit(unit_name, ctl, [&](QVPassword &p) { return p.registUser(info); });
    });
}

int QV_ChangeUser(const char *unit_name, int ctl, QVUserInfo *old_info, QVUserInfo *new_info) {
    return apiCall("QV_ChangeUser",
                   {apiWord(unit_name), apiWord(ctl), apiWord(old_info), apiWord(new_info)}, [&] {
                       // A null old_info or bad new_info is refused before anything is deleted, so
                       // the array keeps the old user.
                       if (old_info == nullptr || checkUserInfoStrings(new_info) != 0) {
                           return refused("user information");
                       }
                       return onUnit(unit_name, ctl, [&](QVPassword &p) {
                           return changeUserOnUnit(p, old_info, new_info);
                       });
                   });
}

int QV_DeleteUser(const char *unit_name, int ctl, QVUserInfo *info) {
    return apiCall("QV_DeleteUser", {apiWord(unit_name), apiWord(ctl), apiWord(info)}, [&] {
        // Only null is refused here; the content of info is left to deleteUser to judge.
        if (info == nullptr) {
            return refused("info = NULL");
        }
        return onUnit(unit_name, ctl, [&](QVPassword &p) { return p.deleteUser(info); });
    });
}

int QV_DeleteAllUser(const char *unit_name, int ctl) {
    return apiCall("QV_DeleteAllUser", {apiWord(unit_name), apiWord(ctl)}, [&] {
        return onUnit(unit_name, ctl, [](QVPassword &p) { return p.allDeleteUser(); });
    });
}

int QV_ResetLogin(const char *unit_name, int ctl) {
    return apiCall("QV_ResetLogin", {apiWord(unit_name), apiWord(ctl)}, [&] {
        return onUnit(unit_name, ctl, [](QVPassword &p) { return p.resetLogin(); });
    });
}
