// arraysim: runs a simulated two-controller array until SIGTERM or SIGINT.
//
//   arraysim [--model NAME] [--state DIR] [--serial] ADDR0 [ADDR1]
//
// ADDR is a dotted IPv4 address with an optional ":port" (default 2000; both controllers
// use the same port). --state loads the page store from DIR at start and saves it there at
// exit. --serial also serves each controller on a pseudo-terminal. The program prints the
// addresses (and terminal paths) it serves, one per line, then "ready".
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/ArraySim.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: arraysim [--model NAME] [--state DIR] [--serial] ADDR0 [ADDR1]\n"
                 "       ADDR = IPv4 address[:port], port 2000 by default\n");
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

}  // namespace

int main(int argc, char **argv) {
    std::string model = "QV700";
    std::string stateDir;
    bool serial = false;
    std::string addr[2];
    int naddr = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--model" && i + 1 < argc) {
            model = argv[++i];
        } else if (a == "--state" && i + 1 < argc) {
            stateDir = argv[++i];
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
    std::string host[2];
    long port[2] = {2000, 2000};
    for (int i = 0; i < naddr; ++i) {
        if (!splitAddress(addr[i], &host[i], &port[i])) {
            std::fprintf(stderr, "arraysim: bad address %s\n", addr[i].c_str());
            return 2;
        }
    }
    if (naddr == 2 && port[0] != port[1]) {
        std::fprintf(stderr, "arraysim: both controllers must use the same port\n");
        return 2;
    }

    // The signals end the program through sigwait; the array's threads inherit the mask.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    arraysim::Array array(host[0], host[1], static_cast<std::uint16_t>(port[0]));
    array.setRecording(false);
    std::string error;
    if (!stateDir.empty() && !array.loadState(stateDir, &error)) {
        std::fprintf(stderr, "arraysim: state %s: %s\n", stateDir.c_str(), error.c_str());
        return 1;
    }
    if (!array.start(&error)) {
        std::fprintf(stderr, "arraysim: %s\n", error.c_str());
        return 1;
    }
    std::printf("arraysim: model %s\n", model.c_str());
    for (int c = 0; c < array.controllers(); ++c) {
        std::printf("controller %d: %s:%u\n", c, array.host(c).c_str(),
                    static_cast<unsigned>(array.port(c)));
        if (serial) {
            std::string path = array.openSerial(c);
            if (path.empty()) {
                std::fprintf(stderr, "arraysim: no pseudo-terminal for controller %d\n", c);
            } else {
                std::printf("controller %d serial: %s\n", c, path.c_str());
            }
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);

    int sig = 0;
    sigwait(&set, &sig);
    array.stop();
    int rc = 0;
    if (!stateDir.empty() && !array.saveState(stateDir, &error)) {
        std::fprintf(stderr, "arraysim: saving state: %s\n", error.c_str());
        rc = 1;
    }
    std::printf("arraysim: stopped\n");
    return rc;
}
