// The differential configuration list import of QV600 arrays: the whole
// file is read and checked as by the full import, then only the sections of
// the caller's mask are written, and of the host groups only what differs.
// A group in the file but not on the array is created, one on the array
// but not in the file deleted, one on both sides keeps the array's name.
// Created and deleted groups are always written with their options and LU
// mapping; the other groups keep the array's unless the section is selected.
//
// Host-group options are written with every port's host-group security on:
// when a port has it off, all available ports are switched on first and put
// back afterwards (or set as the file says when the WWN section is written).
// When a write after that switch fails, the switches are put back (best
// effort) and the first failure's code is returned; nothing else is undone.
#ifndef BRELMOX_FEATURES_CONFIGFILES_CONFIGFILEIMPORTQV600EX_H
#define BRELMOX_FEATURES_CONFIGFILES_CONFIGFILEIMPORTQV600EX_H

#include <memory>

#include "brelmox/configfiles.h"
#include "features/configfiles/ConfigFileImportQV600.h"

// Section bits of the differential import (brelmox/configfiles.h).
constexpr unsigned long kSectionPortOption = QV_CONFIG_SECTION_PORT_OPTION;
constexpr unsigned long kSectionHGOption = QV_CONFIG_SECTION_HG_OPTION;
constexpr unsigned long kSectionLuMapping = QV_CONFIG_SECTION_LU_MAPPING;
constexpr unsigned long kSectionWwnSecurity = QV_CONFIG_SECTION_WWN_SECURITY;
// The fibre-channel sections, and the iSCSI sections of QV700 arrays.
constexpr unsigned long kFibreSections =
    kSectionPortOption | kSectionHGOption | kSectionLuMapping | kSectionWwnSecurity;
constexpr unsigned long kISCSISections = QV_CONFIG_SECTIONS_ISCSI;

class ConfigFileImportQV600Ex : public ConfigFileImportQV600 {
  public:
    // A reader for a unit of model generation 3 (else MemoryAllocationError).
    static ConfigFileImportQV600Ex *create(Unit *unit);
    ~ConfigFileImportQV600Ex() override;

    // The sections to write (bits above).
    virtual void setInputSection(unsigned long mask) { inputSection = mask; }
    // The guard check of the mapping to apply: a guarded LU may stay where
    // it is, not move (1536).
    int checkMappingInfo() override;
    // Reads and checks the file, then writes the selected sections' changes.
    int getConfigData(Unit *unit, const char *path) override;

    // What the last import compared (for the tests): 1 same, 2 create,
    // 3 delete, 0 not compared.
    int compared(int c, int p, int k) const;

  protected:
    ConfigFileImportQV600Ex() = default;

    int setConfigData_LUNMan();
    int checkConfiguration();
    int checkConfiguration_HG();
    int makeConfiguration_HG();
    int makeConfiguration_HGOpt();
    int makeConfiguration_HGMap();
    int makeConfiguration_HGSec();
    int settingConfiguration();
    void LUNMan_freeMemory();

    // Writes requestedSecurity, the previous switches into previousSecurity.
    int writeSecuritySwitch();
    // True for an available controller and port.
    bool available(int c, int p) const;
    // The entry of hgCompare.
    unsigned char &compareEntry(int c, int p, int k);
    // Copies into merge the file's host-group entries of the available ports
    // that differ from the array's (host groups, their options, LU mapping).
    template <typename Record>
    void takeChangedEntries(Record *merge, const Record *file);

    unsigned long inputSection = 0;
    std::unique_ptr<HGSecyrityInformation> requestedSecurity;
    std::unique_ptr<HGSecyrityInformation> previousSecurity;
    std::unique_ptr<HGList> mergeHgList;
    HGList *applyHgList = nullptr;
    PortOption *applyPortOption = nullptr;
    std::unique_ptr<HGOption> mergeHgOption;
    HGOption *applyHgOption = nullptr;
    std::unique_ptr<LuMapping> mergeMapping;
    LuMapping *applyMapping = nullptr;
    WWNHGInformation *applyWwn = nullptr;
    std::unique_ptr<unsigned char[]> hgCompare;  // [2][4][128]
    unsigned appliedSection = 0;
    int hgDiffer = 0;
    int hgSecuritySwitch = 0;
    int hgSecurityRestore = 0;

  private:
    unsigned char lastCompare_[2][4][QV_HG_GROUPS] = {};
};

#endif
