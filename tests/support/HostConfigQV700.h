// The QV700 pages of the host-configuration fixture: host groups (3E/35),
// port and host-group options (3E/18, or 3E/18 and 3E/94 with the extended
// login function), LU mapping (3E/80, or 3E/95 per port), LUN management
// (3E/83), iSCSI port settings (3E/8D), iSNS (3E/91), targets (3E/90 per
// port) and initiators (3E/93 per port), written from their byte tables for
// a QV700 (two ports per controller) or QV700H (four) from one small table.
// Host groups of hostconfig::Group on an iSCSI port are the option and
// mapping slots of the targets of the same number.
//
//   class ListTest : public hostconfig::QV700ConfigTest {};
//   startQV700("QV700", {{{1, 3, -1, -1}}, {{1, 1, -1, -1}}});
//   hostconfig::QV700Config cfg;
//   cfg.groups.push_back(group(0, 0, 0, "grp0"));
//   placeQV700Config(cfg);
#ifndef BRELMOX_TESTS_SUPPORT_HOSTCONFIGQV700_H
#define BRELMOX_TESTS_SUPPORT_HOSTCONFIGQV700_H

#include <array>
#include <cstdint>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/configfiles.h"
#include "tests/support/HostConfigArray.h"
#include "tests/support/QV700Pages.h"
#include "tests/support/TestHome.h"

namespace hostconfig {

// Port kinds of the two controllers' ports for startQV700 (-1: the profile's).
using PortKinds = std::array<std::array<int, 4>, 2>;
inline constexpr PortKinds kFibreOnly = {{{{1, 1, -1, -1}}, {{1, 1, -1, -1}}}};
inline constexpr PortKinds kISCSIOnly = {{{{3, 3, -1, -1}}, {{3, 3, -1, -1}}}};
// QV700H: fibre and iSCSI on controller 0, NAS on the rest.
inline constexpr PortKinds kMixed = {{{{1, 3, 2, 2}}, {{2, 2, 2, 2}}}};

// A CHAP user name the array holds; no list or log may show it.
inline constexpr char kUserName[] = "chapuser-never-listed";

// A registered host of a fibre-channel port.
inline Wwn wwn(const std::string &port, const std::string &nick, int flag, int group) {
    Wwn w;
    w.port = port;
    w.nickname = nick;
    w.flag = flag;
    w.group = group;
    return w;
}

inline Target target(int number, const std::string &alias, const std::string &name, int method) {
    Target t;
    t.number = number;
    t.alias = alias;
    t.iscsiName = name;
    t.authmethod = method;
    return t;
}

// An initiator of slot with the list of its targets.
inline Initiator initiator(int slot, const std::string &nick, const std::string &name,
                           std::vector<int> targets, int valid = 1) {
    Initiator i;
    i.slot = slot;
    i.valid = valid;
    i.nickname = nick;
    i.iscsiName = name;
    i.targets = std::move(targets);
    return i;
}

// iSCSI port (ctl, port) at 192.168.<port>.10/24 with iSNS at 10.0.0.5.
inline ISCSIPort iscsiPort(int ctl, int port, int security = 0) {
    ISCSIPort i;
    i.ctl = ctl;
    i.port = port;
    i.ip = {192, 168, static_cast<std::uint8_t>(port), 10};
    i.mask = {255, 255, 255, 0};
    i.gateway = {192, 168, static_cast<std::uint8_t>(port), 1};
    i.mac = {0x00, 0xA0, 0xB0, 0xC1, 0xD2, static_cast<std::uint8_t>(port)};
    i.isnsUse = 1;
    i.isnsIp = {10, 0, 0, 5};
    i.targetSecurity = security;
    return i;
}

class QV700ConfigTest : public HostConfigArrayTest {
  protected:
    std::string path() const { return homeFile("import.txt"); }
    std::string exported() const { return homeFile("export.txt"); }
    // The list imported through QV_ConfigImport.
    int importFile(const std::string &file) {
        return QV_ConfigImport("array1", nullptr, file.c_str());
    }
    int importText(const std::string &text) {
        EXPECT_TRUE(testsupport::writeFile(path(), text));
        return importFile(path());
    }
    // The list exported now, its date digits masked.
    std::string exportNow() {
        EXPECT_EQ(QV_ConfigExport("array1", nullptr, exported().c_str()), 0) << apilog();
        static const std::regex date("Date : [0-9/: ]+\n");
        return std::regex_replace(testsupport::readFile(exported()), date, "Date : <DATE>\n",
                                  std::regex_constants::format_first_only);
    }

    // A QV700-family array of the model registered as "array1" with the port
    // kinds given (-1: the profile's), the extended login function on or off,
    // the page-33 fields given; 32-bit framing (pages over 64 KiB).
    void startQV700(const std::string &model, std::array<std::array<int, 4>, 2> kinds,
                    bool extendedLogin = true, bool dual = true,
                    std::vector<arraysim::ProfileOptions::Field> page33 = {}) {
        arraysim::ProfileOptions o;
        o.portKind = kinds;
        o.functionRevision = Bytes(128, 0xFF);
        if (!extendedLogin)
            o.functionRevision[3] = 0xBF;
        o.page33Fields = std::move(page33);
        model_ = model;
        extendedLogin_ = extendedLogin;
        dual_ = dual;
        kinds_ = kinds;
        ASSERT_NO_FATAL_FAILURE(startAgain(model, dual, o));
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        sim_->setVendorKeyBytes(0x3E, 0x95, {false, true, false, false, false, false});
        sim_->setVendorKeyBytes(0x3E, 0x67, {false, true, true, false, false, false});
    }

    // The pages of cfg on controller 0, by the model and the login function.
    void placeQV700Config(const QV700Config &cfg) {
        placeQV700Pages(*sim_, cfg, model_ == "QV700H", extendedLogin_, dual_);
    }

    // A per-port page under the port's qualifier in CDB byte `at` (4 or 5).
    void putPortPage(int subpage, int ctl, int port, const Bytes &body, int at) {
        hostconfig::putPortPage(*sim_, subpage, ctl, port, body, at);
    }

    bool extendedLogin() const { return extendedLogin_; }

    // The subpages of the page-3E writes controller 0 received, in order
    // (a vendor write names its subpage in CDB byte 3, a MODE SELECT in its data).
    std::vector<int> writtenSubpages() const {
        std::vector<int> out;
        for (const arraysim::Dialogue &d : writes()) {
            if (d.cdb[0] == 0xE0 && d.cdb.size() > 3)
                out.push_back(d.cdb[3]);
            else if (d.dataOut.size() > vendorpage::kPageHeader + 3)
                out.push_back(d.dataOut[vendorpage::kPageHeader + 3]);
        }
        return out;
    }

  private:
    std::string model_;
    bool extendedLogin_ = true;
    bool dual_ = true;
    std::array<std::array<int, 4>, 2> kinds_{};
};

}  // namespace hostconfig

#endif
