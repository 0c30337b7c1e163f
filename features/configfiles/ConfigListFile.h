// The configuration list file: the words its lines are made of, the value
// words, and the host-connection-mode-2 rows of each model, shared by the
// writers and the readers of the file.
//
// A line starts with its indentation (blanks). Separator lines are
// "---- <name> ----", end lines "-- <name>End", item lines "<name> = <value>"
// (quoted: the value between double quotes), mapping rows
// "      %5d    %5d" and list lines "<name> = <runs>" whose run text is cut
// into further lines of the same name once it passes 60 characters.
#ifndef BRELMOX_FEATURES_CONFIGFILES_CONFIGLISTFILE_H
#define BRELMOX_FEATURES_CONFIGFILES_CONFIGLISTFILE_H

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "brelmox/host.h"
#include "brelmox/hostparams.h"

namespace configlist {

// ---- Title and section lines ----
constexpr char kTitle[] = "Configuration Information list.";
constexpr char kCommonSeparator[] = "---- CommonInformation ----";
constexpr char kControllerSeparators[2][15] = {"---- CTL0 ----", "---- CTL1 ----"};
constexpr char kPortSeparators[4][16] = {"---- PortA ----", "---- PortB ----", "---- PortC ----",
                                         "---- PortD ----"};
constexpr char kPortOptSeparator[] = "---- PortOption ----";       // QV600
constexpr char kPortOptionsSeparator[] = "---- PortOptions ----";  // QV700
constexpr char kHGListSeparator[] = "---- HostGroupList ----";
constexpr char kHGListEnd[] = "-- HostGroupListEnd";
constexpr char kHGOptSeparator[] = "---- HostGroupOption ----";       // QV600
constexpr char kHGOptionsSeparator[] = "---- HostGroupOptions ----";  // QV700
constexpr char kHGInfoSeparator[] = "---- HostGroupInformation ----";
constexpr char kHGInfoEnd[] = "-- HostGroupInformationEnd";
constexpr char kLuMappingSeparator[] = "---- LuMapping ----";
constexpr char kSecuritySeparator[] = "---- FibreSecurityInformation ----";
constexpr char kPermListSeparator[] = "---- PermissionList ----";
constexpr char kPermListEnd[] = "-- PermissionListEnd";
constexpr char kHGSecuritySeparator[] = "--- LUNManagementInformation ---";
constexpr char kHGOptSimpleInfoSeparator[] = "---- HostSystemConfiguration ----";

// ---- Item names ----
constexpr char kMappingMode[] = "MappingMode";
constexpr char kLipSignal[] = "Reset/LIP Mode(Signal)";
constexpr char kLipProcess[] = "Reset/LIP Mode(Process)";
constexpr char kLipAllReset[] = "LIP Port All Reset Mode";
constexpr char kReadFrameMin[] = "Read Frame Min 128 Byte Mode";
constexpr char kHostGroupNumber[] = "HostGroupNumber";
constexpr char kHostGroupName[] = "HostGroupName";
constexpr char kHostMode1[] = "Host Connection Mode 1";
constexpr char kHostMode2[] = "Host Connection Mode 2";
constexpr char kLuMappingLabel[] = "H-LUN      LUN";
constexpr char kSecurity[] = "Security";
constexpr char kSecurityCheckLevel[] = "SecurityCheckLevel";
constexpr char kNodePortName[] = "NodeName/PortName";
constexpr char kLun[] = "LUN";
constexpr char kName[] = "Name";
constexpr char kPlatform[] = "Platform";
constexpr char kAlternatePath[] = "Alternate Path";
constexpr char kFailover[] = "Failover";
constexpr char kAdditionalParameters[] = "Additional Parameters";

// ---- Value words ----
constexpr char kOff[] = "OFF";
constexpr char kOn[] = "ON";
constexpr char kUnset[] = "---";
constexpr char kNone[] = "None";
constexpr char kUnknown[] = "Unknown";
constexpr char kInquiry[] = "Inquiry";
constexpr char kAllCommand[] = "AllCommand";
constexpr char kStandardMode[] = "Standard Mode";
constexpr char kOpenVmsMode[] = "Open VMS Mode";
constexpr char kWolfpackMode[] = "Wolfpack Mode";
constexpr char kTrespassMode[] = "TRESPASS Mode";

// "ON" for a non-zero value, else "OFF".
inline const char *switchWord(long long value) {
    return value != 0 ? kOn : kOff;
}

// ---- Item-to-field map ----
// Port options: bits of PortOption.ctl[c].lip_mode[p], in the order of the
// three LIP items; "Read Frame Min 128 Byte Mode" is bit 31 of port_common_opt[p].
constexpr unsigned int kLipBits[3] = {0x2000, 0x4000, 0x8000};
constexpr unsigned int kReadFrameMinBit = 0x80000000u;
// "Host Connection Mode 1": HGOptionInfo.option values with their words.
struct Mode1Word {
    int option;
    const char *word;
};
constexpr Mode1Word kMode1Words[4] = {
    {0, kStandardMode}, {0x800, kOpenVmsMode}, {0x1000, kWolfpackMode}, {0x2000, kTrespassMode}};
// The word of a "Host Connection Mode 1" value ("Unknown" for another value).
const char *mode1Word(int option);
// "Platform", "Alternate Path" and "Failover", by the list of HGParameterID
// their names come from.
enum HostSystemItem { kPlatformItem, kAlternatePathItem, kFailoverItem };
// The value the writers put for the ID id of item: the name of the first
// listed entry with that ID, or "---" where none has it.
std::string hostSystemWord(const HGParameterID &ids, HostSystemItem item, int id);
// The ID of the first listed entry of item whose name is value: true with
// *id set, false (*id unchanged) where no entry has that name.
bool hostSystemId(const HGParameterID &ids, HostSystemItem item, const char *value, int *id);
// The three lines of the host-system configuration in list order: the
// item, its name, the readers' messages for another name (expected, read)
// and for a value of no name, and the field of HGOptionInfo it carries.
struct HostSystemLine {
    HostSystemItem item;
    const char *name;
    const char *nameError;
    const char *valueError;
    int HGOptionInfo::*field;
};
extern const HostSystemLine kHostSystemLines[3];
// The special-mode bits of special that no entry of the parameter-ID list
// names: the writers put "---" for each, and a reader that meets "---" keeps
// them as the array holds them.
unsigned int unlistedSpecialBits(const HGParameterID &ids, unsigned int special);

// ---- Placeholders read back ----
// A reader keeps the array's value where the list holds the placeholder the
// writers put for that very value: held is the array's value of the entry,
// null where the array lacks the entry (a host group or target it does not
// hold). Any other use of the placeholder is refused as the word it is.
//
// "---" of item: true with *out the held ID where no listed entry names it.
bool keptOnUnset(const HGParameterID &ids, HostSystemItem item, const char *value, const int *held,
                 int *out);
// "Unknown" of "Host Connection Mode 1": true with *out the held option
// where that option has no word.
bool keptOnUnknownMode1(const char *value, const int *held, int *out);

// The host-system configuration of a host group or target after its header
// line, as both configuration-list readers read it: the three lines of
// kHostSystemLines, then "Additional Parameters" and its names up to the
// line named end, which stays current. Each line is read through next(),
// which leaves its name and value in name and value (the reader's
// buffers). A value is a listed name, or "---" where the writer puts it for
// the array's ID; "---" among the additional parameters adds the array's
// bits no entry names, "None" adds nothing. held(&options) gives the array's
// options of the entry, null where the array lacks it; it is called only
// when a "---" asks. IDs and bits go into out. 0, code (with the line's
// message), or the code of next or held.
int readHostSystem(const HGParameterID &ids, const std::function<int()> &next, const char *name,
                   const char *value, const char *end,
                   const std::function<int(const HGOptionInfo **)> &held, int code,
                   HGOptionInfo &out);
// Bit 0 of WWNHostInfo.hostflag: the host belongs to hg_number.
constexpr int kHostInGroup = 0x01;
// A LU-mapping entry without an LU.
constexpr int kNoLu = -1;
// A list line is written once its run text passes this many characters.
constexpr std::size_t kListLineLimit = 60;

// ---- Host-connection-mode-2 rows ----
// The word of HGOptionInfo a row's bit lies in.
enum Mode2Word { kOption2Word0 = 0, kOption2Word1 = 1, kOption3Word = 2 };

// A QV600 row: written and accepted from its microprogram revision on.
struct Mode2RevisionRow {
    const char *revision;  // Unit::versionCompare pattern
    const char *name;
    unsigned int on;   // the bit written for "ON"
    unsigned int off;  // the value written for "OFF"
    int word;          // Mode2Word
};
// A QV700 row: written when its mask is set in the word's valid index.
struct Mode2MaskRow {
    unsigned int validMask;  // bit of HGOption.valid_index's word
    const char *name;
    unsigned int on;
    unsigned int off;
    int word;
};

template <typename Row>
struct Mode2Table {
    const Row *rows;
    std::size_t count;

    // The row of the item name, null where the table has none.
    const Row *find(const char *name) const {
        for (std::size_t i = 0; i < count; ++i) {
            // The first letters tell most names apart without a call.
            if (name[0] == rows[i].name[0] && std::strcmp(name, rows[i].name) == 0)
                return &rows[i];
        }
        return nullptr;
    }
    // The same, looking first at the row *next, where the lines of a list
    // written in the table's order are; *next becomes the row after the
    // one found. The names of a table differ, so the row found is the same.
    const Row *find(const char *name, std::size_t *next) const {
        const std::size_t i = *next;
        const Row *row = i < count && name[0] == rows[i].name[0] &&
                                 std::strcmp(name, rows[i].name) == 0
                             ? &rows[i]
                             : find(name);
        if (row != nullptr)
            *next = static_cast<std::size_t>(row - rows) + 1;
        return row;
    }
};

// The QV600 rows in writing order (23).
Mode2Table<Mode2RevisionRow> qv600Mode2Rows();
// The QV700 rows in writing order (19).
Mode2Table<Mode2MaskRow> qv700Mode2Rows();

// The word of an option record a row's word number names (0 option2[0],
// 1 option2[1], 2 option3); null for another number.
const int *mode2Word(const HGOptionInfo &info, int word);
int *mode2Word(HGOptionInfo &info, int word);
// The word of a valid-index record, likewise.
const int *mode2Word(const HGOptionValidIndex &index, int word);

// ---- QV700 lines: port kinds, iSCSI ports, iSNS, targets, initiators ----
constexpr char kPortType[] = "PortType";
constexpr char kPortFibre[] = "Fibre";  // port kind 1
constexpr char kPortNAS[] = "NAS";      // 2
constexpr char kPortiSCSI[] = "iSCSI";  // 3
constexpr char kPortName[] = "PortName";
constexpr char kiSCSIPortSeparator[] = "---- iSCSIPortInformation ----";
constexpr char kIPAddress[] = "IPAddress";
constexpr char kSubnetMask[] = "SubnetMask";
constexpr char kDefaultGateway[] = "DefaultGateway";
constexpr char kPortNumber[] = "PortNumber";
constexpr char kKeepAliveTimer[] = "KeepAliveTimer";
constexpr char kMTU[] = "MTU";
constexpr char kEthernetAddress[] = "EthernetAddress";
constexpr char kiSNSSeparator[] = "---- iSNS Information ----";
constexpr char kServerUse[] = "ServerUse";
constexpr char kUsed[] = "Used";         // isns_use 1
constexpr char kNotUsed[] = "Not Used";  // 0
constexpr char kTargetListSeparator[] = "---- TargetList ----";
constexpr char kTargetListEnd[] = "-- TargetListEnd";
constexpr char kTargetInfoSeparator[] = "---- TargetInformation ----";
constexpr char kTargetInfoEnd[] = "-- TargetInformationEnd";
constexpr char kTargetNumber[] = "TargetNumber";
constexpr char kTargetAlias[] = "TargetAlias";
constexpr char kISCSIName[] = "iSCSI Name";
constexpr char kAuthmethod[] = "Authmethod";
constexpr char kChap[] = "CHAP";           // authmethod 1
constexpr char kAuthNone[] = "None";       // 2
constexpr char kChapNone[] = "CHAP,None";  // 3
// The word of an "Authmethod" value ("Unknown" for another value).
const char *authWord(int authmethod);
constexpr char kTargetOptSeparator[] = "---- TargetOptions ----";
constexpr char kInitiatorListSeparator[] = "---- InitiatorList ----";
constexpr char kInitiatorListEnd[] = "-- InitiatorListEnd";
constexpr char kTargetList[] = "Target";  // an initiator's target list lines

}  // namespace configlist

#endif
