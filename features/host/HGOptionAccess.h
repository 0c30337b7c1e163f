// What the host-group option and port option converters and functions share
// over either option page, 3E/18 (ModeParam3E18QV600 and its model classes)
// and 3E/94 (ModeParam3E94), whose accessors have the same names and
// arguments: the page address, the page a unit uses and its shape, the check
// of a group's place on it, the ports an all-port write edits and the steps
// of reading and writing one group.
#ifndef BRELMOX_FEATURES_HOST_HGOPTIONACCESS_H
#define BRELMOX_FEATURES_HOST_HGOPTIONACCESS_H

#include <new>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/StructConverter.h"

class ParamPG;
class ModeParam3E18QV600;
class ModeParam3E94;
class Unit;

namespace hostoption {

// Page 3E/18 holds 128 groups per port, page 3E/94 256 (the record 255).
constexpr int kGroups3E18 = 128;
constexpr int kGroups3E94 = 256;
constexpr int kRecordGroups = QV_HGOPTION_GROUPS;

// The page address of every option converter: vendor page 3E, subpage 0x18
// (the 3E/94 classes override getExtCode), LUN 0, one page.
class OptionPageConverter : public StructConverter {
  public:
    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x18; }
    int getLUN(int) override { return 0; }
};

// A new T(args...); MemoryAllocationError (null_check) when allocation fails.
template <class T, class... Args>
T *allocated(Args... args) {
    T *object = new (std::nothrow) T(args...);
    null_check(object);
    return object;
}

// The shape of a host-group option page: 3E/94 (extended) or 3E/18, its ports
// per controller and its host-group entries per port.
struct PageShape {
    bool extended;
    int ports;
    int groups;
};

// The page the unit's host-group option converters edit: 3E/94 on a QV700
// with the extended login function, else 3E/18.
PageShape pageShape(Unit *unit);
// The host-group option page of the unit holds (ctl, port, hg); else 258 with
// the message of the first failing value (a port or group beyond the page's
// table would name another port's entries).
int checkGroupOnPage(Unit *unit, int ctl, int port, int hg);

// Device types page 3E/94 serves (0, 1, 2 and 4).
bool servesDeviceType(int type);

// Whether an all-port write of a QV700 option page edits port (c, p): the unit
// condition shows it usable (isAvailablePort) and its kind is not restrained
// (fibrePorts false leaves fibre-channel ports alone, iSCSIPorts false iSCSI
// ports).
bool writesQV700Port(Unit *unit, const UnitCondition *condition, int c, int p, bool fibrePorts,
                     bool iSCSIPorts);

// The write masks of option2[1] the converters hand to the page (the page
// removes the bits it never changes).
constexpr unsigned int kMaskQV600 = 0x0DFF9FEE;
constexpr unsigned int kMaskQV600SPC2 = 0x1DFF9FEE;  // from "x6xA/R"
constexpr unsigned int kMaskQV700 = 0x0DFD9FCE;
constexpr unsigned int kMaskQV700SPC2 = 0x1DFD9FCE;  // from "x712/Axx"; always on 3E/94

// Host-group security of port p of controller c: bit 4c + p of the page's
// security byte (a byte the page does not hold counts as off).
inline bool securityOn(int securityByte, int c, int p) {
    return securityByte >= 0 && ((securityByte >> (4 * c + p)) & 1) != 0;
}

// Ports per controller of a page object's layout (2 or 4).
int portsOf(const ModeParam3E18QV600 &page);
int portsOf(const ModeParam3E94 &page);

// The three option words and, with ids, the four identifiers of group g of
// port (c, p) into out (fields not read are left as they are).
template <class Page>
void readGroup(const Page &page, int c, int p, int g, bool ids, HGOptionInfo *out) {
    out->option = page.getPortOption1(c, p, g);
    out->option2[0] = page.getPortOption2(c, p, g, 0);
    out->option2[1] = page.getPortOption2(c, p, g, 1);
    out->option3 = page.getPortOption3(c, p, g);
    if (ids) {
        out->platform_id = page.getPlatformID(c, p, g);
        out->alternate_path_id = page.getPathID(c, p, g);
        out->failover_id = page.getFailOverID(c, p, g);
        out->special_mode_id = page.getSpecialModeID(c, p, g);
    }
}

// The identifiers the page keeps in one byte must lie in 0-255: a larger value
// is refused (258) rather than cut to its low byte.
inline int checkIdentifiers(const HGOptionInfo &in, int c, int p, int g) {
    const struct {
        const char *name;
        int value;
    } ids[] = {{"platform_id", in.platform_id},
               {"alternate_path_id", in.alternate_path_id},
               {"failover_id", in.failover_id}};
    for (const auto &id : ids) {
        if (id.value < 0 || id.value > 255) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter : %s = %d, ctl = %d, port = %d, hgno = %d", id.name,
                           id.value, c, p, g);
        }
    }
    return 0;
}

// Writes group g of port (c, p) from in: option 1 (the page refuses values
// other than 0, 0x800, 0x1000, 0x2000 with 258), option 2 (word 0 kept, word 1
// under mask), option 3 and, with ids, the identifiers, each step only while
// the previous ones gave 0. 0 or the first failing step's code.
template <class Page>
int writeGroup(Page &page, int c, int p, int g, const HGOptionInfo &in, unsigned int mask,
               bool ids) {
    int rc = page.setPortOption1(c, p, g, in.option);
    if (rc == 0) {
        rc = page.setPortOption2(c, p, g, in.option2[0], in.option2[1], static_cast<int>(mask));
    }
    if (rc == 0) {
        rc = page.setPortOption3(c, p, g, in.option3);
    }
    if (rc != 0 || !ids) {
        return rc;
    }
    rc = checkIdentifiers(in, c, p, g);
    if (rc == 0) {
        rc = page.setPlatformID(c, p, g, in.platform_id);
    }
    if (rc == 0) {
        rc = page.setPathID(c, p, g, in.alternate_path_id);
    }
    if (rc == 0) {
        rc = page.setFailOverID(c, p, g, in.failover_id);
    }
    if (rc == 0) {
        rc = page.setSpecialModeID(c, p, g, in.special_mode_id);
    }
    return rc;
}

}  // namespace hostoption

#endif
