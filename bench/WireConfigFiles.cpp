// The configuration list functions on the largest full configuration: a
// dual QV700H, every port fibre channel with 128 host groups, each with a
// name, options and 256 mapped H-LUNs, and 128 WWN entries per port. Each
// row is timed against a floor measured in the same run:
//   BM_QV_ConfigExport   the call's dialogues replayed bare plus the same
//                        bytes written with the same durable steps (temporary
//                        file, fsync, rename, directory fsync) (x_same)
//   BM_QV_ConfigImport   the call's dialogues replayed bare, selects included,
//                        plus one plain read of the file (x_same)
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "brelmox/configfiles.h"
#include "brelmox/unit.h"
#include "tests/support/QV700Pages.h"

namespace {

using namespace bench;

const char kUnitName[] = "bench-config-qv700h";

// Every port of both controllers fibre channel and full: 128 named groups
// with options and 256 LUs each, 128 hosts with a nickname and a group.
hostconfig::QV700Config largestConfig() {
    hostconfig::QV700Config cfg;
    cfg.groupSlots = 128;
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            hostconfig::FibrePort port;
            port.ctl = c;
            port.port = p;
            port.lip = 0xA000;
            port.hgSecurity = 1;
            for (int k = 0; k < 128; ++k) {
                hostconfig::Group g;
                g.ctl = c;
                g.port = p;
                g.number = k;
                char name[17];
                std::snprintf(name, sizeof name, "group-%d-%d-%03d", c, p, k);
                g.name = name;
                g.option = 0x800;
                g.option2 = 0x00400040;
                for (int h = 0; h < 256; ++h)
                    g.mapping.emplace_back(h, (k * 8 + h) % 2048);
                cfg.groups.push_back(g);

                hostconfig::Wwn host;
                char wwn[17];
                std::snprintf(wwn, sizeof wwn, "2100%04X%08X", c * 4 + p, k + 1);
                host.port = wwn;
                std::snprintf(name, sizeof name, "host%03d", k);
                host.nickname = name;
                host.flag = 1;
                host.group = k;
                port.hosts.push_back(host);
            }
            cfg.fibre.push_back(port);
        }
    }
    return cfg;
}

// The QV700H (every port fibre channel, the extended login function) with
// the configuration, registered once.
arraysim::Array *configArray() {
    static std::unique_ptr<arraysim::Array> array;
    static bool ok = false;
    if (!array) {
        home();
        arraysim::ProfileOptions o;
        o.functionRevision = ByteVec(128, 0xFF);
        array = startArray("QV700H", o);
        array->setFunctionFlags(-1, arraysim::kFnLongLengths);
        array->setVendorKeyBytes(0x3E, 0x95, {false, true, false, false, false, false});
        array->setVendorKeyBytes(0x3E, 0x67, {false, true, true, false, false, false});
        hostconfig::placeQV700Pages(*array, largestConfig(), true, true, true);
        UnitParam p;
        std::memset(&p, 0, sizeof p);
        std::snprintf(p.unit_name, sizeof p.unit_name, "%s", kUnitName);
        p.connect_type = QV_CONNECT_LAN;
        p.qv_type = QV_TYPE_QV700;
        p.device_type = QV_DEVICE_H;
        p.unit_conf = 1;
        std::snprintf(p.ctl0, sizeof p.ctl0, "%s", array->host(0).c_str());
        std::snprintf(p.ctl1, sizeof p.ctl1, "%s", array->host(1).c_str());
        ok = registerUnits({p});
    }
    return ok ? array.get() : nullptr;
}

std::string readWhole(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The call's dialogues replayed bare, then the file step.
bool floorOf(benchmark::State &state, arraysim::Array &sim, const std::function<int()> &call,
             const std::function<int()> &fileStep, Floor *floor) {
    bool complete = false;
    const std::vector<WireRead> reads = recordedReads(sim, [&] { call(); }, &complete);
    if (!complete || reads.empty()) {
        state.SkipWithError("the call's dialogues cannot be replayed bare");
        return false;
    }
    Floor same = sameDialoguesFloor(reads);
    if (same.run() != 0 || fileStep() != 0) {
        state.SkipWithError("the bare replay fails");
        return false;
    }
    const std::function<int()> dialogues = same.run;
    *floor = Floor{"same", [dialogues, fileStep] {
                       const int rc = dialogues();
                       return rc != 0 ? rc : fileStep();
                   },
                   same.connections};
    return true;
}

void run(benchmark::State &state, const std::function<int()> &call,
         const std::function<int()> &fileStep) {
    arraysim::Array *sim = configArray();
    if (sim == nullptr) {
        state.SkipWithError("array set-up failed");
        return;
    }
    const int rc = call();
    if (rc != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "the call gives 0x%X", static_cast<unsigned>(rc));
        state.SkipWithError(text);
        return;
    }
    Floor same;
    if (!floorOf(state, *sim, call, fileStep, &same))
        return;
    const WireCount count = countCall(*sim, [&] { call(); });
    pairedLoop(state, count, {page33Floor(), same}, call);
    state.SetLabel("QV700H dual, 8 FC x 128 groups x 256 LUs, 128 WWNs");
}

const std::string &listPath() {
    static const std::string path = homeFile("config-largest.txt");
    return path;
}

void BM_QV_ConfigExport(benchmark::State &state) {
    const std::string plain = homeFile("config-plain.txt");
    auto call = [] { return QV_ConfigExport(kUnitName, nullptr, listPath().c_str()); };
    // The bytes the export writes, written with its durable steps.
    auto write = [plain] {
        static std::string bytes;
        if (bytes.empty())
            bytes = readWhole(listPath());
        return durableReplace(plain, bytes);
    };
    run(state, call, write);
}
BENCHMARK(BM_QV_ConfigExport)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_QV_ConfigImport(benchmark::State &state) {
    if (configArray() == nullptr ||
        QV_ConfigExport(kUnitName, nullptr, listPath().c_str()) != 0) {
        state.SkipWithError("the list to import cannot be made");
        return;
    }
    auto call = [] { return QV_ConfigImport(kUnitName, nullptr, listPath().c_str()); };
    // One plain read of the file.
    auto read = [] { return readWhole(listPath()).empty() ? -1 : 0; };
    run(state, call, read);
}
BENCHMARK(BM_QV_ConfigImport)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
