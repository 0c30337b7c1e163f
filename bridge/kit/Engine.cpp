#include "bridge/kit/Engine.h"

#include "bridge/kit/Access.h"
#include "bridge/kit/Alloc.h"
#include "bridge/kit/Helpers.h"
#include "bridge/kit/Text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <stdio_ext.h>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

namespace brelmoxj {

namespace {

// Extent of dimension level of an array field (declarations have at most three).
std::uint32_t extentAt(const Field &f, unsigned level) { return level < 3 ? f.dims[level] : 0; }

// Bytes from one element of dimension level to the next.
std::size_t strideAt(const Field &f, unsigned level) {
    std::size_t stride = f.elemSize;
    for (unsigned k = level + 1; k < f.rank && k < 3; ++k) stride *= f.dims[k];
    return stride;
}

// ---- Java -> C -------------------------------------------------------------------

// What one read (a call's outermost readRecord and the records it reads) looks up once
// per record declaration: the record's class and its field IDs, each at its first
// use. The thousands of elements of a snapshot's record arrays thus share one lookup
// of their fields instead of one an element. An object that is not an instance of its
// record's class (another class of the same name, or an object read as another
// record's fields) looks its fields up itself. Nothing is kept after the read.
//
// Whether an object is an instance of its record's class is asked once a record array
// (its elements are instances of the array's component class) and once a nested
// field (its values are instances of the field's type), not once an object.
struct ReadLookup {
    const Record *rec;
    jclass cls; // a global reference while the read lasts; null: not found
    std::vector<jfieldID> ids;
    // Per field of a nested record: -1 not yet asked; 1 when the field's type is the
    // nested record's class or derives from it.
    std::vector<signed char> nestedOfClass;
    jclass arrayCls = nullptr; // the class of one-level arrays of cls, found at first use
    bool arrayTried = false;
};

struct ReadLookups {
    JNIEnv *env;
    // A read meets few declarations: searched in order; a deque keeps each entry in
    // place while the reads nested in its record add theirs.
    std::deque<ReadLookup> byRecord;
    explicit ReadLookups(JNIEnv *e) : env(e) {}
    ReadLookups(const ReadLookups &) = delete;
    ReadLookups &operator=(const ReadLookups &) = delete;
    ~ReadLookups() {
        for (ReadLookup &l : byRecord) {
            if (l.cls) env->DeleteGlobalRef(l.cls);
            if (l.arrayCls) env->DeleteGlobalRef(l.arrayCls);
        }
    }
};

thread_local ReadLookups *currentRead = nullptr;

// The lookup of rec in the current read (its class found at the first use), or null
// when none can be kept.
ReadLookup *readLookupOf(JNIEnv *env, const Record &rec) {
    if (!currentRead) return nullptr;
    for (ReadLookup &l : currentRead->byRecord)
        if (l.rec == &rec) return &l;
    jclass global = nullptr;
    {
        Local<jclass> found(env, env->FindClass(rec.cls));
        if (!found) env->ExceptionClear(); // each object is then read through its own class
        else global = static_cast<jclass>(env->NewGlobalRef(found.get()));
    }
    try {
        currentRead->byRecord.push_back(ReadLookup{&rec, global, std::vector<jfieldID>(rec.count, nullptr),
                                                   std::vector<signed char>(rec.count, -1)});
    } catch (const std::bad_alloc &) {
        if (global) env->DeleteGlobalRef(global);
        return nullptr;
    }
    return &currentRead->byRecord.back();
}

// True when every element of the one-level Java array holds an instance of rec's
// class (the array is one of that class or of a class deriving from it).
bool elementsOfClass(JNIEnv *env, const Record &rec, jobjectArray array) {
    ReadLookup *l = readLookupOf(env, rec);
    if (!l || !l->cls) return false;
    if (!l->arrayTried) {
        l->arrayTried = true;
        Local<jclass> found(env, env->FindClass(rec.arraySig));
        if (!found) env->ExceptionClear();
        else l->arrayCls = static_cast<jclass>(env->NewGlobalRef(found.get()));
    }
    return l->arrayCls && env->IsInstanceOf(array, l->arrayCls);
}

// True when the type of the field id of cls is sub's class or derives from it (asked
// through the field's reflection once a read).
bool fieldOfClass(JNIEnv *env, jclass cls, jfieldID id, const Record &sub) {
    ReadLookup *l = readLookupOf(env, sub);
    if (!l || !l->cls || !id) return false;
    Local<jobject> field(env, env->ToReflectedField(cls, id, JNI_FALSE));
    if (!field) return failed(env), false;
    Local<jclass> fieldClass(env, env->GetObjectClass(field.get()));
    jmethodID getType = env->GetMethodID(fieldClass.get(), "getType", "()Ljava/lang/Class;");
    if (!getType) return failed(env), false;
    Local<jclass> type(env, static_cast<jclass>(env->CallObjectMethod(field.get(), getType)));
    if (env->ExceptionCheck() || !type) return failed(env), false;
    return env->IsAssignableFrom(type.get(), l->cls);
}

// The ID of field f of the object fields reads: from its slot once found (slot null:
// looked up each time); null with NoSuchFieldError pending when the field is missing.
jfieldID readId(const Field &f, const FieldsOf &fields, jfieldID *slot) {
    if (!slot) return fields.id(f.name, signatureOf(f));
    if (!*slot) *slot = fields.id(f.name, signatureOf(f));
    return *slot;
}

void storeInt(const Field &f, unsigned char *p, int v) {
    switch (f.kind) {
    case Kind::S16: case Kind::U16: {
        std::uint16_t w = static_cast<std::uint16_t>(v);
        std::memcpy(p, &w, 2);
        break;
    }
    case Kind::S8: case Kind::U8:
        *p = static_cast<unsigned char>(v & 0xFF);
        break;
    default:
        std::memcpy(p, &v, 4);
        break;
    }
}

// Reads the byte planes of a char[a][b][n] table.
int readBytePlanes(JNIEnv *env, jobjectArray planes, const Field &f, unsigned char *p) {
    if (!planes) return failed(env);
    const int b = static_cast<int>(f.dims[1]), n = static_cast<int>(f.dims[2]);
    for (std::uint32_t i = 0; i < f.dims[0]; ++i) {
        Local<jobjectArray> plane(env, static_cast<jobjectArray>(env->GetObjectArrayElement(planes, static_cast<jsize>(i))));
        if (int rc = readByteRows(env, plane.get(), reinterpret_cast<char *>(p + std::size_t(i) * b * n), b, n))
            return rc;
    }
    return 0;
}

int readAs(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading, bool ofClass);

// ofClass: the element is known to be an instance of sub's class.
int readElement(JNIEnv *env, const Record &sub, jobject element, unsigned char *slot, Rule rule, Reading &reading,
                bool ofClass) {
    if (!element) {
        // make_<Sub> of a null object is -1; a rule that does not examine it goes on.
        if (rule == Rule::AtOnce) return -1;
        reading.gap = true;
        return 0;
    }
    int rc = readAs(env, sub, element, slot, reading, ofClass);
    if (rc != 0) {
        if (rule == Rule::AtOnce) return rc;
        reading.gap = true;
    }
    return 0;
}

// Walks dims[level..rank) of a record array: Java sub-arrays that are null or missing
// return -1; a Java array shorter than its C length leaves a gap.
int readRecordArray(JNIEnv *env, const Field &f, jobjectArray array, unsigned level, unsigned char *p, Rule rule,
                    Reading &reading) {
    const std::uint32_t n = extentAt(f, level);
    const std::size_t stride = strideAt(f, level);
    jsize length = env->GetArrayLength(array);
    if (level + 1 == f.rank) {
        std::uint32_t upTo = static_cast<std::uint32_t>(length) < n ? static_cast<std::uint32_t>(length) : n;
        if (upTo < n) reading.gap = true;
        const bool ofClass = upTo > 0 && elementsOfClass(env, *f.sub, array);
        for (std::uint32_t i = 0; i < upTo; ++i) {
            Local<jobject> element(env, env->GetObjectArrayElement(array, static_cast<jsize>(i)));
            if (env->ExceptionCheck()) return failed(env);
            if (int rc = readElement(env, *f.sub, element.get(), p + i * stride, rule, reading, ofClass)) return rc;
        }
        return 0;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        if (static_cast<jsize>(i) >= length) return -1;
        Local<jobjectArray> row(env, static_cast<jobjectArray>(env->GetObjectArrayElement(array, static_cast<jsize>(i))));
        if (env->ExceptionCheck()) return failed(env);
        if (!row) return -1;
        if (int rc = readRecordArray(env, f, row.get(), level + 1, p + i * stride, rule, reading)) return rc;
    }
    return 0;
}

// An object field's value as a new local reference; null for a null field (no
// exception) or a missing one (exception pending).
jobject readObject(JNIEnv *env, const Field &f, const FieldsOf &fields, jfieldID *slot) {
    jfieldID id = readId(f, fields, slot);
    return id ? env->GetObjectField(fields.obj(), id) : nullptr;
}

// slot: the field's ID slot in the read's lookups, nestedOfClass its answer for a nested
// record (both null: the object reads through its own class).
int readField(JNIEnv *env, const Record &rec, const Field &f, const FieldsOf &fields, unsigned char *p,
              Reading &reading, jfieldID *slot, signed char *nestedOfClass) {
    const int n0 = static_cast<int>(f.dims[0]), n1 = static_cast<int>(f.dims[1]), n2 = static_cast<int>(f.dims[2]);
    char *c = reinterpret_cast<char *>(p);
    switch (f.kind) {
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16: case Kind::S8: case Kind::U8: {
        jfieldID id = readId(f, fields, slot);
        if (!id) return failed(env);
        storeInt(f, p, env->GetIntField(fields.obj(), id));
        return 0;
    }
    case Kind::Hundredths: {
        jfieldID id = readId(f, fields, slot);
        if (!id) return failed(env);
        double d = env->GetShortField(fields.obj(), id) / 100.0;
        std::memcpy(p, &d, sizeof d);
        return 0;
    }
    case Kind::NameText:
        return 0; // names of this kind are only reported
    case Kind::Nested:
    case Kind::Records:
        break;
    default: {
        Local<jobject> value(env, readObject(env, f, fields, slot));
        switch (f.kind) {
        case Kind::Text: return readText(env, static_cast<jstring>(value.get()), c, f.dims[0]);
        case Kind::Block:
        case Kind::NamedBytes: return readBytes(env, static_cast<jbyteArray>(value.get()), c, n0);
        case Kind::SmallInts: return readSmallInts(env, static_cast<jintArray>(value.get()), c, n0);
        case Kind::Ints: {
            int *dst = reinterpret_cast<int *>(p);
            if (f.rank == 1) return readInts(env, static_cast<jintArray>(value.get()), dst, n0);
            if (f.rank == 2) return readIntRows(env, static_cast<jobjectArray>(value.get()), dst, n0, n1);
            return readIntPlanes(env, static_cast<jobjectArray>(value.get()), dst, n0, n1, n2);
        }
        case Kind::ByteTable:
            if (f.rank == 3) return readBytePlanes(env, static_cast<jobjectArray>(value.get()), f, p);
            return readByteRows(env, static_cast<jobjectArray>(value.get()), c, n0, n1);
        case Kind::TextTable: return readTextRows(env, static_cast<jobjectArray>(value.get()), c, n1, n0);
        default: return failed(env);
        }
    }
    }
    Local<jobject> value(env, readObject(env, f, fields, slot));
    if (env->ExceptionCheck()) return failed(env); // a missing field, not a null one
    if (!value) return -1;
    if (f.kind == Kind::Nested) {
        if (nestedOfClass && *nestedOfClass < 0) *nestedOfClass = fieldOfClass(env, fields.cls(), *slot, *f.sub) ? 1 : 0;
        return readElement(env, *f.sub, value.get(), p, rec.rule, reading, nestedOfClass && *nestedOfClass == 1);
    }
    return readRecordArray(env, f, static_cast<jobjectArray>(value.get()), 0, p, rec.rule, reading);
}

// ---- C -> Java -------------------------------------------------------------------

// What one build (a call's outermost buildRecord and everything it builds, or a
// BuildScope and the builds it holds) looks up once per record declaration: the class
// (a global reference while the build lasts), its constructor, the field IDs and the
// lookups of its nested and element records, each at its first use. Nothing is kept
// after the build: lookups are never cached across calls.
struct Lookup {
    jclass cls = nullptr;
    jmethodID init = nullptr;
    // The build sets every field: the object is allocated without its constructor.
    bool allocOnly = false;
    std::vector<jfieldID> ids;
    // Per field: the lookup of its nested or element record, and the ID of a named
    // byte block's String <name>_str.
    std::vector<Lookup *> subs;
    std::vector<jfieldID> strIds;
    // Per text or name field: what the constructor stores there (a global reference,
    // null when it stores null), and the same where that is the empty String (else null).
    std::vector<jobject> made;
    std::vector<jobject> madeEmpty;
};

struct BuildLookups {
    JNIEnv *env;
    std::unordered_map<const Record *, Lookup> byRecord;
    // Array classes by signature ("[I", "[Lplenvor/...;"): the rows of tables and of
    // record arrays of two or three dimensions, and String; keyed by the address of
    // the name (each is a constant of the declarations or of this file).
    std::unordered_map<const char *, jclass> classes;
    // String(byte[], int, int): the default charset's decoding of names.
    jmethodID stringFromBytes = nullptr;
    explicit BuildLookups(JNIEnv *e) : env(e) {}
    BuildLookups(const BuildLookups &) = delete;
    BuildLookups &operator=(const BuildLookups &) = delete;
    ~BuildLookups() {
        for (auto &entry : byRecord) {
            if (entry.second.cls) env->DeleteGlobalRef(entry.second.cls);
            for (jobject value : entry.second.made)
                if (value) env->DeleteGlobalRef(value);
        }
        for (auto &entry : classes)
            if (entry.second) env->DeleteGlobalRef(entry.second);
    }
};

thread_local BuildLookups *currentBuild = nullptr;

// The build sets every field of rec but its texts and names (numbers, tables and
// records): with no text or name, its objects need not run their constructors, whose
// values would all be replaced. Byte blocks go into the arrays the constructor made.
bool setsEveryFieldButTexts(const Record &rec) {
    for (std::size_t i = 0; i < rec.count; ++i) {
        switch (rec.fields[i].kind) {
        case Kind::Block: case Kind::NamedBytes:
            return false;
        default:
            break;
        }
    }
    return true;
}

bool isText(const Field &f) { return f.kind == Kind::Text || f.kind == Kind::NameText; }

// Takes, from one object made by rec's constructor, what it stores in each text and
// name field (a text that cannot be set keeps that value, an empty one is that value
// when it is empty): the objects of rec can then be made without the constructor, the
// build setting every field. False when that object or a field cannot be had (nothing
// pending).
bool takeConstructorTexts(JNIEnv *env, const Record &rec, Lookup &l) {
    l.made.assign(rec.count, nullptr);
    l.madeEmpty.assign(rec.count, nullptr);
    Local<jobject> sample(env, env->NewObject(l.cls, l.init));
    if (!sample) return clearPending(env), false;
    for (std::size_t i = 0; i < rec.count; ++i) {
        const Field &f = rec.fields[i];
        if (!isText(f)) continue;
        if (!l.ids[i]) l.ids[i] = env->GetFieldID(l.cls, f.name, signatureOf(f));
        if (!l.ids[i]) return clearPending(env), false;
        Local<jobject> value(env, env->GetObjectField(sample.get(), l.ids[i]));
        if (!value) continue;
        l.made[i] = env->NewGlobalRef(value.get());
        if (!l.made[i]) return clearPending(env), false;
        if (env->GetStringLength(static_cast<jstring>(value.get())) == 0) l.madeEmpty[i] = l.made[i];
    }
    return true;
}

// The lookups of rec in the current build: class and constructor found (cls, when
// given, is rec's class already found); null when either cannot be (exception pending).
Lookup *lookupOf(JNIEnv *env, const Record &rec, jclass cls) {
    Lookup &l = currentBuild->byRecord[&rec];
    if (!l.cls) {
        Local<jclass> found(env, cls ? nullptr : find_class(env, rec.cls));
        jclass c = cls ? cls : found.get();
        if (!c) return nullptr;
        jmethodID init = env->GetMethodID(c, "<init>", "()V");
        if (!init) return nullptr;
        l.cls = static_cast<jclass>(env->NewGlobalRef(c));
        if (!l.cls) return nullptr;
        l.init = init;
        l.ids.assign(rec.count, nullptr);
        l.subs.assign(rec.count, nullptr);
        l.strIds.assign(rec.count, nullptr);
        bool texts = false;
        for (std::size_t i = 0; i < rec.count; ++i) texts = texts || isText(rec.fields[i]);
        l.allocOnly = setsEveryFieldButTexts(rec) && (!texts || takeConstructorTexts(env, rec, l));
        if (!l.allocOnly) {
            // The constructor runs: its texts stay where a text is not set.
            for (jobject value : l.made)
                if (value) env->DeleteGlobalRef(value);
            l.made.clear();
            l.madeEmpty.clear();
        }
    }
    return &l;
}

// The lookup of field i's record (nested or element) of the record l serves, found
// once per build.
Lookup *subLookup(JNIEnv *env, Lookup &l, std::size_t i, const Record &sub) {
    if (!l.subs[i]) l.subs[i] = lookupOf(env, sub, nullptr);
    return l.subs[i];
}

// The class of the given signature or name, found once per build; null with the
// lookup's exception pending.
jclass classOf(JNIEnv *env, const char *name) {
    auto it = currentBuild->classes.find(name);
    if (it != currentBuild->classes.end()) return it->second;
    Local<jclass> found(env, find_class(env, name));
    if (!found) return nullptr;
    jclass global = static_cast<jclass>(env->NewGlobalRef(found.get()));
    if (!global) return nullptr;
    currentBuild->classes.emplace(name, global);
    return global;
}

// A new Java array of n elements of the class named; null when it cannot be made
// (exception pending).
jobjectArray newArrayOf(JNIEnv *env, const char *elementClass, jsize n) {
    jclass c = classOf(env, elementClass);
    if (!c || !mayMakeObject(env)) return nullptr;
    return env->NewObjectArray(n, c, nullptr);
}

int loadInt(const Field &f, const unsigned char *p) {
    switch (f.kind) {
    case Kind::S16: { std::int16_t v; std::memcpy(&v, p, 2); return v; }
    case Kind::U16: { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
    case Kind::S8: return static_cast<signed char>(*p);
    case Kind::U8: return *p;
    default: { int v; std::memcpy(&v, p, 4); return v; }
    }
}

// New nested primitive arrays for an int[..] or char[..] table (rank 1 to 3). Storing
// a row of the right type at an index within the array cannot throw.
jobject newPrimitiveArrays(JNIEnv *env, const Field &f, unsigned level, const unsigned char *p, bool ints) {
    const jsize n = static_cast<jsize>(extentAt(f, level));
    if (level + 1 == f.rank) {
        if (!mayMakeObject(env)) return nullptr;
        if (ints) {
            jintArray a = env->NewIntArray(n);
            if (a) env->SetIntArrayRegion(a, 0, n, reinterpret_cast<const jint *>(p));
            return a;
        }
        jbyteArray a = env->NewByteArray(n);
        if (a) env->SetByteArrayRegion(a, 0, n, reinterpret_cast<const jbyte *>(p));
        return a;
    }
    const std::size_t stride = strideAt(f, level);
    static const char *const intRows[] = {"[I", "[[I"};
    static const char *const byteRows[] = {"[B", "[[B"};
    unsigned below = f.rank - level - 2; // 0: rows are one-level arrays
    const char *rowClass = ints ? intRows[below] : byteRows[below];
    jobjectArray outer = newArrayOf(env, rowClass, n);
    if (!outer) return nullptr;
    for (jsize i = 0; i < n; ++i) {
        Local<jobject> row(env, newPrimitiveArrays(env, f, level + 1, p + i * stride, ints));
        if (!row) {
            env->DeleteLocalRef(outer);
            return nullptr;
        }
        env->SetObjectArrayElement(outer, i, row.get());
    }
    return outer;
}

jobject newTextTable(JNIEnv *env, const Field &f, const unsigned char *p) {
    jobjectArray array = newArrayOf(env, "java/lang/String", static_cast<jsize>(f.dims[0]));
    if (!array) return nullptr;
    for (std::uint32_t i = 0; i < f.dims[0]; ++i) {
        Local<jstring> row(env, newText(env, reinterpret_cast<const char *>(p + i * f.dims[1]), f.dims[1]));
        if (!row) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
        env->SetObjectArrayElement(array, static_cast<jsize>(i), row.get());
    }
    return array;
}

jobject buildWith(JNIEnv *env, const Record &rec, const void *in, Lookup *l);

// Elements of a record array built under one local frame: their references go with
// the frame, not one by one.
constexpr jsize kElementsPerFrame = 64;

// The Java array of rank - level dimensions of the record array at p (element: the
// lookup of its record). An element of its own class stored at an index within the
// array cannot throw.
jobject newRecordArray(JNIEnv *env, const Field &f, unsigned level, const unsigned char *p, Lookup *element) {
    const jsize n = static_cast<jsize>(extentAt(f, level));
    const std::size_t stride = strideAt(f, level);
    unsigned below = f.rank - level - 1;
    jclass elementClass = below == 0 ? (element ? element->cls : nullptr)
                                     : classOf(env, below == 1 ? f.sub->arraySig : f.sub->array2Sig);
    if (!elementClass || !mayMakeObject(env)) return nullptr;
    jobjectArray array = env->NewObjectArray(n, elementClass, nullptr);
    if (!array || n == 0) return array;
    bool framed = false;
    for (jsize i = 0; i < n; ++i) {
        if (i % kElementsPerFrame == 0) {
            // Room for the frame's elements and what one element's build holds at once.
            if (framed) env->PopLocalFrame(nullptr);
            framed = env->PushLocalFrame(kElementsPerFrame + 16) == 0;
            if (!framed) break;
        }
        jobject made = below == 0 ? buildWith(env, *f.sub, p + i * stride, element)
                                  : newRecordArray(env, f, level + 1, p + i * stride, element);
        if (!made) break;
        env->SetObjectArrayElement(array, i, made);
        if (i + 1 == n) {
            env->PopLocalFrame(nullptr);
            return array;
        }
    }
    // An element or a frame could not be made.
    if (framed) env->PopLocalFrame(nullptr);
    env->DeleteLocalRef(array);
    return nullptr;
}

// The ID of field f, found once per build (id holds it); null with the lookup's
// exception pending when the field is missing.
jfieldID fieldId(const Field &f, const FieldsOf &fields, jfieldID &id) {
    if (!id) id = fields.id(f.name, signatureOf(f));
    return id;
}

// Stores a new value made for field f (null: the build fails). Setting a field of its
// own type cannot throw.
bool storeMade(JNIEnv *env, const Field &f, const FieldsOf &fields, jobject made, jfieldID &id) {
    Local<jobject> value(env, made);
    if (!value) return failed(env), false;
    if (!fieldId(f, fields, id)) return failed(env), false;
    env->SetObjectField(fields.obj(), id, value.get());
    return true;
}

// Sets the String field i of a text or name (text: the String made, or null with the
// exception pending); a text that cannot be set keeps what the constructor makes,
// which an object made without its constructor receives here.
void storeText(JNIEnv *env, const Field &f, Lookup &l, std::size_t i, const FieldsOf &fields, jobject text) {
    Local<jobject> value(env, text);
    if (!value || !fieldId(f, fields, l.ids[i])) {
        clearPending(env);
        if (l.allocOnly && l.ids[i]) env->SetObjectField(fields.obj(), l.ids[i], l.made[i]);
        return;
    }
    env->SetObjectField(fields.obj(), l.ids[i], value.get());
}

// True when field i (of an object made without its constructor) holds an empty text
// or name (no byte before its first NUL) and the constructor's value for it is the
// empty String: the field is then set to that value. The object the empty String
// would have been still passes the bridge's count of objects made; when that count
// refuses it, the field keeps the constructor's value all the same.
bool emptyText(JNIEnv *env, const Field &f, Lookup &l, std::size_t i, const FieldsOf &fields, const char *c,
               std::size_t n) {
    if (!l.allocOnly || !l.madeEmpty[i] || (n != 0 && c[0] != 0)) return false;
    // A name is made of a byte array and a String.
    if (!mayMakeObject(env) || (f.kind == Kind::NameText && !mayMakeObject(env))) clearPending(env);
    env->SetObjectField(fields.obj(), l.ids[i], l.made[i]);
    return true;
}

// A String of the name field[0..n) (up to its first NUL) in the default charset;
// null with the exception pending when it cannot be made.
jobject newName(JNIEnv *env, const char *bytes, int n) {
    jclass string = classOf(env, "java/lang/String");
    if (!string) return nullptr;
    jmethodID &init = currentBuild->stringFromBytes;
    if (!init) init = env->GetMethodID(string, "<init>", "([BII)V");
    if (!init || !mayMakeObject(env)) return nullptr;
    Local<jbyteArray> array(env, env->NewByteArray(n));
    if (!array) return nullptr;
    env->SetByteArrayRegion(array.get(), 0, n, reinterpret_cast<const jbyte *>(bytes));
    jint length = static_cast<jint>(strnlen(bytes, static_cast<std::size_t>(n)));
    if (!mayMakeObject(env)) return nullptr;
    return env->NewObject(string, init, array.get(), 0, length);
}

// Sets field i of the object fields holds (lookup l); false when the build fails.
bool buildField(JNIEnv *env, const Field &f, Lookup &l, std::size_t i, const FieldsOf &fields,
                const unsigned char *p) {
    const char *c = reinterpret_cast<const char *>(p);
    jobject obj = fields.obj();
    jfieldID &id = l.ids[i];
    switch (f.kind) {
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16: case Kind::S8: case Kind::U8: {
        if (!fieldId(f, fields, id)) return false;
        env->SetIntField(obj, id, loadInt(f, p));
        return true;
    }
    case Kind::Hundredths: {
        if (!fieldId(f, fields, id)) return false;
        double d;
        std::memcpy(&d, p, sizeof d);
        env->SetShortField(obj, id, hundredthsOf(d));
        return true;
    }
    case Kind::Text:
        // Not checked: a text that cannot be set keeps what the constructor made.
        if (!emptyText(env, f, l, i, fields, c, f.dims[0])) storeText(env, f, l, i, fields, newText(env, c, f.dims[0]));
        return true;
    case Kind::NameText:
        if (!emptyText(env, f, l, i, fields, c, f.dims[0]))
            storeText(env, f, l, i, fields, newName(env, c, static_cast<int>(f.dims[0])));
        return true;
    case Kind::Block: {
        // The object's own array receives the bytes; one that is null or short fails.
        Local<jbyteArray> array(env, fieldId(f, fields, id) ? static_cast<jbyteArray>(env->GetObjectField(obj, id)) : nullptr);
        return writeBytes(env, array.get(), c, static_cast<int>(f.dims[0])) == 0;
    }
    case Kind::NamedBytes: {
        // All n bytes into the object's own array (null or short fails), then the
        // String <name>_str of the bytes before the first NUL, not checked.
        Local<jbyteArray> array(env, fieldId(f, fields, id) ? static_cast<jbyteArray>(env->GetObjectField(obj, id)) : nullptr);
        if (writeBytes(env, array.get(), c, static_cast<int>(f.dims[0])) != 0) return false;
        jfieldID &strId = l.strIds[i];
        Local<jobject> name(env, newName(env, c, static_cast<int>(f.dims[0])));
        if (name && !strId) {
            char strName[96];
            std::snprintf(strName, sizeof strName, "%s_str", f.name);
            strId = fields.id(strName, "Ljava/lang/String;");
        }
        if (!name || !strId) {
            clearPending(env);
            return true;
        }
        env->SetObjectField(obj, strId, name.get());
        return true;
    }
    case Kind::SmallInts:
        return storeMade(env, f, fields, jni_create_int_array_from_char(env, c, static_cast<int>(f.dims[0])), id);
    case Kind::Ints:
    case Kind::ByteTable:
        return storeMade(env, f, fields, newPrimitiveArrays(env, f, 0, p, f.kind == Kind::Ints), id);
    case Kind::TextTable:
        return storeMade(env, f, fields, newTextTable(env, f, p), id);
    case Kind::Nested: {
        Lookup *sub = subLookup(env, l, i, *f.sub);
        return storeMade(env, f, fields, sub ? buildWith(env, *f.sub, p, sub) : nullptr, id);
    }
    case Kind::Records: {
        Lookup *sub = subLookup(env, l, i, *f.sub);
        return storeMade(env, f, fields, sub ? newRecordArray(env, f, 0, p, sub) : nullptr, id);
    }
    }
    return false;
}

// Every C-to-Java builder flushes stdout before it builds, nested ones too. With
// nothing written since the last flush, fflush would only take and give back the
// stream's lock: the pending count alone says so.
void flushBeforeBuild() {
    seam::countBuilderFlush();
    if (__fpending(stdout) != 0) std::fflush(stdout);
}

// The object of rec from in, with rec's lookup l (null: it could not be had) in the
// current build.
jobject buildWith(JNIEnv *env, const Record &rec, const void *in, Lookup *l) {
    flushBeforeBuild();
    if (!in) return nullptr;
    jobject obj = nullptr;
    if (l && mayMakeObject(env)) obj = l->allocOnly ? env->AllocObject(l->cls) : env->NewObject(l->cls, l->init);
    if (!obj) {
        clearPending(env);
        return nullptr;
    }
    FieldsOf fields(env, obj, l->cls);
    const auto *base = static_cast<const unsigned char *>(in);
    for (std::size_t i = 0; i < rec.count; ++i) {
        const Field &f = rec.fields[i];
        if (!buildField(env, f, *l, i, fields, base + f.offset)) {
            clearPending(env);
            env->DeleteLocalRef(obj);
            return nullptr;
        }
    }
    return obj;
}

} // namespace

namespace {

// readRecord; ofClass: obj is known to be an instance of rec's class.
int readAs(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading, bool ofClass) {
    if (!obj || !out) return -1;
    // The outermost read holds the lookups; the reads nested in it share them.
    std::optional<ReadLookups> own;
    const bool outermost = currentRead == nullptr;
    if (outermost) currentRead = &own.emplace(env);
    struct EndOfRead {
        bool outermost;
        ~EndOfRead() {
            if (outermost) currentRead = nullptr;
        }
    } endOfRead{outermost};
    auto *base = static_cast<unsigned char *>(out);
    ReadLookup *l = readLookupOf(env, rec);
    if (l && l->cls && (ofClass || env->IsInstanceOf(obj, l->cls))) {
        FieldsOf fields(env, obj, l->cls);
        for (std::size_t i = 0; i < rec.count; ++i) {
            const Field &f = rec.fields[i];
            if (int rc = readField(env, rec, f, fields, base + f.offset, reading, &l->ids[i], &l->nestedOfClass[i]))
                return rc;
        }
        return 0;
    }
    FieldsOf fields(env, obj);
    for (std::size_t i = 0; i < rec.count; ++i) {
        const Field &f = rec.fields[i];
        if (int rc = readField(env, rec, f, fields, base + f.offset, reading, nullptr, nullptr)) return rc;
    }
    return 0;
}

} // namespace

int readRecord(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading) {
    return readAs(env, rec, obj, out, reading, false);
}

BuildScope::BuildScope(JNIEnv *env) : own_(nullptr) {
    if (currentBuild == nullptr) {
        auto *own = new (std::nothrow) BuildLookups(env);
        currentBuild = own;
        own_ = own;
    }
}

BuildScope::~BuildScope() {
    if (own_ == nullptr) return;
    currentBuild = nullptr;
    delete static_cast<BuildLookups *>(own_);
}

jobject buildRecord(JNIEnv *env, const Record &rec, const void *in, jclass cls) {
    if (!in) {
        flushBeforeBuild();
        return nullptr;
    }
    // The outermost build holds the lookups; the builds nested in it share them.
    std::optional<BuildLookups> own;
    const bool outermost = currentBuild == nullptr;
    if (outermost) currentBuild = &own.emplace(env);
    struct EndOfBuild {
        bool outermost;
        ~EndOfBuild() {
            if (outermost) currentBuild = nullptr;
        }
    } endOfBuild{outermost};
    return buildWith(env, rec, in, lookupOf(env, rec, cls));
}

} // namespace brelmoxj
