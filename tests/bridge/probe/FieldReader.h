// The tests' reference read of a Java record: field by field through JNI, as the Parts
// describe the Java-to-C builders (every field looked up by name and signature on the
// object's own class), kept apart from the library so the generated codec's reader can
// be compared with it, regular and irregular objects alike.
#ifndef BRELMOXJ_TESTS_FIELDREADER_H
#define BRELMOXJ_TESTS_FIELDREADER_H

#include "bridge/kit/Engine.h"

namespace brelmoxj::reference {

// What readRecord gives for obj: 0, -1 or 2817, and the gap in reading.
int readFields(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading);

} // namespace brelmoxj::reference

#endif // BRELMOXJ_TESTS_FIELDREADER_H
