// The array-user page 3E/0C: one converter per operation on the array's user
// table (log in, log out, reset the login, register, delete, delete all) and
// the read of the number of registered users.
//
// A write sets the operation bit (0x80 >> mode) and, for log in, register and
// delete, the scrambled user ID and password:
//
//   field            RE500, QV600    QV700 (ModeParam3E0CQV700)
//   mode byte        6               16
//   user count       7               17
//   user ID          12-27           20-35
//   password         28-43           36-51
#ifndef BRELMOX_FEATURES_ADMIN_PASSWORDCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_PASSWORDCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam;

class PasswordConverter : public StructConverter {
  public:
    enum Mode {
        kLogin = 0,
        kLogout = 1,
        kResetLogin = 2,
        kRegister = 3,
        kDelete = 4,
        kDeleteAll = 5,
        kRead = 6,
    };

    // The read converter (mode 6) filling regist, and a write converter of
    // mode 0-5 (user: the record of modes 0, 3 and 4). A QV700 unit gets a
    // PasswordConverterQV700. MemoryAllocationError when allocation fails; the
    // caller deletes the converter.
    static PasswordConverter *createPasswordConverter(Unit *unit, QVUserRegist *regist);
    static PasswordConverter *createPasswordConverter(Unit *unit, int mode, QVUserInfo *user);

    // The 16-byte scrambled forms the page carries (see Scramble.h); id and
    // passwd are read within their 16 bytes.
    static void cryptUserID(const char *id, unsigned char *out);
    static void cryptPassword(const char *passwd, unsigned char *out);

    PasswordConverter(int mode, QVUserRegist *regist, QVUserInfo *user)
        : mode_(mode), regist_(regist), user_(user) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x0C; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getMode() const { return mode_; }

  protected:
    bool writesUser() const { return mode_ == kLogin || mode_ == kRegister || mode_ == kDelete; }
    // The mode's bit, or -1 for a mode that writes nothing.
    int modeByte() const { return mode_ >= kLogin && mode_ < kRead ? 0x80 >> mode_ : -1; }

    int mode_;
    QVUserRegist *regist_;
    QVUserInfo *user_;
};

class PasswordConverterQV700 : public PasswordConverter {
  public:
    static PasswordConverterQV700 *createPasswordConverterQV700(int mode, QVUserRegist *regist,
                                                                QVUserInfo *user);

    PasswordConverterQV700(int mode, QVUserRegist *regist, QVUserInfo *user)
        : PasswordConverter(mode, regist, user) {}

    // Through ModeParam3E0CQV700, built over the sensed page's data (it
    // replaces the generic page in pages[0]); the first accessor that fails
    // ends the write with its code.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

// The user-count byte of a sensed 3E/0C page of the model type (17 on QV700,
// else 7), or -1 when the page is too short.
int passwordPageUserCount(const ModeParam *page, int modelType);

#endif
