// A TCP stream to a host name or IPv4 address, with a fallback port tried once
// when the connect to the first port fails. Sends never raise SIGPIPE
// (MSG_NOSIGNAL), so the process's signal dispositions stay untouched.
#ifndef BRELMOX_CORE_PROTOCOL_SOCKET_H
#define BRELMOX_CORE_PROTOCOL_SOCKET_H

#include "core/protocol/Stream.h"

class Socket : public Stream {
  public:
    static constexpr int kHostSize = 80;

    // Resolves host with nameToAddress; copies at most 79 characters of it.
    static Socket *createSocket(const char *host, int port, int fallbackPort);
    // Fallback port = port; no host text.
    static Socket *createSocket(unsigned long address, int port);

    ~Socket() override;

    int write0(const char *buf, int n) override;
    int read0(char *buf, int n) override;
    // One send or receive, bounded by the stream's wait. A socket opened with a
    // blocking connect stays blocking and waits through its own time-outs (no
    // poll before each call); one opened without blocking ("opNB") keeps
    // O_NONBLOCK and Stream's poll path, as does a socket whose time-out
    // cannot be set.
    int write(const char *buf, int n) override;
    int read(char *buf, int n) override;
    // 0 on success (connected port set), -1 on failure.
    int open() override;
    // -1 when not open; else closes the descriptor and forgets it, 0.
    int close() override;
    int getConnectedPort() override { return connectedPort; }

    unsigned long getAddress() const { return address; }
    int getPort() const { return port; }
    int getFallbackPort() const { return fallbackPort; }
    const char *getHost() const { return host; }

    // The IPv4 text conversions (see core/foundation/IPv4.h).
    static unsigned long nameToAddress(const char *text, int *err);
    static unsigned long dotNotationToAddress(const char *text, int *err);
    static int addressToDotNotation(unsigned long address, char *buf);
    static bool socket_isdigit(char c);

  private:
    Socket(unsigned long address, int port, int fallbackPort);
    // Sets SO_RCVTIMEO (direction 1) or SO_SNDTIMEO to the stream's wait when it
    // differs from the value set last. False when it cannot be set.
    bool applyWait(int direction);
    int transfer(int direction, char *buf, int n);
    long appliedWait_[2][2] = {{-1, -1}, {-1, -1}};  // [read, write][sec, usec]

    // Connect to port p, blocking or non-blocking: 0 or -1.
    int connectBlocking(int p);
    int connectNonBlocking(int p);
    int createDescriptor();

    char host[kHostSize];
    unsigned long address;
    int port;
    int fallbackPort;
    int connectedPort;
};

#endif
