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
#include <string>
#include <vector>

#include "tests/support/HostConfigArray.h"

namespace hostconfig {

// A registered host of a fibre-channel port (LUN management).
struct Wwn {
    std::string port;  // 16 hexadecimal digits
    std::string nickname;
    int flag = 0;  // bit 0: in host group `group`
    int group = 0;
};

struct FibrePort {
    int ctl = 0;
    int port = 0;
    std::uint16_t lip = 0;
    int hgSecurity = 0;
    std::vector<Wwn> hosts;
    int hostCount = -1;  // the count byte (-1: the hosts given)
};

struct Target {
    int number = 0;
    int valid = 1;
    std::string alias;
    std::string iscsiName;
    int authmethod = 2;
    std::string userName;  // CHAP user name the array holds
};

struct Initiator {
    int slot = 0;
    int valid = 1;
    std::string nickname;
    std::string iscsiName;
    std::vector<int> targets;  // bit t mod 8 of byte t / 8
};

struct ISCSIPort {
    int ctl = 0;
    int port = 0;
    std::array<std::uint8_t, 4> ip{}, mask{}, gateway{};
    std::uint16_t portNumber = 3260;
    std::array<std::uint8_t, 6> mac{};
    std::uint16_t keepAlive = 60;
    std::uint16_t mtu = 1500;
    int isnsUse = 0;
    std::array<std::uint8_t, 4> isnsIp{};
    std::uint16_t isnsPort = 3205;
    std::uint16_t lip = 0;
    int targetSecurity = 0;
    std::vector<Target> targets;
    std::vector<Initiator> initiators;
};

struct QV700Config {
    int mappingMode = 1;
    // The host-group or target count of every port in 3E/94 and 3E/95.
    std::uint16_t groupSlots = 255;
    std::vector<int> guardedLus;  // mapping-guard flags (3E/52)
    std::vector<Group> groups;
    std::vector<FibrePort> fibre;
    std::vector<ISCSIPort> iscsi;
};

// Byte tables of the QV700 (h false) and QV700H pages.
struct QV700Layout {
    bool h;
    int ports() const { return h ? 4 : 2; }
    // 3E/35: entry 16 + (12288|24576) c + 6144 p + 48 g; name at + 8.
    std::size_t groupsSize() const { return h ? 49168 : 24592; }
    std::size_t groupEntry(int c, int p, int g) const {
        return 16 + (h ? 24576u : 12288u) * c + 6144u * p + 48u * g;
    }
    // 3E/18: port block B = 16 + (4144|8272) c + 16 + 2064 p (LIP at B), group
    // entry B + 16 + 16 g, parameter IDs (8304|16560) + (2048|4096) c + 1024 p + 8 g.
    std::size_t optionsSize() const { return h ? 24752 : 12400; }
    std::size_t portBlock(int c, int p) const {
        return 16 + (h ? 8272u : 4144u) * c + 16 + 2064u * p;
    }
    std::size_t optionEntry(int c, int p, int g) const { return portBlock(c, p) + 16 + 16u * g; }
    std::size_t idEntry(int c, int p, int g) const {
        return (h ? 16560u : 8304u) + (h ? 4096u : 2048u) * c + 1024u * p + 8u * g;
    }
    // 3E/94: option entry (8240|16464) c + 4112 p + 48 + 16 + 16 g (a port's
    // block starts with 16 bytes before its entries), parameter IDs
    // (4096|8192) c + 2048 p + 8 g + (16512|32960), counts at 12 + 8 c + 2 p.
    std::size_t extendedSize() const { return h ? 49344 : 24704; }
    std::size_t extendedEntry(int c, int p, int g) const {
        return (h ? 16464u : 8240u) * c + 4112u * p + 64 + 16u * g;
    }
    std::size_t extendedIdEntry(int c, int p, int g) const {
        return (h ? 8192u : 4096u) * c + 2048u * p + 8u * g + (h ? 32960u : 16512u);
    }
    // 3E/80: entry 16 + (131072|262144) c + 65536 p + 512 g + 2 h.
    std::size_t mappingSize() const { return h ? 524304 : 262160; }
    std::size_t mappingEntry(int c, int p, int g, int hlun) const {
        return 16 + (h ? 262144u : 131072u) * c + 65536u * p + 512u * g + 2u * hlun;
    }
    // 3E/83: s = (20512|41024) c + 10256 p + 80 e; count s0 + 145, switch
    // s0 + 147, port WWN s + 168, nickname s + 176 (16), flag s + 208, group
    // s + 209; on QV700H each of these offsets is 128 higher.
    std::size_t wwnSize() const { return h ? 86816 : 43424; }
    std::size_t wwnShift() const { return h ? 128 : 0; }
    std::size_t wwnIndex(int c, int p, int e) const {
        return (h ? 41024u : 20512u) * c + 10256u * p + 80u * e;
    }
};

constexpr std::size_t kPortMappingSize = 131088;  // 3E/95: 16 + 256 x 512
constexpr std::size_t kGroupMappingSize = 544;    // 3E/67: 32 + 256 x 2
constexpr std::size_t kISCSIPortSize = 2080;      // 3E/8D: block 32 + 1024 c + 512 p
constexpr std::size_t kISNSSize = 1312;           // 3E/91: block 32 + 640 c + 320 p
constexpr std::size_t kTargetSize = 180264;       // 3E/90: entry 40 + 704 t
constexpr std::size_t kInitiatorSize = 98344;     // 3E/93: entry 384 i

// A zero body of page 3E subpage: page code, page length (16 bits,
// saturated), subpage.
inline Bytes qv700Body(int subpage, std::size_t size) {
    arraysim::PageBuilder b(size);
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(std::min<std::size_t>(size - 3, 0xFFFF)));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    return b.data();
}

inline Bytes ipBytes(const std::array<std::uint8_t, 4> &a) {
    return Bytes(a.begin(), a.end());
}

// The qualifier of a per-port page: ctl x 16 + port.
inline std::uint8_t portQualifier(int ctl, int port) {
    return static_cast<std::uint8_t>(ctl * 16 + port);
}

class QV700ConfigTest : public HostConfigArrayTest {
  protected:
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
        const QV700Layout l{model_ == "QV700H"};
        arraysim::PageBuilder groups(0);
        groups.bytes(0, qv700Body(0x35, l.groupsSize()));
        arraysim::PageBuilder options(0);
        options.bytes(0, qv700Body(0x18, l.optionsSize()));
        arraysim::PageBuilder extended(0);
        extended.bytes(0, qv700Body(0x94, l.extendedSize()));
        for (int c = 0; c < 2; ++c) {
            for (int p = 0; p < l.ports(); ++p)
                extended.u16(12 + 8u * c + 2u * p, cfg.groupSlots);
        }
        Bytes mapping = qv700Body(0x80, l.mappingSize());
        std::fill(mapping.begin() + 16, mapping.end(), 0xFF);
        mapping[14] = static_cast<std::uint8_t>(cfg.mappingMode);
        Bytes portMapping[2][4];
        for (int c = 0; c < 2; ++c) {
            for (int p = 0; p < 4; ++p) {
                portMapping[c][p] = qv700Body(0x95, kPortMappingSize);
                std::fill(portMapping[c][p].begin() + 16, portMapping[c][p].end(), 0xFF);
                portMapping[c][p][14] = static_cast<std::uint8_t>(cfg.mappingMode);
                portMapping[c][p][8] = static_cast<std::uint8_t>(cfg.groupSlots >> 8);
                portMapping[c][p][9] = static_cast<std::uint8_t>(cfg.groupSlots);
            }
        }
        arraysim::PageBuilder wwn(0);
        wwn.bytes(0, qv700Body(0x83, l.wwnSize()));
        for (const Group &g : cfg.groups) {
            if (g.number < 128) {
                const std::size_t e = l.groupEntry(g.ctl, g.port, g.number);
                groups.u8(e, 1).text(e + 8, g.name, 16, 0);
                const std::size_t o = l.optionEntry(g.ctl, g.port, g.number);
                options.u32(o, g.option).u32(o + 8, g.option2).u32(o + 12, g.option3);
                const std::size_t q = l.idEntry(g.ctl, g.port, g.number);
                options.u8(q, static_cast<std::uint8_t>(g.platform))
                    .u8(q + 1, static_cast<std::uint8_t>(g.path))
                    .u8(q + 2, static_cast<std::uint8_t>(g.failover))
                    .u32(q + 4, g.special);
                for (const auto &m : g.mapping) {
                    const std::size_t at = l.mappingEntry(g.ctl, g.port, g.number, m.first);
                    mapping[at] = static_cast<std::uint8_t>(m.second >> 8);
                    mapping[at + 1] = static_cast<std::uint8_t>(m.second);
                }
            }
            const std::size_t x = l.extendedEntry(g.ctl, g.port, g.number);
            extended.u32(x, g.option).u32(x + 8, g.option2).u32(x + 12, g.option3);
            const std::size_t xq = l.extendedIdEntry(g.ctl, g.port, g.number);
            extended.u8(xq, static_cast<std::uint8_t>(g.platform))
                .u8(xq + 1, static_cast<std::uint8_t>(g.path))
                .u8(xq + 2, static_cast<std::uint8_t>(g.failover))
                .u32(xq + 4, g.special);
            Bytes &pm = portMapping[g.ctl][g.port];
            for (const auto &m : g.mapping) {
                const std::size_t at = 16 + 512u * static_cast<std::size_t>(g.number) +
                                       2u * static_cast<std::size_t>(m.first);
                pm[at] = static_cast<std::uint8_t>(m.second >> 8);
                pm[at + 1] = static_cast<std::uint8_t>(m.second);
            }
        }
        for (const FibrePort &f : cfg.fibre) {
            options.u16(l.portBlock(f.ctl, f.port), f.lip);
            const std::size_t s0 = l.wwnIndex(f.ctl, f.port, 0) + l.wwnShift();
            wwn.u8(s0 + 145, static_cast<std::uint8_t>(
                                 f.hostCount >= 0 ? f.hostCount : static_cast<int>(f.hosts.size())))
                .u8(s0 + 147, static_cast<std::uint8_t>(f.hgSecurity));
            for (std::size_t k = 0; k < f.hosts.size(); ++k) {
                const Wwn &w = f.hosts[k];
                const std::size_t se =
                    l.wwnIndex(f.ctl, f.port, static_cast<int>(k)) + l.wwnShift();
                wwn.bytes(se + 168, arraysim::hex(w.port))
                    .text(se + 176, w.nickname, 16, 0)
                    .u8(se + 208, static_cast<std::uint8_t>(w.flag))
                    .u8(se + 209, static_cast<std::uint8_t>(w.group));
            }
        }
        arraysim::PageBuilder ports(0);
        ports.bytes(0, qv700Body(0x8D, kISCSIPortSize));
        arraysim::PageBuilder isns(0);
        isns.bytes(0, qv700Body(0x91, kISNSSize));
        for (const ISCSIPort &i : cfg.iscsi) {
            options.u16(l.portBlock(i.ctl, i.port), i.lip);
            const std::size_t b = 32 + 1024u * i.ctl + 512u * i.port;
            ports.bytes(b + 16, ipBytes(i.ip))
                .bytes(b + 48, ipBytes(i.mask))
                .bytes(b + 64, ipBytes(i.gateway))
                .u16(b + 80, i.portNumber)
                .bytes(b + 176, Bytes(i.mac.begin(), i.mac.end()))
                .u16(b + 184, i.keepAlive)
                .u16(b + 186, i.mtu);
            const std::size_t n = 32 + 640u * i.ctl + 320u * i.port;
            isns.u8(n, static_cast<std::uint8_t>(i.isnsUse))
                .bytes(n + 8, ipBytes(i.isnsIp))
                .u16(n + 24, i.isnsPort);
            arraysim::PageBuilder targets(0);
            targets.bytes(0, qv700Body(0x90, kTargetSize));
            targets.u8(8, static_cast<std::uint8_t>(i.targetSecurity));
            for (const Target &t : i.targets) {
                const std::size_t idx = 40 + 704u * static_cast<std::size_t>(t.number);
                targets.u8(idx, static_cast<std::uint8_t>(t.valid))
                    .u8(idx + 16, static_cast<std::uint8_t>(t.authmethod))
                    .text(idx + 96, t.alias, 32, 0)
                    .text(idx + 128, t.iscsiName, 223, 0)
                    .text(idx + 448, t.userName, 256, 0);
            }
            arraysim::PageBuilder initiators(0);
            initiators.bytes(0, qv700Body(0x93, kInitiatorSize));
            initiators.u8(8, static_cast<std::uint8_t>(i.targetSecurity))
                .u16(26, static_cast<std::uint16_t>(i.initiators.size()));
            for (const Initiator &n2 : i.initiators) {
                const std::size_t idx = 384u * static_cast<std::size_t>(n2.slot);
                Bytes bitmap(32, 0);
                for (int t : n2.targets)
                    bitmap[static_cast<std::size_t>(t / 8)] |=
                        static_cast<std::uint8_t>(1u << (t % 8));
                initiators.u8(idx + 40, static_cast<std::uint8_t>(n2.valid))
                    .bytes(idx + 72, bitmap)
                    .text(idx + 136, n2.nickname, 32, 0)
                    .text(idx + 168, n2.iscsiName, 223, 0);
            }
            putPortPage(0x90, i.ctl, i.port, targets.data(), 4);
            putPortPage(0x93, i.ctl, i.port, initiators.data(), 4);
        }
        // 3E/52: no LU guarded (QV700 264 bytes, QV700H 520; flags from byte 8).
        Bytes guard = qv700Body(0x52, l.h ? 520 : 264);
        for (int lu : cfg.guardedLus)
            guard[8 + static_cast<std::size_t>(lu / 8)] |=
                static_cast<std::uint8_t>(1u << (lu % 8));
        putPage(0x52, guard);
        putPage(0x35, groups.data());
        putPage(0x18, options.data());
        putPage(0x83, wwn.data());
        putPage(0x8D, ports.data());
        putPage(0x91, isns.data());
        if (extendedLogin_) {
            putPage(0x94, extended.data());
            // 3E/67: the mapping mode (16), host LUNs of one group from 32.
            Bytes modePage = qv700Body(0x67, kGroupMappingSize);
            modePage[16] = static_cast<std::uint8_t>(cfg.mappingMode);
            std::fill(modePage.begin() + 32, modePage.end(), 0xFF);
            sim_->setVendorPage(0, 0x3E, 0x67, {}, arraysim::modeReply10(modePage));
            for (int c = 0; c < (dual_ ? 2 : 1); ++c) {
                for (int p = 0; p < l.ports(); ++p)
                    putPortPage(0x95, c, p, portMapping[c][p], 5);
            }
        }
        // 3E/80 also with the function: the mapping-guard check reads it.
        putPage(0x80, mapping);
    }

    // A per-port page under the port's qualifier in CDB byte `at` (4 or 5).
    void putPortPage(int subpage, int ctl, int port, const Bytes &body, int at) {
        std::array<std::uint8_t, 6> q{};
        q[static_cast<std::size_t>(at - 4)] = portQualifier(ctl, port);
        sim_->setVendorPage(0, 0x3E, static_cast<std::uint8_t>(subpage), q,
                            arraysim::modeReply10(body));
    }

    bool extendedLogin() const { return extendedLogin_; }

  private:
    std::string model_;
    bool extendedLogin_ = true;
    bool dual_ = true;
    std::array<std::array<int, 4>, 2> kinds_{};
};

}  // namespace hostconfig

#endif
