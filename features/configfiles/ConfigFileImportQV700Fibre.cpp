// The QV700 configuration list reader: the fibre-channel sections (and the
// option and mapping sections an iSCSI target shares with a host group).
#include <cstring>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ConfigFileImportQV700.h"
#include "features/configfiles/ConfigLineScan.h"
#include "features/configfiles/ConfigListFile.h"
#include "features/configfiles/ConfigListScan.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/WWNHGInformationConverter.h"

using namespace configlist;

namespace {

// Each reader logs one of these codes through apiErrorPut and returns the same code. The first
// failing check ends the read, so the caller sees that check's code.
constexpr int kPortOptionError = 1056;
constexpr int kHGInfoError = 1057;
constexpr int kHGOptionError = 1058;
constexpr int kTargetOptionError = 1334;
constexpr int kLuMappingError = 1059;
constexpr int kWwnGroupUndefined = 1282;
constexpr int kNameRefused = 1285;
constexpr int kNumberError = 1286;
constexpr int kZeroPortName = 1287;
constexpr int kPortNameLength = 1288;
constexpr int kSecurityError = 1289;
constexpr int kNameTwice = 1290;
constexpr int kNicknameTwice = 1291;
constexpr int kPortNameTwice = 1292;
constexpr int kNumberTwice = 1293;
constexpr int kHostSystemError = 1345;
// A port's permission list may hold at most this many port names. The count is checked before
// wwn[n] is written, so the index stays below this bound.
constexpr int kMaxWwn = QV_FIBRE_PERMISSIONS;

// Index i of these names pairs with kLipBits[i]. A matching item name selects that bit of the
// port's lip_mode word.
const char *const kLipNames[] = {kLipSignal, kLipProcess, kLipAllReset};
// Names and codes pair by index. The null entry ends the name list that setBitParam walks.
const char *const kMode1Names[] = {kStandardMode, kOpenVmsMode, kWolfpackMode, kTrespassMode,
                                   nullptr};
const int kMode1Codes[] = {0, 0x800, 0x1000, 0x2000};
const char kLuMappingRead[] = "H-LUN LUN";  // the label as the line reader gives it
const char kZeroName[] = "0000000000000000";

// The separator words of a host group (kind 1) or an iSCSI target.
struct SlotWords {
    const char *options;   // options separator
    const char *end;       // end of the host group / target
    int optionCode;        // 1058 / 1334
    const char *prefix;    // "HG" / "Target"
    const char *prefixHg;  // "Hg" / "Target"
};
const SlotWords kGroupWords = {kHGOptionsSeparator, kHGInfoEnd, kHGOptionError, "HG", "Hg"};
const SlotWords kTargetWords = {kTargetOptSeparator, kTargetInfoEnd, kTargetOptionError, "Target",
                                "Target"};

// Copies at most N-1 bytes and always ends the copy with a NUL, so longer text is cut. For
// example, with N = 8, "ABCDEFGHIJ" gives strnlen 7 and is stored as "ABCDEFG".
template <std::size_t N>
void copyText(char (&to)[N], const char *from) {
    const std::size_t n = strnlen(from, N - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}

}  // namespace

// Reads the separator with nextLine, then one On/Off item per line, and stops at the list
// separator of the port's kind. Each item clears or sets one bit in lip_mode[p] or
// port_common_opt[p]. The other bits of that word keep what they held before the read.
int ConfigFileImportQV700::importPortOption(int c, int p) {
    int rc = nextLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kPortOptionsSeparator) != 0) {
        apiErrorPut(kPortOptionError,
                    "Port Option Item Compare Error [%d][%d]: QV = '%s', File = '%s'", c, p,
                    kPortOptionsSeparator, itemName);
        return kPortOptionError;
    }
    // The section after the port options is a target list on an iSCSI port and a host-group list
    // otherwise. Reaching that section's separator ends this reader with 0.
    const char *listSeparator = targetWords(c, p) ? kTargetListSeparator : kHGListSeparator;
    // The read-frame item is accepted only when the valid_index offers its bit. Where the bit is
    // not offered, the item falls through to the unsupported error.
    const bool readFrameOffered =
        (static_cast<unsigned int>(portOption->valid_index.port_common_opt_valid_index) &
         kReadFrameMinBit) != 0;
    for (;;) {
        rc = getLine();
        if (rc != 0)
            return rc;
        if (std::strcmp(itemName, listSeparator) == 0)
            return 0;
        int *word = nullptr;
        unsigned int bit = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::strcmp(itemName, kLipNames[i]) == 0) {
                word = &portOption->ctl[c].lip_mode[p];
                bit = kLipBits[i];
            }
        }
        if (word == nullptr && readFrameOffered && std::strcmp(itemName, kReadFrameMin) == 0) {
            word = &portOption->ctl[c].port_common_opt[p];
            bit = kReadFrameMinBit;
        }
        if (word == nullptr) {
            apiErrorPut(kPortOptionError, "Port Option Item Unsupported [%d][%d]: Item Name = '%s'",
                        c, p, itemName);
            return kPortOptionError;
        }
        // The item's bit is cleared first and then set again only for On. For example, with word
        // 0x5 and bit 0x4, Off stores 0x1 and On stores 0x5.
        unsigned int v = static_cast<unsigned int>(*word) & ~bit;
        if (std::strcmp(itemValue, kOn) == 0) {
            v |= bit;
        } else if (std::strcmp(itemValue, kOff) != 0) {
            apiErrorPut(kPortOptionError,
                        "Port Option Item Param Set Error ,opt_name = '%s' [%d][%d]", itemName, c,
                        p);
            return kPortOptionError;
        }
        *word = static_cast<int>(v);
    }
}

// Reads one host-group header. When the list end comes first, it returns 0 with *k still -1, and
// the caller uses that to stop. Otherwise it checks the number and the name, then marks the group
// valid and returns its number in *k.
int ConfigFileImportQV700::importHGOption(int c, int p, int *k) {
    *k = -1;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHGListEnd) == 0)
        return 0;
    if (std::strcmp(itemName, kHGInfoSeparator) != 0) {
        apiErrorPut(kHGInfoError, "HG Info Item Compare Error [%d][%d]: QV = '%s', File = '%s'", c,
                    p, kHGInfoSeparator, itemName);
        return kHGInfoError;
    }
    rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHostGroupNumber) != 0) {
        apiErrorPut(kHGInfoError, "HG Info Item Compare Error [%d][%d]: QV = '%s', File = '%s'", c,
                    p, kHostGroupNumber, itemName);
        return kHGInfoError;
    }
    int number = -1;
    // Any field count other than one fails. The number appears in the log only when at least one
    // field was read.
    const int fields = configscan::countNumbers(itemValue, &number, 1);
    if (fields != 1) {
        apiErrorPut(kNumberError, "HG Number Dummy Error , DummyCount = %d [%d][%d][%d]", fields, c,
                    p, fields >= 1 ? number : -1);
        return kNumberError;
    }
    // The range is 0 to hgCount-1. With hgCount 4, a number of 3 passes and 4 fails.
    if (number < 0 || number >= hgCount) {
        apiErrorPut(
            kNumberError,
            "Hg Info Item Outside the effective range(HgNumber = %d), Range = 0 - %d [%d][%d]",
            number, hgCount - 1, c, p);
        return kNumberError;
    }
    HGPortInfo &groups = hgList->ctl[c].port[p];
    // A number given twice in the same port fails here. A group is marked valid only at the end of
    // this reader, so a group that fails a later check stays unregistered.
    if (groups.hg[number].valid != 0) {
        apiErrorPut(kNumberTwice, "Already HgNumber Registered(HgNumber = %d),[%d][%d][%d]", number,
                    c, p, number);
        return kNumberTwice;
    }
    rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHostGroupName) != 0) {
        apiErrorPut(kHGInfoError, "HG Info Item Compare Error [%d][%d][%d]: QV = '%s', File = '%s'",
                    c, p, number, kHostGroupName, itemName);
        return kHGInfoError;
    }
    char name[kItemTextSize] = "";
    configscan::delspace(itemValue, name, sizeof name);
    if (HostGroupConverter::checkHGName(name, unit) != 0) {
        apiErrorPut(kNameRefused, "Hg Infomation Item Param Set Error [%d][%d][%d]", c, p, number);
        return kNameRefused;
    }
    // A name that fits equals a field whose bytes up to the name's NUL are
    // the name's.
    const std::size_t nameLength = std::strlen(name);
    // Only groups already marked valid are compared, and the current number is not valid yet. So a
    // name clash is found only with groups registered before this one.
    for (int other = 0; other < hgCount; ++other) {
        if (groups.hg[other].valid != 0 && nameLength < sizeof groups.hg[other].hgname &&
            std::memcmp(groups.hg[other].hgname, name, nameLength + 1) == 0) {
            apiErrorPut(kNameTwice, "Already HgName Registered(HgName = %s),[%d][%d][%d]", name, c,
                        p, other);
            return kNameTwice;
        }
    }
    // A name longer than the field is cut by copyText, and the group is marked valid only after
    // that copy.
    copyText(groups.hg[number].hgname, name);
    groups.hg[number].valid = 1;
    *k = number;
    return 0;
}

// The slot is saved and its four IDs are zeroed before any line is read. If the options separator
// comes directly, the host-system list is absent and the IDs stay zero. Otherwise the simple-info
// header must come first, and then readHostSystem reads the list.
int ConfigFileImportQV700::importHGOptSimpleSetInfo(int c, int p, int k) {
    const SlotWords &w = targetWords(c, p) ? kTargetWords : kGroupWords;
    HGOptionInfo &slot = hgOption->ctl[c].port[p].hg[k];
    // The array's values, read before the list: a "---" the writer puts for
    // them keeps them, where the array holds the host group or target.
    const HGOptionInfo held = slot;
    slot.platform_id = 0;
    slot.alternate_path_id = 0;
    slot.failover_id = 0;
    slot.special_mode_id = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    // Returning here leaves the options separator in itemName. importHGOption1 checks that
    // separator without reading a new line.
    if (std::strcmp(itemName, w.options) == 0)
        return 0;
    if (std::strcmp(itemName, kHGOptSimpleInfoSeparator) != 0) {
        apiErrorPut(kHostSystemError, "hostsystemconf header error. expect=%s, recv=%s",
                    kHGOptSimpleInfoSeparator, itemName);
        return kHostSystemError;
    }
    // readHostSystem calls the callback to learn whether kept values exist. The saved values are
    // offered only when arrayHolds reports that the array holds this slot; otherwise it gets
    // nullptr. An error code from arrayHolds is passed back as r.
    return readHostSystem(
        *paramId, [this] { return getLine(); }, itemName, itemValue, w.options,
        [&](const HGOptionInfo **options) {
            bool holds = false;
            const int r = arrayHolds(c, p, k, &holds);
            *options = holds ? &held : nullptr;
            return r;
        },
        kHostSystemError, slot);
}

// Works on the line already in itemName, which the previous reader left there. It then reads
// exactly one host-mode-1 line.
int ConfigFileImportQV700::importHGOption1(int c, int p, int k) {
    const SlotWords &w = targetWords(c, p) ? kTargetWords : kGroupWords;
    if (std::strcmp(itemName, w.options) != 0) {
        apiErrorPut(w.optionCode,
                    "%s Option Item Compare Error [%d][%d][%d]: expect = '%s', recv = '%s'",
                    w.prefix, c, p, k, w.options, itemName);
        return w.optionCode;
    }
    HGOptionInfo &slot = hgOption->ctl[c].port[p].hg[k];
    // The option is saved before it is zeroed, so that an "Unknown" value can still keep the
    // array's option.
    const int held = slot.option;  // the array's, read before the list
    slot.option = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHostMode1) != 0) {
        apiErrorPut(w.optionCode,
                    "%s Option Item Compare Error [%d][%d][%d]: expect = '%s', recv = '%s'",
                    w.prefix, c, p, k, kHostMode1, itemName);
        return w.optionCode;
    }
    // "Unknown": the array's option of no word, which it keeps.
    bool holds = false;
    // arrayHolds is asked only for an "Unknown" value. For any other value, holds stays false and
    // keptOnUnknownMode1 receives nullptr.
    if (std::strcmp(itemValue, kUnknown) == 0 && (rc = arrayHolds(c, p, k, &holds)) != 0)
        return rc;
    // Either path is enough. An "Unknown" that keeps the held option succeeds; otherwise
    // setBitParam must find the value among kMode1Names and store the code at the same index.
    if (!keptOnUnknownMode1(itemValue, holds ? &held : nullptr, &slot.option) &&
        !setBitParam(itemValue, kMode1Names, kMode1Codes, &slot.option)) {
        apiErrorPut(w.optionCode, "%s Option Item Param Set Error [%d][%d][%d]", w.prefixHg, c, p,
                    k);
        return w.optionCode;
    }
    return 0;
}

// Clears both option2 words and option3. It then ORs in the bits of each item set to On, until the
// LU-mapping separator. importLuMapping starts from that separator.
int ConfigFileImportQV700::importHGOption2(int c, int p, int k, Unit *) {
    const SlotWords &w = targetWords(c, p) ? kTargetWords : kGroupWords;
    HGOptionInfo &slot = hgOption->ctl[c].port[p].hg[k];
    slot.option2[0] = 0;
    slot.option2[1] = 0;
    slot.option3 = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHostMode2) != 0) {
        apiErrorPut(w.optionCode,
                    "%s Option2 Item Compare Error [%d][%d][%d]: QV = '%s', File = '%s'",
                    w.prefixHg, c, p, k, kHostMode2, itemName);
        return w.optionCode;
    }
    const Mode2Table<Mode2MaskRow> rows = qv700Mode2Rows();
    std::size_t nextRow = 0;
    for (;;) {
        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kLuMappingSeparator) == 0)
            return 0;
        const Mode2MaskRow *row = rows.find(itemName, &nextRow);
        const int *valid = row != nullptr ? mode2Word(hgOption->valid_index, row->word) : nullptr;
        // An item fails when its name has no row, when its word has no valid_index entry, or when
        // the valid mask of that entry has no bit set.
        if (row == nullptr || valid == nullptr ||
            (static_cast<unsigned int>(*valid) & row->validMask) == 0) {
            apiErrorPut(w.optionCode, "%s Option2 Item Unsupported [%d][%d][%d]: Item Name = '%s'",
                        w.prefixHg, c, p, k, itemName);
            return w.optionCode;
        }
        int *word = mode2Word(slot, row->word);
        // Off adds nothing, because every word was cleared on entry to this reader.
        if (std::strcmp(itemValue, kOn) == 0) {
            *word = static_cast<int>(static_cast<unsigned int>(*word) | row->on);
        } else if (std::strcmp(itemValue, kOff) != 0) {
            apiErrorPut(w.optionCode,
                        "%s Option2 Item Param Set Error, opt_name = '%s' [%d][%d][%d]", w.prefixHg,
                        itemName, c, p, k);
            return w.optionCode;
        }
    }
}

// After the label line, each line maps one H-LUN to one LUN until the end word of the port's kind.
// When mapping_mode is 0, the lines are still read up to the end word but are ignored.
int ConfigFileImportQV700::importLuMapping(int c, int p, int k) {
    const SlotWords &w = targetWords(c, p) ? kTargetWords : kGroupWords;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kLuMappingRead) != 0) {
        apiErrorPut(kLuMappingError,
                    "Lu Mapping Item Compare Error [%d][%d][%d]: expect = '%s', recv = '%s'", c, p,
                    k, kLuMappingRead, itemName);
        return kLuMappingError;
    }
    int *lu = fileMapping->ctl[c].port[p].hg[k].lu;
    // The LUs the group maps already, so that a LU mapped twice is found
    // without walking the group's H-LUNs for every line.
    std::vector<unsigned char> mapped(maxLU > 0 ? static_cast<std::size_t>(maxLU) : 0, 0);
    for (int h = 0; h < QV_LUMAP_HLUNS; ++h) {
        // Entries outside 0 to maxLU-1 are not marked, including any entry that holds no LU.
        if (lu[h] >= 0 && lu[h] < maxLU)
            mapped[static_cast<std::size_t>(lu[h])] = 1;
    }
    for (;;) {
        if ((rc = getLine()) != 0)
            return rc;
        // A mapping line starts with a digit: the first character tells most
        // lines from the end line without a full comparison.
        if (itemName[0] == w.end[0] && std::strcmp(itemName, w.end) == 0)
            return 0;
        if (fileMapping->mapping_mode == 0)
            continue;
        int n[2] = {-1, -1};
        // numberPair is tried first, and countNumbers counts the fields when it fails. Exactly two
        // numbers must be found.
        const int fields = numberPair(n) ? 2 : configscan::countNumbers(itemName, n, 2);
        if (fields != 2) {
            apiErrorPut(kLuMappingError, "Lu Mapping Dummy Error , DummyCount = %d [%d][%d][%d]",
                        fields, c, p, k);
            return kLuMappingError;
        }
        const int hlun = n[0];
        const int lun = n[1];
        if (hlun < 0 || hlun > QV_LUMAP_HLUNS - 1) {
            apiErrorPut(kLuMappingError,
                        "Lu Mapping Item Outside the effective range(H-LUN = %d), Range = 0 - %d "
                        "[%d][%d][%d]",
                        hlun, QV_LUMAP_HLUNS - 1, c, p, k);
            return kLuMappingError;
        }
        if (lun < 0 || lun >= maxLU) {
            apiErrorPut(kLuMappingError,
                        "Lu Mapping Item Outside the effective range(LUN = %d), Range = 0 - %d "
                        "[%d][%d][%d]",
                        lun, maxLU - 1, c, p, k);
            return kLuMappingError;
        }
        // An H-LUN may be given only once. Lines "0 5" then "0 6" fail on the second line here.
        if (lu[hlun] != kNoLu) {
            apiErrorPut(kLuMappingError,
                        "Lu Mapping Item Error : Host Lun Defined , H-LUN = %d [%d][%d][%d]", hlun,
                        c, p, k);
            return kLuMappingError;
        }
        // A LUN may be mapped only once per group. Lines "0 5" then "1 5" fail on the second line
        // here.
        if (mapped[static_cast<std::size_t>(lun)] != 0) {
            apiErrorPut(kLuMappingError,
                        "Lu Mapping Item Error : Lun Defined , LUN = %d [%d][%d][%d]", lun, c, p,
                        k);
            return kLuMappingError;
        }
        lu[hlun] = lun;
        mapped[static_cast<std::size_t>(lun)] = 1;
    }
}

int ConfigFileImportQV700::importHGListEnd() {
    const int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHGListEnd) != 0) {
        apiErrorPut(kHGInfoError, "Hg List Item Compare Error: QV = '%s', File = '%s'", kHGListEnd,
                    itemName);
        return kHGInfoError;
    }
    return 0;
}

// security is reset to 0 before reading, so Off leaves it at 0 and only On sets it to 1.
int ConfigFileImportQV700::importHGSecurity(int c, int p) {
    WWNHGPortInfo &port = fileWwn->ctl[c].port[p];
    port.security = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kHGSecuritySeparator) != 0) {
        apiErrorPut(kSecurityError,
                    "Hg Security Item Compare Error [%d][%d]: QV = '%s', File = '%s'", c, p,
                    kHGSecuritySeparator, itemName);
        return kSecurityError;
    }
    if ((rc = getLine()) != 0)
        return rc;
    if (std::strcmp(itemName, kSecurity) != 0) {
        apiErrorPut(kSecurityError,
                    "Hg Security Item Compare Error [%d][%d]: QV = '%s', File = '%s'", c, p,
                    kSecurity, itemName);
        return kSecurityError;
    }
    if (std::strcmp(itemValue, kOn) == 0) {
        port.security = 1;
    } else if (std::strcmp(itemValue, kOff) != 0) {
        apiErrorPut(kSecurityError, "Hg Security Item Param Set Error [%d][%d]", c, p);
        return kSecurityError;
    }
    return 0;
}

// Each entry is three lines in fixed order: the port name, then the name, then the host-group
// number. Entries are written one by one. wwn_count is set only when the list end is reached, so
// after a failure it keeps its earlier value.
int ConfigFileImportQV700::importHGSecurityWWN(int c, int p) {
    WWNHGPortInfo &port = fileWwn->ctl[c].port[p];
    auto compareError = [&](const char *want) {
        apiErrorPut(kSecurityError,
                    "Hg Security WWN Item Compare Error [%d][%d]: QV = '%s', File = '%s'", c, p,
                    want, itemName);
        return kSecurityError;
    };
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kPermListSeparator) != 0)
        return compareError(kPermListSeparator);
    int n = 0;
    for (;;) {
        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kPermListEnd) == 0)
            break;
        // PortName
        if (std::strcmp(itemName, kPortName) != 0)
            return compareError(kPortName);
        // The count is checked before the entry is read, so the entry after the maximum fails with
        // the number it would have had. For example, with a maximum of 2, the third name is
        // reported as Count = 3.
        if (n >= kMaxWwn) {
            apiErrorPut(kSecurityError,
                        "Hg Security WWN Item Error , WWNCount Over(Count = %d), MaxCount = %d "
                        "[%d][%d]",
                        n + 1, kMaxWwn, c, p);
            return kSecurityError;
        }
        char word[kItemTextSize];
        // The value must be a single word, and the port name must have exactly 16 characters.
        const int fields = configscan::countWords(itemValue, word, sizeof word);
        if (fields != 1) {
            apiErrorPut(kSecurityError,
                        "Hg Security WWN Item Dummy Error , DummyCount = %d [%d][%d]", fields, c,
                        p);
            return kSecurityError;
        }
        const std::size_t len = std::strlen(word);
        if (len != 16) {
            apiErrorPut(kPortNameLength,
                        "PortNameLength Error , PortNameLength = %d PortName = '%s' [%d][%d]",
                        static_cast<int>(len), word, c, p);
            return kPortNameLength;
        }
        // A name equal to kZeroName is refused here, even though it passed the length check.
        if (std::strcmp(word, kZeroName) == 0) {
            apiErrorPut(kZeroPortName, "PortName Error , PortName = '0000000000000000' [%d][%d]", c,
                        p);
            return kZeroPortName;
        }
        // word is 16 characters without a NUL: comparing 16 bytes is the
        // comparison up to the first difference or NUL.
        for (int e = 0; e < n; ++e) {
            // Only the entries before n are compared, which are the entries accepted earlier in
            // this list.
            if (std::memcmp(port.wwn[e].port_name, word, 16) == 0) {
                apiErrorPut(kPortNameTwice, "Already PortName Registered(PortName = '%s') [%d][%d]",
                            word, c, p);
                return kPortNameTwice;
            }
        }
        // The port name is stored before the following lines are checked. If a later check fails,
        // n is not advanced and the entry is not counted.
        WWNHostInfo &entry = port.wwn[n];
        copyText(entry.port_name, word);
        // Name
        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kName) != 0)
            return compareError(kName);
        char nick[kItemTextSize] = "";
        configscan::delspace(itemValue, nick, sizeof nick);
        if (WWNHGInformationConverter::WWNNameCheck(nick, unit) != 0) {
            apiErrorPut(kNameRefused, "Hg Security WWN Item Error [%d][%d]", c, p);
            return kNameRefused;
        }
        // A name that fits equals a field whose bytes up to the name's NUL
        // are the name's.
        const std::size_t nickLength = std::strlen(nick);
        // Empty names are not compared, so any number of entries may have an empty name.
        for (int e = 0; nick[0] != '\0' && e < n; ++e) {
            if (nickLength < sizeof port.wwn[e].wname &&
                std::memcmp(port.wwn[e].wname, nick, nickLength + 1) == 0) {
                apiErrorPut(kNicknameTwice, "Already NickName Registered(NickName = '%s') [%d][%d]",
                            nick, c, p);
                return kNicknameTwice;
            }
        }
        copyText(entry.wname, nick);
        // HostGroupNumber
        if ((rc = getLine()) != 0)
            return rc;
        if (std::strcmp(itemName, kHostGroupNumber) != 0)
            return compareError(kHostGroupNumber);
        // An unset number stores hostflag 2 with group 0. A checked number stores hostflag 3 with
        // that group.
        if (std::strcmp(itemValue, kUnset) == 0) {
            entry.hostflag = 2;
            entry.hg_number = 0;
        } else {
            int number = -1;
            const int count = configscan::countNumbers(itemValue, &number, 1);
            if (count != 1) {
                apiErrorPut(kNumberError,
                            "Hg Security WWN Item Dummy Error(Hg Number), DummyCount = %d [%d][%d]",
                            count, c, p);
                return kNumberError;
            }
            if (number < 0 || number >= hgCount) {
                apiErrorPut(
                    kNumberError,
                    "Hg Security WWN Item Outside the effective range(HgNumber = %d), Range "
                    "= 0 - %d [%d][%d]",
                    number, hgCount - 1, c, p);
                return kNumberError;
            }
            // valid is set by importHGOption. So the port's host-group list must be read before
            // this list for a number to pass.
            if (hgList->ctl[c].port[p].hg[number].valid == 0) {
                apiErrorPut(
                    kWwnGroupUndefined,
                    "Hg Security WWN Item Error , HostGroup Undefined(HgNumber = %d) [%d][%d]",
                    number, c, p);
                return kWwnGroupUndefined;
            }
            entry.hostflag = 3;
            entry.hg_number = number;
        }
        ++n;
    }
    port.wwn_count = n;
    return 0;
}
