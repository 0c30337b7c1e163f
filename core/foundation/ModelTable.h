// Model names, per-model maxima of the QV600 family, and the numbering of port
// kinds, controllers and NAS nodes.
#ifndef BRELMOX_CORE_FOUNDATION_MODELTABLE_H
#define BRELMOX_CORE_FOUNDATION_MODELTABLE_H

// Model generation of a revision text: character 1 '3'..'7' gives 0..4; a null
// text or any other character gives -1.
int microToQVType(const char *text);

// One row of the model-name table.
struct DeviceNameConv {
    int modelType;
    int deviceType;
    char name[8];
};

// The model-name table, ended by a row of -1, -1 and an empty name.
const DeviceNameConv *getDeviceNameConvTbl();

// Copies the name of the pair into name (8 bytes), or an empty text when the pair
// is not listed; nothing when name is NULL. Returns modelType.
int qvtypeToName(int modelType, int deviceType, char *name);
// Both outputs from the row whose name equals name exactly, or -1 when there is none
// (also for a NULL name).
void nameToQvtype(int *modelType, unsigned *deviceType, const char *name);

// Per-model maxima of the QV600 family (model type 3) by device type 0, 1, 2;
// 0 for every other pair. The outputs are set to 0 first; each returns 0.
int getMaxPortCountfromType(int modelType, int deviceType, int *count);
int getMaxRGCountfromType(int modelType, int deviceType, int *count);
int getMaxLUCountfromType(int modelType, int deviceType, int *count);
int getMaxDriveCountfromType(int modelType, int deviceType, int *units, int *drivesPerUnit);
int getMaxLoopCountfromType(int modelType, int deviceType, int *count);

// Port kind between the array's numbering and the API's: 0<->0, 1<->2, 2<->1, 3<->3;
// anything else -1.
int port_convert(int kind);
// With mode 3 kinds 0 and 1 become 2 and 3 (others -1); else port_convert(kind).
int wz_port_convert(int kind, int mode);
// 1 for a port kind 0..3, else 0.
int isLegalPort(int kind);
// 258 (with an API error line) unless ctl is 0 or 1 and port is 0..3; else 0.
int CheckParameter_CTL_Port(int ctl, int port);
// NAS node number to controller and slot: 0 (0,0), 1 (0,1), 2 (1,0), 3 (1,1); other
// numbers leave the outputs unchanged. Returns nnc.
int changeNNCtoPCB(int nnc, int *ctl, int *slot);

#endif
