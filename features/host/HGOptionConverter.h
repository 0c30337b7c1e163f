// The options of one host group (on an iSCSI port of a QV700 with the extended
// login function: of one target): read into or written from an HGOptionInfo
// record through page 3E/18, or page 3E/94 on such a QV700.
//
//   class                      page   identifiers   1283 logged
//   HGOptionConverterQV600     3E/18  from "x6x5"   no
//   HGOptionConverterQV600H    3E/18  from "x6x5"   yes
//   HGOptionConverterQV700     3E/18  always        yes
//   HGOptionConverterQV700H    3E/18  always        yes
//   HGOptionConverterQV700Ex   3E/94  always        yes
//
// A group other than 0 is read or written only while the port's host-group
// security is on (else 1283; a read leaves the record zero). option2[0] is
// never written; option2[1] under the class's write mask.
#ifndef BRELMOX_FEATURES_HOST_HGOPTIONCONVERTER_H
#define BRELMOX_FEATURES_HOST_HGOPTIONCONVERTER_H

#include "brelmox/host.h"
#include "features/host/HGOptionAccess.h"

class Unit;
class ModeParam3E94;

class HGOptionConverter : public hostoption::OptionPageConverter {
  public:
    // QV700: HGOptionConverterQV700Ex when the unit has the extended login
    // function, else QV700H or QV700 by variant; other models QV600H or
    // QV600. The caller deletes the converter; MemoryAllocationError when
    // allocation fails.
    static HGOptionConverter *create(Unit *unit, int ctl, int port, int hg, HGOptionInfo *info);

    // Zeroes the record, then the security test and the group's options.
    int paramToStruct(ParamPG **pages) override;
    // The security test, then the group's options written into the page.
    int structToParam(ParamPG **pages) override;

  protected:
    HGOptionConverter(HGOptionInfo *record, int c, int p, int g)
        : info(record), ctl(c), port(p), hg(g) {}

    // The mask handed to the page for option2[1].
    virtual unsigned int writeMask() const = 0;
    // Whether the identifiers are read and written.
    virtual bool withIdentifiers() const = 0;
    // Whether a 1283 refusal writes its API-log line.
    virtual bool logsSecurityRefusal() const { return true; }

    // 1283 (logged when the class logs it) unless hg is 0 or security is on.
    int checkSecurity(int securityByte) const;
    // The steps of a read and a write on either option page with groups
    // entries per port: 258 when the converter's group lies beyond the
    // page's table, the security test, then the group's options (a read
    // zeroes the record first).
    template <class Page>
    int readFrom(const Page &page, int groups);
    template <class Page>
    int writeInto(Page &page, int groups);

    HGOptionInfo *info;
    int ctl;
    int port;
    int hg;
};

class HGOptionConverterQV600 : public HGOptionConverter {
  public:
    HGOptionConverterQV600(HGOptionInfo *record, int c, int p, int g)
        : HGOptionConverter(record, c, p, g) {}

  protected:
    // By the revision taken at setUnit: 0x1DFF9FEE from "x6xA/R", else 0x0DFF9FEE.
    unsigned int writeMask() const override;
    // From revision "x6x5".
    bool withIdentifiers() const override;
    bool logsSecurityRefusal() const override { return false; }
};

class HGOptionConverterQV600H : public HGOptionConverterQV600 {
  public:
    HGOptionConverterQV600H(HGOptionInfo *record, int c, int p, int g)
        : HGOptionConverterQV600(record, c, p, g) {}

  protected:
    bool logsSecurityRefusal() const override { return true; }
};

class HGOptionConverterQV700 : public HGOptionConverter {
  public:
    HGOptionConverterQV700(HGOptionInfo *record, int c, int p, int g)
        : HGOptionConverter(record, c, p, g) {}
    // A new converter whose mask follows Unit::versionCompare("x712/Axx").
    static HGOptionConverterQV700 *create(Unit *unit, int ctl, int port, int hg,
                                          HGOptionInfo *info);

    unsigned int getWriteMask() const { return mask; }

  protected:
    unsigned int writeMask() const override { return mask; }
    bool withIdentifiers() const override { return true; }
    void setMaskByRevision(Unit *unit);

    unsigned int mask = 0x0DFD9FCE;
};

class HGOptionConverterQV700H : public HGOptionConverterQV700 {
  public:
    HGOptionConverterQV700H(HGOptionInfo *record, int c, int p, int g)
        : HGOptionConverterQV700(record, c, p, g) {}
    static HGOptionConverterQV700H *create(Unit *unit, int ctl, int port, int hg,
                                           HGOptionInfo *info);
};

// Page 3E/94; serves device types 0, 1, 2 and 4 only (else 0xFFFE, the record
// left as it was).
class HGOptionConverterQV700Ex : public HGOptionConverterQV700 {
  public:
    HGOptionConverterQV700Ex(HGOptionInfo *record, int c, int p, int g)
        : HGOptionConverterQV700(record, c, p, g) {
        mask = 0x1DFD9FCE;
    }
    static HGOptionConverterQV700Ex *create(Unit *unit, int ctl, int port, int hg,
                                            HGOptionInfo *info);

    int getExtCode(int) override { return 0x94; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    // The 3E/94 page object, or null when the page is absent or the unit's
    // device type is not served.
    ModeParam3E94 *servedPage(ParamPG **pages) const;
};

#endif
