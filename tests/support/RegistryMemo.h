// The registry's read memo for tests that walk the allocation points of a call.
//
// The registry files ("utlprm.inf", "utlprm2.inf") are parsed again unless the
// memo of their last parse is trusted (core/foundation/FileStamp: the file's
// times lie clearly before the read). Which allocations a call makes thus
// depends on how long ago the registry was written; a test that fails the
// n-th allocation must set that itself, or its points fall on other steps
// from run to run. RegistryAge sets the files' times before each call:
//
// - RegistryMemo::kReadAgain: the modification time lies an hour ahead, so
//   no stamp is trusted and every call parses the files (as right after a
//   write);
// - RegistryMemo::kTrusted: the times lie an hour back; it waits until the
//   memo would trust them, the change time (which only the kernel sets)
//   included, and makes one ordinary call (prime), so that the memo holds the
//   registry and the next call parses nothing.
//
//   for (testsupport::RegistryMemo mode : testsupport::kRegistryMemos) {
//       SCOPED_TRACE(testsupport::memoName(mode));
//       testsupport::RegistryAge age(home(), mode, [&] { read(all.get()); });
//       ASSERT_NO_FATAL_FAILURE(age.prepare());
//       ... FailNthAllocation count(0) ... the call ...
//       for (long n : points) {
//           ASSERT_NO_FATAL_FAILURE(age.prepare());
//           ... FailNthAllocation fail(n) ...
//       }
//   }
//
// walkInEachRegistryMode does that loop for a test that walks allocation
// points (programs with NoMemory.cpp only).
//
// The times set are whole-second free (a time of whole seconds makes the memo
// ask for two seconds of age); a file system that keeps whole seconds only
// cuts them, and then the wait lasts those two seconds. The wait applies the
// memo's own rule (FileStamp::timesTrusted) to the files' times as stat shows
// them, polling the clock in short sleeps, so nothing here depends on how fast
// the machine is; a wait that outlasts kTrustWaitLimitMs fails the test.
#ifndef BRELMOX_TESTS_SUPPORT_REGISTRYMEMO_H
#define BRELMOX_TESTS_SUPPORT_REGISTRYMEMO_H

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include "core/foundation/FileStamp.h"
#include "tests/support/NoMemory.h"

namespace testsupport {

enum class RegistryMemo { kTrusted, kReadAgain };

inline constexpr RegistryMemo kRegistryMemos[] = {RegistryMemo::kTrusted, RegistryMemo::kReadAgain};

inline const char *memoName(RegistryMemo mode) {
    return mode == RegistryMemo::kTrusted ? "registry memo trusted" : "registry read again";
}

class RegistryAge {
  public:
    // home: the directory of the registry files; prime: an ordinary call that
    // reads the registry (it should succeed), made in the trusted mode.
    RegistryAge(std::string home, RegistryMemo mode, std::function<void()> prime)
        : mode_(mode), prime_(std::move(prime)) {
        paths_[0] = home + "/utlprm.inf";
        paths_[1] = home + "/utlprm2.inf";
    }

    RegistryMemo mode() const { return mode_; }

    // Sets the registry files for the next call: parsed again, or held by a
    // trusted memo. A registry unchanged since the last prepare is not touched.
    void prepare() {
        if (mode_ == RegistryMemo::kReadAgain) {
            struct timespec now = realtime();
            now.tv_sec += 3600;
            setTimes(now);
            return;
        }
        if (primed_ && unchanged())
            return;
        // The prime call may write the registry (a record it completes); it is
        // made again until a call leaves the files as they were.
        for (int round = 0; round < 4; ++round) {
            for (const std::string &p : paths_) {
                struct stat st;
                if (stat(p.c_str(), &st) != 0) {
                    // Missing: made empty, as the registry's first read makes it.
                    const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                    ASSERT_GE(fd, 0) << p;
                    close(fd);
                }
            }
            struct timespec then = realtime();
            then.tv_sec -= 3600;
            setTimes(then);
            ASSERT_NO_FATAL_FAILURE(waitUntilTrusted());
            prime_();
            primed_ = true;
            if (unchanged())
                return;
        }
        ADD_FAILURE() << "the prime call writes the registry on every call";
    }

  private:
    static struct timespec realtime() {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        if (t.tv_nsec == 0)
            t.tv_nsec = 1;  // never a whole second
        return t;
    }

    static struct timespec monotonic() {
        struct timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        return t;
    }

    static long long ns(const struct timespec &t) {
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }

    // Sets the modification (and access) time of each registry file there is;
    // the kernel sets the change time to now.
    void setTimes(const struct timespec &t) {
        const struct timespec times[2] = {t, t};
        for (int i = 0; i < 2; ++i) {
            if (utimensat(AT_FDCWD, paths_[i].c_str(), times, 0) != 0) {
                ASSERT_EQ(errno, ENOENT) << paths_[i];
                seen_[i].st_ino = 0;
                continue;
            }
            ASSERT_EQ(stat(paths_[i].c_str(), &seen_[i]), 0);
        }
    }

    // Waits until the memo would trust a stamp of each registry file taken
    // now: FileStamp::timesTrusted, the memo's own rule (both times more than
    // its margin before the clock, two seconds when the file system keeps
    // whole seconds). The clock and the files are read again after each short
    // sleep; past kTrustWaitLimitMs the test fails instead of waiting on, and
    // every later prepare of this object fails at once.
    void waitUntilTrusted() {
        if (trustTimedOut_) {
            FAIL() << "the registry memo's margin was not reached before";
        }
        const struct timespec start = monotonic();
        for (;;) {
            struct timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            std::string young;
            for (int i = 0; i < 2; ++i) {
                struct stat st;
                if (seen_[i].st_ino == 0 || stat(paths_[i].c_str(), &st) != 0)
                    continue;  // no file, nothing to trust (the memo reads it anew)
                if (!FileStamp::timesTrusted(st.st_mtim, st.st_ctim, now)) {
                    young += " " + paths_[i] + " (modified " + std::to_string(ns(st.st_mtim)) +
                             " ns, changed " + std::to_string(ns(st.st_ctim)) + " ns, margin " +
                             std::to_string(FileStamp::trustMarginNs(st.st_mtim)) + " ns)";
                }
            }
            if (young.empty())
                return;
            if (ns(monotonic()) - ns(start) > kTrustWaitLimitMs * 1000000LL) {
                trustTimedOut_ = true;
                FAIL() << "the registry files are not old enough for the memo after "
                       << kTrustWaitLimitMs / 1000 << " s (clock " << ns(now) << " ns):" << young;
            }
            struct timespec pause = {0, kTrustPollMs * 1000000L};
            nanosleep(&pause, nullptr);
        }
    }

    // True when both files are as setTimes left them.
    bool unchanged() const {
        for (int i = 0; i < 2; ++i) {
            struct stat st;
            if (stat(paths_[i].c_str(), &st) != 0 || seen_[i].st_ino == 0)
                return false;
            const struct stat &s = seen_[i];
            if (st.st_dev != s.st_dev || st.st_ino != s.st_ino || st.st_size != s.st_size ||
                ns(st.st_mtim) != ns(s.st_mtim) || ns(st.st_ctim) != ns(s.st_ctim))
                return false;
        }
        return true;
    }

    // The longest wait for the memo's margin (two seconds at most on any file
    // system), and the clock's polling step.
    static constexpr long long kTrustWaitLimitMs = 30000;
    static constexpr long kTrustPollMs = 5;

    RegistryMemo mode_;
    std::function<void()> prime_;
    std::string paths_[2];
    struct stat seen_[2] = {};
    bool primed_ = false;
    bool trustTimedOut_ = false;
};

// Walks a call's allocation points in each registry mode in turn: the
// registry set for the next call (prime: RegistryAge's ordinary call), the
// allocations of one call counted in that mode (call gives 0 when memory
// suffices), then walk(age, total), which calls age.prepare() before each
// call it makes, as ASSERT_NO_FATAL_FAILURE(age.prepare()): a registry the
// memo never came to trust ends the walk.
template <typename Prime, typename Call, typename Walk>
void walkInEachRegistryMode(const std::string &home, Prime prime, Call call, Walk walk) {
    for (RegistryMemo mode : kRegistryMemos) {
        SCOPED_TRACE(memoName(mode));
        RegistryAge age(home, mode, prime);
        ASSERT_NO_FATAL_FAILURE(age.prepare());
        long total = 0;
        int rc = 0;
        {
            FailNthAllocation count(0);
            rc = call();
            total = count.count();
        }
        ASSERT_EQ(rc, 0) << "the counted call";
        walk(age, total);
    }
}

}  // namespace testsupport

#endif
