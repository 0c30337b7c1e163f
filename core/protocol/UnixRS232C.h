// A serial line (RS-232C) in raw mode at 9600 baud, 8 data bits, no parity,
// 1 stop bit, no software flow control; hardware flow control is left as the
// line had it.
#ifndef BRELMOX_CORE_PROTOCOL_UNIXRS232C_H
#define BRELMOX_CORE_PROTOCOL_UNIXRS232C_H

#include "core/protocol/Stream.h"

class UnixRS232C : public Stream {
  public:
    static constexpr int kPathSize = 80;

    // Copies at most 79 characters of the device path.
    static UnixRS232C *createUnixRS232C(const char *device);

    ~UnixRS232C() override;

    int write0(const char *buf, int n) override;
    int read0(char *buf, int n) override;
    // Opens the device read-write and non-blocking and sets the line; 0 or -1.
    // A descriptor is never left open by a failed open.
    int open() override;
    // Descriptor 0 is never closed (-1); any other is closed and its close
    // result returned. The descriptor is forgotten in both cases.
    int close() override;

    const char *getSpecString() const { return path; }
    const char *getSpecPortString() const { return ""; }

  private:
    UnixRS232C();

    char path[kPathSize];
};

#endif
