// One SVP message: a byte frame with a code, a flag and a length, in one of
// three forms (all numbers big-endian):
//   16-bit: code, flag, 16-bit length, parameter from byte 4;
//   20-bit: code, flag in the high nibble of byte 1 and length bits 16-19 in
//           its low nibble, then the low 16 bits, parameter from byte 4;
//   32-bit: code, flag, 32-bit length, parameter from byte 6.
#ifndef BRELMOX_CORE_PROTOCOL_SVPPROTOCOL_H
#define BRELMOX_CORE_PROTOCOL_SVPPROTOCOL_H

class Bytes;

// Message codes of the dialogue.
enum SVPCode {
    SVP_CDB_REQUEST = 0x13,
    SVP_CDB = 0x14,
    SVP_SEND_REQUEST = 0x23,
    SVP_RECV_REQUEST = 0x25,
    SVP_READY_TO_RECV = 0x26,
    SVP_DATA_RECEIVED = 0x28,
    SVP_DATA = 0x29,
    SVP_END_OF_DATA = 0x35,
    SVP_END_OF_DATA_ACK = 0x36,
    SVP_STATUS = 0x37,
    SVP_STATUS_ACK = 0x38,
    SVP_TARGET_STATUS_REQ = 0x41,
    SVP_TARGET_STATUS = 0x42,
    SVP_SERIAL_REQUEST = 0x51,
    SVP_START_REQUEST = 0x91,
    SVP_END = 0x99,
};

// Function flags (16-bit parameter of a 0x13).
enum SVPFunctionFlag {
    SVP_FN_CDB16 = 0x0001,          // the CDB area is 16 bytes
    SVP_FN_LONG_LENGTH = 0x0002,    // 32-bit lengths (6-byte headers) in the data phase
    SVP_FN_NO_STATUS_ACK = 0x0004,  // no 0x38: the dialogue ends after the status
    SVP_FN_SESSION = 0x0008,        // the 32-byte session block follows the CDB area
};

// First function flag (flag byte of a 0x13): long CDB message, 20-bit data framing.
constexpr int SVP_FN0_BATCH = 0x01;

class SVPProtocol {
  public:
    // The largest frame the 16-bit factory accepts.
    static constexpr int kMax16BitFrame = 65535;

    ~SVPProtocol();
    SVPProtocol(const SVPProtocol &) = delete;
    SVPProtocol &operator=(const SVPProtocol &) = delete;

    // A new message whose parameter is length zero bytes: the 32-bit form when
    // functionFlags has 0x0002 and code is 0x26, 0x28 or 0x29, else the 16-bit
    // form (the length field holds the low 16 bits of length).
    static SVPProtocol *createSVPProtocol(int code, int length, unsigned long functionFlags);
    // 20-bit form: byte 1 = bits 16-23 of length (flag 0), bytes 2-3 its low 16 bits.
    static SVPProtocol *createSVPProtocol0(int code, int length);
    // Messages over received frames (taking the frame over; it is deleted when
    // no message is made). 16-bit: null for a null frame, one shorter than its
    // 4-byte header or one longer than 65,535 bytes.
    static SVPProtocol *createSVPProtocol(Bytes *frame);
    static SVPProtocol *createSVPProtocol0(Bytes *frame);
    static SVPProtocol *createSVPProtocol2(Bytes *frame);

    int getCode() const { return code; }
    int getFlag() const { return flag; }
    int getLength() const { return length; }
    // The whole frame (owned by the message).
    Bytes *getBytes() const { return frame; }
    // Views of the frame from byte 4 and from byte 6 to its end (owned by the message;
    // empty when the frame is shorter).
    Bytes *getParam();
    Bytes *getParam2();

    // Frame byte 1 = flag; flag field = flag.
    void setContinue(int flag);
    // Frame byte 1 |= flag & 0xF0 (the length bits stay); flag field = flag.
    void setContinue0(int flag);

  private:
    SVPProtocol(int code, int flag, int length, Bytes *frame);
    static Bytes *view(Bytes *frame, int from);

    int code;
    int flag;
    int length;
    Bytes *frame;
    Bytes *param;
    Bytes *param2;
};

#endif
