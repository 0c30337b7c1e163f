// The file form of graph records: each PerformanceCollectGraph as big-endian
// 32-bit words and IEEE binary64 doubles at the record's own offsets,
// padding zero. A sample file holds controller 0's record, then controller
// 1's. Records are written in the current layout ("3.00") and read in it and
// the two older ones, whose records hold the same parts in the same order
// but fewer of them ("2.00"/"2.01": no vendor-unique parts; "1.00": LUs
// 0-2,047 and nothing after the cache queues).
#ifndef BRELMOX_FEATURES_PERFORMANCE_GRAPHSAMPLECODEC_H
#define BRELMOX_FEATURES_PERFORMANCE_GRAPHSAMPLECODEC_H

#include <cstddef>

#include "brelmox/performance.h"

enum class GraphSampleLayout { kCurrent, kNoVendorUnique, kFirst };

// Bytes of one record in a layout: 383,264, 268,352 and 135,744.
constexpr std::size_t kGraphRecordBytes = 383264;
std::size_t graphRecordBytes(GraphSampleLayout layout);
// The layout of a store version ("3.00", "2.01", "2.00", "1.00"); false for
// any other text.
bool graphSampleLayout(const char *structver, GraphSampleLayout *layout);

// The record in the current layout into out (kGraphRecordBytes bytes).
void encodeGraphRecord(const PerformanceCollectGraph &record, unsigned char *out);
// Two records, controller 0 first, into out (2 x kGraphRecordBytes bytes).
void encodeGraphSample(const PerformanceCollectGraph &ctl0, const PerformanceCollectGraph &ctl1,
                       unsigned char *out);

// A record of the layout from size bytes into out, zeroed first: parts the
// layout lacks, and fields beyond a short input, stay zero. Returns the
// bytes the record takes in the input (at most size).
std::size_t decodeGraphRecord(const unsigned char *in, std::size_t size, GraphSampleLayout layout,
                              PerformanceCollectGraph *out);

#endif  // BRELMOX_FEATURES_PERFORMANCE_GRAPHSAMPLECODEC_H
