// arraysim: runs a simulated two-controller array until SIGTERM or SIGINT.
//
//   arraysim [options] ADDR0 [ADDR1]
//
// ADDR is a dotted IPv4 address with an optional ":port" (default 2000; both controllers
// use the same port). The array serves the model profile of --model (pages 33 and 39; see
// sim/Profiles.h), dual when two addresses are given, single with one, unless --single or
// --dual says otherwise. --state loads the page store from DIR at start (after the profile,
// so saved pages win) and saves it there at exit. --serial also serves each controller on a
// pseudo-terminal. --demo serves the demo array of sim/DemoArray.h (a QV700 with RAID groups,
// LUs, host groups and performance counters that grow while it runs). The program prints the
// addresses (and terminal paths) it serves, one per line, then "ready".
#include <signal.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "sim/ArraySim.h"
#include "sim/DemoArray.h"
#include "sim/Profiles.h"
#include "sim/QV600StatisticsImage.h"
#include "sim/QV700StatisticsImage.h"

namespace {

// Prints to stderr. main returns 0 after --help and 2 after every usage error.
void usage() {
    std::fprintf(stderr,
                 "usage: arraysim [options] ADDR0 [ADDR1]\n"
                 "       ADDR = IPv4 address[:port], port 2000 by default\n"
                 "options:\n"
                 "  --model NAME           VU350 ZI400 RE500 QV600 QV600H QV700 QV700H QV700S\n"
                 "                         QV700XS QV700M (default QV700)\n"
                 "  --single | --dual      configuration the pages report (default: by the\n"
                 "                         number of addresses)\n"
                 "  --serial-number TEXT   serial number (default: the model's)\n"
                 "  --revision TEXT        microprogram revision of both controllers\n"
                 "  --next-revision TEXT   revision both controllers run after their next\n"
                 "                         restart (default: the running one)\n"
                 "  --device-type N        device type byte (default: the model's)\n"
                 "  --reboot-time S        reboot time in page 33 (QV600, QV700)\n"
                 "  --max-reboot-time S    maximum reboot time in page 33 (QV700)\n"
                 "  --alerts HEX           page-39 alert bits, as alert-check flag values\n"
                 "  --function-flags HEX   function flags of 0x13 (default 0004 on QV700,\n"
                 "                         else 0; 0006 with --demo)\n"
                 "  --demo                 QV700: the demo array: three RAID groups, four LUs,\n"
                 "                         host groups, installed parts, and performance\n"
                 "                         counters that grow while the array runs\n"
                 "  --port-kinds K[,K]     port kinds of controller 0 (and 1; default the same):\n"
                 "                         four digits, ports 0 to 3 (1 fibre channel, 2 NAS,\n"
                 "                         3 iSCSI, 0 none), '-' for the profile's own\n"
                 "  --statistics           QV600, QV600H, QV700 family: serve the statistics\n"
                 "                         pages of both controllers, each 32-bit word after the\n"
                 "                         page header\n"
                 "                         holding controller << 24 | category << 16 | offset\n"
                 "  --parts                page 33 reports installed parts in good order (power,\n"
                 "                         fans, enclosures, loops, cache, connectors)\n"
                 "  --no-profile           start with an empty page store\n"
                 "  --state DIR            load pages from DIR, save them there at exit\n"
                 "  --serial               also serve each controller on a pseudo-terminal\n"
                 "  --fault CTL,PAGE,SUBPAGE,PASS,TIMES,SENSE\n"
                 "                         check condition with the hex SENSE bytes for page\n"
                 "                         PAGE (hex; SUBPAGE hex or - for any) on controller\n"
                 "                         CTL (0, 1, or -1 both), after PASS such commands\n"
                 "                         went through, TIMES commands (-1 always)\n"
                 "  --page33 OFFSET,HEX     page-33 body bytes at OFFSET (decimal) of both\n"
                 "                         controllers (e.g. account limits)\n"
                 "  --session HEX          the 32-byte session block each good status carries\n");
}

bool splitAddress(const std::string &text, std::string *host, long *port) {
    std::size_t colon = text.find(':');
    *host = text.substr(0, colon);
    if (colon == std::string::npos) {
        return !host->empty();
    }
    std::string p = text.substr(colon + 1);
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    *port = std::strtol(p.c_str(), nullptr, 10);
    return !host->empty() && *port <= 65535;
}

// Port kinds "DDDD" or "DDDD,DDDD" (a digit or '-' per port) into kinds.
bool parsePortKinds(const std::string &text, std::array<std::array<int, 4>, 2> *kinds) {
    // A single group applies to both controllers because at stays 0. For example, "1203,-000"
    // gives controller 0 {1,2,0,3} and controller 1 {-1,0,0,0}. Any digit is accepted, and -1 asks
    // for the profile's own kind.
    if (text.size() != 4 && !(text.size() == 9 && text[4] == ',')) {
        return false;
    }
    for (int c = 0; c < 2; ++c) {
        const std::size_t at = text.size() == 9 ? 5 * static_cast<std::size_t>(c) : 0;
        for (int p = 0; p < 4; ++p) {
            const char k = text[at + static_cast<std::size_t>(p)];
            if (k == '-') {
                (*kinds)[c][p] = -1;
            } else if (k >= '0' && k <= '9') {
                (*kinds)[c][p] = k - '0';
            } else {
                return false;
            }
        }
    }
    return true;
}

// The value --statistics places at a position of a page.
std::uint32_t statisticsWord(int ctl, int category, std::size_t at) {
    // The offset is masked to 16 bits, so positions above 0xFFFF repeat low values. For example,
    // ctl 1, category 0x0A and offset 0x20 give 0x010A0020.
    return static_cast<std::uint32_t>(ctl) << 24 | static_cast<std::uint32_t>(category) << 16 |
           static_cast<std::uint32_t>(at & 0xFFFF);
}

// The statistics pages of a QV600- or QV700-family model (3E/61 vendor pages or the
// diagnostic page F7), every 32-bit word after the page header filled with a value
// naming its place; false for another model.
bool serveStatistics(arraysim::Array &array, const std::string &model) {
    // One QV600 image holds both controllers; u32 takes the controller as its first argument.
    static const int kQV600Categories[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08,
                                           0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x40};
    if (model == "QV600" || model == "QV600H") {
        using Image = arraysim::QV600StatisticsImage;
        Image image(model == "QV600" ? Image::Variant::QV600 : Image::Variant::QV600H);
        for (int ctl = 0; ctl < 2; ++ctl) {
            for (int category : kQV600Categories) {
                const std::size_t size = image.sizeOf(category);
                // Only whole 4-byte words that fit before the category's size are filled. The
                // bytes before kHeader keep what the image put there.
                for (std::size_t at = Image::kHeader; at + 4 <= size; at += 4) {
                    image.u32(ctl, category, at, statisticsWord(ctl, category, at));
                }
            }
        }
        array.setDiagnosticHandler(0xF7, arraysim::qv600StatisticsHandler(image));
        return true;
    }
    using Image = arraysim::QV700StatisticsImage;
    Image::Variant variant;
    if (model == "QV700") {
        variant = Image::Variant::QV700;
    } else if (model == "QV700H") {
        variant = Image::Variant::QV700H;
    } else if (model == "QV700S" || model == "QV700XS") {
        variant = Image::Variant::QV700S;
    } else {
        // Models outside the two families, such as RE500, return false, and main reports the
        // error.
        return false;
    }
    Image image(variant);
    for (int ctl = 0; ctl < 2; ++ctl) {
        for (int category : Image::kCategories) {
            const std::size_t size = image.sizeOf(category);
            // QV700 categories are filled from byte 32.
            for (std::size_t at = 32; at + 4 <= size; at += 4) {
                image.u32(ctl, category, at, statisticsWord(ctl, category, at));
            }
        }
    }
    image.serve(array);
    return true;
}

// A whole decimal or hexadecimal number within [0, max].
bool parseNumber(const std::string &text, int base, unsigned long max, unsigned long *out) {
    // Signs are rejected explicitly, since strtoul accepts a leading '-' and negates the value. An
    // overflowing value saturates to ULONG_MAX, which exceeds every max passed here. Trailing
    // characters fail the *end test.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    char *end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, base);
    if (*end != '\0' || text[0] == '-' || text[0] == '+' || v > max) {
        return false;
    }
    *out = v;
    return true;
}

// A --fault value: "CTL,PAGE,SUBPAGE,PASS,TIMES,SENSE" (see usage()).
struct FaultOption {
    int ctl = 0;
    int page = 0;
    // -1 matches any subpage; a number in 0-0xFF matches only that subpage.
    int subpage = -1;
    int pass = 0;
    // A parsed value is at least 1, and kAlways is used for -1.
    int times = 1;
    arraysim::Bytes sense;
};

// Hex text into bytes (an even number of digits, at most max bytes).
bool parseHex(const std::string &hex, std::size_t max, arraysim::Bytes *out) {
    unsigned long n = 0;
    // Appends to *out without clearing it. For example, "7000" adds {0x70, 0x00}, and an odd digit
    // count or a non-hex pair returns false.
    if (hex.empty() || hex.size() % 2 != 0 || hex.size() > 2 * max) return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (!parseNumber(hex.substr(i, 2), 16, 0xFF, &n)) return false;
        out->push_back(static_cast<std::uint8_t>(n));
    }
    return true;
}

// Empty fields are kept, so "0,,..." fails in parseNumber. Exactly six fields are required, so a
// comma inside SENSE is rejected. Example: "1,33,-,0,-1,700005" gives controller 1, page 0x33, any
// subpage, no commands passed first, always, and the three sense bytes.
bool parseFault(const std::string &text, FaultOption *out) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        std::size_t comma = text.find(',', at);
        parts.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    unsigned long n = 0;
    if (parts.size() != 6) return false;
    if (parts[0] == "-1") out->ctl = -1;
    else if (parseNumber(parts[0], 10, 1, &n)) out->ctl = static_cast<int>(n);
    else return false;
    if (!parseNumber(parts[1], 16, 0xFF, &n)) return false;
    out->page = static_cast<int>(n);
    if (parts[2] == "-") out->subpage = -1;
    else if (parseNumber(parts[2], 16, 0xFF, &n)) out->subpage = static_cast<int>(n);
    else return false;
    if (!parseNumber(parts[3], 10, 1000000, &n)) return false;
    out->pass = static_cast<int>(n);
    // TIMES 0 is rejected; only -1 or a count from 1 to 1000000 is accepted.
    if (parts[4] == "-1") out->times = arraysim::kAlways;
    else if (parseNumber(parts[4], 10, 1000000, &n) && n > 0) out->times = static_cast<int>(n);
    else return false;
    // The sense bytes are limited to 252.
    return parseHex(parts[5], 252, &out->sense);
}
}  // namespace

// Order: parse the options, check the model and addresses, block the signals, build the array, set
// the function flags, apply the profile, demo volumes and statistics pages, and load state. Then
// set the session and faults, start, print the addresses, wait for a signal, stop and save. Usage
// and configuration errors return 2; failures to load state, start or save return 1.
int main(int argc, char **argv) {
    arraysim::ProfileOptions profile;
    std::string stateDir;
    bool serial = false;
    bool statistics = false;
    bool useProfile = true;
    bool demo = false;
    int configuration = -1;  // -1: by the number of addresses
    long functionFlags = -1;
    std::string addr[2];
    int naddr = 0;
    std::vector<FaultOption> faults;
    arraysim::Bytes session;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but comes last falls through to the final else.
        bool hasValue = i + 1 < argc;
        unsigned long n = 0;
        if (a == "--model" && hasValue) {
            profile.model = argv[++i];
        } else if (a == "--single") {
            configuration = 0;
        } else if (a == "--dual") {
            configuration = 1;
        } else if (a == "--serial-number" && hasValue) {
            profile.serial = argv[++i];
        } else if (a == "--revision" && hasValue) {
            profile.revision[0] = profile.revision[1] = argv[++i];
        } else if (a == "--next-revision" && hasValue) {
            profile.nextRevision[0] = profile.nextRevision[1] = argv[++i];
        } else if (a == "--device-type" && hasValue && parseNumber(argv[i + 1], 10, 255, &n)) {
            profile.deviceType = static_cast<int>(n);
            ++i;
        } else if (a == "--reboot-time" && hasValue && parseNumber(argv[i + 1], 10, 65535, &n)) {
            profile.rebootTime = static_cast<int>(n);
            ++i;
        } else if (a == "--max-reboot-time" && hasValue &&
                   parseNumber(argv[i + 1], 10, 65535, &n)) {
            profile.maxRebootTime = static_cast<int>(n);
            ++i;
        } else if (a == "--alerts" && hasValue && parseNumber(argv[i + 1], 16, 0xFFFFF, &n)) {
            profile.alerts = static_cast<std::uint32_t>(n);
            ++i;
        } else if (a == "--function-flags" && hasValue &&
                   parseNumber(argv[i + 1], 16, 0xFFFF, &n)) {
            functionFlags = static_cast<long>(n);
            ++i;
        } else if (a == "--port-kinds" && hasValue && parsePortKinds(argv[i + 1], &profile.portKind)) {
            ++i;
        } else if (a == "--statistics") {
            statistics = true;
        } else if (a == "--demo") {
            demo = true;
        } else if (a == "--parts") {
            profile.installedParts = true;
        } else if (a == "--no-profile") {
            useProfile = false;
        } else if (a == "--state" && hasValue) {
            stateDir = argv[++i];
        } else if (a == "--fault" && hasValue) {
            FaultOption f;
            if (!parseFault(argv[++i], &f)) {
                usage();
                return 2;
            }
            faults.push_back(f);
        } else if (a == "--page33" && hasValue) {
            std::string v = argv[++i];
            std::size_t comma = v.find(',');
            unsigned long offset = 0;
            arraysim::ProfileOptions::Field f;
            if (comma == std::string::npos || !parseNumber(v.substr(0, comma), 10, 65535, &offset) ||
                !parseHex(v.substr(comma + 1), 4096, &f.value)) {
                usage();
                return 2;
            }
            f.offset = offset;
            profile.page33Fields.push_back(f);
        } else if (a == "--session" && hasValue) {
            if (!parseHex(argv[++i], 32, &session) || session.size() != 32) {
                usage();
                return 2;
            }
        } else if (a == "--serial") {
            serial = true;
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else if (!a.empty() && a[0] != '-' && naddr < 2) {
            addr[naddr++] = a;
        } else {
            usage();
            return 2;
        }
    }
    if (naddr == 0) {
        usage();
        return 2;
    }
    // The name comes from --model or the ProfileOptions default.
    const arraysim::ModelInfo *model = arraysim::findModel(profile.model);
    if (!model) {
        std::fprintf(stderr, "arraysim: unknown model %s\n", profile.model.c_str());
        return 2;
    }
    std::string error;
    // --demo needs the profile, because demoProfileOptions edits the options that applyProfile
    // later uses. The message says why it failed.
    if (demo && (!useProfile || !arraysim::demoProfileOptions(&profile, &error))) {
        std::fprintf(stderr, "arraysim: --demo: %s\n",
                     useProfile ? error.c_str() : "needs the model profile");
        return 2;
    }
    // With one address plus --dual, the pages report dual while host[1] stays empty.
    profile.dual = configuration < 0 ? naddr == 2 : configuration == 1;
    std::string host[2];
    long port[2] = {2000, 2000};
    for (int i = 0; i < naddr; ++i) {
        if (!splitAddress(addr[i], &host[i], &port[i])) {
            std::fprintf(stderr, "arraysim: bad address %s\n", addr[i].c_str());
            return 2;
        }
    }
    // port[1] keeps 2000 when ADDR1 has no port, so "a:3000 b" is rejected.
    if (naddr == 2 && port[0] != port[1]) {
        std::fprintf(stderr, "arraysim: both controllers must use the same port\n");
        return 2;
    }

    // The signals end the program through sigwait; the array's threads inherit the mask.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    // The mask must be in place before the Array is built and started.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    arraysim::Array array(host[0], host[1], static_cast<std::uint16_t>(port[0]));
    array.setRecording(false);
    // QV700 controllers end a dialogue with the status (no 0x38 / 0x99), which their
    // stand-alone diagnostics need.
    if (functionFlags < 0) {
        // An explicit --function-flags replaces both defaults, including the demo's long-length
        // bit.
        functionFlags = model->generation == 4 ? arraysim::kFnNo38 : 0;
        // The demo's pages pass 64 KiB: 32-bit lengths.
        if (demo)
            functionFlags |= arraysim::kFnLongLengths;
    }
    array.setFunctionFlags(-1, static_cast<std::uint16_t>(functionFlags));
    // The profile goes in before the statistics pages and the state load, so loadState can replace
    // pages the profile stored.
    if (useProfile && !arraysim::applyProfile(array, profile, &error)) {
        std::fprintf(stderr, "arraysim: profile %s: %s\n", profile.model.c_str(), error.c_str());
        return 2;
    }
    if (demo)
        arraysim::applyDemoVolumes(array);
    if (statistics && !serveStatistics(array, profile.model)) {
        std::fprintf(stderr, "arraysim: --statistics needs a QV600 or QV700 model\n");
        return 2;
    }
    // Loading happens before start(), so no command sees the store half-loaded.
    if (!stateDir.empty() && !array.loadState(stateDir, &error)) {
        std::fprintf(stderr, "arraysim: state %s: %s\n", stateDir.c_str(), error.c_str());
        return 1;
    }
    if (!session.empty()) {
        for (int c = 0; c < array.controllers(); ++c) array.setStatusSession(c, session);
    }
    // Faults are injected in command-line order.
    for (const FaultOption &f : faults)
        array.inject(f.ctl, arraysim::Fault::checkConditionSense(f.sense).forPage(f.page, f.subpage).afterPassing(f.pass),
                     f.times);
    // Declared after the array: its thread ends before the array goes.
    std::unique_ptr<arraysim::DemoCounters> counters;
    if (demo)
        counters = std::make_unique<arraysim::DemoCounters>(array);
    if (!array.start(&error)) {
        std::fprintf(stderr, "arraysim: %s\n", error.c_str());
        return 1;
    }
    std::printf("arraysim: model %s, %s%s\n", useProfile ? profile.model.c_str() : "none",
                profile.dual ? "dual" : "single", demo ? ", demo array" : "");
    for (int c = 0; c < array.controllers(); ++c) {
        std::printf("controller %d: %s:%u\n", c, array.host(c).c_str(),
                    static_cast<unsigned>(array.port(c)));
        if (serial) {
            // A missing pseudo-terminal is reported, but the array keeps serving.
            std::string path = array.openSerial(c);
            if (path.empty()) {
                std::fprintf(stderr, "arraysim: no pseudo-terminal for controller %d\n", c);
            } else {
                std::printf("controller %d serial: %s\n", c, path.c_str());
            }
        }
    }
    std::printf("ready\n");
    // When stdout is a pipe it is fully buffered, so the flush lets a waiting parent see "ready"
    // at once.
    std::fflush(stdout);

    int sig = 0;
    sigwait(&set, &sig);
    // The counters' thread ends before the array stops, and stop() comes before saveState. The
    // saved pages are those left after serving ends.
    counters.reset();
    array.stop();
    int rc = 0;
    // A failed save still prints "stopped" but makes the exit status 1.
    if (!stateDir.empty() && !array.saveState(stateDir, &error)) {
        std::fprintf(stderr, "arraysim: saving state: %s\n", error.c_str());
        rc = 1;
    }
    std::printf("arraysim: stopped\n");
    return rc;
}
