// Two-way byte streams over one descriptor: a bounded wait before every read
// and write, a loop that sends a whole buffer, a fixed-length receive with a
// deadline and an open-ended receive into a growing buffer. Socket (TCP) and
// UnixRS232C (serial line) are the two kinds.
#ifndef BRELMOX_CORE_PROTOCOL_STREAM_H
#define BRELMOX_CORE_PROTOCOL_STREAM_H

class Bytes;

class Stream {
  public:
    Stream();
    // Does not close the descriptor: callers close first.
    virtual ~Stream();
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;

    // Waits until the descriptor is readable (direction 1) or writable (any other
    // value). 0 when ready, -1 otherwise (time-out, error, or five interrupted waits).
    virtual int waitLoop(int direction);
    virtual int write0(const char *buf, int n) = 0;
    virtual int read0(char *buf, int n) = 0;
    // 0 on success, -1 on failure.
    virtual int open() = 0;
    // One wait, then one write0 / read0: its count, or -1.
    virtual int write(const char *buf, int n);
    virtual int read(char *buf, int n);
    // 0 when all n bytes went out, 1 otherwise.
    virtual int send(const char *buf, int n);
    virtual int send(const Bytes *data);
    virtual int send(const char *text);
    // Exactly len bytes (a new Bytes the caller deletes), or null.
    virtual Bytes *receive(int len);
    // Whatever arrives (possibly nothing), or null when the stream is not open.
    virtual Bytes *receive();
    virtual int close() = 0;
    virtual int getConnectedPort() { return -1; }

    int getFD() const { return fd; }
    int getTimeOut() const { return timeOut; }
    int isTimeout() const { return timedOut; }
    // The peer closed its side during a receive (a read gave 0 bytes).
    int isPeerClosed() const { return peerClosed; }

    void setTimeOut(int s) { timeOut = s; }
    void setRecvTimeOut(int s) {
        recvWaitSec = s;
        timeOut = s;
    }
    void setRecvTimeOut_ms(int ms) { recvWaitUsec = ms * 1000; }
    void setSendTimeOut(int s) {
        sendWaitSec = s;
        timeOut = s;
    }
    void setSendTimeOut_ms(int ms) { sendWaitUsec = ms * 1000; }
    void set_StreamOpenMode(unsigned long mode) { openMode = mode; }
    void set_StreamOpenTimeout(unsigned long seconds) { openTimeout = seconds; }
    unsigned long get_StreamOpenMode() const { return openMode; }
    unsigned long get_StreamOpenTimeout() const { return openTimeout; }
    int getRecvWaitSec() const { return recvWaitSec; }
    int getRecvWaitUsec() const { return recvWaitUsec; }
    int getSendWaitSec() const { return sendWaitSec; }
    int getSendWaitUsec() const { return sendWaitUsec; }

    // The unbounded wait used when the overall time-out is -1.
    static constexpr long kUnboundedWaitSec = 0x1000000L;

  protected:
    // The wait of a read (direction 1) or a write (any other value): the
    // configured one, or kUnboundedWaitSec while the overall time-out is -1.
    void waitOf(int direction, long *seconds, long *microseconds) const;
    // Waits for fd with poll (no FD_SETSIZE limit); events as for poll(2).
    // The poll result (positive when ready, 0 on time-out, -1 on error).
    static int pollFor(int fd, short events, long seconds, long microseconds);

    int fd;
    int timeOut;
    int recvWaitSec;
    int recvWaitUsec;
    int sendWaitSec;
    int sendWaitUsec;
    unsigned long openMode;
    unsigned long openTimeout;
    int timedOut;
    int peerClosed;
    // The descriptor does not block (set by the kind that opened it): a write is
    // tried before any wait, and so is a read that follows a read (the rest of a
    // frame whose start has arrived); a wait comes only when nothing is ready.
    bool nonBlocking = false;
    bool lastWasRead = false;
};

#endif
