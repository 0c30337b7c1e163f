// The fibre-channel port converters of RE500 (pages 3E/14 and, in 128-LU
// mode, 3E/2E), the QV600 family (3E/83) and the QV700 family (3E/14).
#include "brelmox/results.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/FibreInformationConverter.h"
#include "pages/ModeParam3E14.h"
#include "pages/ModeParam3E2E.h"
#include "pages/ModeParam3E83.h"

namespace {

constexpr int kEntries = QV_FIBRE_PERMISSIONS;
// Ports per controller of the RE500 pages 3E/14 and 3E/2E.
constexpr int kRE500PagePorts = 2;

// A setter's position outside the page, as the RE500 and QV600 classes
// report it.
int outsideAsNoReply(int rc) {
    return rc == -1 ? QV_ERR_NO_REPLY : rc;
}

// Ports per controller of a 3E/14 page (its controller step over the port
// step).
int pagePorts3E14(const ModeParam3E14 *page) {
    return page->getPortIndex(1, 0) / ModeParam3E14::kPortStep;
}

// Whether the unit's port (c, p) is a fibre-channel port.
bool isFibrePort(Unit *unit, int c, int p) {
    return unit != nullptr && unit->getFibrePortKind(c, p) == 1;
}

}  // namespace

// ---- The pages with LUN-security tables: RE500 3E/14 and 3E/2E, QV600 3E/83 ----

namespace {

// The port fields every 3E-page class reads alike.
template <typename Page>
void readPortNames(Page *page, int c, int p, FibreInformation *r) {
    FibreInformationPort &port = r->port[p];
    r->topology[p] = page->getTopologyInfo(c, p);
    r->topology_ref[p] = page->getTopologyRefInfo(c, p);
    page->getPortName(c, p, port.node_name);
    page->getPortPort(c, p, port.port_name);
    page->getPortPortAddress1(c, p, port.n_port_id);
    page->getPortPortAddress2(c, p, port.get_address);
}

// Port (c, p) with its LUN-security table. full adds the fields of the
// RE500-compatible layout: frame size, all-LUN switch and the entries' port
// addresses.
template <typename Page>
void readSecuredPort(Page *page, int c, int p, FibreInformation *r, bool full) {
    readPortNames(page, c, p, r);
    FibreInformationPort &port = r->port[p];
    port.if_board = static_cast<char>(page->getPortInterFace(c, p));
    port.set_speed = static_cast<char>(page->getPortSetSpeed(c, p));
    port.refer_speed = static_cast<char>(page->getPortReferSpeed(c, p));
    FibreInformationSecurity &s = r->security[p];
    s.access_guard = static_cast<char>(page->getSecurityAccessGuard(c, p));
    s.permission_count = page->getSecurityRegistedHostCount(c, p);
    s.security_chk_lv = page->getSecurityCheckLevel(c, p);
    if (full) {
        port.frame_size = static_cast<char>(page->getPortFrameSize(c, p));
        s.all_lun_security = static_cast<char>(page->getSecurityAllLUNSecurity(c, p));
    }
    for (int k = 0; k < kEntries; ++k) {
        FibreInformationPermission &e = s.permission[k];
        page->getSecurityNode(c, p, k, e.node_name);
        page->getSecurityPort(c, p, k, e.port_name);
        if (full) {
            page->getSecurityPortAddress(c, p, k, e.n_port_id);
        }
        page->getSecurityBitmap(c, p, k, e.lun_security_bitmap);
    }
}

// Both records, ports 0 .. ports - 1; full also reads the product number.
template <typename Page>
void readSecuredPage(Page *page, FibreInformation *ctl0, FibreInformation *ctl1, int ports,
                     bool full) {
    for (int c = 0; c < 2; ++c) {
        FibreInformation *r = c == 0 ? ctl0 : ctl1;
        for (int p = 0; p < ports; ++p) {
            readSecuredPort(page, c, p, r, full);
        }
        if (full) {
            page->getProductNumber(r->product_number);
        }
    }
}

// The write of both records: per controller, per port writes(c, p) accepts,
// writePort's settings and then the port's LUN-security table; the first
// failure ends the write. full also writes the entries' port addresses and
// the product number.
template <typename Page, typename Writes, typename WritePort>
int writeSecuredPage(FibreInformationConverter *conv, Page *page, FibreInformation *ctl0,
                     FibreInformation *ctl1, int ports, bool full, Writes writes,
                     WritePort writePort) {
    int rc = 0;
    for (int c = 0; c < 2 && rc == 0; ++c) {
        FibreInformation *r = c == 0 ? ctl0 : ctl1;
        for (int p = 0; p < ports && rc == 0; ++p) {
            if (!writes(c, p)) {
                continue;
            }
            FibreInformationSecurity &s = r->security[p];
            if ((rc = writePort(c, p, *r)) != 0 ||
                (rc = page->setSecurityAccessGuard(c, p, s.access_guard)) != 0 ||
                (rc = conv->checkCount(c, p, s.permission_count, kEntries)) != 0 ||
                (rc = page->setSecurityRegistedHostCount(c, p, s.permission_count)) != 0 ||
                (rc = page->setSecurityCheckLevel(c, p, s.security_chk_lv)) != 0) {
                break;
            }
            for (int k = 0; k < kEntries && rc == 0; ++k) {
                FibreInformationPermission &e = s.permission[k];
                if ((rc = page->setSecurityNode(c, p, k, e.node_name)) != 0 ||
                    (rc = page->setSecurityPort(c, p, k, e.port_name)) != 0 ||
                    (full && (rc = page->setSecurityPortAddress(c, p, k, e.n_port_id)) != 0) ||
                    (rc = conv->checkEntryBitmap(c, p, k, e.lun_security_bitmap)) != 0) {
                    break;
                }
                rc = page->setSecurityBitmap(c, p, k, e.lun_security_bitmap);
            }
        }
        if (rc == 0 && full) {
            // Each controller's record in turn: controller 1's is the one sent.
            rc = page->setProductNumber(r->product_number);
        }
    }
    return outsideAsNoReply(rc);
}

// The port settings the RE500 pages take.
template <typename Page>
int writeRE500Port(Page *page, int c, int p, const FibreInformation &r) {
    const FibreInformationPort &port = r.port[p];
    int rc = 0;
    if ((rc = page->setTopologyInfo(c, p, r.topology[p])) != 0 ||
        (rc = page->setPortName(c, p, port.node_name)) != 0 ||
        (rc = page->setPortPort(c, p, port.port_name)) != 0 ||
        (rc = page->setPortPortAddress1(c, p, port.n_port_id)) != 0 ||
        (rc = page->setPortPortAddress2(c, p, port.get_address)) != 0 ||
        (rc = page->setPortFrameSize(c, p, port.frame_size)) != 0 ||
        (rc = page->setPortInterFace(c, p)) != 0 ||
        (rc = page->setPortSetSpeed(c, p, port.set_speed)) != 0) {
        return rc;
    }
    return page->setPortReferSpeed(c, p);
}

// The port settings page 3E/83 takes; the H class's page has no frame size.
int writeQV600Port(ModeParam3E83 *page, int c, int p, const FibreInformation &r, bool h) {
    const FibreInformationPort &port = r.port[p];
    int rc = 0;
    if ((rc = page->setTopologyInfo(c, p, r.topology[p])) != 0 ||
        (rc = page->setPortPortAddress1(c, p, port.n_port_id)) != 0 ||
        (!h && (rc = page->setPortFrameSize(c, p, port.frame_size)) != 0)) {
        return rc;
    }
    return page->setPortSetSpeed(c, p, port.set_speed);
}

}  // namespace

// Both RE500 classes: one walk over the accessors their pages share.
template <typename Page>
int FibreInformationConverterRE500::readAs(ParamPG **pages) {
    Page *page = nullptr;
    const int rc = pageToRead(pages, page);
    if (rc == 0) {
        readSecuredPage(page, ctl0, ctl1, boundedPorts(kRE500PagePorts), true);
    }
    return rc;
}

template <typename Page>
int FibreInformationConverterRE500::writeAs(ParamPG **pages) {
    Page *page = nullptr;
    const int rc = pageToWrite(pages, page);
    if (rc != 0) {
        return rc;
    }
    return writeSecuredPage(
        this, page, ctl0, ctl1, boundedPorts(kRE500PagePorts), true, [](int, int) { return true; },
        [page](int c, int p, const FibreInformation &r) { return writeRE500Port(page, c, p, r); });
}

int FibreInformationConverterRE500::paramToStruct(ParamPG **pages) {
    return readAs<ModeParam3E14>(pages);
}

int FibreInformationConverterRE500::structToParam(ParamPG **pages) {
    return writeAs<ModeParam3E14>(pages);
}

int FibreInformationConverterRE500Ex::paramToStruct(ParamPG **pages) {
    return readAs<ModeParam3E2E>(pages);
}

int FibreInformationConverterRE500Ex::structToParam(ParamPG **pages) {
    return writeAs<ModeParam3E2E>(pages);
}

// ---- QV600 family: page 3E/83 ----

int FibreInformationConverterQV600::portsOn(ModeParam3E83 *page) const {
    return isH() ? boundedPorts(page->getPortsPerController())
                 : boundedCount(2, page->getPortsPerController());
}

int FibreInformationConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E83 *page = nullptr;
    const int rc = pageToRead(pages, page);
    if (rc == 0) {
        readSecuredPage(page, ctl0, ctl1, portsOn(page), !isH());
    }
    return rc;
}

int FibreInformationConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E83 *page = nullptr;
    const int rc = pageToWrite(pages, page);
    if (rc != 0) {
        return rc;
    }
    const bool h = isH();
    return writeSecuredPage(
        this, page, ctl0, ctl1, portsOn(page), !h,
        [&](int c, int p) { return !h || isAvailablePort(c, p, unit, condition) == 1; },
        [&](int c, int p, const FibreInformation &r) { return writeQV600Port(page, c, p, r, h); });
}

// ---- QV700 family: page 3E/14, fibre-channel ports only ----

namespace {

// The supported speeds of a port whose page reports none, from its set speed.
int speedsOfSetSpeed(int set) {
    switch (set) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 0x80:
            return 0x80;
        default:
            return 1;
    }
}

}  // namespace

int FibreInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E14 *page = nullptr;
    if (const int rc = pageToRead(pages, page)) {
        return rc;
    }
    const int ports = boundedPorts(pagePorts3E14(page));
    for (int c = 0; c < 2; ++c) {
        FibreInformation *r = record(c);
        for (int p = 0; p < ports; ++p) {
            if (!isFibrePort(unit, c, p)) {
                continue;
            }
            r->port_valid |= 1 << p;
            readPortNames(page, c, p, r);
            FibreInformationPort &port = r->port[p];
            const int board = page->getPortInterFace(c, p);
            const int set = page->getPortSetSpeed(c, p);
            port.if_board = static_cast<char>(board);
            port.set_speed = static_cast<char>(set);
            port.refer_speed = static_cast<char>(page->getPortReferSpeed(c, p));
            int speeds = page->getSupportSpeed(c, p);
            if (speeds == 0) {
                speeds = speedsOfSetSpeed(set);
            }
            port.support_speed = static_cast<char>(board == 0 ? 0 : speeds);
        }
    }
    return 0;
}

int FibreInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E14 *page = nullptr;
    int rc = pageToWrite(pages, page);
    if (rc != 0) {
        return rc;
    }
    const int ports = boundedPorts(pagePorts3E14(page));
    for (int c = 0; c < 2 && rc == 0; ++c) {
        FibreInformation *r = record(c);
        for (int p = 0; p < ports && rc == 0; ++p) {
            if (!isFibrePort(unit, c, p)) {
                continue;
            }
            if ((rc = page->setTopologyInfo(c, p, r->topology[p])) != 0 ||
                (rc = page->setPortPortAddress1(c, p, r->port[p].n_port_id)) != 0) {
                break;
            }
            rc = page->setPortSetSpeed(c, p, r->port[p].set_speed);
        }
    }
    return rc;
}
