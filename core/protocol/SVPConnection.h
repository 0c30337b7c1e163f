// The controller pair of one unit: one connection per controller that the unit
// marks valid. It runs an operation on the controller the caller names and
// turns the outcome into one result code:
//   0                      GOOD (or status 0x10)
//   258 / 259              controller other than 0 or 1 / no connection for it
//   transport codes        from the connection (0x60000, 0x70000, 0x40000, 4098, 262)
//   0x40000                interface error in the status
//   0x10000 / 0x20000      BUSY / TASK SET FULL; any other status as its value
//   0x1KKAAQQ              CHECK CONDITION with sense key KK, ASC AA, ASCQ QQ
//   0x3FFDDDD              CHECK CONDITION 5/9F/FF: function FF, detail DDDD
//   0x90000                CHECK CONDITION whose REQUEST SENSE failed or gave no data
// A CHECK CONDITION without sense data in the status is completed with a REQUEST
// SENSE on the same controller; a UNIT ATTENTION runs the whole command again,
// at most kMaxUnitAttentionRepeats times.
#ifndef BRELMOX_CORE_PROTOCOL_SVPCONNECTION_H
#define BRELMOX_CORE_PROTOCOL_SVPCONNECTION_H

class ConnectType;
class SVPOperation;
class Unit;

class SVPConnection {
  public:
    static constexpr int kMaxUnitAttentionRepeats = 8;

    // New object initialised for the unit; the caller deletes it.
    static SVPConnection *createSVPConnection(Unit *unit);
    ~SVPConnection();
    SVPConnection(const SVPConnection &) = delete;
    SVPConnection &operator=(const SVPConnection &) = delete;

    // A connection for each controller the unit marks valid (none for connect
    // types without one); the current connection is controller 0's. 0.
    int initialize(Unit *unit);
    // Runs the operation on controller ctl; the result code (see above).
    int start(SVPOperation *op, int ctl);
    // Fetches the sense data of an operation that ended with CHECK CONDITION on
    // the current connection and attaches it to the operation: the sense-derived
    // code, or 0x90000.
    int reqSense(SVPOperation *op);

    // "LAN" or "RS232C" of the current connection, null without one.
    const char *getConnectString() const;
    // The current connection's connected port (-1 for a serial line, before a
    // connect, or without a connection).
    int getConnectedPort() const;
    ConnectType *getConnection(int ctl) const;

  private:
    SVPConnection();
    void clear();

    ConnectType *current;  // borrowed from the two below
    ConnectType *ctl0;
    ConnectType *ctl1;
};

#endif
