// The assignment of hosts (by world-wide port name) to the host groups of
// every port: per port the host-group security switch and 128 registered
// hosts with their names, host flag, host-group number and nickname, read
// into and written from a WWNHGInformation record. The QV600 family keeps
// the table in page 3E/81, the QV700 family in page 3E/83.
//
//   class                              model                  page   ports
//   WWNHGInformationConverterQV600     QV600, QV600S, AT      3E/81  0 and 1
//   WWNHGInformationConverterQV600H    QV600H                 3E/81  0 .. max port - 1
//   WWNHGInformationConverterQV700     QV700 M, S, XS         3E/83  0 .. max port - 1
//   WWNHGInformationConverterQV700H    QV700H                 3E/83  0 .. max port - 1
//
// The H and QV700 classes write only the ports isAvailablePort accepts.
#ifndef BRELMOX_FEATURES_HOST_WWNHGINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_HOST_WWNHGINFORMATIONCONVERTER_H

#include "brelmox/fibre.h"
#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class Unit;

class WWNHGInformationConverter : public StructConverter {
  public:
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2;

    // Model type 4: WWNHGInformationConverterQV700H on a QV700H, else
    // WWNHGInformationConverterQV700; any other model type
    // WWNHGInformationConverterQV600H on a QV600H, else
    // WWNHGInformationConverterQV600. Then setUnit and setUnitCondition. The
    // record and the condition stay the caller's; the caller deletes it.
    static WWNHGInformationConverter *create(Unit *unit, WWNHGInformation *info, int mode,
                                             UnitCondition *condition);

    // 0 when the name is exactly 16 characters (measured within 17) and not
    // all '0', else -1.
    static int NodePortCheck(const char *name);
    // 0 when the nickname has at most checkWWNNameLen characters (measured
    // within 17), each printable ASCII and none of \ / : , ; * ? " < > | `
    // (the empty name passes); else 1285 after checkChar's line.
    static int WWNNameCheck(const char *name, Unit *unit);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getLUN(int) override { return 0; }

    // The record cleared, then every port of the class read.
    int paramToStruct(ParamPG **pages) override;
    // Per written port: the switch, wwn_count (258 outside 0-128), then the
    // 128 entries: entry k below wwn_count, a blank entry after (names
    // "0000000000000000", flag and group 0, empty nickname). The first
    // failing setter ends the write with its code.
    int structToParam(ParamPG **pages) override;

    // Kept by the QV600H, QV700 and QV700H classes.
    virtual void setUnitCondition(UnitCondition *condition);

    int getMode() const { return mode; }

  protected:
    WWNHGInformationConverter(WWNHGInformation *record, int mode) : info(record), mode(mode) {}

    // The page's ports per controller; -1 when the page is not the class's.
    virtual int pagePorts(ParamPG *page) const = 0;
    // Ports of the class on a page of pagePorts ports per controller.
    virtual int portsOf(int pagePorts) const;
    // Whether port (c, p) is written.
    virtual bool writes(int c, int p) const;
    virtual void readPort(ParamPG *page, int c, int p, WWNHGPortInfo &port) const = 0;
    virtual int writeSwitchAndCount(ParamPG *page, int c, int p, int security, int count) = 0;
    virtual int writeEntry(ParamPG *page, int c, int p, int k, const WWNHostInfo &e) = 0;

    WWNHGInformation *info;
    int mode;
    UnitCondition *condition = nullptr;
};

class WWNHGInformationConverterQV600 : public WWNHGInformationConverter {
  public:
    WWNHGInformationConverterQV600(WWNHGInformation *record, int mode)
        : WWNHGInformationConverter(record, mode) {}
    int getExtCode(int) override { return 0x81; }

  protected:
    int pagePorts(ParamPG *page) const override;
    int portsOf(int pagePorts) const override;
    bool writes(int, int) const override { return true; }
    void readPort(ParamPG *page, int c, int p, WWNHGPortInfo &port) const override;
    int writeSwitchAndCount(ParamPG *page, int c, int p, int security, int count) override;
    int writeEntry(ParamPG *page, int c, int p, int k, const WWNHostInfo &e) override;
};

class WWNHGInformationConverterQV600H : public WWNHGInformationConverterQV600 {
  public:
    using WWNHGInformationConverterQV600::WWNHGInformationConverterQV600;
    void setUnitCondition(UnitCondition *c) override { condition = c; }

  protected:
    int portsOf(int pagePorts) const override;
    bool writes(int c, int p) const override;
};

class WWNHGInformationConverterQV700 : public WWNHGInformationConverterQV600 {
  public:
    using WWNHGInformationConverterQV600::WWNHGInformationConverterQV600;
    int getExtCode(int) override { return 0x83; }
    void setUnitCondition(UnitCondition *c) override { condition = c; }

  protected:
    int pagePorts(ParamPG *page) const override;
    int portsOf(int pagePorts) const override;
    bool writes(int c, int p) const override;
    void readPort(ParamPG *page, int c, int p, WWNHGPortInfo &port) const override;
    int writeSwitchAndCount(ParamPG *page, int c, int p, int security, int count) override;
    int writeEntry(ParamPG *page, int c, int p, int k, const WWNHostInfo &e) override;
};

class WWNHGInformationConverterQV700H : public WWNHGInformationConverterQV700 {
  public:
    using WWNHGInformationConverterQV700::WWNHGInformationConverterQV700;
};

// The longest nickname of the unit's current revision: 16 from "x6x9/M" on
// (every QV700 revision), else 8. Sets *length (when given); returns 0.
int checkWWNNameLen(Unit *unit, int *length);

// The registered hosts of a write request, controller 0 then 1, port by
// port (ports 0 and 1 on a QV600S, else 0 to the unit's port count - 1),
// entry k below 128 and wwn_count: 1288 "The specified port name is
// invalid, ..." (NodePortCheck), 258 "Invalid Parameter : ..., hostflag =
// 0", 1285 "The specified WWN name is invalid, ..." (WWNNameCheck); 258
// "Invalid Parameter : info = NULL". 0 or the first failure's code.
int checkWWNHGInfoParam(WWNHGInformation *info, Unit *unit);

#endif
