// Host groups (page 3E/35): the converter that lists the host groups of every
// port into an HGList and creates, renames, deletes, initialises, bulk-creates
// and clears them by a read-modify-write of the page, and the host-group name
// rule.
//
// One class serves seven modes (GET_HG_LIST_MODE ... DELETE_ALL_HG_MODE); the
// static create... functions build the class of the unit's model bound to the
// caller's record, and the caller deletes it. The walks over ports and groups
// are held to the page's ports per controller and its 128 groups (and to the
// four ports and 128 groups of the records), whatever port or group counts
// the array reports.
#ifndef BRELMOX_FEATURES_HOST_HOSTGROUPCONVERTER_H
#define BRELMOX_FEATURES_HOST_HOSTGROUPCONVERTER_H

#include <climits>

#include "brelmox/host.h"
#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E35;

class HostGroupConverter : public StructConverter {
  public:
    static constexpr int GET_HG_LIST_MODE = 0;
    static constexpr int CREATE_HG_MODE = 1;
    static constexpr int DELETE_HG_MODE = 2;
    static constexpr int INIT_HG_MODE = 3;
    static constexpr int CHANGE_HG_MODE = 4;
    static constexpr int CREATE_HG_LIST_MODE = 0x70000000;
    static constexpr int DELETE_ALL_HG_MODE = INT_MIN;  // 0x80000000

    // The class of the unit: QV700 family HostGroupConverterQV700H on a
    // QV700H, else HostGroupConverterQV700; every other model (and no unit)
    // HostGroupConverterQV600H on a QV600H, else HostGroupConverterQV600.
    // MemoryAllocationError when allocation fails.
    //
    // List mode (HGList filled). QV700: port and group counts of the unit.
    static HostGroupConverter *createHGList(Unit *unit, HGList *info);
    // Create / change (rename) group hg of (ctl, port) with info's name.
    static HostGroupConverter *createHGCreate(Unit *unit, int ctl, int port, int hg,
                                              const HGConfig *info);
    static HostGroupConverter *createHGChange(Unit *unit, int ctl, int port, int hg,
                                              const HGConfig *info);
    // Delete / initialise the flagged groups; the unit condition tells the
    // QV600H and QV700 classes which ports are mounted (the rest is skipped).
    static HostGroupConverter *createHGDelete(Unit *unit, const DeleteHGList *info,
                                              UnitCondition *condition);
    static HostGroupConverter *createHGInit(Unit *unit, const InitHGList *info,
                                            UnitCondition *condition);
    // Bulk create: every walked entry from the record (valid byte and name,
    // unchecked); the security bytes are not written.
    static HostGroupConverter *createHGListCreate(Unit *unit, const HGList *info,
                                                  UnitCondition *condition);
    // Delete all: every walked group, group 0 included, made undefined and
    // nameless.
    static HostGroupConverter *createHGAllDelete(Unit *unit);

    // 0 when name keeps the name rules of the unit's revision, else 1285 after
    // checkChar's line and "Host group name is invalid : name = %s". The name
    // is measured within 17 bytes: 17 without a NUL is refused.
    static int checkHGName(const char *name, Unit *unit);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x35; }
    int getLUN(int) override { return 0; }

    // Keeps the unit condition (QV600H and QV700 classes); this one keeps none.
    virtual void setUnitCondition(UnitCondition *condition);

    void setMaxPort(int n) { portCount = n; }
    void setMaxHG(int n) { maxHG = n; }

    int getMode() const { return mode; }
    int getCtl() const { return ctl; }
    int getPort() const { return port; }
    int getHG() const { return hg; }
    int getMaxHG() const { return maxHG; }
    UnitCondition *getCondition() const { return condition; }

  protected:
    HostGroupConverter(int mode, int ctl, int port, int hg)
        : mode(mode), ctl(ctl), port(port), hg(hg) {}

    int mode;
    int ctl;
    int port;
    int hg;
    HGList *list = nullptr;
    const HGList *listToWrite = nullptr;
    const HGConfig *config = nullptr;
    const DeleteHGList *deleteList = nullptr;
    const InitHGList *initList = nullptr;
    UnitCondition *condition = nullptr;
    int maxHG = 0;

  private:
    static HostGroupConverter *make(Unit *unit, int mode, int ctl, int port, int hg);
    // setUnit, setUnitCondition and, on QV700, setMaxPort and setMaxHG.
    void bindWalk(Unit *unit, UnitCondition *cond, bool withUnit);
};

// QV600: ports 0 and 1, groups 0-127, no port skipped, codes returned silently.
class HostGroupConverterQV600 : public HostGroupConverter {
  public:
    // Allocates and constructs only (nullptr when allocation fails).
    static HostGroupConverterQV600 *create(int mode, int ctl, int port, int hg);

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    // The work of structToParam per mode: 0 or the first non-zero code (of a
    // check or a page setter), at which the member stops.
    virtual int setHGCreateParam(ModeParam3E35 *page);
    virtual int setHGDeleteParam(ModeParam3E35 *page);
    virtual int setHGInitParam(ModeParam3E35 *page);
    virtual int setHGChangeParam(ModeParam3E35 *page);
    virtual int setHGCreateListParam(ModeParam3E35 *page);
    virtual int setHGAllDeleteParam(ModeParam3E35 *page);

  protected:
    HostGroupConverterQV600(int mode, int ctl, int port, int hg)
        : HostGroupConverter(mode, ctl, port, hg) {}

    // Ports and groups the class walks per port (before the page's bounds).
    virtual int walkedPorts() const { return 2; }
    virtual int walkedGroups() const { return 128; }
    // True for a port that delete, initialise and bulk create leave alone.
    virtual bool skipsPort(int, int) const { return false; }
    // True when the class writes its host-group codes to the API log.
    virtual bool logsCodes() const { return false; }

    // code, after its API-log line when the class logs codes.
    int fail(int code, const char *format, ...) const __attribute__((format(printf, 3, 4)));
    // True when isAvailablePort rejects (c, p) by the kept unit condition.
    bool portUnavailable(int c, int p) const;

  private:
    // Ports per controller of the page, no more than the records hold.
    static int pagePorts(const ModeParam3E35 &page);
    // Walk bounds on this page.
    int portsOn(const ModeParam3E35 &page) const;
    int groupsOn() const;
    // Calls visit(c, p, g) for every group of every walked port of the page
    // (with skipping, the ports skipsPort names are left out); the first code
    // other than 0 ends the walk and is returned.
    template <class Visit>
    int eachGroup(const ModeParam3E35 &page, bool skipping, Visit &&visit) const;
    // 1282 for group (c, p, g) of a delete or initialise list, logged when
    // the class logs codes.
    int undefinedAt(int c, int p, int g) const;
    // 258 (with its line) when the converter's single target lies outside the
    // page's ports or groups.
    int checkTarget(const ModeParam3E35 &page) const;
    // Clears (c, p, g): valid byte 0 and an empty name.
    static int clearGroup(ModeParam3E35 *page, int c, int p, int g);
};

// QV600H: ports 0 to maxPort - 1, groups 0-127; delete, initialise and bulk
// create skip ports isAvailablePort rejects.
class HostGroupConverterQV600H : public HostGroupConverterQV600 {
  public:
    static HostGroupConverterQV600H *create(int mode, int ctl, int port, int hg);
    void setUnitCondition(UnitCondition *cond) override { condition = cond; }

  protected:
    HostGroupConverterQV600H(int mode, int ctl, int port, int hg)
        : HostGroupConverterQV600(mode, ctl, port, hg) {}
    int walkedPorts() const override { return portCount; }
    bool skipsPort(int c, int p) const override { return portUnavailable(c, p); }
};

// QV700: ports 0 to maxPort - 1, groups 0 to maxHG - 1, ports skipped as on
// QV600H; the host-group codes are written to the API log.
class HostGroupConverterQV700 : public HostGroupConverterQV600 {
  public:
    static HostGroupConverterQV700 *create(int mode, int ctl, int port, int hg);
    void setUnitCondition(UnitCondition *cond) override { condition = cond; }

  protected:
    HostGroupConverterQV700(int mode, int ctl, int port, int hg)
        : HostGroupConverterQV600(mode, ctl, port, hg) {}
    int walkedPorts() const override { return portCount; }
    int walkedGroups() const override { return maxHG; }
    bool skipsPort(int c, int p) const override { return portUnavailable(c, p); }
    bool logsCodes() const override { return true; }
};

class HostGroupConverterQV700H : public HostGroupConverterQV700 {
  public:
    static HostGroupConverterQV700H *create(int mode, int ctl, int port, int hg);

  protected:
    HostGroupConverterQV700H(int mode, int ctl, int port, int hg)
        : HostGroupConverterQV700(mode, ctl, port, hg) {}
};

#endif
