// The word tables of the RAID-group/LU list.
#include "features/configfiles/RGListWords.h"

#include <cstdio>

#include "brelmox/text.h"

namespace rglist {

namespace {

// RE500 maps to column 0, QV600 to 1, and any other form, i.e. QV700, to 2 of each per-form table.
int column(Form form) {
    return form == Form::kRE500 ? 0 : form == Form::kQV600 ? 1 : 2;
}

}  // namespace

// Every word is three characters wide to fill the level column. Levels 0, 1, 5 and 129 have words
// in all forms; 3, 128 and 193 only in RE500; 6 only in QV700. Example: level 6 in the QV600 form
// gives "-  ".
const char *raidLevelWord(Form form, int level) {
    switch (level) {
        case 0:
            return "0  ";
        case 1:
            return "1  ";
        case 3:
            return form == Form::kRE500 ? "3  " : "-  ";
        case 5:
            return "5  ";
        case 6:
            return form == Form::kQV700 ? "6  " : "-  ";
        case 129:
            return "1+0";
        case 128:
            return form == Form::kRE500 ? "B  " : "-  ";
        case 193:
            return form == Form::kRE500 ? "C  " : "-  ";
        default:
            return "-  ";
    }
}

// Only 0 and 2 have their own words; every other code, negatives included, reads "Alarm".
const char *partsWord(int status) {
    switch (status) {
        case 0:
            return "Nothing";
        case 2:
            return "Normal";
        default:
            return "Alarm";
    }
}

const char *driveStatusWord(Form form, int driveState, int attribute) {
    // [form][index][0 data, 1 spare]
    static const char *const kWords[3][9][2] = {
        {{"Undefine", "Undefine"},
         {"", ""},
         {"Undefine", ""},
         {"Normal", ""},
         {"Undefine", "Recon."},
         {"Recon.", "Recon."},
         {"Standby", "Standby"},
         {"Detach", "Detach"},
         {"Detach", "Detach"}},
        {{"Undefine", "Undefine"},
         {"Standby", ""},
         {"Undefine", ""},
         {"Normal", ""},
         {"Undefine", "Recon."},
         {"Recon.", "Recon."},
         {"Standby", "Standby"},
         {"Detach", "Detach"},
         {"Detach", "Detach"}},
        {{"Undefined", "Undefined"},
         {"Standby", ""},
         {"Undefined", ""},
         {"Normal", ""},
         {"Undefined", "Reconst"},
         {"Reconst", "Reconst"},
         {"Standby", "Standby"},
         {"Detached", "Detached"},
         {"Detached", "Detached"}},
    };
    // States 2k and 2k+1 share a row: 14 and 15 both give row 7.
    const int index = driveState >> 1;
    // A negative state, or one of 18 and above (row beyond 8), has no row. Any attribute other
    // than 2 reads the data column.
    if (driveState < 0 || index > 8)
        return "Unknown";
    return kWords[column(form)][index][attribute == 2 ? 1 : 0];
}

// Linear search by exact code, then the form's column. Example: 2048 gives "500GB" in the QV700
// form but "--" in RE500 and QV600; an unlisted code gives "--".
const char *driveCapacityWord(Form form, int code) {
    struct Row {
        int code;
        const char *words[3];
    };
    static const Row kRows[] = {
        {1, {"9GB", "--", "--"}},         {2, {"18GB", "--", "--"}},
        {4, {"36GB", "36GB", "36GB"}},    {8, {"72GB", "72GB", "72GB"}},
        {16, {"180GB", "--", "--"}},      {32, {"--", "146GB", "146GB"}},
        {64, {"--", "288GB", "288GB"}},   {128, {"--", "160GB", "160GB"}},
        {256, {"--", "250GB", "250GB"}},  {512, {"--", "300GB", "300GB"}},
        {1024, {"--", "400GB", "400GB"}}, {2048, {"--", "--", "500GB"}},
    };
    for (const Row &r : kRows) {
        if (r.code == code)
            return r.words[column(form)];
    }
    return "--";
}

// Only type 2 departs from "FC": sub-code 1 gives "BD", any other sub-code "AT". Types 0 and 1
// both give "FC".
const char *qv600UnitTypeWord(unsigned int type, unsigned int subCode) {
    if (type == 2)
        return subCode == 1 ? "BD" : "AT";
    return "FC";
}

// Unlike the unit-type word, type 2 with a sub-code other than 0 or 1 gives "----".
const char *qv600DriveTypeWord(unsigned int type, unsigned int subCode) {
    if (type == 1)
        return "FC";
    if (type == 2 && subCode == 0)
        return "SATA";
    if (type == 2 && subCode == 1)
        return "BD";
    return "----";
}

// Here type 0 is "FC"; the drive and LU words below use 1 for "FC".
const char *qv700GroupTypeWord(unsigned int type) {
    return type == 0 ? "FC" : type == 1 ? "AT" : "--";
}

const char *qv700DriveTypeWord(unsigned int type) {
    return type == 1 ? "FC" : type == 2 ? "SATA" : "----";
}

const char *qv700LuTypeWord(unsigned int type) {
    return type == 1 ? "FC" : type == 2 ? "AT" : "--";
}

void cacheWords(Form form, const CacheStatus &slot, std::string *capacity, std::string *status) {
    // Condition 3 is decided before the module code is looked at, so an empty slot never reports a
    // bad code.
    if (slot.condition == 3) {
        *capacity = "None";
        *status = "Nothing";
        return;
    }
    static const char *const kRE500[] = {"8", "32", "64", "128", "256", "512", nullptr, "-- "};
    static const char *const kQV600[] = {nullptr, nullptr, nullptr, "128",
                                         "256",   "512",   "1024",  "-- "};
    const char *const *table = form == Form::kRE500 ? kRE500 : kQV600;
    // The module code indexes an eight-entry table; a null entry or a code outside 0 to 7 gives
    // "---" for both words. Example: code 3 gives "128" in both forms, code 6 is null for RE500
    // and "1024" for QV600.
    const char *word = slot.option >= 0 && slot.option <= 7 ? table[slot.option] : nullptr;
    if (word == nullptr) {
        *capacity = "---";
        *status = "---";
        return;
    }
    *capacity = word;
    // A condition without a word shows "---".
    *status = slot.condition == 0 ? "Normal" : slot.condition == 1 ? "Detached" : "---";
}

std::string freeCapacity(unsigned int high, unsigned int low) {
    char text[32];
    // With a zero high word the value fits in the low word and is printed right-aligned in 13
    // columns.
    if (high == 0) {
        std::snprintf(text, sizeof text, "%13lu", static_cast<unsigned long>(low));
    } else {
        const unsigned long long value =
            (static_cast<unsigned long long>(high) << 32) | static_cast<unsigned long long>(low);
        // The 64-bit value is split at one million into a 7-column head and a 6-digit zero-padded
        // tail. Example: high 1, low 0 gives 4294967296, printed as "   4294" and "967296".
        std::snprintf(text, sizeof text, "%7llu%06llu", value / 1000000ULL, value % 1000000ULL);
    }
    return text;
}

LuCapacity luCapacity(int blocks) {
    int unit = 0;
    unsigned int whole = 0;
    unsigned int tenths = 0;
    // The block count is reinterpreted as unsigned before conversion; whole, tenths and the unit
    // code come back through the pointers.
    QV_BlockToByte(0, 0, static_cast<unsigned int>(blocks), &unit, &whole, &tenths);
    return {whole, tenths, unit == QV_BLOCK_UNIT_MB ? "MB" : "GB"};
}

// ---- The drive and parts list ----

const char *partsWarningWord(int status) {
    // Codes 1 and 3 both read "Detached"; any code outside 0 to 6 also reads "Detached".
    static const char *const words[] = {"Nothing", "Detached", "Normal", "Detached",
                                        "---",     "---",      "Warning"};
    return status >= 0 && status <= 6 ? words[status] : "Detached";
}

const char *partsUnitTypeWord(int type) {
    return type == 1 ? "FC" : type == 2 ? "AT" : "--";
}

const char *partsControllerWord(unsigned char partnerCondition) {
    // Only the top three bits decide. Example: 0xB5 masks to 0xA0, giving "Normal"; any value
    // below 0x80 gives "------".
    switch (partnerCondition & 0xE0) {
        case 0x80:
        case 0xA0:
            return "Normal";
        case 0xC0:
            return "Reconst";
        case 0xE0:
            return "Detached";
        default:
            return "------";
    }
}

void partsCacheWords(const CacheStatus &slot, std::string *capacity, std::string *status) {
    // The status is set first; condition 3 sets both words and returns before the module code is
    // read.
    switch (slot.condition) {
        case 0:
            *status = "Normal";
            break;
        case 1:
            *status = "Detached";
            break;
        case 3:
            *capacity = "---";
            *status = "Nothing";
            return;
        default:
            *status = "---";
            break;
    }
    static const char *const sizes[] = {"128", "256", "512", "1024", "-- ", "2048"};
    // Codes 3 to 8 index the size table from 0, so 8 gives "2048" and 7 gives "-- "; any other
    // code overwrites the status set above with "---".
    if (slot.option >= 3 && slot.option <= 8) {
        *capacity = sizes[slot.option - 3];
    } else {
        *capacity = "---";
        *status = "---";
    }
}

const char *remotePathWord(int status) {
    static const char *const words[] = {"Undefined", "Normal", "Detached", "Diagnosing"};
    return status >= 0 && status <= 3 ? words[status] : "---";
}

const char *portName(int ctl, int port) {
    static const char *const names[] = {"0A", "0B", "0C", "0D", "1A", "1B", "1C", "1D"};
    // The index is formed first but used only once both parts are in range. Example: controller 1,
    // port 2 gives 6, "1C".
    const int i = ctl * 4 + port;
    return ctl >= 0 && ctl < 2 && port >= 0 && port < 4 ? names[i] : "--";
}

const char *cardTypeWord(int type) {
    static const char *const words[] = {"---", "Ethernet Card(1000BASE-T)",
                                        "Ethernet Card(1000BASE-SX)", "Fibre Channel Card",
                                        "PCI-Express Card"};
    // Types 1 to 4 have words; 0 and anything outside the table read "---".
    return type >= 0 && type <= 4 ? words[type] : "---";
}

const char *cardStateWord(int state) {
    static const char *const words[] = {"---", "---", "Normal", "Alarm", "---"};
    // Only states 2 and 3 have their own words.
    return state >= 0 && state <= 4 ? words[state] : "---";
}

}  // namespace rglist
