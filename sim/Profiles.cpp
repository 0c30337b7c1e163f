// Model profiles: pages 33 and 39 of each model, placed byte by byte.
#include "sim/Profiles.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

#include "sim/DiagPages.h"
#include "sim/ProfileParts.h"

namespace arraysim {

namespace {

// name, generation, device type, revision, serial, page-33 body, revision width, serial width
const ModelInfo kModels[] = {
    {"VU350", 0, 0, "0356/A", "3501", 464, 6, 4},
    {"ZI400", 1, 0, "0456/A", "4001", 464, 6, 4},
    {"RE500", 2, 0, "055M/A", "5001", 464, 6, 4},
    {"QV600", 3, 0, "065C/M", "60000001", 992, 6, 8},
    {"QV600H", 3, 1, "065C/M", "61000001", 1696, 6, 8},
    {"QV700", 4, 0, "0712/A01", "70000001", 2864, 8, 8},
    {"QV700H", 4, 1, "0712/A01", "71000001", 2864, 8, 8},
    {"QV700S", 4, 2, "0712/A01", "72000001", 2864, 8, 8},
    {"QV700XS", 4, 4, "0712/A01", "74000001", 2864, 8, 8},
    {"QV700M", 4, 0, "0712/A01", "70000001", 2864, 8, 8},
};

// QV700 model limits by variant: M (and plain QV700), H, S, XS.
struct Limit {
    std::size_t offset;
    int width;  // 1 or 2 bytes
    std::uint16_t value[4];
};

const Limit kQV700Limits[] = {
    {188, 1, {15, 30, 7, 3}},          // drive units at most
    {189, 1, {15, 15, 15, 12}},        // drives per unit
    {190, 1, {16, 30, 8, 4}},          // spares
    {192, 1, {2, 4, 2, 2}},            // connectors
    {193, 1, {2, 4, 1, 1}},            // cache slots (what page 3E/61 of each variant holds)
    {194, 1, {2, 2, 2, 2}},            // power supplies
    {195, 1, {2, 2, 2, 2}},            // fans
    {196, 1, {2, 2, 2, 2}},            // enclosure controllers
    {197, 1, {2, 2, 2, 2}},            // paths
    {198, 1, {4, 8, 2, 2}},            // loops
    {204, 2, {45, 90, 25, 25}},        // RAID groups (the descriptors of page 3A)
    {208, 1, {2, 2, 2, 2}},            // RAID 0 min
    {209, 1, {16, 16, 16, 12}},        // RAID 0 max
    {210, 1, {2, 2, 2, 2}},            // RAID 1 min
    {211, 1, {2, 2, 2, 2}},            // RAID 1 max
    {212, 1, {4, 4, 4, 4}},            // RAID 1+0 min
    {213, 1, {16, 16, 16, 12}},        // RAID 1+0 max
    {214, 1, {3, 3, 3, 3}},            // RAID 5 min
    {215, 1, {16, 16, 16, 12}},        // RAID 5 max
    {216, 1, {4, 4, 4, 4}},            // RAID 6 min
    {217, 1, {28, 28, 28, 12}},        // RAID 6 max
    {224, 2, {2048, 4096, 512, 512}},  // LUs
    {226, 2, {128, 128, 64, 64}},      // integration LUs
    {228, 2, {128, 128, 64, 64}},      // command devices
    {230, 2, {256, 512, 128, 128}},    // host groups
    {232, 1, {16, 32, 8, 4}},          // cache partitions
    {240, 2, {1024, 2048, 512, 256}},  // Vantrel pairs
    {242, 2, {8, 8, 8, 8}},            // Vantrel mirrors
    {244, 2, {1024, 2048, 512, 256}},  // Korrith pairs
    {248, 2, {1024, 2048, 512, 256}},  // Tindral pairs
    {250, 2, {4, 4, 4, 4}},            // Tindral mirrors
    {252, 2, {64, 128, 32, 16}},       // Mestrak pairs
    {256, 2, {64, 64, 32, 16}},        // pools
    {258, 2, {128, 256, 64, 32}},      // registration LUs
    {260, 2, {128, 256, 64, 32}},      // reserve LUs
    {262, 2, {64, 128, 32, 16}},       // migration pairs
    {1908, 1, {2, 4, 2, 2}},           // NAS node controllers
    {1909, 1, {4, 4, 4, 4}},           // NNC DIMMs
    {1910, 1, {2, 2, 2, 2}},           // NNC power supplies
    {1911, 1, {4, 4, 4, 4}},           // NNC fans
    {1912, 1, {4, 4, 4, 4}},           // NNC connectors
    {1914, 2, {512, 512, 256, 256}},   // iSCSI CHAP users
    {1916, 2, {255, 255, 128, 128}},   // iSCSI login initiators
    {1918, 2, {254, 254, 128, 128}},   // iSCSI targets
    {1920, 2, {256, 256, 128, 128}},   // iSCSI initiators
    {1926, 1, {6, 6, 6, 6}},           // account roles
    {1927, 1, {9, 9, 9, 9}},           // account resources
    {1928, 2, {20, 20, 20, 20}},       // accounts
    {2092, 1, {2, 2, 2, 2}},           // NNC extension slots
};

// Page-39 bit of each alert flag: body offset and bit, offset 0 when the page has none.
struct AlertBit {
    std::uint32_t flag;
    std::uint8_t offset[3];  // VU350/ZI400, RE500/QV600, QV700
    std::uint8_t bit[3];
};

const AlertBit kAlertBits[] = {
    {kAlertCache, {2, 2, 4}, {0, 0, 0}},
    {kAlertSATASpareDrive, {2, 2, 4}, {1, 1, 1}},
    {kAlertSATADrive, {2, 2, 4}, {2, 2, 2}},
    {kAlertSEnc, {2, 2, 4}, {3, 3, 3}},
    {kAlertSFP, {0, 0, 4}, {0, 0, 4}},
    {kAlertNNC, {0, 0, 4}, {0, 0, 5}},
    {kAlertWarning1, {2, 2, 0}, {6, 6, 0}},
    {kAlertCTL, {2, 5, 7}, {7, 7, 7}},
    {kAlertBattery, {3, 3, 5}, {0, 0, 0}},
    {kAlertPS, {3, 3, 5}, {1, 1, 1}},
    {kAlertAC, {3, 3, 0}, {2, 2, 0}},
    {kAlertBK, {3, 3, 5}, {3, 3, 3}},
    {kAlertFan, {3, 3, 5}, {4, 4, 4}},
    {kAlertUPS, {4, 4, 6}, {0, 0, 0}},
    {kAlertLoop, {4, 4, 6}, {1, 1, 1}},
    {kAlertRvrfSrc, {4, 4, 6}, {2, 2, 2}},
    {kAlertSpareDrive, {5, 5, 7}, {1, 1, 1}},
    {kAlertDrive, {5, 5, 7}, {2, 2, 2}},  // VU350 uses 5 bit 0 (below)
    {kAlertEnclosure, {5, 5, 7}, {3, 3, 3}},
    {kAlertWarning2, {5, 5, 7}, {6, 6, 6}},
};

// Longest bodies whose reply headers can count them: MODE SENSE(10) mode data length
// (16-bit, total - 2) and MODE SENSE(6) (8-bit, total - 1, and the 255-byte allocation).
constexpr std::size_t kMaxPage33Body = 0xFFFF + 2 - 16;
constexpr std::size_t kMaxPage39Body = 0xFF - 12;

// Everything one controller's page 33 needs, resolved from the options.
struct Context {
    const ModelInfo *model = nullptr;
    int variant = 0;  // QV700: 0 M, 1 H, 2 S, 3 XS
    int deviceType = 0;
    bool dual = true;
    int ctl = 0;
    int number = 0;  // controller number the page reports
    std::string revision[2];
    std::string next[2];
    std::string flash[2];
    std::string serial;
    std::uint32_t ip[2] = {0, 0};
    std::uint32_t mask = 0;
    std::uint32_t gateway = 0;
    std::uint16_t reboot = 330, replace = 210, maxReboot = 900, maxReplace = 900;
    int driveUnits = 2;
};

bool parseIPv4(const std::string &text, std::uint32_t *out) {
    if (text.empty()) {
        *out = 0;
        return true;
    }
    struct in_addr a;
    if (::inet_pton(AF_INET, text.c_str(), &a) != 1) {
        return false;
    }
    *out = ntohl(a.s_addr);
    return true;
}

std::uint16_t seconds(int value, std::uint16_t fallback) {
    if (value < 0) {
        return fallback;
    }
    return static_cast<std::uint16_t>(std::min(value, 0xFFFF));
}

int variantOf(const ModelInfo &m) {
    switch (m.deviceType) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 4:
            return 3;
        default:
            return 0;
    }
}

// Text fields are NUL-padded.
void text(PageBuilder &b, std::size_t offset, const std::string &value, std::size_t width) {
    b.text(offset, value, width, 0x00);
}

std::uint8_t conditionByte(const Context &c) {
    return c.dual ? 0x80 : 0x00;
}
std::uint8_t actionMode(const Context &c) {
    return c.dual ? 1 : 2;
}

// Drive-unit type bytes: unitTypes, or 1 for each installed unit and 0 for the rest.
void unitTypes(PageBuilder &b, std::size_t offset, std::size_t count, const Context &c,
               const ProfileOptions &o) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t t;
        if (!o.unitTypes.empty()) {
            t = i < o.unitTypes.size() ? o.unitTypes[i] : 0;
        } else {
            t = static_cast<int>(i) < c.driveUnits ? 1 : 0;
        }
        b.u8(offset + i, t);
    }
}

// VU350 and ZI400: one-byte page length, revision at 191, serial at 456.
void buildBase(PageBuilder &b, const Context &c) {
    b.u8(2, conditionByte(c));
    b.u8(7, c.model->generation == 0 ? 20 : 30);  // drive slots: 4 or 6 rows of 5
    b.u8(9, static_cast<std::uint8_t>(c.deviceType));
    b.u8(12, actionMode(c));
    for (std::size_t i = 94; i < 98; ++i) {
        b.u8(i, 0xFF);  // no spare drives
    }
    for (int k = 0; k < 2; ++k) {
        b.u32(98 + 4 * k, c.ip[k]);
        b.u32(106 + 4 * k, c.ip[k] ? c.mask : 0);
        b.u32(114 + 4 * k, c.ip[k] ? c.gateway : 0);
    }
    text(b, 191, c.revision[c.ctl], 6);
    if (c.dual) {
        text(b, 218, c.revision[1 - c.ctl], 6);
    }
    for (int k = 0; k < 2; ++k) {
        text(b, 224 + 3 * k, c.flash[k], 3);
    }
    text(b, 456, c.serial, 4);
}

// RE500: revisions from 392, controller number at 387, serial at 456.
void buildRE500(PageBuilder &b, const Context &c) {
    b.u8(3, conditionByte(c));
    b.u8(385, static_cast<std::uint8_t>(c.deviceType));
    b.u8(386, actionMode(c));
    b.u8(387, static_cast<std::uint8_t>(c.number));
    text(b, 392, c.revision[c.ctl], 6);
    text(b, 400, c.next[c.ctl], 6);
    if (c.dual) {
        text(b, 408, c.revision[1 - c.ctl], 6);
    }
    for (int k = 0; k < 2; ++k) {
        text(b, 416 + 8 * k, c.flash[k], 6);
    }
    text(b, 456, c.serial, 4);
}

// QV600 and QV600H. The H layout marks body 9 with 0xFF and carries the revision at 112.
void buildQV600(PageBuilder &b, const Context &c, const ProfileOptions &o) {
    bool h = c.model->deviceType == 1;
    b.u8(3, static_cast<std::uint8_t>(c.deviceType));
    b.u8(4, actionMode(c));
    b.u8(5, static_cast<std::uint8_t>(c.number));
    if (h) {
        b.u8(8, '0').u8(9, 0xFF);
        text(b, 112, c.revision[c.ctl], 6);
    } else {
        text(b, 8, c.revision[c.ctl], 6);
    }
    text(b, 16, c.next[c.ctl], 6);
    if (c.dual) {
        text(b, 24, c.revision[1 - c.ctl], 6);
    }
    for (int k = 0; k < 2; ++k) {
        text(b, 32 + 8 * k, c.flash[k], 6);
        b.u32(48 + 8 * k, c.ip[k]);
        b.u32(64 + 8 * k, c.ip[k] ? c.mask : 0);
        b.u32(80 + 8 * k, c.ip[k] ? c.gateway : 0);
    }
    text(b, 96, c.serial, 8);
    b.u16(108, c.reboot).u16(110, c.replace);
    b.u8(120, static_cast<std::uint8_t>(c.driveUnits));
    b.u8(121, 0);
    b.u8(176, conditionByte(c));
    b.u8(179, 15);  // drive slots per unit
    if (h) {
        unitTypes(b, 1648, 30, c, o);
        for (int k = 0; k < (c.dual ? 2 : 1); ++k) {
            for (int port = 0; port < 4; ++port) {
                b.u8(1640 + 4 * k + port, 0x01);
            }
        }
    } else {
        b.u8(940, static_cast<std::uint8_t>(o.subDeviceType));
        unitTypes(b, 944, 15, c, o);
        for (std::size_t i = 0; i < 15; ++i) {
            b.u8(960 + i, i < o.unitTypeSubCodes.size() ? o.unitTypeSubCodes[i] : 0);
        }
    }
}

// Every QV700 model.
void buildQV700(PageBuilder &b, const Context &c, const ProfileOptions &o) {
    b.u8(3, static_cast<std::uint8_t>(c.deviceType));
    b.u8(4, actionMode(c));
    b.u8(5, static_cast<std::uint8_t>(c.number));
    text(b, 8, c.revision[c.ctl], 8);
    text(b, 16, c.next[c.ctl], 8);
    if (c.dual) {
        text(b, 24, c.revision[1 - c.ctl], 8);
    }
    text(b, 32, c.serial, 8);
    b.u16(40, c.reboot).u16(42, c.replace).u16(44, c.maxReboot).u16(46, c.maxReplace);
    b.u8(48, 0);
    Bytes bitmap = o.functionRevision.empty() ? Bytes(128, 0xFF) : o.functionRevision;
    bitmap.resize(128, 0);
    b.bytes(52, bitmap);
    for (const Limit &l : kQV700Limits) {
        std::uint16_t v = l.value[c.variant];
        if (l.width == 1) {
            b.u8(l.offset, static_cast<std::uint8_t>(v));
        } else {
            b.u16(l.offset, v);
        }
    }
    static const std::uint8_t kPorts[4] = {2, 4, 1, 1};
    int ports = o.portsPerController >= 0 ? std::min(o.portsPerController, 4) : kPorts[c.variant];
    b.u8(191, static_cast<std::uint8_t>(ports));
    b.u8(272, static_cast<std::uint8_t>(c.driveUnits));
    // Unit types for every unit the array may hold (the maximum at 188), at most up to 307.
    unitTypes(b, 276, std::min<std::size_t>(kQV700Limits[0].value[c.variant], 32), c, o);
    b.u8(308, conditionByte(c));
    for (int k = 0; k < 2; ++k) {
        bool present = k == 0 || c.dual;
        for (int port = 0; port < 4; ++port) {
            bool mounted = present && port < ports;
            int kind = o.portKind[k][port] >= 0 ? o.portKind[k][port] : (mounted ? 1 : 0);
            b.u8(1712 + 4 * k + port, mounted ? 0x01 : 0x00);
            b.u8(1720 + 4 * k + port, static_cast<std::uint8_t>(kind));
        }
        b.u32(1792 + 8 * k, c.ip[k]);
        b.u32(1808 + 8 * k, c.ip[k] ? c.mask : 0);
        b.u32(1824 + 8 * k, c.ip[k] ? c.gateway : 0);
    }
    b.u8(1732, o.optionBoard);
    for (int n = 0; n < 4; ++n) {
        b.u8(2072 + n, o.nncType[n]);
    }
}

bool resolve(const ProfileOptions &o, int ctl, const std::array<std::string, 2> &hosts, Context *c,
             std::string *error) {
    auto fail = [error](const std::string &why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    c->model = findModel(o.model);
    if (!c->model) {
        return fail("unknown model " + o.model);
    }
    if (ctl < 0 || ctl > 1) {
        return fail("controller must be 0 or 1");
    }
    c->variant = variantOf(*c->model);
    c->deviceType = o.deviceType >= 0 ? (o.deviceType & 0xFF) : c->model->deviceType;
    c->dual = o.dual;
    c->ctl = ctl;
    c->number = o.controllerNumber[ctl] >= 0 ? (o.controllerNumber[ctl] & 0xFF) : ctl;
    c->serial = o.serial.empty() ? c->model->serial : o.serial;
    for (int k = 0; k < 2; ++k) {
        c->revision[k] = o.revision[k].empty() ? c->model->revision : o.revision[k];
        c->next[k] = o.nextRevision[k].empty() ? c->revision[k] : o.nextRevision[k];
        if (!o.flashRevision[k].empty()) {
            c->flash[k] = o.flashRevision[k];
        } else if (k == 0 || o.dual) {
            c->flash[k] = c->revision[k];
        }
        const std::string &addr = o.ipAddress[k].empty() ? hosts[k] : o.ipAddress[k];
        if (!parseIPv4(addr, &c->ip[k])) {
            return fail("not a dotted IPv4 address: " + addr);
        }
    }
    if (!parseIPv4(o.subnetMask, &c->mask)) {
        return fail("not a dotted IPv4 subnet mask: " + o.subnetMask);
    }
    if (!parseIPv4(o.gateway, &c->gateway)) {
        return fail("not a dotted IPv4 gateway: " + o.gateway);
    }
    c->reboot = seconds(o.rebootTime, 330);
    c->replace = seconds(o.replaceTime, 210);
    c->maxReboot = seconds(o.maxRebootTime, 900);
    c->maxReplace = seconds(o.maxReplaceTime, 900);
    int units = c->model->generation == 4 && c->variant >= 2 ? 1 : 2;
    c->driveUnits = o.driveUnits >= 0 ? std::min(o.driveUnits, 0xFF) : units;
    return true;
}

// Raw overrides; false when one would make the body longer than `limit` (a reply header's
// mode data length could not count it).
bool applyFields(PageBuilder &b, const std::vector<ProfileOptions::Field> &fields, int ctl,
                 std::size_t limit, std::string *error) {
    for (const auto &f : fields) {
        if (f.offset > limit || f.value.size() > limit - f.offset) {
            if (error) {
                *error = "field at body offset " + std::to_string(f.offset) + " beyond " +
                         std::to_string(limit) + " bytes";
            }
            return false;
        }
        if (f.ctl < 0 || f.ctl == ctl) {
            b.bytes(f.offset, f.value);
        }
    }
    return true;
}

}  // namespace

const ModelInfo *findModel(const std::string &name) {
    for (const ModelInfo &m : kModels) {
        if (name == m.name) {
            return &m;
        }
    }
    return nullptr;
}

std::vector<std::string> modelNames() {
    std::vector<std::string> names;
    for (const ModelInfo &m : kModels) {
        names.push_back(m.name);
    }
    return names;
}

Bytes buildPage33(const ProfileOptions &options, int ctl, const std::array<std::string, 2> &hosts,
                  std::string *error) {
    Context c;
    if (!resolve(options, ctl, hosts, &c, error)) {
        return Bytes();
    }
    PageBuilder b(c.model->page33Size);
    b.u8(0, 0x33);
    switch (c.model->generation) {
        case 0:
        case 1:
            buildBase(b, c);
            break;
        case 2:
            buildRE500(b, c);
            break;
        case 3:
            buildQV600(b, c, options);
            break;
        default:
            buildQV700(b, c, options);
            break;
    }
    if (options.installedParts) {
        PartsShape parts;
        parts.generation = c.model->generation;
        parts.deviceType = c.deviceType;
        parts.hLayout = c.model->generation == 3 && c.model->deviceType == 1;
        parts.variant = c.variant;
        parts.dual = c.dual;
        parts.driveUnits = c.driveUnits;
        static const int kPorts[4] = {2, 4, 1, 1};
        parts.portsPerController = options.portsPerController >= 0
                                       ? std::min(options.portsPerController, 4)
                                       : kPorts[c.variant];
        writeInstalledParts(b, parts);
    }
    if (!applyFields(b, options.page33Fields, ctl, kMaxPage33Body, error)) {
        return Bytes();
    }
    if (options.page33Size > 0 && options.page33Size < b.size()) {
        b.resize(std::max<std::size_t>(options.page33Size, 4));
    }
    // Page length: the bytes after the length field (VU350/ZI400: one byte, at most 255;
    // the others 16-bit, counted after the subpage byte).
    if (c.model->generation <= 1) {
        b.u8(1, static_cast<std::uint8_t>(std::min<std::size_t>(b.size() - 2, 0xFF)));
    } else {
        b.u16(1, static_cast<std::uint16_t>(std::min<std::size_t>(b.size() - 4, 0xFFFF)));
    }
    return modeReply10(b.data());
}

Bytes buildPage39(const ProfileOptions &options, std::string *error) {
    const ModelInfo *m = findModel(options.model);
    if (!m) {
        if (error) {
            *error = "unknown model " + options.model;
        }
        return Bytes();
    }
    int column = m->generation <= 1 ? 0 : (m->generation <= 3 ? 1 : 2);
    PageBuilder b(16);
    b.u8(0, 0x39).u8(1, 14);
    for (const AlertBit &a : kAlertBits) {
        if (!(options.alerts & a.flag) || a.offset[column] == 0) {
            continue;
        }
        if (a.flag == kAlertDrive && m->generation == 0) {
            b.bit(5, 0, true);  // VU350 reports its drives in bit 0
        } else {
            b.bit(a.offset[column], a.bit[column], true);
        }
    }
    if (!applyFields(b, options.page39Fields, -1, kMaxPage39Body, error)) {
        return Bytes();
    }
    if (b.size() > 2) {
        b.u8(1, static_cast<std::uint8_t>(std::min<std::size_t>(b.size() - 2, 0xFF)));
    }
    return modeReply6(b.data());
}

bool buildRestartPlan(const ProfileOptions &options, int ctl,
                      const std::array<std::string, 2> &hosts, RestartPlan *plan,
                      std::string *error) {
    Context c;
    if (!resolve(options, ctl, hosts, &c, error)) {
        return false;
    }
    // Where the running and the pair revision lie, their width, and the replace result.
    std::size_t running = 191, pair = 218, width = 6;
    int result = -1;
    switch (c.model->generation) {
        case 2:
            running = 392;
            pair = 408;
            break;
        case 3:
            running = c.model->deviceType == 1 ? 112 : 8;
            pair = 24;
            result = 121;
            break;
        case 4:
            running = 8;
            pair = 24;
            width = 8;
            result = 48;
            break;
        default:
            break;
    }
    const int other = 1 - ctl;
    const bool dual = !hosts[other].empty();
    const std::uint32_t offlineMs = c.replace * 1000u;
    const std::uint32_t upMs =
        offlineMs + static_cast<std::uint32_t>(std::max(options.restartNulSeconds, 0)) * 1000u;

    ProfileOptions starting = options;  // the restarted controller, revision not there yet
    starting.page33Fields.push_back({running, Bytes(width, 0), ctl});
    ProfileOptions pairDown = options;  // the other controller meanwhile
    pairDown.page33Fields.push_back({pair, Bytes(width, 0), other});
    ProfileOptions up = options;  // both once the next revision runs
    up.revision[ctl] = c.next[ctl];
    up.nextRevision[ctl] = c.next[ctl];
    // The result of the last replace: on both pages, since a host waiting for the
    // restarted controller reads it through the other one.
    if (result >= 0) {
        up.page33Fields.push_back(
            {static_cast<std::size_t>(result), Bytes{options.replaceResult[ctl]}, -1});
    }

    RestartPlan out;
    out.offlineMs = offlineMs;
    auto add = [&](std::uint32_t atMs, int k, const ProfileOptions &o) {
        Bytes reply = buildPage33(o, k, hosts, error);
        if (reply.empty()) {
            return false;
        }
        PageChange p;
        p.atMs = atMs;
        p.ctl = k;
        p.page = 0x33;
        p.reply = std::move(reply);
        out.pages.push_back(std::move(p));
        return true;
    };
    if ((dual && !add(0, other, pairDown)) || !add(offlineMs, ctl, starting) ||
        !add(upMs, ctl, up) || (dual && !add(upMs, other, up))) {
        return false;
    }
    *plan = std::move(out);
    return true;
}

bool applyProfile(Array &array, const ProfileOptions &options, std::string *error) {
    std::array<std::string, 2> hosts;
    for (int k = 0; k < array.controllers() && k < 2; ++k) {
        hosts[k] = array.host(k);
    }
    Bytes page33[2];
    for (int k = 0; k < array.controllers() && k < 2; ++k) {
        page33[k] = buildPage33(options, k, hosts, error);
        if (page33[k].empty()) {
            return false;
        }
    }
    Bytes page39 = buildPage39(options, error);
    if (page39.empty()) {
        return false;
    }
    RestartPlan plans[2];
    for (int k = 0; k < array.controllers() && k < 2; ++k) {
        if (!buildRestartPlan(options, k, hosts, &plans[k], error)) {
            return false;
        }
    }
    for (int k = 0; k < array.controllers() && k < 2; ++k) {
        array.setControllerPage(k, 0, 0x33, 0x00, page33[k]);
        array.setRestartPlan(k, plans[k]);
    }
    array.setPage(0, 0x39, 0x00, page39);
    return installDiagnosticPages(array, options, error);
}

}  // namespace arraysim
