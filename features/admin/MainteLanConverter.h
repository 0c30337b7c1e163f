// The maintenance LAN of a QV700 array: the converters that read the
// maintenance addresses and connection states of the controllers and NAS node
// controllers (page 3E/71) into a MainteLanInfo, write the next address of
// controller 0 from a MainteIPAddress (3E/71), and read the networks and host
// numbers the array offers (3E/72, read only) into a MainteLanAvailableList.
#ifndef BRELMOX_FEATURES_ADMIN_MAINTELANCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_MAINTELANCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;

class MainteLanConverter : public StructConverter {
  public:
    // Model type 4: a MainteLanConverterQV700 over the record, bound to the
    // unit; any other model (or none): MemoryAllocationError. The record stays
    // the caller's; the caller deletes the converter.
    static MainteLanConverter *create(Unit *unit, MainteLanInfo *info);
    static MainteLanConverter *create(Unit *unit, MainteIPAddress *address);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x71; }
    int getLUN(int) override { return 0; }
    // The logout request rides on the select: 1 when mode is the select and
    // the address record asks for it, else 0.
    int getProper_6(int i, unsigned int mode) override;

  protected:
    explicit MainteLanConverter(MainteLanInfo *record) : info(record), address(nullptr) {}
    explicit MainteLanConverter(MainteIPAddress *record) : info(nullptr), address(record) {}

    MainteLanInfo *info;
    MainteIPAddress *address;
};

class MainteLanConverterQV700 : public MainteLanConverter {
  public:
    explicit MainteLanConverterQV700(MainteLanInfo *record) : MainteLanConverter(record) {}
    explicit MainteLanConverterQV700(MainteIPAddress *record) : MainteLanConverter(record) {}

    // Clears the record; controller 0 (and 1 on a dual unit) and the NAS
    // nodes of the NAS kind get their address and state (valid_index 3);
    // setting_ctl0.ip_addr the next address. 258 without an info record.
    int paramToStruct(ParamPG **pages) override;
    // The address record's ip_addr (within its 16 bytes) as the next address
    // of controller 0; 258 for a text that is not dotted decimal or without
    // an address record.
    int structToParam(ParamPG **pages) override;
};

class MainteLanAvailableConverter : public StructConverter {
  public:
    // Model type 4: a MainteLanAvailableConverterQV700; others:
    // MemoryAllocationError. The caller deletes the converter.
    static MainteLanAvailableConverter *create(Unit *unit, MainteLanAvailableList *list);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x72; }
    int getLUN(int) override { return 0; }
    // The page is read only: 0xFFFE.
    int structToParam(ParamPG **pages) override;

  protected:
    explicit MainteLanAvailableConverter(MainteLanAvailableList *record) : list(record) {}

    MainteLanAvailableList *list;
};

class MainteLanAvailableConverterQV700 : public MainteLanAvailableConverter {
  public:
    explicit MainteLanAvailableConverterQV700(MainteLanAvailableList *record)
        : MainteLanAvailableConverter(record) {}

    // Clears the record; the count, the host numbers of both controllers and
    // the four NAS nodes, and all five networks whatever the count says.
    int paramToStruct(ParamPG **pages) override;
};

// The logout instruction of an address write must be 0 or 1 on QV700 (258,
// logged); 258 for a null record.
int checkMainteIPAddressInfoParam(Unit *unit, const MainteIPAddress *address);

#endif
