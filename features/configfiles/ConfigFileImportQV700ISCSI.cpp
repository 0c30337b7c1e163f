// The QV700 configuration list reader: the iSCSI sections (port settings,
// iSNS, targets, target security, initiators).
#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/IPv4Check.h"
#include "core/foundation/Log.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ConfigFileImportQV700.h"
#include "features/configfiles/ConfigLineScan.h"
#include "features/configfiles/ConfigListFile.h"
#include "features/configfiles/ConfigListScan.h"
#include "features/host/ISCSISlotCounts.h"

using namespace configlist;

namespace {

// Fault codes: each one is logged through apiErrorPut and then returned, so a nonzero return from
// the import methods below is either one of these or a code passed up unchanged from a called
// reader such as getLine.
constexpr int kPortSettings = 1302;
constexpr int kKeepAlive = 1303;
constexpr int kISNS = 1304;
constexpr int kPortNumberError = 1305;
constexpr int kTargetInfo = 1306;
constexpr int kTargetNumberError = 1307;
constexpr int kTargetNumberTwice = 1308;
constexpr int kTargetSecurity = 1309;
constexpr int kInitiatorList = 1310;
constexpr int kAliasTwice = 1330;
constexpr int kISCSINameTwice = 1331;
constexpr int kInitiatorNameTwice = 1332;
constexpr int kMtu = 1333;
// Longest dotted address the 16-byte fields hold.
constexpr std::size_t kAddressMax = 15;
// Length limits are checked on the text before it is stored; copyText still cuts at the field's
// size minus one on its own.
constexpr std::size_t kAliasMax = 32;
constexpr std::size_t kISCSINameMax = 223;
constexpr std::size_t kInitiatorNameMax = 32;
// Size of the per-line scratch bitmap: 32 bytes, that is 256 bits at one bit per target number. It
// is also the span copied into an initiator's target_bitmap.
constexpr int kBitmapBytes = 32;

// Parallel lists handed to setParam, paired by index: kChap goes with 1, kAuthNone with 2 and
// kChapNone with 3. The nullptr ends the word list.
const char *const kAuthWords[] = {kChap, kAuthNone, kChapNone, nullptr};
const int kAuthCodes[] = {1, 2, 3};

// Copies at most N-1 characters and always terminates the result. For example, with a 16-byte
// field, a 20-character source yields its first 15 characters and a NUL. The source is never read
// past N-1 bytes.
template <std::size_t N>
void copyText(char (&to)[N], const char *from) {
    const std::size_t n = strnlen(from, N - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}

// Text that could not fit in the field with its terminator is never a match. For a 33-byte field,
// a 33-character text returns false even if the field starts with it. Otherwise the field and the
// text are compared over at most N bytes.
template <std::size_t N>
bool sameText(const char (&field)[N], const char *text) {
    const std::size_t n = std::strlen(text);
    return n < N && std::strncmp(field, text, N) == 0;
}

// True when field holds nothing but blanks: the writer's quoted text of it
// reads back as an empty value.
template <std::size_t N>
bool blankText(const char (&field)[N]) {
    // An empty field, or one that fills all N bytes with blanks and has no terminator, also counts
    // as blank.
    for (std::size_t i = 0; i < N && field[i] != '\0'; ++i) {
        if (field[i] != ' ')
            return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// iSCSI port information

int ConfigFileImportQV700::importiSCSIPort(int c, int p) {
    // When the header read is the iSNS separator, this port has no settings block. The method
    // returns 0 with lineHeld set and set_valid left untouched.
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kiSNSSeparator) == 0) {
        lineHeld = 1;
        return 0;
    }
    if (std::strcmp(itemName, kiSCSIPortSeparator) != 0) {
        apiErrorPut(kPortSettings, "iSCSIPortInformation header error. expect=%s, recv=%s",
                    kiSCSIPortSeparator, itemName);
        return kPortSettings;
    }
    // The order of this table is the order the item lines must appear in the file. Each item's
    // line is read just before its handler runs. The first nonzero code stops the port, so
    // set_valid is only set after all seven items pass.
    int (ConfigFileImportQV700::*const items[])(int, int) = {
        &ConfigFileImportQV700::importiSCSIPortIpaddress,
        &ConfigFileImportQV700::importiSCSIPortSubnetmask,
        &ConfigFileImportQV700::importiSCSIPortDefaultgateway,
        &ConfigFileImportQV700::importiSCSIPortPortnumber,
        &ConfigFileImportQV700::importiSCSIPortKeepalivetimer,
        &ConfigFileImportQV700::importiSCSIPortMTU,
        &ConfigFileImportQV700::importiSCSIPortEthernetaddress};
    for (auto item : items) {
        if ((rc = getLine()) != 0)
            return rc;
        if ((rc = (this->*item)(c, p)) != 0)
            return rc;
    }
    iscsiPort->ctl[c].port[p].set_valid = 1;
    return 0;
}

namespace {

// One dotted address item of the port settings: name, one word, the
// format check, at most 15 characters; the text into field.
enum class AddressKind { kAddress, kMask, kGateway };

// The length test comes first, so a word longer than 15 characters is refused before any format
// checker sees it. Each checker reports acceptance by returning 0.
bool addressAccepted(const char *word, AddressKind kind) {
    if (std::strlen(word) > kAddressMax)
        return false;
    switch (kind) {
        case AddressKind::kAddress:
            return checkIPAddressFormat_3(word, false) == 0;
        case AddressKind::kMask:
            return checkSubnetMaskFormat(word, false) == 0;
        case AddressKind::kGateway:
            return checkDefaultGatewayFormat(word, false) == 0;
    }
    return false;
}

// A one-word item: its name, the code its faults are logged with, the
// message for a wrong name (expect, recv), for a value other than one word
// (count, ctl, port) and, where checkFormat is set, for a word the address
// check of kind refuses (word, ctl, port).
struct WordItem {
    const char *name;
    int fault;
    const char *nameFormat;
    const char *countFormat;
    const char *checkFormat;
    AddressKind kind;
};

// Checks the item line (name, value) against item; the word into word.
int readWordItem(const WordItem &item, const char *name, const char *text, int c, int p, char *word,
                 std::size_t size) {
    // The name mismatch message takes the expected name first and the received name second,
    // matching the nameFormat strings below.
    if (std::strcmp(name, item.name) != 0) {
        apiErrorPut(item.fault, item.nameFormat, item.name, name);
        return item.fault;
    }
    const int fields = configscan::countWords(text, word, size);
    // fields is the word count countWords reported. Both zero words and two or more words are
    // refused, and that count is shown in the message.
    if (fields != 1) {
        apiErrorPut(item.fault, item.countFormat, fields, c, p);
        return item.fault;
    }
    if (item.checkFormat != nullptr && !addressAccepted(word, item.kind)) {
        apiErrorPut(item.fault, item.checkFormat, word, c, p);
        return item.fault;
    }
    return 0;
}

// The argument order of each message must match the apiErrorPut calls in readWordItem: name/recv
// for nameFormat, count/ctl/port for countFormat, and word/ctl/port for checkFormat.
const WordItem kPortAddressItem = {
    kIPAddress,
    kPortSettings,
    "IPAddress name error. expect = %s, recv = %s",
    "iSCSIPortInformation IPAddress Item Dummy Error , DummyCount = %d [%d][%d]",
    "iSCSIPortInformation IPAddress Item Parameter Error , IPAddress = %s [%d][%d]",
    AddressKind::kAddress};
const WordItem kPortMaskItem = {
    kSubnetMask,
    kPortSettings,
    "SubNetMask name error. expect = %s, recv = %s",
    "iSCSIPortInformation SubNetMask Item Dummy Error , DummyCount = %d [%d][%d]",
    "iSCSIPortInformation SubNetMask Item Parameter Error , SubNetMask = %s [%d][%d]",
    AddressKind::kMask};
const WordItem kPortGatewayItem = {
    kDefaultGateway,
    kPortSettings,
    "DefaultGateway name error. expect = %s, recv = %s",
    "iSCSIPortInformation DefaultGateway Item Dummy Error , DummyCount = %d [%d][%d]",
    "iSCSIPortInformation DefaultGateway Item Parameter Error , DefaultGateway = %s "
    "[%d][%d]",
    AddressKind::kGateway};
// The Ethernet address is checked for one word and not kept.
const WordItem kPortEthernetItem = {
    kEthernetAddress,
    kPortSettings,
    "EthernetAddress name error. expect = %s, recv = %s",
    "iSCSIPortInformation EthernetAddress Item Dummy Error , DummyCount = %d "
    "[%d][%d]",
    nullptr,
    AddressKind::kAddress};
// Same checks as the port's IP address, but logged under the iSNS code and messages.
const WordItem kISNSAddressItem = {
    kIPAddress,
    kISNS,
    "IPAddress name error. expect = %s, recv = %s",
    "iSNS Information IPAddress Item Dummy Error , DummyCount = %d [%d][%d]",
    "iSNS Information IPAddress Item Parameter Error , IPAddress = %s [%d][%d]",
    AddressKind::kAddress};

// A numeric item: its name, the code and message for a wrong name (expect,
// recv), the code and message for a value other than one number (count, ctl,
// port) and, where rangeFormat is set, for a number outside lo..hi (number,
// lo, hi, ctl, port), logged with the same code.
struct NumberItem {
    const char *name;
    int nameFault;
    const char *nameFormat;
    int fault;
    const char *countFormat;
    const char *rangeFormat;
    int lo, hi;
};

// Checks the item line (name, value) against item; the number into *value.
int readNumberItem(const NumberItem &item, const char *name, const char *text, int c, int p,
                   int *value) {
    if (std::strcmp(name, item.name) != 0) {
        apiErrorPut(item.nameFault, item.nameFormat, item.name, name);
        return item.nameFault;
    }
    int n = 0;
    const int fields = configscan::countNumbers(text, &n, 1);
    if (fields != 1) {
        apiErrorPut(item.fault, item.countFormat, fields, c, p);
        return item.fault;
    }
    // The range is inclusive at both ends. For KeepAliveTimer, 29 is refused while 30 and 64800
    // are accepted. A null rangeFormat skips the test entirely.
    if (item.rangeFormat != nullptr && (n < item.lo || n > item.hi)) {
        apiErrorPut(item.fault, item.rangeFormat, n, item.lo, item.hi, c, p);
        return item.fault;
    }
    *value = n;
    return 0;
}

// Port numbers 1 through 65535 are accepted, so 0 is refused.
const NumberItem kPortNumberItem = {
    configlist::kPortNumber,
    kPortSettings,
    "Portnumber name error. expect = %s, recv = %s",
    kPortNumberError,
    "iSCSIPortInformation Portnumber Dummy Error , DummyCount = %d [%d][%d]",
    "iSCSIPortInformation Portnumber Item Outside the effective range(Portnumber = "
    "%d), Range = %d - %d [%d][%d]",
    1,
    65535};
const NumberItem kKeepAliveItem = {
    kKeepAliveTimer,
    kPortSettings,
    "KeepAliveTimer name error. expect = %s, recv = %s",
    kKeepAlive,
    "iSCSI Port Information KeepAliveTimer Dummy Error, DummyCount = %d [%d][%d]",
    "iSCSI Port Information KeepAliveTimer Item Outside the effective "
    "range(KeepAliveTimer = %d), Range = %d - %d [%d][%d]",
    30,
    64800};
// The MTU is checked for one number and not kept.
const NumberItem kMtuItem = {kMTU,
                             kPortSettings,
                             "MTU name error. expect = %s, recv = %s",
                             kMtu,
                             "iSCSI Port Information MTU Dummy Error, DummyCount = %d [%d][%d]",
                             nullptr,
                             0,
                             0};
// Same limits as the port's own port number, but the name fault is logged with the iSNS code.
const NumberItem kISNSPortNumberItem = {
    configlist::kPortNumber,
    kISNS,
    "Portnumber name error. expect = %s, recv = %s",
    kPortNumberError,
    "iSNS Information Portnumber Dummy Error , DummyCount = %d [%d][%d]",
    "iSNS Information Portnumber Item Outside the effective range(Portnumber = %d), "
    "Range = %d - %d [%d][%d]",
    1,
    65535};

}  // namespace

// readWordItem has already limited the address to 15 characters, so copyText stores it whole.
int ConfigFileImportQV700::importiSCSIPortIpaddress(int c, int p) {
    char word[kItemTextSize];
    const int rc = readWordItem(kPortAddressItem, itemName, itemValue, c, p, word, sizeof word);
    if (rc == 0)
        copyText(iscsiPort->ctl[c].port[p].ip_address, word);
    return rc;
}

int ConfigFileImportQV700::importiSCSIPortSubnetmask(int c, int p) {
    char word[kItemTextSize];
    const int rc = readWordItem(kPortMaskItem, itemName, itemValue, c, p, word, sizeof word);
    if (rc == 0)
        copyText(iscsiPort->ctl[c].port[p].subnet, word);
    return rc;
}

int ConfigFileImportQV700::importiSCSIPortDefaultgateway(int c, int p) {
    char word[kItemTextSize];
    const int rc = readWordItem(kPortGatewayItem, itemName, itemValue, c, p, word, sizeof word);
    if (rc == 0)
        copyText(iscsiPort->ctl[c].port[p].gateway, word);
    return rc;
}

// Reads straight into the port record; a refused value leaves port_num unchanged.
int ConfigFileImportQV700::importiSCSIPortPortnumber(int c, int p) {
    return readNumberItem(kPortNumberItem, itemName, itemValue, c, p,
                          &iscsiPort->ctl[c].port[p].port_num);
}

int ConfigFileImportQV700::importiSCSIPortKeepalivetimer(int c, int p) {
    return readNumberItem(kKeepAliveItem, itemName, itemValue, c, p,
                          &iscsiPort->ctl[c].port[p].keep_alive_timer);
}

// The MTU is parsed only to be validated. The local receives the number and is then discarded.
int ConfigFileImportQV700::importiSCSIPortMTU(int c, int p) {
    int unused = 0;
    return readNumberItem(kMtuItem, itemName, itemValue, c, p, &unused);
}

// Only the name and the one-word count are checked; the word itself is dropped.
int ConfigFileImportQV700::importiSCSIPortEthernetaddress(int c, int p) {
    char word[kItemTextSize];
    const int rc = readWordItem(kPortEthernetItem, itemName, itemValue, c, p, word, sizeof word);
    return rc;
}

// ---------------------------------------------------------------------------
// iSNS

int ConfigFileImportQV700::importiSNS(int c, int p) {
    // A port-options separator in place of the iSNS header means there is no iSNS block for this
    // port. The method returns 0 with lineHeld set and set_valid left untouched.
    int rc = nextLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kPortOptionsSeparator) == 0) {
        lineHeld = 1;
        return 0;
    }
    if (std::strcmp(itemName, kiSNSSeparator) != 0) {
        apiErrorPut(kISNS, "iSNS Information header error. expect=%s, recv=%s", kiSNSSeparator,
                    itemName);
        return kISNS;
    }
    // Fixed item order, as in importiSCSIPort; set_valid is only set once all three items pass.
    int (ConfigFileImportQV700::*const items[])(int, int) = {
        &ConfigFileImportQV700::importiSCSiSNSUse, &ConfigFileImportQV700::importiSCSiSNSIpaddress,
        &ConfigFileImportQV700::importiSCSIiSNSPortnumber};
    for (auto item : items) {
        if ((rc = getLine()) != 0)
            return rc;
        if ((rc = (this->*item)(c, p)) != 0)
            return rc;
    }
    isns->ctl[c].port[p].set_valid = 1;
    return 0;
}

int ConfigFileImportQV700::importiSCSiSNSUse(int c, int p) {
    if (std::strcmp(itemName, kServerUse) != 0) {
        apiErrorPut(kISNS, "ServerUse name error. expect = %s, recv = %s", kServerUse, itemName);
        return kISNS;
    }
    QViSNSPortInfo &port = isns->ctl[c].port[p];
    // isns_use is cleared before the value is checked. kUsed gives 1, kNotUsed gives 0, and any
    // other word is a fault that leaves the flag at 0.
    port.isns_use = 0;
    if (std::strcmp(itemValue, kUsed) == 0) {
        port.isns_use = 1;
    } else if (std::strcmp(itemValue, kNotUsed) != 0) {
        apiErrorPut(kISNS, "iSNS Information ServerUse Item Param Set Error [%d][%d]", c, p);
        return kISNS;
    }
    return 0;
}

int ConfigFileImportQV700::importiSCSiSNSIpaddress(int c, int p) {
    char word[kItemTextSize];
    const int rc = readWordItem(kISNSAddressItem, itemName, itemValue, c, p, word, sizeof word);
    if (rc == 0)
        copyText(isns->ctl[c].port[p].ip_address, word);
    return rc;
}

int ConfigFileImportQV700::importiSCSIiSNSPortnumber(int c, int p) {
    return readNumberItem(kISNSPortNumberItem, itemName, itemValue, c, p,
                          &isns->ctl[c].port[p].port_num);
}

// ---------------------------------------------------------------------------
// Targets

int ConfigFileImportQV700::importTarget(int c, int p, int *t) {
    *t = -1;
    // *t is already -1 here. The list-end return and every fault leave it at -1, and only the
    // final success sets it to the target number.
    int rc = getLine();
    if (rc != 0)
        return rc;
    // The end marker in place of a target header ends the list, with a return of 0 and *t at -1.
    if (std::strcmp(itemName, kTargetListEnd) == 0)
        return 0;
    if (std::strcmp(itemName, kTargetInfoSeparator) != 0) {
        apiErrorPut(kTargetInfo,
                    "Target Info Item Compare Error [%d][%d]: expect = '%s', recv = '%s'", c, p,
                    kTargetInfoSeparator, itemName);
        return kTargetInfo;
    }
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, configlist::kTargetNumber) != 0) {
        apiErrorPut(kTargetInfo,
                    "Target Info Item Compare Error [%d][%d]: expect = '%s', recv = '%s'", c, p,
                    configlist::kTargetNumber, itemName);
        return kTargetInfo;
    }
    int number = -1;
    // Exactly one number is required. When the count is wrong, number is shown only if at least
    // one was read, otherwise -1.
    const int fields = configscan::countNumbers(itemValue, &number, 1);
    if (fields != 1) {
        apiErrorPut(kTargetNumberError, "Target Number Dummy Error , DummyCount = %d [%d][%d][%d]",
                    fields, c, p, fields >= 1 ? number : -1);
        return kTargetNumberError;
    }
    const int maxTargets = boundedCount(getiSCSITargetMaxCount(unit), QV_ISCSI_TARGETS);
    // The number must lie in 0..maxTargets-1. With maxTargets 64, for example, 64 is refused as
    // out of range.
    if (number < 0 || number >= maxTargets) {
        apiErrorPut(kTargetNumberError,
                    "Target Info Item Outside the effective range(TargetNumber = %d), Range = 0 - "
                    "%d [%d][%d]",
                    number, maxTargets - 1, c, p);
        return kTargetNumberError;
    }
    QViSCSITargetPortInfo &port = fileTargets->ctl[c].port[p];
    // target_valid is only set at the very end of this method. So a slot whose earlier read failed
    // is not counted as registered here.
    if (port.target[number].target_valid != 0) {
        apiErrorPut(kTargetNumberTwice,
                    "Already TargetNumber Registered(TargetNumber = %d),[%d][%d][%d]", number, c, p,
                    number);
        return kTargetNumberTwice;
    }
    // TargetAlias
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kTargetAlias) != 0) {
        apiErrorPut(kTargetInfo,
                    "Target Info Item Compare Error [%d][%d][%d]: expect = '%s', recv = '%s'", c, p,
                    number, kTargetAlias, itemName);
        return kTargetInfo;
    }
    // The array's target of this number (read before the list), where the
    // array holds it: an empty alias and an "Unknown" method keep its
    // values where the writer puts them for its own, a target without an
    // alias or with a method of no word.
    const QViSCSITargetInfo &held = arrayTargets->ctl[c].port[p].target[number];
    // holds reports whether the array side has this target number. It stays false unless
    // arrayHolds sets it, and a failing arrayHolds ends the read.
    bool holds = false;
    if ((rc = arrayHolds(c, p, number, &holds)) != 0)
        return rc;
    char alias[kItemTextSize] = "";
    configscan::delspace(itemValue, alias, sizeof alias);
    // An empty alias is replaced by the array's own name for this target, but only when the array
    // holds the target and that name is blank. For example, a held name of three blanks becomes a
    // 3-character alias, and an empty held name becomes a zero-length alias.
    const bool keptNoAlias = alias[0] == '\0' && holds && blankText(held.target_name);
    if (keptNoAlias) {
        const std::size_t n = strnlen(held.target_name, sizeof held.target_name - 1);
        std::memcpy(alias, held.target_name, n);
        alias[n] = '\0';
    }
    const std::size_t aliasLen = std::strlen(alias);
    // A zero-length alias is refused unless it came from the kept array name. Any alias over 32
    // characters is refused.
    if ((aliasLen < 1 && !keptNoAlias) || aliasLen > kAliasMax) {
        apiErrorPut(kTargetInfo,
                    "Target Info TargetAlias Item Parameter Error , TargetAlias size = %d [%d][%d]",
                    static_cast<int>(aliasLen), c, p);
        return kTargetInfo;
    }
    // The duplicate search spans the slots counted from targetMax. Slot number itself is not yet
    // valid, so it never matches itself.
    const int slots = boundedCount(targetMax, QV_ISCSI_TARGETS);
    // A zero-length alias skips the duplicate search, so several kept empty aliases can coexist.
    for (int other = 0; other < slots && aliasLen > 0; ++other) {
        if (port.target[other].target_valid != 0 &&
            sameText(port.target[other].target_name, alias)) {
            apiErrorPut(kAliasTwice,
                        "Already TargetAlias Registered(TargetAlias = %s),[%d][%d][%d]", alias, c,
                        p, other);
            return kAliasTwice;
        }
    }
    // iSCSI Name
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kISCSIName) != 0) {
        apiErrorPut(kTargetInfo,
                    "Target Info Item Compare Error [%d][%d][%d]: expect = '%s', recv = '%s'", c, p,
                    number, kISCSIName, itemName);
        return kTargetInfo;
    }
    // The iSCSI name is taken as read, without delspace. Instead of being stripped, a leading or
    // trailing blank is refused below. nameLen of at least 1 also keeps itemValue[nameLen - 1]
    // inside the text.
    const std::size_t nameLen = std::strlen(itemValue);
    if (nameLen < 1 || nameLen > kISCSINameMax) {
        apiErrorPut(kTargetInfo,
                    "Target Info iSCSI Name Item Parameter Error , iSCSI Name size = %d [%d][%d]",
                    static_cast<int>(nameLen), c, p);
        return kTargetInfo;
    }
    if (itemValue[0] == ' ' || itemValue[nameLen - 1] == ' ') {
        apiErrorPut(kTargetInfo,
                    "Target Info iSCSI Name Item Parameter Error , iSCSI Name includes an "
                    "unnecessary blank [%d][%d]",
                    c, p);
        return kTargetInfo;
    }
    // Two valid targets of the same port may not share an iSCSI name, whatever their aliases are.
    for (int other = 0; other < slots; ++other) {
        if (port.target[other].target_valid != 0 &&
            sameText(port.target[other].iscsi_name, itemValue)) {
            apiErrorPut(kISCSINameTwice,
                        "Already iSCSI Name Registered(iSCSI Name = %s),[%d][%d][%d]", itemValue, c,
                        p, other);
            return kISCSINameTwice;
        }
    }
    // The texts are stored before Authmethod is read. If Authmethod then fails, the slot keeps
    // these texts but stays invalid.
    QViSCSITargetInfo &target = port.target[number];
    copyText(target.target_name, alias);
    copyText(target.iscsi_name, itemValue);
    // Authmethod
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kAuthmethod) != 0) {
        apiErrorPut(kTargetInfo,
                    "Target Info Item Compare Error [%d][%d][%d]: expect = '%s', recv = '%s'", c, p,
                    number, kAuthmethod, itemName);
        return kTargetInfo;
    }
    // An "Unknown" method in the file keeps the array's code, but only when the array holds the
    // target and that code's own word is also "Unknown". Every other value must map through
    // kAuthWords/kAuthCodes to 1, 2 or 3, or the item is refused.
    target.authmethod = 0;
    if (holds && std::strcmp(itemValue, configlist::kUnknown) == 0 &&
        std::strcmp(configlist::authWord(held.authmethod), configlist::kUnknown) == 0) {
        target.authmethod = held.authmethod;
    } else if (!setParam(itemValue, kAuthWords, kAuthCodes, &target.authmethod)) {
        apiErrorPut(kTargetInfo, "Target Info Authmethod Item Param Set Error [%d][%d][%d]", c, p,
                    number);
        return kTargetInfo;
    }
    // Marking the slot valid is the last step, and it is what later duplicate checks and the
    // number-twice check look at.
    target.target_valid = 1;
    *t = number;
    return 0;
}

int ConfigFileImportQV700::importTargetListEnd() {
    const int rc = getLine();
    if (rc != 0)
        return rc;
    // Any other line in place of the list end marker is reported as a compare error under
    // kTargetInfo.
    if (std::strcmp(itemName, kTargetListEnd) != 0) {
        apiErrorPut(kTargetInfo, "Target List Item Compare Error: expect = '%s', recv = '%s'",
                    kTargetListEnd, itemName);
        return kTargetInfo;
    }
    return 0;
}

int ConfigFileImportQV700::importTargetSecurity(int c, int p) {
    QViSCSITargetPortInfo &port = fileTargets->ctl[c].port[p];
    // security is cleared first, so every fault below leaves it at 0. Only kOn sets 1, kOff keeps
    // 0, and any other word is refused.
    port.security = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHGSecuritySeparator) != 0) {
        apiErrorPut(kTargetSecurity,
                    "Target Security Item Compare Error [%d][%d]: expect = '%s', recv = '%s'", c, p,
                    kHGSecuritySeparator, itemName);
        return kTargetSecurity;
    }
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kSecurity) != 0) {
        apiErrorPut(kTargetSecurity,
                    "Target Security Item Compare Error [%d][%d]: expect = '%s', recv = '%s'", c, p,
                    kSecurity, itemName);
        return kTargetSecurity;
    }
    if (std::strcmp(itemValue, kOn) == 0) {
        port.security = 1;
    } else if (std::strcmp(itemValue, kOff) != 0) {
        apiErrorPut(kTargetSecurity, "iSCS Target Security Item Param Set Error [%d][%d]", c, p);
        return kTargetSecurity;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Initiators

int ConfigFileImportQV700::importInitiator(int c, int p) {
    QViSCSIInitiatorPortInfo &port = fileInitiators->ctl[c].port[p];
    // Logs the expected item against the line actually read and returns kInitiatorList, so each
    // caller can return its result directly.
    auto compareError = [&](const char *want) {
        apiErrorPut(kInitiatorList,
                    "iSCSI Initiator Item Compare Error [%d][%d]: expect = '%s', recv = '%s'", c, p,
                    want, itemName);
        return kInitiatorList;
    };
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kInitiatorListSeparator) != 0)
        return compareError(kInitiatorListSeparator);
    const int maxInitiators = boundedCount(getInitiatorMaxCount(unit), QV_ISCSI_INITIATORS);
    const int maxTargets = boundedCount(getiSCSITargetMaxCount(unit), QV_ISCSI_TARGETS);
    // n counts the initiators stored so far, and initiator n-1 is the one that TargetList lines
    // apply to. firstTargetLine is true from an initiator's Name until its first TargetList line
    // is applied.
    int n = 0;
    bool firstTargetLine = false;
    if ((rc = getLine()) != 0)
        return rc;
    // Each pass handles the line already read. An iSCSIName line starts a new initiator and
    // consumes its Name line and first TargetList line. A TargetList line adds targets to the
    // newest initiator. The end marker finishes with 0, and anything else is a compare error.
    for (;;) {
        if (std::strcmp(itemName, kInitiatorListEnd) == 0)
            return 0;
        if (std::strcmp(itemName, kISCSIName) == 0) {
            // With maxInitiators 2, for example, a third iSCSIName line is refused and reported as
            // Count = 3.
            if (n >= maxInitiators) {
                apiErrorPut(kInitiatorList,
                            "iSCSI Initiator Item Error , Initiator Count Over(Count = %d), "
                            "MaxCount = %d [%d][%d]",
                            n + 1, maxInitiators, c, p);
                return kInitiatorList;
            }
            const std::size_t len = std::strlen(itemValue);
            if (len < 1 || len > kISCSINameMax) {
                apiErrorPut(
                    kInitiatorList,
                    "iSCSI Initiator iSCSI Name Item Parameter Error , iSCSI Name size = %d "
                    "[%d][%d]",
                    static_cast<int>(len), c, p);
                return kInitiatorList;
            }
            if (itemValue[0] == ' ' || itemValue[len - 1] == ' ') {
                apiErrorPut(kInitiatorList,
                            "iSCSI Initiator iSCSI Name Item Parameter Error , iSCSI Name includes "
                            "an unnecessary blank [%d][%d]",
                            c, p);
                return kInitiatorList;
            }
            // Duplicates are only looked for among the initiators read in this block, indices
            // 0..n-1.
            for (int e = 0; e < n; ++e) {
                if (port.initiator[e].initiator_valid != 0 &&
                    sameText(port.initiator[e].iscsi_name, itemValue)) {
                    apiErrorPut(kISCSINameTwice,
                                "Already iSCSI Name Registered(iSCSI Name = %s),[%d][%d][%d]",
                                itemValue, c, p, e);
                    return kISCSINameTwice;
                }
            }
            QViSCSIInitiatorInfo &entry = port.initiator[n];
            copyText(entry.iscsi_name, itemValue);
            if ((rc = getLine()) != 0)
                return rc;
            if (std::strcmp(itemName, kName) != 0)
                return compareError(kName);
            char name[kItemTextSize] = "";
            configscan::delspace(itemValue, name, sizeof name);
            const std::size_t nameLen = std::strlen(name);
            // An empty name is allowed here, unlike the iSCSI name; only the 32-character limit
            // applies.
            if (nameLen > kInitiatorNameMax) {
                apiErrorPut(kInitiatorList,
                            "iSCSI Initiator Name Item Parameter Error , Name size = %d [%d][%d]",
                            static_cast<int>(nameLen), c, p);
                return kInitiatorList;
            }
            // Empty names are not checked for duplicates, so several initiators may have no name.
            for (int e = 0; name[0] != '\0' && e < n; ++e) {
                if (port.initiator[e].initiator_valid != 0 &&
                    sameText(port.initiator[e].initiator_name, name)) {
                    apiErrorPut(kInitiatorNameTwice,
                                "Already Name Registered(Name = %s),[%d][%d][%d]", name, c, p, e);
                    return kInitiatorNameTwice;
                }
            }
            copyText(entry.initiator_name, name);
            entry.initiator_valid = 1;
            ++n;
            firstTargetLine = true;
            if ((rc = getLine()) != 0)
                return rc;
            // Every initiator must be followed directly by a TargetList line. That line is not
            // parsed here; continue hands it to the TargetList branch below.
            if (std::strcmp(itemName, kTargetList) != 0)
                return compareError(kTargetList);
            continue;
        }
        if (std::strcmp(itemName, kTargetList) != 0)
            return compareError(kTargetList);
        // A TargetList line before any iSCSIName has no initiator to apply to and is refused.
        if (n == 0) {
            apiErrorPut(kInitiatorList, "iSCSI Initiator Item Error , iSCSI Name Nothing [%d][%d]",
                        c, p);
            return kInitiatorList;
        }
        // The bitmap is zeroed for each line, because parseTargetBitmap only sets bits and never
        // clears them.
        unsigned char bitmap[kBitmapBytes] = {0};
        if (parseTargetBitmap(itemValue, bitmap, maxTargets) != 0) {
            apiErrorPut(kInitiatorList,
                        "iSCSI Initiator Target Format Error , parameter = %s [%d][%d]", itemValue,
                        c, p);
            return kInitiatorList;
        }
        QViSCSIInitiatorInfo &entry = port.initiator[n - 1];
        // The first TargetList line of an initiator replaces its bitmap, and later lines OR into
        // it. For example, "0-2" then "5" gives byte 0 = 0x27. A first line of "---" clears every
        // bit.
        for (int i = 0; i < kBitmapBytes; ++i)
            entry.target_bitmap[i] = static_cast<unsigned char>(
                (firstTargetLine ? 0 : entry.target_bitmap[i]) | bitmap[i]);
        firstTargetLine = false;
        // ctrl_flag is set to 3 each time a TargetList line is applied.
        entry.ctrl_flag = 3;
        if ((rc = getLine()) != 0)
            return rc;
    }
}

// The text is a comma-separated list of target numbers and ranges a-b, made of digits only with no
// blanks. Each number must lie in 0..maxTarget-1, and a range's start must not exceed its end.
// Nothing is written to bitmap unless the whole text is accepted. For example, "1,3-5" with
// maxTarget 8 sets bits 1, 3, 4 and 5, giving bitmap[0] = 0x3A.
int ConfigFileImportQV700::parseTargetBitmap(const char *text, unsigned char *bitmap,
                                             int maxTarget) {
    // "---", which the writer puts for an initiator without targets: no target.
    if (std::strcmp(text, kUnset) == 0)
        return 0;
    // Targets are collected in flags first, so a fault late in the text leaves the caller's bitmap
    // untouched.
    bool flags[QV_ISCSI_TARGETS] = {false};
    // max is clamped into 0..QV_ISCSI_TARGETS so that flags[number] stays inside the array. A
    // negative maxTarget gives 0, and then every number is refused.
    const int max =
        maxTarget < 0 ? 0 : (maxTarget > QV_ISCSI_TARGETS ? QV_ISCSI_TARGETS : maxTarget);
    long number = -1;  // -1: no digits yet
    long start = -1;   // -1: no range start pending
    // Closes one element at a comma or at the end of the text. With no digits, as in ",,", a
    // leading or trailing comma, or empty text, number is -1 and the element fails. A range such
    // as "5-3" also fails.
    auto element = [&]() {
        if (number < 0 || number >= max)
            return false;
        if (start >= 0) {
            if (start > number)
                return false;
            for (long t = start; t <= number; ++t)
                flags[t] = true;
        } else {
            flags[number] = true;
        }
        number = -1;
        start = -1;
        return true;
    };
    for (const char *s = text; *s != '\0'; ++s) {
        const char ch = *s;
        if (ch >= '0' && ch <= '9') {
            // Above the maximum already: stays above it without overflowing.
            number = number < 0 ? ch - '0'
                                : (number > QV_ISCSI_TARGETS ? number : number * 10 + (ch - '0'));
        } else if (ch == ',') {
            if (!element())
                return QV_ERR_FILE_CONTENT;
        } else if (ch == '-') {
            // A dash needs digits before it and no range already pending. So "-3" and "1-2-3" are
            // refused, while "5-" is refused later by element because no end number follows.
            if (number < 0 || start >= 0)
                return QV_ERR_FILE_CONTENT;
            start = number;
            number = -1;
        } else {
            return QV_ERR_FILE_CONTENT;
        }
    }
    if (!element())
        return QV_ERR_FILE_CONTENT;
    // Target t goes to byte t/8, bit t%8; target 10, for example, sets 0x04 in byte 1.
    for (int t = 0; t < max; ++t) {
        if (flags[t])
            bitmap[t / 8] = static_cast<unsigned char>(bitmap[t / 8] | (1u << (t % 8)));
    }
    return 0;
}
