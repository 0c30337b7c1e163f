// The LAN of the NAS nodes: the management-port addresses (page 3E/A3) and
// the IP settings in force and to apply (page 3E/B1).
#ifndef BRELMOX_FEATURES_NAS_NASLANCONVERTERS_H
#define BRELMOX_FEATURES_NAS_NASLANCONVERTERS_H

#include "brelmox/nas.h"
#include "features/nas/NASOSConverters.h"

class Unit;

class NASManageLANInfoConverter : public NASPageConverter {
  public:
    // The reader of the management ports (QV700 only; else
    // MemoryAllocationError).
    static NASManageLANInfoConverter *create(Unit *unit, NASManageLANInfo *info);

  protected:
    NASManageLANInfoConverter() : NASPageConverter(0xA3) {}

    NASManageLANInfo *info = nullptr;
};

class NASManageLANInfoConverterQV700 : public NASManageLANInfoConverter {
  public:
    // Clears the record; each NNC's port kind, and the address bytes of those
    // with a NAS port.
    int paramToStruct(ParamPG **pages) override;
    // Read-only: 0xFFFE.
    int structToParam(ParamPG **pages) override;
};

class NNCLANInformationConverter : public NASPageConverter {
  public:
    // The reader and writer of the NNC LAN settings (QV700 only). A write
    // takes set_valid and set_info only.
    static NNCLANInformationConverter *create(Unit *unit, NNCLANInformation *info);
    static NNCLANInformationConverter *create(Unit *unit, const NNCLANInformation *info);

  protected:
    NNCLANInformationConverter() : NASPageConverter(0xB1) {}

    NNCLANInformation *info = nullptr;
    const NNCLANInformation *request = nullptr;
};

class NNCLANInformationConverterQV700 : public NNCLANInformationConverter {
  public:
    // Clears the record; for each NNC with a NAS port its current entry
    // (0x1F) and setting entry (0x0F), addresses as dotted text.
    int paramToStruct(ParamPG **pages) override;
    // For each NNC of set_valid (bits 0-3) its setting entry and its bit of
    // the valid byte (0x80 >> n); then the valid byte. A malformed address
    // is 258, a value a field cannot hold 258 too; nothing is written then.
    int structToParam(ParamPG **pages) override;
};

#endif
