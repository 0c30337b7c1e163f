// The configuration list reader of QV700 arrays: the file of
// ConfigListFile.h read back into the host-side records and applied to the
// array in a fixed order.
//
// ConfigFileImport is the entry (create builds the QV700 reader);
// ConfigFileImportQV700 holds every record of the import. The file is
// opened once: the pre-scan (checkUnitConfig2) compares its controllers,
// mounted ports and port kinds with the array, the main pass
// (importStructData) reads and checks every section, and only then does
// getConfigData write anything. One set of records serves the whole family
// (no hidden copies of a base's records).
//
// Each reader returns 0 or the first code; a line-reader code (261, 265) is
// returned as it is. Messages go to the API log with the file's text only
// as %s arguments.
#ifndef BRELMOX_FEATURES_CONFIGFILES_CONFIGFILEIMPORTQV700_H
#define BRELMOX_FEATURES_CONFIGFILES_CONFIGFILEIMPORTQV700_H

#include <memory>

#include "brelmox/fibre.h"
#include "brelmox/host.h"
#include "brelmox/hostparams.h"
#include "brelmox/status.h"
#include "features/configfiles/ConfigConstituteQV700.h"
#include "features/configfiles/ListHeadImport.h"
#include "features/configfiles/SecurityRestore.h"
#include "features/configfiles/ZeroedRecord.h"

class ConfigFileImportQV700;

class ConfigFileImport : public ListHeadImport {
  public:
    // The QV700 reader for the unit (MemoryAllocationError when memory runs out).
    static ConfigFileImport *create(Unit *unit);
    ~ConfigFileImport() override = default;

    // The whole import: read, check, apply. 0 or the first code.
    virtual int getConfigData(Unit *unit, const char *path) = 0;
    // The mapping-guard check of the file's mapping against the array's.
    virtual int checkMappingInfo() = 0;

  protected:
    ConfigFileImport() = default;
};

class ConfigFileImportQV700 : public ConfigFileImport {
  public:
    static ConfigFileImportQV700 *create(Unit *unit);
    ~ConfigFileImportQV700() override;

    int getConfigData(Unit *unit, const char *path) override;
    int checkMappingInfo() override;

    // ---- Framework ----
    // Sets every record to its start (zeroes, no LU, "0" names) for a call.
    void initializeStruct();
    int importHeadInfo() override;
    int importCtlHeadInfo(int ctl);
    int importPortHeadInfo(int ctl, int port);
    int importCommonInfo();
    // The pre-scan of the open file and its comparison with the array; the
    // main pass starts again at the file's start (given the lines the
    // pre-scan read: ParamFileImport::keepLines).
    int checkUnitConfig2();
    // The file's controller byte, mount states and port kinds: 0, the head's
    // code, 1301 for a port-type line, or the line reader's code for a line
    // that cannot be read before the end of the file (past the last section
    // the import reads, such a line is stepped over).
    int getUnitConfig2();
    // Scan steps: they end at any non-zero read result, which goes to
    // *ended (past the sections the import reads, only at a read error or
    // the end: getScanLine). getCtlConfig returns 0; getPortConfig2
    // and getPortKind 0 or 1301.
    int getCtlConfig(int ctl, int *ended);
    int getPortConfig2(int ctl, int port, int *ended);
    int getPortKind(int ctl, int port, int *ended);
    int compareUnitConfig2();
    int importStructData();
    int importStructiSCSIData(int ctl, int port);
    int importPortInformation();
    int importNASPortInformation();
    int getMappingGuardList(bool *any);
    int getMappingList();
    // Refuses a mapping that moves a guarded LU: the array's guarded LU
    // mapped elsewhere by the file (kept where keepSame and the file maps the
    // same LU) or the file mapping a guarded LU. 0 or the guard code, logged.
    int checkMappingGuard(int c, int p, int k, int h, bool keepSame);
    int checkMappingInfoDetail_1(int ctl, int port, int hg, int hlun) {
        return checkMappingGuard(ctl, port, hg, hlun, false);
    }
    int checkMappingInfoDetail_2(int ctl, int port, int hg, int hlun) {
        return checkMappingGuard(ctl, port, hg, hlun, true);
    }

    // ---- Fibre-channel sections (also the option and mapping sections of
    // an iSCSI target) ----
    int importPortOption(int ctl, int port);
    int importHGOption(int ctl, int port, int *hg);
    int importHGOptSimpleSetInfo(int ctl, int port, int hg);
    int importHGOption1(int ctl, int port, int hg);
    int importHGOption2(int ctl, int port, int hg, Unit *unit);
    int importLuMapping(int ctl, int port, int hg);
    int importHGListEnd();
    int importHGSecurity(int ctl, int port);
    int importHGSecurityWWN(int ctl, int port);

    // ---- iSCSI sections ----
    int importiSCSIPort(int ctl, int port);
    int importiSCSIPortIpaddress(int ctl, int port);
    int importiSCSIPortSubnetmask(int ctl, int port);
    int importiSCSIPortDefaultgateway(int ctl, int port);
    int importiSCSIPortPortnumber(int ctl, int port);
    int importiSCSIPortKeepalivetimer(int ctl, int port);
    int importiSCSIPortMTU(int ctl, int port);
    int importiSCSIPortEthernetaddress(int ctl, int port);
    int importiSNS(int ctl, int port);
    int importiSCSiSNSUse(int ctl, int port);
    int importiSCSiSNSIpaddress(int ctl, int port);
    int importiSCSIiSNSPortnumber(int ctl, int port);
    int importTarget(int ctl, int port, int *target);
    int importTargetListEnd();
    int importTargetSecurity(int ctl, int port);
    int importInitiator(int ctl, int port);
    // The runs of a "Target" list ("0,2-4,7") ORed into bitmap (32 bytes):
    // 0, or 261 for a malformed list or a number at or above maxTarget.
    static int parseTargetBitmap(const char *text, unsigned char *bitmap, int maxTarget);

    // Takes the unit, the condition, the parameter names and the valid
    // indexes the parse pass runs against without reading the array (the
    // import reads them itself); the records are reset.
    void useParseUnit(Unit *u, const UnitCondition &condition, const HGParameterID *ids,
                      const HGOptionValidIndex &valid);
    // The parse pass over the open file: pre-scan, head, main pass.
    int parseOpenFile();

    // The records the parse pass fills.
    const HGList &fileHgList() const { return *hgList; }
    const WWNHGInformation &fileWwnHg() const { return *fileWwn; }
    const QViSCSIPortInformation &fileISCSIPorts() const { return *iscsiPort; }
    const QViSNSInformation &fileISNS() const { return *isns; }
    const QViSCSITargetInformationAll &fileTargetRecord() const { return *fileTargets; }
    const QViSCSIInitiatorInformationAll &fileInitiatorRecord() const { return *fileInitiators; }

    // The pre-scan's findings (for the tests).
    unsigned char fileControllers() const { return fileCtlByte; }
    int fileKind(int ctl, int port) const { return filePortKind[ctl][port]; }

  protected:
    ConfigFileImportQV700();

    // The word set of the host-group (kind 1) or target (other kinds) sections of port (ctl, port).
    bool targetWords(int ctl, int port) const { return filePortKind[ctl][port] != 1; }
    // *holds: the array holds host group (fibre port) or target (iSCSI port)
    // slot of port (ctl, port), as the writer lists them (false where no
    // array was read: a parse pass alone). A placeholder of the list asks:
    // the array's host-group list is read the first time, so a list without
    // placeholders reads no more than before. 0 or the read's code.
    int arrayHolds(int ctl, int port, int slot, bool *holds);
    // The apply steps of getConfigData after the file was read and checked.
    int applyISCSIPorts();
    int applyFibreAndOptions();
    int applyTargetSecurity();
    // Best effort after a failed write: the kept security settings back.
    void restoreSecurity();
    // True for an iSCSI port of the file (controllers 0 and 1).
    bool iscsiPortOfFile(int c, int p) const;
    // The iSCSI writes in their order, each only when its record is given:
    // port settings, iSNS, every iSCSI port's target security switched on
    // (switchSecurity; the array's value kept for restoreSecurity), targets
    // (every target of the port deleted, target 0 always, then those of the
    // record created) and initiators (cleared, then the record's
    // registered). 0 or the first failing code.
    int writeISCSISteps(QViSCSIPortInformation *ports, QViSNSInformation *isnsInfo,
                        bool switchSecurity, QViSCSITargetInformationAll *targets,
                        QViSCSIInitiatorInformationAll *initiators);
    // Each iSCSI port's target security: the file's value, or (saved) the
    // one kept before the switch. 0 or the first failing code.
    int writeTargetSecurity(bool saved);
    // The array's port options, unit information and condition, the
    // pre-scan, the array's targets (iSCSI) and host-group options, then the
    // file's head and main pass: 0 or the first code. The file stays open.
    int readConfigFile(const char *path);

    int hgCount = 0;                // host groups per fibre port (at most 128)
    int targetMax = 0;              // targets per iSCSI port (at most 255)
    int portCount = 0;              // ports per controller walked
    unsigned char fileCtlByte = 0;  // 0x80 when the file has "---- CTL1 ----"
    signed char fileMount[2][4];    // 2 in the file, 0 not, -1 beyond the port count
    unsigned char filePortKind[2][4];
    int savedTargetSecurity[2][4];
    bool targetSecuritySwitched[2][4];
    // The array's LUN-management security and WWNs, written back after a
    // failed write.
    std::unique_ptr<SecurityRestore> fibreSecurity;
    bool securityTouched = false;  // a write of the security steps has begun

    ZeroedRecord<UnitCondition> unitCondition;
    ZeroedRecord<UnitInformation> unitInformation;
    ZeroedRecord<PortOption> portOption;
    ZeroedRecord<HGOption> hgOption;
    ZeroedRecord<LuMapping> fileMapping;
    ZeroedRecord<HGList> hgList;
    ZeroedRecord<HGList> arrayHgList;  // the array's host groups (arrayHolds)
    ZeroedRecord<WWNHGInformation> fileWwn;
    ZeroedRecord<WWNHGInformation> clearWwn;
    ZeroedRecord<HGParameterID> paramId;
    ZeroedRecord<LuMapping> arrayMapping;
    ZeroedRecord<MappingGuardList> guardList;
    WipedRecord<QViSCSIPortInformation> iscsiPort;
    WipedRecord<QViSNSInformation> isns;
    WipedRecord<QViSCSITargetInformationAll> fileTargets;
    WipedRecord<QViSCSITargetInformationAll> arrayTargets;
    DeleteiSCSITarget deleteTargets[2][4];
    WipedRecord<QViSCSIInitiatorInformationAll> fileInitiators;
    WipedRecord<QViSCSIInitiatorPortInfo> clearInitiators;

  private:
    // A fibre port: options, host groups, LUN management.
    int importFibrePort(int ctl, int port);
    // Reads the host-group (fibre) or target (iSCSI) entries of a port, at
    // most limit: head reads an entry's first line and its index (below 0
    // when the list ends), then the entry's options and LU mapping follow.
    // *read counts the entries begun.
    using EntryHead = int (ConfigFileImportQV700::*)(int ctl, int port, int *entry);
    int importPortEntries(int ctl, int port, int limit, EntryHead head, int *read);
    // The common reads of steps 2-10.
    int readAndCheck(const char *path);
    // Zeroes the records (and wipes the target ones).
    void clearRecords();
    bool recordsUsed = false;  // initializeStruct has run: the records may hold a call's data
    bool arrayRead = false;    // readConfigFile has read the array
    bool heldGroupsRead = false;  // arrayHgList holds the array's host groups
};

#endif
