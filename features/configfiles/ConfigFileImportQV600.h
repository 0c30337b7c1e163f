// The configuration list reader of QV600 arrays, root of the configuration
// list readers: the QV700 readers and the QV600 differential reader derive
// from it and share its line operations (ParamFileImport's getLine,
// nameCompare, setParam, setBitParam; delspace and the bounded scans of
// ConfigLineScan.h), its records and its unit-configuration check.
//
// getConfigData runs one import: it reads the array's port options, unit
// information and condition, checks that the file was made for an array
// with the same controllers and ports (1328), parses the whole file into the
// records (the codes below), checks the mapping guard (1536), keeps the
// array's security settings and writes the records in a fixed order. A
// failing write puts the kept security back (SecurityRestore); what was
// written before it stays. The file is opened once: checked, rewound,
// parsed; it is closed when getConfigData returns.
//
// The current line: getLine overwrites itemName and itemValue; each import
// operation works on the line the previous one left there.
#ifndef BRELMOX_FEATURES_CONFIGFILES_CONFIGFILEIMPORTQV600_H
#define BRELMOX_FEATURES_CONFIGFILES_CONFIGFILEIMPORTQV600_H

#include <cstddef>
#include <memory>

#include "brelmox/fibre.h"
#include "brelmox/host.h"
#include "brelmox/hostparams.h"
#include "brelmox/status.h"
#include "features/configfiles/ListHeadImport.h"
#include "features/configfiles/ZeroedRecord.h"

// Result codes of the configuration list readers (0 is success; 260, 261
// and 265 come from the file and the line reader).
constexpr int kCfgPortOption = 1056;          // port-option section wrong
constexpr int kCfgHGInformation = 1057;       // host-group information, number or name line, list end
constexpr int kCfgHGOption = 1058;            // host-group option section wrong
constexpr int kCfgLuMapping = 1059;           // LU-mapping section wrong
constexpr int kCfgFibreSecurity = 1060;       // fibre-security section wrong
constexpr int kCfgCommonInfo = 1061;          // common section or "MappingMode" line missing
constexpr int kCfgMappingModeValue = 1062;    // "MappingMode" neither "ON" nor "OFF"
constexpr int kCfgCtlSeparator = 1063;        // controller separator wrong
constexpr int kCfgPortSeparator = 1064;       // port separator wrong
constexpr int kCfgWwnHGUndefined = 1282;      // WWN assigned to a host group the file lacks
constexpr int kCfgName = 1285;                // host-group or WWN name invalid
constexpr int kCfgHGNumber = 1286;            // host-group number not a number or not 0-127
constexpr int kCfgNodeName = 1287;            // node name (or an all-zero name) wrong
constexpr int kCfgPortName = 1288;            // port name not 16 characters
constexpr int kCfgLunManagement = 1289;       // LUN-management section wrong
constexpr int kCfgHGNameTwice = 1290;         // host-group name used twice on one port
constexpr int kCfgWwnNameTwice = 1291;        // WWN name used twice on one port
constexpr int kCfgPortNameTwice = 1292;       // port name used twice in one list
constexpr int kCfgHGNumberTwice = 1293;       // host-group number used twice on one port
constexpr int kCfgHGZeroMissing = 1294;       // host group 0 missing on a port
constexpr int kCfgReadFrameRevision = 1296;   // "Read Frame Min 128 Byte Mode" below "0651/M"
constexpr int kCfgHostSystemRevision = 1344;  // host-system configuration below "x6x5"
constexpr int kCfgHostSystem = 1345;          // host-system configuration wrong
constexpr int kCfgMappingGuard = 1536;        // mapping-guard check failed

class ConfigFileImportQV600 : public ListHeadImport {
  public:
    // A reader for a unit of model generation 3 with its LU count set; any
    // other unit throws MemoryAllocationError (as exhausted memory does).
    static ConfigFileImportQV600 *create(Unit *unit);

    ~ConfigFileImportQV600() override;

    // The mapping-guard check of the file's mapping against the array's:
    // 0 or 1536.
    virtual int checkMappingInfo();
    // The whole import of path into unit; 0 or the first code.
    virtual int getConfigData(Unit *unit, const char *path);

    // ---- Line operations shared by the readers ----
    // dst := src without leading and trailing blanks (always terminated,
    // empty for empty or blank input); dst holds kItemTextSize bytes.
    static int delspace(const char *src, char *dst);

    // ---- Parse pass (public for the tests and the fuzz harness) ----
    // Resets every record (mappings to -1, WWN names to sixteen '0', every
    // port's security on in clearWwn).
    int initializeStruct();
    // The title and the five head lines: 0 or 1047.
    int importHeadInfo() override;
    // The body after the head: 0 or the first code.
    int importStructData();
    // Takes the unit and the condition the parse pass runs against without
    // reading the array (the import sets them itself).
    void useParseUnit(Unit *u, const UnitCondition &condition, const HGParameterID *ids);

    // ---- The records (owned) ----
    const HGList &fileHgList() const { return *hgList; }
    const HGOption &fileHgOption() const { return *hgOption; }
    const PortOption &filePortOption() const { return *portOption; }
    const LuMapping &fileLuMapping() const { return *fileMapping; }
    const WWNInformation &fileWwnInformation() const { return *wwnInformation; }
    const WWNHGInformation &fileWwnHg() const { return *fileWwn; }

  protected:
    ConfigFileImportQV600();

    // ---- Sections ----
    int importCommonInfo();
    int importCtlHeadInfo(int c);
    int importPortHeadInfo(int c, int p);
    int importPortOption(int c, int p);
    int importHGOption(int c, int p, int *k);
    int importHGOptSimpleSetInfo(int c, int p, int k);
    int importHGOption1(int c, int p, int k);
    int importHGOption2(int c, int p, int k);
    int importLuMapping(int c, int p, int k);
    int importHGListEnd();
    int importFibreSecurity(int c, int p);
    int importFibreSecurityWWN(int c, int p);
    int importHGSecurity(int c, int p);
    int importHGSecurityWWN(int c, int p);

    // ---- Unit-configuration check ----
    // Checks the file open on the tokenizer (opening path when none is open)
    // and leaves it at its start: 0, 260, the head's code or 1328.
    int checkUnitConfig(const char *path);
    // The file's controller flag (0x80 with a controller-1 section) and port
    // table (2 for a port section, 0 for an absent port below the port count,
    // 0xFF beyond it). 0, 260, the head's code, or the line reader's code
    // for a line that cannot be read before the end of the file.
    int getUnitConfig(unsigned char *flag, char table[2][4]);
    // Scan steps: both end at any non-zero read result, which goes to
    // *ended (a read error repeats at the same place: the scan never waits
    // for a readable line). Past the sections the import reads, a line that
    // cannot be read is stepped over (getScanLine). Both return 0.
    int getCtlConfig(int c, unsigned char *flag, int *ended);
    int getPortConfig(int c, int p, char table[2][4], int *ended);
    // 0 or 1328.
    int compareUnitConfig(unsigned char flag, char table[2][4]);

    // ---- Mapping guard ----
    int getMappingGuardList(bool *any);
    int getMappingList();
    // Refuses a mapping that moves a guarded LU: the array's guarded LU
    // mapped elsewhere by the file (kept where keepSame and the file maps the
    // same LU) or the file mapping a guarded LU. 0 or the guard code, logged.
    int checkMappingGuard(int c, int p, int k, int h, bool keepSame);
    int checkMappingInfoDetail_1(int c, int p, int k, int h) {
        return checkMappingGuard(c, p, k, h, false);
    }
    int checkMappingInfoDetail_2(int c, int p, int k, int h) {
        return checkMappingGuard(c, p, k, h, true);
    }

    // ---- Steps of getConfigData ----
    // Reads the port options and the host groups' options, unit information
    // and unit condition.
    int readArrayState();
    // The steps the full and the differential import share: takes the unit,
    // resets the records, reads the array's state, opens the file, checks
    // it against the array (1328), reads the head, the parameter names
    // (from "x6x5") and the body. 0 or the first code; the file stays open
    // (getConfigData closes it).
    int readAndParse(Unit *u, const char *path);
    // Step 11: keeps the security, writes the seven records in order and
    // puts the security back when one fails. 0 or the first failure's code.
    int writeRecords();

    // True when the unit's microprogram is at or above the pattern.
    bool revisionAtLeast(const char *pattern) const;
    // The array's options of host group (c, p, k) into *held, null where the
    // array does not hold that host group (or no array was read: a parse
    // pass alone). A placeholder of the list asks for them: the array's
    // host-group list is read the first time, so a list without placeholders
    // reads no more than before. 0 or the read's code.
    int heldOptions(int c, int p, int k, const HGOptionInfo **held);
    // The LU of a mapping record at (c, p, k, h).
    static int luAt(const LuMapping &m, int c, int p, int k, int h);
    // True when lu is a guarded LU.
    bool guarded(int lu) const;

    int portCount = 0;  // Unit::getMaxPort (at most 4)
    int hgCount = 0;    // host groups per port (128)
    int maxLu = 0;      // Unit::getMaxLU

    ZeroedRecord<UnitCondition> unitCondition;
    ZeroedRecord<UnitInformation> unitInformation;
    ZeroedRecord<PortOption> portOption;
    ZeroedRecord<HGOption> hgOption;
    // The array's host-group options, read before the list, and its host
    // groups (heldOptions): a "---" or "Unknown" value of the list keeps the
    // options of a host group the array holds, where the writer puts that
    // placeholder for them.
    ZeroedRecord<HGOption> arrayHgOption;
    ZeroedRecord<HGList> arrayHgList;
    bool arrayRead = false;       // readArrayState has read the array
    bool heldGroupsRead = false;  // arrayHgList holds the array's host groups
    ZeroedRecord<LuMapping> fileMapping;
    ZeroedRecord<WWNInformation> wwnInformation;
    ZeroedRecord<HGList> hgList;
    ZeroedRecord<WWNHGInformation> fileWwn;
    ZeroedRecord<WWNHGInformation> clearWwn;
    ZeroedRecord<HGParameterID> paramId;
    ZeroedRecord<LuMapping> arrayMapping;
    ZeroedRecord<MappingGuardList> guardList;
};

#endif
