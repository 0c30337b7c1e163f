// The fibre-channel port settings of both controllers: topology, world-wide
// names, port addresses, frame size, interface and speeds and, on the models
// whose page carries it, each port's LUN-security table. One converter class
// per model generation; each reads its page into two FibreInformation records
// (controller 0 and 1) and writes the writable fields back (read-modify-write
// of the page).
//
//   class                                  model                 page   ports
//   FibreInformationConverter              VU350, ZI400          38     0-3 (portConvert)
//   FibreInformationConverterRE500         RE500                 3E/14  0 .. max port - 1
//   FibreInformationConverterRE500Ex       RE500 128-LU mode     3E/2E  0 .. max port - 1
//   FibreInformationConverterQV600         QV600, QV600S, AT     3E/83  0 and 1
//   FibreInformationConverterQV600H        QV600H                3E/83  0 .. max port - 1
//   FibreInformationConverterQV700         QV700 M, S, XS        3E/14  fibre ports
//   FibreInformationConverterQV700H        QV700H                3E/14  fibre ports
//
// Ports are also bounded by the page's ports per controller and the record's
// four.
#ifndef BRELMOX_FEATURES_HOST_FIBREINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_HOST_FIBREINFORMATIONCONVERTER_H

#include "brelmox/fibre.h"
#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class ModeParam3E83;
class Unit;

class FibreInformationConverter : public StructConverter {
  public:
    // LUN-security entries of the page 38 table.
    static constexpr int kOldEntries = 64;

    // By Unit::getQVType: 2 RE500Ex in 128-LU mode, else RE500; 3 QV600H or
    // QV600; 4 by device type: 1 QV700H, 0, 2 or 4 QV700, any other none
    // (MemoryAllocationError); any other type this base class. Then the
    // unit's max LU, setUnit and setUnitCondition. The records and the
    // condition stay the caller's; the caller deletes the converter.
    static FibreInformationConverter *create(Unit *unit, FibreInformation *ctl0,
                                             FibreInformation *ctl1, UnitCondition *condition);

    FibreInformationConverter(FibreInformation *ctl0, FibreInformation *ctl1);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x38; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }

    // Both records cleared, then filled from the page.
    int paramToStruct(ParamPG **pages) override;
    // The writable fields of both records into the page; the first failing
    // setter ends the write with its code.
    int structToParam(ParamPG **pages) override;

    // Kept by the QV600H, QV700 and QV700H classes (ignored by the others).
    virtual void setUnitCondition(UnitCondition *condition);
    // 258 when a bit-map byte from max LU / 8 to 15 is not zero (bytes from
    // 16 on are not examined), else 0.
    virtual int checkSecurityBitmap(unsigned char *bitmap);

    void setMaxLU(int n) { maxLU = n; }
    int getMaxLU() const { return maxLU; }

    // 258 "Invalid Parameter : CTL = %d, port = %d, permission_count = %d"
    // unless 0 <= count <= entries (the page keeps the count in one byte).
    static int checkCount(int c, int p, int count, int entries);
    // checkSecurityBitmap of entry k of port (c, p), its refusal logged.
    int checkEntryBitmap(int c, int p, int k, unsigned char *bitmap);

  protected:
    // The call's page as the class's Page (null when it is missing or of
    // another class) and whether the call can go on: 258 without both
    // records, 0xFFFE without the page, else 0. A read clears both records
    // first whenever it has them.
    template <typename Page>
    int pageToRead(ParamPG **pages, Page *&page) {
        page = pageAs<Page>(pages, 0);
        return startRead(page != nullptr);
    }
    template <typename Page>
    int pageToWrite(ParamPG **pages, Page *&page) const {
        page = pageAs<Page>(pages, 0);
        return startWrite(page != nullptr);
    }
    int startRead(bool havePage);
    int startWrite(bool havePage) const;

    // Controller c's record (c 0 or 1).
    FibreInformation *record(int c) const { return c == 0 ? ctl0 : ctl1; }
    // Ports the record and a page with pagePorts ports per controller allow,
    // of the converter's port count.
    int boundedPorts(int pagePorts) const;

    int maxLU = 0;
    FibreInformation *ctl0;
    FibreInformation *ctl1;
    UnitCondition *condition = nullptr;
};

class FibreInformationConverterRE500 : public FibreInformationConverter {
  public:
    using FibreInformationConverter::FibreInformationConverter;
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x14; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  protected:
    // The read and the write of both RE500 classes on their Page.
    template <typename Page>
    int readAs(ParamPG **pages);
    template <typename Page>
    int writeAs(ParamPG **pages);
};

class FibreInformationConverterRE500Ex : public FibreInformationConverterRE500 {
  public:
    using FibreInformationConverterRE500::FibreInformationConverterRE500;
    int getExtCode(int) override { return 0x2E; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

class FibreInformationConverterQV600 : public FibreInformationConverter {
  public:
    static FibreInformationConverterQV600 *create(Unit *unit, FibreInformation *ctl0,
                                                  FibreInformation *ctl1);
    using FibreInformationConverter::FibreInformationConverter;
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x83; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  protected:
    // The H class: every port of the unit, no RE500-compatible table and no
    // product number, writes only available ports.
    virtual bool isH() const { return false; }
    // Ports of the class on the page.
    int portsOn(ModeParam3E83 *page) const;
};

class FibreInformationConverterQV600H : public FibreInformationConverterQV600 {
  public:
    static FibreInformationConverterQV600H *create(Unit *unit, FibreInformation *ctl0,
                                                   FibreInformation *ctl1);
    using FibreInformationConverterQV600::FibreInformationConverterQV600;
    void setUnitCondition(UnitCondition *c) override { condition = c; }

  protected:
    bool isH() const override { return true; }
};

class FibreInformationConverterQV700 : public FibreInformationConverter {
  public:
    static FibreInformationConverterQV700 *create(Unit *unit, FibreInformation *ctl0,
                                                  FibreInformation *ctl1);
    using FibreInformationConverter::FibreInformationConverter;
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x14; }
    void setUnitCondition(UnitCondition *c) override { condition = c; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

class FibreInformationConverterQV700H : public FibreInformationConverterQV700 {
  public:
    static FibreInformationConverterQV700H *create(Unit *unit, FibreInformation *ctl0,
                                                   FibreInformation *ctl1);
    using FibreInformationConverterQV700::FibreInformationConverterQV700;
};

#endif
