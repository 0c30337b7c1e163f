// The "LAN parameter list." of a QV700 array: the writer saves the user LAN
// settings of each controller, the maintenance-port automatic change mode and
// the maintenance addresses; the reader checks such a file against the array
// (controllers, NAS node controllers, DHCP) and either sends its user LAN
// settings in one write of page 3E/76 or only fills a QVUserLANInformation
// record for the caller.
//
//   std::unique_ptr<LANInformationConstitute> out(LANInformationConstitute::create(unit));
//   rc = fileframe::exportWithBackup(*out, unitName, session, path);    // under lock 9
//
//   std::unique_ptr<LANInformationFileImport> in(LANInformationFileImport::create(unit));
//   in->setLogoutInstruction(logout);
//   rc = in->getConfigData(unit, path, 1);                              // under lock 9
#ifndef BRELMOX_FEATURES_CONFIGFILES_LANINFORMATIONFILE_H
#define BRELMOX_FEATURES_CONFIGFILES_LANINFORMATIONFILE_H

#include <memory>

#include "brelmox/admin.h"
#include "brelmox/status.h"
#include "features/admin/ConstituteOnLANInformationConverter.h"
#include "features/common/ConstituteOutput.h"
#include "features/configfiles/ListHeadImport.h"

class Unit;

// Result codes of the LAN parameter list.
constexpr int kLanUserHeaderMismatch = 1411;   // "---- User LAN Parameter ----" missing
constexpr int kLanCtlHeaderMismatch = 1412;    // a controller section title missing
constexpr int kLanUserItemMismatch = 1413;     // a user LAN item's name or value
constexpr int kLanMainteHeaderMismatch = 1414; // "---- Maintenance LAN Parameter ----" missing
constexpr int kLanMainteItemMismatch = 1415;   // a maintenance item; the address merge
constexpr int kLanNncConnected = 1416;         // NAS node controllers are connected
constexpr int kLanDhcpMismatch = 1417;         // the file's DHCP state is not the array's
constexpr int kLanArrayDhcpOn = 1418;          // the array's DHCP is on

// The text of a link mode ("Auto", "100Mbps/Full", ...), "---" for any other.
const char *getNegotiationString(int code);

class LANInformationConstitute : public ConstituteOutput {
  public:
    // A writer for a QV700 unit; any other model has none
    // (MemoryAllocationError).
    static LANInformationConstitute *create(Unit *unit);

    LANInformationConstitute();
    ~LANInformationConstitute() override;
    using ConstituteOutput::outputFile;

  protected:
    // "LAN parameter list." and an empty line.
    int outputHeader() override;
    // Reads the user LAN, the maintenance LAN and each valid controller's
    // page 3B (the first failing code is returned, nothing written), then
    // writes the body.
    int outputFile() override;

    virtual const char *getControllerSeparator(int ctl);
    // "DHCP", "IP Address", "Subnet Mask", "Default Gateway", "Ether Address",
    // "Negotiation".
    virtual TextList getQVUserLanInfoArrayCtl();
    // The automatic change mode item.
    virtual TextList getQVUserLanInfoArrayCommon();
    virtual TextList getMainteLanInfoArrayCtl();
    virtual TextList getMainteLanInfoArrayNNC();
    virtual const char *getQVUserPortSeparator();
    virtual const char *getMaintePortSeparator();

  private:
    void outputController(int ctl);

    // Members own the records at once: a later one that meets exhausted
    // memory frees the earlier ones.
    std::unique_ptr<QVUserLANInformation> userLan;
    std::unique_ptr<LANInformation[]> lan;  // one per controller
    std::unique_ptr<MainteLanInfo> mainteLan;
    int controllers;  // Unit::getMaxCTL
};

class LANInformationFileImport : public ListHeadImport {
  public:
    // A reader for a QV700 unit (other models: MemoryAllocationError); the
    // second form fills the caller's record (getLANInformation).
    static LANInformationFileImport *create(Unit *unit);
    static LANInformationFileImport *create(Unit *unit, QVUserLANInformation *info);

    LANInformationFileImport();
    ~LANInformationFileImport() override;

    using ParamFileImport::checkUnitConfig;

    // The logout instruction sent with the settings (0 until set).
    void setLogoutInstruction(unsigned int value) { logout = value; }

    // Reads and checks the file and sends its user LAN settings over the
    // array's current ones (one write of page 3E/76). 0; 258 a set mode other
    // than 1 ("Offline LAN Information Constitute is Unsupported."); the
    // codes of the array reads; 260; 1047; 1328; 1411-1418; the line reader's
    // 261 and 265; the code of the write. Nothing is sent after a failure.
    virtual int getConfigData(Unit *unit, const char *path, unsigned int setMode);
    // Reads and checks the file into the bound record without sending: the
    // set_* fields, the change mode and, with the online link-mode change,
    // each controller's link mode (the array's when the file has no
    // Negotiation line). The codes of getConfigData but 258 and the write's.
    int getLANInformation(Unit *unit, const char *path);

    // The title "LAN parameter list." and the head lines: 0 or 1047.
    int importHeadInfo() override;
    // The controller sections against the array's condition (1328 with its
    // message), then the NAS node controllers (1416). The file must be open;
    // it is left at its start.
    int checkUnitConfig();
    // The user LAN section, then the maintenance LAN section.
    int importStructData();

  protected:
    // The CTL0 and CTL1 section lines.
    TextList getCTLSeparator() override;

    // Steps shared by both entries: the array's current values and
    // condition, the file opened, checked and read.
    int readFile(const char *path);
    // The file's values over the array's (DHCP checks: 1418, 1417).
    int getOnLANConfigData();
    // The maintenance address to send: the file's network, the array's host
    // byte (1415 when either does not parse).
    int setNetworkAddress();
    int setOnLANConfigData();
    void copyStructData();

    int controllers = 1;  // controller sections the file holds (Unit::getMaxCTL)

  private:
    struct CtlValues {
        int dhcp;
        char ip[kLanAddressField];
        char subnet[kLanAddressField];
        char gateway[kLanAddressField];
        int negotiation;
        bool noNegotiation;  // the file has no Negotiation line for the controller
    };
    int importUserLan();
    int importController(int ctl);
    int importMainteLan();
    // The next line, or the held one.
    int readLine();
    // A user LAN item: the name must be label, else 1413 with its message.
    int expectName(const char *label, int ctl);
    // An address value: at most 15 characters and check(value) == 0, else
    // 1413 with message (formatted with the value and ctl).
    int takeAddress(char *out, int (*check)(const char *, bool), const char *message, int ctl);

    QVUserLANInformation *target = nullptr;  // the load form's record (borrowed)
    int autoChange = 0;
    CtlValues file[2];
    char mainteIp[kLanAddressField];
    bool held = false;
    unsigned int logout = 0;
    std::unique_ptr<ConstituteOnLANInformation> record;
    std::unique_ptr<UnitCondition> condition;
};

#endif
