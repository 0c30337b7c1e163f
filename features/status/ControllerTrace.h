// The steps of the controller trace functions (QV_CreateTraceFile,
// QV_CreateTraceFile2), for the functions and their tests. Each writes the
// caller's file through the safe-output protocol: a failure leaves the file
// that was there before (or none).
#ifndef BRELMOX_FEATURES_STATUS_CONTROLLERTRACE_H
#define BRELMOX_FEATURES_STATUS_CONTROLLERTRACE_H

#include <cstdint>

class Unit;

namespace controllertrace {

// Trace kinds that pause between pieces over LAN.
constexpr int kPausingKindA = 254;
constexpr int kPausingKindB = 255;
// Largest piece of the trace area, and the read buffer (a piece and one).
constexpr std::uint32_t kAreaPiece = 0x7F00;
constexpr int kAreaBuffer = 0x7F00 + 1;

}  // namespace controllertrace

// The body of QV_CreateTraceFile: resolves the unit (RE500 only: 279 for the
// later models), selects a controller and runs writeTraceDump.
int createTraceFile(const char *unitName, int acquireArea, int traceKind, int controller,
                    const char *path);
// The F8 piece loop into path: the data of every reply, in order. 260, 265,
// 0x40000 (a short reply, or more than 65,536 pieces) or a transfer code.
int writeTraceDump(Unit *unit, int acquireArea, int traceKind, int controller, const char *path);
// One F3 exchange; with areaSelect 0 the trace area's address and length
// from it, otherwise both 0. 0x40000 for a reply that is no F3 page.
int getTraceAreaInfo(Unit *unit, int areaSelect, std::uint32_t *address, std::uint32_t *length);
// Reads length bytes of controller memory from address in F2 pieces of at
// most 32,512 bytes (each asking one byte more) into path. 0x40000 for a
// reply shorter than its piece or an area of more than 65,536 pieces.
int writeTraceArea(Unit *unit, std::uint32_t address, std::uint32_t length, const char *path);

#endif
