// The conversion engine: a record declared once (Declare.h) crosses the bridge through
// its generated codec class (bridge/codegen), one call a record each way.
#ifndef BRELMOXJ_KIT_ENGINE_H
#define BRELMOXJ_KIT_ENGINE_H

#include "bridge/kit/Declare.h"

#include "bridge/kit/Alloc.h"

#include <jni.h>

#include <cstdio>

namespace brelmoxj {

// What a Java -> C read left open: a nested object or element that could not be read
// while the record's rule did not return at once. Natives refuse such a record (2817).
// A record array shorter than its C length leaves the slots beyond it as they were
// (zero in a native's buffer), and so does a null element where the rule leaves element
// results unexamined; neither is a gap. Where the rule returns at once, a null element
// ends the read with -1.
struct Reading {
    bool gap = false;
};

// Fills out (rec.size bytes) from obj. Returns 0, -1 (null object or buffer, a null
// nested record or record-array field, or a null element of a record array whose
// record returns element results at once) or 2817 (a field cannot be read, an exception
// pending, an object that lacks a field). Any exception behind a non-zero result is
// cleared.
int readRecord(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading);

// Builds the n records at ins[i] into out[i], one after another, as buildRecord builds
// each (maps, when given, n block maps; into, when given, n objects to build into).
void buildRecords(JNIEnv *env, const Record &rec, std::size_t n, const void *const *ins, BlockMap *maps,
                  jobject *out, const jobject *into = nullptr);

// Reads n objects of rec into outs[i] (each rec.size bytes), one after another:
// results[i] and readings[i] are what readRecord gives for element i.
void readRecords(JNIEnv *env, const Record &rec, std::size_t n, const jobject *objects, void *const *outs,
                 int *results, Reading *readings);

// A new Java object of rec's class from the C record at in (stdout flushed first, as
// every C-to-Java builder does, nested ones included); null when in is null or
// the object or one of its checked fields cannot be made (exception cleared). map,
// when given and the record is large (64 KB and more), is made of the record's bytes
// and handed to the build (see BlockMap). into, when given and an object of rec's own
// class just as its constructor made it (a holder's record), is filled and returned
// instead of a new object.
jobject buildRecord(JNIEnv *env, const Record &rec, const void *in, BlockMap *map = nullptr, jobject into = nullptr);

// While a scope lives on a thread, the builds it holds share their lookups (classes,
// constructors, field IDs found once); a native building an array of records holds one
// around the loop. Nothing is kept once the scope ends.
class BuildScope {
public:
    explicit BuildScope(JNIEnv *env);
    ~BuildScope();
    BuildScope(const BuildScope &) = delete;
    BuildScope &operator=(const BuildScope &) = delete;

private:
    void *own_;
};

} // namespace brelmoxj

// The exported converters of record Rec (C type Rec), one line each:
//   BRELMOXJ_FROM_JAVA(make_Rec, Rec)        int make_Rec(JNIEnv *, jobject, Rec *)
//   BRELMOXJ_TO_JAVA(make_java_Rec, Rec)     jobject make_java_Rec(JNIEnv *, const Rec *)
#define BRELMOXJ_FROM_JAVA(fn, Rec)                                                     \
    extern "C" __attribute__((visibility("default"))) int fn(JNIEnv *env, jobject obj, Rec *out) { \
        ::brelmoxj::Reading reading;                                                    \
        return ::brelmoxj::readRecord(env, ::brelmoxj::DeclOf<Rec>::get(), obj, out, reading); \
    }
#define BRELMOXJ_TO_JAVA(fn, Rec)                                                        \
    extern "C" __attribute__((visibility("default"))) jobject fn(JNIEnv *env, const Rec *in) { \
        return ::brelmoxj::buildRecord(env, ::brelmoxj::DeclOf<Rec>::get(), in);        \
    }

#endif // BRELMOXJ_KIT_ENGINE_H
