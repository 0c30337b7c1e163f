// The configuration list writer of QV600 arrays (and the base of the QV700
// writer): reads the host-side settings of the array through the host
// converters and writes the body of the configuration list section by
// section. Every label and separator comes from a virtual slot, so a
// subclass changes a label by overriding its slot.
#ifndef BRELMOX_FEATURES_CONFIGFILES_CONFIGCONSTITUTEQV600_H
#define BRELMOX_FEATURES_CONFIGFILES_CONFIGCONSTITUTEQV600_H

#include <memory>
#include <string>

#include "brelmox/fibre.h"
#include "brelmox/host.h"
#include "brelmox/hostparams.h"
#include "features/common/ConstituteOutput.h"
#include "features/configfiles/ZeroedRecord.h"

class ConfigConstituteQV600 : public ConstituteOutput {
  public:
    using ConstituteOutput::outputFile;

    // A new writer with its records (MemoryAllocationError when memory runs out).
    static ConfigConstituteQV600 *create();
    ~ConfigConstituteQV600() override;

  protected:
    ConfigConstituteQV600();

    // "Configuration Information list." and an empty line; 0.
    int outputHeader() override;
    // Reads the host groups, the port and host-group options, on "x6x5" and
    // later the parameter names, the LU mapping, the fibre security and the
    // LUN management, then writes the body and an empty line. 0 or the first
    // failing read's code (nothing of the body is written then).
    int outputFile() override;

    // ---- Label slots ----
    virtual const char *getCommonSeparator();
    virtual const char *getControllerSeparator(int ctl);
    virtual const char *getPortSeparator(int port);
    virtual const char *getPortOptSeparator();
    virtual const char *getHGListSeparator();
    virtual const char *getHGListEndSeparator();
    virtual const char *getHGOptSeparator();
    virtual const char *getHGInfoSeparator();
    virtual const char *getHGInfoEndSeparator();
    virtual const char *getLuMappingSeparator();
    virtual const char *getSecuritySeparator();
    virtual const char *getPermListSeparator();
    virtual const char *getPermListEndSeparator();
    virtual const char *getHGSecuritySeparator();
    virtual const char *getHGOptSimpleInfoSeparator();
    // Arrays of labels (their sizes in the comments).
    virtual const char *const *getCommonInfoArray();        // 1
    virtual const char *const *getPortOptionArray();        // 3
    virtual const char *const *getHGOption1Array();         // 7
    virtual const char *const *getHGOption2Array();         // 1
    virtual const char *const *getHGOption3Array();         // 4
    virtual const char *const *getLuMappingArray();         // 1
    virtual const char *const *getWWNArray();               // 4
    virtual const char *const *getHGSecurityArray();        // 4
    virtual const char *const *getPortCommonOptionArray();  // 1
    virtual const char *const *getHGOptSimpleInfoArray();   // 4

    // ---- Section writers (0, or a code the caller passes on) ----
    int outputCommonInfo();
    virtual int outputPortOption(int ctl, int port);
    virtual int outputHGOption1(int ctl, int port, int hg);
    int outputHGOptSimpleSetInfo(int ctl, int port, int hg);
    virtual int outputHGOption2(int ctl, int port, int hg);
    int outputLuMapping(int ctl, int port, int hg);
    int outputFibreSecurity(int ctl, int port);
    int outputLunSecurity(const unsigned char *bitmap);
    int outputHGSecurity(int ctl, int port);
    // The port options and host-group list of a fibre port (its separators
    // included); 0 or the first failing code.
    int outputHostGroupList(int ctl, int port);
    int outputStructData();

    // An empty line.
    void putEmptyLine();
    // True when the unit's microprogram is at or above the pattern.
    bool revisionAtLeast(const char *pattern) const;

    Unit *qvUnit = nullptr;  // the base's unit, for the revision tests
    int portCount = 0;       // ports per controller
    int ctlCount = 0;        // 2 on a dual-controller array, else 1
    int hgCount = 0;         // host groups per port
    char lineBuffer[257];    // the label being written

    ZeroedRecord<PortOption> portOption;
    ZeroedRecord<HGOption> hgOption;
    ZeroedRecord<LuMapping> luMapping;
    ZeroedRecord<WWNInformation> wwnInformation;
    ZeroedRecord<HGList> hgList;
    ZeroedRecord<WWNHGInformation> wwnHg;
    ZeroedRecord<HGParameterID> paramId;

    // Clears every record before a body is read and written: the records
    // come zeroed from the constructor, so only a second body clears them.
    void clearRecords();
    bool recordsUsed = false;  // a body has read into the records

  private:
    // The array reads of outputFile; 0 or the first failing code.
    int readArray();
};

#endif
