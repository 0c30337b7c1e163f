/*
 * Reads a Java object into a C record buffer by walking the Record's Field descriptors. readFields
 * rejects null input, readObject writes each field at its offset, and readField dispatches on
 * kind: integers and hundredths go through direct field getters, text and arrays through helpers,
 * and nested records and record arrays by recursing into readObject via readElement and
 * readRecordArray. One Reading is shared down the whole recursion, so a gap set at any depth shows
 * at the top.
 */
#include "FieldReader.h"

#include "bridge/kit/Access.h"

#include <cstdint>
#include <cstring>

namespace brelmoxj::reference {

namespace {

// Dimensions past the third read as 0, so a level of 3 or more has no elements.
std::uint32_t extentAt(const Field &f, unsigned level) { return level < 3 ? f.dims[level] : 0; }

// Gives the bytes from one element of this level to the next: elemSize times every later dimension
// up to rank. For dims {2,4,5}, rank 3 and elemSize 8, level 0 gives 160, level 1 gives 40 and
// level 2 gives 8.
std::size_t strideAt(const Field &f, unsigned level) {
    std::size_t stride = f.elemSize;
    for (unsigned k = level + 1; k < f.rank && k < 3; ++k) stride *= f.dims[k];
    return stride;
}

// Writes the low 2 bytes for 16-bit kinds, the low byte for 8-bit kinds and all 4 bytes otherwise.
// The copy goes through memcpy, so the slot needs no alignment. For example, 0x12345 stored as S16
// becomes 0x2345.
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

// Plane i of dims[1] rows by dims[2] bytes starts at i * dims[1] * dims[2]; with dims {2,3,4},
// plane 1 starts at byte 12. A null outer array fails before any byte is written.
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

int readObject(JNIEnv *env, const Record &rec, jobject obj, unsigned char *out, Reading &reading);

// A nested record or element that is not null: its failure returns at once under
// AtOnce, leaves a gap under NotExamined.
int readElement(JNIEnv *env, const Record &sub, jobject element, unsigned char *slot, Rule rule, Reading &reading) {
    int rc = readObject(env, sub, element, slot, reading);
    if (rc == 0) return 0;
    if (rule == Rule::AtOnce) return rc;
    reading.gap = true;
    return 0;
}

// Elements 0 to min(Java length, C length) - 1 of the innermost level; the C dimensions
// above it, where a Java row that is null or missing is -1. A null element is the
// element reader's -1 for a null object: returned at once under AtOnce, its slot left
// as it was (no gap) under NotExamined.
int readRecordArray(JNIEnv *env, const Field &f, jobjectArray array, unsigned level, unsigned char *p, Rule rule,
                    Reading &reading) {
    const std::uint32_t n = extentAt(f, level);
    const std::size_t stride = strideAt(f, level);
    const jsize length = env->GetArrayLength(array);
    if (level + 1 == f.rank) {
        // Only the overlap is read. With n of 4, a Java length of 6 reads slots 0 to 3 and ignores
        // the rest, while a length of 2 leaves slots 2 and 3 untouched.
        const std::uint32_t upTo = static_cast<std::uint32_t>(length) < n ? static_cast<std::uint32_t>(length) : n;
        for (std::uint32_t i = 0; i < upTo; ++i) {
            Local<jobject> element(env, env->GetObjectArrayElement(array, static_cast<jsize>(i)));
            if (env->ExceptionCheck()) return failed(env);
            if (!element && rule == Rule::AtOnce)
                return -1;
            if (!element) continue;
            if (int rc = readElement(env, *f.sub, element.get(), p + i * stride, rule, reading)) return rc;
        }
        return 0;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        if (static_cast<jsize>(i) >= length) return -1;
        Local<jobjectArray> row(env, static_cast<jobjectArray>(env->GetObjectArrayElement(array, static_cast<jsize>(i))));
        if (env->ExceptionCheck()) return failed(env);
        if (!row) return -1;
        // Row i starts i strides into p, so the recursion works on its own row's sub-block.
        if (int rc = readRecordArray(env, f, row.get(), level + 1, p + i * stride, rule, reading)) return rc;
    }
    return 0;
}

int readField(JNIEnv *env, const Record &rec, const Field &f, const FieldsOf &fields, unsigned char *p,
              Reading &reading) {
    const int n0 = static_cast<int>(f.dims[0]), n1 = static_cast<int>(f.dims[1]), n2 = static_cast<int>(f.dims[2]);
    char *c = reinterpret_cast<char *>(p);
    switch (f.kind) {
    // Every integer kind is fetched with GetIntField and narrowed by storeInt to the C width.
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16: case Kind::S8: case Kind::U8: {
        jfieldID id = fields.id(f.name, signatureOf(f));
        if (!id) return failed(env);
        storeInt(f, p, env->GetIntField(fields.obj(), id));
        return 0;
    }
    case Kind::Hundredths: {
        jfieldID id = fields.id(f.name, signatureOf(f));
        if (!id) return failed(env);
        // The Java short holds hundredths: 1234 becomes the double 12.34 in the C slot.
        double d = env->GetShortField(fields.obj(), id) / 100.0;
        std::memcpy(p, &d, sizeof d);
        return 0;
    }
    case Kind::NameText:
        return 0; // names of this kind are only reported
    default:
        break;
    }
    Local<jobject> value(env, fields.object(f.name, signatureOf(f)));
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
    default: break;
    }
    if (env->ExceptionCheck()) return failed(env); // a missing field, not a null one
    // For the kinds left at this point, a null value gives -1 before any byte of the field is
    // written.
    if (!value) return -1;
    // A Nested field follows rec.rule, the enclosing record's rule, and the record-array path
    // below does the same.
    if (f.kind == Kind::Nested) return readElement(env, *f.sub, value.get(), p, rec.rule, reading);
    return readRecordArray(env, f, static_cast<jobjectArray>(value.get()), 0, p, rec.rule, reading);
}

int readObject(JNIEnv *env, const Record &rec, jobject obj, unsigned char *out, Reading &reading) {
    FieldsOf fields(env, obj);
    // Fields are written in declaration order at out plus their offset. The first nonzero code
    // stops the walk, with the earlier fields already written.
    for (std::size_t i = 0; i < rec.count; ++i) {
        const Field &f = rec.fields[i];
        if (int rc = readField(env, rec, f, fields, out + f.offset, reading)) return rc;
    }
    return 0;
}

} // namespace

int readFields(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading) {
    if (!obj || !out) return -1;
    return readObject(env, rec, obj, static_cast<unsigned char *>(out), reading);
}

} // namespace brelmoxj::reference
