// The identity of the remote device, the partner array of remote copy, in
// page 3E/4A: an equipment ID (QV600 family) and a serial number.
#ifndef BRELMOX_FEATURES_COPY_REMOTEDEVICEINFOCONVERTER_H
#define BRELMOX_FEATURES_COPY_REMOTEDEVICEINFOCONVERTER_H

#include "brelmox/remotecopy.h"
#include "core/param/StructConverter.h"

class Unit;

class RemoteDeviceInfoConverter : public StructConverter {
  public:
    // Model type 3: RemoteDeviceInfoConverterQV600; 4:
    // RemoteDeviceInfoConverterQV700; any other unit: MemoryAllocationError.
    static RemoteDeviceInfoConverter *create(Unit *unit, RemoteDeviceInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x4A; }
    int getLUN(int) override { return 0; }

  protected:
    explicit RemoteDeviceInfoConverter(RemoteDeviceInformation *info) : info(info) {}

    RemoteDeviceInformation *info;
};

class RemoteDeviceInfoConverterQV600 : public RemoteDeviceInfoConverter {
  public:
    explicit RemoteDeviceInfoConverterQV600(RemoteDeviceInformation *info)
        : RemoteDeviceInfoConverter(info) {}
    // The record cleared; equipment ID and serial; valid bit 0 when the
    // equipment ID is not empty.
    int paramToStruct(ParamPG **pages) override;
    // Equipment ID (4 characters at most), then serial (8 at most), each
    // NUL-padded; a field beyond the page the array sent: 0x40000.
    int structToParam(ParamPG **pages) override;
};

class RemoteDeviceInfoConverterQV700 : public RemoteDeviceInfoConverterQV600 {
  public:
    using RemoteDeviceInfoConverterQV600::RemoteDeviceInfoConverterQV600;
    // The record cleared; the serial; valid bit 0 when it is not empty.
    int paramToStruct(ParamPG **pages) override;
    // The serial only.
    int structToParam(ParamPG **pages) override;
};

// The revision gate of the remote-device functions: a QV600 of device type
// 0-2 below "x6x6" 257 ("Unsupported Version : Version = %s"); a QV700 the
// system-upgrade gate; any other unit 0.
int validRemoteDeviceInfoVersion(Unit *unit);

#endif
