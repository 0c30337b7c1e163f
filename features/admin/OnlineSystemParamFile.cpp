// The online system-parameter list of the QV700 family: writer and reader.
#include "features/admin/OnlineSystemParamFile.h"

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/admin/OnlineSystemParamConverter.h"

namespace {

// The reader compares the whole first line of the file against this text.
const char kTitle[] = "System parameter list.";
const char kSystemSeparator[] = "---- System Parameter ----";
// The trailing null ends the list returned by getCTLSeparator. getControllerSeparator maps
// controller 0 to the first entry and any other number to the second.
const char *const kCtlSeparators[] = {"---- CTL0 Parameter ----", "---- CTL1 Parameter ----",
                                      nullptr};
// One shared text, so the drive-detach label in kOptions matches kSkipNames and isSkipParam.
const char kDriveDetach[] = "Drive Detach Mode";

// "Options" and the option labels, with each label's record bit.
const char *const kOptions[] = {"Options",
                                "Turbo LU Warning",
                                "Write Unique Response Mode",
                                "Auto Reconstruction Mode",
                                "Forced Write Through Mode",
                                "LU Ownership Change Disable Mode",
                                "Vantrel I/O Switch Mode",
                                "Synchronize Cache Execution Mode",
                                kDriveDetach,
                                nullptr};
// Counts the labels after "Options". kOptionBits[i] and the writer's field list belong to
// kOptions[i + 1], so all three must stay in the same order.
constexpr int kOptionCount = 8;
const int kOptionBits[kOptionCount] = {
    QV_OSP_HIT_GUARANTEE, QV_OSP_NX_CONNECT,   QV_OSP_AUTO_RECONST,   QV_OSP_FORCE_WRITE_THROUGH,
    QV_OSP_CHANGE_LU,     QV_OSP_VN_IO_SWITCH, QV_OSP_SYNC_CACHE_EXE, QV_OSP_DRV_DETACH};

// Index 1 reads back as no bit (shutdown_chk1 0) and index 2 as QV_OSP_SHUTDOWN_CHK1.
const char *const kModeParam[] = {"Operation if the Processor failures Occurs", "Reset the Fault",
                                  "Shutdown the System", nullptr};
const char *const kInquiry[] = {"Web Title", nullptr};
const char *const kControllerOption[] = {"Write & Verify Execution Mode", nullptr};
const char *const kSkipNames[] = {kDriveDetach, nullptr};

// The values of a switch item: "ON" stands for the item's bit, "OFF" for none.
const char *const kOnOff[] = {"ON", "OFF", nullptr};
// The writer prints exactly this many title bytes, and the reader rejects a longer title.
constexpr int kWebTitleMax = 32;

// Record fields by item bit.
struct BitField {
    int bit;
    char OnlineSystemParam::*field;
};
// setParam walks this table, so an item bit missing from it would set no field. shutdown_chk1
// appears here although it is not an option line.
const BitField kBitFields[] = {
    {QV_OSP_HIT_GUARANTEE, &OnlineSystemParam::hit_guarantee},
    {QV_OSP_NX_CONNECT, &OnlineSystemParam::nx_connect},
    {QV_OSP_AUTO_RECONST, &OnlineSystemParam::auto_reconst},
    {QV_OSP_FORCE_WRITE_THROUGH, &OnlineSystemParam::force_write_through},
    {QV_OSP_CHANGE_LU, &OnlineSystemParam::change_lu},
    {QV_OSP_SHUTDOWN_CHK1, &OnlineSystemParam::shutdown_chk1},
    {QV_OSP_VN_IO_SWITCH, &OnlineSystemParam::vn_io_switch},
    {QV_OSP_SYNC_CACHE_EXE, &OnlineSystemParam::sync_cache_exe},
    {QV_OSP_DRV_DETACH, &OnlineSystemParam::drv_detach},
};

// Records the code and message through apiErrorPut and hands back the same code.
int fail(int code, const char *message) {
    apiErrorPut(code, "%s", message);
    return code;
}

}  // namespace

// ---- Writer ----

OnlineSystemParamConstituteQV700 *OnlineSystemParamConstituteQV700::create() {
    auto *writer = new (std::nothrow) OnlineSystemParamConstituteQV700();
    null_check(writer);
    return writer;
}

// param stays null except while outputFile runs, and controllers is reset there from the unit.
OnlineSystemParamConstituteQV700::OnlineSystemParamConstituteQV700()
    : offText("OFF"), onText("ON"), controllers(1), param(nullptr) {}

int OnlineSystemParamConstituteQV700::outputHeader() {
    // The title line and a blank line come first; importHeadInfo expects the title.
    putLine2(0, kTitle);
    putLine2(0, "");
    return 0;
}

const char *OnlineSystemParamConstituteQV700::getOnlineParamSeparator() {
    return kSystemSeparator;
}

const char *OnlineSystemParamConstituteQV700::getControllerSeparator(int ctl) {
    return kCtlSeparators[ctl == 0 ? 0 : 1];
}

TextList OnlineSystemParamConstituteQV700::getOptionArray() {
    return kOptions;
}

TextList OnlineSystemParamConstituteQV700::getModeParamArray() {
    return kModeParam;
}

TextList OnlineSystemParamConstituteQV700::getInquiryArray() {
    return kInquiry;
}

TextList OnlineSystemParamConstituteQV700::getControllerOptionArray() {
    return kControllerOption;
}

void OnlineSystemParamConstituteQV700::outputOption() {
    TextList labels = getOptionArray();
    // Prints the "Options" heading, then one indented line per field below.
    putLine2(0, labels[0]);
    const char OnlineSystemParam::*const fields[kOptionCount] = {
        &OnlineSystemParam::hit_guarantee,  &OnlineSystemParam::nx_connect,
        &OnlineSystemParam::auto_reconst,   &OnlineSystemParam::force_write_through,
        &OnlineSystemParam::change_lu,      &OnlineSystemParam::vn_io_switch,
        &OnlineSystemParam::sync_cache_exe, &OnlineSystemParam::drv_detach};
    for (int i = 0; i < kOptionCount; ++i) {
        // The drive-detach line is left out when the microprogram lacks the function. The reader
        // skips the same label by the same check, so a written file reads back line for line.
        if (fields[i] == &OnlineSystemParam::drv_detach && revCheck_DriveDetach(unit, false) != 0)
            continue;
        putLine(2, labels[i + 1], onOff(param->*fields[i]));
    }
}

void OnlineSystemParamConstituteQV700::outputModeParam() {
    TextList texts = getModeParamArray();
    // shutdown_chk1 of 1 prints "Shutdown the System"; any other value prints "Reset the Fault".
    putLine(0, texts[0], param->shutdown_chk1 == 1 ? texts[2] : texts[1]);
}

void OnlineSystemParamConstituteQV700::outputInquiry() {
    // The title field may be full (32 characters, no terminator).
    char title[sizeof param->web_title];
    // Copies exactly 32 bytes and terminates at index 32, so a full title still prints as text.
    std::memcpy(title, param->web_title, kWebTitleMax);
    title[kWebTitleMax] = '\0';
    putLine4(0, getInquiryArray()[0], title, 1);
}

void OnlineSystemParamConstituteQV700::outputControllerOption(int ctl) {
    putLine2(0, getControllerSeparator(ctl));
    // Write & verify runs (ON) when the record's write_verify is 0.
    putLine(0, getControllerOptionArray()[0], param->ctl[ctl].write_verify == 1 ? offText : onText);
}

// Senses the array into a local record and points param at it for the output helpers. It then
// writes the separator, options, processor-failure mode, web title and one section per controller,
// followed by a blank line. A failed sense returns its code before anything is written.
int OnlineSystemParamConstituteQV700::outputFile() {
    OnlineSystemParam values;
    std::memset(&values, 0, sizeof values);
    // Configuration 1 means two controllers; any other value means one.
    controllers = unit->getConfigure() == 1 ? 2 : 1;
    std::unique_ptr<OnlineSystemParamConverter> converter(
        OnlineSystemParamConverter::create(unit, &values));
    const int rc = unit->modeSense(converter.get(), -1);
    if (rc != 0)
        return rc;
    param = &values;
    putLine2(0, getOnlineParamSeparator());
    outputOption();
    outputModeParam();
    outputInquiry();
    for (int ctl = 0; ctl < controllers; ++ctl)
        outputControllerOption(ctl);
    putLine2(0, "");
    // param pointed at the local record, so it is cleared before the record goes out of scope.
    param = nullptr;
    return 0;
}

// ---- Reader ----

OnlineSystemParamFileImportQV700 *OnlineSystemParamFileImportQV700::create() {
    auto *reader = new (std::nothrow) OnlineSystemParamFileImportQV700();
    null_check(reader);
    return reader;
}

// Checks the arguments, opens the file and checks the unit's condition against it. It then reads
// the array's current parameters into info, and only afterwards overlays the file's values through
// import.
int OnlineSystemParamFileImportQV700::getParamData(Unit *target, const char *path,
                                                   OnlineSystemParam *info,
                                                   UnitCondition *condition) {
    if (target == nullptr || info == nullptr || condition == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    unit = target;
    int rc = openFile(path);
    if (rc == 0)
        rc = checkUnitConfig(condition);  // leaves the file at its start
    if (rc != 0)
        return rc;
    copyText(unitName, sizeof unitName, unit->getName());
    configure = unit->getConfigure();
    fibreMode = unit->isFibreMode() ? 1 : 0;
    // This read supplies the support and valid index words that every checkValid below relies on.
    // It also fills the fields the file does not change.
    rc = QV_GetOnlineSystemParam(unitName, unit->getSendQVSession(), info);
    if (rc != 0)
        return rc;
    // Bounds the number of controller sections importIndividual expects.
    ctlCount = configure == 1 ? 2 : 1;
    return import(info);
}

int OnlineSystemParamFileImportQV700::importHeadInfo() {
    // The result of getLine is not checked; a missing line shows up as a failed comparison.
    getLine();
    if (std::strcmp(itemName, kTitle) != 0) {
        fail(kFileLineMismatch, "There is no header.");
        apiTraceOut("item_name = %s", itemName);
        return kFileLineMismatch;
    }
    static const char *const names[] = {"QV Name", "Date", "Micro Program Revision",
                                        "Array Unit Type", "Serial Number"};
    for (const char *name : names) {
        getLine();
        char line[kItemTextSize];
        // Keeps the raw line, so a line that splitHeadLine leaves unchanged can be told apart from
        // a split one.
        std::memcpy(line, itemName, sizeof line);
        splitHeadLine();
        if (std::strcmp(itemName, line) == 0 && std::strcmp(itemName, name) != 0) {
            // No ':' on the line (or no line at all).
            fail(kFileLineMismatch, "Header Error.");
            apiTraceOut("name_string = %s, tmp_string = %s", name, line);
            return kFileLineMismatch;
        }
        // The five header names must appear in exactly this order.
        if (std::strcmp(itemName, name) != 0) {
            fail(kFileLineMismatch, "Header Error.");
            apiTraceOut("read string = %s, item_name_string = %s", itemName, name);
            return kFileLineMismatch;
        }
    }
    return 0;
}

TextList OnlineSystemParamFileImportQV700::getSkipItemName() {
    return kSkipNames;
}

TextList OnlineSystemParamFileImportQV700::getCTLSeparator() {
    return kCtlSeparators;
}

// Header, common section and controller sections in the file's order; the first nonzero code stops
// the import.
int OnlineSystemParamFileImportQV700::import(OnlineSystemParam *info) {
    int rc = importHeadInfo();
    if (rc == 0)
        rc = importCommon(info);
    if (rc == 0)
        rc = importIndividual(info);
    return rc;
}

int OnlineSystemParamFileImportQV700::importCommon(OnlineSystemParam *info) {
    const int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kSystemSeparator) != 0) {
        fail(kFileLineMismatch, "Separator Error.");
        apiTraceOut("Separator = %s Reading separator = %s", kSystemSeparator, itemName);
        return kFileLineMismatch;
    }
    // Options, processor failure mode and web title must follow the separator in this order, each
    // stopping the chain on failure.
    int result = importEnhancedOption(info);
    if (result == 0)
        result = importProcessorFailures(info);
    if (result == 0)
        result = importWebTitle(info);
    return result;
}

// Reads one line per option label in table order, skipping drive detach when the unit lacks it.
// lineHeld marks a line already read but not consumed, which the next item, or
// importProcessorFailures, then uses instead of reading. Example: an optional label the file
// leaves out sets its field to 0, and the line read becomes the processor-failure line.
int OnlineSystemParamFileImportQV700::importEnhancedOption(OnlineSystemParam *info) {
    constexpr int kBadOption = 1297;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kOptions[0]) != 0) {
        fail(kBadOption, "There is no title.");
        apiTraceOut("title = %s", itemName);
        return kBadOption;
    }
    lineHeld = 0;
    int items = 0;
    for (int i = 0; i < kOptionCount; ++i) {
        const char *label = kOptions[i + 1];
        if (isSkipParam(label))
            continue;
        const int bit = kOptionBits[i];
        // The bit is collected even for an item left out, so the support check below covers it
        // too.
        items |= bit;
        if (lineHeld == 0) {
            rc = getLine();
            if (rc != 0)
                return rc;
        }
        lineHeld = 0;
        if (std::strcmp(itemName, label) == 0) {
            // Paired with kOnOff: "ON" yields the item's bit and "OFF" yields 0.
            const int codes[] = {bit, 0};
            int value = 0;
            if (!setBitParam(itemValue, kOnOff, codes, &value)) {
                fail(kBadOption, "A parameter is inaccurate.");
                apiTraceOut("read item parameter= %s", itemValue);
                return kBadOption;
            }
            setParam(info, &bit, &value);
        } else if (skipItemNameString3(label) != 0) {
            // An optional item left out is off; the line read is the next item's.
            const int value = 0;
            setParam(info, &bit, &value);
            lineHeld = 1;
        } else {
            fail(kBadOption, "A parameter is inaccurate.");
            apiTraceOut("read item = %s, table string = %s", itemName, label);
            return kBadOption;
        }
    }
    // All collected items are checked at once after the record has been changed. A failure returns
    // an error but leaves the changed fields in place.
    if (checkValid(info, items) != 0)
        return notSupported(kBadOption, info->support_index, info->valid_index, items);
    return 0;
}

int OnlineSystemParamFileImportQV700::importProcessorFailures(OnlineSystemParam *info) {
    constexpr int kBadProcessor = 1035;
    // Uses the line held over from the options when one was left unconsumed.
    if (lineHeld == 0) {
        const int rc = getLine();
        if (rc != 0)
            return rc;
    }
    lineHeld = 0;
    // "Reset the Fault" yields 0 and "Shutdown the System" yields the shutdown bit.
    const int codes[] = {0, QV_OSP_SHUTDOWN_CHK1};
    int value = 0;
    if (std::strcmp(itemName, kModeParam[0]) != 0 ||
        !setBitParam(itemValue, kModeParam + 1, codes, &value)) {
        fail(kBadProcessor, "Processor Failures parameter error.");
        apiTraceOut("param name = %s, parameter = %s", itemName, itemValue);
        return kBadProcessor;
    }
    const int item = QV_OSP_SHUTDOWN_CHK1;
    // Checked before setParam, so an unsupported item leaves shutdown_chk1 unchanged.
    if (checkValid(info, item) != 0)
        return notSupported(kBadProcessor, info->support_index, info->valid_index, item);
    setParam(info, &item, &value);
    return 0;
}

int OnlineSystemParamFileImportQV700::importWebTitle(OnlineSystemParam *info) {
    constexpr int kBadTitle = 1053;
    // Cleared first, so a shorter or empty title leaves no bytes of the sensed title behind.
    std::memset(info->web_title, 0, sizeof info->web_title);
    const int rc = getLine();
    bool ok = rc == 0 && std::strcmp(itemName, kInquiry[0]) == 0;
    const size_t length = ok ? std::strlen(itemValue) : 0;
    ok = ok && length <= static_cast<size_t>(kWebTitleMax);
    for (size_t i = 0; ok && i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(itemValue[i]);
        // Only printable ASCII from space to tilde passes; the same test also rejects any line
        // whose name is not "Web Title".
        ok = c >= 0x20 && c <= 0x7E;
    }
    if (!ok) {
        fail(kBadTitle, "Web Title parameter error.");
        apiTraceOut("param name = %s, parameter = %s", itemName, itemValue);
        return kBadTitle;
    }
    // An empty title leaves the field all zero and skips the support check.
    if (length == 0)
        return 0;  // an empty title needs no support
    std::memcpy(info->web_title, itemValue, length);
    // The title is copied before the check, so an unsupported title remains in the record even
    // though an error is returned.
    if (checkValid(info, QV_OSP_WEB_TITLE) != 0)
        return notSupported(kBadTitle, info->support_index, info->valid_index, QV_OSP_WEB_TITLE);
    return 0;
}

int OnlineSystemParamFileImportQV700::importIndividual(OnlineSystemParam *info) {
    // The bound of 2 keeps ctl within the record's ctl array even if ctlCount were larger.
    for (int ctl = 0; ctl < ctlCount && ctl < 2; ++ctl) {
        const int rc = getLine();
        if (rc != 0)
            return rc;
        if (std::strcmp(itemName, kCtlSeparators[ctl]) != 0) {
            fail(kFileLineMismatch, "Separator Error.");
            apiTraceOut("Separator = %s Reading sparator = %s", kCtlSeparators[ctl], itemName);
            return kFileLineMismatch;
        }
        // Records which controller section is being read.
        currentCtl = ctl;
        const int result = importWriteAndVerify(info, ctl);
        if (result != 0)
            return result;
    }
    return 0;
}

int OnlineSystemParamFileImportQV700::importWriteAndVerify(OnlineSystemParam *info, int ctl) {
    constexpr int kBadWriteVerify = 1044;
    const int rc = getLine();
    if (rc != 0)
        return rc;
    // "ON" yields the write-verify bit and "OFF" yields 0.
    const int codes[] = {QV_OSP_CTL_WRITE_VERIFY, 0};
    int on = 0;
    if (std::strcmp(itemName, kControllerOption[0]) != 0 ||
        !setBitParam(itemValue, kOnOff, codes, &on)) {
        fail(kBadWriteVerify, "Write & Verify parameter error.");
        apiTraceOut("param name = %s, parameter = %s", itemName, itemValue);
        return kBadWriteVerify;
    }
    SystemParamCtl &c = info->ctl[ctl];
    const int item = QV_OSP_CTL_WRITE_VERIFY;
    // Uses the controller's own index words from the sensed record, not the record-wide ones.
    if ((c.support_index & item) != item || (c.valid_index & item) != item)
        return notSupported(kBadWriteVerify, c.support_index, c.valid_index, item);
    // Inverted to match the writer: "ON" stores write_verify 0 and "OFF" stores 1.
    c.write_verify = on != 0 ? 0 : 1;
    return 0;
}

void OnlineSystemParamFileImportQV700::setParam(OnlineSystemParam *info, const int *item,
                                                const int *value) {
    // The item counts as on only when value holds all its bits. Every field whose bit is in item
    // is then set. Example: item and value both QV_OSP_NX_CONNECT set nx_connect to 1.
    const bool on = (*item & *value) == *item;
    for (const BitField &b : kBitFields) {
        if ((*item & b.bit) != 0)
            info->*b.field = on ? 1 : 0;
    }
}

int OnlineSystemParamFileImportQV700::checkValid(OnlineSystemParam *info, int bits) {
    // Returns 0 only when both index words contain every requested bit, else 1.
    return (info->support_index & bits) == bits && (info->valid_index & bits) == bits ? 0 : 1;
}

bool OnlineSystemParamFileImportQV700::isSkipParam(const char *label) {
    // Matches the writer's rule, so only the drive-detach label is ever skipped, and only on a
    // unit without the function.
    return std::strcmp(label, kDriveDetach) == 0 && revCheck_DriveDetach(unit, false) != 0;
}

// Logs the index words and requested bits in hex next to the error, then returns the caller's
// code.
int OnlineSystemParamFileImportQV700::notSupported(int code, int support, int valid, int bits) {
    fail(code, "The parameter is not supported.");
    apiTraceOut("support_index = %x, valid_index = %x, item_index = %x", support, valid, bits);
    return code;
}
