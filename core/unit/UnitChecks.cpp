// Unit checks shared by API functions.
#include "core/unit/UnitChecks.h"

#include <cstring>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Log.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"

namespace {

// Width of each controller's row in the port tables. Port counts from getMaxPort() go through
// boundedCount with this width before any row is indexed.
constexpr int kPortTable = 4;  // ports per controller in the records' port tables
// Node slots asked through getNNCType: 0 to 3.
constexpr int kNASNodes = 4;
constexpr int kMounted = 2;  // a mounted port in the record's port table

// QV700 and QV600H keep their port mount tables in the unit-condition record.
bool hasPortMountTable(const Unit *unit) {
    return unit->getQVType() == QV_TYPE_QV700 || unit->isQV600H();
}

// The API-log line of a refusal, when asked for.
void report(bool on, int code, const char *format, const char *text) {
    if (on)
        apiErrorPut(code, format, text);
}
// Same as above, for formats that take a number, such as the model or the device type.
void report(bool on, int code, const char *format, int value) {
    if (on)
        apiErrorPut(code, format, value);
}

// 257 with the unit's current revision when it is below pattern, else 0.
int minimumRevision(Unit *unit, const char *pattern, const char *format, bool on) {
    // A versionCompare result of 0 or more means the current revision reaches the minimum. Only a
    // smaller revision is refused, and the log shows the text getMicro(-1) returns.
    if (unit->versionCompare(pattern) >= 0)
        return 0;
    report(on, QV_ERR_UNSUPPORTED_MICRO, format, unit->getMicro(-1));
    return QV_ERR_UNSUPPORTED_MICRO;
}

// 279 with the unit's model type.
int unsupportedModel(Unit *unit, const char *format, bool on) {
    // Always refuses. Callers reach it only for models that never offer the feature.
    report(on, QV_ERR_UNSUPPORTED_DEVICE, format, unit->getQVType());
    return QV_ERR_UNSUPPORTED_DEVICE;
}

// Formats shared by the gates: the first takes the revision text, the second the model number.
const char kVersion[] = "Unsupported Version : Version = %s";
const char kDevice[] = "Unsupported Device : device = %d";

// The refusal of the QV700-only checks on the other models.
int notQV700(Unit *unit, bool on) {
    // RE500 and QV600 get a message naming them, and any other model a general one. Either way the
    // result is QV_ERR_INTERNAL.
    const int model = unit->getQVType();
    if (model == QV_TYPE_RE500 || model == QV_TYPE_QV600) {
        if (on)
            apiErrorPut(QV_ERR_INTERNAL, "This function cannot be used in RE500 or QV600.");
    } else if (on) {
        apiErrorPut(QV_ERR_INTERNAL, "This function cannot be used.");
    }
    return QV_ERR_INTERNAL;
}

// A QV600 gate: 0 from the minimum revision on; RE500 and every other model:
// 279 with the device message.
int qv600Gate(Unit *unit, const char *minimum, const char *version, const char *device, bool on) {
    // A null unit returns QV_ERR_INVALID_PARAMETER without logging, whatever on says.
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    switch (unit->getQVType()) {
        case QV_TYPE_QV700:
            return 0;
        case QV_TYPE_QV600:
            // For example, checkMestrakSupportVersion passes "x6xA". A QV600 whose revision
            // compares below it gets QV_ERR_UNSUPPORTED_MICRO with the Mestrak version message.
            return minimumRevision(unit, minimum, version, on);
        default:
            return unsupportedModel(unit, device, on);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Controllers and ports

int isAvailableCtl(int ctl, Unit *unit) {
    if (unit == nullptr)
        return 0;
    if (ctl == 0)
        return 1;
    // Controller 1 needs getConfigure() to be 1. Any other ctl, negative ones included, gives 0.
    return ctl == 1 && unit->getConfigure() == 1 ? 1 : 0;
}

int isAvailablePort(int ctl, int port, Unit *unit, const UnitCondition *cond) {
    if (isAvailableCtl(ctl, unit) == 0)
        return 0;
    // The port bound comes through boundedCount with kPortTable, so row[port] below stays inside
    // the four-byte row.
    if (port < 0 || port >= boundedCount(unit->getMaxPort(), kPortTable))
        return 0;
    // Models without a mount table count every port inside the bound as available, with or without
    // a record.
    if (!hasPortMountTable(unit))
        return 1;
    if (cond == nullptr)
        return 0;
    // For example, ctl 1 and port 2 on a QV700 reads cond->ctl1_port[2]. Only the value 2 gives 1.
    const char *row = ctl == 0 ? cond->ctl0_port : cond->ctl1_port;
    return row[port] == kMounted ? 1 : 0;
}

int setPortConfig(Unit *unit, const UnitCondition *cond, char config[2][4]) {
    if (unit == nullptr || config == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (hasPortMountTable(unit)) {
        if (cond == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        // Both rows are copied whole, kPortTable bytes each, whatever getMaxPort() says.
        std::memcpy(config[0], cond->ctl0_port, kPortTable);
        std::memcpy(config[1], cond->ctl1_port, kPortTable);
        return 0;
    }
    // Without a mount table, both rows are filled up to the bounded port count, whatever
    // getConfigure() says.
    const int ports = boundedCount(unit->getMaxPort(), kPortTable);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p)
            config[c][p] = kMounted;
    }
    return 0;
}

int setPortKind(Unit *unit, const UnitCondition *cond, unsigned char kind[2][4]) {
    if (unit == nullptr || cond == nullptr || kind == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // The kinds come from the record for every model. The unit is only checked for null.
    std::memcpy(kind[0], cond->ctl0_port_type, kPortTable);
    std::memcpy(kind[1], cond->ctl1_port_type, kPortTable);
    return 0;
}

int checkPortCondition(Unit *unit, bool on) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (unit->getQVType() != QV_TYPE_QV700)
        return notQV700(unit, on);
    // Controller 1 is scanned only when getConfigure() is 1.
    const int controllers = unit->getConfigure() == 1 ? 2 : 1;
    const int ports = boundedCount(unit->getMaxPort(), kPortTable);
    bool mounted = false;
    for (int c = 0; c < controllers; ++c) {
        for (int p = 0; p < ports; ++p) {
            // Here a mounted port reads 1 from getPortMountStatus, whereas the record's port table
            // marks it with 2.
            if (unit->getPortMountStatus(c, p) != 1)
                continue;
            mounted = true;
            const int kind = unit->getPortKind(c, p);
            // The first mounted port with a kind outside 1 to 3 stops the scan, and its kind is
            // logged in hex.
            if (kind < 1 || kind > 3) {
                if (on) {
                    apiErrorPut(QV_ERR_PORT_UNUSABLE,
                                "Invalid Port: CTL = %d, Port = %d, PortKind = %x", c, p,
                                static_cast<unsigned int>(kind));
                }
                return QV_ERR_PORT_UNUSABLE;
            }
        }
    }
    // This refusal is logged even when on is false.
    if (!mounted) {
        apiErrorPut(QV_ERR_PORT_UNUSABLE, "The port is unequipped.");
        return QV_ERR_PORT_UNUSABLE;
    }
    return 0;
}

int checkSupportNNCType(Unit *unit, bool on) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (unit->getQVType() != QV_TYPE_QV700)
        return notQV700(unit, on);
    // The first slot of type 1 or 3 is enough. For example, types {0,0,3,0} pass at n = 2.
    for (int n = 0; n < kNASNodes; ++n) {
        const int type = unit->getNNCType(n);
        if (type == 1 || type == 3)
            return 0;
    }
    if (on)
        apiErrorPut(QV_ERR_NO_NAS_NODE, "Invalid NNC Type: NAS and Z2IDE are not equipped.");
    return QV_ERR_NO_NAS_NODE;
}

int checkLogoutInstruction(Unit *unit, unsigned int value) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Models other than QV700 accept any value. A QV700 accepts only 0 and 1.
    if (unit->getQVType() != QV_TYPE_QV700 || value <= 1)
        return 0;
    apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(logout_instruction = %u)", value);
    return QV_ERR_INVALID_PARAMETER;
}

int checkLUN(Unit *unit, int lun) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int max = unit->getMaxLU();
    // With getMaxLU() at 0 or below no lun passes, and the logged range then ends below 0.
    if (lun >= 0 && lun < max)
        return 0;
    apiErrorPut(QV_ERR_INVALID_PARAMETER, "Outside the effective range(LUN = %d), Range = 0 - %d",
                lun, max - 1);
    return QV_ERR_INVALID_PARAMETER;
}

// ---------------------------------------------------------------------------
// Drive units

int getMaxDriveCount(Unit *unit, int *units, int *drivesPerUnit) {
    if (units == nullptr || drivesPerUnit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    *units = 0;
    *drivesPerUnit = 0;
    // The outputs are zeroed before the null check, so a null unit returns 0 with both counts at
    // 0.
    if (unit == nullptr)
        return 0;
    const int device = unit->getDeviceType();
    switch (unit->getQVType()) {
        case QV_TYPE_RE500:
            // RE500 device types other than these two leave both counts at 0.
            if (device == QV_DEVICE_BASE) {
                *units = 10;
                *drivesPerUnit = 10;
            } else if (device == QV_DEVICE_H) {
                *units = 1;
                *drivesPerUnit = 12;
            }
            break;
        case QV_TYPE_QV600: {
            static const struct {
                int device, units, drives;
            } kGrids[] = {{QV_DEVICE_BASE, 15, 15},
                          {QV_DEVICE_H, 30, 15},
                          {QV_DEVICE_S, 1, 14},
                          {QV_DEVICE_AT_XS, 14, 15}};
            // The device types in kGrids differ, so at most one row matches. An unlisted device
            // type leaves 0.
            for (const auto &g : kGrids) {
                if (g.device == device) {
                    *units = g.units;
                    *drivesPerUnit = g.drives;
                }
            }
            break;
        }
        // QV700 takes both maxima from the unit itself rather than from a fixed grid.
        case QV_TYPE_QV700:
            *units = unit->getMaxDriveUnitCount();
            *drivesPerUnit = unit->getMaxHDUCount();
            break;
        default:
            break;
    }
    return 0;
}

int getEncUnitType(Unit *unit) {
    if (unit == nullptr)
        return 1;
    bool fibre = false;
    bool sata = false;
    // Types other than 1 and 2 count for neither flag.
    const int n = unit->getMaxUnitCount();
    for (int i = 0; i < n; ++i) {
        const int type = unit->getDriveUnitType(i);
        fibre = fibre || type == 1;
        sata = sata || type == 2;
    }
    // For example, types {1,2,0} give 3 and {2,0} give 2. Types {1}, or no drive units at all,
    // give 1.
    if (!sata)
        return 1;
    return fibre ? 3 : 2;
}

bool isGetDriveUnitCount(Unit *unit) {
    if (unit == nullptr)
        return false;
    const int model = unit->getQVType();
    if (model != QV_TYPE_QV600 && model != QV_TYPE_QV700)
        return false;
    // On these two models a QV600H or a QV600 AT passes at any revision. Any other unit must
    // compare at or above "x6x5".
    return unit->isQV600H() || unit->isQV600AT() || unit->versionCompare("x6x5") >= 0;
}

bool isNewIntegrationInfo(Unit *unit) {
    return unit != nullptr && unit->isQV600H();
}

// ---------------------------------------------------------------------------
// Feature gates

int checkPerformanceAllVersion(Unit *unit) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    switch (unit->getQVType()) {
        case QV_TYPE_QV700:
            return 0;
        case QV_TYPE_QV600: {
            const char *micro = unit->getMicro(-1);
            // Character 3 is read only when the text has at least four characters. Shorter texts
            // never set fourth4.
            const bool fourth4 = std::strlen(micro) >= 4 && micro[3] == '4';
            bool refused;
            // A QV600H is refused only when the revision's second character is '6' and fourth4
            // holds. Other QV600 units are refused when the revision is below "x6x3/E" or fourth4
            // holds.
            if (unit->isQV600H())
                refused = micro[1] == '6' && fourth4;
            else
                refused = unit->versionCompare("x6x3/E") < 0 || fourth4;
            if (!refused)
                return 0;
            // This gate logs its refusal unconditionally, since it has no on parameter.
            apiErrorPut(QV_ERR_UNSUPPORTED_MICRO, kVersion, micro);
            return QV_ERR_UNSUPPORTED_MICRO;
        }
        default:
            return unsupportedModel(unit, kDevice, true);
    }
}

int checkParityCorrectMicroVersion(Unit *unit, bool on) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    switch (unit->getQVType()) {
        case QV_TYPE_QV700:
            return 0;
        case QV_TYPE_QV600: {
            const int device = unit->getDeviceType();
            // Device types from QV_DEVICE_BASE to QV_DEVICE_S, by numeric value, need "x6x7".
            // QV_DEVICE_AT_XS is refused at any revision.
            if (device >= QV_DEVICE_BASE && device <= QV_DEVICE_S)
                return minimumRevision(unit, "x6x7", kVersion, on);
            if (device == QV_DEVICE_AT_XS) {
                report(on, QV_ERR_UNSUPPORTED_MICRO, kVersion, unit->getMicro(-1));
                return QV_ERR_UNSUPPORTED_MICRO;
            }
            report(on, QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device Type: deviceType(QV600) = %d",
                   device);
            return QV_ERR_UNSUPPORTED_DEVICE;
        }
        case QV_TYPE_RE500:
            // RE500 has a minimum of its own here, whereas qv600Gate refuses RE500 outright.
            return minimumRevision(unit, "x5xJ", kVersion, on);
        default:
            return unsupportedModel(unit, kDevice, on);
    }
}

int checkMappingGuardSupportVersion(Unit *unit, bool on) {
    // The three gates below share qv600Gate and differ only in the minimum revision and the log
    // texts.
    return qv600Gate(unit, "x6x9/M", kVersion, kDevice, on);
}

int checkMestrakSupportVersion(Unit *unit, bool on) {
    return qv600Gate(unit, "x6xA", "Mestrak Unsupported Version : Version = %s",
                     "Mestrak Unsupported Device : device = %d", on);
}

int checkOnlineENCDownload_1ChipSupportVersion(Unit *unit, bool on) {
    return qv600Gate(unit, "x6xA",
                     "ENC Micro Download for 1Chip, Unsupported Version : Version = %s",
                     "ENC Micro Download for 1Chip, Unsupported Device : device = %d", on);
}
