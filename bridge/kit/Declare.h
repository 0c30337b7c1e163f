// Record declarations of the Java bridge: each C record that crosses the bridge is
// declared once, as a table of its fields (Java name, kind, C offset and size, array
// dimensions, nested record). The codec generator (bridge/codegen) writes from the
// table the record's Java builder and reader, which the engine (Engine.h) calls. This
// header needs no JVM: the tables are plain constant data, checked
// at compile time against the C record (offsetof/sizeof from include/brelmox).
#ifndef BRELMOXJ_KIT_DECLARE_H
#define BRELMOXJ_KIT_DECLARE_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace brelmoxj {

// How one C field and its Java field correspond.
enum class Kind : std::uint8_t {
    I32,        // 32-bit int / Java int
    U32,        // unsigned 32-bit int / Java int (bits unchanged)
    S16,        // signed 16-bit number / Java int
    U16,        // unsigned 16-bit number / Java int
    S8,         // signed char holding a number / Java int, sign-extended
    U8,         // unsigned char holding a number / Java int, zero-extended
    Hundredths, // double (a percentage) / Java short in hundredths
    Text,       // char[n] text / String, modified UTF-8
    NameText,   // char[n] name / String decoded with the default charset; not read back
    Block,      // char[n] raw bytes / byte[] the Java object already holds
    NamedBytes, // char[n] name / byte[] as Block, and C to Java also String <name>_str
                // (the bytes before the first NUL, default charset)
    SmallInts,  // char[n] list of small numbers / int[], each byte sign-extended
    Ints,       // int[n], int[a][n], int[a][b][n] / int[], int[][], int[][][]
    ByteTable,  // char[a][n], char[a][b][n] / byte[][], byte[][][]
    TextTable,  // char[a][n] table of texts / String[]
    Nested,     // a nested record / an object of its class
    Records,    // record[n], [a][n], [a][b][n] / arrays of its class
};

// What a Java -> C build does with the result of a nested record or element:
// return it at once, or leave it unexamined (the native still refuses the record).
// A null element's result is -1: AtOnce returns it; NotExamined leaves the element's
// slot as it was and goes on (no gap).
enum class Rule : std::uint8_t { AtOnce, NotExamined };

struct Record;

struct Field {
    const char *name;        // Java field name (the C field's name unless declared otherwise)
    Kind kind;
    std::uint8_t rank;       // C array dimensions (0 for a scalar)
    std::uint32_t offset;    // C offset in the record
    std::uint32_t size;      // C size of the whole field
    std::uint32_t dims[3];   // C extents, outermost first
    std::uint32_t elemSize;  // size of one innermost C element
    const Record *sub;       // nested or element record
    std::uint32_t subSize;   // its C size, as declared
};

struct Record {
    const char *cls;       // "plenvor/str/diskarray/<Rec>"
    const char *sig;       // "Lplenvor/str/diskarray/<Rec>;"
    const char *arraySig;  // "[Lplenvor/str/diskarray/<Rec>;"
    const char *array2Sig; // "[[L...;"
    const char *array3Sig; // "[[[L...;"
    std::uint32_t size;    // sizeof the C record
    Rule rule;
    const Field *fields;
    std::size_t count;
    // The generated Java class that builds and reads the record in one call (its static
    // methods "build_<Rec>" and "read_<Rec>"), and those methods' names.
    const char *codec;
    const char *builder;
    const char *reader;
};

// Java signature of a field of the given kind and rank (record kinds use the record's).
constexpr const char *signatureOf(const Field &f) {
    switch (f.kind) {
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16:
    case Kind::S8: case Kind::U8:
        return "I";
    case Kind::Hundredths: return "S";
    case Kind::Text: case Kind::NameText: return "Ljava/lang/String;";
    case Kind::Block: case Kind::NamedBytes: return "[B";
    case Kind::SmallInts: return "[I";
    case Kind::Ints: return f.rank == 1 ? "[I" : f.rank == 2 ? "[[I" : "[[[I";
    case Kind::ByteTable: return f.rank == 2 ? "[[B" : "[[[B";
    case Kind::TextTable: return "[Ljava/lang/String;";
    case Kind::Nested: return f.sub->sig;
    case Kind::Records:
        return f.rank == 1 ? f.sub->arraySig : f.rank == 2 ? f.sub->array2Sig : f.sub->array3Sig;
    }
    return "";
}

// Why a declared field does not fit its C field, or nullptr when it does.
constexpr const char *fieldProblem(const Field &f, std::uint32_t recordSize) {
    if (f.offset + std::uint64_t(f.size) > recordSize) return "field lies beyond the record";
    if (f.rank > 3) return "more than three dimensions";
    std::uint64_t n = f.elemSize;
    for (unsigned i = 0; i < f.rank; ++i) n *= f.dims[i];
    if (n != f.size) return "dimensions do not give the field's size";
    switch (f.kind) {
    case Kind::I32: case Kind::U32:
        return f.rank == 0 && f.size == 4 ? nullptr : "not a 32-bit number";
    case Kind::S16: case Kind::U16:
        return f.rank == 0 && f.size == 2 ? nullptr : "not a 16-bit number";
    case Kind::S8: case Kind::U8:
        return f.rank == 0 && f.size == 1 ? nullptr : "not a one-byte number";
    case Kind::Hundredths:
        return f.rank == 0 && f.size == sizeof(double) ? nullptr : "not a double";
    case Kind::Text: case Kind::NameText: case Kind::Block: case Kind::NamedBytes: case Kind::SmallInts:
        return f.rank == 1 && f.elemSize == 1 && f.dims[0] > 0 ? nullptr : "not a char[n]";
    case Kind::Ints:
        return f.rank >= 1 && f.elemSize == 4 ? nullptr : "not an int array";
    case Kind::ByteTable:
        return (f.rank == 2 || f.rank == 3) && f.elemSize == 1 ? nullptr : "not a char[a][n] table";
    case Kind::TextTable:
        return f.rank == 2 && f.elemSize == 1 && f.dims[1] > 0 ? nullptr : "not a char[a][n] table";
    case Kind::Nested:
        return f.rank == 0 && f.subSize == f.size ? nullptr : "nested record size differs";
    case Kind::Records:
        return f.rank >= 1 && f.subSize == f.elemSize ? nullptr : "element size differs";
    }
    return "unknown kind";
}

// Why a declaration does not fit its record (fields out of C order, overlapping, not
// fitting), or nullptr when it fits.
constexpr const char *recordProblem(const Record &r) {
    std::uint32_t end = 0;
    for (std::size_t i = 0; i < r.count; ++i) {
        const Field &f = r.fields[i];
        if (const char *p = fieldProblem(f, r.size)) return p;
        if (f.offset < end) return "fields overlap or are out of C order";
        end = f.offset + f.size;
    }
    return nullptr;
}

// The declaration of a C record type (specialised by BRELMOXJ_RECORD).
template <class C>
struct DeclOf;

namespace detail {
template <class T, unsigned I>
constexpr std::uint32_t extentOf() {
    return static_cast<std::uint32_t>(std::extent_v<T, I>);
}

template <class T>
constexpr Field field(const char *name, Kind kind, std::size_t offset, const Record *sub = nullptr,
                     std::uint32_t subSize = 0) {
    using A = std::remove_cv_t<T>;
    return Field{name,
                 kind,
                 static_cast<std::uint8_t>(std::rank_v<A>),
                 static_cast<std::uint32_t>(offset),
                 static_cast<std::uint32_t>(sizeof(A)),
                 {extentOf<A, 0>(), extentOf<A, 1>(), extentOf<A, 2>()},
                 static_cast<std::uint32_t>(sizeof(std::remove_all_extents_t<A>)),
                 sub,
                 subSize};
}
} // namespace detail

} // namespace brelmoxj

// Field lines of a declaration (inside BRELMOXJ_RECORD, where R is the C record):
//   BJ(I32, f)             field f of kind I32, Java name "f"
//   BJ_AS(Text, f, "name") the same with another Java name
//   BJ_SUB(Nested, f, Sub) a nested record or record array of record Sub
#define BJ(kind, f) ::brelmoxj::detail::field<decltype(R::f)>(#f, ::brelmoxj::Kind::kind, offsetof(R, f))
#define BJ_AS(kind, f, jname) \
    ::brelmoxj::detail::field<decltype(R::f)>(jname, ::brelmoxj::Kind::kind, offsetof(R, f))
#define BJ_SUB(kind, f, Sub)                                                                  \
    ::brelmoxj::detail::field<decltype(R::f)>(#f, ::brelmoxj::Kind::kind, offsetof(R, f), \
                                             &::brelmoxj::records::Sub, ::brelmoxj::records::Sub.size)

// The generated codec classes of the records declared after this point are this prefix
// and the record's name (a header declaring records of another codec, the tests' own,
// redefines it around them).
#ifndef BRELMOXJ_CODEC
#define BRELMOXJ_CODEC "plenvor/str/diskarray/RecordCodec_"
#endif

// Declares record Rec (C type ::Rec, Java class plenvor.str.diskarray.Rec) as
// brelmoxj::records::Rec, with its nested/element rule and its fields in C order.
#define BRELMOXJ_RECORD(Rec, rule, ...) BRELMOXJ_RECORD_OF(Rec, ::Rec, rule, __VA_ARGS__)

// The same for a C record of another name or namespace (test records).
#define BRELMOXJ_RECORD_OF(Rec, CType, rule, ...)                                               \
    namespace brelmoxj::records {                                                              \
    struct Rec##_Fields {                                                                      \
        using R = CType;                                                                       \
        static constexpr ::brelmoxj::Field list[] = {__VA_ARGS__};                             \
    };                                                                                         \
    inline constexpr ::brelmoxj::Record Rec{"plenvor/str/diskarray/" #Rec,                    \
                                            "Lplenvor/str/diskarray/" #Rec ";",               \
                                            "[Lplenvor/str/diskarray/" #Rec ";",              \
                                            "[[Lplenvor/str/diskarray/" #Rec ";",             \
                                            "[[[Lplenvor/str/diskarray/" #Rec ";",            \
                                            sizeof(CType),                                     \
                                            ::brelmoxj::Rule::rule,                            \
                                            Rec##_Fields::list,                                \
                                            sizeof(Rec##_Fields::list) / sizeof(::brelmoxj::Field), \
                                            BRELMOXJ_CODEC #Rec,                               \
                                            "build_" #Rec,                                     \
                                            "read_" #Rec};                                     \
    static_assert(::brelmoxj::recordProblem(Rec) == nullptr, "declaration of " #Rec " does not fit its C record"); \
    }                                                                                          \
    namespace brelmoxj {                                                                       \
    template <>                                                                                \
    struct DeclOf<CType> {                                                                     \
        static constexpr const Record &get() { return records::Rec; }                          \
    };                                                                                         \
    }

#endif // BRELMOXJ_KIT_DECLARE_H
