// Raw diagnostic API: QV_SendRecvDiagonMemory sends a caller-defined diagnostic
// page to a controller and hands the whole reply back in memory (released with
// QV_FreeMemory, in setup/RawPageApi.cpp).
#include <cstdlib>
#include <cstring>
#include <memory>

#include "brelmox/rawpage.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/status/GeneralSendRecvDiagConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The SEND DIAGNOSTIC CDB carries a 16-bit parameter list length.
constexpr unsigned int kMaxDiagSend = 0xFFFF;

}  // namespace

int QV_SendRecvDiagonMemory(const char *name, int ctl, const char *send, unsigned int sendSize,
                            char **recv, unsigned int *recvSize) {
    return apiCall(
        "QV_SendRecvDiagonMemory",
        {apiWord(name), apiWord(ctl), apiWord(send), apiWord(sendSize), apiWord(recv),
         apiWord(recvSize)},
        [&] {
            if (ctl < -1 || ctl > 1)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d", ctl);
            if (send == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : send_buf = NULL");
            if (sendSize == 0 || sendSize > kMaxDiagSend)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : send_size = %u",
                               sendSize);
            if (recv == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : recv_buf = NULL");
            if (recvSize == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : recv_size = NULL");
            *recv = nullptr;
            *recvSize = 0;

            ApiUnit unit;
            int rc = unit.open(name, nullptr);
            if (rc != 0)
                return rc;
            if (unit->getQVType() <= QV_TYPE_RE500)
                return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                               unit->getQVType());
            rc = unit.initialize(ctl);
            if (rc != 0)
                return rc;

            // The send bytes belong to this function alone: the converter
            // borrows them and hands each transfer a page over a copy of
            // its own, so they are released here, once.
            std::unique_ptr<Bytes> data(Bytes::createBytes(static_cast<int>(sendSize)));
            null_check(data.get());
            std::memcpy(data->getBytes(), send, sendSize);
            std::unique_ptr<GeneralSendRecvDiagConverter> conv(GeneralSendRecvDiagConverter::create(
                static_cast<unsigned char>(send[0]), data.get(), recv, recvSize));
            rc = unit->diagnostic(conv.get(), ctl);
            if (rc != 0 && *recv != nullptr) {
                // Nothing is handed out on failure.
                std::free(*recv);
                *recv = nullptr;
                *recvSize = 0;
            }
            return rc;
        });
}
