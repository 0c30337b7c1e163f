// The system and user LUs of the NAS nodes (page 3E/74): the converter that
// reads both tables of every present NNC pair into NASSystemLUAll and
// NASUserLUAll, and writes one table of one NNC from a NASSystemLU or a
// NASUserLU.
#ifndef BRELMOX_FEATURES_NAS_NASLUMANAGEINFOCONVERTER_H
#define BRELMOX_FEATURES_NAS_NASLUMANAGEINFOCONVERTER_H

#include "brelmox/nas.h"
#include "core/param/StructConverter.h"

class Unit;

class NASLuManageInfoConverter : public StructConverter {
  public:
    // A reader bound to the two records (host group 0, NNC 0). Built only for
    // a QV700 unit; on another model (or none) MemoryAllocationError, as on
    // exhausted memory. The caller runs Unit::modeSense and deletes it.
    static NASLuManageInfoConverter *createGet(Unit *unit, NASSystemLUAll *systemAll,
                                               NASUserLUAll *userAll);
    // A writer: host group 0 writes NNC nnc's system table from systemLU,
    // host group 1 its user table from userLU. Same model rule. The caller
    // runs Unit::modeSelect, which reads the page first, so slots the writer
    // does not set keep the array's values.
    static NASLuManageInfoConverter *createSet(Unit *unit, unsigned int hostGroup, unsigned int nnc,
                                               const NASSystemLU *systemLU,
                                               const NASUserLU *userLU);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x74; }
    int getLUN(int) override { return 0; }

  protected:
    NASLuManageInfoConverter() = default;

    unsigned int hostGroup = 0;
    unsigned int nnc = 0;
    NASSystemLUAll *systemAll = nullptr;
    NASUserLUAll *userAll = nullptr;
    const NASSystemLU *systemLU = nullptr;
    const NASUserLU *userLU = nullptr;
};

class NASLuManageInfoConverterQV700 : public NASLuManageInfoConverter {
  public:
    // For each pair 0 and 1 with a NAS port on NNC n or n + 2: index n valid
    // (n + 2 not) with the system roles and the 256 user LUs of NNC n; an
    // absent pair's flags 0 and its entries untouched. Then the minimum sizes
    // (the Z2IDE and dump-work sizes only where such a node is fitted).
    int paramToStruct(ParamPG **pages) override;
    // The host group and NNC bytes, then the roles that apply to the NNC (-1
    // as 0xFFFF) or the 256 user LUs. A slot outside the page received is
    // 0x40000 with the page not written.
    int structToParam(ParamPG **pages) override;

  private:
    friend class NASLuManageInfoConverter;
};

#endif
