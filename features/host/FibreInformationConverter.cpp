// The factory of the fibre-channel port converters, their shared checks and
// the page-38 class of VU350 and ZI400 units.
#include "features/host/FibreInformationConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/host/FibreSecurityChecks.h"
#include "pages/ModeParam38.h"

// These asserts fix the byte layout of the public records, so any change to a field's size or
// order stops the build.
static_assert(sizeof(FibreInformationPermission) == 297, "FibreInformationPermission size");
static_assert(offsetof(FibreInformationPermission, port_name) == 17, "port_name offset");
static_assert(offsetof(FibreInformationPermission, n_port_id) == 34, "n_port_id offset");
static_assert(offsetof(FibreInformationPermission, lun_security_bitmap) == 41, "bitmap offset");
// The permission table holds 128 entries of 297 bytes each, after a 12-byte header: 12 + 128 × 297
// = 38028.
static_assert(sizeof(FibreInformationSecurity) == 38028, "FibreInformationSecurity size");
static_assert(offsetof(FibreInformationSecurity, all_lun_security) == 1, "all_lun offset");
static_assert(offsetof(FibreInformationSecurity, permission_count) == 4, "count offset");
static_assert(offsetof(FibreInformationSecurity, security_chk_lv) == 8, "chk_lv offset");
static_assert(offsetof(FibreInformationSecurity, permission) == 12, "permission offset");
static_assert(sizeof(FibreInformationConnector) == 4, "FibreInformationConnector size");
static_assert(sizeof(FibreInformationPort) == 68, "FibreInformationPort size");
static_assert(offsetof(FibreInformationPort, get_address) == 41, "get_address offset");
static_assert(offsetof(FibreInformationPort, frame_size) == 48, "frame_size offset");
static_assert(offsetof(FibreInformationPort, refer_speed) == 52, "refer_speed offset");
static_assert(offsetof(FibreInformationPort, connect_valid) == 56, "connect_valid offset");
static_assert(offsetof(FibreInformationPort, connect) == 60, "connect offset");
static_assert(sizeof(FibreInformationSfc) == 51, "FibreInformationSfc size");
static_assert(offsetof(FibreInformationSfc, fc_ph) == 45, "fc_ph offset");
// The four per-port arrays fill the record back to back: port 36 + 4 × 68 = 308 (sfc), sfc 308 + 4
// × 51 = 512 (security), security 512 + 4 × 38028 = 152624, which leaves 8 bytes for
// product_number.
static_assert(sizeof(FibreInformation) == 152632, "FibreInformation size");
static_assert(offsetof(FibreInformation, topology) == 4, "topology offset");
static_assert(offsetof(FibreInformation, topology_ref) == 20, "topology_ref offset");
static_assert(offsetof(FibreInformation, port) == 36, "port offset");
static_assert(offsetof(FibreInformation, sfc) == 308, "sfc offset");
static_assert(offsetof(FibreInformation, security) == 512, "security offset");
static_assert(offsetof(FibreInformation, product_number) == 152624, "product_number offset");

namespace {

// Bytes of the LU bit map checkSecurityBitmap looks at.
constexpr int kCheckedBitmapBytes = 16;
// The ports per controller walked on page 38, indexed the same way as the record's four ports;
// portConvert gives the page position.
constexpr int kPagePorts38 = 4;

}  // namespace

// The converter keeps both record pointers but does not own them; maxLU starts at 0 and condition
// starts null until they are set.
FibreInformationConverter::FibreInformationConverter(FibreInformation *c0, FibreInformation *c1)
    : ctl0(c0), ctl1(c1) {}

FibreInformationConverterQV600 *FibreInformationConverterQV600::create(Unit *, FibreInformation *c0,
                                                                       FibreInformation *c1) {
    // Because of nothrow, allocation failure returns null instead of throwing; the unit argument
    // is not used.
    return new (std::nothrow) FibreInformationConverterQV600(c0, c1);
}
FibreInformationConverterQV600H *FibreInformationConverterQV600H::create(Unit *,
                                                                         FibreInformation *c0,
                                                                         FibreInformation *c1) {
    return new (std::nothrow) FibreInformationConverterQV600H(c0, c1);
}
FibreInformationConverterQV700 *FibreInformationConverterQV700::create(Unit *, FibreInformation *c0,
                                                                       FibreInformation *c1) {
    return new (std::nothrow) FibreInformationConverterQV700(c0, c1);
}
FibreInformationConverterQV700H *FibreInformationConverterQV700H::create(Unit *,
                                                                         FibreInformation *c0,
                                                                         FibreInformation *c1) {
    return new (std::nothrow) FibreInformationConverterQV700H(c0, c1);
}

FibreInformationConverter *FibreInformationConverter::create(Unit *unit, FibreInformation *c0,
                                                             FibreInformation *c1,
                                                             UnitCondition *cond) {
    FibreInformationConverter *conv = nullptr;
    // A null unit takes the default branch and gets the page-38 base class.
    switch (unit != nullptr ? unit->getQVType() : -1) {
        case QV_TYPE_RE500:
            // In 128-LU mode the Ex class is chosen, which reads page 3E/2E instead of 3E/14.
            if (unit->is128LUMode()) {
                conv = new (std::nothrow) FibreInformationConverterRE500Ex(c0, c1);
            } else {
                conv = new (std::nothrow) FibreInformationConverterRE500(c0, c1);
            }
            break;
        case QV_TYPE_QV600:
            if (unit->isQV600H()) {
                conv = FibreInformationConverterQV600H::create(unit, c0, c1);
            } else {
                conv = FibreInformationConverterQV600::create(unit, c0, c1);
            }
            break;
        case QV_TYPE_QV700:
            // On QV700 the class depends on the device type: H gets its own class, while base, S
            // and AT_XS share one.
            switch (unit->getDeviceType()) {
                case QV_DEVICE_H:
                    conv = FibreInformationConverterQV700H::create(unit, c0, c1);
                    break;
                case QV_DEVICE_BASE:
                case QV_DEVICE_S:
                case QV_DEVICE_AT_XS:
                    conv = FibreInformationConverterQV700::create(unit, c0, c1);
                    break;
                default:
                    break;  // no class for the variant: refused below
            }
            break;
        default:
            conv = new (std::nothrow) FibreInformationConverter(c0, c1);
            break;
    }
    // conv can be null at this point, either from a failed nothrow allocation or from an unlisted
    // QV700 variant; fibresecurity::configured receives it together with the unit and the
    // condition.
    return fibresecurity::configured(conv, unit, cond);
}

// The base class ignores the condition; the QV600H and QV700 classes override this to keep it.
void FibreInformationConverter::setUnitCondition(UnitCondition *) {}

int FibreInformationConverter::checkSecurityBitmap(unsigned char *bitmap) {
    // maxLU comes from setMaxLU and is 0 until then. By the header's rule, a max LU of 64 requires
    // bytes 8 to 15 to be zero.
    return fibresecurity::checkBitmapBeyond(bitmap, maxLU, kCheckedBitmapBytes);
}

// Being static, this lets the free write helpers check counts through any converter.
int FibreInformationConverter::checkCount(int c, int p, int count, int entries) {
    return fibresecurity::checkPermissionCount(c, p, count, entries);
}

int FibreInformationConverter::checkEntryBitmap(int c, int p, int k, unsigned char *bitmap) {
    // checkSecurityBitmap is virtual, so a subclass's check decides, and reportBitmapRefusal
    // receives that code together with the controller, port and entry.
    return fibresecurity::reportBitmapRefusal(checkSecurityBitmap(bitmap), c, p, k, maxLU);
}

int FibreInformationConverter::startRead(bool havePage) {
    // Both records are checked first; only after that are they cleared, so a missing page still
    // leaves them zeroed while QV_ERR_INTERNAL is returned.
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    std::memset(ctl0, 0, sizeof *ctl0);
    std::memset(ctl1, 0, sizeof *ctl1);
    return havePage ? 0 : QV_ERR_INTERNAL;
}

// A write never clears the records, because their contents are what gets written.
int FibreInformationConverter::startWrite(bool havePage) const {
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    return havePage ? 0 : QV_ERR_INTERNAL;
}

int FibreInformationConverter::boundedPorts(int pagePorts) const {
    // The page's ports per controller are first bounded by QV_FIBRE_PORTS, and then the
    // converter's portCount is bounded by that result.
    return boundedCount(portCount, boundedCount(pagePorts, QV_FIBRE_PORTS));
}

// ---- Page 38 (VU350, ZI400) ----

int FibreInformationConverter::paramToStruct(ParamPG **pages) {
    ModeParam38 *page = nullptr;
    // A nonzero code here means either a missing record or a page that is missing or of another
    // class; the records are already cleared if both exist.
    if (const int rc = pageToRead(pages, page)) {
        return rc;
    }
    for (int c = 0; c < 2; ++c) {
        FibreInformation *r = record(c);
        for (int p = 0; p < kPagePorts38; ++p) {
            // The record is indexed by p and the page by pp; a negative pp marks a port that has
            // no place on the page, so that record slot stays zeroed.
            const int pp = portConvert(p);
            if (pp < 0) {
                continue;
            }
            FibreInformationPort &port = r->port[p];
            r->topology[p] = page->getTopologyInfo(c, pp);
            page->getPortName(c, pp, port.node_name);
            page->getPortPort(c, pp, port.port_name);
            page->getPortPortAddress(c, pp, port.n_port_id);
            FibreInformationSecurity &s = r->security[p];
            // The guard is narrowed to char to fit the record's field.
            s.access_guard = static_cast<char>(page->getSecurityAccessGuard(c, pp));
            s.permission_count = page->getSecurityRegistedHostCount(c, pp);
            // Only the first 64 of the record's 128 entries are filled; the rest keep the zeros
            // from startRead.
            for (int k = 0; k < kOldEntries; ++k) {
                FibreInformationPermission &e = s.permission[k];
                page->getSecurityNode(c, pp, k, e.node_name);
                page->getSecurityPort(c, pp, k, e.port_name);
                page->getSecurityPortAddress(c, pp, k, e.n_port_id);
                page->getSecurityBitmap(c, pp, k, e.lun_security_bitmap);
            }
            FibreInformationSfc &f = r->sfc[p];
            page->getSFCFirmwareBIURevision(c, pp, f.biu);
            page->getSFCFirmwareSequenceManagerRevision(c, pp, f.sequence);
            page->getSFCFirmwareOperationalFirmwareRevision(c, pp, f.oper_firmware);
            page->getSFCFirmwarePOST(c, pp, f.post_firmware);
            page->getSFCFirmwareEndec(c, pp, f.endec);
            page->getSFCFirmwareFCPH(c, pp, f.fc_ph);
        }
    }
    return 0;
}

int FibreInformationConverter::structToParam(ParamPG **pages) {
    ModeParam38 *page = nullptr;
    // When pageToWrite fails, rc is nonzero, so neither loop runs and its code is returned.
    int rc = pageToWrite(pages, page);
    // rc == 0 in both loop conditions ends the whole write once any setter fails; the break
    // statements only leave the current loop.
    for (int c = 0; c < 2 && rc == 0; ++c) {
        FibreInformation *r = record(c);
        for (int p = 0; p < kPagePorts38 && rc == 0; ++p) {
            const int pp = portConvert(p);
            if (pp < 0) {
                continue;
            }
            const FibreInformationPort &port = r->port[p];
            const FibreInformationSfc &f = r->sfc[p];
            FibreInformationSecurity &s = r->security[p];
            // The chain stops at the first nonzero code, but setters earlier in the chain have
            // already changed the page. The count is checked against 64 before it is set, so a
            // negative count, or one above 64, never reaches the page.
            if ((rc = page->setTopologyInfo(c, pp, r->topology[p])) != 0 ||
                (rc = page->setPortName(c, pp, port.node_name)) != 0 ||
                (rc = page->setPortPort(c, pp, port.port_name)) != 0 ||
                (rc = page->setPortPortAddress(c, pp, port.n_port_id)) != 0 ||
                (rc = page->setSFCFirmwareBIURevision(c, pp, f.biu)) != 0 ||
                (rc = page->setSFCFirmwareSequenceManagerRevision(c, pp, f.sequence)) != 0 ||
                (rc = page->setSFCFirmwareOperationalFirmwareRevision(c, pp, f.oper_firmware)) !=
                    0 ||
                (rc = page->setSFCFirmwarePOST(c, pp, f.post_firmware)) != 0 ||
                (rc = page->setSFCFirmwareEndec(c, pp, f.endec)) != 0 ||
                (rc = page->setSFCFirmwareFCPH(c, pp, f.fc_ph)) != 0 ||
                (rc = page->setSecurityAccessGuard(c, pp, s.access_guard)) != 0 ||
                (rc = checkCount(c, p, s.permission_count, kOldEntries)) != 0 ||
                (rc = page->setSecurityRegistedHostCount(c, pp, s.permission_count)) != 0) {
                // This break leaves only the entry work; the loop conditions then stop the
                // remaining ports and controllers.
                break;
            }
            for (int k = 0; k < kOldEntries && rc == 0; ++k) {
                FibreInformationPermission &e = s.permission[k];
                if ((rc = page->setSecurityNode(c, pp, k, e.node_name)) != 0 ||
                    (rc = page->setSecurityPort(c, pp, k, e.port_name)) != 0 ||
                    (rc = page->setSecurityPortAddress(c, pp, k, e.n_port_id)) != 0 ||
                    (rc = checkEntryBitmap(c, p, k, e.lun_security_bitmap)) != 0) {
                    break;
                }
                // The setter's code becomes rc, which the loop conditions test next.
                rc = page->setSecurityBitmap(c, pp, k, e.lun_security_bitmap);
            }
        }
    }
    // Codes come back as the setters returned them; unlike the RE500 and QV600 writes, a -1 is not
    // turned into QV_ERR_NO_REPLY.
    return rc;
}
