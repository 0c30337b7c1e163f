// Internal limits of the trace-file formatter (the exported C entry points
// are declared in brelmox/status.h).
#ifndef BRELMOX_FEATURES_STATUS_TRACEFILEFORMATTER_H
#define BRELMOX_FEATURES_STATUS_TRACEFILEFORMATTER_H

namespace tracefmt {

// Byte orders of a trace dump: little-endian data from offset 0, or the
// big-endian data behind the "ZI400TRACE" marker.
constexpr int kLittleEndian = 1;
constexpr int kBigEndian = 2;

// Largest entry the formatter reads (its entry buffer).
constexpr int kEntryBufferSize = 266;
// The text of one entry (or one table line group), NUL included.
constexpr int kTextSize = 800;
// Trace kinds 1-13; 12 is the table dump, every other kind a ring of entries.
constexpr int kFirstKind = 1;
constexpr int kLastKind = 13;
constexpr int kTableKind = 12;

// The smallest entry whose text for kind (1-13) in format (1 or 2) reads
// only bytes of the entry: one past the highest entry byte that layout
// prints. -1 for a kind or format outside those ranges.
int displayedBytes(int format, int kind);

}  // namespace tracefmt

#endif
