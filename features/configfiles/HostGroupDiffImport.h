// The fibre-channel side of the differential configuration list imports,
// one piece of code for the QV600 and QV700 readers (Reader is
// ConfigFileImportQV600 or ConfigFileImportQV700; the steps are instantiated
// for those two in HostGroupDiffImport.cpp).
//
// The file's host groups are compared with the array's by their valid flag:
// a group in the file only is created, one on the array only deleted, one on
// both sides keeps the array's name. The merge records hold the array's
// values with the differing groups taken from the file; each apply pointer
// names the file's record or a merge record, or nothing when the section is
// not written. The derived import decides which ports are compared
// (diffPort), which section bits ask for the comparison and which ones make
// host-group options applied (and so the host-group security switched on).
//
// Host-group options are written with every compared port's host-group
// security on: switchHgSecurity switches them and keeps the previous
// switches, finishHgSecurity puts them back (or writes the file's WWN
// section), putBackHgSecurity puts them back after a failed write (best
// effort, logged).
#ifndef BRELMOX_FEATURES_CONFIGFILES_HOSTGROUPDIFFIMPORT_H
#define BRELMOX_FEATURES_CONFIGFILES_HOSTGROUPDIFFIMPORT_H

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/configfiles.h"
#include "brelmox/fibre.h"
#include "brelmox/host.h"
#include "brelmox/hostparams.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ZeroedRecord.h"

// Section bits of the differential import (brelmox/configfiles.h).
constexpr unsigned long kSectionPortOption = QV_CONFIG_SECTION_PORT_OPTION;
constexpr unsigned long kSectionHGOption = QV_CONFIG_SECTION_HG_OPTION;
constexpr unsigned long kSectionLuMapping = QV_CONFIG_SECTION_LU_MAPPING;
constexpr unsigned long kSectionWwnSecurity = QV_CONFIG_SECTION_WWN_SECURITY;
// The fibre-channel sections, and the iSCSI sections of QV700 arrays.
constexpr unsigned long kFibreSections =
    kSectionPortOption | kSectionHGOption | kSectionLuMapping | kSectionWwnSecurity;
constexpr unsigned long kISCSISections = QV_CONFIG_SECTIONS_ISCSI;

namespace configdiff {

// Values of the comparison tables.
constexpr unsigned char kSame = 1;
constexpr unsigned char kCreate = 2;
constexpr unsigned char kDelete = 3;

// Runs a new converter (read or write) and deletes it.
inline int run(Unit *unit, StructConverter *created, bool write) {
    null_check(created);
    std::unique_ptr<StructConverter> converter(created);
    return write ? unit->modeSelect(converter.get(), -1) : unit->modeSense(converter.get(), -1);
}

// Compares the entries [0, count) of the ports `ports(c, p)` admits by
// whether the file and the array have them (fileHas(c, p, k), arrayHas(c, p,
// k)): kSame when both or neither do, kCreate when the file only, kDelete
// when the array only, into table[(c * 4 + p) * K + k] and last[c][p][k].
// Returns whether any entry differs.
template <std::size_t K, typename Ports, typename FileHas, typename ArrayHas>
bool compareEntries(unsigned char *table, unsigned char (&last)[2][4][K], int count, Ports ports,
                    FileHas fileHas, ArrayHas arrayHas) {
    bool differ = false;
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            if (!ports(c, p))
                continue;
            for (int k = 0; k < count; ++k) {
                const bool file = fileHas(c, p, k);
                const bool array = arrayHas(c, p, k);
                unsigned char &entry =
                    table[static_cast<std::size_t>((c * 4 + p) * K) + static_cast<std::size_t>(k)];
                if (file == array) {
                    entry = kSame;
                } else {
                    entry = file ? kCreate : kDelete;
                    differ = true;
                }
                last[c][p][k] = entry;
            }
        }
    }
    return differ;
}

// Whether a port `ports(c, p)` admits has its security switch off in record
// (so writing its options needs the switch on first).
template <typename Record, typename Ports>
bool securityOff(const Record &record, Ports ports) {
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < 4; ++p)
            if (ports(c, p) && record.ctl[c].port[p].security == 0)
                return true;
    return false;
}

}  // namespace configdiff

template <class Reader>
class HostGroupDiffImport : public Reader {
  public:
    // The sections to write (bits above).
    virtual void setInputSection(unsigned long mask) { inputSection = mask; }
    // The guard check of the mapping to apply (standing in for the file's
    // while it runs): a guarded LU may stay where it is, not move (1536).
    int checkMappingInfo() override;

    // What the last import compared (for the tests): 1 same, 2 create,
    // 3 delete, 0 not compared.
    int compared(int c, int p, int k) const;

  protected:
    HostGroupDiffImport() = default;

    // The ports whose host groups are compared and merged.
    virtual bool diffPort(int c, int p) const = 0;
    // Section bits that ask for the comparison of host groups.
    virtual unsigned long hgCompareSections() const = 0;
    // appliedSection bits that need the host-group security switched on.
    virtual unsigned hgSecuritySections() const = 0;

    // The fibre-side steps: the comparison, the merges and what is applied.
    int checkConfiguration();
    int checkConfiguration_HG();
    int makeConfiguration_HG();
    int makeConfiguration_HGOpt();
    int makeConfiguration_HGMap();
    int makeConfiguration_HGSec();

    // The fibre-side writes. switchHgSecurity: every compared port's switch
    // on when hgSecuritySwitch is set; writeHgList: applyHgList when set;
    // finishHgSecurity: the switches back, or the file's WWN section.
    int switchHgSecurity();
    int writeHgList();
    int finishHgSecurity();
    // After a failed write: the switches back as they were (logged only).
    void putBackHgSecurity();

    // The fibre-side working state reset and released.
    void resetHgWork();
    void releaseHgWork();

    // When the caller selects section `bit`: marks it applied and makes record
    // the one applied (apply).
    template <typename Record>
    void applySection(unsigned long bit, Record *&apply, Record *record) {
        if ((inputSection & bit) == 0)
            return;
        appliedSection |= static_cast<unsigned>(bit);
        apply = record;
    }

    // The entry of hgCompare.
    unsigned char &compareEntry(int c, int p, int k);
    // Host groups compared per port.
    int hgGroups() const;
    // Copies into merge the file's entries of the compared ports that differ
    // from the array's (host groups, their options, LU mapping).
    template <typename Record>
    void takeChangedEntries(Record *merge, const Record *file);

    unsigned long inputSection = 0;
    ZeroedRecord<HGSecyrityInformation> requestedSecurity;
    ZeroedRecord<HGSecyrityInformation> previousSecurity;
    ZeroedRecord<HGList> mergeHgList;
    HGList *applyHgList = nullptr;
    PortOption *applyPortOption = nullptr;
    ZeroedRecord<HGOption> mergeHgOption;
    HGOption *applyHgOption = nullptr;
    ZeroedRecord<LuMapping> mergeMapping;
    LuMapping *applyMapping = nullptr;
    WWNHGInformation *applyWwn = nullptr;
    std::unique_ptr<unsigned char[]> hgCompare;  // [2][4][128]
    unsigned appliedSection = 0;
    int hgDiffer = 0;
    int hgSecuritySwitch = 0;
    int hgSecurityRestore = 0;

  private:
    int writeSecuritySwitch();

    bool hgSwitched_ = false;  // the switch write passed, previousSecurity holds the old
    unsigned char lastCompare_[2][4][QV_HG_GROUPS] = {};
};

#endif
