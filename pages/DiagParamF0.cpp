/*
 * Builds F0 requests and reads F0 replies through a layout picked once, at construction, from the
 * revision's model type. Only the RE500 type moves the transfer data, from byte 92 to 108. A
 * request starts as an empty base-layout page, and initializeF0 writes the drive address and the
 * drive command in the 16- or 32-byte form. getTransferData builds its view of the reply on the
 * first call and caches it in the object.
 */
#include "pages/DiagParamF0.h"

#include <new>

#include "core/foundation/ModelTable.h"
#include "pages/DiagParamCreate.h"

namespace {

using F = DiagParamF0Field;

// Every model but RE500.
constexpr DiagParamF0Layout baseLayout() {
    DiagParamF0Layout l;
    // Byte 4 shifted down 4 and masked with 7, so 0x35 reads port 3.
    l[F::drivePort] = u8(4).bits(4, 0x07).outsideMasked();
    l[F::driveRow] = u8(4).masked(0x07).outsideMasked();
    l[F::statusByteCode] = u8(16);
    l[F::transferData] = block(92, 1);
    return l;
}
constexpr DiagParamF0Layout kBase = baseLayout();

// RE500: the drive's data starts 16 bytes later.
constexpr DiagParamF0Layout re500Layout() {
    DiagParamF0Layout l = kBase;
    l[F::transferData] = block(108, 1);
    return l;
}
constexpr DiagParamF0Layout kRE500 = re500Layout();

constexpr int kRE500Type = 2;
constexpr int kRE500Form = 2;

// The drive command: INQUIRY with an allocation length of 255.
const unsigned char kInquiry[6] = {0x12, 0x00, 0x00, 0x00, 0xFF, 0x00};

const DiagParamF0Layout &layoutOf(const char *revision) {
    // Any model type other than 2, including an unknown revision, gets the base layout.
    return microToQVType(revision) == kRE500Type ? kRE500 : kBase;
}

}  // namespace

DiagParamF0::DiagParamF0(Bytes *data, const char *revision)
    : LayoutPage(data, revision, layoutOf(revision)) {}

// A request keeps the base layout whatever form is later built into it.
DiagParamF0::DiagParamF0() : LayoutPage(kBase) {}

DiagParamF0 *DiagParamF0::createDiagParamF0(int form, int port, int row) {
    return diagpage::request(new (std::nothrow) DiagParamF0(),
                             [&](DiagParamF0 &p) { p.initializeF0(form, port, row); });
}

DiagParamF0 *DiagParamF0::createDiagParamF0(Bytes *data, const char *revision) {
    return diagpage::received(new (std::nothrow) DiagParamF0(data, revision));
}

int DiagParamF0::initializeF0(int form, int port, int row) {
    // Drops the cached view without deleting it, so later reads cannot return a view of the old
    // data.
    transferData = nullptr;
    if (form == kRE500Form) {
        initialize(0xF0, 32);
        // Port 3, row 9 gives 0x39 here; the 16-byte form keeps 3 bits each, giving 0x31.
        raw->set(4, static_cast<unsigned char>(((port & 0x0F) << 4) | (row & 0x0F)));
        raw->set(6, 1);
        raw->set(7, 0);
        raw->setLong(8, 0x7FFFFFFFu);
        raw->setNByte(22, 6, reinterpret_cast<const char *>(kInquiry));
    } else {
        initialize(0xF0, 16);
        raw->set(4, static_cast<unsigned char>(((port & 0x07) << 4) | (row & 0x07)));
        raw->setNByte(6, 6, reinterpret_cast<const char *>(kInquiry));
    }
    return 0;
}

Bytes *DiagParamF0::getTransferData() {
    if (transferData != nullptr) {
        return transferData;
    }
    const int start = field(F::transferData).offset;
    // Under the base layout a 92-byte reply gives NULL, and a 93-byte reply gives a one-byte view.
    if (bytes().getLength() > start) {
        transferData = bytes().getRange(start, -1);
    }
    return transferData;
}
