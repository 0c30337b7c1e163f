// The host-side configuration of a simulated QV600 or QV600H as a small
// table, and the pages that carry it, written by their byte tables: 3E/35
// (host groups), 3E/18 (port and host-group options), 3E/80 (LU mapping),
// 3E/81 (WWN security) and 3E/52 (mapping guard). gtest-free: the tests'
// fixture (HostConfigArray.h) and the benchmarks build on it.
#ifndef BRELMOX_TESTS_SUPPORT_HOSTCONFIGPAGES_H
#define BRELMOX_TESTS_SUPPORT_HOSTCONFIGPAGES_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/ArraySim.h"
#include "sim/Profiles.h"

namespace hostconfig {

using arraysim::Bytes;

// One host group (controller, port, number) and its settings.
struct Group {
    int ctl = 0;
    int port = 0;
    int number = 0;
    std::string name;
    std::uint32_t option = 0;   // host connection mode 1
    std::uint32_t option2 = 0;  // host connection mode 2, word 1
    std::uint32_t option3 = 0;
    int platform = 0;  // parameter IDs (from "x6x5")
    int path = 0;
    int failover = 0;
    std::uint32_t special = 0;
    std::vector<std::pair<int, int>> mapping;  // (H-LUN, LU)
};

// Host group `number` of port (ctl, port) named name, other settings zero.
inline Group group(int ctl, int port, int number, const std::string &name) {
    Group g;
    g.ctl = ctl;
    g.port = port;
    g.number = number;
    g.name = name;
    return g;
}

// One registered host of a port (fibre security and LUN management).
struct Host {
    std::string node;  // 16 hexadecimal digits
    std::string port;
    std::string nickname;
    int flag = 0;  // bit 0: in host group `group`
    int group = 0;
    std::vector<int> luns;  // LUN security map
};

// A registered host: node and port names, nickname, flag and host group, LUN map.
inline Host host(const std::string &node, const std::string &port, const std::string &nick,
                 int flag, int group, std::vector<int> luns) {
    Host h;
    h.node = node;
    h.port = port;
    h.nickname = nick;
    h.flag = flag;
    h.group = group;
    h.luns = std::move(luns);
    return h;
}

// One port's switches and hosts.
struct Port {
    int ctl = 0;
    int port = 0;
    std::uint16_t lip = 0;     // 3E/18 LIP word
    std::uint32_t common = 0;  // 3E/18 port common option
    int lunSecurity = 0;       // 3E/81
    int checkLevel = 0;
    int hgSecurity = 0;
    std::vector<Host> hosts;
    int hostCount = -1;  // the count byte the page reports (-1: the hosts given)
};

struct HostConfig {
    int mappingMode = 1;
    std::vector<Port> ports;
    std::vector<Group> groups;
    std::vector<int> guarded;  // LUs with the mapping guard on (page 3E/52)
};

// The byte-table layouts of one model.
struct Layout {
    bool h;  // QV600H
    // 3E/35: entry 16 + groupCtl c + 4096 p + 32 g.
    std::size_t groupsSize() const { return h ? 32784 : 16400; }
    std::size_t groupEntry(int c, int p, int g) const {
        return 16 + (h ? 16384u : 8192u) * c + 4096u * p + 32u * g;
    }
    // 3E/18: port block B = 8 + K c + 16 + 2064 p, group entry B + 16 + 16 g,
    // parameter-ID entry S + (2048|4096) c + 1024 p + 8 g.
    std::size_t optionsSize(bool ids) const {
        return h ? (ids ? 24744 : 16552) : (ids ? 12392 : 8296);
    }
    std::size_t portBlock(int c, int p) const {
        return 8 + (h ? 8272u : 4144u) * c + 16 + 2064u * p;
    }
    std::size_t optionEntry(int c, int p, int g) const { return portBlock(c, p) + 16 + 16u * g; }
    std::size_t idEntry(int c, int p, int g) const {
        return (h ? 16552u : 8296u) + (h ? 4096u : 2048u) * c + 1024u * p + 8u * g;
    }
    // 3E/80: entry 16 + (131072|262144) c + 65536 p + 512 g + 2 h.
    std::size_t mappingSize() const { return h ? 524304 : 262160; }
    std::size_t mappingEntry(int c, int p, int g, int hlun) const {
        return 16 + (h ? 262144u : 131072u) * c + 65536u * p + 512u * g + 2u * hlun;
    }
    // 3E/81: index i = (32800|163904) c + (16400|40976) p + (128|320) e.
    std::size_t wwnSize() const { return h ? 327824 : 65616; }
    std::size_t wwnIndex(int c, int p, int e) const {
        return h ? 163904u * c + 40976u * p + 320u * e : 32800u * c + 16400u * p + 128u * e;
    }
    std::size_t bitmapBytes() const { return h ? 256 : 64; }
    // 3E/52: the guard flag of LU n is bit n % 8 of body byte 4 + n / 8
    // (512 LUs on QV600, 2,048 on QV600H).
    std::size_t guardSize() const { return h ? 260 : 68; }
    std::size_t nicknameAt() const { return h ? 304 : 112; }  // from i; 9-16 at + 16
};

// A body of page 3E subpage: page code, page length (16 bits, saturated),
// subpage; subpages 80 and above carry at 4-7 the count of bytes after byte 7.
inline Bytes vendorBody(int subpage, std::size_t size) {
    arraysim::PageBuilder b(size);
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(std::min<std::size_t>(size - 3, 0xFFFF)));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    if (subpage >= 0x80)
        b.u32(4, static_cast<std::uint32_t>(size - 8));
    return b.data();
}

// The four pages of cfg for the layout; names are 16 characters wide when
// wideNames (revision "x6x9/M" and later), the parameter-ID area is there
// when ids (revision "x6x5" and later).
struct Pages {
    Bytes groups, options, mapping, wwn, guard;
};

inline Pages buildPages(const HostConfig &cfg, const Layout &l, bool wideNames, bool ids) {
    Pages pages;
    arraysim::PageBuilder groups(0);
    groups.bytes(0, vendorBody(0x35, l.groupsSize()));
    arraysim::PageBuilder options(0);
    options.bytes(0, vendorBody(0x18, l.optionsSize(ids)));
    arraysim::PageBuilder wwn(0);
    wwn.bytes(0, vendorBody(0x81, l.wwnSize()));
    Bytes mapping = vendorBody(0x80, l.mappingSize());
    std::fill(mapping.begin() + 16, mapping.end(), 0xFF);  // no LU anywhere
    mapping[14] = static_cast<std::uint8_t>(cfg.mappingMode);

    const std::size_t nameWidth = wideNames ? 16 : 8;
    for (const Group &g : cfg.groups) {
        const std::size_t e = l.groupEntry(g.ctl, g.port, g.number);
        groups.u8(e, 1).text(e + 8, g.name, nameWidth, 0);
        const std::size_t o = l.optionEntry(g.ctl, g.port, g.number);
        options.u32(o, g.option).u32(o + 8, g.option2).u32(o + 12, g.option3);
        if (ids) {
            const std::size_t q = l.idEntry(g.ctl, g.port, g.number);
            options.u8(q, static_cast<std::uint8_t>(g.platform))
                .u8(q + 1, static_cast<std::uint8_t>(g.path))
                .u8(q + 2, static_cast<std::uint8_t>(g.failover))
                .u32(q + 4, g.special);
        }
        for (const auto &m : g.mapping) {
            const std::size_t at = l.mappingEntry(g.ctl, g.port, g.number, m.first);
            mapping[at] = static_cast<std::uint8_t>(m.second >> 8);
            mapping[at + 1] = static_cast<std::uint8_t>(m.second);
        }
    }
    for (const Port &p : cfg.ports) {
        const std::size_t b = l.portBlock(p.ctl, p.port);
        options.u16(b, p.lip).u32(b + 4, p.common);
        const std::size_t pi = l.wwnIndex(p.ctl, p.port, 0);
        wwn.u8(pi + 16, static_cast<std::uint8_t>(p.lunSecurity))
            .u8(pi + 17, static_cast<std::uint8_t>(
                             p.hostCount >= 0 ? p.hostCount : static_cast<int>(p.hosts.size())))
            .u8(pi + 18, static_cast<std::uint8_t>(p.checkLevel))
            .u8(pi + 19, static_cast<std::uint8_t>(p.hgSecurity));
        for (std::size_t k = 0; k < p.hosts.size(); ++k) {
            const Host &host = p.hosts[k];
            const std::size_t ei = l.wwnIndex(p.ctl, p.port, static_cast<int>(k));
            wwn.bytes(ei + 32, arraysim::hex(host.node)).bytes(ei + 40, arraysim::hex(host.port));
            Bytes bitmap(l.bitmapBytes(), 0);
            for (int lun : host.luns)
                bitmap[static_cast<std::size_t>(lun / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (lun % 8));
            wwn.bytes(ei + 48, bitmap);
            const std::size_t nick = ei + l.nicknameAt();
            wwn.text(nick, host.nickname.substr(0, 8), 8, 0)
                .u8(nick + 8, static_cast<std::uint8_t>(host.flag))
                .u8(nick + 9, static_cast<std::uint8_t>(host.group));
            if (wideNames)
                wwn.text(nick + 16, host.nickname.size() > 8 ? host.nickname.substr(8) : "", 8, 0);
        }
    }
    arraysim::PageBuilder guard(0);
    guard.bytes(0, vendorBody(0x52, l.guardSize()));
    Bytes guardBody = guard.data();
    for (int lu : cfg.guarded)
        guardBody[4 + static_cast<std::size_t>(lu / 8)] |=
            static_cast<std::uint8_t>(1u << (lu % 8));
    pages.guard = guardBody;
    pages.groups = groups.data();
    pages.options = options.data();
    pages.mapping = mapping;
    pages.wwn = wwn.data();
    return pages;
}

// A QV600 revision ("065C/M") against a pattern ("x6x5", "x6x9/M") as the
// array family compares them: the first and third characters and the fifth
// ('/') do not count, and nothing after the sixth.
inline bool qv600RevisionAtLeast(const std::string &revision, const std::string &pattern) {
    auto masked = [](std::string t) {
        t = t.substr(0, 6);
        if (t.size() > 0)
            t[0] = '0';
        if (t.size() > 2)
            t[2] = '0';
        if (t.size() > 4)
            t[4] = '/';
        return t;
    };
    return masked(revision) >= masked(pattern);
}

}  // namespace hostconfig

#endif
