// Raw page API: any mode page to and from a binary file or memory, and the
// release of the memory handed out (also by QV_SendRecvDiagonMemory, whose
// caller-defined diagnostic exchange lives in features/status/SendRecvDiagApi.cpp
// beside its converter).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "brelmox/rawpage.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/Log.h"
#include "core/foundation/RegularFile.h"
#include "core/foundation/SysUtil.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

constexpr int kVendorPage = 0x3E;
constexpr int kGroup1Header = 12;
constexpr int kGroup2Header = 16;

// How the controller is chosen: by the library (QV_Initialize) or, in the
// Direct forms, by the caller together with the revision and device type.
struct Target {
    int ctl = -1;
    bool direct = false;
    const char *revision = nullptr;
    int deviceType = 0;
};

int checkCtl(const Target &t) {
    const int low = t.direct ? 0 : -1;
    if (t.ctl < low || t.ctl > 1)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d", t.ctl);
    return 0;
}

// A caller's path: not NULL, not longer than the path helper allows.
int checkPath(const char *path) {
    if (path == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : path = NULL");
    return checkPathText(1, path);
}

// Resolves the unit and chooses its controller.
int openTarget(ApiUnit &unit, const char *name, const Target &t) {
    int rc = unit.open(name, nullptr);
    if (rc != 0)
        return rc;
    if (!t.direct)
        return unit.initialize(t.ctl);
    unit->setMicro(t.revision);
    unit->setDeviceType(t.deviceType);
    if (unit->isValidController(t.ctl) == 0)
        return apiFail(QV_ERR_CONTROLLER_INVALID, "Illegal Controller : ctl = %d", t.ctl);
    return unit->setCurrentController(t.ctl);
}

// Reads the page (no ProperInfo; page 3E with the extension bit and its
// subpage) from the current controller.
std::unique_ptr<ModeParam> readPage(Unit *unit, int page, int subpage, int *rc) {
    *rc = 0;
    const int extBit = page == kVendorPage ? 1 : 0;
    std::unique_ptr<ModeParam> result(
        unit->getSVPUtil()->modeSense(page, 0, extBit, subpage, rc, nullptr));
    if (*rc == 0 && (result == nullptr || result->getBytes() == nullptr))
        *rc = QV_ERR_INTERNAL;
    return result;
}

// Resolves the unit, chooses its controller and reads the page from it.
std::unique_ptr<ModeParam> openAndReadPage(ApiUnit &unit, const char *name, const Target &t,
                                           int page, int subpage, int *rc) {
    *rc = openTarget(unit, name, t);
    if (*rc != 0)
        return nullptr;
    return readPage(unit.get(), page, subpage, rc);
}

// Header in front of the page in a received block.
int headerLength(Unit *unit, int page) {
    return unit->getSVPUtil()->isGroup2(page) ? kGroup2Header : kGroup1Header;
}

// Body length of a received block (never negative).
int bodyLength(const Bytes *block, int header) {
    const int n = block->getLength() - header;
    return n > 0 ? n : 0;
}

bool isRegularFile(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

// Writes the whole block to path (created or truncated). A file that could
// not be written completely is removed when it is a plain file, so no
// half-written page stays behind.
int writeBlock(const char *path, const Bytes *block) {
    FILE *f = std::fopen(path, "wb");
    if (f == nullptr)
        return apiFail(QV_ERR_FILE_OPEN, "File open failed, Filename=%s\n(error=%d:%s)", path,
                       errno, ErrnoText(errno).c_str());
    const size_t n = static_cast<size_t>(block->getLength());
    const bool written = n == 0 || std::fwrite(block->getBytes(), 1, n, f) == n;
    int err = written ? 0 : errno;
    const bool flushed = std::fflush(f) == 0;
    if (written && !flushed)
        err = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && flushed && closed)
        return 0;
    if (written && flushed)
        err = errno;
    if (isRegularFile(path))
        std::remove(path);
    return apiFail(QV_ERR_WRITE, "File write failed, Filename=%s\n(error=%d:%s)", path, err,
                   ErrnoText(err).c_str());
}

// Reads the file at path over the start of the block: at most the block's
// length; a shorter file replaces only its own length of bytes. The block is
// changed only when the whole read succeeded.
int readBlock(const char *path, Bytes *block) {
    // The file is closed on every way out: the buffer can meet exhausted memory.
    std::unique_ptr<FILE, FileCloser> f(fopenRegularFile(path, "rb"));
    if (!f)
        return apiFail(QV_ERR_FILE_OPEN, "File open failed, Filename=%s\n(error=%d:%s)", path,
                       errno, ErrnoText(errno).c_str());
    const size_t cap = static_cast<size_t>(block->getLength());
    std::unique_ptr<unsigned char[]> buf(new unsigned char[cap > 0 ? cap : 1]);
    const size_t got = cap > 0 ? std::fread(buf.get(), 1, cap, f.get()) : 0;
    const bool failed = std::ferror(f.get()) != 0;
    const int err = errno;
    f.reset();
    if (failed)
        return apiFail(QV_ERR_WRITE, "File read failed, Filename=%s\n(error=%d:%s)", path, err,
                       ErrnoText(err).c_str());
    if (got > 0)
        std::memcpy(block->getBytes(), buf.get(), got);
    return 0;
}

// The work of QV_ModeSense and QV_ModeSelect.
int pageFile(const char *name, int page, int subpage, int ctl, const char *path, bool select) {
    Target t;
    t.ctl = ctl;
    int rc = checkCtl(t);
    if (rc == 0)
        rc = checkPath(path);
    if (rc != 0)
        return rc;
    ApiUnit unit;
    std::unique_ptr<ModeParam> p = openAndReadPage(unit, name, t, page, subpage, &rc);
    if (rc != 0)
        return rc;
    if (!select)
        return writeBlock(path, p->getBytes());
    rc = readBlock(path, p->getBytes());
    if (rc != 0)
        return rc;
    return unit->getSVPUtil()->modeSelect(p.get(), 0);
}

// The work of QV_ModeSenseonMemory and its Direct form.
int senseMemory(const char *name, int page, int subpage, const Target &t, char **buf, int *size) {
    int rc = checkCtl(t);
    if (rc != 0)
        return rc;
    if (buf == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : buf = NULL");
    if (size == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : size = NULL");
    ApiUnit unit;
    std::unique_ptr<ModeParam> p = openAndReadPage(unit, name, t, page, subpage, &rc);
    if (rc != 0)
        return rc;
    const Bytes *block = p->getBytes();
    const int header = headerLength(unit.get(), page);
    const int n = bodyLength(block, header);
    char *out = static_cast<char *>(std::malloc(n > 0 ? static_cast<size_t>(n) : 1));
    null_check(out);
    if (n > 0)
        std::memcpy(out, block->getBytes() + header, static_cast<size_t>(n));
    *buf = out;
    *size = n;
    return 0;
}

// The work of QV_ModeSelectonMemory and its Direct form.
int selectMemory(const char *name, int page, int subpage, const Target &t, const char *buf,
                 int size) {
    int rc = checkCtl(t);
    if (rc != 0)
        return rc;
    if (buf == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : buf = NULL");
    if (size < 0)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : size = %d", size);
    ApiUnit unit;
    std::unique_ptr<ModeParam> p = openAndReadPage(unit, name, t, page, subpage, &rc);
    if (rc != 0)
        return rc;
    Bytes *block = p->getBytes();
    const int header = headerLength(unit.get(), page);
    const int body = bodyLength(block, header);
    if (size > body)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : buf size over = %d/%d byte",
                       size, body);
    if (size > 0)
        std::memcpy(block->getBytes() + header, buf, static_cast<size_t>(size));
    return unit->getSVPUtil()->modeSelect(p.get(), 0);
}

Target directTarget(int ctl, const char *revision, int deviceType) {
    Target t;
    t.ctl = ctl;
    t.direct = true;
    t.revision = revision;
    t.deviceType = deviceType;
    return t;
}

Target chosenTarget(int ctl) {
    Target t;
    t.ctl = ctl;
    return t;
}

}  // namespace

int QV_ModeSense(const char *name, int page, int subpage, int ctl, const char *path) {
    return apiCall("QV_ModeSense",
                   {apiWord(name), apiWord(page), apiWord(subpage), apiWord(ctl), apiWord(path)},
                   [&] { return pageFile(name, page, subpage, ctl, path, false); });
}

int QV_ModeSelect(const char *name, int page, int subpage, int ctl, const char *path) {
    return apiCall("QV_ModeSelect",
                   {apiWord(name), apiWord(page), apiWord(subpage), apiWord(ctl), apiWord(path)},
                   [&] { return pageFile(name, page, subpage, ctl, path, true); });
}

int QV_ModeSenseonMemory(const char *name, int page, int subpage, int ctl, char **buf, int *size) {
    return apiCall(
        "QV_ModeSenseonMemory",
        {apiWord(name), apiWord(page), apiWord(subpage), apiWord(ctl), apiWord(buf), apiWord(size)},
        [&] { return senseMemory(name, page, subpage, chosenTarget(ctl), buf, size); });
}

int QV_ModeSenseonMemoryDirect(const char *name, int page, int subpage, int ctl,
                               const char *revision, int deviceType, char **buf, int *size) {
    return apiCall("QV_ModeSenseonMemoryDirect",
                   {apiWord(name), apiWord(page), apiWord(subpage), apiWord(ctl), apiWord(revision),
                    apiWord(deviceType), apiWord(buf), apiWord(size)},
                   [&] {
                       return senseMemory(name, page, subpage,
                                          directTarget(ctl, revision, deviceType), buf, size);
                   });
}

int QV_ModeSelectonMemory(const char *name, int page, int subpage, int ctl, const char *buf,
                          int size) {
    return apiCall(
        "QV_ModeSelectonMemory",
        {apiWord(name), apiWord(page), apiWord(subpage), apiWord(ctl), apiWord(buf), apiWord(size)},
        [&] { return selectMemory(name, page, subpage, chosenTarget(ctl), buf, size); });
}

int QV_ModeSelectonMemoryDirect(const char *name, int page, int subpage, int ctl,
                                const char *revision, int deviceType, const char *buf, int size) {
    return apiCall("QV_ModeSelectonMemoryDirect",
                   {apiWord(name), apiWord(page), apiWord(subpage), apiWord(ctl), apiWord(revision),
                    apiWord(deviceType), apiWord(buf), apiWord(size)},
                   [&] {
                       return selectMemory(name, page, subpage,
                                           directTarget(ctl, revision, deviceType), buf, size);
                   });
}

int QV_FreeMemory(char *buf) {
    return apiCall("QV_FreeMemory", {apiWord(buf)}, [&] {
        if (buf == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : buf = NULL");
        std::free(buf);
        return 0;
    });
}
