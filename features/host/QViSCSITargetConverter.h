// The iSCSI targets of one port (page 3E/90, one page per port, chosen by
// the request's first qualifier): the converter that reads them and makes
// the create, change, delete, initialise, security and bulk-create requests,
// the argument checks of the target functions, and the read of every port
// other subsystems call.
#ifndef BRELMOX_FEATURES_HOST_QVISCSITARGETCONVERTER_H
#define BRELMOX_FEATURES_HOST_QVISCSITARGETCONVERTER_H

#include "brelmox/host.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E90;

class QViSCSITargetConverter : public StructConverter {
  public:
    enum Mode {
        kGetAll = 0,      // paramToStruct: every slot into the record's (ctl, port) entry
        kCreate = 1,      // structToParam: define one target
        kChange = 2,      // change one defined target
        kDelete = 3,      // delete the flagged targets
        kInit = 4,        // initialise the port's targets
        kSecurity = 5,    // set the port's target security
        kCreatePort = 6,  // define every marked target of a port record
    };

    // Each factory builds a QViSCSITargetConverterQV700 for model type 4,
    // bound to the unit, the controller and port, and what its mode uses (a
    // record stays the caller's; the caller deletes the converter). Any other
    // model: MemoryAllocationError.
    static QViSCSITargetConverter *createTgGetAll(Unit *unit, int ctl, int port,
                                                  QViSCSITargetInformationAll *info);
    static QViSCSITargetConverter *createTgCreate(Unit *unit, int ctl, int port, int target,
                                                  QViSCSITargetInfo *info);
    static QViSCSITargetConverter *createTgChange(Unit *unit, int ctl, int port, int target,
                                                  QViSCSITargetInfo *info);
    static QViSCSITargetConverter *createTgDelete(Unit *unit, int ctl, int port,
                                                  DeleteiSCSITarget *info);
    static QViSCSITargetConverter *createTgInit(Unit *unit, int ctl, int port);
    static QViSCSITargetConverter *createTgSecurity(Unit *unit, int ctl, int port,
                                                    unsigned int security);
    static QViSCSITargetConverter *createTgCreatePort(Unit *unit, int ctl, int port,
                                                      QViSCSITargetPortInfo *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x90; }
    int getLUN(int) override { return 0; }
    // The port's page, in every mode: controller x 16 + port.
    int getProper_1(int i, unsigned int mode) override;

    int getMode() const { return mode; }

  protected:
    QViSCSITargetConverter(int mode, int ctl, int port) : mode(mode), ctl(ctl), port(port) {}

    QViSCSITargetInformationAll *allInfo = nullptr;
    QViSCSITargetInfo *targetInfo = nullptr;
    DeleteiSCSITarget *deleteInfo = nullptr;
    QViSCSITargetPortInfo *portInfo = nullptr;
    int target = 0;
    int mode;
    int ctl;
    int port;
    unsigned int security = 0;

  private:
    static QViSCSITargetConverter *build(Unit *unit, int mode, int ctl, int port);
};

class QViSCSITargetConverterQV700 : public QViSCSITargetConverter {
  public:
    QViSCSITargetConverterQV700(int mode, int ctl, int port)
        : QViSCSITargetConverter(mode, ctl, port) {}

    // Mode 0 only (else 0xFFFE with its message).
    int paramToStruct(ParamPG **pages) override;
    // Modes 1 to 6 (else 0xFFFE with its message). Every check runs before
    // the page goes back; a failure leaves the array unchanged.
    int structToParam(ParamPG **pages) override;

  private:
    int GetAllTarget(ModeParam3E90 &page);
    int createTarget(ModeParam3E90 &page);
    int changeTarget(ModeParam3E90 &page);
    int deleteTarget(ModeParam3E90 &page);
    int initTarget(ModeParam3E90 &page);
    int changeSecurity(ModeParam3E90 &page);
    int createTargetPort(ModeParam3E90 &page);
    // Target t from rec: the checks of its texts (trimmed names written back
    // into rec), then its fields, and with CHAP and authentication 1 its
    // user name and, for a non-empty secret, the scrambled secret.
    int setTargetInfo(ModeParam3E90 &page, int t, QViSCSITargetInfo &rec);
};

// Every iSCSI port's targets into info (each port's entry in turn; other
// ports' entries are left as they are); the first failing read's code.
int getQViSCSITargetInformationAll(Unit *unit, QViSCSITargetInformationAll *info);

// Argument checks: 0, or 258 (4216) with the message of the first failure.
// target in 0 .. slots - 1.
int CheckParameter_Target(Unit *unit, int target);
// Controller 0-1, port 0-3, then the target.
int CheckParameter_createTarget(Unit *unit, int ctl, int port, int target);
// Controller and port, target 0 never flagged (4216), flags 0 or 1 over the
// slots, and none beyond them without the expanded-login function.
int CheckParameter_deleteTarget(Unit *unit, int ctl, int port, DeleteiSCSITarget *info);
// Controller and port, then security 0 or 1.
int CheckParameter_TargetSecurity(int ctl, int port, unsigned int security);

#endif
