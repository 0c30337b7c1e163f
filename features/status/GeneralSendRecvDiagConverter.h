// One caller-defined SEND DIAGNOSTIC / RECEIVE DIAGNOSTIC RESULTS exchange:
// the caller's page goes out as it is and the whole reply (header included)
// comes back in a new malloc buffer that the caller releases with free
// (QV_FreeMemory).
#ifndef BRELMOX_FEATURES_STATUS_GENERALSENDRECVDIAGCONVERTER_H
#define BRELMOX_FEATURES_STATUS_GENERALSENDRECVDIAGCONVERTER_H

#include "core/param/DiagnosticConverter.h"

class Bytes;

class GeneralSendRecvDiagConverter : public DiagnosticConverter {
  public:
    // A new converter (the caller deletes it); MemoryAllocationError when it
    // cannot be allocated. send stays the caller's and must outlive the
    // converter; reply and length receive the reply buffer and its length.
    static GeneralSendRecvDiagConverter *create(int pageCode, Bytes *send, char **reply,
                                                unsigned int *length);
    ~GeneralSendRecvDiagConverter() override;

    // No page of its own: the exchange asks for it by piece.
    DiagParam *getSendDiag() override;
    // A new page over a copy of the send bytes for each call: the transfer
    // consumes (deletes) the page it is given, never the caller's bytes.
    // Null when there are no send bytes.
    DiagParam *getSendDiag(int i) override;
    // Hands the reply to the caller: the whole block in a new malloc buffer
    // and its length; no reply gives a null buffer and length 0. 0, or -1 for
    // an empty reply (nothing allocated then).
    int paramToStruct(DiagParam *page) override;

  private:
    GeneralSendRecvDiagConverter(int pageCode, Bytes *send, char **reply, unsigned int *length);

    Bytes *send;  // the caller's
    char **reply;
    unsigned int *length;
};

#endif
