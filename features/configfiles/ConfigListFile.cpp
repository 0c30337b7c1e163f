// The host-connection-mode-2 rows of the configuration list and its value words.
#include "features/configfiles/ConfigListFile.h"

#include "core/foundation/Log.h"
#include "core/param/PageField.h"

namespace configlist {

namespace {

// These are the QV600 rows in writing order. Bits repeat only across words: 0x10000000 is "SPC-2
// Mode" in option2[1] but "Target Reset (Bus Device Reset) Mode" in option3. Every row writes 0
// for "OFF".
const Mode2RevisionRow kQV600Rows[] = {
    {"x6xA/R", "SPC-2 Mode", 0x10000000, 0, kOption2Word1},
    {"x6x7/A", "Same Node Name Mode", 0x08000000, 0, kOption2Word1},
    {"x6x5", "Tru Cluster Connection Mode", 0x04000000, 0, kOption2Word1},
    {"x6x5", "Path Switch Mode(Active/Passive Group)", 0x01000000, 0, kOption2Word1},
    {"x6x5", "Path Switch Mode(Active/Passive)", 0x00800000, 0, kOption2Word1},
    {"x6x5", "Path Switch Mode(Active/Active)", 0x00400000, 0, kOption2Word1},
    {"x6x5", "Port-ID No Report Mode", 0x00200000, 0, kOption2Word1},
    {"x6x5", "Port-ID Conversion Mode", 0x00100000, 0, kOption2Word1},
    {"x6x3/C", "No_RSV_Conf Mode", 0x00080000, 0, kOption2Word1},
    {"x6x0", "ftServer Connection Mode 2", 0x00020000, 0, kOption2Word1},
    {"x6x0", "SRC Read Command Reject Mode", 0x00010000, 0, kOption2Word1},
    {"x6x0", "UA(06/2A00) suppress Mode", 0x00000400, 0, kOption2Word1},
    {"x6x0", "KELVO Mode", 0x00000200, 0, kOption2Word1},
    {"x6x0", "CCHS Mode", 0x00000100, 0, kOption2Word1},
    {"x6x0", "HP Connection Mode 2", 0x00000040, 0, kOption2Word1},
    {"x6x0", "Product ID ZI400 Mode", 0x00000020, 0, kOption2Word1},
    {"x6x0", "NACA Mode", 0x00000008, 0, kOption2Word1},
    {"x6x0", "SUN Cluster Connection Mode", 0x00000004, 0, kOption2Word1},
    {"x6x0", "Persistent RSV Cluster Mode", 0x00000002, 0, kOption2Word1},
    {"x6x0", "Target Reset (Bus Device Reset) Mode", 0x10000000, 0, kOption3Word},
    {"x6x0", "Reserve Mode", 0x08000000, 0, kOption3Word},
    {"x6x0", "Logical Unit Reset Mode", 0x04000000, 0, kOption3Word},
    {"x6x0", "Third Party Process Logout Mode", 0x02000000, 0, kOption3Word},
};

// In every QV700 row the valid mask equals the on bit, so a row is written where the valid index
// marks the very bit it sets. "Reset Propagation Mode" is the only option3 row.
const Mode2MaskRow kQV700Rows[] = {
    {0x00000040, "HP-UX Mode", 0x00000040, 0, kOption2Word1},
    {0x00010000, "PSUE Read Reject Mode", 0x00010000, 0, kOption2Word1},
    {0x00000400, "UA(06/2A00) suppress Mode", 0x00000400, 0, kOption2Word1},
    {0x00000008, "NACA Mode", 0x00000008, 0, kOption2Word1},
    {0x00000200, "KELVO OFF Mode", 0x00000200, 0, kOption2Word1},
    {0x20000000, "Reset Propagation Mode", 0x20000000, 0, kOption3Word},
    {0x00000002, "Unique Reserve Mode 1", 0x00000002, 0, kOption2Word1},
    {0x01000000, "ASL Report Mode(Active/Passive Group)", 0x01000000, 0, kOption2Word1},
    {0x00800000, "ASL Report Mode(Active/Passive)", 0x00800000, 0, kOption2Word1},
    {0x00400000, "ASL Report Mode(Active/Active)", 0x00400000, 0, kOption2Word1},
    {0x00200000, "Port-ID No Report Mode", 0x00200000, 0, kOption2Word1},
    {0x00100000, "Port-ID Conversion Mode", 0x00100000, 0, kOption2Word1},
    {0x04000000, "Tru Cluster Mode", 0x04000000, 0, kOption2Word1},
    {0x00000004, "Product Serial Response Mode", 0x00000004, 0, kOption2Word1},
    {0x08000000, "Same Node Name Mode", 0x08000000, 0, kOption2Word1},
    {0x00000100, "CCHS Mode", 0x00000100, 0, kOption2Word1},
    {0x00080000, "No_RSV_Conf Mode", 0x00080000, 0, kOption2Word1},
    {0x00020000, "ftServer Connection Mode 2", 0x00020000, 0, kOption2Word1},
    {0x10000000, "SPC-2 Mode", 0x10000000, 0, kOption2Word1},
};

// One template serves the const and non-const overloads for both option and valid-index records.
// No row of either table uses kOption2Word0, and any other number gives null, so callers must
// check the result.
template <typename Word>
Word *wordOf(int word, Word *option2, Word *option3) {
    switch (word) {
        case kOption2Word0:
            return &option2[0];
        case kOption2Word1:
            return &option2[1];
        case kOption3Word:
            return option3;
        default:
            return nullptr;
    }
}

}  // namespace

// Only the four exact values match. 0 is "Standard Mode", and a combined value such as 0x1800
// gives "Unknown".
const char *mode1Word(int option) {
    for (const Mode1Word &w : kMode1Words) {
        if (w.option == option)
            return w.word;
    }
    return kUnknown;
}

namespace {

// The name field of the first of the first count entries whose ID is id, as
// its text within the field; "---" where no entry has it.
template <typename Entry, std::size_t N>
std::string listedName(const Entry *entries, int count, int capacity, int id, int Entry::*idField,
                       char (Entry::*nameField)[N]) {
    // Entries are scanned only up to boundedCount(count, capacity), never to the raw count.
    const int n = boundedCount(count, capacity);
    for (int i = 0; i < n; ++i) {
        if (entries[i].*idField == id) {
            const char(&name)[N] = entries[i].*nameField;
            // The name field need not be NUL-terminated. strnlen within N keeps the copy inside
            // the field, so a name filling all N bytes gives N characters.
            return std::string(name, strnlen(name, N));
        }
    }
    // An ID that no entry names is written as "---", which keptOnUnset later turns back into the
    // array's ID.
    return kUnset;
}

// The ID of the first of the first count entries whose name field holds
// value as its text.
template <typename Entry, std::size_t N>
bool listedId(const Entry *entries, int count, int capacity, const char *value, int Entry::*idField,
              char (Entry::*nameField)[N], int *id) {
    const int n = boundedCount(count, capacity);
    const std::size_t length = std::strlen(value);
    for (int i = 0; i < n; ++i) {
        const char(&name)[N] = entries[i].*nameField;
        // Lengths are compared first, so a prefix never matches: "HP" does not match "HP-UX"
        // because 2 differs from 5. A value longer than N can never match, since strnlen is at
        // most N.
        if (strnlen(name, N) == length && std::strncmp(name, value, N) == 0) {
            *id = entries[i].*idField;
            return true;
        }
    }
    return false;
}

}  // namespace

// readHostSystem walks these lines in this order and expects the list to hold them in the same
// order. Each name message takes the expected name and the name read, and each value message takes
// the value read.
const HostSystemLine kHostSystemLines[3] = {
    {kPlatformItem, kPlatform, "platform name error. expect = %s, recv = %s",
     "platform parameter error. recv=%s", &HGOptionInfo::platform_id},
    {kAlternatePathItem, kAlternatePath, "alternatepath name error. expect=%s, recv=%s",
     "alternatepath parameter error. recv=%s", &HGOptionInfo::alternate_path_id},
    {kFailoverItem, kFailover, "failover name error. expect=%s, recv=%s",
     "failover parameter error. recv=%s", &HGOptionInfo::failover_id},
};

// Each branch picks its list and count from ids through member pointers, so the search code in
// listedId is shared.
bool hostSystemId(const HGParameterID &ids, HostSystemItem item, const char *value, int *id) {
    switch (item) {
        case kPlatformItem:
            return listedId(ids.platform, ids.plat_id_count, QV_HGPARAM_IDS, value,
                            &PlatFormID::platform_id, &PlatFormID::platform_name, id);
        case kAlternatePathItem:
            return listedId(ids.alternatepath, ids.altpath_id_count, QV_HGPARAM_IDS, value,
                            &AlternatePathID::alternate_path_id,
                            &AlternatePathID::alternate_path_name, id);
        case kFailoverItem:
            return listedId(ids.failover, ids.fail_id_count, QV_HGPARAM_IDS, value,
                            &FailOverID::failover_id, &FailOverID::failover_name, id);
    }
    // Only a value outside the enum reaches here.
    return false;
}

// This is the inverse of hostSystemId, over the same bounded lists.
std::string hostSystemWord(const HGParameterID &ids, HostSystemItem item, int id) {
    switch (item) {
        case kPlatformItem:
            return listedName(ids.platform, ids.plat_id_count, QV_HGPARAM_IDS, id,
                              &PlatFormID::platform_id, &PlatFormID::platform_name);
        case kAlternatePathItem:
            return listedName(ids.alternatepath, ids.altpath_id_count, QV_HGPARAM_IDS, id,
                              &AlternatePathID::alternate_path_id,
                              &AlternatePathID::alternate_path_name);
        case kFailoverItem:
            return listedName(ids.failover, ids.fail_id_count, QV_HGPARAM_IDS, id,
                              &FailOverID::failover_id, &FailOverID::failover_name);
    }
    return kUnset;
}

// The held ID is kept only when value is exactly "---", the array holds the entry, and no listed
// entry names that ID, so "---" is accepted only where the writer would have put it. If held is 7
// and no entry has ID 7, "---" keeps 7. If an entry has ID 7, "---" is refused.
bool keptOnUnset(const HGParameterID &ids, HostSystemItem item, const char *value, const int *held,
                 int *out) {
    if (held == nullptr || std::strcmp(value, kUnset) != 0 ||
        hostSystemWord(ids, item, *held) != kUnset)
        return false;
    *out = *held;
    return true;
}

// The same rule applies for mode 1. If held is 0x1800, which has no word, "Unknown" keeps 0x1800.
// If held is 0, which is "Standard Mode", "Unknown" is refused.
bool keptOnUnknownMode1(const char *value, const int *held, int *out) {
    if (held == nullptr || std::strcmp(value, kUnknown) != 0 ||
        std::strcmp(mode1Word(*held), kUnknown) != 0)
        return false;
    *out = *held;
    return true;
}

int readHostSystem(const HGParameterID &ids, const std::function<int()> &next, const char *name,
                   const char *value, const char *end,
                   const std::function<int(const HGOptionInfo **)> &held, int code,
                   HGOptionInfo &out) {
    // name and value are the reader's buffers, so they are read only after each next() has
    // refilled them.
    const HGOptionInfo *options = nullptr;
    bool asked = false;
    // held is called at most once, on the first "---" that needs it. Until then options stays
    // null, and later "---" lines reuse the first answer.
    auto ask = [&]() {
        if (asked)
            return 0;
        asked = true;
        return held(&options);
    };
    int rc = 0;
    for (const HostSystemLine &item : kHostSystemLines) {
        if ((rc = next()) != 0)
            return rc;
        if (std::strcmp(name, item.name) != 0) {
            apiErrorPut(code, item.nameError, item.name, name);
            return code;
        }
        int id = 0;
        // A listed name wins before "---" is considered, so a listed value never calls held.
        const bool named = hostSystemId(ids, item.item, value, &id);
        if (!named && std::strcmp(value, kUnset) == 0 && (rc = ask()) != 0)
            return rc;
        // Where the array lacks the entry, options is null, keptOnUnset fails, and "---" is
        // reported as a value error.
        if (!named && !keptOnUnset(ids, item.item, value,
                                   options != nullptr ? &(options->*item.field) : nullptr, &id)) {
            apiErrorPut(code, item.valueError, value);
            return code;
        }
        // The ID goes into the HGOptionInfo field named by the line's member pointer.
        out.*item.field = id;
    }
    if ((rc = next()) != 0)
        return rc;
    if (std::strcmp(name, kAdditionalParameters) != 0) {
        apiErrorPut(code, "addparameters name error. expect=%s, recv=%s", kAdditionalParameters,
                    name);
        return code;
    }
    // Only the first boundedCount entries are searched, and each name is compared within its
    // field's size.
    const int specials = boundedCount(ids.special_id_count, QV_HGPARAM_SPECIALS);
    const std::size_t kNameSize = sizeof ids.specialmode[0].specialmode_name;
    // The loop ends only at the line named end, which stays current for the caller, or at an
    // error.
    for (;;) {
        if ((rc = next()) != 0)
            return rc;
        // The end name is checked before "---" and "None", so it ends the loop even if it matched
        // them.
        if (std::strcmp(name, end) == 0)
            return 0;
        // "---" ORs in the array's bits that no entry names: a held 0x30 with 0x10 listed adds
        // 0x20. Where the array lacks the entry, it adds nothing and is not an error.
        if (std::strcmp(name, kUnset) == 0) {
            if ((rc = ask()) != 0)
                return rc;
            if (options != nullptr)
                out.special_mode_id |= static_cast<int>(
                    unlistedSpecialBits(ids, static_cast<unsigned int>(options->special_mode_id)));
            continue;
        }
        if (std::strcmp(name, kNone) == 0)
            continue;
        // A name matches by length and then by strncmp within the field, as in listedId, and the
        // first match wins.
        const std::size_t length = std::strlen(name);
        int i = 0;
        while (i < specials &&
               !(strnlen(ids.specialmode[i].specialmode_name, kNameSize) == length &&
                 std::strncmp(ids.specialmode[i].specialmode_name, name, kNameSize) == 0))
            ++i;
        // A name that no special-mode entry has fails with the received name.
        if (i == specials) {
            apiErrorPut(code, "addparameters parameter error. recv=%s", name);
            return code;
        }
        // Bits are ORed in, so a repeated name changes nothing. out.special_mode_id is never
        // cleared here, so any bits out already held are kept.
        out.special_mode_id |= ids.specialmode[i].specialmode_id;
    }
}

// 1, 2 and 3 map to the three Authmethod words. Any other value, 0 included, gives "Unknown".
const char *authWord(int authmethod) {
    switch (authmethod) {
        case 1:
            return kChap;
        case 2:
            return kAuthNone;
        case 3:
            return kChapNone;
        default:
            return kUnknown;
    }
}

// The union of every listed ID is removed from special. With listed IDs 0x1 and 0x4, a special of
// 0x7 gives 0x2.
unsigned int unlistedSpecialBits(const HGParameterID &ids, unsigned int special) {
    const int specials = boundedCount(ids.special_id_count, QV_HGPARAM_SPECIALS);
    unsigned int named = 0;
    for (int i = 0; i < specials; ++i)
        named |= static_cast<unsigned int>(ids.specialmode[i].specialmode_id);
    return special & ~named;
}

// The count comes from the array's size, so it follows the rows as they stand.
Mode2Table<Mode2RevisionRow> qv600Mode2Rows() {
    return {kQV600Rows, sizeof kQV600Rows / sizeof kQV600Rows[0]};
}

Mode2Table<Mode2MaskRow> qv700Mode2Rows() {
    return {kQV700Rows, sizeof kQV700Rows / sizeof kQV700Rows[0]};
}

// The returned pointer points into the record itself, so writing through the non-const overload
// sets the option in place.
const int *mode2Word(const HGOptionInfo &info, int word) {
    return wordOf(word, info.option2, &info.option3);
}

int *mode2Word(HGOptionInfo &info, int word) {
    return wordOf(word, info.option2, &info.option3);
}

const int *mode2Word(const HGOptionValidIndex &index, int word) {
    return wordOf(word, index.option2_valid_index, &index.option3_valid_index);
}

}  // namespace configlist
