/*
 * Copies the wizard's ROM response block to and from the controller page through readPorts and
 * writePorts, which take a table from wizard port to page port with a negative entry for none. The
 * older converter builds that table from wz_port_convert of deviceType on each call and reads the
 * mode from page port 2; the RE500 converter maps wizard port i to page port i below the walked
 * count and reads the mode from page port 0. Both return 0 once the block and page are present.
 */
#include "features/wizard/WZRomResponseConverter.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/ModelTable.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E04.h"

using namespace wizard;

namespace {

// The page port the older models read the mode from.
constexpr int kModePortOlder = 2;

void readPorts(const ModeParam3E04 &p, int modePort, const int (&pagePort)[QV_WZ_PORTS],
               WZRomResponse &r) {
    // Save data of unmapped ports comes back as 0 because the block is cleared first; the mode is
    // read from modePort whether or not any wizard port maps to it.
    std::memset(&r, 0, sizeof r);
    r.mode = p.getPortConfigMode(modePort);
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        if (pagePort[i] >= 0) {
            r.port_save_data[i] = p.getPortConfigSaveData(pagePort[i]);
        }
    }
}

void writePorts(ModeParam3E04 &p, const int (&pagePort)[QV_WZ_PORTS], const WZRomResponse &r,
                int checkOnly) {
    p.setCheckOnly(checkOnly);
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        if (pagePort[i] >= 0) {
            // Every mapped port gets the same mode, so after a read and a write each mapped port
            // holds the mode read from the one mode port.
            p.setPortConfigMode(pagePort[i], r.mode);
            p.setPortConfigSaveData(pagePort[i], r.port_save_data[i]);
        }
    }
}

}  // namespace

int WZRomResponseConverter::paramToStruct(ParamPG **pages) {
    const ModeParam3E04 *p = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    if (romResponse == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int ports[QV_WZ_PORTS];
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        ports[i] = wz_port_convert(i, deviceType);
    }
    readPorts(*p, kModePortOlder, ports, *romResponse);
    return 0;
}

int WZRomResponseConverter::structToParam(ParamPG **pages) {
    ModeParam3E04 *p = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    if (romResponse == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int ports[QV_WZ_PORTS];
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        ports[i] = wz_port_convert(i, deviceType);
    }
    writePorts(*p, ports, *romResponse, checkOnly);
    return 0;
}

namespace {

// RE500: page port = wizard port below the port count.
void re500Ports(int portCount, int (&ports)[QV_WZ_PORTS]) {
    const int walked = boundedCount(portCount, kRE500Ports);
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        // With walked = 3 the table is {0, 1, 2, -1, ...}: later wizard ports are skipped by
        // readPorts and writePorts.
        ports[i] = i < walked ? i : -1;
    }
}

}  // namespace

int WZRomResponseConverterRE500::paramToStruct(ParamPG **pages) {
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kControllerPage]);
    if (romResponse == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int ports[QV_WZ_PORTS];
    re500Ports(portCount, ports);
    readPorts(*page.get(), 0, ports, *romResponse);
    return 0;
}

int WZRomResponseConverterRE500::structToParam(ParamPG **pages) {
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kControllerPage]);
    if (romResponse == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int ports[QV_WZ_PORTS];
    re500Ports(portCount, ports);
    writePorts(*page.get(), ports, *romResponse, checkOnly);
    return 0;
}
