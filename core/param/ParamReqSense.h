// The 64-byte REQUEST SENSE data of the array. Bytes 32-35 carry either the
// IPv4 address of the logged-in user (refused login) or the function code
// (33) and detail code (34-35) of a vendor error; the code that knows the
// sense code reads them the right way.
#ifndef BRELMOX_CORE_PARAM_PARAMREQSENSE_H
#define BRELMOX_CORE_PARAM_PARAMREQSENSE_H

#include "core/param/ParamFormat.h"

class ParamReqSense : public ParamFormat {
  public:
    explicit ParamReqSense(Bytes *data) : ParamFormat(data) {}
    static ParamReqSense *createParamReqSense(Bytes *raw);

    int getSize() const override { return 64; }
    int getSenseKey() const;          // byte 2, bits 0-3
    int getSenseCode() const;         // ASC (high byte) and ASCQ, bytes 12-13
    int getSenseKeySpecific() const;  // bytes 16-17
    int getFunctionCode() const;      // byte 33
    int getDetailCode() const;        // bytes 34-35
    int getLoginIPAddress() const;    // bytes 32-35, 32-bit
    // The logged-in user's name, 16 characters and a NUL; 0 or -1.
    int getLoginUser(char *buf) const;
};

#endif
