// The LAN pages of the user-LAN tests, written from their byte tables (body
// offsets, body byte 0 the page code): 3E/75 user LAN (256 bytes), 3E/71
// maintenance LAN (256), 3E/76 LAN import (256) and 3E/77 TCP connections
// (1,312), and the fixture that starts a QV600 or QV700 array with them.
#ifndef BRELMOX_TESTS_ADMIN_USERLANPAGES_H
#define BRELMOX_TESTS_ADMIN_USERLANPAGES_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace userlantest {

using namespace admintest;

constexpr int kUserLan = 0x75;
constexpr int kMainteLan = 0x71;
constexpr int kImportLan = 0x76;
constexpr int kPorts = 0x77;
constexpr std::size_t kLanSize = 256;
constexpr std::size_t kPortsSize = 1312;

// A 32-bit big-endian value.
inline Bytes be32(std::uint32_t v) {
    return Bytes{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                 static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// Page 3E/75 of a QV600 (the QV700 bytes stay zero) or a QV700:
//   16  current 192.168.1.10 / 255.255.255.0 / 192.168.1.1 (ctl 0)
//   28  current 192.168.1.11 / 255.255.255.0 / 192.168.1.1 (ctl 1)
//   64  set 192.168.2.10 / 255.255.0.0 / 192.168.2.1 (ctl 0)
//   76  set 192.168.2.11 / 255.255.0.0 / 192.168.2.1 (ctl 1)
//   96  setting results 01 02; 102 a byte no write touches (5A)
// QV700 also: 8 DHCP modes 00 00; 40 link modes in use 80 C0; 88 link modes
// to apply 90 D0; 100 change mode 01; 101 last set mode 03.
inline Bytes userLanPage(bool qv700, std::initializer_list<Patch> patches = {}) {
    Bytes body = vendorBody(kUserLan, kLanSize,
                            {{16, hex("C0A8010A FFFFFF00 C0A80101 C0A8010B FFFFFF00 C0A80101")},
                             {64, hex("C0A8020A FFFF0000 C0A80201 C0A8020B FFFF0000 C0A80201")},
                             {96, hex("01 02")},
                             {102, hex("5A")}});
    if (qv700) {
        body = patched(
            body, {{8, hex("00 00")}, {40, hex("80 C0")}, {88, hex("90 D0")}, {100, hex("01 03")}});
    }
    return patched(body, patches);
}

// Page 3E/71: maintenance addresses 10.0.0.16 (ctl 0) and 10.0.0.17 (ctl 1)
// at 16, the next address 10.0.0.16 at 64.
inline Bytes mainteLanPage(std::initializer_list<Patch> patches = {}) {
    Bytes body =
        vendorBody(kMainteLan, kLanSize, {{16, hex("0A000010 0A000011")}, {64, hex("0A000010")}});
    return patched(body, patches);
}

// Page 3E/76:
//   8   DHCP modes 00 00; 10 change mode 00
//   16  current 192.168.1.10 / 255.255.255.0 / 192.168.1.1 (ctl 0), 28 ctl 1 .11
//   40  link modes in use 80 C0; 44 maintenance 10.0.0.16, 10.0.0.17
//   64  set addresses zero; 88 link modes to apply 90 D0; 92 set maintenance 0
//   96  a byte no write touches (5A)
inline Bytes importLanPage(std::initializer_list<Patch> patches = {}) {
    Bytes body = vendorBody(kImportLan, kLanSize,
                            {{16, hex("C0A8010A FFFFFF00 C0A80101 C0A8010B FFFFFF00 C0A80101")},
                             {40, hex("80 C0")},
                             {44, hex("0A000010 0A000011")},
                             {88, hex("90 D0")},
                             {96, hex("5A")}});
    return patched(body, patches);
}

// One TCP entry t of controller c of page 3E/77 (at 20 + 640c + 20t): own
// address and port, peer address and port, state.
struct Tcp {
    int ctl;
    int entry;
    std::uint32_t self;
    std::uint32_t selfPort;
    std::uint32_t other;
    std::uint32_t otherPort;
    std::uint32_t state;
};

// Page 3E/77 with the valid bits of byte 16 (0x40 ctl 0, 0x80 ctl 1) and the
// entries.
inline Bytes portsPage(std::uint8_t valid, const std::vector<Tcp> &entries) {
    Bytes body = vendorBody(kPorts, kPortsSize, {{16, Bytes{valid}}});
    for (const Tcp &t : entries) {
        Bytes e;
        for (std::uint32_t v : {t.self, t.selfPort, t.other, t.otherPort, t.state}) {
            Bytes w = be32(v);
            e.insert(e.end(), w.begin(), w.end());
        }
        body = patched(body, {{20 + 640u * t.ctl + 20u * t.entry, e}});
    }
    return body;
}

// The API-log error line of code with its message.
inline std::string errorLine(int code, const std::string &message) {
    char head[40];
    std::snprintf(head, sizeof head, " < Return = 0x%08X >: ", static_cast<unsigned>(code));
    return head + message;
}

// A record of the set values: set address, mask, gateway and link mode of
// each controller.
inline QVUserLANInformation userLanRecord(const char *ip0, const char *ip1, int link0 = 0x90,
                                          int link1 = 0xD0) {
    QVUserLANInformation info;
    std::memset(&info, 0, sizeof info);
    const char *ips[2] = {ip0, ip1};
    const int links[2] = {link0, link1};
    for (int c = 0; c < 2; ++c) {
        std::strncpy(info.ctl[c].set_ipaddress, ips[c], 15);
        std::strncpy(info.ctl[c].set_subnet, "255.255.0.0", 15);
        std::strncpy(info.ctl[c].set_gateway, "192.168.2.1", 15);
        info.ctl[c].set_linkspeed_duplex = links[c];
    }
    info.mainte_ip_change_mode = 1;
    return info;
}

// The function-revision bitmap with the bits of byte b cleared.
inline arraysim::ProfileOptions without(int b, std::uint8_t bits) {
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[static_cast<std::size_t>(b)] &= static_cast<std::uint8_t>(~bits);
    return o;
}

class UserLanTest : public AdminArrayTest {
  protected:
    // The model registered as "array1" (single or dual), its records
    // cleared.
    void startUnit(const std::string &model, bool dual, arraysim::ProfileOptions options = {}) {
        startRegistered(model, dual, options, vendorpage::kNoRetries);
        forgetLog();
    }
    // A QV700 with the pages of a user-LAN write: 3E/75, 3E/71 and 3E/77 (both
    // lists valid, no connection).
    void startQV700(bool dual = true, arraysim::ProfileOptions options = {}) {
        startUnit("QV700", dual, options);
        putPage(kUserLan, userLanPage(true));
        putPage(kMainteLan, mainteLanPage());
        putPage(kPorts, portsPage(0xC0, {}));
    }
    // The subpages (CDB byte 3) of the page writes.
    std::vector<int> writtenSubpages() const {
        std::vector<int> out;
        for (const Dialogue &d : writes()) {
            out.push_back(d.cdb.size() > 3 ? d.cdb[3] : -1);
        }
        return out;
    }
    // CDB byte 9 of the vendor reads of a subpage.
    std::vector<int> readByte9(int subpage) const {
        std::vector<int> out;
        for (const Dialogue &d : reads(subpage)) {
            out.push_back(d.cdb.size() > 9 ? d.cdb[9] : -1);
        }
        return out;
    }
};

}  // namespace userlantest

#endif
