// The connection to one controller of one array: it owns the byte stream and
// runs the whole SVP dialogue of one operation (open, start request, each
// message and reply with the framing the operation's flags select, close),
// writing every open, message and close as one line of "svplog".
//   SocketConnection: TCP (connect type 17), fallback port 2000.
//   RSConnection:     RS-232C (connect type 16), with a line open request
//                     before and a line close request after each dialogue.
#ifndef BRELMOX_CORE_PROTOCOL_CONNECTTYPE_H
#define BRELMOX_CORE_PROTOCOL_CONNECTTYPE_H

class Bytes;
class LanConf;
class Stream;
class SVPOperation;
class SVPProtocol;
class Unit;

// The fixed-length receive of Stream::receive(len) (the same waits, deadline
// and svplog lines) into the caller's buffer of at least len bytes: 0 when all
// len bytes came, else -1. *closed = 1 when the peer closed, *late = 1 when the
// deadline passed (what Stream::receive records in the stream). Defined with
// Stream::receive in Stream.cpp; a connection reads frame bodies with it.
int receiveInto(Stream *stream, unsigned char *buf, int len, int *closed, int *late);

class ConnectType {
  public:
    // The largest controller frame read at all (header + body); a larger announced
    // length is 0x40000 and nothing is allocated for it.
    static constexpr int kMaxFrame = 16 * 1024 * 1024;
    static constexpr int kDefaultTraceLineSize = 512;
    static constexpr int kSmallTraceLineSize = 8000;  // PELVAN_TRACE_MAX of 99 or less

    // By the unit's connect type: 17 TCP, 16 serial line, anything else null.
    // The connection gets the unit's tuning; the caller owns it.
    static ConnectType *getConnection(Unit *unit, int ctl);

    virtual ~ConnectType();
    ConnectType(const ConnectType &) = delete;
    ConnectType &operator=(const ConnectType &) = delete;

    // Traces and sends one message: 0, or 4098 when it could not be sent.
    virtual int send(SVPProtocol *msg);
    // The stream's fixed-length receive (a Bytes or null).
    virtual Bytes *receive(int n);
    // 0, or 0x60000 when the stream could not be opened.
    virtual int open();
    // 0, or 4098 when the stream could not be closed.
    virtual int close();
    virtual const char *getSpecString() const = 0;
    virtual const char *getSpecPortString() const = 0;
    // Runs the operation's dialogue: 0 or an error code.
    virtual int start(SVPOperation *op);
    virtual int getMaxTransferLength() const = 0;
    virtual const char *getConnectString() const = 0;
    virtual int getTimeOut() const = 0;
    virtual int getRecvTimeOut() const = 0;
    virtual int getRecvTimeOut_ms() const = 0;
    virtual int getSendTimeOut() const = 0;
    virtual int getSendTimeOut_ms() const = 0;

    // One controller message in the 16-, 20- and 32-bit framings, or null
    // (getReceiveError() tells 0x70000 from 0x40000). The caller owns it.
    SVPProtocol *svpReceive();
    SVPProtocol *svpReceive0();
    SVPProtocol *svpReceive2();
    int getReceiveError() const { return receiveError; }

    // One trace line: date prefix, connect string, name, and for "open"/"opNB"
    // the host (and port), for "send"/"recv" the bytes in hexadecimal. The
    // result of logput, or 0xFFFF when the line buffer cannot be had.
    int logTrace(const char *name, const unsigned char *data, int n);
    int logTrace(const char *name, const Bytes *data);

    int getConnectedPort() const;
    Stream *getStream() const { return stream; }
    LanConf *getLanConf() const { return tuning; }
    void setLanConf(LanConf *conf) { tuning = conf; }
    int getTraceLineSize() const { return traceLineSize; }

  protected:
    explicit ConnectType(Stream *stream);

    // Trace of a frame with secrets masked: the session block of a CDB message
    // and of a status, and the data of an operation that carries secrets.
    int traceFrame(const char *name, const Bytes *frame);
    int writeTrace(const char *name, const unsigned char *data, int n, int maskFrom, int maskTo,
                   int maskFrom2, int maskTo2);
    // Reads the body of a frame after its header; null on failure. The data
    // of a controller 0x29 goes straight where the running operation asks for
    // it (SVPOperation::directDataTarget); the frame then keeps the header and
    // the data bytes its trace line shows.
    SVPProtocol *readBody(Bytes *header, int bodyLength, int form);
    // The trace line size, PELVAN_TRACE_MAX read on first use.
    int lineSize();

    Stream *stream;
    int traceLineSize;
    int traceSizeRead;
    LanConf *tuning;
    SVPOperation *currentOp;  // the operation of the running dialogue (borrowed)
    int receiveError;
};

class SocketConnection : public ConnectType {
  public:
    static constexpr int kHostSize = 80;

    // Copies host (79 characters), writes the port text, and creates the stream
    // with Socket::createSocket(host, port, 2000).
    static SocketConnection *createSocketConnection(const char *host, int port);
    ~SocketConnection() override;

    const char *getSpecString() const override { return host; }
    const char *getSpecPortString() const override { return portText; }
    int getMaxTransferLength() const override { return 0xFFFC; }
    const char *getConnectString() const override { return "LAN"; }
    int getTimeOut() const override { return getTimeOut2(); }
    int getRecvTimeOut() const override;
    int getRecvTimeOut_ms() const override;
    int getSendTimeOut() const override;
    int getSendTimeOut_ms() const override;

    static int getTimeOut2() { return 60; }

  private:
    explicit SocketConnection(Stream *stream);

    char host[kHostSize];
    char portText[16];
};

class RSConnection : public ConnectType {
  public:
    static constexpr int kPathSize = 80;
    static constexpr int kRequestTimeOut = 90;
    static constexpr int kRequestOpen = 1;
    static constexpr int kRequestClose = 2;

    static RSConnection *createRSConnection(const char *device);
    ~RSConnection() override;

    // Opens the line and makes the open request; the line is closed again when
    // the request fails.
    int open() override;
    // The close request, then the line is closed.
    int close() override;
    const char *getSpecString() const override { return path; }
    const char *getSpecPortString() const override { return ""; }
    int getMaxTransferLength() const override { return 256; }
    const char *getConnectString() const override { return "RS232C"; }
    int getTimeOut() const override { return kRequestTimeOut; }
    int getRecvTimeOut() const override { return getTimeOut(); }
    int getRecvTimeOut_ms() const override { return 0; }
    int getSendTimeOut() const override { return getTimeOut(); }
    int getSendTimeOut_ms() const override { return 0; }

    // One line request (1 open, 2 close) and its 6-byte answer: 0 with the
    // answer (reply byte 4), 0x60000 or 0x70000.
    int svpRsRequest0(int request, int *answer);
    // The request, asked once more after a second when the line answers busy (1):
    // 0, the request's error, or 262 when busy twice.
    int svpRsRequest(int request);

  private:
    explicit RSConnection(Stream *stream);

    char path[kPathSize];
};

#endif
