/*
 * Converts the dual-controller configuration record to and from mode pages for three families.
 * VU350 and ZI400 read and write only the common page, with their own startup, spare-disk,
 * connection-mode and port-flag bits. RE500 and QV600 share startupOf, writeStartup and the
 * data-share helpers. RE500 also walks the controller pages for each port's connection modes. Each
 * paramToStruct clears the record first. A null record gives QV_ERR_INVALID_PARAMETER and a
 * missing page gives QV_ERR_INTERFACE.
 */
#include "features/wizard/WZDualConfigConverter.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/ModelTable.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E03.h"

using namespace wizard;

namespace {

// startup_attr codes.
constexpr int kSingle = 0;
constexpr int kDualActive = 8;
constexpr int kDualActiveTakeOver = 10;
constexpr int kHotStandby = 12;
constexpr int kHotStandbyTakeOver = 13;

// The record's port connection modes: two ports.
constexpr int kRecordPorts = 2;
// The RE500 controller page: port i's option byte and second word.
constexpr int kPortEntry = 1056;
constexpr int kPortOptionByte = 28;
constexpr int kPortOptionBits = 0xF8;
// Masked out of the read value with ~0x4000, so that bit never reaches the record.
constexpr int kPortOption2Kept = 0x4000;

// Every read starts from this: all zero except id_taking_over, which is 1.
void clearBlock(WZDualConfig &b) {
    std::memset(&b, 0, sizeof b);
    b.id_taking_over = 1;
}

bool isZeroOrOne(int v) {
    return v == 0 || v == 1;
}

// RE500 and QV600: startup attribute from bytes 10 and 12 of the common page.
int startupOf(const ModeParam &common) {
    // Single wins when byte 12 bit 0x40 or byte 10 bit 0x20 is set. Otherwise byte 10 bit 0x40
    // picks hot standby over dual active, and byte 12 bit 0x10 adds take-over. Byte 10 = 0x40 with
    // byte 12 = 0x10 gives 13.
    if (bodyBits(common, 12, 0x40) || bodyBits(common, 10, 0x20)) {
        return kSingle;
    }
    const bool takeOver = bodyBits(common, 12, 0x10);
    if (bodyBits(common, 10, 0x40)) {
        return takeOver ? kHotStandbyTakeOver : kHotStandby;
    }
    return takeOver ? kDualActiveTakeOver : kDualActive;
}

// All four bits are cleared before the chosen ones are set, so codes 0, 10, 12 and 13 each read
// back as themselves through startupOf. Byte 10 bit 0x20 is only ever cleared.
void writeStartup(ModeParam &common, int code) {
    setBodyBits(common, 12, 0x50, 0);
    setBodyBits(common, 10, 0x60, 0);
    switch (code) {
        case kSingle:
            setBodyFlag(common, 12, 0x40, true);
            break;
        case kDualActiveTakeOver:
            setBodyFlag(common, 12, 0x10, true);
            break;
        case kHotStandby:
            setBodyFlag(common, 10, 0x40, true);
            break;
        case kHotStandbyTakeOver:
            setBodyFlag(common, 10, 0x40, true);
            setBodyFlag(common, 12, 0x10, true);
            break;
        default:  // 8, and codes no page bit holds: reads back 8
            break;
    }
}

int dataShareOf(const ModeParam &common) {
    // Data share reads as 8 or 0; writing any nonzero value sets the bit.
    return bodyBits(common, 10, 0x08) ? 8 : 0;
}

void writeDataShare(ModeParam &common, int v) {
    setBodyFlag(common, 10, 0x08, v != 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// VU350, ZI400

int WZDualConfigConverter::portRConvert(int p) const {
    // Device type 3 maps ports 2 and 3 to record entries 0 and 1 and skips the others. Other types
    // use port_convert, and a negative result skips the port.
    if (deviceType == 3) {
        return p == 2 || p == 3 ? p - 2 : -1;
    }
    return port_convert(p);
}

int WZDualConfigConverter::paramToStruct(ParamPG **pages) {
    ModeParam3E03 *common = exactPageAs<ModeParam3E03>(pages, kCommonPage);
    if (dualConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr) {
        return QV_ERR_INTERFACE;
    }
    WZDualConfig &b = *dualConfig;
    clearBlock(b);
    const ModeParam &p = *common;
    // Here single means byte 10 bit 0x80 is clear or bit 0x20 is set. Hot standby takes its
    // take-over bit from byte 10 bit 0x10, but dual active takes it from byte 276 bit 0x80. Byte
    // 10 = 0xD0 gives 13.
    if (!bodyBits(p, 10, 0x80) || bodyBits(p, 10, 0x20)) {
        b.startup_attr = kSingle;
    } else if (bodyBits(p, 10, 0x40)) {
        b.startup_attr = bodyBits(p, 10, 0x10) ? kHotStandbyTakeOver : kHotStandby;
    } else {
        b.startup_attr = bodyBits(p, 276, 0x80) ? kDualActiveTakeOver : kDualActive;
    }
    b.data_share = dataShareOf(p);
    // Byte 9 bit 0x02 reads as 2 and wins over byte 268 bit 0x80, which reads as 1.
    b.spare_disk = bodyBits(p, 9, 0x02) ? 2 : (bodyBits(p, 268, 0x80) ? 1 : 0);
    // Each bit adds its weight of 16, 8, 4, 2 or 1. Byte 10 bit 0x02 with byte 11 bit 0x80 gives
    // 24, the only sum structToParam writes back as two bits.
    b.connection_mode = (bodyBits(p, 10, 0x02) ? 16 : 0) + (bodyBits(p, 11, 0x80) ? 8 : 0) +
                        (bodyBits(p, 11, 0x40) ? 4 : 0) + (bodyBits(p, 11, 0x02) ? 2 : 0) +
                        (bodyBits(p, 10, 0x04) ? 1 : 0);
    common->getSerialNo(b.serial);
    for (int port = 0; port < QV_WZ_PORTS; ++port) {
        const int e = portRConvert(port);
        if (e >= 0) {
            // Port p's flag is bit 0x10 << p of byte 277, so port 2's is 0x40.
            b.port_d_ctl[e] = bodyBits(p, 277, 0x10 << port) ? 1 : 0;
        }
    }
    return 0;
}

int WZDualConfigConverter::structToParam(ParamPG **pages) {
    ModeParam3E03 *common = exactPageAs<ModeParam3E03>(pages, kCommonPage);
    if (dualConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr) {
        return QV_ERR_INTERFACE;
    }
    const WZDualConfig &b = *dualConfig;
    ModeParam &p = *common;
    common->setCheckOnly(checkOnly);

    // Byte 10's top four bits and byte 276 bit 0x80 are cleared first, so code 0 or an unknown
    // code leaves bit 0x80 clear and reads back as single. Hot standby with take-over sets 0xD0.
    setBodyBits(p, 10, 0xF0, 0);
    setBodyBits(p, 276, 0x80, 0);
    switch (b.startup_attr) {
        case kDualActive:
            setBodyFlag(p, 10, 0x80, true);
            break;
        case kDualActiveTakeOver:
            setBodyFlag(p, 10, 0x80, true);
            setBodyFlag(p, 276, 0x80, true);
            break;
        case kHotStandby:
            setBodyFlag(p, 10, 0xC0, true);
            break;
        case kHotStandbyTakeOver:
            setBodyFlag(p, 10, 0xD0, true);
            break;
        default:  // 0 and codes no page bit holds
            break;
    }
    writeDataShare(p, b.data_share);
    switch (b.spare_disk) {
        case 0:
            setBodyFlag(p, 9, 0x02, false);
            setBodyFlag(p, 268, 0x80, false);
            break;
        case 1:
            setBodyFlag(p, 9, 0x02, false);
            setBodyFlag(p, 268, 0x80, true);
            break;
        case 2:
            setBodyFlag(p, 9, 0x02, true);
            setBodyFlag(p, 268, 0x80, false);
            break;
        default:  // both bits keep their page values
            break;
    }
    // The five connection bits are cleared first, so a mode outside 1, 2, 4, 16 and 24, such as 8,
    // reads back as 0.
    setBodyBits(p, 10, 0x06, 0);
    setBodyBits(p, 11, 0xC2, 0);
    switch (b.connection_mode) {
        case 1:
            setBodyFlag(p, 10, 0x04, true);
            break;
        case 2:
            setBodyFlag(p, 11, 0x02, true);
            break;
        case 4:
            setBodyFlag(p, 11, 0x40, true);
            break;
        case 16:
            setBodyFlag(p, 10, 0x02, true);
            break;
        case 24:
            setBodyFlag(p, 10, 0x02, true);
            setBodyFlag(p, 11, 0x80, true);
            break;
        default:
            break;
    }
    common->setSerialNo(b.serial);

    // Below revision 0409 the port flags are not stored; everything written above stays.
    if (Unit::versionCompare(revision, "0409") < 0) {
        return 0;
    }
    int bits = 0;
    for (int port = 0; port < QV_WZ_PORTS; ++port) {
        const int e = portRConvert(port);
        if (e < 0) {
            continue;
        }
        const int v = b.port_d_ctl[e];
        if (!isZeroOrOne(v)) {
            return QV_ERR_INVALID_PARAMETER;
        }
        // Port p's flag goes to bit 4 + p. A value other than 0 or 1 returns before
        // setDualActiveConfig, so no flag is stored while the writes above stay.
        bits |= v << (4 + port);
    }
    common->setDualActiveConfig(bits);
    return 0;
}

// ---------------------------------------------------------------------------
// RE500

int WZDualConfigConverterRE500::portsWalked() const {
    return boundedCount(portCount, kRecordPorts);
}

int WZDualConfigConverterRE500::paramToStruct(ParamPG **pages) {
    ModeParam3E03RE500 *common = exactPageAs<ModeParam3E03RE500>(pages, kCommonPage);
    RE500ControllerPage ctl0(pages == nullptr ? nullptr : pages[1]);
    // ctl1 is fetched only when dual is 1, and then both controller pages must be present.
    RE500ControllerPage ctl1(pages == nullptr || dual != 1 ? nullptr : pages[2]);
    if (dualConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr || ctl0.get() == nullptr || (dual == 1 && ctl1.get() == nullptr)) {
        return QV_ERR_INTERFACE;
    }
    WZDualConfig &b = *dualConfig;
    clearBlock(b);
    b.startup_attr = startupOf(*common);
    b.data_share = dataShareOf(*common);
    const ModeParam3E04RE500 *ctl[2] = {ctl0.get(), ctl1.get()};
    const int ports = portsWalked();
    for (int c = 0; c < controllers(); ++c) {
        for (int i = 0; i < ports; ++i) {
            b.port_cnnct_mode1[i][c] = connectionModeOf(ctl[c]->getPortOption(i, 0));
            // mode1 goes through connectionModeOf; mode2 keeps every bit but 0x4000.
            b.port_cnnct_mode2[i][c] = maskedValue(ctl[c]->getPortOption2(i, 0), ~kPortOption2Kept);
        }
    }
    common->getSerialNo(b.serial);
    const int config = common->getDualActiveConfig();
    // Only the two flag bits 0x10 and 0x20 are read, and a negative config reads as both zero.
    b.port_d_ctl[0] = config >= 0 && (config & 0x10) != 0 ? 1 : 0;
    b.port_d_ctl[1] = config >= 0 && (config & 0x20) != 0 ? 1 : 0;
    b.delay_time = common->getShutdownDelayTime();
    // Taken from controller 0's page only.
    b.hp2_support = ctl0.get()->getHPSupport();
    return 0;
}

int WZDualConfigConverterRE500::structToParam(ParamPG **pages) {
    ModeParam3E03RE500 *common = exactPageAs<ModeParam3E03RE500>(pages, kCommonPage);
    RE500ControllerPage ctl0(pages == nullptr ? nullptr : pages[1]);
    RE500ControllerPage ctl1(pages == nullptr || dual != 1 ? nullptr : pages[2]);
    if (dualConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr || ctl0.get() == nullptr || (dual == 1 && ctl1.get() == nullptr)) {
        return QV_ERR_INTERFACE;
    }
    const WZDualConfig &b = *dualConfig;
    common->setCheckOnly(checkOnly);
    // Controller 0's page gets the mode here; controller 1's gets it inside the loop, before its
    // first write.
    ctl0.get()->setCheckOnly(checkOnly);
    writeStartup(*common, b.startup_attr);
    writeDataShare(*common, b.data_share);

    ModeParam3E04RE500 *ctl[2] = {ctl0.get(), ctl1.get()};
    const int ports = portsWalked();
    for (int c = 0; c < controllers(); ++c) {
        if (c == 1) {
            ctl[c]->setCheckOnly(checkOnly);
        }
        for (int i = 0; i < ports; ++i) {
            const int bits = connectionBitsOf(b.port_cnnct_mode1[i][c]);
            setBodyBits(*ctl[c], kPortEntry * i + kPortOptionByte, kPortOptionBits,
                        bits < 0 ? 0 : bits);
            ctl[c]->setPortOption2(i, 0, b.port_cnnct_mode2[i][c]);
        }
    }
    common->setSerialNo(b.serial);

    int bits = 0;
    for (int k = 0; k < 2; ++k) {
        const int v = b.port_d_ctl[k];
        if (!isZeroOrOne(v)) {
            common->setDualActiveConfig(bits);  // the entries before it are stored
            return QV_ERR_INVALID_PARAMETER;
        }
        bits |= v << (4 + k);
    }
    common->setDualActiveConfig(bits);
    // Only the low byte is stored: 0x1234 stores 0x34.
    common->setShutdownDelayTime(b.delay_time & 0xFF);
    return 0;
}

// ---------------------------------------------------------------------------
// QV600

int WZDualConfigConverterQV600::portsWalked() const {
    return boundedCount(portCount, QV_WZ_PORTS);
}

int WZDualConfigConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E03QV600 *common = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (dualConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr) {
        return QV_ERR_INTERFACE;
    }
    WZDualConfig &b = *dualConfig;
    clearBlock(b);
    b.startup_attr = startupOf(*common);
    b.data_share = dataShareOf(*common);
    common->getSerialNo(b.serial);
    const int config = common->getDualActiveConfig();
    for (int k = 0; k < portsWalked(); ++k) {
        // Port k's flag is bit 0x10 << k of the config.
        b.port_d_ctl[k] = config >= 0 && (config & (0x10 << k)) != 0 ? 1 : 0;
    }
    b.delay_time = common->getShutdownDelayTime();
    // Always 1 on QV600, whatever the page holds.
    b.hp2_support = 1;
    return 0;
}

int WZDualConfigConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E03QV600 *common = exactPageAs<ModeParam3E03QV600>(pages, kCommonPage);
    if (dualConfig == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (common == nullptr) {
        return QV_ERR_INTERFACE;
    }
    const WZDualConfig &b = *dualConfig;
    int bits = 0;
    // Validation runs before any page write, so a bad flag leaves the page unchanged. Ports for
    // which isAvailablePort does not return 1 are skipped and stored as 0.
    for (int k = 0; k < portsWalked(); ++k) {
        if (isAvailablePort(0, k, unit, condition) != 1) {
            continue;
        }
        const int v = b.port_d_ctl[k];
        if (!isZeroOrOne(v)) {
            return QV_ERR_INVALID_PARAMETER;
        }
        bits |= v << k;
    }
    writeStartup(*common, b.startup_attr);
    writeDataShare(*common, b.data_share);
    // The flags are gathered from bit 0 and shifted here: flags on ports 0 and 2 give 0x05, which
    // is stored as 0x50.
    common->setDualActiveConfig(bits << 4);
    common->setShutdownDelayTime(b.delay_time & 0xFF);
    return 0;
}
