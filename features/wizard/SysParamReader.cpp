// The frame of the system-parameter list reader (both languages): the factory
// of the readers (ParamFileImport::create), the entry point, the common and
// controller sections, the closing FD-backup block, and the line steps the
// item readers share.
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/common/ParamFileImport.h"
#include "features/wizard/ParamFileImportJP.h"
#include "features/wizard/ParamFileImportQV600.h"
#include "features/wizard/ParamFileImportRE500.h"
#include "features/wizard/WizardParamAccess.h"

namespace {

// The most words one item offers.
constexpr size_t kMaxWords = 16;

// The FD-backup choice: "YES" stores 0x80 and "NO" stores 0 through the reader's word matching.
const SysChoice kYesNo[] = {{"YES", 0x80}, {"NO", 0}};

}  // namespace

// Chooses the reader class from the language and the unit's QV type. QV600 is tested before RE500,
// and both before the plain readers. A null unit counts as neither type, so English gets
// ParamFileImport and Japanese gets ParamFileImportJP. maxLU is copied from the unit, or is 0
// without one.
ParamFileImport *ParamFileImport::create(Unit *unit, int language) {
    ParamFileImport *reader = nullptr;
    const bool re500 = unit != nullptr && unit->getQVType() == QV_TYPE_RE500;
    const bool qv600 = unit != nullptr && unit->getQVType() == QV_TYPE_QV600;
    if (language == kSysParamEnglish && qv600)
        reader = new (std::nothrow) ParamFileImportQV600();
    else if (language == kSysParamJapanese && qv600)
        reader = new (std::nothrow) ParamFileImportJPQV600();
    else if (language == kSysParamEnglish && re500)
        reader = new (std::nothrow) ParamFileImportRE500();
    else if (language == kSysParamEnglish)
        reader = new (std::nothrow) ParamFileImport();
    else if (language == kSysParamJapanese && re500)
        reader = new (std::nothrow) ParamFileImportJPQV500();
    else if (language == kSysParamJapanese)
        reader = new (std::nothrow) ParamFileImportJP();
    // reader is still null here when the language equals neither constant or the nothrow
    // allocation failed.
    null_check(reader);
    reader->maxLU = unit != nullptr ? unit->getMaxLU() : 0;
    return reader;
}

// Caches the unit's facts in the fields the item readers use. A null unit changes only the pointer
// and leaves the cached fields as they were.
void ParamFileImport::useUnit(Unit *u) {
    unit = u;
    if (u == nullptr)
        return;
    copyText(unitName, sizeof unitName, u->getName());
    copyText(microRevision, sizeof microRevision, u->getMicro(-1));
    deviceType = u->getDeviceType();
    configure = u->getConfigure();
    fibreMode = u->isFibreMode() ? 1 : 0;
    // A configure value of 1 gives two controller sections for importIndividual; any other value
    // gives one.
    ctlCount = configure == 1 ? 2 : 1;
    maxPort = u->getMaxPort();
    // Clamped to 0..4 because readPortLines walks maxPort entries: a unit reporting 8 ports reads
    // 4 port lines.
    if (maxPort > 4)
        maxPort = 4;  // the record holds four ports
    if (maxPort < 0)
        maxPort = 0;
}

// Fills param through access.get with the cached unit name, micro revision and device type, then
// lets the file overwrite what it lists, then tests the result. The first nonzero code is returned
// at once, so a file that fails to open leaves param as access.get filled it. The UnitCondition
// argument is not used.
int ParamFileImport::getParamData(Unit *u, const char *path, WizardParam *param,
                                  UnitCondition *) {
    if (u == nullptr || param == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    useUnit(u);
    const WizardParamAccess access = wizardParamAccess();
    int rc = access.get(unitName, microRevision, deviceType, param);
    if (rc != 0)
        return rc;
    rc = openFile(path);
    if (rc != 0)
        return rc;
    rc = import(param);
    if (rc != 0)
        return rc;
    return access.test(unitName, param, microRevision, deviceType);
}

// ---- Line steps ----

bool ParamFileImport::nameIs(SysWord label, const char *suffix) const {
    // Matches when itemName equals the label text exactly, or, given a suffix, equals the label
    // text followed by exactly that suffix. For label text "ABC" and suffix "1", "ABC1" matches
    // while "ABC12" and "AB" do not.
    const char *t = text(label);
    if (strcmp(itemName, t) == 0)
        return true;
    if (suffix == nullptr)
        return false;
    const size_t n = strlen(t);
    return strncmp(itemName, t, n) == 0 && strcmp(itemName + n, suffix) == 0;
}

// A line held back by readOptionGroup is handed out once more without reading. lineHeld is cleared
// so the next call reads again.
int ParamFileImport::nextLine() {
    if (lineHeld) {
        lineHeld = 0;
        return 0;
    }
    return getLine();
}

int ParamFileImport::readTitle(SysWord label, const char *suffix, int code) {
    int rc = nextLine();
    if (rc != 0)
        return rc;
    // A read error wins over the mismatch code; the result is 0 only when the label matches.
    return nameIs(label, suffix) ? 0 : code;
}

// setParam receives the words' texts, ended by a null pointer, and a parallel array of codes. More
// than kMaxWords words are refused because both arrays are sized for that many.
bool ParamFileImport::chooseWord(const SysChoice *words, size_t count, int *out) {
    if (count > kMaxWords)
        return false;
    const char *list[kMaxWords + 1];
    int codes[kMaxWords];
    for (size_t i = 0; i < count; ++i) {
        list[i] = text(words[i].word);
        codes[i] = words[i].code;
    }
    list[count] = nullptr;
    return setParam(itemValue, list, codes, out);
}

int ParamFileImport::readChoice(SysWord label, const char *suffix, const SysChoice *words,
                                size_t count, int *out, int code) {
    int rc = nextLine();
    if (rc != 0)
        return rc;
    return chooseLine(label, suffix, words, count, out, code);
}

int ParamFileImport::chooseLine(SysWord label, const char *suffix, const SysChoice *words,
                                size_t count, int *out, int code) {
    if (!nameIs(label, suffix))
        return code;
    // A null word list marks an item whose value must be "---"; out is not touched then.
    if (words == nullptr)
        return strcmp(itemValue, "---") == 0 ? 0 : code;
    return chooseWord(words, count, out) ? 0 : code;
}

// Reads count lines, each naming a different label of the group in any order. With dashed, every
// value must be "---". Otherwise "ON" ORs that label's bit into *bits and "OFF" adds nothing, so
// the caller sets the starting bits.
int ParamFileImport::readOptionGroup(const SysWord *labels, const int *labelBits, int count,
                                     bool dashed, bool optionalLast, int *bits, int code) {
    bool seen[16] = {};
    if (count > 16)
        return code;
    for (int line = 0; line < count; ++line) {
        int rc = nextLine();
        if (rc != 0)
            return rc;
        int found = -1;
        for (int i = 0; i < count; ++i) {
            if (nameIs(labels[i], nullptr))
                found = i;
        }
        // For count 3 with optionalLast: lines naming labels 0 and 1, followed by an unknown line,
        // end the group with 0 and the unknown line held. It fails instead if label 2 was already
        // read.
        if (found < 0 && optionalLast && line == count - 1 && !seen[count - 1]) {
            // Every label but the optional last one was read: this line
            // belongs to the next reader.
            lineHeld = 1;
            return 0;
        }
        // An unknown label, or a label read twice, fails the group.
        if (found < 0 || seen[found])
            return code;
        seen[found] = true;
        if (dashed) {
            if (strcmp(itemValue, "---") != 0)
                return code;
        } else if (strcmp(itemValue, "ON") == 0) {
            *bits |= labelBits[found];
        } else if (strcmp(itemValue, "OFF") != 0) {
            return code;
        }
    }
    return 0;
}

// Reads one choice line per port, labelled by portName()[p], up to the clamped maxPort; out, when
// given, gets one entry per port.
int ParamFileImport::readPortLines(const SysChoice *words, size_t count, int *out, int code) {
    for (int p = 0; p < maxPort; ++p) {
        int rc = readChoice(portName()[p], nullptr, words, count, out != nullptr ? &out[p] : nullptr,
                            code);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// ---- Sections ----

int ParamFileImport::importCommon(WizardParam *param) {
    // The items are read in the file's order: the section line, the dual-configuration items,
    // drive capacity, options, mode items and INQUIRY items. Each step runs only while rc is 0, so
    // the first failing item's code is returned and later fields keep their values.
    getLine();
    if (!nameIs(SysText::CommonSection, nullptr))
        return kFileLineMismatch;
    WZDualConfig *dual = &param->dual_conf;
    int rc = importSystemStartupAttribute(dual);
    if (rc == 0)
        rc = importStartupAttrDefaultCtrl(dual);
    if (rc == 0)
        rc = importStartupAttrDataShareMode(dual);
    if (rc == 0)
        rc = importSpareDisk(dual);
    if (rc == 0)
        rc = importHostConnectionMode(dual);
    if (rc == 0)
        rc = importSerialNumber(dual);
    if (rc == 0)
        rc = importDriveCapacity(&param->drive_capacity);
    if (rc == 0)
        rc = importOption(&param->option);
    if (rc == 0)
        rc = importEnhancedOption(&param->e_option);
    WZModeParam *mode = &param->mode_param;
    if (rc == 0)
        rc = importDataStripingSize(mode);
    if (rc == 0)
        rc = importBuzzer(mode);
    if (rc == 0)
        rc = importLuSizeReport(mode);
    if (rc == 0)
        rc = importScsiResetLipMode(mode);
    if (rc == 0)
        rc = importProcessorFailures(mode);
    if (rc == 0)
        rc = importInquiry(&param->inquiry);
    if (rc == 0)
        rc = importCacheMode(&param->inquiry);
    return rc;
}

int ParamFileImport::importIndividual(WizardParam *param) {
    // currentCtl is set before the items are read so the item readers know which controller they
    // fill. At most two sections are read even if ctlCount were larger.
    const SysText sections[2] = {SysText::Ctl0Section, SysText::Ctl1Section};
    for (int c = 0; c < ctlCount && c < 2; ++c) {
        currentCtl = c;
        getLine();
        if (!nameIs(sections[c], nullptr))
            return kFileLineMismatch;
        int rc = importControllerItems(param, c);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// Each reader fills slot c of its array. Some blocks, such as rom_response and ctl_opt, are handed
// to several readers in a row, in the order their lines appear.
int ParamFileImport::importControllerItems(WizardParam *param, int c) {
    int rc = importTargetId(&param->target_id[c]);
    if (rc == 0)
        rc = importPortType(&param->port_type[c]);
    if (rc == 0)
        rc = importRomPseudoResponse(&param->rom_response[c]);
    if (rc == 0)
        rc = importSaveDataPointer(&param->rom_response[c]);
    if (rc == 0)
        rc = importControllerIdentifier(&param->ctl_opt[c]);
    if (rc == 0)
        rc = importRS232CErrorInformation(&param->ctl_opt[c]);
    if (rc == 0)
        rc = importWriteAndVerify(&param->ctl_opt[c]);
    if (rc == 0)
        rc = importLanConst(&param->lan_conf[c]);
    if (rc == 0)
        rc = importSyncControl(&param->sync_control[c]);
    return rc;
}

int ParamFileImport::checkFdBackUp(WizardParam *param) {
    // Preset to 0x80, the YES code, before anything is read.
    param->fd_backup = 0x80;
    // A read error where the section line belongs shows as the line's code,
    // as on every section line.
    getLine();
    if (!nameIs(SysText::ParameterSection, nullptr))
        return kFileLineMismatch;
    return readChoice(SysText::FdBackUp, nullptr, kYesNo, 2, &param->fd_backup, kFdBackUpMismatch);
}
