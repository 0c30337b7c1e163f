// Fuzz harness of the configuration list readers: any file through the QV600
// parse pass (initializeStruct, importHeadInfo, importStructData) over an
// offline unit and preset array records, as the choice bytes ask: QV600 or
// QV600H (byte 0), single or dual with the QV600H ports mounted (byte 1: bit
// 7 dual, bits 0-6 controller 0's and 1's ports), the microprogram revision
// (byte 2). Invariants: the result is 0 or a code of the readers' table,
// 260, 261 or 265; every name of the records is terminated within its field.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/hostparams.h"
#include "brelmox/status.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ConfigFileImportQV600.h"
#include "features/host/HGParameterTables.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char *const kRevisions[] = {"0650/M", "0651/M", "0654/D", "0658/M", "0659/M", "065A/R"};

bool readerCode(int rc) {
    if (rc == 0 || rc == 260 || rc == 261 || rc == 265 || rc == 1047)
        return true;
    if (rc >= kCfgPortOption && rc <= kCfgPortSeparator)
        return true;
    if (rc == kCfgWwnHGUndefined || (rc >= kCfgName && rc <= kCfgHGZeroMissing))
        return true;
    return rc == kCfgReadFrameRevision || rc == kCfgHostSystemRevision ||
           rc == kCfgHostSystem;
}

template <std::size_t N>
bool terminated(const char (&field)[N]) {
    return fuzzsupport::terminated(field, N);
}

void checkRecords(const ConfigFileImportQV600 &reader) {
    const HGList &groups = reader.fileHgList();
    const WWNInformation &fibre = reader.fileWwnInformation();
    const WWNHGInformation &wwn = reader.fileWwnHg();
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            for (const HGInfo &g : groups.ctl[c].port[p].hg)
                FUZZ_CHECK(terminated(g.hgname));
            const WWNPortInfo &fp = fibre.ctl[c].port[p];
            FUZZ_CHECK(fp.permission_count >= 0 && fp.permission_count <= QV_FIBRE_PERMISSIONS);
            for (const WWNPermInfo &e : fp.permission)
                FUZZ_CHECK(terminated(e.node_name) && terminated(e.port_name));
            const WWNHGPortInfo &wp = wwn.ctl[c].port[p];
            FUZZ_CHECK(wp.wwn_count >= 0 && wp.wwn_count <= QV_FIBRE_PERMISSIONS);
            for (const WWNHostInfo &e : wp.wwn)
                FUZZ_CHECK(terminated(e.node_name) && terminated(e.port_name) &&
                           terminated(e.wname));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    home();
    Input in(data, size);
    const uint8_t model = in.byte();
    const uint8_t dual = in.byte();
    const uint8_t revision = in.byte();
    writeHomeFile("config.txt", in.rest(), in.left());
    const std::string path = homeFile("config.txt");

    Unit unit;
    unit.setQVType(QV_TYPE_QV600);
    unit.setDeviceType((model & 1) != 0 ? 1 : 0);
    unit.setConfigure((dual & 0x80) != 0 ? 1 : 0);
    unit.setMicro(kRevisions[revision % 6]);
    unit.updateVersion();
    UnitCondition cond;
    std::memset(&cond, 0xFF, sizeof cond);
    cond.controller_condition = dual & 0x80;
    for (int p = 0; p < 4; ++p) {
        cond.ctl0_port[p] = p == 0 || ((dual >> p) & 1) != 0 ? 2 : 0;
        cond.ctl1_port[p] = p == 0 || ((dual >> (p + 3)) & 1) != 0 ? 2 : 0;
    }
    std::unique_ptr<HGParameterID> ids(new HGParameterID);
    std::memset(ids.get(), 0, sizeof *ids);
    setParamID(0, ids.get());

    std::unique_ptr<ConfigFileImportQV600> reader(ConfigFileImportQV600::create(&unit));
    FUZZ_CHECK(reader->openFile(path.c_str()) == 0);
    reader->initializeStruct();
    reader->useParseUnit(&unit, cond, ids.get());
    int rc = reader->importHeadInfo();
    FUZZ_CHECK(readerCode(rc));
    if (rc == 0) {
        rc = reader->importStructData();
        FUZZ_CHECK(readerCode(rc));
    }
    checkRecords(*reader);
    return 0;
}
