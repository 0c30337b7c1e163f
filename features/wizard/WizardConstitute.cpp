/*
 * Writes the system parameter list, a text listing of the wizard record read from the unit with
 * one labelled line per setting. WizardListWriter holds the shared state (record, port and
 * controller counts, per-controller read errors, a line buffer) and the steps both models use.
 * outputFile sets the counts, then readParam fills the record, then the put steps print the common
 * settings and one block per controller that read without error. WizardConstitute lists the RE500
 * layout and gates many lines on the microprogram version through from(). WizardConstituteQV600
 * lists a shorter set. Each create picks the English or JP subclass by language.
 */
#include "features/wizard/WizardConstitute.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/wizard/WizardParamConverter.h"

namespace {

// Words that are the same in both languages.
constexpr const char kOn[] = "ON";
constexpr const char kOff[] = "OFF";

// A text field of the record as a line shows it: at most its width, a
// control character (which would break the line) shown as a blank.
template <std::size_t N>
struct FieldText {
    // One byte wider than the field, because the field itself need not hold a terminator.
    char text[N + 1];
    explicit FieldText(const char (&field)[N]) {
        // strnlen stops at the width, so a field filling all N bytes is shown whole without
        // reading past it.
        std::size_t n = strnlen(field, N);
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char ch = static_cast<unsigned char>(field[i]);
            // Bytes below 0x20 and DEL become blanks; bytes above 0x7F pass through unchanged.
            text[i] = ch < 0x20 || ch == 0x7F ? ' ' : field[i];
        }
        text[n] = '\0';
    }
};
template <std::size_t N>
FieldText<N> shown(const char (&field)[N]) {
    return FieldText<N>(field);
}

// A stored byte read as signed, as the list shows it.
int signedByte(unsigned char v) {
    // Example: a stored 0xFF shows as -1, the value the target-ID listing treats as an unset
    // entry.
    return static_cast<signed char>(v);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared steps

WizardListWriter::WizardListWriter(int language) : language(language) {
    // The record stays all zero until readParam fills it.
    std::memset(&param, 0, sizeof param);
}

int WizardListWriter::outputHeader() {
    std::fprintf(outFile, "System parameter list.\n\n");
    return 0;
}

int WizardListWriter::readParam() {
    std::unique_ptr<WizardParamConverter> conv(
        WizardParamConverter::create(unit, &param, unit->getConfigure(), converterMode, nullptr));
    const int rc = unit->modeSense(conv.get(), -1);
    // The controller errors are taken even when modeSense fails. outputFile returns on that
    // failure; on success it skips the block of any controller with an error.
    ctlError[0] = conv->getControllerError(0);
    ctlError[1] = conv->getControllerError(1);
    return rc;
}

int WizardListWriter::ports(int capacity) const {
    // Clamps portCount into 0..capacity, so a negative or oversized count never walks past an
    // array; a count of 6 with capacity 2 gives 2.
    return std::max(0, std::min(portCount, capacity));
}

const char *WizardListWriter::portName(int p) {
    // Uses the shared line buffer, so the returned text holds only until line is next written; p =
    // 1 gives "Port B".
    std::snprintf(line, sizeof line, "Port %c", 'A' + p);
    return line;
}

void WizardListWriter::putBit(int indent, SysText label, int v, int bit, bool valid) {
    // The value is ON when any bit of the mask is set in v; valid is passed through as 0 or 1.
    putLine3(indent, word(label), valid ? 1 : 0, (v & bit) != 0 ? kOn : kOff);
}

void WizardListWriter::putStartupAttribute() {
    const WZDualConfig &d = param.dual_conf;
    // Attribute 0 is single mode, 8 and 10 are dual active, and 12 and 13 are hot standby; any
    // other value prints an empty value.
    const int a = d.startup_attr;
    const char *attribute = "";
    if (a == 0) {
        attribute = word(SysText::SingleMode);
    } else if (a == 8 || a == 10) {
        attribute = word(SysText::DualActiveMode);
    } else if (a == 12 || a == 13) {
        attribute = word(SysText::HotStandbyMode);
    }
    putLine(0, word(SysText::SystemStartupAttribute), attribute);
    const char *takeOver = "";
    // Take-over is not used for 8 and 12 and used for 10 and 13; it is flagged only for a non-zero
    // attribute with the take-over byte set.
    if (a == 8 || a == 12) {
        takeOver = word(SysText::NotUsed);
    } else if (a == 10 || a == 13) {
        takeOver = word(SysText::Used);
    }
    putLine3(2, word(SysText::IdTakeOverMode), a != 0 && d.id_taking_over != 0, takeOver);
}

void WizardListWriter::putDataShare() {
    const WZDualConfig &d = param.dual_conf;
    // Only 8 counts as used; any other value prints not used.
    const char *share = word(d.data_share == 8 ? SysText::Used : SysText::NotUsed);
    putLine3(2, word(SysText::DataShareMode), d.startup_attr != 0, share);
}

void WizardListWriter::putDelay() {
    char value[16];
    std::snprintf(value, sizeof value, "%d", param.dual_conf.delay_time);
    putLine(0, word(SysText::DelayPlannedShutdown), value);
}

void WizardListWriter::putOption1() {
    putLine2(0, word(SysText::Option1));
    putBit(2, SysText::DriveDetachMode, param.option.common, 0x08);
}

void WizardListWriter::putProcessorFailures() {
    // Bit 7 of the failures byte chooses shutdown over reset.
    const bool shutdown = (param.mode_param.failures & 0x80) != 0;
    putLine(0, word(SysText::ProcessorFailures),
            word(shutdown ? SysText::ShutdownTheSystem : SysText::ResetAFault));
}

void WizardListWriter::putCommandQueuing() {
    // Bit 3 set means queuing is off.
    putLine(2, word(SysText::CommandQueuing), (param.inquiry.command_que & 0x08) != 0 ? kOff : kOn);
}

void WizardListWriter::putInquiryTexts() {
    const WZInquiry &q = param.inquiry;
    putLine(2, word(SysText::VendorId), shown(q.vendor).text);
    putLine(2, word(SysText::ProductId), shown(q.product).text);
    putLine(2, word(SysText::RomMicroVersion), shown(q.rom_micro).text);
    putLine(2, word(SysText::RamMicroVersion), shown(q.ram_micro).text);
}

void WizardListWriter::putWebTitle() {
    putLine2(0, word(SysText::WebTitle));
    putLine4(2, word(SysText::WebTitle), shown(param.inquiry.web_title).text, 1);
}

void WizardListWriter::putErrorOutflow(int c) {
    // Only modes 0, 8 and 24 have names; any other mode prints an empty value.
    const int mode = param.ctl_opt[c].error_out_mode;
    const char *value = "";
    if (mode == 0) {
        value = kOff;
    } else if (mode == 8) {
        value = word(SysText::OnNormal);
    } else if (mode == 24) {
        value = word(SysText::OnWelvix);
    }
    putLine(0, word(SysText::Rs232cErrorInformation), value);
}

// "ON" when the bit is clear: the list readers and the online settings read
// the bit that way, so an exported list imports unchanged.
void WizardListWriter::putWriteVerify(int c) {
    const bool set = (param.ctl_opt[c].write_verify_mode & 0x20) != 0;
    putLine(0, word(SysText::WriteAndVerify), set ? kOff : kOn);
}

void WizardListWriter::putLan(int c) {
    const WZLanConfig &l = param.lan_conf[c];
    putLine2(0, word(SysText::LanConst));
    // DHCP is ON when bit 7 of the mode byte is set.
    putLine(2, "DHCP", (l.dhcp_mode & 0x80) != 0 ? kOn : kOff);
    putLine(2, word(SysText::IpAddress), shown(l.ip_address).text);
    putLine(2, word(SysText::SubnetMask), shown(l.subnet).text);
    putLine(2, word(SysText::DefaultGateway), shown(l.gateway).text);
    putLine(2, word(SysText::EtherAddress), shown(l.ether).text);
}

// ---------------------------------------------------------------------------
// RE500

WizardConstitute *WizardConstitute::create(int language) {
    // Any language other than kSysParamEnglish gets the JP subclass; the caller owns the returned
    // object.
    if (language == kSysParamEnglish) {
        return new WizardConstitute();
    }
    return new WizardConstituteJP();
}

bool WizardConstitute::from(const char *pattern) const {
    // True when the unit's microprogram compares at or above the pattern.
    return unit->versionCompare(pattern) >= 0;
}

const char *WizardConstitute::getHostConnectionString(int code) const {
    static const struct {
        int code;
        SysText name;
    } kNames[] = {{0, SysText::StandardMode}, {1, SysText::OpenVmsMode},
                  {2, SysText::WolfpackMode}, {4, SysText::TrespassMode},
                  {16, SysText::Ibm7135Mode}, {24, SysText::NcrMode}};
    for (const auto &n : kNames) {
        if (n.code == code) {
            return word(n.name);
        }
    }
    // A code missing from the table prints an empty value.
    return "";
}

int WizardConstitute::outputFile() {
    // The counts are set before readParam and the put steps, which all read them; a configure
    // value of 1 gives two controllers.
    portCount = unit->getMaxPort();
    fibre = unit->isFibreMode() ? 1 : 0;
    controllerCount = unit->getConfigure() == 1 ? 2 : 1;
    const int rc = readParam();
    if (rc != 0) {
        return rc;
    }
    std::fprintf(outFile, "%s\n", getCommonSeparator());
    putStartup();
    putOption1();
    putOption2();
    putModeParam();
    putInquiry();
    // A controller whose read reported an error gets no block at all.
    for (int c = 0; c < controllerCount; ++c) {
        if (ctlError[c] != 0) {
            continue;
        }
        std::fprintf(outFile, "%s\n", getControllerSeparator(c));
        putTargetId(c);
        putPortType(c);
        putRomResponse(c);
        putControllerOption(c);
        putLan(c);
        putSync(c);
    }
    std::fprintf(outFile, "%s\n", getParameterSeparator());
    std::fprintf(outFile, "%s = YES\n", getFDBackup());
    std::fprintf(outFile, "\n");
    return 0;
}

void WizardConstitute::putStartup() {
    const WZDualConfig &d = param.dual_conf;
    putStartupAttribute();
    putLine2(2, word(SysText::DefaultController));
    // The default controller of each port is flagged only for attribute 10 with take-over set, the
    // same test the QV600 list uses to print the section at all.
    for (int p = 0; p < ports(QV_WZ_PORTS); ++p) {
        char value[16];
        std::snprintf(value, sizeof value, "Ctl%d",
                      signedByte(static_cast<unsigned char>(d.port_d_ctl[p])));
        putLine3(4, portName(p), d.startup_attr == 10 && d.id_taking_over != 0, value);
    }
    putDataShare();
    putLine2(0, word(SysText::HostConnectionMode1));
    for (int c = 0; c < controllerCount; ++c) {
        // Only the first two ports have host connection modes; the arrays are indexed by port,
        // then controller.
        for (int p = 0; p < ports(2); ++p) {
            // Example: controller 1, port 0 gives "Port 1A".
            std::snprintf(line, sizeof line, "Port %d%c", c, 'A' + p);
            putLine(2, line, getHostConnectionString(d.port_cnnct_mode1[p][c]));
        }
    }
    putLine2(0, word(SysText::HostConnectionMode2));
    for (int c = 0; c < controllerCount; ++c) {
        for (int p = 0; p < ports(2); ++p) {
            std::snprintf(line, sizeof line, "Port %d%c", c, 'A' + p);
            putLine2(2, line);
            putHostConnectionMode2(c, p);
        }
    }
    putLine(0, word(SysText::SerialNumber), shown(d.serial).text);
    // The delay line appears only from microprogram 0509 on.
    if (from("0509")) {
        putDelay();
    }
}

void WizardConstitute::putHostConnectionMode2(int c, int p) {
    const WZDualConfig &d = param.dual_conf;
    const int m2 = d.port_cnnct_mode2[p][c];
    // The FT server and source-read-reject bits come from the port option word; every other bit
    // here comes from host connection mode 2.
    const int o = param.port_type[c].port_option[p].common;
    // Bits passed scsi or fc are flagged only in that interface mode; bits passed neither are
    // always flagged.
    const bool scsi = fibre == 0;
    const bool fc = fibre != 0;
    putBit(4, SysText::VxVmDmpMode, m2, 0x8000);
    putBit(4, SysText::OdeMapperMode, m2, 0x2000, scsi);
    putBit(4, SysText::HpConnectionMode, m2, 0x1000, fc);
    putBit(4, SysText::ReportInquiry83H, m2, 0x0800);
    putBit(4, SysText::UaSuppressMode, m2, 0x0400);
    if (from("0503")) {
        putBit(4, SysText::KelvoMode, m2, 0x0200);
        putBit(4, SysText::CchsConvertMode, m2, 0x0100);
    }
    if (from("0507")) {
        putBit(4, SysText::StdInquiryExpandMode, m2, 0x0080);
    }
    // HP mode 2 depends on the record's hp2_support byte, not on the version.
    if (d.hp2_support == 1) {
        putBit(4, SysText::HpConnectionMode2, m2, 0x0040, fc);
    }
    if (from("0507")) {
        putBit(4, SysText::ProductIdZi400Mode, m2, 0x0020);
    }
    if (from("0509")) {
        putBit(4, SysText::HbaWwnReportMode, m2, 0x0010, fc);
    }
    if (from("050A")) {
        putBit(4, SysText::NacaMode, m2, 0x0008, fc);
    }
    if (from("050B")) {
        putBit(4, SysText::SunClusterMode, m2, 0x0004);
    }
    if (from("050E")) {
        putBit(4, SysText::PersistentRsvMode, m2, 0x0002);
    }
    if (from("050E/N")) {
        putBit(4, SysText::FtServerMode1, o, 0x8000, fc);
        putBit(4, SysText::FtServerMode2, o, 0x4000, fc);
    }
    if (from("050F")) {
        putBit(4, SysText::SrcReadRejectMode, o, 0x2000, fc);
    }
    if (from("050L/F")) {
        putBit(4, SysText::Spc2Mode, m2, 0x0001);
    }
}

void WizardConstitute::putOption2() {
    const int e1 = param.e_option.common;
    const int e2 = param.e_option2.common;
    putLine2(0, word(SysText::Option2));
    putBit(2, SysText::MultipathController, e1, 0x4000);
    putBit(2, SysText::ProcomMode, e1, 0x1000);
    putBit(2, SysText::ReportStatus, e1, 0x0800);
    putBit(2, SysText::MultipathArrayUnit, e1, 0x0400);
    putBit(2, SysText::TurboLuWarning, e1, 0x0200);
    // NX mode is listed from 0507 on, except for a unit that compares equal to 0508.
    if (from("0507") && unit->versionCompare("0508") != 0) {
        putBit(2, SysText::NxMode, e2, 0x8000);
    }
    if (from("0509")) {
        putBit(2, SysText::AutoReconstructionMode, e2, 0x4000);
        putBit(2, SysText::ForcedWriteThroughMode, e2, 0x2000);
    }
    if (from("050E/M")) {
        putBit(2, SysText::ChangingLuMode1, e2, 0x1000);
    }
    if (from("050E/Q")) {
        putBit(2, SysText::MultipleStreamMode, e2, 0x0800);
    }
    if (from("0509")) {
        // The RAID 3 bit sits in the fibre byte of the second option, not its common word, and is
        // flagged only in fibre mode.
        putBit(2, SysText::Raid3Mode, param.e_option2.fibre, 0x80, fibre != 0);
    }
}

void WizardConstitute::putModeParam() {
    const WZModeParam &m = param.mode_param;
    // Striping 1 is 16KB, 2 is 32KB, and any other value, 0 included, prints 64KB.
    const char *stripe = m.striping == 1 ? "16KB" : m.striping == 2 ? "32KB" : "64KB";
    putLine(0, word(SysText::DataStripingSize), stripe);
    // The LU size report line appears only in SCSI mode.
    if (fibre == 0) {
        putLine(0, word(SysText::LuSizeReport),
                word(m.lu_size_report == 0 ? SysText::AutoAdjust : SysText::NotAdjust));
    }
    putProcessorFailures();
}

void WizardConstitute::putInquiry() {
    const WZInquiry &q = param.inquiry;
    putLine2(0, word(SysText::InquiryInformation));
    putCommandQueuing();
    // Bit 5 of the version byte chooses SCSI-3; the line is flagged only in SCSI mode.
    putLine3(2, "ANSI Version", fibre == 0, (q.ansi_version & 0x20) != 0 ? "SCSI-3" : "SCSI-2");
    putInquiryTexts();
    if (from("0503")) {
        putWebTitle();
    }
    static const struct {
        int code;
        SysText name;
    } kCacheModes[] = {{0, SysText::AllOff},
                       {4, SysText::RandomMode},
                       {8, SysText::SequentialMode},
                       {12, SysText::RandomSequentialMode}};
    const char *cache = "";
    for (const auto &m : kCacheModes) {
        // A code missing from the table leaves the cache mode empty.
        if (m.code == q.cache_mode) {
            cache = word(m.name);
        }
    }
    putLine(0, word(SysText::CacheMode), cache);
    if (from("0503")) {
        putLine2(0, word(SysText::HostConnectionMode));
        putLine3(2, word(SysText::LinkSeparation), fibre != 0, q.link_separation != 0 ? kOn : kOff);
    }
}

void WizardConstitute::putTargetId(int c) {
    const WZTargetId &t = param.target_id[c];
    const int mode = t.target_id_mode;
    putLine2(0, word(SysText::TargetId));
    // Mode 0 is single target with many LUNs, 128 many targets with a single LUN, and 64 both; any
    // other mode answers NO three times and prints no data rows.
    std::fprintf(outFile, "  S-TID,M-LUN : %s\n", mode == 0 ? "YES" : "NO");
    std::fprintf(outFile, "  M-TID,S-LUN : %s\n", mode == 128 ? "YES" : "NO");
    std::fprintf(outFile, "  M-TID,M-LUN : %s\n", mode == 64 ? "YES" : "NO");
    std::fprintf(outFile, "\n  Data\n");
    std::fprintf(outFile, "  Port  Target ID     H-LUN     LUN\n");
    const char ctl = static_cast<char>('0' + c);
    // The LUN columns are limited by both the unit's LU count and the array width.
    const int luns = std::max(0, std::min(unit->getMaxLU(), QV_TID_HOST_LUNS));
    for (int p = 0; p < ports(QV_TID_PORTS); ++p) {
        const WZTargetConfig &tc = t.target_config[p];
        const char port = static_cast<char>('A' + p);
        if (mode == 0) {
            const int id = signedByte(tc.single);
            // An entry of -1 is unset and prints no row.
            if (id != -1) {
                std::fprintf(outFile, "  %c%c       %2d           --       --\n", ctl, port, id);
            }
        } else if (mode == 128) {
            for (int j = 0; j < QV_TID_TARGETS; ++j) {
                const int lu = signedByte(tc.multi[j]);
                if (lu != -1) {
                    // In mode 128 the target index is the ID column and the stored byte is the LU.
                    std::fprintf(outFile, "  %c%c       %2d           --    %5d\n", ctl, port, j,
                                 lu);
                }
            }
        } else if (mode == 64) {
            for (int j = 0; j < QV_TID_TARGETS; ++j) {
                for (int k = 0; k < luns; ++k) {
                    const int lu = signedByte(tc.mapping[j].lun[k]);
                    if (lu == -1) {
                        continue;
                    }
                    // In fibre mode the target ID column shows "--" and only the host LUN and LU
                    // are printed.
                    if (fibre != 0) {
                        std::fprintf(outFile, "  %c%c       --        %5d    %5d\n", ctl, port, k,
                                     lu);
                    } else {
                        std::fprintf(outFile, "  %c%c       %2d        %5d    %5d\n", ctl, port, j,
                                     k, lu);
                    }
                }
            }
        }
    }
}

void WizardConstitute::putPortType(int c) {
    static const struct {
        SysText heading;
        // Unsigned, because the top bit 0x80000000 does not fit a signed int.
        unsigned int bit;
        bool fibreOnly;
        const char *from;
    } kBlocks[] = {{SysText::ResetLipSignal, 0x20000000u, false, nullptr},
                   {SysText::ResetLipProcess, 0x40000000u, false, nullptr},
                   {SysText::LipPortAllResetMode, 0x80000000u, true, nullptr},
                   {SysText::TargetResetMode, 0x10000000u, false, nullptr},
                   {SysText::ReserveMode, 0x08000000u, false, nullptr},
                   {SysText::LuResetMode, 0x04000000u, true, nullptr},
                   {SysText::ThirdPartyLogoutMode, 0x02000000u, true, "0504"}};
    putLine2(0, word(SysText::PortType));
    putLine2(2, word(SysText::PortOption));
    for (const auto &b : kBlocks) {
        // An entry with a version prints only from that version on; third-party logout appears
        // from 0504.
        if (b.from != nullptr && !from(b.from)) {
            continue;
        }
        putLine2(4, word(b.heading));
        for (int p = 0; p < ports(QV_WZ_PORTS); ++p) {
            const unsigned int o =
                static_cast<unsigned int>(param.port_type[c].port_option[p].common);
            // Entries marked fibreOnly are flagged only in fibre mode; the others always are.
            putLine3(6, portName(p), !b.fibreOnly || fibre != 0, (o & b.bit) != 0 ? kOn : kOff);
        }
    }
}

void WizardConstitute::putRomResponse(int c) {
    const WZRomResponse &r = param.rom_response[c];
    // Bit 4 chooses Not Ready over Busy; the line is flagged only in SCSI mode.
    putLine3(0, word(SysText::RomPseudoResponse), fibre == 0,
             (r.mode & 0x10) != 0 ? "Not Ready" : "Busy");
    putLine2(0, word(SysText::SaveDataPointer));
    for (int p = 0; p < ports(QV_WZ_PORTS); ++p) {
        const char *value = "";
        // Only 0, 32, 64 and 96 have names; any other value prints empty.
        switch (r.port_save_data[p]) {
            case 0:
                value = word(SysText::Nothing);
                break;
            case 32:
                value = word(SysText::OnlyAfterData);
                break;
            case 64:
                value = word(SysText::OnlyAfterCmd);
                break;
            case 96:
                value = word(SysText::AfterDataAndCmd);
                break;
            default:
                break;
        }
        putLine3(2, portName(p), fibre == 0, value);
    }
}

void WizardConstitute::putControllerOption(int c) {
    const WZControllerOption &co = param.ctl_opt[c];
    char value[64] = "";
    // Mode 0 prints the disable word. Mode 1 prints the enable word followed by the front text and
    // controller, e.g. "(AB C1)" for front "AB" on controller 1. Any other mode prints an empty
    // value.
    if (co.id_mode == 0) {
        std::snprintf(value, sizeof value, "%s", word(SysText::Disable));
    } else if (co.id_mode == 1) {
        std::snprintf(value, sizeof value, "%s(%s C%d)", word(SysText::Enable),
                      shown(co.id_front).text, c);
    }
    putLine(0, word(SysText::ControllerIdentifier), value);
    putErrorOutflow(c);
    putWriteVerify(c);
}

void WizardConstitute::putSync(int c) {
    static const struct {
        int rate;
        const char *name;
    } kRates[] = {{0, "STANDARD"},    {255, "ASYNC"},     {50, "5(10)MB/S"},  {25, "10(20)MB/S"},
                  {18, "13(26)MB/S"}, {12, "20(40)MB/S"}, {11, "33(66)MB/S"}, {10, "40(80)MB/S"}};
    putLine2(0, word(SysText::ScsiTransferRate));
    for (int p = 0; p < ports(QV_WZ_PORTS); ++p) {
        const WZSyncPort &s = param.sync_control[c].port_val[p];
        // Read unsigned so that 255 matches ASYNC; a rate missing from the table prints STANDARD.
        const int rate = static_cast<unsigned char>(s.rate);
        const char *name = "STANDARD";
        for (const auto &r : kRates) {
            if (r.rate == rate) {
                name = r.name;
            }
        }
        // Flagged only in SCSI mode with a board fitted on the port.
        putLine3(2, portName(p), fibre == 0 && s.board_type != 0, name);
    }
}

// ---------------------------------------------------------------------------
// QV600

WizardConstituteQV600 *WizardConstituteQV600::create(int language) {
    if (language == kSysParamEnglish) {
        return new WizardConstituteQV600();
    }
    return new WizardConstituteJPQV600();
}

bool WizardConstituteQV600::plainQV600() const {
    // True for a QV600 that is neither an H nor an AT model.
    return !unit->isQV600H() && !unit->isQV600AT();
}

int WizardConstituteQV600::outputFile() {
    portCount = unit->getMaxPort();
    // fibre is not set here; none of the QV600 steps read it.
    controllerCount = unit->getConfigure() == 1 ? 2 : 1;
    const int rc = readParam();
    if (rc != 0) {
        return rc;
    }
    std::fprintf(outFile, "%s\n", getCommonSeparator());
    putStartup();
    putOption1();
    putOption2();
    // The QV600 prints processor failures alone, without the striping and LU size lines of the
    // RE500 mode parameters.
    putProcessorFailures();
    putInquiry();
    for (int c = 0; c < controllerCount; ++c) {
        if (ctlError[c] != 0) {
            continue;
        }
        std::fprintf(outFile, "%s\n", getControllerSeparator(c));
        if (plainQV600()) {
            putErrorOutflow(c);
        }
        putWriteVerify(c);
        putLan(c);
    }
    // Unlike the RE500 list, this one ends with no parameter separator or FD backup line.
    std::fprintf(outFile, "\n");
    return 0;
}

void WizardConstituteQV600::putStartup() {
    const WZDualConfig &d = param.dual_conf;
    putStartupAttribute();
    // The whole default controller section appears only for attribute 10 with take-over set.
    if (d.startup_attr == 10 && d.id_taking_over != 0) {
        putLine2(2, word(SysText::DefaultController));
        for (int p = 0; p < ports(QV_WZ_PORTS); ++p) {
            // Only ports for which isAvailablePort returns 1 for controller 0 under the current
            // condition are listed.
            if (isAvailablePort(0, p, unit, currentCondition) != 1) {
                continue;
            }
            char value[16];
            std::snprintf(value, sizeof value, "Ctl%d",
                          signedByte(static_cast<unsigned char>(d.port_d_ctl[p])));
            putLine(4, portName(p), value);
        }
    }
    putDataShare();
    putDelay();
}

void WizardConstituteQV600::putOption2() {
    const int e1 = param.e_option.common;
    const int e2 = param.e_option2.common;
    putLine2(0, word(SysText::Option2));
    putBit(2, SysText::ProcomMode, e1, 0x1000);
    // Report status appears only on a plain QV600.
    if (plainQV600()) {
        putBit(2, SysText::ReportStatus, e1, 0x0800);
    }
    putBit(2, SysText::TurboLuWarning, e1, 0x0200);
    putBit(2, SysText::NxMode, e2, 0x8000);
    putBit(2, SysText::AutoReconstructionMode, e2, 0x4000);
    putBit(2, SysText::ForcedWriteThroughMode, e2, 0x2000);
    putBit(2, SysText::ChangingLuMode1, e2, 0x1000);
    putBit(2, SysText::MultipleStreamMode, e2, 0x0800);
    // The remaining bits are each gated on a microprogram version.
    if (unit->versionCompare("0601/M") >= 0) {
        putBit(2, SysText::MultipleStreamWrite, e2, 0x0400);
        putBit(2, SysText::MultipleStreamRead, e2, 0x0200);
    }
    if (unit->versionCompare("x6x7/A") >= 0) {
        putBit(2, SysText::HighSpeedSeqWrite, e2, 0x0080);
    }
    if (unit->versionCompare("x6x8") >= 0) {
        putBit(2, SysText::VantrelIoSwitch, e2, 0x0040);
    }
    if (unit->versionCompare("x658") >= 0) {
        putBit(2, SysText::SyncCacheAllMode, e2, 0x0020);
        putBit(2, SysText::SyncCacheInvalidMode, e2, 0x0010);
    }
}

void WizardConstituteQV600::putInquiry() {
    putLine2(0, word(SysText::InquiryInformation));
    putCommandQueuing();
    putInquiryTexts();
    // The web title appears on every QV600, where the RE500 list shows it only from 0503 on.
    putWebTitle();
}
