/*
 * Serial-line Stream. createUnixRS232C stores the device path. open sets the line to raw mode and
 * keeps the descriptor, which write0 and read0 pass straight to write and read. close releases it.
 * open must succeed before write0 or read0 use fd.
 */
#include "core/protocol/UnixRS232C.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "core/foundation/ThreadLock.h"

UnixRS232C::UnixRS232C() {
    path[0] = '\0';
}

UnixRS232C::~UnixRS232C() {}

UnixRS232C *UnixRS232C::createUnixRS232C(const char *device) {
    UnixRS232C *s = new (std::nothrow) UnixRS232C();
    null_check(s);
    if (device != nullptr) {
        strncpy(s->path, device, kPathSize);
    }
    // strncpy leaves path unterminated when the device has 80 or more characters, hence this
    // terminator; a null device keeps the empty path set by the constructor.
    s->path[kPathSize - 1] = '\0';
    return s;
}

int UnixRS232C::write0(const char *buf, int n) {
    return static_cast<int>(::write(fd, buf, static_cast<size_t>(n)));
}

int UnixRS232C::read0(char *buf, int n) {
    return static_cast<int>(::read(fd, buf, static_cast<size_t>(n)));
}

int UnixRS232C::open() {
    // O_NOCTTY: the line must never become the controlling terminal of the host.
    int d = ::open(path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (d < 0) {
        return -1;
    }
    struct termios tio;
    if (tcgetattr(d, &tio) != 0) {
        ::close(d);
        return -1;
    }
    // Zero local flags turn off canonical input, echo and signal characters, so bytes arrive
    // unchanged.
    tio.c_lflag = 0;
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_iflag &=
        ~static_cast<tcflag_t>(BRKINT | PARMRK | INPCK | ISTRIP | INLCR | ICRNL | IUCLC | IXANY);
    tio.c_iflag |= IGNBRK;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD);
    tio.c_cflag |= CREAD | HUPCL | CLOCAL | CS8;
    cfsetospeed(&tio, B9600);
    cfsetispeed(&tio, B9600);
    // VMIN and VTIME act only while the descriptor blocks: a read then waits for at least one
    // byte. Under O_NONBLOCK a read returns at once.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 1;
    if (tcsetattr(d, TCSANOW, &tio) != 0) {
        ::close(d);
        return -1;
    }
    fd = d;
    nonBlocking = true;  // opened with O_NONBLOCK
    lastWasRead = false;
    return 0;
}

int UnixRS232C::close() {
    if (fd == 0) {
        fd = -1;
        return -1;
    }
    int r = ::close(fd);
    fd = -1;
    return r;
}
