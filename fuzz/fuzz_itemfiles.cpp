// Fuzz harness of the item-file importers: any file through the importer
// base's line reader (getLine), the head split and the unit-configuration
// check over an offline unit. Every result must be one of the readers' codes,
// the name and value buffers must stay terminated, and the check of the open
// file must agree with the check of the path and leave the file at its start.
// The same file then goes through the online system-parameter list reader
// (over a record that supports every item) and the CHAP-user reader (over the
// ports byte as its iSCSI port mask and a preset target record, without array
// reads; mode bit 3): results among their codes, every text of the records
// terminated. The boot-option list reader (over a record that supports every
// item, data share as mode bit 4 asks) and the LAN parameter list's parse
// pass (one or two controller sections as the dual byte asks) read the file
// too: results among their codes, the boot texts terminated, the delay within
// 0-60.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "features/admin/OnlineSystemParamFile.h"
#include "features/configfiles/BootOptionFile.h"
#include "features/configfiles/LANInformationFile.h"
#include "features/common/ParamFileImport.h"
#include "features/host/CHAPUserFileImport.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char *const kLocales[] = {"C", "ja_JP.eucJP", "ja_JP.SJIS"};
const char *const kSeparators[] = {"---- CTL0 Parameter ----", "---- CTL1 Parameter ----",
                                   nullptr};
const char *const kHeaders[] = {"Default Controller", "Default Controller(DEFAULT CTRL)",
                                nullptr};

// The base with the check's lists and a head of one line (split at ':').
class FuzzImport : public ParamFileImport {
  public:
    explicit FuzzImport(Unit *u, int quote) {
        unit = u;
        quoteMode = quote;
    }
    TextList getCTLSeparator() override { return kSeparators; }
    TextList getDefCtlHeader() override { return kHeaders; }
    int importHeadInfo() override {
        int rc = getLine();
        checkBuffers();
        splitHeadLine();
        checkBuffers();
        return rc;
    }
    void checkBuffers() const {
        FUZZ_CHECK(fuzzsupport::terminated(itemName, sizeof itemName));
        FUZZ_CHECK(fuzzsupport::terminated(itemValue, sizeof itemValue));
    }
    std::string name() const { return itemName; }
};

// The online list reader on the offline unit, with the controller sections
// of a single or dual array.
class FuzzOnline : public OnlineSystemParamFileImportQV700 {
  public:
    FuzzOnline(Unit *u, int controllers) {
        unit = u;
        ctlCount = controllers;
    }
};

// The CHAP-user reader with the iSCSI ports of mask (bit 4 ctl + port), four
// user and eight target slots a port, and targets 0 to 3 named "t0" .. "t3"
// on every port; the existing users are not read.
class FuzzCHAP : public QViSCSICHAPUserFileImportQV700 {
  public:
    FuzzCHAP(Unit *u, QViSCSICHAPUserInformationAll *info, int mask)
        : QViSCSICHAPUserFileImportQV700(u, info), mask_(mask) {}

  protected:
    void getQVConfig() override { setQVMask(mask_); }
    bool isISCSIPort(int ctl, int port) const override {
        return ctl >= 0 && ctl < 2 && port >= 0 && port < 4 && ((mask_ >> (4 * ctl + port)) & 1);
    }
    int userSlotCount() const override { return 4; }
    int targetSlotCount() const override { return 8; }
    int getTargetInfo() override {
        for (QViSCSITargetCTLInfo &c : targetRecord().ctl) {
            for (QViSCSITargetPortInfo &p : c.port) {
                for (int t = 0; t < 4; ++t) {
                    p.target[t].target_valid = 1;
                    snprintf(p.target[t].target_name, sizeof p.target[t].target_name, "t%d", t);
                }
            }
        }
        return 0;
    }
    int getCHAPUserInfo() override { return 0; }
    int getCHAPUserInfoAll() override { return 0; }

  private:
    int mask_;
};

// The boot-option reader on the offline unit.
class FuzzBoot : public BootOptionFileImportQV700 {
  public:
    explicit FuzzBoot(Unit *u) { unit = u; }
};

// The LAN list's parse pass on the offline unit.
class FuzzLan : public LANInformationFileImport {
  public:
    FuzzLan(Unit *u, int ctls) {
        unit = u;
        controllers = ctls;
    }
};

bool bootCode(int rc) {
    return rc == 0 || rc == 261 || rc == 265 || rc == kFileLineMismatch ||
           rc == kBootStartupMismatch || rc == kBootInquiryMismatch || rc == kBootDelayMismatch ||
           rc == kBootOptionMismatch;
}

bool lanCode(int rc) {
    return rc == 0 || rc == 261 || rc == 265 || rc == kFileLineMismatch ||
           (rc >= kLanUserHeaderMismatch && rc <= kLanMainteItemMismatch);
}

template <size_t N>
bool terminatedText(const char (&text)[N]) {
    return memchr(text, '\0', N) != nullptr;
}

bool onlineCode(int rc) {
    return rc == 0 || rc == 261 || rc == 265 || rc == kFileLineMismatch || rc == 1297 ||
           rc == 1035 || rc == 1053 || rc == 1044;
}

bool chapCode(int rc) {
    return rc == 0 || rc == 260 || rc == 261 || rc == 265 || rc == kFileUnitConfigMismatch ||
           rc == 1090 || rc == 1091 || rc == 1092 || rc == 1095 || rc == 1097 || rc == 1098;
}

bool lineCode(int rc) {
    return rc == 0 || rc == 261 || rc == 265;
}

bool checkCode(int rc) {
    return lineCode(rc) || rc == 260 || rc == kFileUnitConfigMismatch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    const uint8_t model = in.byte();
    const uint8_t dual = in.byte();
    const uint8_t ports = in.byte();
    const uint8_t mode = in.byte();
    setenv("LC_ALL", kLocales[(mode >> 1) % 3], 1);
    writeHomeFile("items.txt", in.rest(), in.left());
    const std::string path = homeFile("items.txt");

    // An offline unit: model generation RE500 to QV700 and a variant.
    Unit unit;
    unit.setQVType(QV_TYPE_RE500 + model % 3);
    unit.setDeviceType((model >> 2) % 5);
    unit.updateVersion();
    UnitCondition cond;
    memset(&cond, 0xFF, sizeof cond);
    cond.controller_condition = dual;
    for (int p = 0; p < 4; ++p) {
        cond.ctl0_port[p] = (ports >> p) & 1 ? 2 : 0;
        cond.ctl1_port[p] = (ports >> (p + 4)) & 1 ? 2 : 0;
    }
    const int quote = mode & 1;

    // Every line of the file: each read consumes a line, so the reads end
    // within the file's size.
    {
        FuzzImport imp(&unit, quote);
        FUZZ_CHECK(imp.openFile(path.c_str()) == 0);
        int rc = 0;
        for (size_t steps = 0; rc == 0; ++steps) {
            FUZZ_CHECK(steps <= size + 1);
            rc = imp.getLine();
            FUZZ_CHECK(lineCode(rc));
            imp.checkBuffers();
            imp.splitHeadLine();
            imp.checkBuffers();
        }
    }

    // The check of the path, and of the open file, which it leaves at its start.
    FuzzImport byPath(&unit, quote);
    const int rcPath = byPath.checkUnitConfig(path.c_str(), &cond);
    FUZZ_CHECK(checkCode(rcPath));

    FuzzImport open(&unit, quote);
    FUZZ_CHECK(open.openFile(path.c_str()) == 0);
    const int rcOpen = open.checkUnitConfig(&cond);
    FUZZ_CHECK(rcOpen == rcPath);
    FuzzImport fresh(&unit, quote);
    FUZZ_CHECK(fresh.openFile(path.c_str()) == 0);
    const int first = fresh.getLine();
    FUZZ_CHECK(open.getLine() == first);
    FUZZ_CHECK(open.name() == fresh.name());

    // The online system-parameter list over a record supporting every item.
    {
        std::unique_ptr<OnlineSystemParam> info(new OnlineSystemParam());
        memset(info.get(), 0, sizeof *info);
        info->support_index = info->valid_index = -1;
        for (SystemParamCtl &c : info->ctl)
            c.support_index = c.valid_index = -1;
        FuzzOnline online(&unit, (dual & 0x80) != 0 ? 2 : 1);
        FUZZ_CHECK(online.openFile(path.c_str()) == 0);
        const int rc = online.import(info.get());
        FUZZ_CHECK(onlineCode(rc));
        FUZZ_CHECK(terminatedText(info->web_title));
        for (const char *c = info->web_title; *c != '\0'; ++c)
            FUZZ_CHECK(*c >= 0x20 && *c <= 0x7E);
    }

    // The boot-option list over a record supporting every item.
    {
        BootOption boot;
        memset(&boot, 0, sizeof boot);
        boot.support_index = boot.valid_index = (mode & 0x10) != 0 ? 0xFF : 0xFD;
        FuzzBoot reader(&unit);
        FUZZ_CHECK(reader.openFile(path.c_str()) == 0);
        const int rc = reader.import(&boot);
        FUZZ_CHECK(bootCode(rc));
        FUZZ_CHECK(terminatedText(boot.vendor) && terminatedText(boot.product));
        FUZZ_CHECK(terminatedText(boot.rom_micro) && terminatedText(boot.ram_micro));
        FUZZ_CHECK(boot.delay_time >= 0 && boot.delay_time <= 60);
    }

    // The LAN parameter list's head and sections.
    {
        FuzzLan lan(&unit, (dual & 0x80) != 0 ? 2 : 1);
        FUZZ_CHECK(lan.openFile(path.c_str()) == 0);
        int rc = lan.importHeadInfo();
        if (rc == 0)
            rc = lan.importStructData();
        FUZZ_CHECK(lanCode(rc));
    }

    // The CHAP-user file over the ports byte as the iSCSI port mask (mode bit 3:
    // its records are large, so only the inputs that choose it pay for them).
    if ((mode & 0x08) != 0) {
        // One record for the process (1.3 MB), cleared for each input.
        static QViSCSICHAPUserInformationAll *const info = new QViSCSICHAPUserInformationAll();
        memset(info, 0, sizeof *info);
        FuzzCHAP chap(&unit, info, ports);
        const int rc = chap.getParamData(path.c_str());
        FUZZ_CHECK(chapCode(rc));
        for (const QViSCSICHAPUserCTLInfo &c : info->ctl) {
            for (const QViSCSICHAPUserPortInfo &p : c.port) {
                for (const QViSCSICHAPUserInfo &u : p.user) {
                    FUZZ_CHECK(terminatedText(u.user_name));
                    FUZZ_CHECK(terminatedText(u.secret));
                    FUZZ_CHECK(u.ctrl_flag == 0 || u.ctrl_flag == 2 || u.ctrl_flag == 3);
                    FUZZ_CHECK(u.secret[0] == '\0' || (strlen(u.secret) >= 12 && u.ctrl_flag == 3));
                }
            }
        }
    }
    return 0;
}
