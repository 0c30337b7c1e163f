// Serial-line controllers: a pseudo-terminal whose slave side is the unit's device path.
// The simulator serves the master side: 0x51 line open/close requests and SVP dialogues.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "sim/SimInternal.h"

namespace arraysim {

// Reads host frames from the pseudo-terminal master until the array stops. The wait of 1<<30 ms
// means that in practice only a stop or a read result ends a wait. Any result other than kOk or
// kStopped pauses 20 ms and reads again, so a line with no host attached keeps being polled.
void Array::Impl::serveSerial(int c) {
    Controller &ct = ctl[c];
    Channel ch(ct.ptyMaster, stopPipe[0], false);
    // Connection number 0 and serial=true, so violations from this line carry the "serial: "
    // prefix.
    Session session(*this, c, ch, 0, true);
    for (;;) {
        Frame f;
        Channel::Result r = session.readHostFrame(&f, 1 << 30);
        if (r == Channel::kStopped) {
            return;
        }
        if (r != Channel::kOk) {
            if (!ch.sleepMs(20)) {
                return;
            }
            continue;
        }
        if (f.code == 0x51) {
            // An empty parameter is not flushed; only a first parameter byte of 1 flushes, and a
            // request with 2 is answered without flushing.
            if (f.param().size() >= 1 && f.param()[0] == 1) {
                // A new line session: drop answers a previous host never read.
                ::tcflush(ct.ptySlave, TCIFLUSH);
            }
            session.answerLineRequest(f);
        } else if (f.code == 0x91 || f.code == 0x41) {
            // Close, Silent, Reset and Normal ends all return to waiting for the next frame on the
            // same line; only Stopped leaves the thread.
            if (session.run(f) == Session::End::Stopped) {
                return;
            }
        } else {
            session.recordHostFrame(f, false);
            session.violation("unexpected frame on the line: " +
                              toHex(Bytes(f.raw.begin(), f.raw.begin() + 4)));
            ::tcflush(ct.ptySlave, TCOFLUSH);
        }
    }
}

// Idempotent: a controller whose master is already open gets its existing path back. An invalid
// controller or any failed step returns an empty string, closing the master it opened. The whole
// setup runs under the lock.
std::string Array::openSerial(int ctl) {
    Impl &m = *impl_;
    std::lock_guard<std::mutex> lock(m.mu);
    if (!m.validCtl(ctl)) {
        return std::string();
    }
    Controller &ct = m.ctl[ctl];
    if (ct.ptyMaster >= 0) {
        return ct.slavePath;
    }
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        return std::string();
    }
    char name[128];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return std::string();
    }
    // The simulator keeps its own slave descriptor open, so the master never sees a hang-up
    // between host sessions.
    int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (slave < 0) {
        ::close(master);
        return std::string();
    }
    struct termios t;
    // Raw mode passes bytes unchanged; if the attributes cannot be read, the line keeps its
    // default modes.
    if (::tcgetattr(slave, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
    }
    int fl = ::fcntl(master, F_GETFL, 0);
    ::fcntl(master, F_SETFL, fl | O_NONBLOCK);
    ct.ptyMaster = master;
    ct.ptySlave = slave;
    ct.slavePath = name;
    // The serving thread starts here only while the array runs and no thread exists yet; the
    // lambda holds m by reference and ctl by value.
    if (m.running && !ct.serialThread.joinable()) {
        ct.serialThread = std::thread([&m, ctl] { m.serveSerial(ctl); });
    }
    return ct.slavePath;
}

std::string Array::serialPath(int ctl) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // Empty until openSerial succeeds, and for an invalid controller.
    return impl_->validCtl(ctl) ? impl_->ctl[ctl].slavePath : std::string();
}

}  // namespace arraysim
