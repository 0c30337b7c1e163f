// Fuzz harness of the system-parameter list readers: any file through
// import() of the English and Japanese readers over an offline unit and a
// record as the array reports it. The choice bytes pick the language, the
// model (ZI400, RE500 or QV600: base, H or AT) and revision (SCSI or fibre,
// before and after each revision rule), single or dual controllers, ID
// take-over, HP connection mode 2 and the mounted ports of controller 0. The result must be 0 or one of the
// readers' codes, and every text field of the record must stay terminated.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/unit.h"
#include "brelmox/wizard.h"
#include "core/unit/Unit.h"
#include "features/common/ParamFileImport.h"
#include "features/wizard/ParamFileImportJP.h"
#include "features/wizard/ParamFileImportQV600.h"
#include "features/wizard/ParamFileImportRE500.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char *const kRevisions[] = {"041B/A", "0416/A", "0456/A", "045B/A"};
const char *const kRE500Revisions[] = {"0502", "0503", "0504", "0507", "0508", "0509",
                                       "050E/N", "050F", "050L/F", "0552", "0559", "055L/F"};
const char *const kQV600Revisions[] = {"0600", "0601/L", "0601/M", "0677/A", "0658", "065C/M"};
// Device types of the QV600 family: base, H, AT.
const int kQV600Devices[] = {0, 1, 4, 0};

// The reader of the language with the controller count of the choice.
template <typename Base>
class FuzzReader : public Base {
  public:
    int run(Unit *unit, bool dual, const char *path, WizardParam *param,
            UnitCondition * = nullptr) {
        this->useUnit(unit);
        this->ctlCount = dual ? 2 : 1;
        this->maxLU = unit->getMaxLU();
        int rc = this->openFile(path);
        FUZZ_CHECK(rc == 0);
        return this->import(param);
    }
};

bool readerCode(int rc) {
    return rc == 0 || (rc >= 258 && rc <= 265) || (rc >= 1024 && rc <= 1054);
}

template <size_t N>
bool terminated(const char (&field)[N]) {
    return fuzzsupport::terminated(field, N);
}

// The QV600 readers take the default controllers' ports from the condition.
template <typename Base>
class FuzzQV600Reader : public FuzzReader<Base> {
  public:
    int run(Unit *unit, bool dual, const char *path, WizardParam *param,
            UnitCondition *condition) {
        this->setUnitCondition(condition);
        return FuzzReader<Base>::run(unit, dual, path, param);
    }
};

// The record as an array reports it: settings 0x11, texts terminated.
WizardParam presetRecord(bool takeOver) {
    WizardParam p;
    memset(&p, 0x11, sizeof p);
    p.dual_conf.id_taking_over = takeOver ? 1 : 0;
    p.dual_conf.serial[8] = '\0';
    p.inquiry.vendor[8] = '\0';
    p.inquiry.product[16] = '\0';
    p.inquiry.rom_micro[2] = '\0';
    p.inquiry.ram_micro[2] = '\0';
    p.inquiry.web_title[32] = '\0';
    for (int c = 0; c < 2; ++c) {
        p.ctl_opt[c].id_front[8] = '\0';
        p.ctl_opt[c].id_rear[2] = '\0';
        p.lan_conf[c].ip_address[15] = '\0';
        p.lan_conf[c].subnet[15] = '\0';
        p.lan_conf[c].gateway[15] = '\0';
        p.lan_conf[c].ether[17] = '\0';
        for (int i = 0; i < 4; ++i)
            p.sync_control[c].port_val[i].board_type = static_cast<char>(i);
    }
    return p;
}

void checkTexts(const WizardParam &p) {
    FUZZ_CHECK(terminated(p.dual_conf.serial));
    FUZZ_CHECK(terminated(p.inquiry.vendor));
    FUZZ_CHECK(terminated(p.inquiry.product));
    FUZZ_CHECK(terminated(p.inquiry.rom_micro));
    FUZZ_CHECK(terminated(p.inquiry.ram_micro));
    FUZZ_CHECK(terminated(p.inquiry.web_title));
    for (int c = 0; c < 2; ++c) {
        FUZZ_CHECK(terminated(p.ctl_opt[c].id_front));
        FUZZ_CHECK(terminated(p.ctl_opt[c].id_rear));
        FUZZ_CHECK(terminated(p.lan_conf[c].ip_address));
        FUZZ_CHECK(terminated(p.lan_conf[c].subnet));
        FUZZ_CHECK(terminated(p.lan_conf[c].gateway));
        FUZZ_CHECK(terminated(p.lan_conf[c].ether));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    const uint8_t language = in.byte();
    const uint8_t model = in.byte();
    const uint8_t dual = in.byte();
    writeHomeFile("sysparam.txt", in.rest(), in.left());
    const std::string path = homeFile("sysparam.txt");

    // An offline ZI400, RE500 or QV600 unit at one of the revisions.
    const bool qv600 = (model & 0x40) != 0;
    const bool re500 = !qv600 && (model & 0x20) != 0;
    Unit unit;
    if (qv600) {
        unit.setQVType(QV_TYPE_QV600);
        unit.setDeviceType(kQV600Devices[(model >> 4) & 3]);
        unit.updateVersion();
        unit.setMicro(kQV600Revisions[(model & 0x0F) % 6]);
    } else {
        unit.setQVType(re500 ? QV_TYPE_RE500 : QV_TYPE_ZI400);
        unit.setDeviceType((model >> 2) % 4);
        unit.updateVersion();
        unit.setMicro(re500 ? kRE500Revisions[(model & 0x0F) % 12] : kRevisions[model % 4]);
    }
    unit.setMaxLU(model & 0x10 ? 128 : 64);
    // Ports of controller 0 mounted by dual bits 3-6 (QV600H).
    UnitCondition condition;
    memset(&condition, 0, sizeof condition);
    for (int p = 0; p < 4; ++p) {
        condition.ctl0_port[p] = (dual >> (3 + p)) & 1 ? 2 : 0;
        condition.ctl1_port[p] = 2;
    }

    WizardParam param = presetRecord((dual & 2) != 0);
    param.dual_conf.hp2_support = (dual & 4) != 0 ? 1 : 0;
    const bool twoCtls = (dual & 1) != 0;
    int rc;
    if (qv600 && (language & 1)) {
        FuzzQV600Reader<ParamFileImportJPQV600> reader;
        rc = reader.run(&unit, twoCtls, path.c_str(), &param, &condition);
    } else if (qv600) {
        FuzzQV600Reader<ParamFileImportQV600> reader;
        rc = reader.run(&unit, twoCtls, path.c_str(), &param, &condition);
    } else if (re500 && (language & 1)) {
        FuzzReader<ParamFileImportJPQV500> reader;
        rc = reader.run(&unit, twoCtls, path.c_str(), &param);
    } else if (re500) {
        FuzzReader<ParamFileImportRE500> reader;
        rc = reader.run(&unit, twoCtls, path.c_str(), &param);
    } else if (language & 1) {
        FuzzReader<ParamFileImportJP> reader;
        rc = reader.run(&unit, twoCtls, path.c_str(), &param);
    } else {
        FuzzReader<ParamFileImport> reader;
        rc = reader.run(&unit, twoCtls, path.c_str(), &param);
    }
    FUZZ_CHECK(readerCode(rc));
    checkTexts(param);
    return 0;
}
