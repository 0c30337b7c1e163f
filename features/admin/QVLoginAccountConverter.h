// The converter of the login page of a QV700 array (page 3E/B7): a login, a
// logout, a forced logout of another account, or the login of the stored
// alert-check account. It only writes: the driver reads the page, the
// converter sets the fields of its request and the page goes back with every
// other byte as it was read.
#ifndef BRELMOX_FEATURES_ADMIN_QVLOGINACCOUNTCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_QVLOGINACCOUNTCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;

class QVLoginAccountConverter : public StructConverter {
  public:
    // The converter's modes.
    static constexpr int kModeLogin = 1;
    static constexpr int kModeLogout = 2;
    static constexpr int kModeForcedLogout = 3;
    static constexpr int kModeAlertLogin = 4;

    // Each builds the QV700 converter of its mode for a QV700 unit, bound to
    // the unit (setUnit); the record stays the caller's and the caller
    // deletes the converter. Any other unit (or none): MemoryAllocationError,
    // as no converter class exists for it.
    static QVLoginAccountConverter *setLoginParam(Unit *unit, QVAccountLogin *account);
    static QVLoginAccountConverter *setLogoutParam(Unit *unit, QVAccountLogout *logout);
    static QVLoginAccountConverter *setForcedLogoutParam(Unit *unit, ForcedLogoutInfo *info);
    // login_count 0 also writes the start of alert monitoring into the
    // array's audit log. user's passwd holds the scrambled form already.
    static QVLoginAccountConverter *setAlertLoginParam(Unit *unit, unsigned int login_count,
                                                       AlertCheckUser *user);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0xB7; }
    int getLUN(int) override { return 0; }

    int getMode() const { return mode; }

  protected:
    explicit QVLoginAccountConverter(int m) : mode(m) {}

    int mode;
    QVAccountLogin *login = nullptr;
    QVAccountLogout *logout = nullptr;
    ForcedLogoutInfo *forced = nullptr;
    AlertCheckUser *alertUser = nullptr;
    unsigned int loginCount = 0;

  private:
    static QVLoginAccountConverter *create(Unit *unit, int mode);
};

class QVLoginAccountConverterQV700 : public QVLoginAccountConverter {
  public:
    explicit QVLoginAccountConverterQV700(int m) : QVLoginAccountConverter(m) {}

    // 0xFFFE: the converter only writes.
    int paramToStruct(ParamPG **pages) override;
    // Sets the fields of the mode in order, the first failing setter's result
    // returned (mode byte 0 login, 1 logout, 2 forced logout):
    //   login:             mode 0, audit-log flag = log_option, user ID,
    //                      password block (the scrambled passwd), and the
    //                      message when log_option is 2;
    //   logout:            mode 1, audit-log flag = log_option;
    //   forced logout:     mode 2, user ID;
    //   alert-check login: mode 0, user ID, the first 256 bytes of passwd as
    //                      they are, and with login count 0 flag 2 and the
    //                      message "Start VYX Alert Monitoring".
    // Any other mode: 0xFFFE with an error line. Buffers of the password
    // block are wiped before it returns.
    int structToParam(ParamPG **pages) override;
};

#endif
