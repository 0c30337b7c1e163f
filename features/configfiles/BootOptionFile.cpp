// The boot-option list of the QV700 family: writer and reader.
#include "features/configfiles/BootOptionFile.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/admin/BootOptionConverter.h"
#include "features/common/ItemLine.h"

namespace {

const char kTitle[] = "Boot Option list.";
const char kSeparator[] = "---- Boot Options ----";
// The enum below indexes this list, so both must keep the same order; a null entry ends the list.
const char *const kStartup[] = {"System Startup Attribute", "Single Mode", "Dual Active Mode",
                                "Data Share Mode",          "Used",        "Not Used",
                                "Delay Planned Shutdown",   nullptr};
enum { kStartupLabel, kSingle, kDual, kShareLabel, kUsed, kNotUsed, kDelayLabel };
const char *const kOptions[] = {"Options", "Drive Detach Mode", nullptr};
const char *const kInquiry[] = {"INQUIRY Information",      "Vendor ID", "Product ID",
                                "ROM Microprogram Version", "RAM Microprogram Version",
                                nullptr};
const char kDashes[] = "---";
constexpr int kMaxDelay = 60;

// The INQUIRY texts: where the field lies, its width and its mask bit.
struct InquiryField {
    // Byte offset of the text inside BootOption, reached through a char pointer; bit is the mask
    // that must be set in both the support and the valid index.
    size_t offset;  // of the text in BootOption
    int width;
    unsigned long bit;
};

}  // namespace

// ---- Writer ----

BootOptionConstituteQV700 *BootOptionConstituteQV700::create() {
    auto *writer = new (std::nothrow) BootOptionConstituteQV700();
    null_check(writer);
    return writer;
}

// info stays null outside outputFile, which points it at a local record only while writing.
BootOptionConstituteQV700::BootOptionConstituteQV700()
    : offText("OFF"), onText("ON"), info(nullptr) {}

const char *BootOptionConstituteQV700::getBootOptionHeader() {
    return kTitle;
}

const char *BootOptionConstituteQV700::getBootOptionSeparator() {
    return kSeparator;
}

TextList BootOptionConstituteQV700::getStartupArray() {
    return kStartup;
}

TextList BootOptionConstituteQV700::getOptionArray() {
    return kOptions;
}

TextList BootOptionConstituteQV700::getInquiryArray() {
    return kInquiry;
}

int BootOptionConstituteQV700::outputHeader() {
    putLine2(0, getBootOptionHeader());
    putLine2(0, "");
    return 0;
}

int BootOptionConstituteQV700::outputStartup() {
    TextList s = getStartupArray();
    // startup_attr 0 prints Dual Active Mode and 1 Single Mode; any other value prints an empty
    // value.
    const char *startup = info->startup_attr == 0   ? s[kDual]
                          : info->startup_attr == 1 ? s[kSingle]
                                                    : "";
    putLine(0, s[kStartupLabel], startup);
    if ((info->valid_index & QV_BOOT_DATA_SHARE) != 0) {
        // In Single Mode the line shows "---", which importStartupAttrDataShareMode requires back.
        const char *share = info->startup_attr == 1 ? kDashes
                            : info->data_share == 1 ? s[kUsed]
                                                    : s[kNotUsed];
        putLine(2, s[kShareLabel], share);
    }
    // 16 bytes hold any int in decimal, sign included.
    char delay[16];
    std::snprintf(delay, sizeof delay, "%d", info->delay_time);
    putLine(0, s[kDelayLabel], delay);
    return 0;
}

int BootOptionConstituteQV700::outputOption() {
    TextList o = getOptionArray();
    putLine2(0, o[0]);
    // Only 1 prints ON; every other value prints OFF.
    putLine(2, o[1], info->drvdetachmode == 1 ? onText : offText);
    return 0;
}

int BootOptionConstituteQV700::outputInquiry() {
    TextList q = getInquiryArray();
    putLine2(0, q[0]);
    // The converter terminates each text within its field.
    putLine(2, q[1], info->vendor);
    putLine(2, q[2], info->product);
    putLine(2, q[3], info->rom_micro);
    putLine(2, q[4], info->ram_micro);
    return 0;
}

int BootOptionConstituteQV700::outputFile() {
    BootOption values;
    // The record is zeroed before the converter, in get mode, fills it through modeSense; a
    // non-zero result returns before any line is written.
    std::memset(&values, 0, sizeof values);
    std::unique_ptr<BootOptionConverter> converter(
        BootOptionConverter::create(unit, &values, BootOptionConverter::kModeGet));
    const int rc = unit->modeSense(converter.get(), -1);
    if (rc != 0)
        return rc;
    // info points at this local record only while the sections are written and is reset
    // afterwards, since values ends with the call. The sections follow the order the reader
    // expects; the title line comes from outputHeader, which this method does not call.
    info = &values;
    putLine2(0, getBootOptionSeparator());
    outputStartup();
    outputOption();
    outputInquiry();
    putLine2(0, "");
    info = nullptr;
    return 0;
}

// ---- Reader ----

BootOptionFileImportQV700 *BootOptionFileImportQV700::create() {
    auto *reader = new (std::nothrow) BootOptionFileImportQV700();
    null_check(reader);
    return reader;
}

int BootOptionFileImportQV700::getBootOptionData(Unit *target, const char *path,
                                                 BootOption *info) {
    if (target == nullptr || info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    unit = target;
    copyText(unitName, sizeof unitName, unit->getName());
    QVSessionInfo *session = unit->getSendQVSession();
    // The array's current boot options are read first: their support and valid bits gate every
    // import step and importInquiry keeps texts from this record. Each later step runs only after
    // the previous one returned 0, QV_TestBootOption checks the imported record last, and the
    // first non-zero code is returned.
    int rc = QV_GetBootOption(unitName, session, info);
    if (rc == 0)
        rc = openFile(path);
    if (rc == 0)
        rc = import(info);
    if (rc == 0)
        rc = QV_TestBootOption(unitName, session, info);
    return rc;
}

int BootOptionFileImportQV700::importHeadInfo() {
    return importListHead(kTitle);
}

int BootOptionFileImportQV700::import(BootOption *info) {
    int rc = importHeadInfo();
    if (rc == 0)
        rc = importBootOption(info);
    return rc;
}

bool BootOptionFileImportQV700::checkValid(const BootOption *info, unsigned long bits) const {
    // Both indexes pass through unsigned int so a negative value does not set bits above bit 31 of
    // unsigned long; every bit in bits must be present in both indexes.
    const unsigned long support = static_cast<unsigned int>(info->support_index);
    const unsigned long valid = static_cast<unsigned int>(info->valid_index);
    return (support & bits) == bits && (valid & bits) == bits;
}

int BootOptionFileImportQV700::importBootOption(BootOption *info) {
    int rc = getLine();
    if (rc != 0)
        return rc;
    // The first line after the title must be the separator the writer puts.
    if (std::strcmp(itemName, kSeparator) != 0)
        return kFileLineMismatch;
    rc = importSystemStartupAttribute(info);
    // Read only when the array marks data sharing valid, the same condition under which the writer
    // prints the line.
    if (rc == 0 && (info->valid_index & QV_BOOT_DATA_SHARE) != 0)
        rc = importStartupAttrDataShareMode(info);
    if (rc == 0)
        rc = importDelayTime(info);
    if (rc == 0)
        rc = importOption(info);
    if (rc == 0)
        rc = importInquiry(info);
    return rc;
}

int BootOptionFileImportQV700::importSystemStartupAttribute(BootOption *info) {
    // Reset first, so a refused line leaves 0 rather than the array's value.
    info->startup_attr = 0;
    if (!checkValid(info, QV_BOOT_STARTUP_ATTR))
        return kBootStartupMismatch;
    const int rc = getLine();
    if (rc != 0)
        return rc;
    static const char *const words[] = {kStartup[kSingle], kStartup[kDual], nullptr};
    // codes pair with words by position: Single Mode is 1, Dual Active Mode is 0.
    static const int codes[] = {1, 0};
    int value = 0;
    if (std::strcmp(itemName, kStartup[kStartupLabel]) != 0 ||
        !setParam(itemValue, words, codes, &value))
        return kBootStartupMismatch;
    // Single Mode is refused on a QV700H with an API error text, even though the line parsed.
    if (value == 1 && unit->isQV700H()) {
        apiErrorPut(kBootStartupMismatch, "%s", "Unsupported Configuration (Single Mode)");
        return kBootStartupMismatch;
    }
    info->startup_attr = value;
    return 0;
}

int BootOptionFileImportQV700::importStartupAttrDataShareMode(BootOption *info) {
    info->data_share = 0;
    if (!checkValid(info, QV_BOOT_DATA_SHARE))
        return kBootStartupMismatch;
    const int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kStartup[kShareLabel]) != 0)
        return kBootStartupMismatch;
    // Relies on importSystemStartupAttribute having run: in Single Mode the value must be exactly
    // "---" and data_share stays 0.
    if (info->startup_attr == 1)
        return std::strcmp(itemValue, kDashes) == 0 ? 0 : kBootStartupMismatch;
    static const char *const words[] = {kStartup[kNotUsed], kStartup[kUsed], nullptr};
    static const int codes[] = {0, 1};
    int value = 0;
    if (!setParam(itemValue, words, codes, &value))
        return kBootStartupMismatch;
    info->data_share = value;
    return 0;
}

int BootOptionFileImportQV700::importDelayTime(BootOption *info) {
    info->delay_time = 0;
    if (!checkValid(info, QV_BOOT_DELAY_TIME))
        return kBootDelayMismatch;
    const int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kStartup[kDelayLabel]) != 0)
        return kBootDelayMismatch;
    // A decimal number from the start of the value (what follows it is
    // ignored), 0 to 60: a sign, no digit or a larger value is refused, and
    // long digit runs stop counting before they could overflow.
    const char *p = itemValue;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return kBootDelayMismatch;
    // Example: "45" and "45s" both give 45; "61" is refused when the second digit makes 61; "-0"
    // gives 0 while "-5" is refused.
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > kMaxDelay)
            return kBootDelayMismatch;
    }
    if (negative && value != 0)
        return kBootDelayMismatch;
    info->delay_time = static_cast<int>(value);
    return 0;
}

int BootOptionFileImportQV700::importOption(BootOption *info) {
    info->drvdetachmode = 0;
    if (!checkValid(info, QV_BOOT_DRVDETACHMODE))
        return kBootOptionMismatch;
    // Two lines: the Options heading, then the Drive Detach Mode line with OFF (0) or ON (1).
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kOptions[0]) != 0)
        return kBootOptionMismatch;
    rc = getLine();
    if (rc != 0)
        return rc;
    static const char *const words[] = {"OFF", "ON", nullptr};
    static const int codes[] = {0, 1};
    int value = 0;
    if (std::strcmp(itemName, kOptions[1]) != 0 || !setParam(itemValue, words, codes, &value))
        return kBootOptionMismatch;
    info->drvdetachmode = value;
    return 0;
}

int BootOptionFileImportQV700::importInquiry(BootOption *info) {
    // Widths of 8, 16, 2 and 2 characters; each field must hold width + 1 bytes because a
    // terminator is written at index width.
    static const InquiryField fields[] = {{offsetof(BootOption, vendor), 8, QV_BOOT_VENDOR},
                                          {offsetof(BootOption, product), 16, QV_BOOT_PRODUCT},
                                          {offsetof(BootOption, rom_micro), 2, QV_BOOT_ROM_MICRO},
                                          {offsetof(BootOption, ram_micro), 2, QV_BOOT_RAM_MICRO}};
    char *const base = reinterpret_cast<char *>(info);
    // The array's texts (QV_GetBootOption filled the record): a value equal
    // to one as the line reader gives back what the writer put keeps it
    // byte for byte, blanks inside included.
    BootOption held;
    // Copied before the fields are blanked, so the array's texts survive for comparison.
    std::memcpy(&held, info, sizeof held);
    const char *const heldBase = reinterpret_cast<const char *>(&held);
    for (const InquiryField &f : fields) {
        char *text = base + f.offset;
        // Each field becomes width blanks and a NUL, so a shorter value copied in later is padded
        // with blanks.
        std::memset(text, ' ', static_cast<size_t>(f.width));
        text[f.width] = '\0';
    }
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kInquiry[0]) != 0)
        return kBootInquiryMismatch;
    for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i) {
        const InquiryField &f = fields[i];
        rc = getLine();
        if (rc != 0)
            return rc;
        if (!checkValid(info, f.bit) || std::strcmp(itemName, kInquiry[i + 1]) != 0)
            return kBootInquiryMismatch;
        const char *heldText = heldBase + f.offset;
        // The held text's length, at most the field width even when no terminator lies within the
        // field.
        const size_t n = strnlen(heldText, static_cast<size_t>(f.width));
        char asRead[kItemTextSize];
        // An empty value never takes this branch. When the held text, passed through valueAsRead
        // with the token cutter, equals the line's value, the held text is copied back and
        // terminated at its own length.
        if (itemValue[0] != '\0' && valueAsRead(*tokenCutter, heldText, n, asRead) &&
            std::strcmp(asRead, itemValue) == 0) {
            std::memcpy(base + f.offset, heldText, n);
            base[f.offset + n] = '\0';
            continue;
        }
        // One word of printable characters other than the blank, within the
        // field; an empty value keeps the blanks.
        const size_t length = std::strlen(itemValue);
        if (length > static_cast<size_t>(f.width))
            return kBootInquiryMismatch;
        for (size_t k = 0; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(itemValue[k]);
            if (c <= 0x20 || c > 0x7E)
                return kBootInquiryMismatch;
        }
        // No terminator is copied: the value overwrites the leading blanks and the NUL at width
        // stays. Example: vendor "ABC" leaves "ABC" followed by five blanks.
        std::memcpy(base + f.offset, itemValue, length);
    }
    return 0;
}
