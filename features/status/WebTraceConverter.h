// The converters of the web trace. WebTraceConverter reads a trace part of a
// QV600 through page F8 (the common part in one batch exchange of several
// pieces); TraceDataConverter reads a part of a QV700 through page 3E/60.
// Both copy the raw trace data into an area of the caller, never beyond it
// (1394 when the data does not fit).
#ifndef BRELMOX_FEATURES_STATUS_WEBTRACECONVERTER_H
#define BRELMOX_FEATURES_STATUS_WEBTRACECONVERTER_H

#include "brelmox/status.h"
#include "core/param/DiagnosticConverter.h"
#include "core/param/StructConverter.h"

class Unit;

namespace webtrace {

// Trace kinds of the requests: the common part and a controller's part.
constexpr int kCommonKind = 27;
constexpr int kControllerKind = 28;
// Areas of the parts in a WebTrace buffer.
constexpr int kCommonSize = QV_WEBTRACE_COMMON_SIZE;
constexpr int kControllerSize = QV_WEBTRACE_CTL_SIZE;
// Bytes of trace data per F8 piece.
constexpr int kPiece = 32000;

// The area of a part in buffer: the common area for any kind but 28, else the
// area of controller 0 or 1 (any controller but 1 counts as 0).
char *areaOf(WebTrace *buffer, int kind, int controller);
int areaSize(int kind);

// Writes the error line of 1394 and returns 1394.
int pageLengthError();

}  // namespace webtrace

class WebTraceConverter : public DiagnosticConverter {
  public:
    // QV600H: WebTraceConverterQV600H, other QV600 units WebTraceConverterQV600;
    // no class for the other models: MemoryAllocationError. buffer receives
    // the trace data, at most capacity bytes (-1: the area of the kind).
    static WebTraceConverter *create(Unit *unit, int kind, int controller, char *buffer,
                                     int capacity = -1);

    // Piece 0.
    DiagParam *getSendDiag() override;
    // Page F8 asking piece i: acquire area 0, the kind, 32,000 bytes, the
    // controller.
    DiagParam *getSendDiag(int i) override;
    // Copies the reply from byte 16 to its end into the buffer. 0x40000 for
    // no reply or one shorter than its header, 1394 when the data does not
    // fit the buffer.
    int paramToStruct(DiagParam *page) override;

  protected:
    WebTraceConverter(int kind, int controller, char *buffer, int capacity);

    int kind;
    int controller;
    char *buffer;
    int capacity;
};

class WebTraceConverterQV600 : public WebTraceConverter {
  public:
    WebTraceConverterQV600(int kind, int controller, char *buffer, int capacity)
        : WebTraceConverter(kind, controller, buffer, capacity) {}
    // 6 pieces for the common part, else 1.
    int getSeparateCount() override;
};

class WebTraceConverterQV600H : public WebTraceConverterQV600 {
  public:
    WebTraceConverterQV600H(int kind, int controller, char *buffer, int capacity)
        : WebTraceConverterQV600(kind, controller, buffer, capacity) {}
    // 21 pieces for the common part, else 1.
    int getSeparateCount() override;
};

class TraceDataConverter : public SingleStructConverter {
  public:
    // Always TraceDataConverterQV700. buffer is the work buffer of the three
    // parts.
    static TraceDataConverter *create(Unit *unit, int controller, int kind, WebTrace *buffer);

    // Nothing is written.
    int structToParam(ModeParam *page) override;
    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;

  protected:
    TraceDataConverter(int controller, int kind, WebTrace *buffer);

    int controller;
    int kind;
    WebTrace *buffer;
};

class TraceDataConverterQV700 : public TraceDataConverter {
  public:
    TraceDataConverterQV700(int controller, int kind, WebTrace *buffer)
        : TraceDataConverter(controller, kind, buffer) {}
    using TraceDataConverter::paramToStruct;
    // Qualifier 1: 0 for the common part, 1 for a controller's part.
    int getProper_1(int i, unsigned int mode) override;
    // Qualifier 2: the controller.
    int getProper_2(int i, unsigned int mode) override;
    // Copies the page's message data into the part's area: 1394 with "The
    // acquired page length is inaccurate" when the page length is below 32,
    // beyond the received page or beyond the area; 0x40000 for no page.
    int paramToStruct(ModeParam *page) override;
};

#endif
