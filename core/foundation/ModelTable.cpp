// Model names, per-model maxima and port numbering.
#include "core/foundation/ModelTable.h"

#include <cstring>

#include "core/foundation/Log.h"

namespace {

// Rows pair a model type and a device type with a name of at most 7 characters plus its
// terminator. The last row, with model type -1, ends the scans in qvtypeToName and nameToQvtype;
// no name lookup reaches past it.
const DeviceNameConv kDeviceNameConvTbl[] = {
    {4, 0, "QV700M"}, {4, 1, "QV700H"}, {4, 2, "QV700S"}, {4, 4, "QV700XS"},
    {3, 0, "QV600"},  {3, 1, "QV600H"}, {3, 2, "QV600S"}, {-1, -1, ""},
};

// Model type of the QV600 family, the only one with per-model maxima here.
const int kQV600Family = 3;

// Maxima of the QV600 family by device type 0, 1 and 2.
struct FamilyMaxima {
    int ports;
    int raidGroups;
    int lus;
    int driveUnits;
    int drivesPerUnit;
    int loops;
};

// Indexed directly by device type, so row order must stay 0, 1, 2. findMaxima takes its upper
// bound from this array's length.
const FamilyMaxima kQV600Maxima[] = {
    {2, 45, 512, 15, 15, 4},   // device type 0
    {4, 90, 2048, 30, 15, 8},  // device type 1
    {1, 7, 512, 1, 14, 4},     // device type 2
};

// Null for any model type other than 3 and for a device type outside 0..2. Every getMax* function
// then reports 0. For example, (3, 1) gives the row {4, 90, 2048, 30, 15, 8}, while (4, 1) gives
// null.
const FamilyMaxima *findMaxima(int modelType, int deviceType) {
    if (modelType != kQV600Family || deviceType < 0 ||
        deviceType >= static_cast<int>(sizeof kQV600Maxima / sizeof kQV600Maxima[0])) {
        return nullptr;
    }
    return &kQV600Maxima[deviceType];
}

// Lets every getter accept NULL for an output the caller does not want.
void setOut(int *out, int value) {
    if (out != nullptr) {
        *out = value;
    }
}

}  // namespace

const DeviceNameConv *getDeviceNameConvTbl() { return kDeviceNameConvTbl; }

// The return value is modelType whether or not the pair is listed, so only an empty name shows a
// miss.
int qvtypeToName(int modelType, int deviceType, char *name) {
    if (name == nullptr) {
        return modelType;
    }
    name[0] = '\0';
    for (const DeviceNameConv *row = kDeviceNameConvTbl; row->modelType != -1; ++row) {
        if (row->modelType == modelType && row->deviceType == deviceType) {
            // Copies the whole 8-byte field, terminator included, so name must hold 8 bytes. For
            // example, (4, 4) gives "QV700XS".
            memcpy(name, row->name, sizeof row->name);
            break;
        }
    }
    return modelType;
}

// Both outputs keep their -1 defaults unless a row matches. As an unsigned value, the device type
// becomes UINT_MAX.
void nameToQvtype(int *modelType, unsigned *deviceType, const char *name) {
    int model = -1;
    unsigned device = static_cast<unsigned>(-1);
    if (name != nullptr) {
        for (const DeviceNameConv *row = kDeviceNameConvTbl; row->modelType != -1; ++row) {
            // The comparison is exact and case-sensitive, so "qv600" matches no row.
            if (strcmp(row->name, name) == 0) {
                model = row->modelType;
                device = static_cast<unsigned>(row->deviceType);
                break;
            }
        }
    }
    if (modelType != nullptr) {
        *modelType = model;
    }
    if (deviceType != nullptr) {
        *deviceType = device;
    }
}

// Always returns 0. An unlisted pair is not an error; it just yields a count of 0.
int getMaxPortCountfromType(int modelType, int deviceType, int *count) {
    const FamilyMaxima *m = findMaxima(modelType, deviceType);
    setOut(count, m != nullptr ? m->ports : 0);
    return 0;
}

int getMaxRGCountfromType(int modelType, int deviceType, int *count) {
    const FamilyMaxima *m = findMaxima(modelType, deviceType);
    setOut(count, m != nullptr ? m->raidGroups : 0);
    return 0;
}

int getMaxLUCountfromType(int modelType, int deviceType, int *count) {
    const FamilyMaxima *m = findMaxima(modelType, deviceType);
    setOut(count, m != nullptr ? m->lus : 0);
    return 0;
}

int getMaxDriveCountfromType(int modelType, int deviceType, int *units, int *drivesPerUnit) {
    const FamilyMaxima *m = findMaxima(modelType, deviceType);
    setOut(units, m != nullptr ? m->driveUnits : 0);
    setOut(drivesPerUnit, m != nullptr ? m->drivesPerUnit : 0);
    return 0;
}

int getMaxLoopCountfromType(int modelType, int deviceType, int *count) {
    const FamilyMaxima *m = findMaxima(modelType, deviceType);
    setOut(count, m != nullptr ? m->loops : 0);
    return 0;
}

// Only 1 and 2 are swapped, so the mapping is its own inverse and converts in either direction.
// For example, port_convert(port_convert(1)) is 1.
int port_convert(int kind) {
    switch (kind) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        case 3:
            return 3;
        default:
            return -1;
    }
}

int wz_port_convert(int kind, int mode) {
    if (mode == 3) {
        switch (kind) {
            case 0:
                return 2;
            case 1:
                return 3;
            default:
                return -1;
        }
    }
    return port_convert(kind);
}

int isLegalPort(int kind) { return kind >= 0 && kind <= 3 ? 1 : 0; }

// ctl is checked first, so when both values are bad only the ctl error line is written.
int CheckParameter_CTL_Port(int ctl, int port) {
    if (ctl != 0 && ctl != 1) {
        apiErrorPut(258, "Invalid Parameter : ctl = %d", ctl);
        return 258;
    }
    if (!isLegalPort(port)) {
        apiErrorPut(258, "Invalid Parameter : port = %d", port);
        return 258;
    }
    return 0;
}

// Divides by 2 for the controller and takes the remainder for the slot. For example, nnc 3 gives
// ctl 1 and slot 1.
int changeNNCtoPCB(int nnc, int *ctl, int *slot) {
    if (nnc >= 0 && nnc <= 3) {
        setOut(ctl, nnc / 2);
        setOut(slot, nnc % 2);
    }
    return nnc;
}

// Because text[0] is not the terminator, text[1] is at most the terminator and can be read. For
// example, "x5" gives 2 and "x8" gives -1.
int microToQVType(const char *text) {
    if (text == nullptr || text[0] == '\0') {
        return -1;
    }
    char c = text[1];
    if (c >= '3' && c <= '7') {
        return c - '3';
    }
    return -1;
}
