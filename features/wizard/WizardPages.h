// What the wizard sub-converters share: the page objects they take (each of
// the class its model lays the page out with, a page of another class is not
// touched), the bit and text steps they write through, and the RE500
// controller page, which in 128-LU mode arrives as a 3E/29-family page.
//
// Byte positions count from the page body's first byte (the page code).
#ifndef BRELMOX_FEATURES_WIZARD_WIZARDPAGES_H
#define BRELMOX_FEATURES_WIZARD_WIZARDPAGES_H

#include <cstddef>
#include <memory>
#include <typeinfo>

#include "core/param/ModeParam.h"
#include "pages/ModeParam3E04.h"

namespace wizard {

// The page array the aggregate hands over: the common page, the controller-0
// page and, on a dual-controller unit, the controller-1 page.
constexpr int kCommonPage = 0;
constexpr int kController0Page = 1;
// The controller page of a per-controller sub-converter, and the common page
// of the port-type sub-converters, which take their controller page second.
constexpr int kControllerPage = 0;
constexpr int kPortTypeControllerPage = 1;

// A host port's block on the controller pages of VU350 to RE500: 1,056 bytes
// from 24 + 1056p, its configuration byte first (bit 3: a transfer rate is
// set; bit 4: ROM response mode; bits 6-5: save-data pointer).
constexpr int kPortBlock = 1056;
constexpr int kPortBlockStart = 24;
inline int portConfigByte(int p) {
    return kPortBlockStart + kPortBlock * p;
}

// RE500 controller pages hold two port blocks.
constexpr int kRE500Ports = 2;

// Body byte pos of the page; -1 outside.
int bodyByte(const ModeParam &page, int pos);
// True when the body byte lies inside and any bit of mask is set in it.
bool bodyBits(const ModeParam &page, int pos, int mask);
// Body byte pos := (byte AND NOT mask) OR (v AND mask); 0, or -1 outside.
int setBodyBits(ModeParam &page, int pos, int mask, int v);
// The big-endian 32-bit word at pos := (word AND NOT mask) OR (v AND mask);
// 0, or -1 outside.
int setBodyWordBits(ModeParam &page, int pos, unsigned int mask, unsigned int v);
// Sets (on) or clears the bits of mask in body byte pos; 0, or -1 outside.
int setBodyFlag(ModeParam &page, int pos, int mask, bool on);
// The value of a field under mask, a field outside the page (-1) kept as -1.
int maskedValue(int v, int mask);

// The host-connection mode of a port-option byte: its highest bit of 0x80,
// 0x40, 0x20, 0x10, 0x08 gives 16, 24, 4, 2, 1; none 0; -1 (outside) -1.
int connectionModeOf(int bits);
// The port-option bits of a mode code (0, 16, 24, 4, 2, 1); -1 for another code.
int connectionBitsOf(int mode);

// True when the first n bytes of text, up to a NUL, hold a control character
// (below 0x20, or 0x7F): such a text would break the line-based
// system-parameter list it is exported to.
bool hasControlCharacter(const char *text, std::size_t n);
template <std::size_t N>
bool hasControlCharacter(const char (&text)[N]) {
    return hasControlCharacter(text, N);
}

// The RE500 controller layout over a controller page: the page itself when it
// is a ModeParam3E04RE500, or a ModeParam3E04RE500 over the body of a 3E/29
// page (subpages 29, 2A, 2C, 2D of the 128-LU mode), whose controller fields
// lie where that page has none of its own. The view borrows the page's data
// and releases it when it goes; the page keeps its own class, so its
// checksum is set as for every page before it is written.
class RE500ControllerPage {
  public:
    explicit RE500ControllerPage(ParamPG *page);
    ~RE500ControllerPage();
    RE500ControllerPage(const RE500ControllerPage &) = delete;
    RE500ControllerPage &operator=(const RE500ControllerPage &) = delete;

    // nullptr when the page is absent or of another class.
    ModeParam3E04RE500 *get() const { return page_; }

  private:
    ModeParam3E04RE500 *page_ = nullptr;
    std::unique_ptr<ModeParam3E04RE500> view_;
};

}  // namespace wizard

#endif
