// The differential configuration list import of QV700 arrays: the whole
// file is read and checked as by the full import, then only the sections of
// the caller's mask are written, and of the host groups and iSCSI targets
// only what differs. Fibre-channel ports work as on the QV600 (the shared
// HostGroupDiffImport steps, on the ports the file gives as fibre channel);
// iSCSI ports do the same with targets, and also take the iSCSI port
// settings, the iSNS settings and the registered initiators.
//
// The two kinds of port share the port-option, host-group-option and
// LU-mapping records; each side fills its own ports and the writes leave
// alone (restrain) the ports of a kind whose section is not applied.
//
// Security: host-group options are written with host-group security on and
// target options with target security on. When a write after such a switch
// fails, each switched port gets its previous switch back (best effort,
// logged) and the first failure's code is returned; nothing else is undone.
// Every target of an applied port is deleted (target 0 always) and created
// again. The target records hold CHAP data: they are never traced and are
// wiped when released.
#ifndef BRELMOX_FEATURES_CONFIGFILES_CONFIGFILEIMPORTQV700EX_H
#define BRELMOX_FEATURES_CONFIGFILES_CONFIGFILEIMPORTQV700EX_H

#include <memory>

#include "features/configfiles/ConfigFileImportQV700.h"
#include "features/configfiles/HostGroupDiffImport.h"
#include "features/configfiles/WipedRecord.h"

// The iSCSI section bits.
constexpr unsigned long kSectionISCSIPort = 0x08000000UL;
constexpr unsigned long kSectionISNS = 0x04000000UL;
constexpr unsigned long kSectionISCSIPortOption = 0x00080000UL;
constexpr unsigned long kSectionTargetOption = 0x00040000UL;
constexpr unsigned long kSectionTargetMapping = 0x00000800UL;
constexpr unsigned long kSectionInitiators = 0x00000008UL;

class ConfigFileImportQV700Ex : public HostGroupDiffImport<ConfigFileImportQV700> {
  public:
    // A reader for a unit of model generation 4 (else MemoryAllocationError).
    static ConfigFileImportQV700Ex *create(Unit *unit);
    ~ConfigFileImportQV700Ex() override;

    // Reads and checks the file, then writes the selected sections' changes.
    int getConfigData(Unit *unit, const char *path) override;

    // What the last import compared of the targets (for the tests): 1 same,
    // 2 create, 3 delete, 0 not compared.
    int comparedTarget(int c, int p, int t) const;

  protected:
    ConfigFileImportQV700Ex() = default;

    // The fibre-channel ports of the file on available controllers.
    bool diffPort(int c, int p) const override;
    unsigned long hgCompareSections() const override { return 0xF373F7F7UL; }
    unsigned hgSecuritySections() const override { return 0xF3737777U; }
    // The iSCSI ports of the file on available controllers (compare, merge);
    // the writes take them by kind alone (iscsiPortOfFile).
    bool iscsiDiffPort(int c, int p) const;

    int setConfigData_LUNMan();
    int checkConfiguration_iSCSI();
    int checkConfiguration_Target();
    int makeConfiguration_Target();
    int makeConfiguration_TargetOpt();
    int makeConfiguration_TargetMap();
    int makeConfiguration_TargetSec();
    int settingConfiguration();
    int settingConfiguration_iSCSI();
    int settingConfiguration_iSCSISecurityReset();
    void setMappingMode();
    void LUNMan_freeMemory();

    // The entry of targetCompare.
    unsigned char &targetEntry(int c, int p, int t);
    // Whether target t of port (c, p) differs (created or deleted).
    bool targetChanged(int c, int p, int t);
    // The iSCSI ports of source (target options or LU mapping) into the
    // record applied, unless it is the source itself; source is the record
    // applied when there is none yet.
    template <typename Record>
    void takeISCSIPorts(Record *&apply, Record *source);
    // Copies into merge the file's entries of the targets that differ, on the
    // iSCSI ports; then merge is the record applied, or, when the fibre side
    // already applies one, the iSCSI ports of merge go into that record.
    template <typename Record>
    void mergeChangedTargets(Record *merge, const Record *file, Record *&apply, bool fibreApplied);
    // The port options, host-group options and LU mapping written.
    int writeOptions();
    int writeMapping();

    QViSCSIPortInformation *applyIscsiPort = nullptr;
    QViSNSInformation *applyIsns = nullptr;
    WipedRecord<QViSCSITargetInformationAll> mergeTargets;
    QViSCSITargetInformationAll *applyTargets = nullptr;
    QViSCSIInitiatorInformationAll *applyInitiators = nullptr;
    std::unique_ptr<unsigned char[]> targetCompare;  // [2][4][255]
    int targetDiffer = 0;
    int targetSecuritySwitch = 0;
    int targetSecurityRestore = 0;

  private:
    unsigned char lastTargetCompare_[2][4][QV_ISCSI_TARGETS] = {};
};

#endif
