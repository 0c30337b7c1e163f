// Communication tuning of one unit object, read from the optional file
// "lanconf.inf" of the home directory: split lengths of split mode sense and
// select, retry counts, codes and pauses, the LAN waits during a page read,
// the connect time-out, and the batch-transfer switches. Without the file
// every value keeps its default.
#ifndef BRELMOX_CORE_PROTOCOL_LANCONF_H
#define BRELMOX_CORE_PROTOCOL_LANCONF_H

#include "core/foundation/FileParser.h"

class Unit;

class LanConf : public FileParser {
  public:
    static constexpr int kMaxRetryCodes = 100;
    static constexpr int kLineSize = 1025;  // line buffer: 1,024 characters and a NUL

    // A new object with the defaults (the caller deletes it). unit is borrowed and
    // may be null (then no retries and the 200-second LAN waits apply).
    static LanConf *create(Unit *unit);
    ~LanConf() override;

    // Reads "lanconf.inf": 0 when the file is absent or was read, 268 without a
    // home directory, 261 for a line over 1,024 characters or a read error.
    int getLanConf();

    // Split rule: min and max each into lo..hi; value raised to min, lowered to
    // max, rounded down to a multiple of 4; value when min <= value <= max, else def.
    static unsigned long getSplitLength(unsigned long min, unsigned long max, unsigned long value,
                                        unsigned long lo = 32, unsigned long hi = 32768,
                                        unsigned long def = 32768);

    unsigned long getModeSense_SplitLength() const { return senseSplit; }
    unsigned long getModeSelect_SplitLength() const { return selectSplit; }

    // Reads.
    unsigned long getlan_retryCount() const { return retryCount; }
    unsigned long getlan_retryInterval() const { return retryInterval; }
    unsigned long getlan_retryInterval_ms() const { return retryIntervalMs; }
    void setlan_notRetry() { retryCount = 0; }
    void setlan_retryCount(unsigned long n) { retryCount = n; }
    void setlan_retryErrorCode(int code);
    void setlan_initRetryErrorCode();
    // 1 (do not retry) for code 0, a model below QV600, a serial line, or a
    // code not in the list; 0 (retry) otherwise.
    int isRetryPattern(int code) const;
    void lan_retrySleep() const;

    // Writes (QV700 only).
    unsigned long getlan_retryCount_Sel() const { return selRetryCount; }
    unsigned long getlan_retryInterval_Sel() const { return selRetryInterval; }
    void setlan_retryErrorCode_Sel(int code);
    void setlan_initRetryErrorCode_Sel();
    int isRetryPattern_Sel(int code) const;
    void lan_retrySleep_Sel() const;

    // "<date> <conn>  <text>[time=<attempt>,code=0x<code>]" to "svplog".
    void lan_retryLog(const char *text, int attempt, int code) const;
    void set_SnsSelMode(int mode) { snsSelMode = mode; }
    int get_SnsSelMode() const { return snsSelMode; }

    // LAN waits of the connections.
    int getSVPRecvTimeOut() const;
    int getSVPRecvTimeOut_ms() const;
    int getSVPSendTimeOut() const;
    int getSVPSendTimeOut_ms() const;

    // Opening.
    unsigned long getConnectionTimeout() const { return connectionTimeout; }
    void setlan_OpenMode(unsigned long mode) { openMode = mode; }
    unsigned long getlan_OpenMode() const { return openMode; }

    // Batch switches (true when the stored value is 1).
    bool isBatchTransMode_ModeSelSns() const { return batchModeSelSns == 1; }
    bool isBatchTransMode_SendRecvDiag() const { return batchSendRecvDiag == 1; }
    long getBatchTransMode_ModeSelSns() const { return batchModeSelSns; }
    long getBatchTransMode_SendRecvDiag() const { return batchSendRecvDiag; }

    // The retry code lists (for inspection): count and entry i.
    int getRetryCodeCount() const;
    int getRetryCode(int i) const;
    int getRetryCodeCount_Sel() const;
    int getRetryCode_Sel(int i) const;

  private:
    explicit LanConf(Unit *unit);

    // Adds code to list (no duplicates, 0 never, at most kMaxRetryCodes).
    static void addCode(int *list, int code);
    static bool hasCode(const int *list, int code);
    // Only a LAN unit of QV600 or later uses the page-read waits and retries.
    bool isLanQV600OrLater() const;
    void writeLine(const char *text) const;

    Unit *unit;
    unsigned long senseSplit;
    unsigned long selectSplit;
    unsigned long retryCount;
    unsigned long retryInterval;
    unsigned long retryIntervalMs;
    int retryCodes[kMaxRetryCodes];
    unsigned long selRetryCount;
    unsigned long selRetryInterval;
    int selRetryCodes[kMaxRetryCodes];
    int snsSelMode;
    int lanRecvSec;
    int lanRecvMs;
    int lanSendSec;
    int lanSendMs;
    unsigned long connectionTimeout;
    unsigned long openMode;
    long batchModeSelSns;
    long batchSendRecvDiag;
};

#endif
