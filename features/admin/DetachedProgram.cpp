/*
 * Splits a command text into words and starts a program as a detached grandchild. startDetached
 * forks a child that calls setsid and forks again, then exits at once so the caller can reap it
 * and the grandchild is reparented. The grandchild puts descriptors 0 to 2 on /dev/null, closes
 * every other descriptor below maxFd except the report pipe, and execs. The pipe is close-on-exec,
 * so the parent reads end of file when exec succeeds, or a whole int holding the errno when fork
 * or exec fails.
 */
#include "features/admin/DetachedProgram.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Only space and tab are blanks; runs of them and blanks at either end produce no empty words,
// e.g. " a  b\t" gives {"a","b"}, and an all-blank text gives an empty vector.
std::vector<std::string> splitAtBlanks(const std::string &text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word.push_back(c);
        }
    }
    // The last word has no blank after it to push it, so it is pushed here.
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

namespace {

// In the grandchild: only calls that are safe after fork.
[[noreturn]] void runChild(char *const *argv, bool searchPath, int report, int maxFd) {
    // If /dev/null cannot be opened, the inherited standard descriptors stay as they are.
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    // report stays open so a failed exec can still write its errno; a successful exec closes it
    // through O_CLOEXEC.
    for (int fd = 3; fd < maxFd; ++fd) {
        if (fd != report) {
            ::close(fd);
        }
    }
    if (searchPath) {
        ::execvp(argv[0], argv);
    } else {
        ::execv(argv[0], argv);
    }
    // errno is saved before write can change it; _exit skips the exit handlers and stdio buffers
    // copied from the parent.
    const int err = errno;
    ssize_t ignored = ::write(report, &err, sizeof err);
    (void)ignored;
    ::_exit(127);
}

}  // namespace

int startDetached(const std::vector<std::string> &words, bool searchPath, int *err) {
    int dummy = 0;
    // With a null err the codes go to a local, so every path below can assign error
    // unconditionally.
    int &error = err != nullptr ? *err : dummy;
    error = 0;
    if (words.empty()) {
        error = EINVAL;
        return -1;
    }
    // argv points into the strings of words, so words must stay alive until the exec; it is built
    // before fork so the children do not allocate.
    std::vector<char *> argv;
    for (const std::string &w : words) {
        argv.push_back(const_cast<char *>(w.c_str()));
    }
    argv.push_back(nullptr);
    struct rlimit lim {};
    // maxFd bounds the close loop: the soft descriptor limit capped at 65536, or 1024 when the
    // limit is unlimited or cannot be read.
    int maxFd = 1024;
    if (::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
        maxFd = lim.rlim_cur < 65536 ? static_cast<int>(lim.rlim_cur) : 65536;
    }
    int pipeFd[2];
    if (::pipe2(pipeFd, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        error = errno;
        ::close(pipeFd[0]);
        ::close(pipeFd[1]);
        return -1;
    }
    if (child == 0) {
        ::close(pipeFd[0]);
        ::setsid();
        // The grandchild is not the session leader, and once the child exits nobody in this
        // process waits for it.
        const pid_t grand = ::fork();
        if (grand < 0) {
            const int e = errno;
            // A failed second fork is reported through the pipe exactly like a failed exec.
            ssize_t ignored = ::write(pipeFd[1], &e, sizeof e);
            (void)ignored;
            ::_exit(127);
        }
        if (grand == 0) {
            runChild(argv.data(), searchPath, pipeFd[1], maxFd);
        }
        ::_exit(0);
    }
    ::close(pipeFd[1]);
    int status = 0;
    // Only the intermediate child is reaped, which exits at once; waitpid is retried on EINTR.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec; a failed one writes its errno.
    int reported = 0;
    ssize_t n;
    // The parent's write end is closed and the child has exited, so read returns 0 once the
    // grandchild's exec closes the last write end, or returns the errno it wrote.
    while ((n = ::read(pipeFd[0], &reported, sizeof reported)) < 0 && errno == EINTR) {
    }
    ::close(pipeFd[0]);
    // Only a full int counts as a reported errno; end of file or a short read means the program
    // was started.
    if (n == static_cast<ssize_t>(sizeof reported)) {
        error = reported;
        return -1;
    }
    return 0;
}
