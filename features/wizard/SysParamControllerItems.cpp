// The items of a controller section of the system-parameter list, as the
// English and Japanese readers share them: the target-ID block and its rows,
// port type, ROM pseudo-response, save data pointer, controller identifier,
// RS-232C error information, write and verify, LAN constants and SCSI
// transfer rate.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "features/common/ParamFileImport.h"
#include "core/foundation/CallerText.h"
#include "features/wizard/SysParamValues.h"

namespace {

// Element count of a SysChoice table, taken from its array type; used for the word count of every
// readChoice and readPortLines call.
template <size_t N>
constexpr size_t countOf(const SysChoice (&)[N]) {
    return N;
}

// target_id_mode codes. Single is 0, so a block whose three mode lines all say NO leaves single
// mode.
constexpr int kModeSingle = 0;
constexpr int kModeMulti = 0x80;
constexpr int kModeMapping = 0x40;

// The mode lines of the target-ID block and the mode each "YES" selects.
const char *const kModeNames[] = {"S-TID,M-LUN", "M-TID,S-LUN", "M-TID,M-LUN"};
// Indexed like kModeNames: a "YES" on line i sets kModes[i], and when several lines say YES the
// last one read wins.
const int kModes[] = {kModeSingle, kModeMulti, kModeMapping};

// "Multiple" stores 0x80, which importPortType uses to decide whether the per-port mode words are
// offered.
const SysChoice kPortTypes[] = {{SysText::Normal, 0}, {SysText::Multiple, 0x80}};
// Per-port reset/LIP words, offered only for the multiple port type.
const SysChoice kPortModes[] = {{"ON", 0}, {"OFF", 0x40}};
const SysWord kPortOptions[] = {SysText::SgiMode, SysText::HpConnectionMode};
// The bits OR'ed into port_option[p].fibre for the two option words, paired with kPortOptions by
// index.
const int kPortOptionBits[] = {0x80, 0x40};
// Per-port option words on fibre; "ON" marks the port with 1.
const SysChoice kOptionOnOff[] = {{"ON", 1}, {"OFF", 0}};

// ROM pseudo-response codes, offered only on SCSI.
const SysChoice kRomResponse[] = {{"Busy", 0}, {"Not Ready", 0x10}};
const SysChoice kSaveData[] = {{SysText::Nothing, 0},
                               {SysText::OnlyAfterData, 0x20},
                               {SysText::OnlyAfterCmd, 0x40},
                               {SysText::AfterDataAndCmd, 0x60}};
// Error-information codes 0, 8 and 0x18; any other held mode counts as a mode with no word in
// importRS232CErrorInformation.
const SysChoice kErrorOut[] = {{"OFF", 0}, {SysText::OnNormal, 8}, {SysText::OnWelvix, 0x18}};
// Write & Verify: "ON" is the bit clear, "OFF" sets it.
const SysChoice kWriteVerify[] = {{"ON", 0}, {"OFF", 0x20}};
const SysChoice kConnectLan[] = {{"YES", 0x80}, {"NO", 0}};
const SysChoice kDhcp[] = {{"ON", 0x80}, {"OFF", 0}};

// The controller identifier's default name.
const char kDefaultIdentifier[] = "ZO400-00";

// Transfer rates and the board types that offer them: types 1-3 take the
// rates up to "20(40)MB/S", type 3 also the last two.
constexpr unsigned kBoards123 = 0x0E;
// Masks over the board type: a board of type b offers a rate when bit b is set. Example: type 2
// tests 0x04, which only kBoards123 has, so it gets the first six rates; type 3 tests 0x08 and
// gets all eight.
constexpr unsigned kBoard3 = 0x08;
// Each entry holds the word, the code stored in the port's rate and the board mask; "ASYNC" stores
// 0xFF.
const ParamFileImport::RateWord kRates[] = {
    {"STANDARD", 0, kBoards123},    {"ASYNC", 0xFF, kBoards123},    {"5(10)MB/S", 50, kBoards123},
    {"10(20)MB/S", 25, kBoards123}, {"13(26)MB/S", 18, kBoards123}, {"20(40)MB/S", 12, kBoards123},
    {"33(66)MB/S", 11, kBoard3},    {"40(80)MB/S", 10, kBoard3}};

}  // namespace

// Accepts a row only for the controller being read (currentCtl), a port below maxPort, target 0 to
// 15, and a host LUN and LUN below maxLU. Mapping rows also need a host LUN below
// QV_TID_HOST_LUNS. Requiring lun to be at most 0xFF keeps it within the unsigned char it is
// stored in.
bool ParamFileImport::importTargetLimitCheck(int ctl, int port, int tid, int hlun, int lun,
                                             bool mapping) {
    return ctl == currentCtl && port >= 0 && port < maxPort && tid >= 0 && tid <= 15 &&
           hlun >= 0 && hlun < maxLU && (!mapping || hlun < QV_TID_HOST_LUNS) && lun >= 0 &&
           lun < maxLU && lun <= 0xFF;
}

// Fills target_config with 0xFF so that entries no row names keep that value. It then reads the
// title, the three mode lines in a fixed order and the two header lines, and hands the rows to the
// reader for the chosen mode.
int ParamFileImport::importTargetId(TargetId *target) {
    target->target_id_mode = 0;
    memset(target->target_config, 0xFF, sizeof target->target_config);
    int rc = readTitle(SysText::TargetId, "(TARGET ID)", kTargetIdMismatch);
    if (rc != 0)
        return rc;
    for (int i = 0; i < 3; ++i) {
        rc = nextLine();
        if (rc != 0)
            return rc;
        // A mode line must contain ':' before splitHeadLine divides it into name and value.
        if (strchr(itemName, ':') == nullptr)
            return kTargetIdMismatch;
        splitHeadLine();
        if (strcmp(itemName, kModeNames[i]) != 0)
            return kTargetIdMismatch;
        // Only "YES" and "NO" are accepted; any other value fails the block.
        if (strcmp(itemValue, "YES") == 0)
            target->target_id_mode = kModes[i];
        else if (strcmp(itemValue, "NO") != 0)
            return kTargetIdMismatch;
    }
    rc = readTitle("Data", nullptr, kTargetIdMismatch);
    if (rc == 0)
        rc = readTitle("Port Target ID H-LUN LUN", nullptr, kTargetIdMismatch);
    if (rc != 0)
        return rc;
    switch (target->target_id_mode) {
        case kModeSingle:
            return importTargetIdSingle(target->target_config);
        case kModeMulti:
            return importTargetIdMulti(target->target_config);
        case kModeMapping:
            return importTargetIdMapping(target->target_config);
        default:
            return kTargetIdMismatch;
    }
}

// Each row reader takes rows until a line is not an accepted row; that line
// must open the port-type block and stays current for importPortType.
#define ROWS_END_AT_PORT_TYPE() \
    (nameIs(SysText::PortType, "(MULTI PF MODE)") ? 0 : kTargetIdMismatch)

// Single-mode rows hold a target ID of at most two characters and "--" in both LUN columns; the ID
// is stored per port, and a later row for the same port overwrites an earlier one.
int ParamFileImport::importTargetIdSingle(TargetConfig *config) {
    for (;;) {
        int rc = getLine();
        if (rc != 0)
            return rc;
        sysparam::TargetRow row;
        int tid = -1;
        if (!sysparam::splitTargetRow(itemName, &row) || row.count != 3 ||
            strlen(row.field[0]) > 2 || strcmp(row.field[1], "--") != 0 ||
            strcmp(row.field[2], "--") != 0)
            return ROWS_END_AT_PORT_TYPE();
        // A well-shaped row whose ID is not a number fails outright instead of ending the rows.
        if (!sysparam::parseNumber(row.field[0], &tid))
            return kTargetIdMismatch;
        // An out-of-limit row goes through the same port-type test as a line that is not a row.
        if (!importTargetLimitCheck(row.ctl, row.port, tid, 0, 0))
            return ROWS_END_AT_PORT_TYPE();
        config[row.port].single = static_cast<unsigned char>(tid);
    }
}

// Multi rows carry a target ID, "--" for the host LUN, and a LUN; each row sets the LUN of that
// target on that port.
int ParamFileImport::importTargetIdMulti(TargetConfig *config) {
    for (;;) {
        int rc = getLine();
        if (rc != 0)
            return rc;
        sysparam::TargetRow row;
        int tid = -1;
        int lun = -1;
        if (!sysparam::splitTargetRow(itemName, &row) || row.count != 3 ||
            strlen(row.field[0]) > 2 || strcmp(row.field[1], "--") != 0)
            return ROWS_END_AT_PORT_TYPE();
        if (!sysparam::parseNumber(row.field[0], &tid) ||
            !sysparam::parseNumber(row.field[2], &lun))
            return kTargetIdMismatch;
        if (!importTargetLimitCheck(row.ctl, row.port, tid, 0, lun))
            return ROWS_END_AT_PORT_TYPE();
        // After the limit check, tid is 0 to 15 and lun is at most 0xFF.
        config[row.port].multi[tid] = static_cast<unsigned char>(lun);
    }
}

// Mapping rows carry a target, a host LUN and a LUN; each row sets one host-LUN slot of a target
// on a port.
int ParamFileImport::importTargetIdMapping(TargetConfig *config) {
    for (;;) {
        int rc = getLine();
        if (rc != 0)
            return rc;
        sysparam::TargetRow row;
        if (!sysparam::splitTargetRow(itemName, &row) || row.count != 3 ||
            strlen(row.field[0]) > 2)
            return ROWS_END_AT_PORT_TYPE();
        int tid = -1;
        int hlun = -1;
        int lun = -1;
        // Fibre rows name no target ID ("--", target 15); SCSI rows a number.
        if (fibreMode) {
            if (strcmp(row.field[0], "--") != 0)
                return kTargetIdMismatch;
            tid = 15;
        } else if (!sysparam::parseNumber(row.field[0], &tid)) {
            return kTargetIdMismatch;
        }
        if (!sysparam::parseNumber(row.field[1], &hlun) ||
            !sysparam::parseNumber(row.field[2], &lun))
            return kTargetIdMismatch;
        // Passing true adds the QV_TID_HOST_LUNS bound on hlun, which indexes lun[].
        if (!importTargetLimitCheck(row.ctl, row.port, tid, hlun, lun, true))
            return ROWS_END_AT_PORT_TYPE();
        config[row.port].mapping[tid].lun[hlun] = static_cast<unsigned char>(lun);
    }
}

#undef ROWS_END_AT_PORT_TYPE

// Expects the port-type line to be current, left there by the target-ID rows, so it must run
// directly after importTargetId. It then reads the port type, the reset/LIP title and its port
// lines, and the two option sub-blocks.
int ParamFileImport::importPortType(WZPortType *portType) {
    portType->port_type = 0;
    for (int p = 0; p < maxPort; ++p) {
        portType->port_mode[p] = 0;
        portType->port_option[p].fibre = 0;
    }
    // The current line, left by the target-ID rows.
    if (!nameIs(SysText::PortType, "(MULTI PF MODE)"))
        return kPortTypeMismatch;
    int rc = readChoice(SysText::PortType, nullptr, kPortTypes, countOf(kPortTypes),
                        &portType->port_type, kPortTypeMismatch);
    if (rc == 0)
        rc = readTitle(SysText::ResetLipMode, "(PORT RST MODE/PORT LIP MODE)", kPortTypeMismatch);
    // Per-port mode words are offered only for the multiple port type (0x80).
    if (rc == 0)
        rc = readPortLines(portType->port_type == 0x80 ? kPortModes : nullptr,
                           countOf(kPortModes), portType->port_mode, kPortTypeMismatch);
    if (rc == 0)
        rc = readTitle(SysText::PortOption, "(PORT OPTION)", kPortTypeMismatch);
    // Each option sub-block is a title line followed by one line per port; a port marked ON gets
    // that option's bit. Example: both options ON for port 1 give port_option[1].fibre 0xC0.
    for (int o = 0; o < 2 && rc == 0; ++o) {
        rc = readTitle(kPortOptions[o], nullptr, kPortTypeMismatch);
        int on[4] = {0, 0, 0, 0};
        if (rc == 0)
            rc = readPortLines(fibreMode ? kOptionOnOff : nullptr, countOf(kOptionOnOff), on,
                               kPortTypeMismatch);
        for (int p = 0; p < maxPort && rc == 0; ++p) {
            if (on[p])
                portType->port_option[p].fibre |= kPortOptionBits[o];
        }
    }
    return rc;
}

// Words only on SCSI; fibre arrays read the line with no word table.
int ParamFileImport::importRomPseudoResponse(WZRomResponse *response) {
    response->mode = 0;
    return readChoice(SysText::RomPseudoResponse, "(ROM RESP MODE)",
                      fibreMode ? nullptr : kRomResponse, countOf(kRomResponse), &response->mode,
                      kRomResponseMismatch);
}

// Per-port save data pointer codes 0, 0x20, 0x40 or 0x60, offered only on SCSI.
int ParamFileImport::importSaveDataPointer(WZRomResponse *response) {
    for (int p = 0; p < maxPort; ++p)
        response->port_save_data[p] = 0;
    int rc = readTitle(SysText::SaveDataPointer, "(SAVE DATA PTR)", kSaveDataMismatch);
    if (rc == 0)
        rc = readPortLines(fibreMode ? nullptr : kSaveData, countOf(kSaveData),
                           response->port_save_data, kSaveDataMismatch);
    return rc;
}

int ParamFileImport::importControllerIdentifier(WZControllerOption *option) {
    return readControllerIdentifier(option, kDefaultIdentifier);
}

// Starts from id_mode 0 and the default name, which the Disable word keeps. Any other value must
// be the Enable word followed by a parenthesised name and suffix, or by the suffix alone.
int ParamFileImport::readControllerIdentifier(WZControllerOption *option,
                                              const char *defaultName) {
    option->id_mode = 0;
    copyText(option->id_front, sizeof option->id_front, defaultName);
    int rc = nextLine();
    if (rc != 0)
        return rc;
    if (!nameIs(SysText::ControllerIdentifier, "(CONTROLLER NAME)"))
        return kIdentifierMismatch;
    if (strcmp(itemValue, text(SysText::Disable)) == 0)
        return 0;
    // Both enable forms are joined from the reader's constant word, never
    // from the file's text.
    char named[64];
    char blank[64];
    // %8s takes at most eight non-space characters, and %c right after %2s reads without skipping
    // spaces, so ')' must follow the suffix directly.
    snprintf(named, sizeof named, "%s%s", text(SysText::Enable), "(%8s %2s%c %c");
    snprintf(blank, sizeof blank, "%s%s", text(SysText::Enable), "( %2s%c %c");
    char name[9] = {};
    char suffix[3] = {};
    char close = '\0';
    char extra = '\0';
    bool blankName = false;
    // Exactly three conversions means nothing follows the ')'; a trailing character fills extra
    // and gives four. Example: the Enable word then "(ARRAY01 C1)" gives name ARRAY01, suffix C1
    // and close ')'.
    if (sscanf(itemValue, named, name, suffix, &close, &extra) == 3) {
        for (const char *p = name; *p != '\0'; ++p) {
            const unsigned char u = static_cast<unsigned char>(*p);
            // Every name character must be printable and not a space.
            if (u <= 0x20 || u >= 0x7F)
                return kIdentifierMismatch;
        }
    } else {
        // suffix and close are cleared because the first sscanf may have filled them before
        // failing.
        memset(suffix, 0, sizeof suffix);
        close = '\0';
        // The form with no name needs two conversions, the suffix and ')', with nothing after
        // them.
        if (sscanf(itemValue, blank, suffix, &close, &extra) != 2)
            return kIdentifierMismatch;
        blankName = true;
    }
    // In either form the suffix must be C0 or C1.
    if ((strcmp(suffix, "C0") != 0 && strcmp(suffix, "C1") != 0) || close != ')')
        return kIdentifierMismatch;
    option->id_mode = 1;
    // Clears id_front, then refills it with eight spaces for the blank form or with the name's
    // bytes padded by zeros.
    memset(option->id_front, 0, sizeof option->id_front);
    if (blankName)
        memset(option->id_front, ' ', 8);
    else
        memcpy(option->id_front, name, strlen(name));
    return 0;
}

int ParamFileImport::importRS232CErrorInformation(WZControllerOption *option) {
    // The array's mode (read before the list): the writer puts an empty
    // value for a mode of no word (16), which keeps it; a mode with a word
    // is written with it, and an empty value over it is refused.
    const int held = option->error_out_mode;
    option->error_out_mode = 0;
    const int rc = readChoice(SysText::Rs232cErrorInformation, "(ERROR INF)", kErrorOut,
                              countOf(kErrorOut), &option->error_out_mode, kErrorInfoMismatch);
    const bool heldHasWord = std::any_of(std::begin(kErrorOut), std::end(kErrorOut),
                                         [held](const SysChoice &w) { return w.code == held; });
    // The name check makes sure the failure came from the value and not from a wrong label.
    if (rc == kErrorInfoMismatch && itemValue[0] == '\0' && !heldHasWord &&
        nameIs(SysText::Rs232cErrorInformation, "(ERROR INF)")) {
        option->error_out_mode = held;
        return 0;
    }
    return rc;
}

int ParamFileImport::importWriteAndVerify(WZControllerOption *option) {
    option->write_verify_mode = 0;
    return readChoice(SysText::WriteAndVerify, "(WRITE & VERIFY)", kWriteVerify,
                      countOf(kWriteVerify), &option->write_verify_mode, kWriteVerifyMismatch);
}

// The controller section's LAN block starts with the Connect LAN line.
int ParamFileImport::importLanConst(WZLanConfig *lan) {
    lan->lan_connect = 0;
    return readLanLines(lan, true);
}

int ParamFileImport::readLanLines(WZLanConfig *lan, bool connectLine) {
    lan->dhcp_mode = 0;
    strcpy(lan->ip_address, "0.0.0.0");
    strcpy(lan->subnet, "0.0.0.0");
    strcpy(lan->gateway, "0.0.0.0");
    int rc = readTitle(SysText::LanConst, "(LAN CONST)", kLanMismatch);
    int connect = 0;
    int dhcp = 0;
    if (rc == 0 && connectLine) {
        rc = readChoice(SysText::ConnectLan, "(CONNECT LAN)", kConnectLan, countOf(kConnectLan),
                        &connect, kLanMismatch);
        lan->lan_connect = static_cast<char>(connect);
    }
    if (rc == 0)
        rc = readChoice("DHCP", "(AUTO SELECT)", kDhcp, countOf(kDhcp), &dhcp, kLanMismatch);
    lan->dhcp_mode = static_cast<char>(dhcp);
    struct Address {
        SysText label;
        const char *suffix;
        char *field;
    };
    const Address addresses[] = {{SysText::IpAddress, "(MANUAL)", lan->ip_address},
                                 {SysText::SubnetMask, "(SUB NET MASK)", lan->subnet},
                                 {SysText::DefaultGateway, "(DEFAULT GATEWAY)", lan->gateway}};
    for (const Address &a : addresses) {
        if (rc != 0)
            return rc;
        rc = nextLine();
        if (rc != 0)
            return rc;
        const size_t length = strlen(itemValue);
        if (!nameIs(a.label, a.suffix) || length < 1 || length > 15)
            return kLanMismatch;
        memcpy(a.field, itemValue, length + 1);
    }
    // The Ether address line must be present as a title; its value is not stored.
    if (rc == 0)
        rc = readTitle(SysText::EtherAddress, nullptr, kLanMismatch);
    return rc;
}

int ParamFileImport::importSyncControl(WZSyncControl *sync) {
    return readTransferRates(sync, kRates, sizeof kRates / sizeof kRates[0]);
}

// Each port's board_type must be set before this call, because it picks the words that port
// offers.
int ParamFileImport::readTransferRates(WZSyncControl *sync, const RateWord *rates,
                                       size_t count) {
    for (int p = 0; p < maxPort; ++p)
        sync->port_val[p].rate = 0;
    int rc = readTitle(SysText::ScsiTransferRate, "(SYNC CONTROL)", kSyncMismatch);
    for (int p = 0; p < maxPort && rc == 0; ++p) {
        const unsigned board = static_cast<unsigned char>(sync->port_val[p].board_type);
        SysChoice words[16] = {};
        size_t n = 0;
        // No words are collected on fibre, and board types of 32 or more are skipped so that 1u <<
        // board stays defined; at most 16 words are collected.
        for (size_t i = 0; !fibreMode && board < 32 && i < count && n < 16; ++i) {
            if (rates[i].boards & (1u << board))
                words[n++] = {rates[i].word, rates[i].code};
        }
        int rate = 0;
        // A port whose board offers no rate is read with no word table.
        rc = readChoice(portName()[p], nullptr, n > 0 ? words : nullptr, n, &rate, kSyncMismatch);
        if (rc == 0)
            sync->port_val[p].rate = static_cast<char>(rate);
    }
    return rc;
}
