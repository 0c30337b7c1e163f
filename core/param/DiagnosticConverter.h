// Base of the converters over send/receive-diagnostic exchanges. The unit's
// diagnostic driver calls setMicro, getSeparateCount, getSendDiag(i) per
// piece, getLUN, then paramToStruct with the (joined) result page.
#ifndef BRELMOX_CORE_PARAM_DIAGNOSTICCONVERTER_H
#define BRELMOX_CORE_PARAM_DIAGNOSTICCONVERTER_H

class DiagParam;

class DiagnosticConverter {
  public:
    explicit DiagnosticConverter(int pageCode);
    DiagnosticConverter(const DiagnosticConverter &) = delete;
    DiagnosticConverter &operator=(const DiagnosticConverter &) = delete;

    // The diagnostic page to send.
    virtual DiagParam *getSendDiag() = 0;
    virtual ~DiagnosticConverter() = default;
    virtual int getLUN();
    // Keeps the revision: 8 characters on QV700 (second character '7' or
    // above), 6 otherwise; the model type comes from it.
    virtual void setMicro(const char *revision);
    // The page to send for piece i: getSendDiag() for every piece.
    virtual DiagParam *getSendDiag(int i);
    // Fills the caller's record from the received page; 0 or a result code.
    virtual int paramToStruct(DiagParam *page) = 0;
    // Number of send/receive pieces. 1.
    virtual int getSeparateCount();

    int getQVType() const { return qvType; }
    int getPageCode() const { return pageCode; }
    const char *getMicroRevision() const { return revision; }

  protected:
    int pageCode;
    int qvType;
    char revision[9];
};

#endif
