// The converter of the account-change page of a QV700 array (page 3E/B6):
// create, change or delete an account, or change one's own password. It only
// writes: the driver reads the page, the converter sets the fields of its
// request and the page goes back with every other byte as it was read.
#ifndef BRELMOX_FEATURES_ADMIN_QVACCOUNTINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_QVACCOUNTINFORMATIONCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;

class QVAccountInformationConverter : public StructConverter {
  public:
    static constexpr int kModeCreate = 1;
    static constexpr int kModeChange = 2;
    static constexpr int kModeDelete = 3;
    static constexpr int kModePassword = 4;

    // Each builds the QV700 converter of its mode for a QV700 unit, bound to
    // the unit; the record stays the caller's and the caller deletes the
    // converter. Any other unit (or none): MemoryAllocationError.
    static QVAccountInformationConverter *createAccountCreate(Unit *unit, QVAccountBaseInfo *info);
    static QVAccountInformationConverter *createAccountChange(Unit *unit, QVAccountBaseInfo *info);
    static QVAccountInformationConverter *createAccountDelete(Unit *unit, QVAccountDelete *info);
    static QVAccountInformationConverter *createAccountPassword(Unit *unit, OwnUserPassword *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0xB6; }
    int getLUN(int) override { return 0; }

    int getMode() const { return mode; }

  protected:
    explicit QVAccountInformationConverter(int m) : mode(m) {}

    int mode;
    QVAccountBaseInfo *account = nullptr;
    QVAccountDelete *deleted = nullptr;
    OwnUserPassword *own = nullptr;

  private:
    static QVAccountInformationConverter *create(Unit *unit, int mode);
};

class QVAccountInformationConverterQV700 : public QVAccountInformationConverter {
  public:
    explicit QVAccountInformationConverterQV700(int m) : QVAccountInformationConverter(m) {}

    // 0xFFFE: the converter only writes.
    int paramToStruct(ParamPG **pages) override;
    // Sets the fields of the mode in order, the first failing setter's result
    // returned:
    //   create:       mode 1, enable, user ID, new password block and length,
    //                 role;
    //   change:       mode 2, password-change flag = set_passwd, enable, user
    //                 ID, with set_passwd 1 the new password block and length,
    //                 role;
    //   delete:       mode 3, user ID;
    //   own password: mode 2, flag 2, user ID, old and new password blocks,
    //                 new length.
    // Password blocks are the scrambled forms; their buffers are wiped before
    // it returns. account_type is never written. Any other mode: 0xFFFE with
    // an error line.
    int structToParam(ParamPG **pages) override;
};

#endif
