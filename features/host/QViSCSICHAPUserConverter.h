// The CHAP users of one iSCSI port (page 3E/8E, one page per port chosen by
// the request's first qualifier, controller x 16 + port): the converter that
// reads and writes them, the read of every port other subsystems call, and
// the argument checks of the write. Secrets go to the page scrambled and are
// never read back.
#ifndef BRELMOX_FEATURES_HOST_QVISCSICHAPUSERCONVERTER_H
#define BRELMOX_FEATURES_HOST_QVISCSICHAPUSERCONVERTER_H

#include "brelmox/host.h"
#include "core/param/StructConverter.h"

class Unit;

class QViSCSICHAPUserInfomationConverter : public StructConverter {
  public:
    // A QViSCSICHAPUserInfomationConverterQV700 for model type 4, bound to
    // the unit, (ctl, port) and the caller's port record (which stays the
    // caller's); the caller deletes it. Any other model:
    // MemoryAllocationError.
    static QViSCSICHAPUserInfomationConverter *create(Unit *unit, int ctl, int port,
                                                      QViSCSICHAPUserPortInfo *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x8E; }
    int getLUN(int) override { return 0; }
    // The port's page, in every mode: controller x 16 + port.
    int getProper_1(int i, unsigned int mode) override;

  protected:
    QViSCSICHAPUserInfomationConverter(int ctl, int port, QViSCSICHAPUserPortInfo *info)
        : info(info), ctl(ctl), port(port) {}

    QViSCSICHAPUserPortInfo *info;
    int ctl;
    int port;
};

class QViSCSICHAPUserInfomationConverterQV700 : public QViSCSICHAPUserInfomationConverter {
  public:
    QViSCSICHAPUserInfomationConverterQV700(int ctl, int port, QViSCSICHAPUserPortInfo *info)
        : QViSCSICHAPUserInfomationConverter(ctl, port, info) {}

    // The port's entry: port_valid 1, security, the slot count and, unless
    // the page reports no user, every slot's valid bit and the user name and
    // bitmap (32 bytes with the expanded-login function, else the first 16)
    // of the valid ones (the others keep what the record held), with their
    // count. Secrets are left as the record held them.
    int paramToStruct(ParamPG **pages) override;
    // Each slot with a request: its control code, and for 3 the scrambled
    // secret (only when one is given), the user name and the bitmap (32 or
    // 16 bytes as above). Slots with 0 keep the array's contents; a code
    // other than 0, 2 or 3 is refused (258) and nothing is written.
    int structToParam(ParamPG **pages) override;
};

// Every iSCSI port's CHAP users into info, port by port; the first failing
// read's code ends the walk, later ports are left as they are.
int getQViSCSICHAPUserInformationAll(Unit *unit, QViSCSICHAPUserInformationAll *info);

// Argument checks of the CHAP-user write: 0 or the code of the first failure
// with its message; nothing is changed. Texts are measured within their
// fields: a full field without a NUL is one character too long. No message
// shows a secret, only its length.
//
// Controller and port, then the slots below getCHAPUserMaxCount with
// CheckParameter_CHAPUserInfo and, without the expanded-login function, the
// slots beyond with CheckParameter_CHAPUserInfoEx; a failing slot is named by
// the trace line "Invalid Parameter : CHAP User number = %d".
int CheckParameter_CHAPUserInformation(Unit *unit, int ctl, int port,
                                       const QViSCSICHAPUserPortInfo *info);
// ctrl_flag 0, 2 or 3; for 3 the secret, then the user name.
int CheckParameter_CHAPUserInfo(const QViSCSICHAPUserInfo *info);
// A slot beyond the port's slots: flag 0, secret and user name empty (258).
int CheckParameter_CHAPUserInfoEx(const QViSCSICHAPUserInfo *info);
// 0, 2 or 3, else 258 "Invalid Parameter : control = %u".
int CheckParameter_control2(int flag);
// 0, else 258 with the same message.
int CheckParameter_control2Ex(int flag);
// Empty or 12 to 32 characters, else 4227 "Invalid Parameter : secret size =
// %d".
int CheckParameter_secret(const char (&secret)[sizeof(QViSCSICHAPUserInfo::secret)]);
// Empty, else 258 with the same message.
int CheckParameter_secretEx(const char (&secret)[sizeof(QViSCSICHAPUserInfo::secret)]);
// 1 to 256 characters, else 4226 "Invalid Parameter : username size = %d".
int CheckParameter_username(const char (&name)[sizeof(QViSCSICHAPUserInfo::user_name)]);
// Empty, else 258 with the same message.
int CheckParameter_usernameEx(const char (&name)[sizeof(QViSCSICHAPUserInfo::user_name)]);

#endif
