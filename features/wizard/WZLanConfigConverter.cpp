#include "features/wizard/WZLanConfigConverter.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/protocol/Socket.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E04.h"

using namespace wizard;

namespace {

constexpr int kConfigByte = 8;
constexpr int kLanConnect = 0x80;
constexpr int kDhcp = 0x80;
// The DHCP byte: VU350 and ZI400 keep it apart, later models at byte 11.
constexpr int kDhcpByteOlder = 4280;
constexpr int kDhcpByte = 11;

char flagOf(int v, int mask) {
    return static_cast<char>(maskedValue(v, mask));
}

void readLan(const ModeParam3E04 &p, int dhcpByte, WZLanConfig &l) {
    l.lan_connect = flagOf(bodyByte(p, kConfigByte), kLanConnect);
    l.dhcp_mode = flagOf(bodyByte(p, dhcpByte), kDhcp);
    Socket::addressToDotNotation(p.getLanIPAddress(), l.ip_address);
    Socket::addressToDotNotation(p.getSubnetMask(), l.subnet);
    Socket::addressToDotNotation(p.getDefaultGateway(), l.gateway);
    p.getEthernetAddress(l.ether);
}

// The address of a record text, read within its 16 bytes; false on a fault.
bool addressOf(const char (&text)[16], unsigned long *address) {
    char bounded[sizeof text + 1] = {};
    std::memcpy(bounded, text, sizeof text);
    int err = 0;
    *address = Socket::dotNotationToAddress(bounded, &err);
    return err == 0;
}

// The three addresses in order: 258 at the first text that does not parse
// (the later ones unwritten). With stopAtWrite a failing page write ends the
// walk and its result is returned; without it the write is skipped (the
// older models ignore their page writes' results). Else 0.
int writeAddresses(ModeParam3E04 &p, const WZLanConfig &l, bool stopAtWrite) {
    const char(*texts[])[16] = {&l.ip_address, &l.subnet, &l.gateway};
    for (int k = 0; k < 3; ++k) {
        unsigned long a = 0;
        if (!addressOf(*texts[k], &a)) {
            return QV_ERR_INVALID_PARAMETER;
        }
        const int rc =
            k == 0 ? p.setLanIPAddress(a) : (k == 1 ? p.setSubnetMask(a) : p.setDefaultGateway(a));
        if (rc != 0 && stopAtWrite) {
            return rc;
        }
    }
    return 0;
}

// ZI400 and RE500: connection, addresses, then DHCP; page writes outside the
// page are skipped, parse faults end the write.
int writeOlder(ModeParam3E04 &p, int dhcpByte, const WZLanConfig &l, int checkOnly) {
    p.setCheckOnly(checkOnly);
    setBodyBits(p, kConfigByte, kLanConnect, l.lan_connect);
    const int rc = writeAddresses(p, l, false);
    if (rc != 0) {
        return rc;
    }
    setBodyBits(p, dhcpByte, kDhcp, l.dhcp_mode);
    return 0;
}

}  // namespace

int WZLanConfigConverter::paramToStruct(ParamPG **pages) {
    const ModeParam3E04 *p = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    if (lanConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readLan(*p, kDhcpByteOlder, *lanConfig);
    return 0;
}

int WZLanConfigConverter::structToParam(ParamPG **pages) {
    ModeParam3E04 *p = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    if (lanConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    return writeOlder(*p, kDhcpByteOlder, *lanConfig, checkOnly);
}

int WZLanConfigConverterRE500::paramToStruct(ParamPG **pages) {
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kControllerPage]);
    if (lanConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    readLan(*page.get(), kDhcpByte, *lanConfig);
    return 0;
}

int WZLanConfigConverterRE500::structToParam(ParamPG **pages) {
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kControllerPage]);
    if (lanConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    return writeOlder(*page.get(), kDhcpByte, *lanConfig, checkOnly);
}

int WZLanConfigConverterQV600::paramToStruct(ParamPG **pages) {
    const ModeParam3E04QV600 *p = exactPageAs<ModeParam3E04QV600>(pages, kControllerPage);
    if (lanConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    std::memset(lanConfig, 0, sizeof *lanConfig);
    readLan(*p, kDhcpByte, *lanConfig);
    return 0;
}

int WZLanConfigConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E04QV600 *p = exactPageAs<ModeParam3E04QV600>(pages, kControllerPage);
    if (lanConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int rc = setBodyBits(*p, kDhcpByte, kDhcp, lanConfig->dhcp_mode);
    if (rc == 0) {
        rc = writeAddresses(*p, *lanConfig, true);
    }
    return setterResult(rc);
}
