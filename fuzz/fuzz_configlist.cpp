// Fuzz harness of the configuration list readers: any file through the QV600
// parse pass (initializeStruct, importHeadInfo, importStructData) over an
// offline unit and preset array records, as the choice bytes ask: QV600 or
// QV600H (byte 0), single or dual with the QV600H ports mounted (byte 1: bit
// 7 dual, bits 0-6 controller 0's and 1's ports), the microprogram revision
// (byte 2). Invariants: the result is 0 or a code of the readers' table,
// 260, 261 or 265; every name of the records is terminated within its field.
//
// With bit 1 of byte 0 the file goes through the QV700 parse pass
// (pre-scan, head, main pass) instead: bit 0 QV700H, byte 1 bit 7 dual,
// byte 2 bit 0 the extended login function, then two bytes of port kinds
// (two bits a port, controller 0 port A in the low bits of the first: 0 not
// mounted, 1 fibre channel, 2 NAS, 3 iSCSI).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/hostparams.h"
#include "brelmox/status.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ConfigFileImportQV600.h"
#include "features/configfiles/ConfigFileImportQV700.h"
#include "features/host/HGParameterTables.h"
#include "fuzz/FuzzSupport.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

// The revision choice byte picks one of these six entries by its value modulo 6, so every byte
// value gives a valid index.
const char *const kRevisions[] = {"0650/M", "0651/M", "0654/D", "0658/M", "0659/M", "065A/R"};

// These are the only results a reader pass may give: 0, the fixed codes 260, 261, 265 and 1047,
// and the ranges of the readers' code table. Any other code aborts the run as a finding.
bool readerCode(int rc) {
    if (rc == 0 || rc == 260 || rc == 261 || rc == 265 || rc == 1047)
        return true;
    if (rc >= kCfgPortOption && rc <= kCfgPortSeparator)
        return true;
    if (rc == kCfgWwnHGUndefined || (rc >= kCfgName && rc <= kCfgHGZeroMissing))
        return true;
    return rc == kCfgReadFrameRevision || rc == kCfgHostSystemRevision || rc == kCfgHostSystem;
}

// The field's length comes from its array type, so the NUL is searched for within the whole
// declared field and never past it.
template <std::size_t N>
bool terminated(const char (&field)[N]) {
    return fuzzsupport::terminated(field, N);
}

// The walk covers both controllers and all four ports of each record, mounted or not. Entries the
// parse never wrote must therefore hold terminated names as well.
void checkRecords(const ConfigFileImportQV600 &reader) {
    const HGList &groups = reader.fileHgList();
    const WWNInformation &fibre = reader.fileWwnInformation();
    const WWNHGInformation &wwn = reader.fileWwnHg();
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            for (const HGInfo &g : groups.ctl[c].port[p].hg)
                FUZZ_CHECK(terminated(g.hgname));
            const WWNPortInfo &fp = fibre.ctl[c].port[p];
            // The count must stay within the array's bounds, because code that walks the first
            // count entries would otherwise read past the array.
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

// ---- QV700 ----

bool qv700ReaderCode(int rc) {
    return readerCode(rc) || rc == 1282 || (rc >= 1301 && rc <= 1311) || rc == 1328 ||
           (rc >= 1330 && rc <= 1334);
}

void checkQV700Records(const ConfigFileImportQV700 &reader) {
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            for (const HGInfo &g : reader.fileHgList().ctl[c].port[p].hg)
                FUZZ_CHECK(terminated(g.hgname));
            const WWNHGPortInfo &wp = reader.fileWwnHg().ctl[c].port[p];
            FUZZ_CHECK(wp.wwn_count >= 0 && wp.wwn_count <= QV_FIBRE_PERMISSIONS);
            for (const WWNHostInfo &e : wp.wwn)
                FUZZ_CHECK(terminated(e.port_name) && terminated(e.wname));
            const QViSCSIPortPortInfo &ip = reader.fileISCSIPorts().ctl[c].port[p];
            FUZZ_CHECK(terminated(ip.ip_address) && terminated(ip.subnet) &&
                       terminated(ip.gateway));
            FUZZ_CHECK(terminated(reader.fileISNS().ctl[c].port[p].ip_address));
            for (const QViSCSITargetInfo &t : reader.fileTargetRecord().ctl[c].port[p].target)
                FUZZ_CHECK(terminated(t.target_name) && terminated(t.iscsi_name));
            for (const QViSCSIInitiatorInfo &i :
                 reader.fileInitiatorRecord().ctl[c].port[p].initiator)
                FUZZ_CHECK(terminated(i.initiator_name) && terminated(i.iscsi_name));
        }
    }
}

// login is the entry point's third choice byte, the one read there as the revision; only its bit 0
// is used here.
void runQV700(fuzzsupport::Input &in, uint8_t model, uint8_t dual, uint8_t login) {
    using namespace fuzzsupport;
    // The two port-kind bytes are taken before the rest of the input becomes the file, so they
    // never appear in the file's text.
    const uint8_t kindsLow = in.byte();
    const uint8_t kindsHigh = in.byte();
    writeHomeFile("config.txt", in.rest(), in.left());
    const std::string path = homeFile("config.txt");

    Unit unit;
    makeModel(unit, QV_TYPE_QV700, (model & 1) != 0 ? 1 : 0, "0712/A01");
    unit.setConfigure((dual & 0x80) != 0 ? 1 : 0);
    unit.setMaxLU(512);
    UnitTestPeer::fillFuncRevision(unit, 0xFF);
    // With bit 0 clear, this step clears bit 6 of function revision entry 3, leaving the unit
    // without the extended login function.
    if ((login & 1) == 0)
        UnitTestPeer::setFuncRevision(unit, 3, 0xBF);
    const int ports = (model & 1) != 0 ? 4 : 2;
    UnitTestPeer::setPortsPerCtl(unit, ports);
    UnitTestPeer::setMaxHGCount(unit, 128);
    UnitTestPeer::setISCSIMaxima(unit, 254, 256, 512, 256);
    UnitCondition cond;
    // Every condition byte starts as 0xFF, and the loop below writes only ports p < ports. The
    // rows of ports beyond the model's count keep 0xFF.
    std::memset(&cond, 0xFF, sizeof cond);
    cond.controller_condition = dual & 0x80;
    const unsigned kinds = kindsLow | (static_cast<unsigned>(kindsHigh) << 8);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            // Each port takes two bits, in order from controller 0 port A. For example, controller
            // 1 port C gives a shift of 2 × (4 + 2) = 12, which is bits 4-5 of kindsHigh.
            const int kind = (kinds >> (2 * (4 * c + p))) & 3;
            // A port is mounted only when it lies within the model's port count and has a nonzero
            // kind. The unit still records the kind of a port that is not mounted.
            const bool mounted = p < ports && kind != 0;
            UnitTestPeer::setPort(unit, c, p, mounted ? 2 : 0, static_cast<unsigned char>(kind));
            char *row = c == 0 ? cond.ctl0_port : cond.ctl1_port;
            char *types = c == 0 ? cond.ctl0_port_type : cond.ctl1_port_type;
            if (p < ports) {
                row[p] = mounted ? 2 : 0;
                types[p] = static_cast<char>(kind);
            }
        }
    }
    std::unique_ptr<HGParameterID> ids(new HGParameterID);
    std::memset(ids.get(), 0, sizeof *ids);
    setParamID_qv700(&unit, 0, ids.get());
    HGOptionValidIndex valid;
    valid.option_valid_index = 0xF;
    valid.option2_valid_index[0] = 0;
    valid.option2_valid_index[1] = 0x1DF1074E;
    valid.option3_valid_index = 0x20000000;

    // create picks the reader class from the unit's model, and the unit was built as a QV700
    // above, so the downcast matches the object.
    std::unique_ptr<ConfigFileImport> created(ConfigFileImport::create(&unit));
    auto *reader = static_cast<ConfigFileImportQV700 *>(created.get());
    // The file was just written, so a failure to open it is a fault of the harness, not a finding
    // in the reader.
    FUZZ_CHECK(reader->openFile(path.c_str()) == 0);
    reader->useParseUnit(&unit, cond, ids.get(), valid);
    const int rc = reader->parseOpenFile();
    FUZZ_CHECK(qv700ReaderCode(rc));
    checkQV700Records(*reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    // Makes the private home directory, once per process, before any file is written into it.
    home();
    Input in(data, size);
    const uint8_t model = in.byte();
    const uint8_t dual = in.byte();
    const uint8_t revision = in.byte();
    // Bit 1 of the model byte switches to the QV700 pass, which reads its own further choice bytes
    // from the input.
    if ((model & 0x02) != 0) {
        runQV700(in, model, dual, revision);
        return 0;
    }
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
    // controller_condition keeps the bit itself, so dual is stored as 0x80, not 1.
    cond.controller_condition = dual & 0x80;
    for (int p = 0; p < 4; ++p) {
        // Port 0 of each controller is always mounted; controller 0 takes bits 1-3 and controller
        // 1 takes bits 4-6. For example, dual 0x8A mounts ports 0, 1 and 3 on controller 0 and
        // only port 0 on controller 1.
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
    // Struct data is read only after the head succeeds; a failed head is still an accepted result
    // as long as its code passes the check.
    if (rc == 0) {
        rc = reader->importStructData();
        FUZZ_CHECK(readerCode(rc));
    }
    // The records are checked on every path, including after a failed head, so records left by
    // initializeStruct or by a partial parse must also keep the invariants.
    checkRecords(*reader);
    return 0;
}
