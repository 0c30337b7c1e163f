// The data of the vendor target-status command. Two forms: the 20-byte form
// (page length 2 or 20: one target, a slot bitmap at bytes 6-7 and a slot
// table at 8) and the 88-byte form (page length 88: a 20-byte record per
// port p at 12 + 20p).
#ifndef BRELMOX_CORE_PARAM_PARAMTARGET_H
#define BRELMOX_CORE_PARAM_PARAMTARGET_H

#include "core/param/ParamFormat.h"

class ParamTarget : public ParamFormat {
  public:
    explicit ParamTarget(Bytes *data);
    // New object over raw, which it owns (null_check on the allocation).
    static ParamTarget *createParamTarget(Bytes *raw);

    int getSize() const override { return size; }  // page length + 4
    int getLength() const;                         // bytes 2-3
    // The form: 0 for page length 2 or 20, 1 for 88, -1 otherwise.
    int getQVType() const { return format; }
    int getSCSIInterface() const;  // byte 4
    int getTargetID() const;       // byte 5
    int getLUN(int i) const;       // byte 8 + i
    // Bytes 4-9 as a six-character text and a NUL (buf: 7 bytes); buf.
    char *getRevision(char *buf) const;
    int getPortStatus(int p) const;       // bit p of byte 10
    int getTargetStatus(int p) const;     // bit p of byte 11
    int getTargetIDStatus(int id) const;  // target-ID bitmap, bytes 14-15
    // Slot bitmap bit of id: bytes 6-7 in the 20-byte form, the port record's
    // bytes +2/+3 in the 88-byte form.
    int getIDStatus(int p, int id) const;
    int getLUN(int p, int id) const;  // byte 16 + 20p + id
    // Bytes 12 + 20p and 13 + 20p, or 0 when port p's status bit is clear.
    int getSCSIInterface(int p) const;
    int getTargetID(int p) const;
    // The target ID assigned to slot id of port p; p or id -1 search for the
    // first reading above 0 over ports 0-3 / slots 0-15.
    int getTargetID(int p, int id) const;

  private:
    int byteAt(int pos) const;
    int slotReading(int base, int id) const;
    int portSlotReading(int p, int id) const;

    int size;
    int format;
};

#endif
