// The configuration list writer of QV700 arrays: the QV600 writer's lines and
// common part, with a port kind per port, fibre-channel ports whose host
// groups go up to the array's count and whose LUN-management entries carry
// the port name only, iSCSI ports with their port settings, iSNS server,
// targets (options and mapping in the host-group slot of the target) and
// registered initiators, and NAS ports named only. No fibre-security section.
#ifndef BRELMOX_FEATURES_CONFIGFILES_CONFIGCONSTITUTEQV700_H
#define BRELMOX_FEATURES_CONFIGFILES_CONFIGCONSTITUTEQV700_H

#include <memory>

#include "brelmox/host.h"
#include "features/configfiles/ConfigConstituteQV600.h"
#include "features/configfiles/WipedRecord.h"

class ConfigConstituteQV700 : public ConfigConstituteQV600 {
  public:
    using ConstituteOutput::outputFile;

    // A new writer with its records (MemoryAllocationError when memory runs out).
    static ConfigConstituteQV700 *create();
    // Wipes and frees the iSCSI records, then the base's.
    ~ConfigConstituteQV700() override;

    // ---- Added label getters ----
    const char *getiSCSIPortSeparator();
    const char *const *getiSCSIPortArray();  // 7
    const char *getiSNSSeparator();
    const char *const *getiSNSArray();       // 3
    const char *const *getiSNSValueArray();  // 3
    const char *getiSCSITargetListSeparator();
    const char *getiSCSITargetListEndSeparator();
    const char *getiSCSITargetInfoSeparator();
    const char *getiSCSITargetInfoEndSeparator();
    const char *const *getiSCSITargetInformationArray();  // 8
    const char *getiSCSITargetOptSeparator();
    const char *const *getiSCSITargetOption1Array();  // 6
    const char *getiSCSITargetSecuritySeparator();
    const char *getiSCSIInitiatorListSeparator();
    const char *getiSCSIInitiatorListEndSeparator();
    const char *const *getISCSIInitiatorSecurityArray();  // 3

  protected:
    ConfigConstituteQV700();

    // Reads the host groups and LUN management (with fibre-channel ports),
    // the port and host-group options and the LU mapping (by the extended
    // login function), the parameter names and the iSCSI records (with iSCSI
    // ports), then writes the body and an empty line. 0 or the first failing
    // read's code (nothing of the body is written then).
    int outputFile() override;

    const char *getPortOptSeparator() override;
    const char *getHGOptSeparator() override;
    const char *const *getCommonInfoArray() override;
    const char *const *getHGOption1Array() override;  // 8
    const char *const *getHGSecurityArray() override;

    // ---- Section writers (0 on QV700; the host-system configuration and the
    // LU mapping are the QV600 writer's) ----
    int outputPortKind(int ctl, int port);
    int outputPortOption(int ctl, int port) override;
    int outputHGOption1(int ctl, int port, int hg) override;
    int outputHGOption2(int ctl, int port, int hg) override;
    int outputHGSecurity(int ctl, int port);
    int outputiSCSIPort(int ctl, int port);
    int outputiSNS(int ctl, int port);
    int outputiSCSITargetInformation(int ctl, int port, int target);
    int outputiSCSITargetOption1(int ctl, int port, int target);
    int outputTarget(const unsigned char *bitmap);
    int outputiSCSIInitiatorSecurity(int ctl, int port);
    int outputStructiSCSIData(int ctl, int port);
    int outputStructData();

    int targetMax = 0;  // targets per port (at most 255)
    // The iSCSI records, made zeroed by the first body of an array with
    // iSCSI ports (a fibre-only array needs none). The target records hold
    // CHAP user names the list never carries.
    WipedRecord<QViSCSIPortInformation> iscsiPort;
    WipedRecord<QViSNSInformation> isns;
    WipedRecord<QViSCSITargetInformationAll> targets;
    WipedRecord<QViSCSIInitiatorInformationAll> initiators;

  private:
    void cleariSCSIRecords();
    // The array reads iSCSI records or has a port of that kind.
    bool hasISCSI() const;
    int readArray();
    // The fibre-channel part of port (ctl, port): options, host groups, LUN management.
    int outputFibrePort(int ctl, int port);
    // "Host Connection Mode 1" at 4 with the word of the slot's option.
    void putMode1(int ctl, int port, int hg, const char *const *words);
};

#endif
