// The items of the common section of the system-parameter list, as the
// English and Japanese readers share them: startup attribute, default
// controller, data share, spare disk, host connection mode, serial number,
// drive capacity, options 1 and 2, the mode parameters, INQUIRY information
// and cache mode. Labels and words come from the shared text table.
#include <cstring>

#include "core/unit/Unit.h"
#include "features/common/ParamFileImport.h"
#include "features/wizard/SysParamValues.h"

namespace {

template <size_t N>
constexpr size_t countOf(const SysChoice (&)[N]) {
    return N;
}

// Used by the buzzer line: "ON" stores 0 and "OFF" stores 0x80.
const SysChoice kOnOff[] = {{"ON", 0}, {"OFF", 0x80}};

// ---- Startup attribute ----

enum StartupWord { kSingle, kDualActive, kHotStandby };
// The values of the ID take-over line; kNoTakeOver is the value that "---" selects in
// kTakeOverWords.
enum TakeOverWord { kUsed, kNotUsed, kNoTakeOver };

const SysChoice kStartupWords[] = {{SysText::SingleMode, kSingle},
                                   {SysText::DualActiveMode, kDualActive},
                                   {SysText::HotStandbyMode, kHotStandby}};
const SysChoice kTakeOverWords[] = {
    {SysText::Used, kUsed}, {SysText::NotUsed, kNotUsed}, {"---", kNoTakeOver}};

// The accepted pairs of the two startup lines; idTakingOver -1 is any.
struct StartupPair {
    // A StartupWord, the value read from the first startup line.
    int attr;
    // A TakeOverWord, the value read from the ID take-over line.
    int takeOver;
    // Compared with conf->id_taking_over, which must already be set when
    // importSystemStartupAttribute runs.
    int idTakingOver;
    // The code stored in startup_attr; the values 8, 10 and 12 steer the default-controller and
    // data-share lines later on.
    int startup;
};
// Searched in order, and the first match wins. Example: "Dual Active Mode" with "---" matches only
// when id_taking_over is 0, giving 8; with id_taking_over 1 no row matches. Pairs that are not
// listed, such as single mode with "Used" or hot standby with "---", end in kStartupMismatch.
const StartupPair kStartupPairs[] = {
    {kSingle, kNoTakeOver, -1, 0},      {kDualActive, kUsed, 1, 10},
    {kDualActive, kNotUsed, 1, 8},      {kDualActive, kNoTakeOver, 0, 8},
    {kHotStandby, kUsed, -1, 13},       {kHotStandby, kNotUsed, -1, 12},
};

// The port values of the default-controller block, offered only when importStartupAttrDefaultCtrl
// decides the choice applies.
const SysChoice kDefaultCtl[] = {{"Ctl0", 0}, {"Ctl1", 1}};
// Offered only for startup codes 8 and 12; "Used" stores 8.
const SysChoice kDataShare[] = {{SysText::Used, 8}, {SysText::NotUsed, 0}};
// Spare-disk codes 0, 1 and 2, in the order of the words.
const SysChoice kSpareDisk[] = {{SysText::OneSpareDisk, 0},
                                {SysText::TwoSpareDisks, 1},
                                {SysText::SpareDiskNotMounted, 2}};

// Host connection modes; the last two only on SCSI.
const SysChoice kConnectionModes[] = {
    {SysText::StandardMode, 0}, {SysText::OpenVmsMode, 1}, {SysText::TrespassMode, 4},
    {SysText::WolfpackMode, 2}, {SysText::Ibm7135Mode, 16}, {SysText::NcrMode, 24}};
// Fibre arrays pass only this many words of kConnectionModes to readChoice, so the last two words
// are accepted only on SCSI.
constexpr size_t kFibreConnectionModes = 4;

// ---- Drive capacity ----

const char *const kRowNames[] = {"Row 0", "Row 1", "Row 2", "Row 3", "Row 4", "Row 5"};
// Row capacity words and the codes stored for them; importDriveCapacity tries a manual capacity
// through parseManualCapacity before it looks at these words.
const SysChoice kCapacities[] = {{"None", 0},
                                 {"4GB", 0x007E6917},
                                 {"9GB", 0x010602D7},
                                 {"18GB", 0x02176FF3},
                                 {"36GB", 0x042C4703},
                                 {"72GB", static_cast<int>(0x08593DB7)}};

// ---- Options ----

const SysWord kOption1Common[] = {SysText::VxVmDmpMode, SysText::ClamMode, SysText::SunSolarisMode,
                                  SysText::DriveDetachMode};
// Paired with kOption1Common by index: the first word sets 0x40 and the last sets 0x08.
const int kOption1CommonBits[] = {0x40, 0x20, 0x10, 0x08};
const SysWord kOption1Scsi[] = {SysText::Rv8213Mode, SysText::OdeMapperMode};
// Bits of the SCSI-only option 1 words, collected into option->scsi.
const int kOption1ScsiBits[] = {0x80, 0x40};
const SysWord kOption1Fibre[] = {SysText::HpConnectionMode};
// The bit of the fibre-only option 1 word, collected into option->fibre.
const int kOption1FibreBits[] = {0x08};

const SysWord kOption2Common[] = {SysText::MultipathController, SysText::ReportInquiry83H,
                                  SysText::ProcomMode,          SysText::ReportStatus,
                                  SysText::MultipathArrayUnit,  SysText::TurboLuWarning,
                                  SysText::UaSuppressMode,      SysText::KelvoMode};
// The eighth bit, 0x0040, belongs to KelvoMode and is read only when the revision reaches
// kKelvoRevision.
const int kOption2CommonBits[] = {0x4000, 0x2000, 0x1000, 0x0800, 0x0400, 0x0200, 0x0100, 0x0040};
const SysWord kOption2Fibre[] = {SysText::SgiMode, SysText::PortIdTakeOverMode};
// Bits of the fibre-only option 2 words, collected into option->fibre.
const int kOption2FibreBits[] = {0x80, 0x40};
// The first revision whose option 2 may carry its last common line.
const char kKelvoRevision[] = "040A/S";

// ---- Mode parameters, INQUIRY, cache mode ----

const SysChoice kStriping[] = {{"16KB", 1}, {"32KB", 2}, {"64KB", 3}};
// Codes of the LU size line, offered only on SCSI arrays.
const SysChoice kLuSize[] = {{SysText::AutoAdjust, 0}, {SysText::NotAdjust, 1}};
// Codes of the SCSI reset / LIP mode line: "OFF" sets 0x40.
const SysChoice kResetMode[] = {{"ON", 0}, {"OFF", 0x40}};
const SysChoice kFailures[] = {{SysText::ResetAFault, 0}, {SysText::ShutdownTheSystem, 0x80}};
const SysChoice kCommandQueuing[] = {{"ON", 0}, {"OFF", 8}};
const SysChoice kAnsiVersion[] = {{"SCSI-2", 0}, {"SCSI-3", 0x20}};
// Cache-mode codes 0, 4, 8 and 12; the random-and-sequential code is the sum of the codes of the
// two single modes.
const SysChoice kCacheModes[] = {{SysText::AllOff, 0},
                                 {SysText::RandomMode, 4},
                                 {SysText::SequentialMode, 8},
                                 {SysText::RandomSequentialMode, 12}};

}  // namespace

// Reads two lines in order, the startup attribute and then the ID take-over mode, and maps the
// pair through kStartupPairs. startup_attr stays 0 on any failure. The later readers key off this
// value, so this item must run before the default-controller and data-share items.
int ParamFileImport::importSystemStartupAttribute(WZDualConfig *conf) {
    conf->startup_attr = 0;
    int attr = -1;
    int takeOver = -1;
    int rc = readChoice(SysText::SystemStartupAttribute, "(DUAL CONFIG)", kStartupWords,
                        countOf(kStartupWords), &attr, kStartupMismatch);
    // Read only when the first line matched; otherwise rc carries the first failure out.
    if (rc == 0)
        rc = readChoice(SysText::IdTakeOverMode, nullptr, kTakeOverWords, countOf(kTakeOverWords),
                        &takeOver, kStartupMismatch);
    if (rc != 0)
        return rc;
    for (const StartupPair &pair : kStartupPairs) {
        if (pair.attr == attr && pair.takeOver == takeOver &&
            (pair.idTakingOver < 0 || pair.idTakingOver == conf->id_taking_over)) {
            conf->startup_attr = pair.startup;
            return 0;
        }
    }
    return kStartupMismatch;
}

// Zeroes the default controller of every port, then reads the title and one line per port, named
// by portName().
int ParamFileImport::importStartupAttrDefaultCtrl(WZDualConfig *conf) {
    for (int p = 0; p < maxPort; ++p)
        conf->port_d_ctl[p] = 0;
    int rc = readTitle(SysText::DefaultController, nullptr, kStartupMismatch);
    if (rc != 0)
        return rc;
    // The Ctl0/Ctl1 words are offered only with id_taking_over 1 and startup 10 (dual active,
    // take-over used); in every other case each port line is read with no word table.
    const bool chosen = conf->id_taking_over == 1 && conf->startup_attr == 10;
    for (int p = 0; p < maxPort; ++p) {
        int ctl = 0;
        rc = readChoice(portName()[p], nullptr, chosen ? kDefaultCtl : nullptr,
                        countOf(kDefaultCtl), &ctl, kStartupMismatch);
        if (rc != 0)
            return rc;
        // ctl comes from kDefaultCtl as 0 or 1, so the char cast keeps it unchanged.
        conf->port_d_ctl[p] = static_cast<char>(ctl);
    }
    return 0;
}

int ParamFileImport::importStartupAttrDataShareMode(WZDualConfig *conf) {
    conf->data_share = 0;
    // Code 8 is dual active with take-over not used or absent, and code 12 is hot standby with
    // take-over not used; only these codes offer the Used/Not Used words, so startup_attr must
    // already have been read.
    const bool shared = conf->startup_attr == 8 || conf->startup_attr == 12;
    return readChoice(SysText::DataShareMode, "(DATA SHARE MODE)", shared ? kDataShare : nullptr,
                      countOf(kDataShare), &conf->data_share, kStartupMismatch);
}

int ParamFileImport::importSpareDisk(WZDualConfig *conf) {
    conf->spare_disk = 0;
    return readChoice(SysText::SpareDisk, "(SPARE DISK)", kSpareDisk, countOf(kSpareDisk),
                      &conf->spare_disk, kSpareDiskMismatch);
}

// Reads the title line, then a single "All Port" line whose word sets connection_mode; fibreMode
// decides how many words are allowed.
int ParamFileImport::importHostConnectionMode(WZDualConfig *conf) {
    conf->connection_mode = 0;
    int rc = readTitle(SysText::HostConnectionMode1, "(SPECIAL CONNECT)", kConnectionModeMismatch);
    if (rc != 0)
        return rc;
    const size_t words = fibreMode ? kFibreConnectionModes : countOf(kConnectionModes);
    return readChoice("All Port", nullptr, kConnectionModes, words, &conf->connection_mode,
                      kConnectionModeMismatch);
}

// An empty value is accepted and leaves serial zeroed; any other value must pass isSerialNumber,
// and its first four bytes are copied.
int ParamFileImport::importSerialNumber(WZDualConfig *conf) {
    memset(conf->serial, 0, sizeof conf->serial);
    int rc = nextLine();
    if (rc != 0)
        return rc;
    if (!nameIs(SysText::SerialNumber, "(SERIAL NUMBER)"))
        return kSerialMismatch;
    if (itemValue[0] == '\0')
        return 0;
    if (!sysparam::isSerialNumber(itemValue))
        return kSerialMismatch;
    memcpy(conf->serial, itemValue, 4);
    return 0;
}

// Six row lines must follow the title, in order from "Row 0" to "Row 5". Example: "Row 2" with
// "18GB" stores 0x02176FF3 in row[2]; a value that is neither a manual capacity nor a listed word
// returns kDriveCapacityMismatch.
int ParamFileImport::importDriveCapacity(WZDriveCapacity *capacity) {
    for (int &row : capacity->row)
        row = 0;
    int rc = readTitle(SysText::DriveCapacity, "(ROW LAST LBA)", kDriveCapacityMismatch);
    if (rc != 0)
        return rc;
    for (int r = 0; r < 6; ++r) {
        rc = nextLine();
        if (rc != 0)
            return rc;
        // The row name is checked on every row, including row 0.
        if (!nameIs(kRowNames[r], nullptr))
            return kDriveCapacityMismatch;
        if (r == 0)
            continue;  // row 0 is not configurable; its value is not examined
        unsigned int manual = 0;
        if (sysparam::parseManualCapacity(itemValue, &manual))
            capacity->row[r] = static_cast<int>(manual);
        else if (!chooseWord(kCapacities, countOf(kCapacities), &capacity->row[r]))
            return kDriveCapacityMismatch;
    }
    return 0;
}

// Reads the title, then three groups in a fixed order: common, SCSI, fibre. The fourth argument of
// readOptionGroup is true for the group that does not match the array's interface, so the SCSI
// group is flagged on fibre and the fibre group on SCSI. The code of the first failing step is
// returned.
int ParamFileImport::importOption(WZOption *option) {
    option->common = 0;
    option->scsi = 0;
    option->fibre = 0;
    int rc = readTitle(SysText::Option1, "(OPTION)", kOption1Mismatch);
    if (rc == 0)
        rc = readOptionGroup(kOption1Common, kOption1CommonBits, 4, false, false, &option->common,
                             kOption1Mismatch);
    if (rc == 0)
        rc = readOptionGroup(kOption1Scsi, kOption1ScsiBits, 2, fibreMode != 0, false,
                             &option->scsi, kOption1Mismatch);
    if (rc == 0)
        rc = readOptionGroup(kOption1Fibre, kOption1FibreBits, 1, fibreMode == 0, false,
                             &option->fibre, kOption1Mismatch);
    return rc;
}

int ParamFileImport::importEnhancedOption(WZEnhancedOption *option) {
    option->common = 0;
    option->fibre = 0;
    int rc = readTitle(SysText::Option2, "(ENHANCE OPTION)", kOption2Mismatch);
    if (rc != 0)
        return rc;
    // Before the revision the group ends without its last line; from it on
    // the line may be absent and the line read in its place is the first
    // fibre line.
    const bool kelvo = Unit::versionCompare(microRevision, kKelvoRevision) >= 0;
    // Example: revision "040A/S" or later reads eight lines, with the last one optional; an
    // earlier revision reads seven, so KelvoMode's 0x0040 is never set.
    rc = readOptionGroup(kOption2Common, kOption2CommonBits, kelvo ? 8 : 7, false, kelvo,
                         &option->common, kOption2Mismatch);
    if (rc == 0)
        rc = readOptionGroup(kOption2Fibre, kOption2FibreBits, 2, fibreMode == 0, false,
                             &option->fibre, kOption2Mismatch);
    return rc;
}

// Reads the striping word into mode->striping as 1, 2 or 3 for 16, 32 or 64 KB.
int ParamFileImport::importDataStripingSize(WZModeParam *mode) {
    return readChoice(SysText::DataStripingSize, "(STRIPE SIZE)", kStriping, countOf(kStriping),
                      &mode->striping, kStripingMismatch);
}

int ParamFileImport::importBuzzer(WZModeParam *mode) {
    mode->buzzer = 0;
    return readChoice(SysText::Buzzer, "(BUZZER)", kOnOff, countOf(kOnOff), &mode->buzzer,
                      kBuzzerMismatch);
}

int ParamFileImport::importLuSizeReport(WZModeParam *mode) {
    mode->lu_size_report = 0;
    // Fibre arrays read this line with no word table.
    return readChoice(SysText::LuSizeReport, "(LU SIZE)", fibreMode ? nullptr : kLuSize,
                      countOf(kLuSize), &mode->lu_size_report, kLuSizeMismatch);
}

int ParamFileImport::importScsiResetLipMode(WZModeParam *mode) {
    mode->reset = 0;
    return readChoice(SysText::ScsiResetLipMode, "(SCSI RST MODE/LIP MODE)", kResetMode,
                      countOf(kResetMode), &mode->reset, kResetModeMismatch);
}

int ParamFileImport::importProcessorFailures(WZModeParam *mode) {
    mode->failures = 0;
    return readChoice(SysText::ProcessorFailures, "(SYSTEM ERROR)", kFailures, countOf(kFailures),
                      &mode->failures, kFailuresMismatch);
}

// The INQUIRY block of the common section includes the ANSI version line.
int ParamFileImport::importInquiry(WZInquiry *inquiry) {
    return readInquiry(inquiry, true);
}

// Resets the fields, then reads the title, command queuing, the optional ANSI line and four text
// lines. Each step runs only while rc is 0, so the first failure becomes the result and no line
// after it is read.
int ParamFileImport::readInquiry(WZInquiry *inquiry, bool ansiLine) {
    inquiry->command_que = 0;
    // ansi_version is left untouched when the caller's layout has no ANSI line.
    if (ansiLine)
        inquiry->ansi_version = 0;
    sysparam::blankField(inquiry->vendor, sizeof inquiry->vendor);
    sysparam::blankField(inquiry->product, sizeof inquiry->product);
    sysparam::blankField(inquiry->rom_micro, sizeof inquiry->rom_micro);
    sysparam::blankField(inquiry->ram_micro, sizeof inquiry->ram_micro);
    int rc = readTitle(SysText::InquiryInformation, "(INQUIRY INF)", kInquiryMismatch);
    if (rc == 0)
        rc = readChoice(SysText::CommandQueuing, "(COMMAND QUEUING)", kCommandQueuing,
                        countOf(kCommandQueuing), &inquiry->command_que, kInquiryMismatch);
    if (rc == 0 && ansiLine)
        rc = readChoice("ANSI Version", "(ANSI VERSION)", fibreMode ? nullptr : kAnsiVersion,
                        countOf(kAnsiVersion), &inquiry->ansi_version, kInquiryMismatch);
    struct TextItem {
        SysText label;
        const char *suffix;
        char *field;
        size_t size;
    };
    const TextItem texts[] = {
        {SysText::VendorId, "(VENDOR TYPE)", inquiry->vendor, sizeof inquiry->vendor},
        {SysText::ProductId, "(PRODUCT TYPE)", inquiry->product, sizeof inquiry->product},
        {SysText::RomMicroVersion, "(ROM V/R)", inquiry->rom_micro, sizeof inquiry->rom_micro},
        {SysText::RamMicroVersion, "(RAM V/R)", inquiry->ram_micro, sizeof inquiry->ram_micro},
    };
    for (const TextItem &t : texts) {
        if (rc != 0)
            break;
        rc = nextLine();
        if (rc != 0)
            break;
        // copyWord is given a limit one byte below the field size, which keeps its last byte out
        // of the copy.
        if (!nameIs(t.label, t.suffix) || !sysparam::copyWord(itemValue, t.field, t.size - 1))
            rc = kInquiryMismatch;
    }
    return rc;
}

// Resets cache_mode to 0, then stores the code of the cache-mode word.
int ParamFileImport::importCacheMode(WZInquiry *inquiry) {
    inquiry->cache_mode = 0;
    return readChoice(SysText::CacheMode, "(CACHE MODE)", kCacheModes, countOf(kCacheModes),
                      &inquiry->cache_mode, kCacheModeMismatch);
}
