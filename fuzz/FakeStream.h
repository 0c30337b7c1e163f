// A controller connection for the fuzz harnesses: a Stream whose reads come
// from the fuzz input (a read of 0 bytes once it is used up, which the stream
// takes for a peer that closed) and whose writes go nowhere, and a ConnectType
// over it. Nothing waits: the fuzz bytes are always "ready".
#ifndef BRELMOX_FUZZ_FAKESTREAM_H
#define BRELMOX_FUZZ_FAKESTREAM_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/protocol/ConnectType.h"
#include "core/protocol/Stream.h"

namespace fuzzsupport {

class FakeStream : public Stream {
  public:
    FakeStream(const uint8_t *data, size_t size, size_t chunk)
        : data_(data), left_(size), chunk_(chunk == 0 ? 1 : chunk) {}

    int waitLoop(int) override { return 0; }
    int write0(const char *, int n) override {
        written_ += n > 0 ? static_cast<size_t>(n) : 0;
        return n;
    }
    // At most chunk bytes per read, so the receive loops see partial reads too.
    int read0(char *buf, int n) override {
        if (n <= 0) {
            return 0;
        }
        size_t k = static_cast<size_t>(n);
        if (k > chunk_) {
            k = chunk_;
        }
        if (k > left_) {
            k = left_;
        }
        std::memcpy(buf, data_, k);
        data_ += k;
        left_ -= k;
        return static_cast<int>(k);
    }
    int open() override {
        fd = kFakeDescriptor;
        ++opens_;
        return 0;
    }
    int close() override {
        if (fd < 0) {
            return -1;
        }
        fd = -1;
        return 0;
    }

    size_t left() const { return left_; }
    size_t written() const { return written_; }
    int opens() const { return opens_; }

  private:
    // Never a real descriptor: the stream does not poll (waitLoop is replaced).
    static constexpr int kFakeDescriptor = 1 << 28;

    const uint8_t *data_;
    size_t left_;
    size_t chunk_;
    size_t written_ = 0;
    int opens_ = 0;
};

// A LAN connection whose stream is a FakeStream (owned by the connection).
class FakeConnection : public ConnectType {
  public:
    explicit FakeConnection(FakeStream *s) : ConnectType(s), fake_(s) {}

    const char *getSpecString() const override { return "fuzz"; }
    const char *getSpecPortString() const override { return ":2000"; }
    int getMaxTransferLength() const override { return 0xFFFC; }
    const char *getConnectString() const override { return "LAN"; }
    int getTimeOut() const override { return 60; }
    int getRecvTimeOut() const override { return 60; }
    int getRecvTimeOut_ms() const override { return 0; }
    int getSendTimeOut() const override { return 60; }
    int getSendTimeOut_ms() const override { return 0; }

    FakeStream *fake() const { return fake_; }

  private:
    FakeStream *fake_;
};

}  // namespace fuzzsupport

#endif
