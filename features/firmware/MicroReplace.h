// Microprogram replace and reboot of an array's controllers: the replace,
// reboot and complete commands (WRITE BUFFER mode 5 with a 16-byte parameter
// list) and the waits after them, which poll the unit-information page 33
// until the array answers again.
#ifndef BRELMOX_FEATURES_FIRMWARE_MICROREPLACE_H
#define BRELMOX_FEATURES_FIRMWARE_MICROREPLACE_H

class Unit;

class MicroReplace {
  public:
    // Results of the waits and checks.
    static constexpr int kWaitFailed = 4102;        // no normal answer in time
    static constexpr int kReplaceNeedsWait = 4109;  // reboot-wait procedure needed first
    static constexpr int kReplaceResultBad = 4163;  // the array reports a failed replace
    // Seconds from the first wait's start until the wait gives up (QV700: the
    // unit's maximum reboot time instead).
    static constexpr int kWaitLimit = 900;
    static constexpr int kDefaultInterval = 10;   // seconds between polls
    static constexpr int kOldModelInitWait = 60;  // first wait below QV600

    // A new object bound to unit (not owned); the caller deletes it.
    // MemoryAllocationError when it cannot be allocated.
    static MicroReplace *createMicroReplace(Unit *unit);

    MicroReplace(const MicroReplace &) = delete;
    MicroReplace &operator=(const MicroReplace &) = delete;

    void setInitWaitTime(int seconds) { initWaitTime = seconds; }
    int getInitWaitTime() const { return initWaitTime; }
    int getIntervalTime() const { return intervalTime; }

    // The replace and reboot commands for controller ctl, sent to the unit's
    // current controller. 0 or the exchange's code.
    int replace(int ctl);
    int reboot(int ctl);
    int reboot(int ctl, int flag);
    // The complete command (end of the reboot-wait procedure of ctl).
    int completeMicroReplace(int ctl);

    // Waits after a reboot: the first wait, then page 33 of each valid
    // controller in turn until one answers. 0, or 4102 when a controller
    // answers "not ready" (0x1029501) or the deadline passes. A pass that
    // reaches no controller (none can be made current) waits the interval
    // like a failed poll. Polling changes the unit's current controller.
    int rebootWait(Unit *unit);
    // Waits after a replace of ctl until its new microprogram is up. 0, 4102
    // or 4163.
    int replaceWaitLoop(int ctl);

    // 1 when revision supports the reboot-wait procedure on the unit's model.
    int isRebootWaitSupportedRev(const char *revision) const;
    // 4109 when a replace of ctl has to go through the reboot-wait procedure
    // first (*replaceCtl = the current controller), else 0 (*replaceCtl not
    // touched).
    int replaceCheck(int ctl, int *replaceCtl) const;
    // The same on a replace-information record: bit 1 of valid set and
    // ReplaceCTL = the current controller when 4109.
    template <typename Info>
    int replaceCheck(int ctl, Info *info) const {
        int cur = 0;
        const int rc = replaceCheck(ctl, &cur);
        if (rc != 0 && info != nullptr) {
            info->valid |= 2;
            info->ReplaceCTL = cur;
        }
        return rc;
    }
    // 1 when the current controller's next revision supports the procedure.
    int waitCheck(int ctl) const;

  private:
    explicit MicroReplace(Unit *unit);

    // Sends the 16-byte command with bytes 0 and 1.
    int sendCommand(int byte0, int byte1);
    // Sleeps the pause between polls.
    void pause() const;

    int initWaitTime;
    int intervalTime;
    Unit *unit;
};

#endif
