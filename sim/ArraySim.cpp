// The simulated array: listeners, connection threads, page store, faults and records.
#include "sim/ArraySim.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "sim/SimInternal.h"

namespace arraysim {

namespace {

// Closes a descriptor and sets it to -1, so a second call does nothing. Unlike closeSocket it
// leaves the own-socket set alone, which is why it is used for pipes and pty descriptors.
void closeFd(int *fd) {
    if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
    }
}

// The sockets of every array of the process, listeners and accepted connections: each
// is opened and closed under this lock (withOwnSockets). Never destroyed, so that an
// array stopped late in the process's exit still finds it.
struct OwnSockets {
    // Held across each socket(), accept4() or close() together with the set update. A descriptor
    // number the kernel reuses after a close therefore cannot appear in fds without belonging to a
    // socket that is open.
    std::mutex mu;
    // Numbers of the sockets opened by openSocket or acceptSocket and not yet closed by
    // closeSocket.
    std::set<int> fds;
};

OwnSockets &ownSockets() {
    // The function-local static pointer is initialised once, even when several threads make the
    // first call together.
    static OwnSockets *const own = new OwnSockets;
    return *own;
}

int openSocket() {
    OwnSockets &own = ownSockets();
    std::lock_guard<std::mutex> lock(own.mu);
    // An IPv4 TCP socket, made close-on-exec and non-blocking in the same call. On failure -1 is
    // returned with errno from socket(), and nothing is added to the set.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0) {
        own.fds.insert(fd);
    }
    return fd;
}

// listenFd is non-blocking: the lock is held only as long as the kernel takes.
int acceptSocket(int listenFd) {
    OwnSockets &own = ownSockets();
    std::lock_guard<std::mutex> lock(own.mu);
    // The accepted socket gets close-on-exec and non-blocking at once. The peer address is not
    // wanted. With no pending connection accept4 fails with -1 and the set is untouched.
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) {
        own.fds.insert(fd);
    }
    return fd;
}

void closeSocket(int *fd) {
    // A negative descriptor is ignored without taking the lock. Otherwise the close and the
    // removal from the set happen in one critical section.
    if (*fd >= 0) {
        OwnSockets &own = ownSockets();
        std::lock_guard<std::mutex> lock(own.mu);
        ::close(*fd);
        own.fds.erase(*fd);
        *fd = -1;
    }
}

void setNonBlocking(int fd) {
    // The current flags are read first so that O_NONBLOCK is added without clearing others. If
    // F_GETFL fails, the descriptor is left as it is.
    int fl = ::fcntl(fd, F_GETFL, 0);
    if (fl >= 0) {
        ::fcntl(fd, F_SETFL, fl | O_NONBLOCK);
    }
}

// Both ends are close-on-exec and non-blocking. A full pipe then never blocks a writer such as
// wake(), and drainPipe stops once the pipe is empty.
bool makePipe(int p[2]) {
    if (::pipe(p) != 0) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        ::fcntl(p[i], F_SETFD, FD_CLOEXEC);
        setNonBlocking(p[i]);
    }
    return true;
}

void drainPipe(int fd) {
    char buf[64];
    // Reads until read() returns 0 or fails with EAGAIN, so one poll wakeup consumes every byte
    // written since the last one.
    while (::read(fd, buf, sizeof buf) > 0) {
    }
}

}  // namespace

// --- Impl ----------------------------------------------------------------------------------

const Bytes *Array::Impl::findPage(int c, std::uint16_t lun, std::uint8_t page,
                                   std::uint8_t subpage, PageMap **where, PageKey *key) {
    // Scheduled page changes whose time has come are applied first, so this lookup sees them.
    applyDueChanges();
    std::uint16_t luns[2] = {lun, 0};
    // With lunFallback set, a lookup for a nonzero LUN is retried with LUN 0. For lun 5 the order
    // is: controller map at LUN 5, array map at LUN 5, controller map at LUN 0, array map at LUN
    // 0. An array-wide LUN 5 page therefore wins over a controller-specific LUN 0 page.
    int tries = (lun != 0 && ctl[c].cfg.lunFallback) ? 2 : 1;
    for (int i = 0; i < tries; ++i) {
        PageKey k{luns[i], page, subpage};
        auto o = ctl[c].pages.find(k);
        if (o != ctl[c].pages.end()) {
            *where = &ctl[c].pages;
            *key = k;
            return &o->second;
        }
        auto a = pages.find(k);
        if (a != pages.end()) {
            *where = &pages;
            *key = k;
            return &a->second;
        }
    }
    return nullptr;
}

// Looks for the first armed fault, in list order, that match accepts. A fault with passFirst left
// lets that occurrence through by decrementing passFirst and keeps scanning, so a later matching
// fault can still fire on the same call. Example: passFirst 2, left 1 lets two matching calls
// pass, fires on the third, and is then erased.
bool Array::Impl::takeFault(int c, const std::function<bool(const Fault &)> &match, Fault *out) {
    auto &list = ctl[c].faults;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!match(it->fault)) {
            continue;
        }
        if (it->fault.passFirst > 0) {
            --it->fault.passFirst;
            continue;
        }
        *out = it->fault;
        // A count of kAlways is never decremented, so such a fault stays armed until clearFaults.
        if (it->left != kAlways && --it->left <= 0) {
            list.erase(it);
        }
        return true;
    }
    return false;
}

bool Array::Impl::offNow(int c) const {
    const Controller &ct = ctl[c];
    // Goes by now(), the configurable time source. An expired timed offline is not cleared here;
    // acceptLoop clears timedOffline.
    return ct.offline || (ct.timedOffline && now() < ct.offlineUntil);
}

void Array::Impl::applyDueChanges() {
    // Returning early avoids calling now() when nothing is scheduled.
    if (dueChanges.empty()) {
        return;
    }
    const Clock::time_point t = now();
    for (auto it = dueChanges.begin(); it != dueChanges.end();) {
        if (it->first <= t) {
            const PageChange &p = it->second;
            // Overwrites any page stored under that key for that controller. When two due changes
            // share a key, the one later in the list is applied last and wins.
            ctl[p.ctl].pages[PageKey{p.lun, p.page, p.subpage}] = p.reply;
            it = dueChanges.erase(it);
        } else {
            ++it;
        }
    }
}

void Array::Impl::restart(int c) {
    std::uint32_t offlineMs;
    {
        // Every page change of the plan is scheduled from the same start time. Changes with atMs 0
        // are applied at once by the applyDueChanges below, and changes naming an invalid
        // controller are dropped.
        std::lock_guard<std::mutex> lock(mu);
        if (!validCtl(c)) {
            return;
        }
        const RestartPlan &plan = restartPlans[c];
        offlineMs = plan.offlineMs;
        const Clock::time_point start = now();
        for (const PageChange &p : plan.pages) {
            if (validCtl(p.ctl)) {
                dueChanges.emplace_back(start + std::chrono::milliseconds(p.atMs), p);
            }
        }
        applyDueChanges();
    }
    // Called only after mu is released, because setOfflineState locks the same non-recursive
    // mutex.
    if (offlineMs) {
        setOfflineState(c, true, true, offlineMs, true);
    }
}

bool Array::Impl::ensurePipes(std::string *error) {
    // The stop pipe is made once per run; stop() closes it, so the next start() makes a new one.
    // error is untouched on success.
    if (stopPipe[0] >= 0) {
        return true;
    }
    if (!makePipe(stopPipe)) {
        if (error) {
            *error = std::string("pipe: ") + std::strerror(errno);
        }
        return false;
    }
    return true;
}

// The caller holds mu, as in start() and acceptLoop().
bool Array::Impl::bindListener(int c, std::string *error) {
    Controller &ct = ctl[c];
    struct sockaddr_in addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_port = htons(ct.wantedPort);
    // Only a dotted IPv4 literal is accepted; no name resolution is done.
    if (::inet_pton(AF_INET, ct.host.c_str(), &addr.sin_addr) != 1) {
        if (error) {
            *error = "not a dotted IPv4 address: " + ct.host;
        }
        return false;
    }
    int fd = openSocket();
    if (fd < 0) {
        if (error) {
            *error = std::string("socket: ") + std::strerror(errno);
        }
        return false;
    }
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<struct sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(fd, 64) != 0) {
        // The message is built before closeSocket, so errno is still the one from bind or listen.
        if (error) {
            *error = "bind " + ct.host + ":" + std::to_string(ct.wantedPort) + ": " +
                     std::strerror(errno);
        }
        closeSocket(&fd);
        return false;
    }
    socklen_t len = sizeof addr;
    // With wantedPort 0 the kernel picks a port, say 40123. boundPort and wantedPort both become
    // 40123, so port() reports it and the listener reopened after an offline period comes back on
    // it.
    if (::getsockname(fd, reinterpret_cast<struct sockaddr *>(&addr), &len) == 0) {
        ct.boundPort = ntohs(addr.sin_port);
        ct.wantedPort = ct.boundPort;  // a re-bind after an offline period keeps the port
    }
    ct.listenFd = fd;
    ct.listening = true;
    return true;
}

void Array::Impl::wake(int c) {
    // Before start() the wake pipe does not exist and nothing is written. The write result is
    // ignored because a full non-blocking pipe already has a wakeup pending.
    if (ctl[c].wakePipe[1] >= 0) {
        char x = 1;
        ssize_t rc = ::write(ctl[c].wakePipe[1], &x, 1);
        (void)rc;
    }
}

void Array::Impl::setOfflineState(int c, bool offline, bool timed, std::uint32_t ms, bool wait) {
    std::unique_lock<std::mutex> lock(mu);
    Controller &ct = ctl[c];
    // offline with timed gives a timed offline. offline without timed gives a permanent one.
    // offline false clears both.
    ct.offline = offline && !timed;
    ct.timedOffline = offline && timed;
    if (ct.timedOffline) {
        ct.offlineUntil = now() + std::chrono::milliseconds(ms);
    }
    // When the array is not running only the state is recorded; start() reads it through offNow.
    if (!running) {
        return;
    }
    wake(c);
    if (wait) {
        // Waits up to 2 s for the acceptor to open or close the listener to match, or for a stop.
        // The acceptor notifies cv on each change.
        cv.wait_for(lock, std::chrono::seconds(2),
                    [&] { return stopping.load() || ct.listening == !offline; });
    }
}

void Array::Impl::spawnHandler(int c, int fd) {
    std::lock_guard<std::mutex> lock(mu);
    // active counts live connection threads for waitIdle.
    ++active;
    handlers.emplace_back();
    Handler &h = handlers.back();
    // The thread captures its own copy of done rather than a reference into the handler list.
    auto done = h.done;
    h.thread = std::thread([this, c, fd, done] {
        serveTcp(c, fd);
        // The decrement and done are set under mu before notifying, so waitIdle and reapHandlers
        // see both together.
        std::lock_guard<std::mutex> l(mu);
        --active;
        done->store(true);
        cv.notify_all();
    });
}

void Array::Impl::reapHandlers() {
    // Finished entries are spliced out under mu and joined after it is released, so other threads
    // are not kept waiting on mu during a join.
    std::list<Handler> finished;
    {
        std::lock_guard<std::mutex> lock(mu);
        for (auto it = handlers.begin(); it != handlers.end();) {
            if (it->done->load()) {
                finished.splice(finished.end(), handlers, it++);
            } else {
                ++it;
            }
        }
    }
    for (Handler &h : finished) {
        h.thread.join();
    }
}

void Array::Impl::acceptLoop(int c) {
    Controller &ct = ctl[c];
    while (!stopping.load()) {
        int listenFd;
        int waitMs = 50;
        {
            std::lock_guard<std::mutex> lock(mu);
            // An expired timed offline is cleared here. The same pass then re-binds the listener.
            if (ct.timedOffline && now() >= ct.offlineUntil) {
                ct.timedOffline = false;
            }
            bool off = ct.offline || ct.timedOffline;
            // Closing or opening the listener notifies cv, which releases setOfflineState and
            // timeAdvanced once listening matches. A failed re-bind is not reported and is tried
            // again on the next pass.
            if (off && ct.listenFd >= 0) {
                closeSocket(&ct.listenFd);
                ct.listening = false;
                cv.notify_all();
            } else if (!off && ct.listenFd < 0) {
                if (bindListener(c, nullptr)) {
                    cv.notify_all();
                }
            }
            if (ct.timedOffline) {
                auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(ct.offlineUntil - now())
                        .count();
                // While timed offline the wait is the time left, clamped to 1..50 ms, so the
                // listener reopens soon after the deadline. Example: 12 ms left waits 12 ms; a
                // deadline already passed waits 1 ms.
                waitMs = static_cast<int>(std::max<long long>(1, std::min<long long>(50, left)));
            }
            // The copy stays valid during poll because, while the loop runs, only this thread
            // closes the listener. start() closes it only before the threads exist, and stop()
            // only after joining them.
            listenFd = ct.listenFd;
        }
        struct pollfd p[3];
        int n = 0;
        p[n++] = {stopPipe[0], POLLIN, 0};
        p[n++] = {ct.wakePipe[0], POLLIN, 0};
        if (listenFd >= 0) {
            p[n++] = {listenFd, POLLIN, 0};
        }
        int rc = ::poll(p, n, waitMs);
        // Reaping on every pass joins finished connection threads within about one wait period.
        reapHandlers();
        // A timeout or a failed poll, such as an interrupted one, just starts the next pass.
        if (rc <= 0) {
            continue;
        }
        if (p[0].revents & POLLIN) {
            // The stop pipe is never drained, so it stays readable for every acceptor and for each
            // Channel built on it.
            break;
        }
        if (p[1].revents & POLLIN) {
            // Drained so that the next poll blocks again until another wake().
            drainPipe(ct.wakePipe[0]);
        }
        if (listenFd >= 0 && (p[2].revents & POLLIN)) {
            // The listener is non-blocking, so a connection that vanished before accept gives -1
            // and is skipped.
            int fd = acceptSocket(listenFd);
            if (fd >= 0) {
                // TCP_NODELAY sends small reply frames at once instead of holding them back to be
                // combined.
                int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                spawnHandler(c, fd);
            }
        }
    }
    std::lock_guard<std::mutex> lock(mu);
    closeSocket(&ct.listenFd);
    ct.listening = false;
}

void Array::Impl::serveTcp(int c, int fd) {
    // The Channel gets the read end of the stop pipe. A false result from sleepMs is treated as a
    // stop.
    Channel ch(fd, stopPipe[0], true);
    std::uint64_t connection;
    Fault f;
    bool faulted;
    {
        std::lock_guard<std::mutex> lock(mu);
        // Connections are numbered from 1 per controller, counted before any fault, so faulted
        // connections are counted too. Only Accept-stage faults not tied to an opcode are taken
        // here.
        connection = ++ctl[c].connections;
        faulted = takeFault(
            c,
            [](const Fault &x) {
                return x.stage == Stage::Accept && x.opcode < 0 &&
                       (x.kind == FaultKind::Silence || x.kind == FaultKind::Delay ||
                        x.kind == FaultKind::Reset || x.kind == FaultKind::CloseMidFrame ||
                        x.kind == FaultKind::UnexpectedCode);
            },
            &f);
    }
    Session::End end = Session::End::Normal;
    bool run = true;
    if (faulted) {
        // Delay waits and then serves normally. Silence and Reset end at once. CloseMidFrame and
        // UnexpectedCode reach the default branch and simply close, since no frame has been read
        // yet.
        switch (f.kind) {
            case FaultKind::Delay:
                if (!ch.sleepMs(f.delayMs)) {
                    end = Session::End::Stopped;
                    run = false;
                }
                break;
            case FaultKind::Silence:
                end = Session::End::Silent;
                run = false;
                break;
            case FaultKind::Reset:
                end = Session::End::Reset;
                run = false;
                break;
            default:
                end = Session::End::Close;
                run = false;
                break;
        }
    }
    // Built even when the dialogue is skipped, because the closing check below may report a
    // violation through it.
    Session session(*this, c, ch, connection, false);
    if (run) {
        Frame start;
        Channel::Result r = session.readHostFrame(&start, kHostWaitMs);
        if (r != Channel::kOk) {
            end = r == Channel::kStopped ? Session::End::Stopped : Session::End::Close;
        } else if (start.code != 0x91 && start.code != 0x41) {
            session.recordHostFrame(start, false);
            session.violation("dialogue opened with " +
                              toHex(Bytes(start.raw.begin(), start.raw.begin() + 4)));
            end = Session::End::Close;
        } else {
            end = session.run(start);
        }
    }
    if (end == Session::End::Reset) {
        struct linger lg;
        // A zero linger timeout makes the close below reset the connection instead of closing it
        // in order.
        lg.l_onoff = 1;
        lg.l_linger = 0;
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    } else if (end == Session::End::Normal || end == Session::End::Silent) {
        // The host closes first; anything it still sends is a protocol fault.
        Bytes trailing;
        // Waits up to kCloseWaitMs for the host to close. Bytes read meanwhile are collected, and
        // the loop stops on end of stream, stop, error, or more than 4096 bytes.
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kCloseWaitMs);
        for (;;) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                break;
            }
            Channel::Result r = ch.readSome(&trailing, 4096, static_cast<int>(left.count()));
            if (r != Channel::kOk || trailing.size() > 4096) {
                break;
            }
        }
        // Only a normal end reports leftover bytes, showing at most the first 32.
        if (end == Session::End::Normal && !trailing.empty()) {
            trailing.resize(std::min<std::size_t>(trailing.size(), 32));
            session.violation("host sent bytes after the end of the dialogue: " + toHex(trailing));
        }
    }
    closeSocket(&fd);
}

// --- Array ---------------------------------------------------------------------------------

void withOwnSockets(const std::function<void(const std::set<int> &)> &f) {
    // f runs with the lock held, so it must not open or close sockets through the helpers above;
    // the mutex is not recursive.
    OwnSockets &own = ownSockets();
    std::lock_guard<std::mutex> lock(own.mu);
    f(own.fds);
}

Array::Array(const std::string &ctl0Host, const std::string &ctl1Host, std::uint16_t port)
    : impl_(new Impl) {
    impl_->ctl[0].host = ctl0Host;
    impl_->ctl[0].wantedPort = port;
    impl_->ctl[0].present = true;
    // Controller 0 is always present. Controller 1 exists only when its host is non-empty, and
    // then shares the same requested port; with port 0 each gets its own kernel-chosen port.
    if (!ctl1Host.empty()) {
        impl_->ctl[1].host = ctl1Host;
        impl_->ctl[1].wantedPort = port;
        impl_->ctl[1].present = true;
        impl_->count = 2;
    }
}

Array::~Array() {
    // stop() joins every thread first. It keeps the pty descriptors open, and those are closed
    // only here. On an array never started the closeFd calls on -1 do nothing.
    stop();
    for (int c = 0; c < 2; ++c) {
        closeFd(&impl_->ctl[c].ptyMaster);
        closeFd(&impl_->ctl[c].ptySlave);
    }
    closeFd(&impl_->stopPipe[0]);
    closeFd(&impl_->stopPipe[1]);
}

bool Array::start(std::string *error) {
    Impl &m = *impl_;
    // The threads below take mu in acceptLoop, so they wait until start() returns. Calling start()
    // while running returns true and changes nothing.
    std::lock_guard<std::mutex> lock(m.mu);
    if (m.running) {
        return true;
    }
    if (!m.ensurePipes(error)) {
        return false;
    }
    for (int c = 0; c < m.count; ++c) {
        Controller &ct = m.ctl[c];
        if (ct.wakePipe[0] < 0 && !makePipe(ct.wakePipe)) {
            if (error) {
                *error = "pipe failed";
            }
            return false;
        }
        // A controller that is offline now gets no listener; its acceptor binds one when the
        // offline ends. On a bind failure the listeners of earlier controllers are closed, while
        // the pipes are kept for a later start().
        if (!m.offNow(c) && !m.bindListener(c, error)) {
            for (int k = 0; k < c; ++k) {
                closeSocket(&m.ctl[k].listenFd);
            }
            return false;
        }
    }
    m.running = true;
    // Set before the threads exist, so that acceptLoop does not see a stop left over from the last
    // run.
    m.stopping = false;
    for (int c = 0; c < m.count; ++c) {
        m.ctl[c].acceptor = std::thread([&m, c] { m.acceptLoop(c); });
        // A serial thread starts only when a pty master is open and no serial thread is still
        // joinable.
        if (m.ctl[c].ptyMaster >= 0 && !m.ctl[c].serialThread.joinable()) {
            m.ctl[c].serialThread = std::thread([&m, c] { m.serveSerial(c); });
        }
    }
    return true;
}

void Array::stop() {
    Impl &m = *impl_;
    {
        std::lock_guard<std::mutex> lock(m.mu);
        if (!m.running) {
            return;
        }
        m.stopping = true;
        char x = 1;
        // One byte on the stop pipe ends every acceptor's poll and every Channel that watches the
        // pipe.
        ssize_t rc = ::write(m.stopPipe[1], &x, 1);
        (void)rc;
        m.cv.notify_all();
    }
    // Joined outside mu because the threads take mu themselves.
    for (int c = 0; c < m.count; ++c) {
        if (m.ctl[c].acceptor.joinable()) {
            m.ctl[c].acceptor.join();
        }
        if (m.ctl[c].serialThread.joinable()) {
            m.ctl[c].serialThread.join();
        }
    }
    // Once the acceptors are joined no new handler can be spawned, so this swap takes every
    // remaining connection thread.
    std::list<Impl::Handler> all;
    {
        std::lock_guard<std::mutex> lock(m.mu);
        all.swap(m.handlers);
    }
    for (Impl::Handler &h : all) {
        h.thread.join();
    }
    std::lock_guard<std::mutex> lock(m.mu);
    for (int c = 0; c < m.count; ++c) {
        closeSocket(&m.ctl[c].listenFd);
        closeFd(&m.ctl[c].wakePipe[0]);
        closeFd(&m.ctl[c].wakePipe[1]);
        m.ctl[c].listening = false;
    }
    // A fresh stop pipe for a later start(); the serial lines stay open.
    closeFd(&m.stopPipe[0]);
    closeFd(&m.stopPipe[1]);
    // After this start() may run again. Page store, faults and records are kept.
    m.running = false;
    m.stopping = false;
}

bool Array::running() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->running;
}

int Array::controllers() const {
    return impl_->count;
}

std::string Array::host(int ctl) const {
    return impl_->validCtl(ctl) ? impl_->ctl[ctl].host : std::string();
}

std::uint16_t Array::port(int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (!impl_->validCtl(ctl)) {
        return 0;
    }
    // The kernel-bound port once a listener has been bound; before that the requested one, which
    // may be 0.
    return impl_->ctl[ctl].boundPort ? impl_->ctl[ctl].boundPort : impl_->ctl[ctl].wantedPort;
}

bool Array::waitIdle(int timeoutMs) const {
    std::unique_lock<std::mutex> lock(impl_->mu);
    // True once no connection thread is live, false if timeoutMs passes first. Handler threads
    // notify cv when they finish.
    return impl_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return impl_->active == 0; });
}

// --- behaviour -----------------------------------------------------------------------------

void Array::configure(int ctl, const ControllerConfig &config) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // A negative ctl applies to every controller; any other number that names no controller
    // matches none. The whole config is replaced, function flags included.
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->ctl[c].cfg = config;
        }
    }
}

ControllerConfig Array::config(int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // An invalid ctl gives a default-constructed config.
    return impl_->validCtl(ctl) ? impl_->ctl[ctl].cfg : ControllerConfig();
}

void Array::setFunctionFlags(int ctl, std::uint16_t flags, std::uint8_t firstFlags) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->ctl[c].cfg.functionFlags = flags;
            impl_->ctl[c].cfg.firstFlags = firstFlags;
        }
    }
}

void Array::setTimeSource(TimeSource now) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->timeSource = std::move(now);
}

void Array::timeAdvanced() {
    Impl &m = *impl_;
    std::unique_lock<std::mutex> lock(m.mu);
    // Due page changes are applied even when the array is stopped.
    m.applyDueChanges();
    if (!m.running) {
        return;
    }
    for (int c = 0; c < m.count; ++c) {
        m.wake(c);
    }
    // The acceptors open and close the listeners; wait until each shows its state.
    m.cv.wait_for(lock, std::chrono::seconds(2), [&] {
        if (m.stopping.load()) {
            return true;
        }
        for (int c = 0; c < m.count; ++c) {
            if (m.ctl[c].listening == m.offNow(c)) {
                return false;
            }
        }
        return true;
    });
}

void Array::setRestartPlan(int ctl, const RestartPlan &plan) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (impl_->validCtl(ctl)) {
        // Used by restart(c); an invalid ctl is ignored.
        impl_->restartPlans[ctl] = plan;
    }
}

void Array::setOffline(int ctl, bool offline) {
    // Not locked here because setOfflineState takes mu itself. With a negative ctl the controllers
    // are switched and waited for one after another, up to 2 s each.
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->setOfflineState(c, offline, false, 0, true);
        }
    }
}

void Array::goOfflineFor(int ctl, std::uint32_t ms) {
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->setOfflineState(c, true, true, ms, true);
        }
    }
}

void Array::setRebootOfflineMs(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->rebootOfflineMs = ms;
}

void Array::setNotReadyFor(int ctl, std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            // Each call replaces the controller's earlier deadline, taken from now().
            impl_->ctl[c].notReadyUntil = impl_->now() + std::chrono::milliseconds(ms);
        }
    }
}

void Array::setRebootNotReadyMs(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->rebootNotReadyMs = ms;
}

// --- page store ----------------------------------------------------------------------------

void Array::setPage(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                    const Bytes &reply) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // The array-wide entry, used for any controller that has no page of its own under the same
    // key.
    impl_->pages[PageKey{lun, page, subpage}] = reply;
}

void Array::setControllerPage(int ctl, std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                              const Bytes &reply) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->ctl[c].pages[PageKey{lun, page, subpage}] = reply;
        }
    }
}

// No LUN fallback here, unlike findPage. A ctl naming no controller searches only the array-wide
// map.
std::optional<Bytes> Array::page(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                                 int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->applyDueChanges();
    PageKey k{lun, page, subpage};
    if (impl_->validCtl(ctl)) {
        auto o = impl_->ctl[ctl].pages.find(k);
        if (o != impl_->ctl[ctl].pages.end()) {
            return o->second;
        }
    }
    auto a = impl_->pages.find(k);
    if (a != impl_->pages.end()) {
        return a->second;
    }
    return std::nullopt;
}

std::map<std::string, Bytes> Array::storedPages() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->applyDueChanges();
    auto name = [](const PageKey &k) {
        char text[16];
        // Example: LUN 1, page 0x3A, subpage 0 gives "0001-3A-00"; a controller page adds a
        // prefix, as in "ctl0 0001-3A-00".
        std::snprintf(text, sizeof text, "%04X-%02X-%02X", k.lun, k.page, k.subpage);
        return std::string(text);
    };
    std::map<std::string, Bytes> out;
    for (const auto &kv : impl_->pages) {
        out[name(kv.first)] = kv.second;
    }
    for (int c = 0; c < 2; ++c) {
        for (const auto &kv : impl_->ctl[c].pages) {
            out["ctl" + std::to_string(c) + " " + name(kv.first)] = kv.second;
        }
    }
    for (const auto &kv : impl_->vendorPages) {
        std::string key = name(kv.first.first);
        // A vendor page's name is followed by each byte of the second part of its key, in hex.
        for (std::uint8_t q : kv.first.second) {
            char text[4];
            std::snprintf(text, sizeof text, " %02X", q);
            key += text;
        }
        out[key] = kv.second;
    }
    return out;
}

void Array::setVendorPage(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                          const std::array<std::uint8_t, 6> &qualifiers, const Bytes &reply) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // Vendor pages live in their own map: page() does not find them and erasePage() does not
    // remove them, but clearPages() does.
    impl_->vendorPages[impl_->vendorKey(lun, page, subpage, qualifiers)] = reply;
}

std::optional<Bytes> Array::vendorPage(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                                       const std::array<std::uint8_t, 6> &qualifiers) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    auto v = impl_->vendorPages.find(impl_->vendorKey(lun, page, subpage, qualifiers));
    if (v != impl_->vendorPages.end()) {
        return v->second;
    }
    return std::nullopt;
}

void Array::erasePage(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    PageKey k{lun, page, subpage};
    // Pending scheduled changes are not touched, so a change still due can store the key again
    // later.
    impl_->pages.erase(k);
    for (int c = 0; c < 2; ++c) {
        impl_->ctl[c].pages.erase(k);
    }
}

void Array::clearPages() {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->pages.clear();
    impl_->vendorPages.clear();
    // Scheduled page changes are dropped too.
    impl_->dueChanges.clear();
    for (int c = 0; c < 2; ++c) {
        impl_->ctl[c].pages.clear();
    }
}

// --- other commands ------------------------------------------------------------------------

void Array::setDiagnosticHandler(std::uint8_t pageCode, DiagnosticHandler handler) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // An empty handler removes the page's handler.
    if (handler) {
        impl_->diagHandlers[pageCode] = std::move(handler);
    } else {
        impl_->diagHandlers.erase(pageCode);
    }
}

void Array::setDiagnosticResult(std::uint8_t pageCode, const Bytes &reply) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->diagHandlers.erase(pageCode);  // the fixed answer replaces the page's handler
    impl_->diagResults[pageCode] = reply;
}

void Array::setTargetStatus(int ctl, const Bytes &param) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->ctl[c].targetStatus = param;
        }
    }
}

void Array::setPendingSense(int ctl, const Bytes &sense) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->ctl[c].pendingSense = sense;
            // A non-empty sense is padded with zeros or cut to 64 bytes; for example 18 bytes
            // become 64 with 46 zeros. An empty one clears the pending sense.
            if (!sense.empty()) {
                impl_->ctl[c].pendingSense.resize(64, 0);
            }
        }
    }
}

void Array::setStatusSession(int ctl, const Bytes &session32) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->ctl[c].session = session32;
            // Likewise fitted to exactly 32 bytes when not empty; empty clears it.
            if (!session32.empty()) {
                impl_->ctl[c].session.resize(32, 0);
            }
        }
    }
}

// --- faults --------------------------------------------------------------------------------

void Array::inject(int ctl, const Fault &fault, int times) {
    // Zero and any count below kAlways are ignored. Each selected controller gets its own copy
    // with its own count, appended after faults already armed, so those match first.
    if (times == 0 || times < kAlways) {
        return;
    }
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (int c = 0; c < impl_->count; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->ctl[c].faults.push_back(ArmedFault{fault, times});
        }
    }
}

void Array::clearFaults(int ctl) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // Runs over both controller slots whatever the count.
    for (int c = 0; c < 2; ++c) {
        if (ctl < 0 || ctl == c) {
            impl_->ctl[c].faults.clear();
        }
    }
}

std::size_t Array::pendingFaults(int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // Includes kAlways faults and faults still letting occurrences pass.
    return impl_->validCtl(ctl) ? impl_->ctl[ctl].faults.size() : 0;
}

// --- records -------------------------------------------------------------------------------

std::vector<Dialogue> Array::dialogues(int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->validCtl(ctl) ? impl_->ctl[ctl].dialogues : std::vector<Dialogue>();
}

std::vector<Frame> Array::frames(int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->validCtl(ctl) ? impl_->ctl[ctl].frames : std::vector<Frame>();
}

std::size_t Array::connectionCount(int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // The number given to the latest connection, which equals the number of connections accepted
    // since the last clearRecords.
    return impl_->validCtl(ctl) ? impl_->ctl[ctl].connections : 0;
}

std::size_t Array::serialRequestCount(int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->validCtl(ctl) ? impl_->ctl[ctl].serialRequests : 0;
}

std::vector<std::string> Array::violations(int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->validCtl(ctl) ? impl_->ctl[ctl].violations : std::vector<std::string>();
}

void Array::setRecording(bool on) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->recording = on;
}

void Array::clearRecords() {
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (int c = 0; c < 2; ++c) {
        Controller &ct = impl_->ctl[c];
        ct.dialogues.clear();
        ct.frames.clear();
        // The next connection is numbered 1 again.
        ct.connections = 0;
        ct.serialRequests = 0;
        ct.violations.clear();
    }
}

}  // namespace arraysim
