/*
 * Sends a caller-supplied byte block as a diagnostic page and copies whatever reply page comes
 * back into a calloc buffer, handed out through the reply and length pointers. getSendDiag(int)
 * builds a fresh page over a clone of the send bytes on each call, so the caller's block is not
 * the one passed on. paramToStruct sets both out-pointers on every path, clearing them whenever
 * there is nothing to hand over, so a caller can read them after any return.
 */
#include "features/status/GeneralSendRecvDiagConverter.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "core/foundation/Bytes.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "pages/DiagParamXX.h"

GeneralSendRecvDiagConverter::GeneralSendRecvDiagConverter(int pageCode, Bytes *sendBytes,
                                                           char **replyOut, unsigned int *lengthOut)
    : DiagnosticConverter(pageCode), send(sendBytes), reply(replyOut), length(lengthOut) {}

GeneralSendRecvDiagConverter::~GeneralSendRecvDiagConverter() = default;

GeneralSendRecvDiagConverter *GeneralSendRecvDiagConverter::create(int pageCode, Bytes *send,
                                                                   char **reply,
                                                                   unsigned int *length) {
    GeneralSendRecvDiagConverter *conv =
        new (std::nothrow) GeneralSendRecvDiagConverter(pageCode, send, reply, length);
    null_check(conv);
    return conv;
}

DiagParam *GeneralSendRecvDiagConverter::getSendDiag() {
    return nullptr;
}

DiagParam *GeneralSendRecvDiagConverter::getSendDiag(int) {
    if (send == nullptr)
        return nullptr;
    // The clone is held by the unique_ptr only while the page is being built, then released so the
    // copy stays with the page.
    std::unique_ptr<Bytes> copy(send->clone());
    null_check(copy.get());
    DiagParamXX *page = DiagParamXX::createDiagParamXX(copy.get());
    copy.release();
    return page;
}

int GeneralSendRecvDiagConverter::paramToStruct(DiagParam *page) {
    const Bytes *data = page != nullptr ? page->getBytes() : nullptr;
    // A missing page or body clears both outputs but returns 0, while an empty body returns -1.
    if (data == nullptr) {
        if (length != nullptr)
            *length = 0;
        if (reply != nullptr)
            *reply = nullptr;
        apiTraceOut("Not allocate memory");
        return 0;
    }
    const int n = data->getLength();
    if (n <= 0) {
        // Nothing to hand over: no buffer, length 0.
        if (length != nullptr)
            *length = 0;
        if (reply != nullptr)
            *reply = nullptr;
        return -1;
    }
    // The buffer is exactly n bytes with no terminator added, so the reply is binary and its size
    // comes only from length.
    char *buf = static_cast<char *>(std::calloc(static_cast<size_t>(n), 1));
    null_check(buf);
    const int rc = data->getNByte(0, n, buf);
    // A failed copy frees the buffer and clears the outputs, so the caller is never handed a
    // partly filled block.
    if (rc != 0) {
        std::free(buf);
        if (length != nullptr)
            *length = 0;
        if (reply != nullptr)
            *reply = nullptr;
        return rc;
    }
    if (length != nullptr)
        *length = static_cast<unsigned int>(n);
    // With no reply pointer the buffer is freed at once, while length still reports the size.
    if (reply != nullptr)
        *reply = buf;
    else
        std::free(buf);
    return 0;
}
