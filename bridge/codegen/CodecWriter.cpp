#include "bridge/codegen/CodecWriter.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace brelmoxj::codegen {

namespace {

// Fields per generated method: a method of more bytecode than the JIT compiles
// (8,000 bytes) would stay interpreted, so long records are filled in parts.
constexpr std::size_t kFieldsPerPart = 48;

std::string simpleName(const Record &r) {
    const char *slash = std::strrchr(r.cls, '/');
    return slash ? slash + 1 : r.cls;
}

// The class holding record r's builder and reader (its codec class without the package),
// and the prefix it qualifies calls into another record's class with.
std::string codecClass(const Record &r) {
    const char *slash = std::strrchr(r.codec, '/');
    return slash ? slash + 1 : r.codec;
}
std::string in(const Record &r) { return codecClass(r) + "."; }

// Every record of the list and those they hold, each once, holders after what they hold.
void collect(const Record &r, std::vector<const Record *> &order, std::set<const Record *> &seen) {
    if (!seen.insert(&r).second) return;
    for (std::size_t i = 0; i < r.count; ++i)
        if (r.fields[i].sub) collect(*r.fields[i].sub, order, seen);
    order.push_back(&r);
}

std::string at(const Field &f) { return "at + " + std::to_string(f.offset); }

std::string dims(const Field &f) {
    std::string s;
    for (unsigned i = 0; i < f.rank; ++i) s += ", " + std::to_string(f.dims[i]);
    return s;
}

// The statement that sets field f of o from the C bytes.
std::string buildField(const Record &, const Field &f) {
    const std::string o = std::string("o.") + f.name;
    const std::string n = std::to_string(f.dims[0]);
    switch (f.kind) {
    case Kind::I32: case Kind::U32: return o + " = b.getInt(" + at(f) + ");";
    case Kind::S16: return o + " = b.getShort(" + at(f) + ");";
    case Kind::U16: return o + " = b.getShort(" + at(f) + ") & 0xFFFF;";
    case Kind::S8: return o + " = b.get(" + at(f) + ");";
    case Kind::U8: return o + " = b.get(" + at(f) + ") & 0xFF;";
    case Kind::Hundredths: return o + " = CodecSupport.hundredths(b.getDouble(" + at(f) + "));";
    // A text the build may not make keeps what the constructor stored there.
    case Kind::Text: return "if (c.mayMake()) " + o + " = c.text(" + at(f) + ", " + n + ");";
    // A name is made of a byte array and a String.
    case Kind::NameText: return "if (c.mayMake() && c.mayMake()) " + o + " = c.name(" + at(f) + ", " + n + ");";
    case Kind::Block: return "c.block(" + o + ", " + at(f) + ", " + n + ");";
    case Kind::NamedBytes:
        return "c.block(" + o + ", " + at(f) + ", " + n + ");\n        if (c.mayMake() && c.mayMake()) " + o +
               "_str = c.name(" + at(f) + ", " + n + ");";
    case Kind::SmallInts: return o + " = c.smallInts(" + o + ", " + at(f) + ", " + n + ");";
    case Kind::Ints: {
        const char *m = f.rank == 1 ? "ints" : f.rank == 2 ? "ints2" : "ints3";
        return o + " = c." + m + "(" + o + ", " + at(f) + dims(f) + ");";
    }
    case Kind::ByteTable:
        return o + " = c." + (f.rank == 2 ? "bytes2" : "bytes3") + "(" + o + ", " + at(f) + dims(f) + ");";
    case Kind::TextTable: return o + " = c.texts(" + o + ", " + at(f) + dims(f) + ");";
    case Kind::Nested: return o + " = " + in(*f.sub) + "fill_" + simpleName(*f.sub) + "(" + o + ", c, " + at(f) + ");";
    case Kind::Records:
        return o + " = " + in(*f.sub) + "fill_" + simpleName(*f.sub) + "_array" + std::to_string(f.rank) + "(" + o +
               ", c, " + at(f) + dims(f) + ");";
    }
    return "";
}

// The statement that writes field f of o, a field of record r, into the C bytes (empty:
// not read back). A value that cannot be read returns the read's code as the helpers
// give it: 2817 (a null text or array, a short array), -1 (a null nested record or
// record array, a missing row). A nested record or element that cannot be read returns
// its code at once under r's rule AtOnce; under NotExamined the read goes on and leaves
// a gap (c.gap). A null element is an element read of -1: returned at once under
// AtOnce, its slot left as it was under NotExamined (no gap). The elements beyond a
// short array leave their C slots as they were under both rules.
std::string readField(const Record &r, const Field &f) {
    const std::string o = std::string("o.") + f.name;
    const std::string n = std::to_string(f.dims[0]);
    auto check = [](const std::string &call) { return "if (!" + call + ") return 2817;"; };
    const bool atOnce = r.rule == Rule::AtOnce;
    switch (f.kind) {
    case Kind::I32: case Kind::U32: return "b.putInt(" + at(f) + ", " + o + ");";
    case Kind::S16: case Kind::U16: return "b.putShort(" + at(f) + ", (short) " + o + ");";
    case Kind::S8: case Kind::U8: return "b.put(" + at(f) + ", (byte) " + o + ");";
    case Kind::Hundredths: return "b.putDouble(" + at(f) + ", " + o + " / 100.0);";
    case Kind::Text: return check("c.text(" + o + ", " + at(f) + ", " + n + ")");
    case Kind::NameText: return "";
    case Kind::Block: case Kind::NamedBytes: return check("c.block(" + o + ", " + at(f) + ", " + n + ")");
    case Kind::SmallInts: return check("c.smallInts(" + o + ", " + at(f) + ", " + n + ")");
    case Kind::Ints: {
        const char *m = f.rank == 1 ? "ints" : f.rank == 2 ? "ints2" : "ints3";
        return check(std::string("c.") + m + "(" + o + ", " + at(f) + dims(f) + ")");
    }
    case Kind::ByteTable:
        return check(std::string("c.") + (f.rank == 2 ? "bytes2" : "bytes3") + "(" + o + ", " + at(f) + dims(f) + ")");
    case Kind::TextTable: return check("c.texts(" + o + ", " + at(f) + dims(f) + ")");
    case Kind::Nested: {
        const std::string call = in(*f.sub) + "put_" + simpleName(*f.sub) + "(" + o + ", c, " + at(f) + ")";
        return "if (" + o + " == null) return -1;\n        " +
               (atOnce ? "if ((rc = " + call + ") != 0) return rc;" : "if (" + call + " != 0) c.gap = true;");
    }
    case Kind::Records:
        return "if (" + o + " == null) return -1;\n        if ((rc = " + in(*f.sub) + "put_" + simpleName(*f.sub) +
               "_array" + std::to_string(f.rank) + "(" + o + ", c, " + at(f) + dims(f) + ", " +
               (atOnce ? "true" : "false") + ")) != 0) return rc;";
    }
    return "";
}

// The test that field f of o holds what a build of zero bytes stores there.
std::string zeroField(const Field &f) {
    const std::string o = std::string("o.") + f.name;
    const std::string n = std::to_string(f.dims[0]);
    switch (f.kind) {
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16: case Kind::S8: case Kind::U8:
    case Kind::Hundredths: return o + " == 0";
    case Kind::Text: case Kind::NameText: return "\"\".equals(" + o + ")";
    case Kind::Block: return "CodecSupport.zeroBlock(" + o + ", " + n + ")";
    case Kind::NamedBytes: return "CodecSupport.zeroBlock(" + o + ", " + n + ") && \"\".equals(" + o + "_str)";
    case Kind::SmallInts: return "CodecSupport.zeroInts(" + o + dims(f) + ")";
    case Kind::Ints:
        return std::string("CodecSupport.") + (f.rank == 1 ? "zeroInts(" : f.rank == 2 ? "zeroInts2(" : "zeroInts3(") + o +
               dims(f) + ")";
    case Kind::ByteTable:
        return std::string("CodecSupport.") + (f.rank == 2 ? "zeroBytes2(" : "zeroBytes3(") + o + dims(f) + ")";
    case Kind::TextTable: return "CodecSupport.emptyTexts(" + o + ", " + n + ")";
    case Kind::Nested: return in(*f.sub) + "zero_" + simpleName(*f.sub) + "(" + o + ")";
    case Kind::Records:
        return in(*f.sub) + "zero_" + simpleName(*f.sub) + "_array" + std::to_string(f.rank) + "(" + o + dims(f) + ")";
    }
    return "false";
}

// True when a statement reads or writes the C bytes through the local b.
bool usesBuffer(const std::string &s) {
    return s.rfind("b.", 0) == 0 || s.find(" b.") != std::string::npos || s.find("(b.") != std::string::npos;
}

// The statements emit gives fields [from, to) of r, one a line, after the local b
// when one of them uses it (an empty statement is left out).
void writeStatements(std::ostream &out, const Record &r, std::size_t from, std::size_t to,
                     std::string (*emit)(const Record &, const Field &)) {
    bool usesB = false, usesRc = false;
    std::ostringstream body;
    for (std::size_t i = from; i < to; ++i) {
        std::string s = emit(r, r.fields[i]);
        if (s.empty()) continue;
        usesB = usesB || usesBuffer(s);
        usesRc = usesRc || s.find("(rc = ") != std::string::npos;
        body << "        " << s << "\n";
    }
    if (usesB) out << "        ByteBuffer b = c.b;\n";
    if (usesRc) out << "        int rc;\n";
    out << body.str();
}

void writeRecord(std::ostream &out, const Record &r) {
    const std::string R = simpleName(r);
    const std::size_t parts = r.count <= kFieldsPerPart ? 1 : (r.count + kFieldsPerPart - 1) / kFieldsPerPart;

    out << "\n    // ---- " << R << " (" << r.size << " bytes)\n\n";
    // The builder: fills into when it is an object of the record's own class (one its
    // constructor made: a holder's record), else a new object.
    out << "    static Object build_" << R << "(Object into, ByteBuffer buffer, ByteBuffer map) {\n"
        << "        CodecSupport.Build c = new CodecSupport.Build(buffer, map);\n"
        << "        try {\n"
        << "            return fill_" << R << "(into instanceof " << R << " ? (" << R << ") into : null, c, 0);\n"
        << "        } catch (CodecSupport.Failed e) {\n"
        << "            return null;\n"
        << "        } finally {\n"
        << "            c.end();\n"
        << "        }\n"
        << "    }\n\n";
    // The reader: the read's code times two, plus one when it left a gap. An object of
    // another class is read through its fields of the declared names and types, as JNI
    // finds fields; one that lacks a field is 2817.
    out << "    static int read_" << R << "(Object x, ByteBuffer buffer) {\n"
        << "        if (x == null) return -2;\n"
        << "        " << R << " o;\n"
        << "        if (x instanceof " << R << ") {\n"
        << "            o = (" << R << ") x;\n"
        << "        } else {\n"
        << "            o = new " << R << "();\n"
        << "            if (!CodecSupport.sameFields(x, o, FIELDS)) return 2 * 2817;\n"
        << "        }\n"
        << "        CodecSupport.Read c = new CodecSupport.Read(buffer);\n"
        << "        int rc = put_" << R << "(o, c, 0);\n"
        << "        return 2 * rc + (c.gap ? 1 : 0);\n"
        << "    }\n\n";
    out << "    private static final String[] FIELDS = {";
    {
        bool firstName = true;
        for (std::size_t i = 0; i < r.count; ++i) {
            if (r.fields[i].kind == Kind::NameText) continue;
            out << (firstName ? "" : ", ") << "\"" << r.fields[i].name << "\"";
            firstName = false;
        }
    }
    out << "};\n\n";

    // Builder: the object o when it is of the record's own class, else a new one.
    out << "    static " << R << " fill_" << R << "(" << R << " o, CodecSupport.Build c, int at) {\n"
        << "        c.make();\n"
        << "        if (o == null || o.getClass() != " << R << ".class) o = new " << R << "();\n";
    // Fields [first, end) of part p.
    auto first = [&](std::size_t p) { return p * kFieldsPerPart; };
    auto end = [&](std::size_t p) { return std::min(r.count, (p + 1) * kFieldsPerPart); };
    if (parts == 1) {
        writeStatements(out, r, 0, r.count, buildField);
    } else {
        for (std::size_t p = 0; p < parts; ++p) out << "        fill_" << R << "_" << p << "(o, c, at);\n";
    }
    out << "        return o;\n    }\n\n";
    if (parts > 1) {
        for (std::size_t p = 0; p < parts; ++p) {
            out << "    private static void fill_" << R << "_" << p << "(" << R << " o, CodecSupport.Build c, int at) {\n";
            writeStatements(out, r, first(p), end(p), buildField);
            out << "    }\n\n";
        }
    }

    // What a build of zero bytes makes, in parts as the builder.
    auto zeroPart = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) out << "\n            && " << zeroField(r.fields[i]);
    };
    out << "    static boolean zero_" << R << "(" << R << " o) {\n"
        << "        return o != null && o.getClass() == " << R << ".class";
    if (parts == 1) zeroPart(0, r.count);
    else
        for (std::size_t p = 0; p < parts; ++p) out << "\n            && zero_" << R << "_" << p << "(o)";
    out << ";\n    }\n\n";
    if (parts > 1) {
        for (std::size_t p = 0; p < parts; ++p) {
            out << "    private static boolean zero_" << R << "_" << p << "(" << R << " o) {\n        return true";
            zeroPart(first(p), end(p));
            out << ";\n    }\n\n";
        }
    }

    // Reader of an object o (not null) of the record's class: its code (see readField).
    // A field the object's class lacks (an application's class of the same name) is
    // 2817, with the fields before it written.
    out << "    static int put_" << R << "(" << R << " o, CodecSupport.Read c, int at) {\n"
        << "        try {\n";
    if (parts == 1) {
        out << "            return putFields_" << R << "(o, c, at);\n";
    } else {
        out << "            int rc;\n";
        for (std::size_t p = 0; p < parts; ++p)
            out << "            if ((rc = putFields_" << R << "_" << p << "(o, c, at)) != 0) return rc;\n";
        out << "            return 0;\n";
    }
    out << "        } catch (RuntimeException | LinkageError e) {\n"
        << "            return 2817;\n"
        << "        }\n"
        << "    }\n\n";
    for (std::size_t p = 0; p < parts; ++p) {
        out << "    private static int putFields_" << R << (parts == 1 ? "" : "_" + std::to_string(p)) << "(" << R
            << " o, CodecSupport.Read c, int at) {\n";
        writeStatements(out, r, first(p), end(p), readField);
        out << "        return 0;\n    }\n\n";
    }
}

// Builders and readers of arrays of record r of the given rank (one to three).
void writeArrays(std::ostream &out, const Record &r, unsigned rank, std::size_t id) {
    const std::string R = simpleName(r);
    const std::string size = std::to_string(r.size);
    std::string type = R, below;
    for (unsigned k = 0; k < rank; ++k) type += "[]";
    std::string params = ", int n0";
    for (unsigned k = 1; k < rank; ++k) params += ", int n" + std::to_string(k);
    // The element of index i: a record or an array of one rank less.
    std::string next = rank == 1 ? "fill_" + R : "fill_" + R + "_array" + std::to_string(rank - 1);
    std::string nextPut = rank == 1 ? "put_" + R : "put_" + R + "_array" + std::to_string(rank - 1);
    std::string stride = size;
    std::string rest;
    for (unsigned k = 1; k < rank; ++k) {
        stride += " * n" + std::to_string(k);
        rest += ", n" + std::to_string(k);
    }
    std::string newArray = "new " + R + "[n0]";
    for (unsigned k = 1; k < rank; ++k) newArray += "[]";

    out << "    static " << type << " fill_" << R << "_array" << rank << "(" << type
        << " a, CodecSupport.Build c, int at" << params << ") {\n"
        << "        c.make();\n"
        << "        if (a == null || a.length != n0 || a.getClass() != " << type << ".class) a = " << newArray << ";\n";
    if (rank == 1) {
        // Elements of only zero bytes keep what their constructors made, where the
        // constructor makes what a build of zero bytes makes.
        out << "        for (int i = 0; i < n0;) {\n"
            << "            for (int end = i + c.zeroElements(at + " << size << " * i, " << size << ", n0 - i); i < end; i++)\n"
            << "                if (!keeps_" << R << "(a[i], c)) a[i] = fill_" << R << "(a[i], c, at + " << size
            << " * i);\n"
            << "            if (i < n0) {\n"
            << "                a[i] = fill_" << R << "(a[i], c, at + " << size << " * i);\n"
            << "                i++;\n"
            << "            }\n"
            << "        }\n";
    } else {
        out << "        for (int i = 0; i < n0; i++) a[i] = " << next << "(a[i], c, at + " << stride << " * i" << rest
            << ");\n";
    }
    out << "        return a;\n    }\n\n";
    if (rank == 1)
        out << "    private static boolean keeps_" << R << "(" << R << " o, CodecSupport.Build c) {\n"
            << "        if (o == null || o.getClass() != " << R << ".class) return false;\n"
            << "        int known = c.known(" << id << ");\n"
            << "        return known != 0 ? known > 0 : c.know(" << id << ", zero_" << R << "(o));\n"
            << "    }\n\n";
    std::string zeroNext = rank == 1 ? "zero_" + R : "zero_" + R + "_array" + std::to_string(rank - 1);
    out << "    static boolean zero_" << R << "_array" << rank << "(" << type << " a" << params << ") {\n"
        << "        if (a == null || a.length != n0 || a.getClass() != " << type << ".class) return false;\n"
        << "        for (int i = 0; i < n0; i++)\n"
        << "            if (!" << zeroNext << "(a[i]" << rest << ")) return false;\n"
        << "        return true;\n    }\n\n";
    // Readers of arrays (a, not null): elements 0 to min(length, n0) - 1; a null element
    // is -1 under atOnce and leaves its slot as it was otherwise; a row beyond the Java
    // length, or a null row, is -1.
    out << "    static int put_" << R << "_array" << rank << "(" << type << " a, CodecSupport.Read c, int at" << params
        << ", boolean atOnce) {\n";
    if (rank == 1)
        out << "        for (int i = 0, n = Math.min(a.length, n0); i < n; i++) {\n"
            << "            if (a[i] == null) {\n"
            << "                if (atOnce) return -1;\n"
            << "                continue;\n"
            << "            }\n"
            << "            int rc = put_" << R << "(a[i], c, at + " << size << " * i);\n"
            << "            if (rc == 0) continue;\n"
            << "            if (atOnce) return rc;\n"
            << "            c.gap = true;\n"
            << "        }\n";
    else
        out << "        for (int i = 0; i < n0; i++) {\n"
            << "            if (i >= a.length || a[i] == null) return -1;\n"
            << "            int rc = " << nextPut << "(a[i], c, at + " << stride << " * i" << rest << ", atOnce);\n"
            << "            if (rc != 0) return rc;\n"
            << "        }\n";
    out << "        return 0;\n    }\n\n";
}

} // namespace

bool writeCodec(std::ostream &out, const char *codec, const Record *const *records, std::size_t n) {
    std::vector<const Record *> order;
    std::set<const Record *> seen;
    for (std::size_t i = 0; i < n; ++i) collect(*records[i], order, seen);
    // The ranks at which each record is held in arrays.
    std::map<const Record *, std::set<unsigned>> arrays;
    for (const Record *r : order) {
        if (std::string(r->codec) != codec + simpleName(*r)) {
            std::cerr << simpleName(*r) << " is declared for " << r->codec << ", not " << codec << "\n";
            return false;
        }
        for (std::size_t i = 0; i < r->count; ++i) {
            const Field &f = r->fields[i];
            if (f.kind == Kind::Records)
                for (unsigned k = 1; k <= f.rank; ++k) arrays[f.sub].insert(k);
        }
    }
    const char *slash = std::strrchr(codec, '/');
    std::string pkg(codec, slash ? static_cast<std::size_t>(slash - codec) : 0);
    for (char &ch : pkg)
        if (ch == '/') ch = '.';
    out << "// Written by the bridge's codec generator from the record declarations: not edited by hand.\n"
        << "package " << pkg << ";\n\n"
        << "import java.nio.ByteBuffer;\n";
    // A class per record (builds and reads of it load its class alone); each record held
    // in arrays has a number of its own: the build's knowledge of its constructor
    // (CodecSupport.Build.known).
    std::size_t id = 0;
    for (const Record *r : order) {
        const std::string cls = codecClass(*r);
        out << "\n/** Builds and reads " << simpleName(*r) << " in one call each (see CodecSupport). */\n"
            << "final class " << cls << " {\n"
            << "    private " << cls << "() {}\n";
        writeRecord(out, *r);
        auto held = arrays.find(r);
        if (held != arrays.end()) {
            for (unsigned rank : held->second) writeArrays(out, *r, rank, id);
            ++id;
        }
        out << "}\n";
    }
    return static_cast<bool>(out);
}

int codecMain(int argc, char **argv, const char *codec, const Record *const *records, std::size_t n) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output .java file>\n";
        return 2;
    }
    std::ostringstream text;
    if (!writeCodec(text, codec, records, n)) return 1;
    // Written only when it changes, so the jar is not rebuilt for nothing.
    std::ifstream old(argv[1], std::ios::binary);
    std::ostringstream was;
    was << old.rdbuf();
    if (old && was.str() == text.str()) return 0;
    old.close();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text.str();
    file.close();
    if (!file) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}

} // namespace brelmoxj::codegen
