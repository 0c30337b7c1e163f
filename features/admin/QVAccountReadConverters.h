// The read-only converters of the account state of a QV700 array: the
// account list (page 3E/BA), the roles (3E/B9), the logged-in account's own
// rights (3E/B8) and the account options (3E/B5). Each clears its record and
// fills it from the page, never past the record's tables whatever counts the
// unit page reports; structToParam returns 0xFFFE.
#ifndef BRELMOX_FEATURES_ADMIN_QVACCOUNTREADCONVERTERS_H
#define BRELMOX_FEATURES_ADMIN_QVACCOUNTREADCONVERTERS_H

#include <cstdint>

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;

// The logged-in account's own session time-out as page 3E/B8 gives it.
struct ClosedAccountOption {
    std::uint32_t session_timeout;
};

// A read-only page-3E converter of one subpage.
template <int Subpage>
class QVAccountReadConverter : public StructConverter {
  public:
    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return Subpage; }
    int getLUN(int) override { return 0; }
};

class QVAccountListConverter : public QVAccountReadConverter<0xBA> {
  public:
    // The QV700 class for a QV700 unit, bound to it; any other unit (or
    // none): MemoryAllocationError. The same for every factory below.
    static QVAccountListConverter *create(Unit *unit, QVAccountInfoList *info);

  protected:
    QVAccountInfoList *info = nullptr;
};

class QVAccountListConverterQV700 : public QVAccountListConverter {
  public:
    // Every valid slot below the unit's account count (at most 21) fills the
    // next entry; regist_account_count is the number filled.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

class QVAccountRoleConverter : public QVAccountReadConverter<0xB9> {
  public:
    static QVAccountRoleConverter *create(Unit *unit, QVAccountRoleInformation *info);

  protected:
    QVAccountRoleInformation *info = nullptr;
};

class QVAccountRoleConverterQV700 : public QVAccountRoleConverter {
  public:
    // role_valid_index from the page; the name of every defined role below
    // the unit's role count (at most 32).
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

class QVAccountOwnUserConverter : public QVAccountReadConverter<0xB8> {
  public:
    // option may be NULL.
    static QVAccountOwnUserConverter *create(Unit *unit, OwnUserPermission *info,
                                             ClosedAccountOption *option);

  protected:
    OwnUserPermission *info = nullptr;
    ClosedAccountOption *option = nullptr;
};

class QVAccountOwnUserConverterQV700 : public QVAccountOwnUserConverter {
  public:
    // Both rights tables for the resources below the unit's resource count
    // (at most 9), the role, and the session time-out when option is given.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

class QVAccountOptionConverter : public QVAccountReadConverter<0xB5> {
  public:
    static QVAccountOptionConverter *create(Unit *unit, AccountOption *info);
    // session_timeout x 30.
    static int computeKeepAliveTime(unsigned int session_timeout);
    // Clears info and fills it from the own session time-out: minimum
    // password length 0, the time-out, its keep-alive time.
    static void setAccountOption(AccountOption *info, ClosedAccountOption *option);

  protected:
    AccountOption *info = nullptr;
};

class QVAccountOptionConverterQV700 : public QVAccountOptionConverter {
  public:
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

#endif
