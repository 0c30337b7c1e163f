// The iSCSI initiators of one port: the registered initiators (page 3E/93,
// read and written) and the logged-in initiators (page 3E/8F, read only),
// one page per port chosen by the request's first qualifier (controller x 16
// + port); the reads of every port other subsystems call, and the argument
// checks of the initiator write.
#ifndef BRELMOX_FEATURES_HOST_QVISCSIINITIATORCONVERTER_H
#define BRELMOX_FEATURES_HOST_QVISCSIINITIATORCONVERTER_H

#include "brelmox/host.h"
#include "core/param/StructConverter.h"

class Unit;

class QViSCSIInitiatorInfomationConverter : public StructConverter {
  public:
    // A QViSCSIInitiatorInfomationConverterQV700 for model type 4, bound to
    // the unit, (ctl, port) and the caller's port record (which stays the
    // caller's); the caller deletes it. Any other model:
    // MemoryAllocationError.
    static QViSCSIInitiatorInfomationConverter *create(Unit *unit, int ctl, int port,
                                                       QViSCSIInitiatorPortInfo *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x93; }
    int getLUN(int) override { return 0; }
    // The port's page, in every mode: controller x 16 + port.
    int getProper_1(int i, unsigned int mode) override;

  protected:
    QViSCSIInitiatorInfomationConverter(int ctl, int port, QViSCSIInitiatorPortInfo *info)
        : info(info), ctl(ctl), port(port) {}

    QViSCSIInitiatorPortInfo *info;
    int ctl;
    int port;
};

class QViSCSIInitiatorInfomationConverterQV700 : public QViSCSIInitiatorInfomationConverter {
  public:
    QViSCSIInitiatorInfomationConverterQV700(int ctl, int port, QViSCSIInitiatorPortInfo *info)
        : QViSCSIInitiatorInfomationConverter(ctl, port, info) {}

    // The port's entry: port_valid 1, security, the slot count and, unless
    // the page reports no registered initiator, every slot's valid bit and
    // the nickname, iSCSI name and bitmap of the valid ones (the others keep
    // what the record held), with their count.
    int paramToStruct(ParamPG **pages) override;
    // Each slot with a request: its control code, and for 3 its nickname,
    // iSCSI name and bitmap. Slots with 0 keep the array's contents; a code
    // other than 0, 2 or 3 is refused (258) and nothing is written.
    int structToParam(ParamPG **pages) override;
};

class QViSCSILoginInitiatorInformationConverter : public StructConverter {
  public:
    // A QViSCSILoginInitiatorInformationConverterQV700 for model type 4 with
    // device type 0, 1, 2 or 4, bound to the unit, (ctl, port) and the
    // caller's all-port record (its (ctl, port) entry is filled); the caller
    // deletes it. Any other unit: MemoryAllocationError.
    static QViSCSILoginInitiatorInformationConverter *create(
        Unit *unit, int ctl, int port, QViSCSILoginInitiatorInformationAll *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x8F; }
    int getLUN(int) override { return 0; }
    int getProper_1(int i, unsigned int mode) override;

  protected:
    QViSCSILoginInitiatorInformationConverter(int ctl, int port,
                                              QViSCSILoginInitiatorInformationAll *info)
        : info(info), ctl(ctl), port(port) {}

    QViSCSILoginInitiatorInformationAll *info;
    int ctl;
    int port;
};

class QViSCSILoginInitiatorInformationConverterQV700
    : public QViSCSILoginInitiatorInformationConverter {
  public:
    QViSCSILoginInitiatorInformationConverterQV700(int ctl, int port,
                                                   QViSCSILoginInitiatorInformationAll *info)
        : QViSCSILoginInitiatorInformationConverter(ctl, port, info) {}

    // The (ctl, port) entry: port_valid 1, the slot count and, unless the
    // page reports no logged-in initiator, every slot's valid byte and the
    // iSCSI name of those whose byte is 1, with their count.
    int paramToStruct(ParamPG **pages) override;
    // The login list is read only: 0xFFFE with "Invalid Call".
    int structToParam(ParamPG **pages) override;
};

// Every iSCSI port's registered (logged-in) initiators into info, port by
// port; the first failing read's code ends the walk, later ports are left as
// they are.
int getQViSCSIInitiatorInformationAll(Unit *unit, QViSCSIInitiatorInformationAll *info);
int getQViSCSILoginInitiatorInformationAll(Unit *unit, QViSCSILoginInitiatorInformationAll *info);

// Argument checks of the initiator write: 0 or the code of the first failure
// with its message. Texts are measured within their fields: a full field
// without a NUL is one character too long.
//
// Controller and port, then the slots below getInitiatorMaxCount with
// CheckParameter_InitiatorInfo (nicknames trimmed in info) and, without the
// expanded-login function, the slots beyond with CheckParameter_InitiatorInfoEx;
// a failing slot is named by the trace line "Invalid Parameter : Initiator
// number = %d".
int CheckParameter_InitiatorInformation(Unit *unit, int ctl, int port,
                                        QViSCSIInitiatorPortInfo *info);
// ctrl_flag 0, 2 or 3; for 3 the nickname (trimmed in place) and iSCSI name.
int CheckParameter_InitiatorInfo(QViSCSIInitiatorInfo *info);
// A slot beyond the port's slots: flag 0 and both names empty (258).
int CheckParameter_InitiatorInfoEx(const QViSCSIInitiatorInfo *info);
// 0, 2 or 3, else 258 "Invalid Parameter : control = %u".
int CheckParameter_control(unsigned int flag);
// 0, else 258 with the same message.
int CheckParameter_controlEx(int flag);
// At most 32 characters (4224 "Invalid Parameter : initiatorname size =
// %d"), then blanks at either end removed in place (blanks only: empty).
int CheckParameter_initiatorname(char (&name)[sizeof(QViSCSIInitiatorInfo::initiator_name)]);
// Empty, else 258 "Invalid Parameter : initiatorname size = %d".
int CheckParameter_initiatornameEx(
    const char (&name)[sizeof(QViSCSIInitiatorInfo::initiator_name)]);
// 1 to 223 characters, else 4225 "Invalid Parameter : iscsiname size = %d".
int CheckParameter_iscsiname(const char (&name)[sizeof(QViSCSIInitiatorInfo::iscsi_name)]);
// Empty, else 258 with the same message.
int CheckParameter_iscsinameEx(const char (&name)[sizeof(QViSCSIInitiatorInfo::iscsi_name)]);

#endif
