#include "core/param/ParamTarget.h"

#include <cstring>
#include <new>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"

namespace {
constexpr int kPortRecord = 12;      // first port record (88-byte form)
constexpr int kPortRecordSize = 20;  // size of a port record
constexpr int kPorts = 4;
constexpr int kSlots = 16;

constexpr int kMaxIndex = 0xFFFF;  // larger ports and slots lie outside any target data

// Position of port p's record plus off; -1 for a port outside any target data.
int portPos(int p, int off) {
    return (p < 0 || p > kMaxIndex) ? -1 : kPortRecord + kPortRecordSize * p + off;
}

// Bit id of a bitmap of two bytes: IDs 8-15 in the first, IDs 0-7 in the second.
int bitmapBit(int hi, int lo, int id) {
    return id < 8 ? bitOf(lo, id) : bitOf(hi, id - 8);
}
}  // namespace

ParamTarget::ParamTarget(Bytes *data) : ParamFormat(data), size(0), format(-1) {
    int length = getLength();
    size = length + 4;
    format = (length == 2 || length == 20) ? 0 : (length == 88 ? 1 : -1);
}

ParamTarget *ParamTarget::createParamTarget(Bytes *raw) {
    ParamTarget *t = new (std::nothrow) ParamTarget(raw);
    null_check(t);
    return t;
}

int ParamTarget::byteAt(int pos) const {
    return raw == nullptr ? -1 : raw->get(pos);
}

int ParamTarget::getLength() const {
    return raw == nullptr ? -1 : raw->getShort(2);
}

int ParamTarget::getSCSIInterface() const {
    return byteAt(4);
}

int ParamTarget::getTargetID() const {
    return byteAt(5);
}

int ParamTarget::getLUN(int i) const {
    return i < 0 || i > kMaxIndex ? -1 : byteAt(8 + i);
}

char *ParamTarget::getRevision(char *buf) const {
    if (raw == nullptr || raw->getNByte(4, 6, buf) != 0) {
        std::memset(buf, 0, 7);
    }
    buf[6] = '\0';
    return buf;
}

int ParamTarget::getPortStatus(int p) const {
    return bitOf(byteAt(10), p);
}

int ParamTarget::getTargetStatus(int p) const {
    return bitOf(byteAt(11), p);
}

int ParamTarget::getTargetIDStatus(int id) const {
    return bitmapBit(byteAt(14), byteAt(15), id);
}

int ParamTarget::getIDStatus(int p, int id) const {
    int base = format == 1 ? portPos(p, 2) : 6;
    if (base < 0) {
        return bitmapBit(-1, -1, id);
    }
    return bitmapBit(byteAt(base), byteAt(base + 1), id);
}

int ParamTarget::getLUN(int p, int id) const {
    int pos = portPos(p, 4);
    return (pos < 0 || id < 0 || id > kMaxIndex) ? -1 : byteAt(pos + id);
}

int ParamTarget::getSCSIInterface(int p) const {
    return getPortStatus(p) == 0 ? 0 : byteAt(portPos(p, 0));
}

int ParamTarget::getTargetID(int p) const {
    return getPortStatus(p) == 0 ? 0 : byteAt(portPos(p, 1));
}

// Slot reading at base b: the ID c of slot id counts when its bit is set in
// the bitmap at b (IDs 8-15 in byte b, IDs 0-7 in byte b + 1).
int ParamTarget::slotReading(int base, int id) const {
    if (base < 0 || id < -2 || id > kMaxIndex) {
        return -1;
    }
    int c = byteAt(base + 2 + id);
    if (c >= 0 && c <= 7) {
        return bitOf(byteAt(base + 1), c) != 0 ? c : -1;
    }
    if (c >= 8) {
        return bitOf(byteAt(base), c - 8) != 0 ? 0 : -1;
    }
    return -1;
}

int ParamTarget::portSlotReading(int p, int id) const {
    int length = getLength();
    if (length <= 19) {
        return byteAt(5);
    }
    if (length <= 87) {
        return slotReading(6, id);
    }
    if (getPortStatus(p) == 0) {
        return -1;
    }
    if (getTargetStatus(p) == 0) {
        return byteAt(portPos(p, 1));
    }
    return slotReading(portPos(p, 2), id);
}

int ParamTarget::getTargetID(int p, int id) const {
    if (p == -1 && id == -1) {
        for (int port = 0; port < kPorts; ++port) {
            for (int slot = 0; slot < kSlots; ++slot) {
                int r = portSlotReading(port, slot);
                if (r > 0) {
                    return r;
                }
            }
        }
    } else if (id == -1) {
        for (int slot = 0; slot < kSlots; ++slot) {
            int r = portSlotReading(p, slot);
            if (r > 0) {
                return r;
            }
        }
    }
    return portSlotReading(p, id);
}
