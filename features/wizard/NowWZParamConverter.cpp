/*
 * Translates the RE500 wizard page 3E/18 to and from a NowWZParameter. A read clears the record
 * and copies the per-port modes and option words, the HP flag and the controller names. A write
 * sets the modes, the option words, the name mode, the front name and the FD backup, and stops at
 * the first failing setter. Option-1 bytes go through the wizard mode mapping, and the ports
 * walked are the unit's count, capped at the record's size.
 */
#include "features/wizard/NowWZParamConverter.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/param/PageField.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E18.h"

namespace {

// The RE500 layout only: a page of another class is not touched.
}  // namespace

int NowWZParamConverter::modeOfOption1(int byte) {
    return wizard::connectionModeOf(byte);
}

int NowWZParamConverter::option1OfMode(int mode) {
    return wizard::connectionBitsOf(mode);
}

int NowWZParamConverter::portsWalked() const {
    // For example, a port count of 4 walks two ports, and a count of 0 walks none.
    return boundedCount(portCount, QV_NOWWZ_PORTS);
}

int NowWZParamConverter::paramToStruct(ParamPG **pages) {
    if (nowWZParameter == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // A missing page, or one not of the exact RE500 class, yields null, which is reported as an
    // interface error.
    const ModeParam3E18 *page = exactPageAs<ModeParam3E18>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    NowWZParameter &r = *nowWZParameter;
    std::memset(&r, 0, sizeof r);
    const int ports = portsWalked();
    for (int p = 0; p < ports; ++p) {
        r.port_option.mode[0][p] = modeOfOption1(page->getPortOption1(p));
        r.port_option.mode[1][p] = page->getPortOption2(p);
        r.port_option.mode[2][p] = page->getPortOption3(p);
    }
    r.port_option.hp2_support = page->getHPSupport();
    r.ctrl_id.ctrl_name_mode = page->getCtrlNameMode();
    page->getCtrlNameFront(r.ctrl_id.id_front);
    page->getCtrlNameRear(r.ctrl_id.id_rear);
    return 0;
}

int NowWZParamConverter::structToParam(ParamPG **pages) {
    if (nowWZParameter == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ModeParam3E18 *page = exactPageAs<ModeParam3E18>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    const NowWZParameter &r = *nowWZParameter;
    const int ports = portsWalked();
    for (int p = 0; p < ports; ++p) {
        const int bits = option1OfMode(r.port_option.mode[0][p]);
        // A mode with no option-1 byte (-1) leaves that byte as the page had it, and option words
        // 2 and 3 are still written.
        int rc = bits < 0 ? 0 : setterResult(page->setPortOption1(p, bits));
        if (rc == 0) {
            rc = setterResult(page->setPortOption2(p, r.port_option.mode[1][p]));
        }
        if (rc == 0) {
            rc = setterResult(page->setPortOption3(p, r.port_option.mode[2][p]));
        }
        if (rc != 0) {
            return rc;
        }
    }
    // The caller's name is read within its 9 bytes.
    char front[sizeof r.ctrl_id.id_front + 1] = {};
    // The buffer is one byte longer than id_front and zeroed, so the copied name always ends in a
    // zero byte.
    std::memcpy(front, r.ctrl_id.id_front, sizeof r.ctrl_id.id_front);
    int rc = setterResult(page->setCtrlNameMode(r.ctrl_id.ctrl_name_mode));
    if (rc == 0) {
        rc = setterResult(page->setCtrlNameFront(front));
    }
    if (rc == 0) {
        // The rear name is read by paramToStruct but never written back.
        rc = setterResult(page->setFDBackup(r.fd_backup));
    }
    return rc;
}
