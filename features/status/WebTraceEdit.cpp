/*
 * Turns the raw web-trace areas of a work buffer into the texts of the caller's WebTrace.
 * editWebTrace picks per model whether the common area is read as a message ring or a message
 * list, and edits both controller areas as lists. All writing goes through TextOut, which adds a
 * line only when that line and the final NUL still fit, so a long trace is cut at a line boundary.
 * Ring headers are read with wordAt, which never reads past the raw area, and validRing checks
 * them before any slot is touched.
 */
#include "features/status/WebTraceEdit.h"

#include <cstdint>
#include <cstring>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/unit/Unit.h"
#include "features/status/WebTraceConverter.h"

using namespace webtrace;

namespace {

constexpr int kListLengthRE500 = 80;
constexpr int kListLength = 128;

// The text being written: whole lines while they fit with the final NUL.
class TextOut {
  public:
    TextOut(char *text, int size) : text_(text), size_(size) {}

    // Appends the line of one message of L bytes; false (nothing written)
    // when it does not fit any more.
    bool line(const char *message, int L) {
        // Counts L bytes, the newline and room for the final NUL: with size 10 and nothing used, a
        // line of 8 fits (8 + 2 = 10) and leaves index 9 for the NUL. The sum is widened so a
        // large L cannot overflow it.
        if (static_cast<long long>(used_) + L + 2 > size_)
            return false;
        const void *nul = std::memchr(message, '\0', static_cast<size_t>(L));
        const int kept =
            nul != nullptr ? static_cast<int>(static_cast<const char *>(nul) - message) : L;
        std::memcpy(text_ + used_, message, static_cast<size_t>(kept));
        std::memset(text_ + used_ + kept, ' ', static_cast<size_t>(L - kept));
        used_ += L;
        text_[used_++] = '\n';
        return true;
    }
    // Ends the text with its NUL and stores its length.
    void finish(int *length) {
        // line keeps used_ below size_, so the NUL lands inside the text; a zero-size text gets no
        // byte.
        if (size_ > 0)
            text_[used_] = '\0';
        *length = used_;
    }

  private:
    char *text_;
    int size_;
    int used_ = 0;
};

bool isBlankMessage(const char *message, int L) {
    for (int k = 0; k < L; ++k) {
        if (message[k] != ' ' && message[k] != '\0')
            return false;
    }
    return true;
}

unsigned int wordAt(const char *raw, int rawSize, int at) {
    if (at + 4 > rawSize)
        return 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(raw + at);
    return static_cast<unsigned int>(p[0]) << 24 | static_cast<unsigned int>(p[1]) << 16 |
           static_cast<unsigned int>(p[2]) << 8 | p[3];
}

bool validRing(const RingHeader &h, int rawSize) {
    if (h.length < 1 || h.length > static_cast<unsigned int>(kMaxMessageLength) || h.slots < 1)
        return false;
    // Computed in 64 bits so that a huge slot count times L cannot wrap around and pass the bound.
    const std::uint64_t end = kRingHeader + static_cast<std::uint64_t>(h.slots) * h.length;
    return end <= static_cast<std::uint64_t>(rawSize) && h.messages <= h.slots &&
           h.start <= h.slots;
}

}  // namespace

void getMsgHeader(const char *raw, int rawSize, unsigned int *start, unsigned int *slots,
                  unsigned int *length, unsigned int *messages) {
    *start = wordAt(raw, rawSize, 0);
    *slots = wordAt(raw, rawSize, 4);
    *length = wordAt(raw, rawSize, 8);
    *messages = wordAt(raw, rawSize, 12);
}

void editMessage(const char *raw, int rawSize, int L, char *text, int textSize, int *length) {
    TextOut out(text, textSize);
    if (L > 0) {
        for (int at = 0; rawSize - at >= L; at += L) {
            if (isBlankMessage(raw + at, L) || !out.line(raw + at, L))
                break;
        }
    }
    out.finish(length);
}

int editMessage2(const char *raw, int rawSize, char *text, int textSize, int *length) {
    TextOut out(text, textSize);
    RingHeader h;
    getMsgHeader(raw, rawSize, &h.start, &h.slots, &h.length, &h.messages);
    // An empty ring ends the text before validation, so its other header words are never checked.
    if (h.messages == 0) {
        out.finish(length);
        return 0;
    }
    if (!validRing(h, rawSize)) {
        out.finish(length);
        return pageLengthError();
    }
    const int L = static_cast<int>(h.length);
    unsigned int s = h.start;
    for (unsigned int m = 0; m < h.messages; ++m) {
        // Steps back before reading: with start 2, slots 4 and 3 messages, the slots read are 1, 0
        // and 3. A start equal to slots begins at the last slot.
        s = s == 0 ? h.slots - 1 : s - 1;
        const std::size_t at = kRingHeader + static_cast<std::size_t>(s) * h.length;
        if (!out.line(raw + at, L))
            break;
    }
    out.finish(length);
    return 0;
}

int editWebTrace(Unit *unit, const WebTrace *work, WebTrace *info) {
    const int type = unit->getQVType();
    const int L = type == QV_TYPE_RE500 ? kListLengthRE500 : kListLength;
    if (type == QV_TYPE_QV700 || unit->isQV600H() || unit->isQV600AT()) {
        const int rc =
            editMessage2(work->common, kCommonSize, info->common, kCommonSize, &info->common_len);
        // A bad ring returns before the controller texts are edited, and QV_GetWebTrace then
        // clears all of info.
        if (rc != 0)
            return rc;
    } else {
        editMessage(work->common, kCommonSize, L, info->common, kCommonSize, &info->common_len);
    }
    editMessage(work->ctl0, kControllerSize, L, info->ctl0, kControllerSize, &info->ctl0_len);
    editMessage(work->ctl1, kControllerSize, L, info->ctl1, kControllerSize, &info->ctl1_len);
    return 0;
}
