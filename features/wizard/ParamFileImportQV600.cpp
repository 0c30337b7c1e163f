// The QV600 system-parameter list reader (ParamFileImportQV600.h).
#include "features/wizard/ParamFileImportQV600.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/wizard/WizardParamAccess.h"

namespace {

// The entry count of a choice table, passed beside it to readChoice and chooseLine.
template <size_t N>
constexpr size_t countOf(const SysChoice (&)[N]) {
    return N;
}

// Returned when the delay line or the web-title block is missing, since this form requires both.
constexpr int kWebTitleMismatch = 1053;
constexpr int kDelayMismatch = 1054;

// Each choice pairs a label with the value stored for it: "Ctl1" stores 1, Used stores 8, and
// Shutdown the system stores 0x80.
const SysChoice kDefaultCtl[] = {{"Ctl0", 0}, {"Ctl1", 1}};
const SysChoice kDataShare[] = {{SysText::Used, 8}, {SysText::NotUsed, 0}};
const SysChoice kFailures[] = {{SysText::ResetAFault, 0}, {SysText::ShutdownTheSystem, 0x80}};

// Option 2: the three labels and their bits; "Report status" is not in the
// H and AT lists.
const SysWord kOption2[] = {SysText::ProcomMode, SysText::ReportStatus, SysText::TurboLuWarning};
// These bits run parallel to kOption2: ProcomMode 0x1000, ReportStatus 0x0800, TurboLuWarning
// 0x0200. The H and AT lists keep the same bits for their two labels.
const int kOption2Bits[] = {0x1000, 0x0800, 0x0200};
const SysWord kOption2HAT[] = {SysText::ProcomMode, SysText::TurboLuWarning};
const int kOption2HATBits[] = {0x1000, 0x0200};

// The later option-2 items: the revision below which the file leaves the
// item out, and whether a file of a later revision may still lack it.
struct LaterItem {
    SysText label;
    int bit;
    const char *below;
    bool mayBeAbsent;
};
// Items are read in this order. An item with a revision is read only from that revision on, and
// only such items may be missing from a file of a later revision.
constexpr LaterItem kLaterItems[] = {
    {SysText::NxMode, 0x8000, nullptr, false},
    {SysText::AutoReconstructionMode, 0x4000, nullptr, false},
    {SysText::ForcedWriteThroughMode, 0x2000, nullptr, false},
    {SysText::ChangingLuMode1, 0x1000, nullptr, false},
    {SysText::MultipleStreamMode, 0x0800, nullptr, false},
    {SysText::MultipleStreamWrite, 0x0400, "0601/M", true},
    {SysText::MultipleStreamRead, 0x0200, "0601/M", true},
    {SysText::HighSpeedSeqWrite, 0x0080, "x6x7/A", true},
    {SysText::VantrelIoSwitch, 0x0040, "x6x8", true},
    {SysText::SyncCacheAllMode, 0x0020, "x658", true},
    {SysText::SyncCacheInvalidMode, 0x0010, "x658", true},
};
constexpr int kLaterCount = sizeof kLaterItems / sizeof kLaterItems[0];
// The items from index 5 on, MultipleStreamWrite onward, are the ones that may be absent, so
// kSkipCount is 11 - 5 = 6.
constexpr int kFirstAbsentItem = 5;
constexpr int kSkipCount = kLaterCount - kFirstAbsentItem;

// A null-terminated list of texts of the table in one language.
template <int N>
struct TextsIn {
    // Each id is looked up once in the given language, and the extra slot holds nullptr to end the
    // list.
    TextsIn(const SysText (&ids)[N], int language) {
        for (int i = 0; i < N; ++i)
            names[i] = sysParamText(ids[i], language);
        names[N] = nullptr;
    }
    const char *names[N + 1];
};

const SysText kSeparators[] = {SysText::Ctl0Section, SysText::Ctl1Section};
const SysText kDefCtlHeader[] = {SysText::DefaultController};

constexpr SysText skipId(int i) {
    return kLaterItems[kFirstAbsentItem + i].label;
}
// The six labels of kLaterItems from index 5 on, in order, matching kSkipCount.
constexpr SysText kSkipIds[kSkipCount] = {skipId(0), skipId(1), skipId(2),
                                      skipId(3), skipId(4), skipId(5)};


}  // namespace

// Without a unit the plain QV600 form is assumed; H and AT units read the shorter option list and
// no RS-232C item.
bool ParamFileImportQV600::plainModel() const {
    return unit == nullptr || (!unit->isQV600H() && !unit->isQV600AT());
}

TextList ParamFileImportQV600::getCTLSeparator() {
    // Both lists are built once, on the first call, and the reader's language picks which one is
    // returned.
    static const TextsIn<2> english(kSeparators, kSysParamEnglish);
    static const TextsIn<2> japanese(kSeparators, kSysParamJapanese);
    return textLanguage() == kSysParamJapanese ? japanese.names : english.names;
}

TextList ParamFileImportQV600::getDefCtlHeader() {
    static const TextsIn<1> english(kDefCtlHeader, kSysParamEnglish);
    static const TextsIn<1> japanese(kDefCtlHeader, kSysParamJapanese);
    return textLanguage() == kSysParamJapanese ? japanese.names : english.names;
}

TextList ParamFileImportQV600::getSkipItemNameEnhancedOption2() {
    static const TextsIn<kSkipCount> english(kSkipIds, kSysParamEnglish);
    static const TextsIn<kSkipCount> japanese(kSkipIds, kSysParamJapanese);
    return textLanguage() == kSysParamJapanese ? japanese.names : english.names;
}

// The record is first filled from the unit through access.get, then overwritten from the file by
// import, and then access.test checks the result; any nonzero code stops the chain.
int ParamFileImportQV600::getParamData(Unit *u, const char *path, WizardParam *param,
                                       UnitCondition *condition) {
    if (u == nullptr || param == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    useUnit(u);
    unitCondition = condition;
    // The file checked is the file imported: one open, rewound by the check.
    int rc = openFile(path);
    // A failed open skips the configuration check, and its code is returned.
    if (rc == 0)
        rc = checkUnitConfig(condition);
    if (rc != 0)
        return rc;
    const WizardParamAccess access = wizardParamAccess();
    rc = access.get(unitName, microRevision, deviceType, param);
    if (rc == 0)
        rc = import(param);
    if (rc != 0)
        return rc;
    return access.test(unitName, param, microRevision, deviceType);
}

// ---- Common section ----

int ParamFileImportQV600::importCommon(WizardParam *param) {
    getLine();
    if (!nameIs(SysText::CommonSection, nullptr))
        return kFileLineMismatch;
    // The header line is used up here, so the first item reads a fresh line.
    lineKept = 0;
    // Items run in file order, and the first nonzero code ends the section. A step that meets the
    // next item's line sets lineKept to 1 and leaves that line for the next step.
    WZDualConfig *dual = &param->dual_conf;
    int rc = importSystemStartupAttribute(dual);
    if (rc == 0)
        rc = importStartupAttrDefaultCtrl(dual);
    if (rc == 0)
        rc = importStartupAttrDataShareMode(dual);
    if (rc == 0)
        rc = importDelayTime(dual);
    if (rc == 0)
        rc = importAddBatUnit(dual);
    if (rc == 0)
        rc = importOption(&param->option);
    if (rc == 0)
        rc = importEnhancedOption(&param->e_option);
    if (rc == 0)
        rc = importEnhancedOption2(&param->e_option2);
    if (rc == 0)
        rc = importProcessorFailures(&param->mode_param);
    if (rc == 0)
        rc = importInquiry(&param->inquiry);
    if (rc == 0)
        rc = importWebTitle(&param->inquiry);
    return rc;
}

int ParamFileImportQV600::importSystemStartupAttribute(WZDualConfig *conf) {
    const int rc = ParamFileImportRE500::importSystemStartupAttribute(conf);
    // Only "Single Mode" gives 0, which a QV600H does not run in.
    if (rc == 0 && conf->startup_attr == 0 && unit != nullptr && unit->isQV600H())
        return kStartupMismatch;
    return rc;
}

int ParamFileImportQV600::importStartupAttrDefaultCtrl(WZDualConfig *conf) {
    // Every port is cleared first, so ports skipped below, or a file without the block, give
    // controller 0.
    for (int p = 0; p < maxPort; ++p)
        conf->port_d_ctl[p] = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (!nameIs(SysText::DefaultController, nullptr)) {
        if (!nameIs(SysText::DataShareMode, nullptr))
            return kStartupMismatch;
        lineKept = 1;  // no block: the line is the data-share line
        return 0;
    }
    // The Ctl0/Ctl1 choices are passed only when id_taking_over is 1 and startup_attr is 10;
    // otherwise readChoice gets a null table.
    const bool chosen = conf->id_taking_over == 1 && conf->startup_attr == 10;
    for (int p = 0; p < maxPort; ++p) {
        // Only ports available on controller 0 are read from the block.
        if (isAvailablePort(0, p, unit, unitCondition) != 1)
            continue;
        int ctl = 0;
        rc = readChoice(portName()[p], nullptr, chosen ? kDefaultCtl : nullptr,
                        countOf(kDefaultCtl), &ctl, kStartupMismatch);
        if (rc != 0)
            return rc;
        // The chosen controller, 0 or 1, is stored as a char for the port.
        conf->port_d_ctl[p] = static_cast<char>(ctl);
    }
    return 0;
}

int ParamFileImportQV600::importStartupAttrDataShareMode(WZDualConfig *conf) {
    conf->data_share = 0;
    const int rc = readKept();
    if (rc != 0)
        return rc;
    // Single mode (startup_attr 0) passes no table.
    return chooseLine(SysText::DataShareMode, nullptr,
                      conf->startup_attr != 0 ? kDataShare : nullptr, countOf(kDataShare),
                      &conf->data_share, kStartupMismatch);
}

int ParamFileImportQV600::importDelayTime(WZDualConfig *conf) {
    int rc = ParamFileImportRE500::importDelayTime(conf);
    if (rc == 0 && lineKept)
        return kDelayMismatch;  // the line is required in this form
    return rc;
}

int ParamFileImportQV600::importAddBatUnit(WZDualConfig *) {
    const int rc = getLine();
    if (rc != 0)
        return rc;
    // Only the label is checked. Any other line is kept for the option step that follows.
    lineKept = nameIs(SysText::AdditionalBatteryUnit, nullptr) ? 0 : 1;
    return 0;
}

int ParamFileImportQV600::importEnhancedOption(WZEnhancedOption *option) {
    option->common = 0;
    int rc = readTitle(SysText::Option2, "(ENHANCE OPTION)", kOption2Mismatch);
    if (rc != 0)
        return rc;
    // The plain QV600 form reads three labels; the H and AT forms read two, without Report status.
    if (plainModel())
        return readOptionGroup(kOption2, kOption2Bits, 3, false, false, &option->common,
                               kOption2Mismatch);
    return readOptionGroup(kOption2HAT, kOption2HATBits, 2, false, false, &option->common,
                           kOption2Mismatch);
}

int ParamFileImportQV600::importEnhancedOption2(WZEnhancedOption *option) {
    option->common = 0;
    option->fibre = 0;
    for (const LaterItem &item : kLaterItems) {
        // For example, a microRevision below "x658" skips both sync-cache items without reading a
        // line, so their bits stay 0.
        if (item.below != nullptr && Unit::versionCompare(microRevision, item.below) < 0)
            continue;
        int rc = readKept();
        if (rc != 0)
            return rc;
        // A missing item fails unless it may be absent and skipItemName finds it in the skip list.
        if (!nameIs(item.label, nullptr)) {
            if (!item.mayBeAbsent ||
                !skipItemName(text(item.label), getSkipItemNameEnhancedOption2()))
                return kOption2Mismatch;
            lineKept = 1;  // absent: the line belongs to the next item
            continue;
        }
        // Only ON or OFF is accepted. ON adds the item's bit; for example, AutoReconstructionMode
        // ON sets 0x4000 in common.
        if (strcmp(itemValue, "ON") == 0)
            option->common |= item.bit;
        else if (strcmp(itemValue, "OFF") != 0)
            return kOption2Mismatch;
    }
    return 0;
}

int ParamFileImportQV600::importProcessorFailures(WZModeParam *mode) {
    mode->failures = 0;
    const int rc = readKept();
    if (rc != 0)
        return rc;
    return chooseLine(SysText::ProcessorFailures, "(SYSTEM ERROR)", kFailures,
                      countOf(kFailures), &mode->failures, kFailuresMismatch);
}

int ParamFileImportQV600::importInquiry(WZInquiry *inquiry) {
    return readInquiry(inquiry, false);
}

int ParamFileImportQV600::importWebTitle(WZInquiry *inquiry) {
    // The title is cleared before the base reader fills it.
    memset(inquiry->web_title, 0, sizeof inquiry->web_title);
    const int rc = ParamFileImportRE500::importWebTitle(inquiry);
    if (rc == 0 && cacheModeLineNeeded == 0)
        return kWebTitleMismatch;  // the block is required in this form
    return rc;
}

// ---- Controller sections ----

int ParamFileImportQV600::importIndividual(WizardParam *param) {
    const SysText sections[2] = {SysText::Ctl0Section, SysText::Ctl1Section};
    // There are at most two sections, fewer when ctlCount is smaller, and each must open with its
    // own section label.
    for (int c = 0; c < ctlCount && c < 2; ++c) {
        currentCtl = c;
        getLine();
        if (!nameIs(sections[c], nullptr))
            return kFileLineMismatch;
        int rc = 0;
        // The RS-232C error item exists only in the plain QV600 form.
        if (plainModel())
            rc = importRS232CErrorInformation(&param->ctl_opt[c]);
        if (rc == 0)
            rc = importWriteAndVerify(&param->ctl_opt[c]);
        if (rc == 0)
            rc = importLanConst(&param->lan_conf[c]);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// This form has no FD-backup check, so it always returns 0.
int ParamFileImportQV600::checkFdBackUp(WizardParam *) {
    return 0;
}
