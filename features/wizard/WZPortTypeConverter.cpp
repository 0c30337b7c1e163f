/*
 * Moves the wizard's port type block between mode pages 3E/03 and 3E/04. The older converter needs
 * both pages: the port type lives on the common page, and each wizard port with a page port
 * (wz_port_convert of deviceType) maps to options and a mode bit on the controller page. The RE500
 * converter uses only the controller page, walking the first portsWalked ports and keeping each
 * port's option word in port_option[i].common. Reads clear the block first; writes set check-only
 * on each page they touch and return 0 without looking at the setters' results.
 */
#include "features/wizard/WZPortTypeConverter.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/ModelTable.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"

using namespace wizard;

namespace {

constexpr int kPortTypeByte = 272;  // common page
constexpr int kPortType = 0x80;
// Port mode bytes are consecutive per page port: page port 3 has its mode at byte 4284 + 3 = 4287.
constexpr int kPortModeByte = 4284;  // + page port, controller page
constexpr int kPortMode = 0x40;
constexpr int kFibre = 0xC0;
// RE500: the port option word at block byte 8, its writable bits.
constexpr int kOptionWord = 8;
constexpr unsigned int kOptionWordBits = 0xFE00E000u;

}  // namespace

int WZPortTypeConverter::paramToStruct(ParamPG **pages) {
    const ModeParam3E03 *common = exactPageAs<ModeParam3E03>(pages, kCommonPage);
    const ModeParam3E04 *page = exactPageAs<ModeParam3E04>(pages, kPortTypeControllerPage);
    if (portType == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr || page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    WZPortType &t = *portType;
    std::memset(&t, 0, sizeof t);
    t.port_type = maskedValue(bodyByte(*common, kPortTypeByte), kPortType);
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        const int p = wz_port_convert(i, deviceType);
        // Wizard ports without a page port keep the zeros from the memset.
        if (p < 0) {
            continue;
        }
        t.port_option[i].common = page->getMultpPFSPCOptionCommon(p);
        t.port_option[i].scsi = page->getMultpPFSPCOptionSCSI(p);
        // Only the fibre option is masked; common and SCSI take the getters' values as they are.
        t.port_option[i].fibre = maskedValue(page->getMultpPFSPCOptionFibre(p), kFibre);
        t.port_mode[i] = maskedValue(bodyByte(*page, kPortModeByte + p), kPortMode);
    }
    return 0;
}

int WZPortTypeConverter::structToParam(ParamPG **pages) {
    ModeParam3E03 *common = exactPageAs<ModeParam3E03>(pages, kCommonPage);
    ModeParam3E04 *page = exactPageAs<ModeParam3E04>(pages, kPortTypeControllerPage);
    if (portType == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr || page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    const WZPortType &t = *portType;
    common->setCheckOnly(checkOnly);
    page->setCheckOnly(checkOnly);
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        const int p = wz_port_convert(i, deviceType);
        if (p < 0) {
            continue;
        }
        page->setMultpPFSPCOptionCommon(p, t.port_option[i].common);
        page->setMultpPFSPCOptionSCSI(p, t.port_option[i].scsi);
        page->setMultpPFSPCOptionFibre(p, t.port_option[i].fibre);
        // The port type is written once per mapped port with the same value, so if no wizard port
        // maps it is never written.
        setBodyBits(*common, kPortTypeByte, kPortType, t.port_type);
        setBodyBits(*page, kPortModeByte + p, kPortMode, t.port_mode[i]);
    }
    return 0;
}

int WZPortTypeConverterRE500::portsWalked() const {
    return boundedCount(portCount, kRE500Ports);
}

int WZPortTypeConverterRE500::paramToStruct(ParamPG **pages) {
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kPortTypeControllerPage]);
    if (portType == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    WZPortType &t = *portType;
    std::memset(&t, 0, sizeof t);
    // Ports at and past the walked count keep the zeros from the memset.
    for (int i = 0; i < portsWalked(); ++i) {
        t.port_option[i].common = page.get()->getPortOption3(i);
    }
    return 0;
}

int WZPortTypeConverterRE500::structToParam(ParamPG **pages) {
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kPortTypeControllerPage]);
    if (portType == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    page.get()->setCheckOnly(checkOnly);
    for (int i = 0; i < portsWalked(); ++i) {
        // The word sits 8 bytes past the port's configuration byte; the common field is cast to
        // unsigned and applied under kOptionWordBits.
        setBodyWordBits(*page.get(), portConfigByte(i) + kOptionWord, kOptionWordBits,
                        static_cast<unsigned int>(portType->port_option[i].common));
    }
    return 0;
}
