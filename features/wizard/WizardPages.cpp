/*
 * Byte and bit steps over a mode page's body, the two-way mapping between host-connection mode
 * codes and port-option bits, a control-character test for texts, and the adapter that gives an
 * RE500 controller page one class. Every body step goes through getBody() and returns -1 when the
 * page has no body, so callers can tell a field outside the page from a clear one. The adapter
 * either points at a ModeParam3E04RE500 page as it is, or builds and owns a ModeParam3E04RE500
 * over a 3E/29 page's data.
 */
#include "features/wizard/WizardPages.h"

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "pages/ModeParam3E29.h"

namespace wizard {

namespace {

// Host-connection modes and their port-option bits, highest bit first.
struct ModeBit {
    int mode;
    int bit;
};
// The order sets priority: connectionModeOf takes the first listed bit it finds, so a byte of 0x88
// (0x80 and 0x08 set) gives mode 16, not 1.
constexpr ModeBit kModeBits[] = {{16, 0x80}, {24, 0x40}, {4, 0x20}, {2, 0x10}, {1, 0x08}};

}  // namespace

int bodyByte(const ModeParam &page, int pos) {
    const Bytes *body = page.getBody();
    return body == nullptr ? -1 : body->get(pos);
}

bool bodyBits(const ModeParam &page, int pos, int mask) {
    const int v = bodyByte(page, pos);
    // The v >= 0 test keeps a byte outside the page (-1) from reading as set, since -1 AND any
    // nonzero mask is nonzero.
    return v >= 0 && (v & mask) != 0;
}

int setBodyBits(ModeParam &page, int pos, int mask, int v) {
    Bytes *body = page.getBody();
    return body == nullptr ? -1 : body->setMaskByte(pos, mask, v);
}

int setBodyWordBits(ModeParam &page, int pos, unsigned int mask, unsigned int v) {
    Bytes *body = page.getBody();
    return body == nullptr ? -1
                           : body->setMaskLong(pos, static_cast<int>(mask), static_cast<int>(v));
}

int setBodyFlag(ModeParam &page, int pos, int mask, bool on) {
    return setBodyBits(page, pos, mask, on ? mask : 0);
}

int maskedValue(int v, int mask) {
    return v < 0 ? -1 : (v & mask);
}

int connectionModeOf(int bits) {
    if (bits < 0) {
        return -1;
    }
    for (const ModeBit &m : kModeBits) {
        if ((bits & m.bit) != 0) {
            return m.mode;
        }
    }
    // A byte in range with none of the five bits set, e.g. 0x07, gives mode 0.
    return 0;
}

int connectionBitsOf(int mode) {
    if (mode == 0) {
        return 0;
    }
    for (const ModeBit &m : kModeBits) {
        if (m.mode == mode) {
            return m.bit;
        }
    }
    return -1;
}

bool hasControlCharacter(const char *text, std::size_t n) {
    // The loop stops at the first NUL, so bytes after the text's end in a fixed array are not
    // checked; a null text gives false.
    for (std::size_t i = 0; text != nullptr && i < n && text[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

RE500ControllerPage::RE500ControllerPage(ParamPG *page) {
    if (page == nullptr) {
        return;
    }
    ParamPG &p = *page;
    // typeid compares the exact dynamic class, so a subclass of ModeParam3E04RE500 is not taken
    // here, also fails the 3E/29 test and leaves page_ null.
    if (typeid(p) == typeid(ModeParam3E04RE500)) {
        page_ = static_cast<ModeParam3E04RE500 *>(page);
        return;
    }
    if (typeid(p) != typeid(ModeParam3E29) || page->getBytes() == nullptr) {
        return;
    }
    const Bytes *data = page->getBytes();
    // The view owns only its Bytes object, never the page's memory.
    Bytes *borrowed = Bytes::createBytes(data->getBytes(), data->getLength(), false);
    null_check(borrowed);
    view_.reset(new (std::nothrow) ModeParam3E04RE500(borrowed, page->getMicroRevision()));
    // The view never took borrowed when it was not built, so it is freed here before null_check
    // reports the failed allocation.
    if (!view_) {
        delete borrowed;
        null_check(nullptr);
    }
    view_->initialize();
    // page_ points into view_, so a pointer from get() is good only while this object lives.
    page_ = view_.get();
}

RE500ControllerPage::~RE500ControllerPage() = default;

}  // namespace wizard
