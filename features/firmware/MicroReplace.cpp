// Replace, reboot and complete commands and the waits that follow them.
#include "features/firmware/MicroReplace.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/Clock.h"
#include "core/foundation/SysUtil.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/protocol/SVPModeSelect.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUnitInfoPage = 0x33;
constexpr int kCommandLength = 16;
// ORed into byte 0 over the controller number, so reboot(1) sends byte 0 as 0x81 while replace(1)
// sends 0x01.
constexpr int kRebootFlag = 0x80;
constexpr int kCommandControl = 0x40;
constexpr int kRevisionChars = 6;  // characters that must be there for a revision to count

// A result that comes from the array itself (check condition or array detail
// code): the controller answers.
bool isArrayAnswer(int rc) {
    // The comparison is unsigned, so any negative rc converts to a large value and also counts as
    // an array answer.
    return static_cast<unsigned int>(rc) > static_cast<unsigned int>(SVPUtil::kSenseResultFloor);
}

bool reached(Clock::time_point deadline) {
    return clockMonotonicNow() >= deadline;
}

void sleepSeconds(int seconds) {
    // Zero or a negative number of seconds does not sleep at all.
    if (seconds > 0)
        csleep(seconds);
}

}  // namespace

// These defaults apply until createMicroReplace adjusts initWaitTime for newer models.
MicroReplace::MicroReplace(Unit *u)
    : initWaitTime(kOldModelInitWait),
      intervalTime(kDefaultInterval),
      unit(u) {}

MicroReplace *MicroReplace::createMicroReplace(Unit *unit) {
    MicroReplace *m = new (std::nothrow) MicroReplace(unit);
    null_check(m);
    // Models above RE500 take the unit's replace time as the first wait; a null unit or an RE500
    // keeps 60 seconds.
    if (unit != nullptr && unit->getQVType() > QV_TYPE_RE500)
        m->initWaitTime = unit->getReplaceTime();
    return m;
}

void MicroReplace::pause() const {
    sleepSeconds(intervalTime);
}

// ---------------------------------------------------------------------------
// Commands

int MicroReplace::sendCommand(int byte0, int byte1) {
    if (unit == nullptr || unit->getSVPUtil() == nullptr)
        return QV_ERR_INTERNAL;
    std::unique_ptr<Bytes> data(Bytes::createBytes(kCommandLength));
    null_check(data.get());
    // All 16 bytes are zeroed so that only bytes 0 and 1 carry values. Each value is masked to its
    // low 8 bits.
    std::memset(data->getBytes(), 0, kCommandLength);
    data->set(0, static_cast<unsigned char>(byte0 & 0xFF));
    data->set(1, static_cast<unsigned char>(byte1 & 0xFF));
    std::unique_ptr<SVPWriteBuffer> op(
        SVPWriteBuffer::createSVPWriteBuffer(unit->getInitID(), data.get(), kCommandControl));
    null_check(op.get());
    return unit->getSVPUtil()->startConnection(op.get());
}

int MicroReplace::replace(int ctl) {
    return reboot(ctl, 0);
}

int MicroReplace::reboot(int ctl) {
    return reboot(ctl, kRebootFlag);
}

int MicroReplace::reboot(int ctl, int flag) {
    // Byte 1 is 0 for replace and reboot; completeMicroReplace sends 1 in byte 1 with the bare
    // controller number in byte 0.
    return sendCommand(ctl | flag, 0);
}

int MicroReplace::completeMicroReplace(int ctl) {
    return sendCommand(ctl, 1);
}

// ---------------------------------------------------------------------------
// Waits

int MicroReplace::rebootWait(Unit *target) {
    if (target == nullptr)
        target = unit;
    if (target == nullptr || target->getSVPUtil() == nullptr)
        return QV_ERR_INTERNAL;
    // Nothing to poll: no controller can answer.
    if (target->isValidController(0) == 0 && target->isValidController(1) == 0)
        return kWaitFailed;

    // The deadline counts from before the first sleep, so initWaitTime uses up part of the limit.
    // Example: 60 s first wait and a 900 s limit leave about 840 s of polling.
    const Clock::time_point start = clockMonotonicNow();
    sleepSeconds(initWaitTime);
    const int limit =
        target->getQVType() == QV_TYPE_QV700 ? target->getMaxRebootTime() : kWaitLimit;
    const Clock::time_point deadline = start + std::chrono::seconds(limit);

    int result = kWaitFailed;
    while (result == kWaitFailed) {
        bool polled = false;
        for (int ctl = 0; ctl < 2; ++ctl) {
            if (target->isValidController(ctl) == 0)
                continue;
            // A controller that cannot be made current is skipped without counting as polled.
            if (target->setCurrentController(ctl) != 0)
                continue;
            polled = true;
            result = 0;
            std::unique_ptr<ModeParam> page(
                target->getSVPUtil()->modeSense(kUnitInfoPage, 0, &result));
            page.reset();
            // This result ends the wait at once. Since only 0 maps to success, it is returned as
            // kWaitFailed.
            if (result == QV_CC_CONTROLLER_OK)
                break;
            // A clean read or any answer coming from the array counts as success. The first
            // controller that answers stops the pass and stays the current controller.
            if (result == 0 || isArrayAnswer(result)) {
                result = 0;
                break;
            }
            result = kWaitFailed;
            // Past the deadline, QV_ERR_CONNECT ends the outer loop, and it is reported as
            // kWaitFailed.
            if (reached(deadline)) {
                result = QV_ERR_CONNECT;
                break;
            }
            pause();
        }
        // A pass that reached no controller counts as a failed poll: it
        // waits the interval and ends at the deadline, never spins.
        if (!polled && result == kWaitFailed) {
            if (reached(deadline))
                break;
            pause();
        }
    }
    return result != 0 ? kWaitFailed : 0;
}

int MicroReplace::replaceWaitLoop(int ctl) {
    if (unit == nullptr || unit->getSVPUtil() == nullptr)
        return QV_ERR_INTERNAL;
    if (ctl != 0 && ctl != 1)
        return QV_ERR_INVALID_PARAMETER;
    const Clock::time_point start = clockMonotonicNow();
    sleepSeconds(initWaitTime);
    // This deadline is always kWaitLimit, even on QV700, unlike rebootWait.
    const Clock::time_point deadline = start + std::chrono::seconds(kWaitLimit);

    const int other = 1 - ctl;
    // The partner controller is polled when it is valid, so that the array still answers while ctl
    // restarts. Otherwise ctl itself is polled.
    const int polled = unit->isValidController(other) != 0 ? other : ctl;
    int rc = unit->setCurrentController(polled);
    if (rc != 0)
        return rc;
    for (;;) {
        rc = 0;
        std::unique_ptr<ModeParam33> page(unit->getModeParam33(&rc));
        if (isArrayAnswer(rc))
            return kWaitFailed;
        if (rc == 0 && page != nullptr) {
            char revision[16] = {};
            // When the partner is polled, ctl's version is read through the partner's pair field.
            if (polled == ctl)
                page->getCurrentSystemVersion(revision);
            else
                page->getPairCTLCurrentSystemVersion(revision);
            // The version counts only when none of its first six bytes is NUL. A replace result of
            // 1 then gives kReplaceResultBad.
            if (std::memchr(revision, '\0', kRevisionChars) == nullptr)
                return page->getQVReplaceResult() == 1 ? kReplaceResultBad : 0;
        }
        // Not answering, or the new microprogram is not up yet.
        if (reached(deadline))
            return kWaitFailed;
        pause();
    }
}

// ---------------------------------------------------------------------------
// Checks

int MicroReplace::isRebootWaitSupportedRev(const char *revision) const {
    if (unit == nullptr || revision == nullptr)
        return 0;
    switch (unit->getQVType()) {
        case QV_TYPE_RE500:
            return Unit::versionCompare(revision, "x5xH") >= 0 ? 1 : 0;
        case QV_TYPE_QV600: {
            // Unit::versionCompare decides the ordering. After that, a fourth character of '4' is
            // refused, and '5' must also reach the second bound.
            if (Unit::versionCompare(revision, "x6x3/F") < 0)
                return 0;
            // A revision of three characters or fewer yields NUL here and is accepted once the
            // first compare passes.
            const char fourth = std::strlen(revision) > 3 ? revision[3] : '\0';
            if (fourth == '4')
                return 0;
            if (fourth == '5' && Unit::versionCompare(revision, "x6x5/A") < 0)
                return 0;
            return 1;
        }
        case QV_TYPE_QV700:
            return 1;
        default:
            return 0;
    }
}

int MicroReplace::replaceCheck(int ctl, int *replaceCtl) const {
    if (unit == nullptr)
        return 0;
    const int cur = unit->getCurrentController();
    // The procedure is needed when ctl is not the current controller, the current controller's
    // running revision lacks support, and its next revision has it. Example: current 0, ctl 1,
    // running unsupported and next supported gives 4109 with *replaceCtl = 0.
    if (ctl != cur && isRebootWaitSupportedRev(unit->getMicro(cur)) == 0 &&
        isRebootWaitSupportedRev(unit->getNextMicro(cur)) != 0) {
        if (replaceCtl != nullptr)
            *replaceCtl = cur;
        return kReplaceNeedsWait;
    }
    return 0;
}

// ctl is ignored; only the current controller's next revision is checked.
int MicroReplace::waitCheck(int) const {
    if (unit == nullptr)
        return 0;
    return isRebootWaitSupportedRev(unit->getNextMicro(unit->getCurrentController()));
}
