// The check a QV700 LAN write makes when the array reports its TCP
// connections (page 3E/77): a change is refused while a connection of a
// controller uses an address that the change moves, either because the
// controller's user-LAN settings change or because, with the maintenance-port
// IP automatic change mode on, the array moves the maintenance port to the
// other default network. A refusal lists the connections in "netstat.inf" of
// the home directory.
//
// The write converters fill a QVUserLANPortParserInfo from the pages they
// read and the caller's record, then run one check:
//
//   std::unique_ptr<QVUserLANPortParser> parser(QVUserLANPortParser::create(unit, &info));
//   int rc = parser->checkTCPPortInfo();   // 0: go ahead
#ifndef BRELMOX_FEATURES_ADMIN_QVUSERLANPORTPARSER_H
#define BRELMOX_FEATURES_ADMIN_QVUSERLANPORTPARSER_H

#include "features/admin/LanAddressField.h"

class Unit;
class ModeParam3E77;

// One controller's settings as the check compares them.
struct QVUserLANPortParserCtl {
    char set_ipaddress[kLanAddressField];  // user-LAN address to apply, dotted text
    char set_subnet[kLanAddressField];     // mask to apply
    char set_gateway[kLanAddressField];    // gateway to apply
    int set_linkspeed_duplex;              // link mode to apply
    int dhcp_mode;                         // the array's DHCP mode (1 on)
    unsigned int current_ipaddress;        // user-LAN address in use
    unsigned int current_subnet;           // mask in use
    unsigned int current_gateway;          // gateway in use
    int current_linkspeed_duplex;          // link mode in use
    unsigned int mainte_ipaddress;         // the controller's maintenance-port address in use
};

// What the write converters fill (zero where not filled; only the
// controllers below Unit::getMaxCTL).
struct QVUserLANPortParserInfo {
    ModeParam3E77 *port_page;   // the page-3E/77 object of the caller's read (borrowed)
    int mainte_ip_change_mode;  // the maintenance-port IP automatic change mode to apply
    QVUserLANPortParserCtl ctl[2];
};

class QVUserLANPortParser {
  public:
    static constexpr int kEntries = 32;  // TCP entries per controller on page 3E/77
    static constexpr int kListen = 1;    // TCP state LISTEN

    // A new parser over the unit and info (both borrowed); the caller deletes
    // it. MemoryAllocationError when allocation fails.
    static QVUserLANPortParser *create(Unit *unit, QVUserLANPortParserInfo *info);
    virtual ~QVUserLANPortParser() = default;

    // For each controller below Unit::getMaxCTL whose 3E/77 list is valid:
    // checkLANInfomationChange, then checkUsedPort when one of its change
    // flags is set; the first non-zero result stops. On 1419 the port list
    // goes to "netstat.inf" (its own failure is only logged). 0, 1419, or
    // 1408 / 1409 / 1410 for a set text that is no address.
    int checkTCPPortInfo();
    // Sets the change flags of controller ctl: the user-LAN flag when the link
    // mode or (DHCP off) the address, mask or gateway changes; the maintenance
    // flag when the change mode is 1, the unit has no NAS port and the new
    // address leaves the maintenance port's default network. 0 or the code of
    // a set text that does not parse (with its message).
    int checkLANInfomationChange(int ctl);
    // Looks for a connection of controller ctl in the way: not empty, not the
    // library's own connection, not listening, on the current user-LAN
    // address with the user-LAN flag set or on another address with the
    // maintenance flag set. 1419 with its message when one is found, else 0.
    int checkUsedPort(int ctl);
    // Writes "netstat.inf": the date, then per controller its considered
    // connections or "(No Acquired Port Information)". 0; 268 without a home
    // directory, 4105 a path over 255 characters, 260 the file cannot be
    // created, 265 a write error (each logged).
    int outputPortListFile();
    // "CLOSE", "LISTEN", ... "TIME_WAIT" for the TCP states 0 to 10, "---"
    // for any other.
    static const char *getTCPStatusString(unsigned int code);

    // The flags of controller ctl (0 outside 0..1).
    int getLANChange(int ctl) const { return isCtl(ctl) ? lanChange_[ctl] : 0; }
    int getMainteChange(int ctl) const { return isCtl(ctl) ? mainteChange_[ctl] : 0; }
    int getUsedPort(int ctl) const { return isCtl(ctl) ? usedPort_[ctl] : 0; }

  protected:
    QVUserLANPortParser(Unit *unit, QVUserLANPortParserInfo *info) : unit_(unit), info_(info) {}

  private:
    static bool isCtl(int ctl) { return ctl == 0 || ctl == 1; }
    // Controllers of the unit, at most two.
    int controllers() const;
    // 1 when controller ctl's 3E/77 list is valid.
    bool isValid(int ctl) const;
    // True for an entry checkUsedPort looks at.
    bool isConsidered(int ctl, int entry) const;

    Unit *unit_;
    QVUserLANPortParserInfo *info_;
    int lanChange_[2] = {0, 0};
    int mainteChange_[2] = {0, 0};
    int usedPort_[2] = {0, 0};
};

#endif
