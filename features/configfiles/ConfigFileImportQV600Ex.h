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

#include "features/configfiles/ConfigFileImportQV600.h"
#include "features/configfiles/HostGroupDiffImport.h"

class ConfigFileImportQV600Ex : public HostGroupDiffImport<ConfigFileImportQV600> {
  public:
    // A reader for a unit of model generation 3 (else MemoryAllocationError).
    static ConfigFileImportQV600Ex *create(Unit *unit);
    ~ConfigFileImportQV600Ex() override;

    // Reads and checks the file, then writes the selected sections' changes.
    int getConfigData(Unit *unit, const char *path) override;

  protected:
    ConfigFileImportQV600Ex() = default;

    // Every available port is compared; every bit but the port options asks
    // for the comparison, host-group options applied for the switch.
    bool diffPort(int c, int p) const override;
    unsigned long hgCompareSections() const override { return 0xFF7FFFFFUL; }
    unsigned hgSecuritySections() const override { return 0xFF7F7F7FU; }

    int setConfigData_LUNMan();
    int settingConfiguration();
    void LUNMan_freeMemory() { releaseHgWork(); }
};

#endif
