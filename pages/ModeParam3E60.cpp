/*
 * Builds the read-only message-trace page. The layout size equals the message data offset, so a
 * reply holding only the first 32 bytes is accepted. The message field is declared one byte wide
 * and is widened on each read to pageLength - 32.
 */
#include "pages/ModeParam3E60.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E60Field;

constexpr ModeParam3E60Layout qv700Layout() {
    ModeParam3E60Layout l;
    l.size = ModeParam3E60::kMessageDataAt;
    l[F::pageLength] = u32(4);
    // Width 1 is only a placeholder; getMessageData sets the real width before reading.
    l[F::messageData] = block(ModeParam3E60::kMessageDataAt, 1);  // its length: pageLength
    return l;
}
constexpr ModeParam3E60Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E60 *ModeParam3E60::createModeParam3E60(Bytes *data, const char *revision, Unit *unit) {
    return completePage(ModeParam3E60QV700::createModeParam3E60QV700(data, revision, unit));
}

int ModeParam3E60::getMessageLength() const {
    const int length = getPageLength();
    // Page length 100 gives 68 bytes of data; 20, or -1 from a short body, gives -1.
    return length < kMessageDataAt ? -1 : length - kMessageDataAt;
}

int ModeParam3E60::getMessageData(char *buf, int capacity) const {
    const int n = getMessageLength();
    // All checks run before buf is touched, so a failed call copies nothing.
    if (n < 0 || n > capacity || (n > 0 && buf == nullptr)) {
        return -1;
    }
    PageField f = field(F::messageData);
    if (n == 0) {
        // Nothing to copy; the data still has to end inside the body.
        return f.at() <= bytes().getLength() ? 0 : -1;
    }
    // With n = 68 this copies body offsets 32 to 99; readBlock decides whether they lie in the
    // body.
    f.width = n;
    return readBlock(bytes(), f, buf);
}

ModeParam3E60QV700::ModeParam3E60QV700(Bytes *data, const char *revision)
    : ModeParam3E60(data, revision, kQV700) {}

ModeParam3E60QV700 *ModeParam3E60QV700::createModeParam3E60QV700(Bytes *data, const char *revision,
                                                                 Unit *) {
    // Unlike the other creators there is no null_check here; a null result goes straight to
    // completePage through createModeParam3E60.
    return new (std::nothrow) ModeParam3E60QV700(data, revision);
}
