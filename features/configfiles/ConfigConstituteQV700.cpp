// The configuration list writer of QV700 arrays.
#include "features/configfiles/ConfigConstituteQV700.h"

#include <cstring>
#include <new>
#include <string>

#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/param/StructConverter.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/configfiles/ConfigListFile.h"
#include "features/host/HGParameterTables.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/HostGroupOptionConverter.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/LuMapping.h"
#include "features/host/PortOptionConverter.h"
#include "features/host/QViSCSIInitiatorConverter.h"
#include "features/host/QViSCSIPortInformationConverter.h"
#include "features/host/QViSCSITargetConverter.h"
#include "features/host/WWNHGInformationConverter.h"
#include "features/host/iSNSPingConverters.h"

using namespace configlist;

namespace {

// Each label array is read by index in its section writer, so its order matters: outputHGOption1
// writes kHostGroupNumber from slot 0 and kHostGroupName from slot 7, and hands slots 2 to 6 to
// putMode1 as its five mode words.
const char *const kCommonInfo[] = {kMappingMode};
const char *const kHGOption1[] = {kHostGroupNumber, kHostMode1,    kStandardMode, kOpenVmsMode,
                                  kWolfpackMode,    kTrespassMode, kUnknown,      kHostGroupName};
const char *const kHGSecurity[] = {kSecurity, kPortName, kName, kHostGroupNumber};
const char *const kiSCSIPort[] = {kIPAddress,      kSubnetMask, kDefaultGateway, kPortNumber,
                                  kKeepAliveTimer, kMTU,        kEthernetAddress};
const char *const kiSNS[] = {kIPAddress, kPortNumber, kServerUse};
const char *const kiSNSValues[] = {kUsed, kNotUsed, kUnknown};
const char *const kTargetInformation[] = {kTargetNumber, kTargetAlias, kISCSIName, kAuthmethod,
                                          kChap,         kAuthNone,    kChapNone,  kUnknown};
const char *const kTargetOption1[] = {kHostMode1,    kStandardMode, kOpenVmsMode,
                                      kWolfpackMode, kTrespassMode, kUnknown};
const char *const kInitiatorSecurity[] = {kSecurity, kISCSIName, kName};

// Turns a fixed-size char field into text that stops at the first NUL or after N bytes, whichever
// comes first, so a field that fills its whole buffer without a terminator is still read only
// within its bounds.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Takes ownership of a newly made converter, checks it was made, and runs the unit's mode sense
// with it; the unique_ptr frees the converter after the sense, whether the sense succeeds or
// fails.
int sense(Unit *unit, StructConverter *created) {
    null_check(created);
    std::unique_ptr<StructConverter> converter(created);
    return unit->modeSense(converter.get(), -1);
}

// The words of "Host Connection Mode 1" in slots 0-3 of words follow the
// mode-1 values; slot 4 is "Unknown".
const char *mode1Of(int option, const char *const *words) {
    // Scans the four mode-1 entries for the slot's option; for example, an option that matches
    // kMode1Words[2] gives words[2], and an option matching none of them gives words[4].
    for (int i = 0; i < 4; ++i) {
        if (kMode1Words[i].option == option)
            return words[i];
    }
    return words[4];
}

}  // namespace

// Uses a non-throwing new, so running out of memory gives a null pointer, which null_check then
// handles.
ConfigConstituteQV700 *ConfigConstituteQV700::create() {
    ConfigConstituteQV700 *writer = new (std::nothrow) ConfigConstituteQV700();
    null_check(writer);
    return writer;
}

ConfigConstituteQV700::ConfigConstituteQV700() = default;

ConfigConstituteQV700::~ConfigConstituteQV700() = default;

// Returns at once when no iSCSI records were ever made (a fibre-only array). The target record is
// cleared with wipeSecret rather than memset because it holds CHAP user names.
void ConfigConstituteQV700::cleariSCSIRecords() {
    if (!iscsiPort)
        return;
    std::memset(iscsiPort.get(), 0, sizeof *iscsiPort);
    std::memset(isns.get(), 0, sizeof *isns);
    wipeSecret(targets.get(), sizeof *targets);
    std::memset(initiators.get(), 0, sizeof *initiators);
}

// Each read runs only while every earlier read returned 0, so the first failing code is returned
// and the later reads are skipped.
int ConfigConstituteQV700::readArray() {
    // Host groups and LUN management are read only with fibre-channel ports. The login-expansion
    // revision test decides how the port and host-group options and the LU mapping are read:
    // separately by the newer converters, or together by the QV700 file converter.
    const bool fibre = qvUnit->getFibreConnect() == 1;
    const bool extendedLogin = revCheck_iSCSILoginExpand(qvUnit, false) == 0;
    int rc = 0;
    if (fibre)
        rc = sense(qvUnit, HostGroupConverter::createHGList(qvUnit, hgList.get()));
    if (rc == 0) {
        if (extendedLogin) {
            rc = sense(qvUnit,
                       PortOptionConverter::create(qvUnit, portOption.get(), currentCondition));
            if (rc == 0)
                rc = sense(qvUnit, HostGroupOptionConverter::create(qvUnit, hgOption.get(), 1,
                                                                    currentCondition));
        } else {
            rc = sense(qvUnit, PortOptionFileConverterQV700::create(qvUnit, portOption.get(),
                                                                    hgOption.get(), 1, nullptr));
        }
    }
    if (rc == 0)
        rc = setParamID_qv700(qvUnit, 0, paramId.get());
    if (rc == 0) {
        if (extendedLogin)
            rc = getLuMappingListInformation(qvUnit, luMapping.get());
        else
            rc = sense(qvUnit, LuMappingListConverter::create(qvUnit, luMapping.get(), 1, nullptr));
    }
    if (rc == 0 && fibre)
        rc = sense(qvUnit, WWNHGInformationConverter::create(qvUnit, wwnHg.get(), 1, nullptr));
    // The iSCSI reads fill records that outputFile has already made, because hasISCSI is true
    // whenever getiSCSIConnect is 1.
    if (rc == 0 && qvUnit->getiSCSIConnect() == 1) {
        rc = getQViSCSIPortInformation(qvUnit, iscsiPort.get());
        if (rc == 0)
            rc = getQViSNSInformation(qvUnit, isns.get());
        if (rc == 0)
            rc = getQViSCSITargetInformationAll(qvUnit, targets.get());
        if (rc == 0)
            rc = getQViSCSIInitiatorInformationAll(qvUnit, initiators.get());
    }
    return rc;
}

// A repeat body clears the iSCSI records as well as the base records, so that values from the
// previous array cannot leak into this list.
int ConfigConstituteQV700::outputFile() {
    if (recordsUsed)
        cleariSCSIRecords();
    clearRecords();
    // The unit and the two counts have to be set before hasISCSI runs, because it loops over
    // ctlCount and portCount.
    qvUnit = unit;
    portCount = boundedCount(qvUnit->getMaxPort(), QV_HG_PORTS);
    ctlCount = qvUnit->getConfigure() == 1 ? 2 : 1;
    // An array reporting more host groups than HGList holds would index past it.
    hgCount = boundedCount(qvUnit->getMaxHGCount(), QV_HG_GROUPS);
    // Like the host-group count, the target count is bounded by the record's capacity,
    // QV_ISCSI_TARGETS, and later limits both the target loop and the bitmap walk in outputTarget.
    targetMax = boundedCount(getiSCSITargetMaxCount(qvUnit), QV_ISCSI_TARGETS);
    if (!iscsiPort && hasISCSI()) {
        iscsiPort = newWipedRecord<QViSCSIPortInformation>();
        isns = newWipedRecord<QViSNSInformation>();
        targets = newWipedRecord<QViSCSITargetInformationAll>();
        initiators = newWipedRecord<QViSCSIInitiatorInformationAll>();
    }

    // Nothing of the body is written unless every read succeeded. The target records are wiped
    // whatever rc is.
    int rc = readArray();
    if (rc == 0)
        rc = outputStructData();
    if (rc == 0)
        putEmptyLine();
    // The target records are not needed once the body is written.
    if (targets)
        wipeSecret(targets.get(), sizeof *targets);
    return rc;
}

// True when the unit reports an iSCSI connection, or when any port within the current controller
// and port counts is of iSCSI kind.
bool ConfigConstituteQV700::hasISCSI() const {
    if (qvUnit->getiSCSIConnect() == 1)
        return true;
    for (int c = 0; c < ctlCount; ++c) {
        for (int p = 0; p < portCount; ++p) {
            if (qvUnit->getiSCSIPortKind(c, p) == 1)
                return true;
        }
    }
    return false;
}

// Both loops stop at the first nonzero code. A port that isAvailablePort rejects is skipped
// without any separator. An available port that is neither iSCSI nor fibre, such as a NAS port,
// gets only its separator, its type line and an empty line.
int ConfigConstituteQV700::outputStructData() {
    putLine2(0, getCommonSeparator());
    int rc = outputCommonInfo();
    for (int c = 0; rc == 0 && c < ctlCount; ++c) {
        putEmptyLine();
        putLine2(0, getControllerSeparator(c));
        for (int p = 0; rc == 0 && p < portCount; ++p) {
            if (isAvailablePort(c, p, qvUnit, currentCondition) != 1)
                continue;
            putLine2(1, getPortSeparator(p));
            rc = outputPortKind(c, p);
            if (rc != 0)
                break;
            if (qvUnit->getiSCSIPortKind(c, p) == 1)
                rc = outputStructiSCSIData(c, p);
            else if (qvUnit->getFibrePortKind(c, p) == 1)
                rc = outputFibrePort(c, p);
            else
                putEmptyLine();
        }
    }
    return rc;
}

// Writes the base writer's port options and host-group list, then the host-group security (LUN
// management) section. No fibre-security section is written here.
int ConfigConstituteQV700::outputFibrePort(int c, int p) {
    int rc = outputHostGroupList(c, p);
    if (rc != 0)
        return rc;
    putEmptyLine();
    putLine2(2, getHGSecuritySeparator());
    return outputHGSecurity(c, p);
}

// Maps the port kind codes 1, 2 and 3 to Fibre, NAS and iSCSI; any other code is written as
// kUnknown. This writer always returns 0.
int ConfigConstituteQV700::outputPortKind(int ctl, int port) {
    const char *word = kUnknown;
    switch (qvUnit->getPortKind(ctl, port)) {
        case 1:
            word = kPortFibre;
            break;
        case 2:
            word = kPortNAS;
            break;
        case 3:
            word = kPortiSCSI;
            break;
        default:
            break;
    }
    putLine(2, kPortType, word);
    return 0;
}

// The three LIP options are bits of the port's lip_mode, tested against kLipBits in the same order
// as the three labels. The read-frame-minimum line appears only when the array marks that option
// valid in port_common_opt_valid_index.
int ConfigConstituteQV700::outputPortOption(int ctl, int port) {
    const char *const *names = getPortOptionArray();
    const unsigned int lip = static_cast<unsigned int>(portOption->ctl[ctl].lip_mode[port]);
    for (int i = 0; i < 3; ++i)
        putLine(3, names[i], switchWord(lip & kLipBits[i]));
    const unsigned int valid =
        static_cast<unsigned int>(portOption->valid_index.port_common_opt_valid_index);
    if ((valid & kReadFrameMinBit) != 0) {
        const unsigned int common =
            static_cast<unsigned int>(portOption->ctl[ctl].port_common_opt[port]);
        putLine(3, getPortCommonOptionArray()[0], switchWord(common & kReadFrameMinBit));
    }
    return 0;
}

// words must hold five entries: four mode-1 words followed by the unknown word. Both callers meet
// this by offsetting into their label arrays.
void ConfigConstituteQV700::putMode1(int ctl, int port, int hg, const char *const *words) {
    putLine(4, kHostMode1, mode1Of(hgOption->ctl[ctl].port[port].hg[hg].option, words));
}

// Writes the host-group number, then its name, then the simple settings. Then comes the options
// separator and the mode-1 line, which uses slots 2 to 6 of the label array (Standard through
// Unknown).
int ConfigConstituteQV700::outputHGOption1(int ctl, int port, int hg) {
    const char *const *names = getHGOption1Array();
    putLine(4, names[0], std::to_string(hg).c_str());
    putLine4(4, names[7], fieldText(hgList->ctl[ctl].port[port].hg[hg].hgname).c_str(), 1);
    const int rc = outputHGOptSimpleSetInfo(ctl, port, hg);
    if (rc != 0)
        return rc;
    putEmptyLine();
    putLine2(3, getHGOptSeparator());
    putMode1(ctl, port, hg, names + 2);
    return 0;
}

// Walks the QV700 mode-2 table. A row is skipped when its valid word does not exist or lacks the
// row's valid mask. A row whose setting word is missing is written as off, because its value
// counts as 0.
int ConfigConstituteQV700::outputHGOption2(int ctl, int port, int hg) {
    const HGOptionInfo &info = hgOption->ctl[ctl].port[port].hg[hg];
    putLine2(4, getHGOption2Array()[0]);
    const Mode2Table<Mode2MaskRow> rows = qv700Mode2Rows();
    for (std::size_t i = 0; i < rows.count; ++i) {
        const Mode2MaskRow &row = rows.rows[i];
        const int *validWord = mode2Word(hgOption->valid_index, row.word);
        if (validWord == nullptr || (static_cast<unsigned int>(*validWord) & row.validMask) == 0)
            continue;
        const int *word = mode2Word(info, row.word);
        const unsigned int value = word != nullptr ? static_cast<unsigned int>(*word) : 0;
        putLine(5, row.name, switchWord(value & row.on));
    }
    return 0;
}

// The number of permission entries is bounded by QV_FIBRE_PERMISSIONS. Each entry writes its port
// name and name, plus a host-group number line whose extra argument is the entry's in-group flag
// bit.
int ConfigConstituteQV700::outputHGSecurity(int ctl, int port) {
    const char *const *names = getHGSecurityArray();
    const WWNHGPortInfo &info = wwnHg->ctl[ctl].port[port];
    putLine(3, names[0], switchWord(info.security));
    putLine2(2, getPermListSeparator());
    const int count = boundedCount(info.wwn_count, QV_FIBRE_PERMISSIONS);
    for (int n = 0; n < count; ++n) {
        const WWNHostInfo &entry = info.wwn[n];
        putLine(3, names[1], fieldText(entry.port_name).c_str());
        putLine4(4, names[2], fieldText(entry.wname).c_str(), 1);
        putLine3(4, names[3], entry.hostflag & kHostInGroup,
                 std::to_string(entry.hg_number).c_str());
    }
    putLine2(2, getPermListEndSeparator());
    putEmptyLine();
    return 0;
}

// A target's index doubles as the host-group slot, so outputHGOption2 and outputLuMapping read the
// target's options and mapping from the host-group records. Targets whose target_valid is 0 are
// skipped. The end separators are written only when every section before them succeeded.
int ConfigConstituteQV700::outputStructiSCSIData(int ctl, int port) {
    int rc = outputiSCSIPort(ctl, port);
    if (rc == 0)
        rc = outputiSNS(ctl, port);
    if (rc != 0)
        return rc;
    putEmptyLine();
    putLine2(2, getPortOptSeparator());
    rc = outputPortOption(ctl, port);
    if (rc != 0)
        return rc;
    putEmptyLine();
    putLine2(2, getiSCSITargetListSeparator());
    const QViSCSITargetPortInfo &portTargets = targets->ctl[ctl].port[port];
    for (int t = 0; rc == 0 && t < targetMax; ++t) {
        if (portTargets.target[t].target_valid == 0)
            continue;
        putLine2(3, getiSCSITargetInfoSeparator());
        rc = outputiSCSITargetInformation(ctl, port, t);
        if (rc == 0)
            rc = outputiSCSITargetOption1(ctl, port, t);
        if (rc == 0)
            rc = outputHGOption2(ctl, port, t);
        if (rc == 0) {
            putEmptyLine();
            putLine2(4, getLuMappingSeparator());
            rc = outputLuMapping(ctl, port, t);
        }
        if (rc == 0)
            putLine2(3, getiSCSITargetInfoEndSeparator());
    }
    if (rc != 0)
        return rc;
    putLine2(2, getiSCSITargetListEndSeparator());
    putEmptyLine();
    putLine2(2, getiSCSITargetSecuritySeparator());
    rc = outputiSCSIInitiatorSecurity(ctl, port);
    if (rc != 0)
        return rc;
    putLine2(2, getiSCSIInitiatorListEndSeparator());
    putEmptyLine();
    return 0;
}

// Text fields go out through fieldText and numeric fields through to_string, in the order of the
// seven labels in kiSCSIPort.
int ConfigConstituteQV700::outputiSCSIPort(int ctl, int port) {
    const char *const *names = getiSCSIPortArray();
    const QViSCSIPortPortInfo &info = iscsiPort->ctl[ctl].port[port];
    putLine2(2, getiSCSIPortSeparator());
    putLine(3, names[0], fieldText(info.ip_address).c_str());
    putLine(3, names[1], fieldText(info.subnet).c_str());
    putLine(3, names[2], fieldText(info.gateway).c_str());
    putLine(3, names[3], std::to_string(info.port_num).c_str());
    putLine(3, names[4], std::to_string(info.keep_alive_timer).c_str());
    putLine(3, names[5], std::to_string(info.mtu).c_str());
    putLine(3, names[6], fieldText(info.ether).c_str());
    return 0;
}

// The server-use line comes first even though its label is slot 2. An isns_use of 1 gives Used, 0
// gives Not used, and any other value gives Unknown.
int ConfigConstituteQV700::outputiSNS(int ctl, int port) {
    const char *const *names = getiSNSArray();
    const char *const *words = getiSNSValueArray();
    const QViSNSPortInfo &info = isns->ctl[ctl].port[port];
    putEmptyLine();
    putLine2(2, getiSNSSeparator());
    putLine(3, names[2], info.isns_use == 1 ? words[0] : info.isns_use == 0 ? words[1] : words[2]);
    putLine(3, names[0], fieldText(info.ip_address).c_str());
    putLine(3, names[1], std::to_string(info.port_num).c_str());
    return 0;
}

// Authentication methods 1 to 3 select label slots 4 to 6. For example, authmethod 2 gives
// names[5] (kAuthNone), while 0 or 4 falls back to slot 7 (kUnknown).
int ConfigConstituteQV700::outputiSCSITargetInformation(int ctl, int port, int target) {
    const char *const *names = getiSCSITargetInformationArray();
    const QViSCSITargetInfo &info = targets->ctl[ctl].port[port].target[target];
    putLine(4, names[0], std::to_string(target).c_str());
    putLine4(4, names[1], fieldText(info.target_name).c_str(), 1);
    putLine4(4, names[2], fieldText(info.iscsi_name).c_str(), 1);
    const char *method = names[7];
    if (info.authmethod >= 1 && info.authmethod <= 3)
        method = names[3 + info.authmethod];
    putLine(4, names[3], method);
    return 0;
}

// Mirrors outputHGOption1 for a target, without its number and name lines. Its mode-1 words are
// slots 1 to 5 of kTargetOption1, which skips the kHostMode1 label in slot 0.
int ConfigConstituteQV700::outputiSCSITargetOption1(int ctl, int port, int target) {
    const int rc = outputHGOptSimpleSetInfo(ctl, port, target);
    if (rc != 0)
        return rc;
    putEmptyLine();
    putLine2(3, getiSCSITargetOptSeparator());
    putMode1(ctl, port, target, getiSCSITargetOption1Array() + 1);
    return 0;
}

// The security switch is read from the target record, and the initiator count is bounded by
// QV_ISCSI_INITIATORS. Only entries with bit 0 of initiator_valid set are written, each followed
// by its target list.
int ConfigConstituteQV700::outputiSCSIInitiatorSecurity(int ctl, int port) {
    const char *const *names = getISCSIInitiatorSecurityArray();
    putLine(3, names[0], switchWord(targets->ctl[ctl].port[port].security));
    putLine2(2, getiSCSIInitiatorListSeparator());
    const QViSCSIInitiatorPortInfo &info = initiators->ctl[ctl].port[port];
    const int count = boundedCount(getInitiatorMaxCount(qvUnit), QV_ISCSI_INITIATORS);
    for (int n = 0; n < count; ++n) {
        const QViSCSIInitiatorInfo &entry = info.initiator[n];
        if ((entry.initiator_valid & 1) == 0)
            continue;
        putLine4(3, names[1], fieldText(entry.iscsi_name).c_str(), 1);
        putLine4(3, names[2], fieldText(entry.initiator_name).c_str(), 1);
        outputTarget(entry.target_bitmap);
    }
    return 0;
}

// Writes the set bits as ascending numbers, merging runs into ranges. For example, with targetMax
// 8 and bits 0, 1, 2 and 5 set, the line reads "0-2,5". When the text passes kListLineLimit, it is
// written out and the list continues on another line with the same label. With no bit set, a
// single kUnset line is written.
int ConfigConstituteQV700::outputTarget(const unsigned char *bitmap) {
    // Only the first targetMax bits count; a bit at or above it is ignored.
    const int m = targetMax;
    auto isSet = [&](int t) { return ((bitmap[t / 8] >> (t % 8)) & 1) != 0; };
    const char *name = kTargetList;
    std::string text;
    bool any = false;
    for (int t = 0; t < m; ++t) {
        if (!isSet(t))
            continue;
        any = true;
        int last = t;
        while (last + 1 < m && isSet(last + 1))
            ++last;
        if (!text.empty())
            text += ",";
        text += std::to_string(t);
        if (last != t)
            text += "-" + std::to_string(last);
        if (text.size() > kListLineLimit) {
            fprintf(outFile, "   %s = %s\n", name, text.c_str());
            text.clear();
        }
        // Resumes after the run, so each set bit is written once.
        t = last;
    }
    if (!any)
        fprintf(outFile, "   %s = %s\n", name, kUnset);
    else if (!text.empty())
        fprintf(outFile, "   %s = %s\n", name, text.c_str());
    return 0;
}

// ---- Label slots and getters ----

const char *ConfigConstituteQV700::getPortOptSeparator() {
    return kPortOptionsSeparator;
}
const char *ConfigConstituteQV700::getHGOptSeparator() {
    return kHGOptionsSeparator;
}
const char *const *ConfigConstituteQV700::getCommonInfoArray() {
    return kCommonInfo;
}
const char *const *ConfigConstituteQV700::getHGOption1Array() {
    return kHGOption1;
}
const char *const *ConfigConstituteQV700::getHGSecurityArray() {
    return kHGSecurity;
}
const char *ConfigConstituteQV700::getiSCSIPortSeparator() {
    return kiSCSIPortSeparator;
}
const char *const *ConfigConstituteQV700::getiSCSIPortArray() {
    return kiSCSIPort;
}
const char *ConfigConstituteQV700::getiSNSSeparator() {
    return kiSNSSeparator;
}
const char *const *ConfigConstituteQV700::getiSNSArray() {
    return kiSNS;
}
const char *const *ConfigConstituteQV700::getiSNSValueArray() {
    return kiSNSValues;
}
const char *ConfigConstituteQV700::getiSCSITargetListSeparator() {
    return kTargetListSeparator;
}
const char *ConfigConstituteQV700::getiSCSITargetListEndSeparator() {
    return kTargetListEnd;
}
const char *ConfigConstituteQV700::getiSCSITargetInfoSeparator() {
    return kTargetInfoSeparator;
}
const char *ConfigConstituteQV700::getiSCSITargetInfoEndSeparator() {
    return kTargetInfoEnd;
}
const char *const *ConfigConstituteQV700::getiSCSITargetInformationArray() {
    return kTargetInformation;
}
const char *ConfigConstituteQV700::getiSCSITargetOptSeparator() {
    return kTargetOptSeparator;
}
const char *const *ConfigConstituteQV700::getiSCSITargetOption1Array() {
    return kTargetOption1;
}
// iSCSI target security uses the same separator as fibre host-group security.
const char *ConfigConstituteQV700::getiSCSITargetSecuritySeparator() {
    return kHGSecuritySeparator;
}
const char *ConfigConstituteQV700::getiSCSIInitiatorListSeparator() {
    return kInitiatorListSeparator;
}
const char *ConfigConstituteQV700::getiSCSIInitiatorListEndSeparator() {
    return kInitiatorListEnd;
}
const char *const *ConfigConstituteQV700::getISCSIInitiatorSecurityArray() {
    return kInitiatorSecurity;
}
