// The RE500 system-parameter list reader (ParamFileImportRE500.h).
#include "features/wizard/ParamFileImportRE500.h"

#include <cstdio>
#include <cstring>

#include "core/unit/Unit.h"
#include "features/wizard/SysParamValues.h"

namespace {

// Gives the element count of a SysChoice table at compile time, so each readChoice and chooseWord
// call passes the size of the table it names.
template <size_t N>
constexpr size_t countOf(const SysChoice (&)[N]) {
    return N;
}

// Return codes of the web-title and delay checks, separate from the shared mismatch codes the
// other steps return.
constexpr int kWebTitleMismatch = 1053;
constexpr int kDelayMismatch = 1054;
// The delay is accepted up to this value inclusive: "60" is kept, "61" returns kDelayMismatch.
constexpr int kDelayMax = 60;

// ---- Revision gates ----

enum class GateKind { From, Below, Equal, FourthAbove, FourthAtMost };

// One revision test per Re500Gate; kind selects which of revision or fourth the test reads, and
// the other field is left null or zero.
struct GateRow {
    Re500Gate gate;
    GateKind kind;
    const char *revision;  // From, Below, Equal
    char fourth;           // FourthAbove, FourthAtMost
};

// clang-format off
constexpr GateRow kGates[] = {
    {Re500Gate::DelayTime,          GateKind::From,         "0509",   0},
    {Re500Gate::EnhancedOption2,    GateKind::From,         "0507",   0},
    {Re500Gate::WebTitle,           GateKind::FourthAbove,  nullptr,  '2'},
    {Re500Gate::NxModeAbsent,       GateKind::Equal,        "0508",   0},
    {Re500Gate::AutoReconAbsent,    GateKind::Below,        "0509",   0},
    {Re500Gate::ForcedWriteAbsent,  GateKind::Below,        "0509",   0},
    {Re500Gate::ChangingLuAbsent,   GateKind::Below,        "050E/M", 0},
    {Re500Gate::MultiStreamAbsent,  GateKind::Below,        "050E/Q", 0},
    {Re500Gate::Raid3Absent,        GateKind::Below,        "0509",   0},
    {Re500Gate::KelvoPassOver,      GateKind::FourthAtMost, nullptr,  '2'},
    {Re500Gate::CchsPassOver,       GateKind::FourthAtMost, nullptr,  '2'},
    {Re500Gate::StdInquiryPassOver, GateKind::FourthAtMost, nullptr,  '6'},
    {Re500Gate::ProductIdPassOver,  GateKind::FourthAtMost, nullptr,  '6'},
    {Re500Gate::HbaWwnPassOver,     GateKind::FourthAtMost, nullptr,  '8'},
    {Re500Gate::NacaPassOver,       GateKind::FourthAtMost, nullptr,  0x40},
    {Re500Gate::SunClusterPassOver, GateKind::FourthAtMost, nullptr,  'A'},
    {Re500Gate::PersistentPassOver, GateKind::FourthAtMost, nullptr,  'D'},
    {Re500Gate::FtServer1PassOver,  GateKind::Below,        "050E/N", 0},
    {Re500Gate::FtServer2PassOver,  GateKind::Below,        "050E/N", 0},
    {Re500Gate::SrcPassOver,        GateKind::Below,        "050F",   0},
    {Re500Gate::Spc2PassOver,       GateKind::Below,        "050L/F", 0},
    {Re500Gate::LogoutPassOver,     GateKind::Below,        "0504",   0},
};
// clang-format on

constexpr bool gatesInOrder(size_t i) {
    // Walks the rows from i to Re500Gate::Count and holds only if each row's gate equals its
    // index, which lets re500Gate index kGates directly by the enum's value.
    return i == static_cast<size_t>(Re500Gate::Count) ||
           (static_cast<size_t>(kGates[i].gate) == i && gatesInOrder(i + 1));
}
// Together with the order check below, a gate added to the enum without a row, or a row out of
// place, stops the build.
static_assert(sizeof kGates / sizeof kGates[0] == static_cast<size_t>(Re500Gate::Count),
              "one row per gate");
static_assert(gatesInOrder(0), "gate rows in the order of Re500Gate");

// ---- Host connection modes ----

const SysChoice kConnectionModes[] = {
    {SysText::StandardMode, 0}, {SysText::OpenVmsMode, 1}, {SysText::TrespassMode, 4},
    {SysText::WolfpackMode, 2}, {SysText::Ibm7135Mode, 16}, {SysText::NcrMode, 24}};
// On fibre only the first four words (Standard through Wolfpack) are accepted; the IBM 7135 and
// NCR words count only on SCSI.
constexpr size_t kFibreConnectionModes = 4;

// Which interface makes a mode item's value the fixed "---" instead of ON or OFF.
enum class Dash { Never, OnFibre, OnScsi };

// The items of a host connection mode 2 block, in file order.
struct ModeItem {
    SysText label;
    // Set in the target word when the item reads ON; an OFF value leaves it clear.
    int bit;
    bool portOption;  // the bit goes to port_option[p].common, else port_cnnct_mode2
    Dash dash;        // where the value must be "---"
};
// clang-format off
const ModeItem kModeItems[] = {
    {SysText::VxVmDmpMode,          0x8000, false, Dash::Never},
    {SysText::OdeMapperMode,        0x2000, false, Dash::OnFibre},
    {SysText::HpConnectionMode,     0x1000, false, Dash::OnScsi},
    {SysText::ReportInquiry83H,     0x0800, false, Dash::Never},
    {SysText::UaSuppressMode,       0x0400, false, Dash::Never},
    {SysText::KelvoMode,            0x0200, false, Dash::Never},
    {SysText::CchsConvertMode,      0x0100, false, Dash::Never},
    {SysText::StdInquiryExpandMode, 0x0080, false, Dash::Never},
    {SysText::HpConnectionMode2,    0x0040, false, Dash::OnScsi},
    {SysText::ProductIdZi400Mode,   0x0020, false, Dash::Never},
    {SysText::HbaWwnReportMode,     0x0010, false, Dash::OnScsi},
    {SysText::NacaMode,             0x0008, false, Dash::OnScsi},
    {SysText::SunClusterMode,       0x0004, false, Dash::Never},
    {SysText::PersistentRsvMode,    0x0002, false, Dash::Never},
    {SysText::FtServerMode1,        0x8000, true,  Dash::OnScsi},
    {SysText::FtServerMode2,        0x4000, true,  Dash::OnScsi},
    {SysText::SrcReadRejectMode,    0x2000, true,  Dash::OnScsi},
    {SysText::Spc2Mode,             0x0001, false, Dash::Never},
};
// clang-format on
constexpr int kModeItemCount = sizeof kModeItems / sizeof kModeItems[0];

// The items that may be absent (the first is item 6), in list order.
constexpr int kFirstOptionalItem = 5;
// With eighteen mode items and the first optional one at index 5, thirteen labels (KelvoMode
// through Spc2Mode) make up the skip list.
constexpr int kSkipCount = kModeItemCount - kFirstOptionalItem;

// The pass-over tests, in the order they run after an accepted item: the
// item they pass over and the gate (hp2 marks the test of hp2_support).
struct PassOver {
    // The mode item that is stepped over when the test holds; it is matched against the next
    // expected item, not against the file.
    SysText item;
    Re500Gate gate;
    bool hp2;
};
// Scanned once after each accepted item: a row acts only when the next expected item is its item,
// so one sweep can step over a run of items whose rows follow one another here.
const PassOver kPassOvers[] = {
    {SysText::KelvoMode, Re500Gate::KelvoPassOver, false},
    {SysText::CchsConvertMode, Re500Gate::CchsPassOver, false},
    {SysText::HpConnectionMode2, Re500Gate::Count, true},
    {SysText::StdInquiryExpandMode, Re500Gate::StdInquiryPassOver, false},
    {SysText::ProductIdZi400Mode, Re500Gate::ProductIdPassOver, false},
    {SysText::HbaWwnReportMode, Re500Gate::HbaWwnPassOver, false},
    {SysText::NacaMode, Re500Gate::NacaPassOver, false},
    {SysText::SunClusterMode, Re500Gate::SunClusterPassOver, false},
    {SysText::PersistentRsvMode, Re500Gate::PersistentPassOver, false},
    {SysText::FtServerMode1, Re500Gate::FtServer1PassOver, false},
    {SysText::FtServerMode2, Re500Gate::FtServer2PassOver, false},
    {SysText::SrcReadRejectMode, Re500Gate::SrcPassOver, false},
    {SysText::Spc2Mode, Re500Gate::Spc2PassOver, false},
};

// The skip list of a language: the optional items' labels, null-terminated.
struct SkipList {
    // Builds the labels from kModeItems in the given language, starting at the first optional
    // item, so the list follows the mode block's file order.
    explicit SkipList(int language) {
        for (int i = 0; i < kSkipCount; ++i)
            names[i] = sysParamText(kModeItems[kFirstOptionalItem + i].label, language);
        // The null entry closes the list, so readers of names need no separate count.
        names[kSkipCount] = nullptr;
    }
    const char *names[kSkipCount + 1];
};

// ---- Options ----

const SysWord kOption1[] = {SysText::DriveDetachMode};
// Index-matched to kOption1: Drive Detach Mode ON sets 0x08 in option->common.
const int kOption1Bits[] = {0x08};
// The five Option 2 words in file order; kOption2Bits gives each one's bit by the same index.
const SysWord kOption2[] = {SysText::MultipathController, SysText::ProcomMode,
                            SysText::ReportStatus, SysText::MultipathArrayUnit,
                            SysText::TurboLuWarning};
const int kOption2Bits[] = {0x4000, 0x1000, 0x0800, 0x0400, 0x0200};

// An option-2 item that later revisions add; when its gate holds for the revision, the file lacks
// the line and the item is left out of the list read.
struct LaterOption {
    SysText label;
    int bit;
    Re500Gate absent;
};
const LaterOption kLaterOptions[] = {
    {SysText::NxMode, 0x8000, Re500Gate::NxModeAbsent},
    {SysText::AutoReconstructionMode, 0x4000, Re500Gate::AutoReconAbsent},
    {SysText::ForcedWriteThroughMode, 0x2000, Re500Gate::ForcedWriteAbsent},
    {SysText::ChangingLuMode1, 0x1000, Re500Gate::ChangingLuAbsent},
    {SysText::MultipleStreamMode, 0x0800, Re500Gate::MultiStreamAbsent},
};

// ---- Mode parameters, inquiry ----

const SysChoice kStriping[] = {{"16KB", 1}, {"32KB", 2}, {"64KB", 3}};
// Only these two words are set by the list; the sequential words are accepted in importCacheMode
// only when they match the array's held mode.
const SysChoice kCacheModes[] = {{SysText::AllOff, 0}, {SysText::RandomMode, 4}};
// ON stores 4 in link_separation, OFF stores 0; used only on fibre.
const SysChoice kLinkSeparation[] = {{"ON", 4}, {"OFF", 0}};
// Longest web title accepted, in characters, not counting a terminator.
constexpr size_t kWebTitleMax = 32;

// ---- Startup attribute ----

enum StartupWord { kSingle, kDualActive, kHotStandby };
// "---" maps to kNoTakeOver, meaning no ID take-over line value is given.
enum TakeOverWord { kUsed, kNotUsed, kNoTakeOver };
const SysChoice kStartupWords[] = {{SysText::SingleMode, kSingle},
                                   {SysText::DualActiveMode, kDualActive},
                                   {SysText::HotStandbyMode, kHotStandby}};
const SysChoice kTakeOverWords[] = {
    {SysText::Used, kUsed}, {SysText::NotUsed, kNotUsed}, {"---", kNoTakeOver}};
// One accepted pair of startup word and take-over word, with the startup_attr value it yields.
struct StartupPair {
    int attr;
    int takeOver;
    int idTakingOver;  // -1 any
    int startup;
};
// The first row matching attribute, take-over word and id_taking_over wins: Dual Active with Used
// needs id_taking_over 1 and gives 10, while Dual Active with "---" needs 0 and gives 8; a pair
// not listed, such as Single Mode with Used, returns kStartupMismatch.
const StartupPair kStartupPairs[] = {
    {kSingle, kNoTakeOver, -1, 0},    {kDualActive, kUsed, 1, 10},
    {kDualActive, kNotUsed, 1, 8},    {kDualActive, kNoTakeOver, 0, 8},
    {kHotStandby, kUsed, 1, 13},      {kHotStandby, kNotUsed, 1, 12},
    {kHotStandby, kNoTakeOver, 0, 12},
};
// Used stores 8 in data_share, Not Used 0.
const SysChoice kDataShare[] = {{SysText::Used, 8}, {SysText::NotUsed, 0}};

// ---- Controller items ----

struct PortOptionItem {
    SysText label;
    unsigned bit;
    // When true the value must be "---" on SCSI; on fibre ON and OFF are read as usual.
    bool dashOnScsi;
};
// The port option block in file order; each item is followed by one line per port, and ON ORs its
// bit into that port's option word.
const PortOptionItem kPortOptionItems[] = {
    {SysText::ResetLipSignal, 0x20000000u, false},
    {SysText::ResetLipProcess, 0x40000000u, false},
    {SysText::LipPortAllResetMode, 0x80000000u, true},
    {SysText::TargetResetMode, 0x10000000u, false},
    {SysText::ReserveMode, 0x08000000u, false},
    {SysText::LuResetMode, 0x04000000u, true},
    {SysText::ThirdPartyLogoutMode, 0x02000000u, true},
};
// Index of ThirdPartyLogoutMode, the last item and the only one that may be absent from the block.
constexpr int kLogoutItem = 6;

// Busy stores 0 and Not Ready 0x10 in the ROM response mode; on fibre the line must be "---".
const SysChoice kRomResponse[] = {{"Busy", 0}, {"Not Ready", 0x10}};
// Identifier handed to readControllerIdentifier for this family.
const char kDefaultIdentifier[] = "RE500-00";

// 0x0E has bits 1 to 3 set and 0x08 only bit 3, so the 40(80)MB/S row carries a narrower third
// field than the other rates.
constexpr unsigned kBoards123 = 0x0E;
constexpr unsigned kBoard3 = 0x08;
const ParamFileImport::RateWord kRates[] = {
    {"STANDARD", 0, kBoards123},    {"ASYNC", 0xFF, kBoards123},    {"5(10)MB/S", 50, kBoards123},
    {"10(20)MB/S", 25, kBoards123}, {"20(40)MB/S", 12, kBoards123}, {"40(80)MB/S", 10, kBoard3}};

}  // namespace

// Answers a gate for a revision string. An out-of-range gate or a null revision gives false, so
// callers treat an unknown revision as the gate not holding.
bool re500Gate(Re500Gate gate, const char *revision) {
    const size_t i = static_cast<size_t>(gate);
    if (i >= static_cast<size_t>(Re500Gate::Count) || revision == nullptr)
        return false;
    const GateRow &row = kGates[i];
    // The length is bounded to 16 so an unterminated string is not run past, and the
    // fourth-character kinds need at least four characters before reading revision[3].
    const size_t length = strnlen(revision, 16);
    switch (row.kind) {
        case GateKind::From:
            return Unit::versionCompare(revision, row.revision) >= 0;
        case GateKind::Below:
            return Unit::versionCompare(revision, row.revision) < 0;
        case GateKind::Equal:
            return Unit::versionCompare(revision, row.revision) == 0;
        case GateKind::FourthAbove:
            // Compares only characters: the second must be '5' and the fourth is compared by code.
            // For WebTitle, "0503" gives true ('3' > '2') and "0502" false.
            return length >= 4 && revision[1] == '5' && revision[3] > row.fourth;
        case GateKind::FourthAtMost:
            // For PersistentPassOver ('D'), a fourth character of '0' to '9' or 'A' to 'D' passes,
            // while 'E' does not.
            return length >= 4 && revision[1] == '5' && revision[3] <= row.fourth;
    }
    return false;
}

// When an earlier step left lineKept set, the current line already belongs to this step and is
// reused instead of reading a new one. The flag is cleared either way, so a kept line is consumed
// by exactly one readKept.
int ParamFileImportRE500::readKept() {
    int rc = 0;
    if (!lineKept)
        rc = getLine();
    lineKept = 0;
    return rc;
}

// Each language's list is built once, on the first call, and lives for the program's run, so the
// returned pointer stays valid after the call.
TextList ParamFileImportRE500::getSkipItemName() {
    static const SkipList english(kSysParamEnglish);
    static const SkipList japanese(kSysParamJapanese);
    return textLanguage() == kSysParamJapanese ? japanese.names : english.names;
}

// ---- Common section ----

int ParamFileImportRE500::importCommon(WizardParam *param) {
    // The section header must come first; any other line stops the import with kFileLineMismatch
    // before anything is cleared.
    getLine();
    if (!nameIs(SysText::CommonSection, nullptr))
        return kFileLineMismatch;
    WZDualConfig *dual = &param->dual_conf;
    // The steps run in file order and each runs only if all before returned 0; the first nonzero
    // code is the result.
    int rc = importSystemStartupAttribute(dual);
    if (rc == 0)
        rc = importStartupAttrDefaultCtrl(dual);
    if (rc == 0)
        rc = importStartupAttrDataShareMode(dual);
    if (rc == 0)
        rc = importHostConnectionMode(param);
    if (rc == 0)
        rc = importSerialNumber(dual);
    // Revisions before 0509 have no delay line, so delay_time keeps whatever the array held.
    if (rc == 0 && gate(Re500Gate::DelayTime))
        rc = importDelayTime(dual);
    if (rc == 0)
        rc = importOption(&param->option);
    if (rc == 0)
        rc = importEnhancedOption(&param->e_option);
    if (rc == 0 && gate(Re500Gate::EnhancedOption2))
        rc = importEnhancedOption2(&param->e_option2);
    if (rc == 0)
        rc = importDataStripingSize(&param->mode_param);
    // The LU size report line appears only on SCSI lists.
    if (rc == 0 && !fibreMode)
        rc = importLuSizeReport(&param->mode_param);
    if (rc == 0)
        rc = importProcessorFailures(&param->mode_param);
    if (rc == 0)
        rc = importInquiry(&param->inquiry);
    // Without a web title block (older revisions) the cache-mode step must read its own line; with
    // one, importWebTitle decides whether that line is already read.
    const bool laterInquiry = gate(Re500Gate::WebTitle);
    if (rc == 0) {
        if (laterInquiry)
            rc = importWebTitle(&param->inquiry);
        else
            cacheModeLineNeeded = 1;
    }
    if (rc == 0)
        rc = importCacheMode(&param->inquiry);
    if (rc == 0) {
        // Newer revisions have the optional link-separation lines. On older ones the flag is
        // cleared, so importIndividual's readKept reads a fresh line.
        if (laterInquiry)
            rc = importLinkSeparation(&param->inquiry);
        else
            lineKept = 0;
    }
    return rc;
}

int ParamFileImportRE500::importSystemStartupAttribute(WZDualConfig *conf) {
    // Cleared first, so any failure leaves startup_attr at 0.
    conf->startup_attr = 0;
    int attr = -1;
    int takeOver = -1;
    int rc = readChoice(SysText::SystemStartupAttribute, "(DUAL CONFIG)", kStartupWords,
                        countOf(kStartupWords), &attr, kStartupMismatch);
    if (rc == 0)
        rc = readChoice(SysText::IdTakeOverMode, nullptr, kTakeOverWords, countOf(kTakeOverWords),
                        &takeOver, kStartupMismatch);
    if (rc != 0)
        return rc;
    // id_taking_over is not read here; it must already hold the array's value for the pairs that
    // test it.
    for (const StartupPair &pair : kStartupPairs) {
        if (pair.attr == attr && pair.takeOver == takeOver &&
            (pair.idTakingOver < 0 || pair.idTakingOver == conf->id_taking_over)) {
            conf->startup_attr = pair.startup;
            return 0;
        }
    }
    return kStartupMismatch;
}

// On Single Mode (startup_attr 0) no word table is passed to readChoice; the other modes accept
// Used or Not Used.
int ParamFileImportRE500::importStartupAttrDataShareMode(WZDualConfig *conf) {
    conf->data_share = 0;
    return readChoice(SysText::DataShareMode, "(DATA SHARE MODE)",
                      conf->startup_attr != 0 ? kDataShare : nullptr, countOf(kDataShare),
                      &conf->data_share, kStartupMismatch);
}

int ParamFileImportRE500::importHostConnectionMode(WizardParam *param) {
    WZDualConfig *dual = &param->dual_conf;
    // At most two controllers and two ports are read or cleared, whatever the array reports.
    const int ctls = ctlCount < 2 ? ctlCount : 2;
    const int ports = maxPort < 2 ? maxPort : 2;  // the record's mode tables hold two ports
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            dual->port_cnnct_mode1[p][c] = 0;
            dual->port_cnnct_mode2[p][c] = 0;
            param->port_type[c].port_option[p].common = 0;
        }
    }
    // Mode 1 block: one "Port cP" line per controller and port, holding one connection-mode word.
    int rc = readTitle(SysText::HostConnectionMode1, nullptr, kConnectionModeMismatch);
    if (rc != 0)
        return rc;
    const size_t words = fibreMode ? kFibreConnectionModes : countOf(kConnectionModes);
    // Holds "Port 0A" and its terminator with room to spare.
    char portLine[8];
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            // For c = 1 and p = 1 this builds "Port 1B".
            snprintf(portLine, sizeof portLine, "Port %d%c", c, 'A' + p);
            rc = readChoice(portLine, nullptr, kConnectionModes, words,
                            &dual->port_cnnct_mode1[p][c], kConnectionModeMismatch);
            if (rc != 0)
                return rc;
        }
    }
    rc = readTitle(SysText::HostConnectionMode2, nullptr, kConnectionModeMismatch);
    if (rc != 0)
        return rc;
    // The mode 2 block starts with no kept line, so the first port header is read fresh.
    lineKept = 0;
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            snprintf(portLine, sizeof portLine, "Port %d%c", c, 'A' + p);
            // The port header may be the line an absent last item of the previous port kept.
            rc = readKept();
            if (rc != 0)
                return rc;
            if (!nameIs(portLine, nullptr))
                return kConnectionModeMismatch;
            int i = 0;
            while (i < kModeItemCount) {
                const ModeItem &item = kModeItems[i];
                rc = readKept();
                if (rc != 0)
                    return rc;
                // A different label means this item is absent, accepted only when
                // skipItemNameString3 accepts it; the line is kept for the next item or port.
                if (!nameIs(item.label, nullptr)) {
                    if (!skipItemNameString3(text(item.label)))
                        return kConnectionModeMismatch;
                    lineKept = 1;  // absent: the line belongs to what follows
                    ++i;
                    continue;
                }
                // Example: on fibre OdeMapperMode must read "---"; on SCSI, ON sets 0x2000 in
                // port_cnnct_mode2[p][c].
                const bool dashed = (item.dash == Dash::OnFibre && fibreMode) ||
                                    (item.dash == Dash::OnScsi && !fibreMode);
                // FT Server and SRC items go to the port's option word, the rest to the mode 2
                // table.
                int *target = item.portOption ? &param->port_type[c].port_option[p].common
                                              : &dual->port_cnnct_mode2[p][c];
                if (dashed) {
                    if (strcmp(itemValue, "---") != 0)
                        return kConnectionModeMismatch;
                } else if (strcmp(itemValue, "ON") == 0) {
                    *target |= item.bit;
                } else if (strcmp(itemValue, "OFF") != 0) {
                    return kConnectionModeMismatch;
                }
                ++i;
                // The items the revision or the array leaves out of the file.
                for (const PassOver &pass : kPassOvers) {
                    if (i >= kModeItemCount || kModeItems[i].label != pass.item)
                        continue;
                    // The HP mode 2 row steps over its item when hp2_support is not 1; the others
                    // step over theirs when their gate holds for the revision.
                    if (pass.hp2 ? dual->hp2_support != 1 : gate(pass.gate))
                        ++i;
                }
            }
        }
    }
    return 0;
}

// An empty value is accepted and leaves the serial zeroed; a nonempty one must pass
// sysparam::isSerialNumber, and four characters are copied.
int ParamFileImportRE500::importSerialNumber(WZDualConfig *conf) {
    memset(conf->serial, 0, sizeof conf->serial);
    int rc = readKept();
    if (rc != 0)
        return rc;
    if (!nameIs(SysText::SerialNumber, nullptr))
        return kSerialMismatch;
    if (itemValue[0] == '\0')
        return 0;
    if (!sysparam::isSerialNumber(itemValue))
        return kSerialMismatch;
    memcpy(conf->serial, itemValue, 4);
    return 0;
}

int ParamFileImportRE500::importDelayTime(WZDualConfig *conf) {
    conf->delay_time = 0;
    int rc = getLine();
    if (rc != 0)
        return rc;
    // A missing line is not an error here: the line is kept for importOption, and delay_time stays
    // 0.
    if (!nameIs(SysText::DelayPlannedShutdown, nullptr)) {
        lineKept = 1;
        return 0;
    }
    int delay = -1;
    // A value parseNumber refuses, or one above 60, returns kDelayMismatch; "45" stores 45.
    if (!sysparam::parseNumber(itemValue, &delay) || delay > kDelayMax)
        return kDelayMismatch;
    conf->delay_time = delay;
    return 0;
}

int ParamFileImportRE500::importOption(WZOption *option) {
    option->common = 0;
    // Uses readKept because importDelayTime may have left the Option 1 line as the current line.
    int rc = readKept();
    if (rc != 0)
        return rc;
    if (!nameIs(SysText::Option1, nullptr))
        return kOption1Mismatch;
    return readOptionGroup(kOption1, kOption1Bits, 1, false, false, &option->common,
                           kOption1Mismatch);
}

int ParamFileImportRE500::importEnhancedOption(WZEnhancedOption *option) {
    option->common = 0;
    int rc = readTitle(SysText::Option2, "(ENHANCE OPTION)", kOption2Mismatch);
    if (rc == 0)
        rc = readOptionGroup(kOption2, kOption2Bits, 5, false, false, &option->common,
                             kOption2Mismatch);
    return rc;
}

// Reads only the option-2 items the revision's list carries. A listed item whose label is not
// found is taken as absent, and its line is kept for the next item.
int ParamFileImportRE500::importEnhancedOption2(WZEnhancedOption *option) {
    option->common = 0;
    option->fibre = 0;
    lineKept = 0;
    struct Item {
        SysText label;
        int bit;
        int *target;
        bool dashed;
    };
    // Room for the five later options plus the RAID 3 item.
    Item items[6];
    int count = 0;
    for (const LaterOption &later : kLaterOptions) {
        if (!gate(later.absent))
            items[count++] = {later.label, later.bit, &option->common, false};
    }
    if (!gate(Re500Gate::Raid3Absent))
        items[count++] = {SysText::Raid3Mode, 0x80, &option->fibre, !fibreMode};
    for (int i = 0; i < count; ++i) {
        int rc = readKept();
        if (rc != 0)
            return rc;
        if (!nameIs(items[i].label, nullptr)) {
            lineKept = 1;
            continue;
        }
        if (items[i].dashed) {
            if (strcmp(itemValue, "---") != 0)
                return kOption2Mismatch;
        } else if (strcmp(itemValue, "ON") == 0) {
            *items[i].target |= items[i].bit;
        } else if (strcmp(itemValue, "OFF") != 0) {
            return kOption2Mismatch;
        }
    }
    return 0;
}

int ParamFileImportRE500::importDataStripingSize(WZModeParam *mode) {
    // Default written before reading, so a failed read leaves 3, the 64KB word's value.
    mode->striping = 3;
    int rc = readKept();
    if (rc != 0)
        return rc;
    // The keyed name is English in both languages.
    if (!nameIs(SysText::DataStripingSize, nullptr) &&
        strcmp(itemName, "Data Striping Size(STRIPE SIZE)") != 0)
        return kStripingMismatch;
    return chooseWord(kStriping, countOf(kStriping), &mode->striping) ? 0 : kStripingMismatch;
}

// Sets the flag for the cache-mode step first, then clears it if the line read turns out to be the
// cache-mode line.
int ParamFileImportRE500::importWebTitle(WZInquiry *inquiry) {
    cacheModeLineNeeded = 1;
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (!nameIs(SysText::WebTitle, nullptr)) {
        cacheModeLineNeeded = 0;  // the line read is the cache-mode line
        return 0;
    }
    memset(inquiry->web_title, 0, sizeof inquiry->web_title);
    // The title line is read in quote mode and must repeat the Web Title label.
    quoteMode = 1;
    rc = getLine();
    quoteMode = 0;
    if (rc != 0 || !nameIs(SysText::WebTitle, nullptr))
        return kWebTitleMismatch;
    // Up to 32 printable ASCII characters (0x20 to 0x7E) are accepted; a 33-character title or a
    // control character returns kWebTitleMismatch.
    const size_t length = strlen(itemValue);
    if (length > kWebTitleMax)
        return kWebTitleMismatch;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char u = static_cast<unsigned char>(itemValue[i]);
        if (u < 0x20 || u > 0x7E)
            return kWebTitleMismatch;
    }
    memcpy(inquiry->web_title, itemValue, length);
    return 0;
}

int ParamFileImportRE500::importCacheMode(WZInquiry *inquiry) {
    // The array's mode (read before the list): the writer's words for the
    // modes this list does not set are accepted for the mode the array holds.
    static const SysChoice kHeldOnly[] = {{SysText::SequentialMode, 8},
                                          {SysText::RandomSequentialMode, 12}};
    // The mode the array held before the list is read; the list's own words replace it.
    const int held = inquiry->cache_mode;
    inquiry->cache_mode = 0;
    if (cacheModeLineNeeded) {
        int rc = getLine();
        if (rc != 0)
            return rc;
    }
    if (!nameIs(SysText::CacheMode, "(CACHE MODE)"))
        return kCacheModeMismatch;
    if (chooseWord(kCacheModes, countOf(kCacheModes), &inquiry->cache_mode))
        return 0;
    int mode = 0;
    // A sequential word is kept only if it names the held mode: held 12 with RandomSequentialMode
    // keeps 12, held 8 with the same word returns kCacheModeMismatch and stores 0.
    if (chooseWord(kHeldOnly, countOf(kHeldOnly), &mode) && mode == held) {
        inquiry->cache_mode = mode;
        return 0;
    }
    inquiry->cache_mode = 0;
    return kCacheModeMismatch;
}

int ParamFileImportRE500::importLinkSeparation(WZInquiry *inquiry) {
    int rc = getLine();
    if (rc != 0)
        return rc;
    // Absent block: the line is kept for the controller sections and the array's link separation
    // stays.
    if (!nameIs(SysText::HostConnectionMode, nullptr)) {
        lineKept = 1;
        return 0;
    }
    lineKept = 0;
    // On SCSI the line says "---" and the array's value stays: the file
    // carries none to send back.
    if (fibreMode)
        inquiry->link_separation = 0;
    return readChoice(SysText::LinkSeparation, nullptr, fibreMode ? kLinkSeparation : nullptr,
                      countOf(kLinkSeparation), &inquiry->link_separation,
                      kConnectionModeMismatch);
}

// ---- Controller sections ----

int ParamFileImportRE500::importIndividual(WizardParam *param) {
    const SysText sections[2] = {SysText::Ctl0Section, SysText::Ctl1Section};
    // currentCtl is set before each section is read, so the controller items read that section's
    // values.
    for (int c = 0; c < ctlCount && c < 2; ++c) {
        currentCtl = c;
        readKept();
        if (!nameIs(sections[c], nullptr))
            return kFileLineMismatch;
        int rc = importControllerItems(param, c);
        if (rc != 0)
            return rc;
    }
    return 0;
}

int ParamFileImportRE500::importPortType(WZPortType *portType) {
    // The current line, left by the target-ID rows.
    if (!nameIs(SysText::PortType, "(MULTI PF MODE)"))
        return kPortTypeMismatch;
    // The current line must be the port type line; the next line read must be the port option
    // title.
    int rc = getLine();
    if (rc != 0)
        return rc;
    if (!nameIs(SysText::PortOption, "(PORT OPTION)"))
        return kPortTypeMismatch;
    lineKept = 0;
    // Up to four ports per item, limited by maxPort.
    const int ports = maxPort < 4 ? maxPort : 4;
    for (int i = 0; i < 7; ++i) {
        const PortOptionItem &item = kPortOptionItems[i];
        rc = readKept();
        if (rc != 0)
            return rc;
        if (!nameIs(item.label, nullptr)) {
            // Only the logout item may end the block early; any other missing label returns
            // kPortTypeMismatch.
            if (i != kLogoutItem)
                return kPortTypeMismatch;
            lineKept = 1;  // the block ends without its last item
            return 0;
        }
        for (int p = 0; p < ports; ++p) {
            rc = readKept();
            if (rc != 0)
                return rc;
            if (!nameIs(portName()[p], nullptr))
                return kPortTypeMismatch;
            if (item.dashOnScsi && !fibreMode) {
                if (strcmp(itemValue, "---") != 0)
                    return kPortTypeMismatch;
            } else if (strcmp(itemValue, "ON") == 0) {
                portType->port_option[p].common = static_cast<int>(
                    static_cast<unsigned>(portType->port_option[p].common) | item.bit);
            } else if (strcmp(itemValue, "OFF") != 0) {
                return kPortTypeMismatch;
            }
        }
        // After the sixth item (i = 5), a revision below 0504 has no logout lines, so the block
        // ends without reading further.
        if (i + 1 == kLogoutItem && gate(Re500Gate::LogoutPassOver))
            return 0;
    }
    return 0;
}

int ParamFileImportRE500::importRomPseudoResponse(WZRomResponse *response) {
    response->mode = 0;
    int rc = readKept();
    if (rc != 0)
        return rc;
    if (!nameIs(SysText::RomPseudoResponse, "(ROM RESP MODE)"))
        return kRomResponseMismatch;
    // On fibre the value must be "---" and mode stays 0.
    if (fibreMode)
        return strcmp(itemValue, "---") == 0 ? 0 : kRomResponseMismatch;
    return chooseWord(kRomResponse, countOf(kRomResponse), &response->mode)
               ? 0
               : kRomResponseMismatch;
}

int ParamFileImportRE500::importControllerIdentifier(WZControllerOption *option) {
    // The shared identifier reader, given this family's default identifier.
    return readControllerIdentifier(option, kDefaultIdentifier);
}

int ParamFileImportRE500::importLanConst(WZLanConfig *lan) {
    // The shared LAN reader, with false as its flag.
    return readLanLines(lan, false);
}

int ParamFileImportRE500::importSyncControl(WZSyncControl *sync) {
    // The shared rate reader, given the RE500 rate words and their count.
    return readTransferRates(sync, kRates, sizeof kRates / sizeof kRates[0]);
}
