// The fibre-channel port converters of RE500 (pages 3E/14 and, in 128-LU
// mode, 3E/2E), the QV600 family (3E/83) and the QV700 family (3E/14).
#include <cstring>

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

void clearRecords(FibreInformation *a, FibreInformation *b) {
    std::memset(a, 0, sizeof *a);
    std::memset(b, 0, sizeof *b);
}

}  // namespace

// ---- RE500: the same accessors on 3E/14 (8-byte maps) and 3E/2E (16) ----

namespace {

template <typename Page>
void readRE500(Page *page, int c, int p, FibreInformation *r) {
    FibreInformationPort &port = r->port[p];
    r->topology[p] = page->getTopologyInfo(c, p);
    r->topology_ref[p] = page->getTopologyRefInfo(c, p);
    page->getPortName(c, p, port.node_name);
    page->getPortPort(c, p, port.port_name);
    page->getPortPortAddress1(c, p, port.n_port_id);
    page->getPortPortAddress2(c, p, port.get_address);
    port.frame_size = static_cast<char>(page->getPortFrameSize(c, p));
    port.if_board = static_cast<char>(page->getPortInterFace(c, p));
    port.set_speed = static_cast<char>(page->getPortSetSpeed(c, p));
    port.refer_speed = static_cast<char>(page->getPortReferSpeed(c, p));
    FibreInformationSecurity &s = r->security[p];
    s.access_guard = static_cast<char>(page->getSecurityAccessGuard(c, p));
    s.all_lun_security = static_cast<char>(page->getSecurityAllLUNSecurity(c, p));
    s.permission_count = page->getSecurityRegistedHostCount(c, p);
    s.security_chk_lv = page->getSecurityCheckLevel(c, p);
    for (int k = 0; k < kEntries; ++k) {
        FibreInformationPermission &e = s.permission[k];
        page->getSecurityNode(c, p, k, e.node_name);
        page->getSecurityPort(c, p, k, e.port_name);
        page->getSecurityPortAddress(c, p, k, e.n_port_id);
        page->getSecurityBitmap(c, p, k, e.lun_security_bitmap);
    }
}

}  // namespace

template <typename Page>
static int readRE500Page(ParamPG **pages, FibreInformation *ctl0, FibreInformation *ctl1,
                         int ports) {
    auto *page = dynamic_cast<Page *>(pages != nullptr ? pages[0] : nullptr);
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    clearRecords(ctl0, ctl1);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    for (int c = 0; c < 2; ++c) {
        FibreInformation *r = c == 0 ? ctl0 : ctl1;
        for (int p = 0; p < ports; ++p) {
            readRE500(page, c, p, r);
        }
        page->getProductNumber(r->product_number);
    }
    return 0;
}

int FibreInformationConverterRE500::paramToStruct(ParamPG **pages) {
    return readRE500Page<ModeParam3E14>(pages, ctl0, ctl1, boundedPorts(kRE500PagePorts));
}

int FibreInformationConverterRE500Ex::paramToStruct(ParamPG **pages) {
    return readRE500Page<ModeParam3E2E>(pages, ctl0, ctl1, boundedPorts(kRE500PagePorts));
}

// The write of both RE500 classes: one walk over the page's accessors.
template <typename Page, typename Conv>
static int writeRE500Page(Conv *conv, Page *page, FibreInformation *ctl0, FibreInformation *ctl1,
                          int ports) {
    int rc = 0;
    for (int c = 0; c < 2 && rc == 0; ++c) {
        FibreInformation *r = c == 0 ? ctl0 : ctl1;
        for (int p = 0; p < ports && rc == 0; ++p) {
            const FibreInformationPort &port = r->port[p];
            FibreInformationSecurity &s = r->security[p];
            if ((rc = page->setTopologyInfo(c, p, r->topology[p])) != 0 ||
                (rc = page->setPortName(c, p, port.node_name)) != 0 ||
                (rc = page->setPortPort(c, p, port.port_name)) != 0 ||
                (rc = page->setPortPortAddress1(c, p, port.n_port_id)) != 0 ||
                (rc = page->setPortPortAddress2(c, p, port.get_address)) != 0 ||
                (rc = page->setPortFrameSize(c, p, port.frame_size)) != 0 ||
                (rc = page->setPortInterFace(c, p)) != 0 ||
                (rc = page->setPortSetSpeed(c, p, port.set_speed)) != 0 ||
                (rc = page->setPortReferSpeed(c, p)) != 0 ||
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
                    (rc = page->setSecurityPortAddress(c, p, k, e.n_port_id)) != 0 ||
                    (rc = conv->checkEntryBitmap(c, p, k, e.lun_security_bitmap)) != 0) {
                    break;
                }
                rc = page->setSecurityBitmap(c, p, k, e.lun_security_bitmap);
            }
        }
        if (rc == 0) {
            // Each controller's record in turn: controller 1's is the one sent.
            rc = page->setProductNumber(r->product_number);
        }
    }
    return outsideAsNoReply(rc);
}

int FibreInformationConverterRE500::structToParam(ParamPG **pages) {
    auto *page = dynamic_cast<ModeParam3E14 *>(pages != nullptr ? pages[0] : nullptr);
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    return writeRE500Page(this, page, ctl0, ctl1, boundedPorts(kRE500PagePorts));
}

int FibreInformationConverterRE500Ex::structToParam(ParamPG **pages) {
    auto *page = dynamic_cast<ModeParam3E2E *>(pages != nullptr ? pages[0] : nullptr);
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    return writeRE500Page(this, page, ctl0, ctl1, boundedPorts(kRE500PagePorts));
}

// ---- QV600 family: page 3E/83 ----

int FibreInformationConverterQV600::paramToStruct(ParamPG **pages) {
    auto *page = dynamic_cast<ModeParam3E83 *>(pages != nullptr ? pages[0] : nullptr);
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    clearRecords(ctl0, ctl1);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const bool h = isH();
    const int ports = h ? boundedPorts(page->getPortsPerController())
                        : boundedCount(2, page->getPortsPerController());
    for (int c = 0; c < 2; ++c) {
        FibreInformation *r = record(c);
        for (int p = 0; p < ports; ++p) {
            FibreInformationPort &port = r->port[p];
            r->topology[p] = page->getTopologyInfo(c, p);
            r->topology_ref[p] = page->getTopologyRefInfo(c, p);
            page->getPortName(c, p, port.node_name);
            page->getPortPort(c, p, port.port_name);
            page->getPortPortAddress1(c, p, port.n_port_id);
            page->getPortPortAddress2(c, p, port.get_address);
            port.if_board = static_cast<char>(page->getPortInterFace(c, p));
            port.set_speed = static_cast<char>(page->getPortSetSpeed(c, p));
            port.refer_speed = static_cast<char>(page->getPortReferSpeed(c, p));
            FibreInformationSecurity &s = r->security[p];
            s.access_guard = static_cast<char>(page->getSecurityAccessGuard(c, p));
            s.permission_count = page->getSecurityRegistedHostCount(c, p);
            s.security_chk_lv = page->getSecurityCheckLevel(c, p);
            if (!h) {
                port.frame_size = static_cast<char>(page->getPortFrameSize(c, p));
                s.all_lun_security = static_cast<char>(page->getSecurityAllLUNSecurity(c, p));
            }
            for (int k = 0; k < kEntries; ++k) {
                FibreInformationPermission &e = s.permission[k];
                page->getSecurityNode(c, p, k, e.node_name);
                page->getSecurityPort(c, p, k, e.port_name);
                if (!h) {
                    page->getSecurityPortAddress(c, p, k, e.n_port_id);
                }
                page->getSecurityBitmap(c, p, k, e.lun_security_bitmap);
            }
        }
        if (!h) {
            page->getProductNumber(r->product_number);
        }
    }
    return 0;
}

int FibreInformationConverterQV600::structToParam(ParamPG **pages) {
    auto *page = dynamic_cast<ModeParam3E83 *>(pages != nullptr ? pages[0] : nullptr);
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const bool h = isH();
    const int ports = h ? boundedPorts(page->getPortsPerController())
                        : boundedCount(2, page->getPortsPerController());
    int rc = 0;
    for (int c = 0; c < 2 && rc == 0; ++c) {
        FibreInformation *r = record(c);
        for (int p = 0; p < ports && rc == 0; ++p) {
            if (h && isAvailablePort(c, p, unit, condition) != 1) {
                continue;
            }
            const FibreInformationPort &port = r->port[p];
            FibreInformationSecurity &s = r->security[p];
            if ((rc = page->setTopologyInfo(c, p, r->topology[p])) != 0 ||
                (rc = page->setPortPortAddress1(c, p, port.n_port_id)) != 0 ||
                (!h && (rc = page->setPortFrameSize(c, p, port.frame_size)) != 0) ||
                (rc = page->setPortSetSpeed(c, p, port.set_speed)) != 0 ||
                (rc = page->setSecurityAccessGuard(c, p, s.access_guard)) != 0 ||
                (rc = checkCount(c, p, s.permission_count, kEntries)) != 0 ||
                (rc = page->setSecurityRegistedHostCount(c, p, s.permission_count)) != 0 ||
                (rc = page->setSecurityCheckLevel(c, p, s.security_chk_lv)) != 0) {
                break;
            }
            for (int k = 0; k < kEntries && rc == 0; ++k) {
                FibreInformationPermission &e = s.permission[k];
                if ((rc = page->setSecurityNode(c, p, k, e.node_name)) != 0 ||
                    (rc = page->setSecurityPort(c, p, k, e.port_name)) != 0 ||
                    (!h && (rc = page->setSecurityPortAddress(c, p, k, e.n_port_id)) != 0) ||
                    (rc = checkEntryBitmap(c, p, k, e.lun_security_bitmap)) != 0) {
                    break;
                }
                rc = page->setSecurityBitmap(c, p, k, e.lun_security_bitmap);
            }
        }
        if (rc == 0 && !h) {
            rc = page->setProductNumber(r->product_number);
        }
    }
    return outsideAsNoReply(rc);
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
    auto *page = dynamic_cast<ModeParam3E14 *>(pages != nullptr ? pages[0] : nullptr);
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    clearRecords(ctl0, ctl1);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int ports = boundedPorts(pagePorts3E14(page));
    for (int c = 0; c < 2; ++c) {
        FibreInformation *r = record(c);
        for (int p = 0; p < ports; ++p) {
            if (unit == nullptr || unit->getFibrePortKind(c, p) != 1) {
                continue;
            }
            r->port_valid |= 1 << p;
            FibreInformationPort &port = r->port[p];
            r->topology[p] = page->getTopologyInfo(c, p);
            r->topology_ref[p] = page->getTopologyRefInfo(c, p);
            page->getPortName(c, p, port.node_name);
            page->getPortPort(c, p, port.port_name);
            page->getPortPortAddress1(c, p, port.n_port_id);
            page->getPortPortAddress2(c, p, port.get_address);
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
    auto *page = dynamic_cast<ModeParam3E14 *>(pages != nullptr ? pages[0] : nullptr);
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int ports = boundedPorts(pagePorts3E14(page));
    int rc = 0;
    for (int c = 0; c < 2 && rc == 0; ++c) {
        FibreInformation *r = record(c);
        for (int p = 0; p < ports && rc == 0; ++p) {
            if (unit == nullptr || unit->getFibrePortKind(c, p) != 1) {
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
