package brelmoxtest;

import static brelmoxtest.Check.*;

import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import java.util.TreeSet;
import plenvor.str.diskarray.DiskArrayException;
import plenvor.str.diskarray.ProbeJNI;
import plenvor.str.diskarray.ProbeLoose;
import plenvor.str.diskarray.ProbeRecord;
import plenvor.str.diskarray.ProbeSub;
import plenvor.str.diskarray.QVSessionInfo;

/**
 * Records both ways, per field kind, against the probe record's byte table:
 * i32 0, u32 4, s16 8, u16 10, s8 12, u8 13, pct 16 (double), text 24 [8], name 32 [8],
 * block 40 [16], small 56 [4], ints 60 [3], ints2 72 [2][3], ints3 96 [2][2][2],
 * bytes2 128 [2][3], bytes3 134 [2][2][2], texts 142 [3][6], sub 160, subs 172 [3],
 * subs2 208 [2][2]; 256 bytes. ProbeSub: id 0, tag 4 [6]; 12 bytes.
 */
public final class RecordsTest {
    private RecordsTest() {}

    static final String PROBE = "plenvor/str/diskarray/ProbeRecord";
    static final String LOOSE = "plenvor/str/diskarray/ProbeLoose";
    static final int SIZE = 256;

    static ByteBuffer le(byte[] b) {
        return ByteBuffer.wrap(b).order(ByteOrder.LITTLE_ENDIAN);
    }

    static byte[] read(String cls, Object o, int expectRc, boolean expectGap) {
        byte[] out = new byte[SIZE];
        Arrays.fill(out, (byte) 0x55); // unwritten bytes show as 0x55
        int rc = Kit.read(cls, o, out);
        eq(expectRc, rc >> 1, cls + " result");
        eq(expectGap ? 1 : 0, rc & 1, cls + " gap");
        return out;
    }

    static byte[] slice(byte[] b, int at, int n) {
        return Arrays.copyOfRange(b, at, at + n);
    }

    public static void testNumbersJavaToC() {
        ProbeRecord r = new ProbeRecord();
        r.i32 = 0x12345678;
        r.u32 = -1;
        r.s16 = -2;
        r.u16 = 65535;
        r.s8 = -1;
        r.u8 = 300; // low 8 bits: 44
        r.pct = 1234;
        byte[] c = read(PROBE, r, 0, false);
        eq(new byte[] {0x78, 0x56, 0x34, 0x12}, slice(c, 0, 4), "i32");
        eq(new byte[] {-1, -1, -1, -1}, slice(c, 4, 4), "u32");
        eq(new byte[] {(byte) 0xFE, (byte) 0xFF}, slice(c, 8, 2), "s16");
        eq(new byte[] {-1, -1}, slice(c, 10, 2), "u16");
        eq(new byte[] {-1, 44}, slice(c, 12, 2), "s8 and u8 low bits");
        ok(le(c).getDouble(16) == 12.34, "pct 1234 hundredths: " + le(c).getDouble(16));
    }

    public static void testNumbersCToJava() {
        byte[] c = new byte[SIZE];
        le(c).putInt(0, -5).putInt(4, 0xFFFFFFFF).putShort(8, (short) -1).putShort(10, (short) 0xFFFF);
        c[12] = (byte) 0xFF;
        c[13] = (byte) 0xFF;
        le(c).putDouble(16, 12.349);
        ProbeRecord r = (ProbeRecord) Kit.build(PROBE, c);
        eq(-5, r.i32, "i32");
        eq(-1, r.u32, "u32 bits");
        eq(-1, r.s16, "s16 sign-extended");
        eq(65535, r.u16, "u16 zero-extended");
        eq(-1, r.s8, "s8 0xFF");
        eq(255, r.u8, "u8 0xFF");
        eq(1234, r.pct, "12.349 to 1234");
    }

    public static void testTextsBothWays() {
        ProbeRecord r = new ProbeRecord();
        r.text = "abcdefghij";
        r.texts = new String[] {"one", "\u00e9\u00e9\u00e9", "sixsixsix"};
        byte[] c = read(PROBE, r, 0, false);
        eq(cText("abcdefg", 8), slice(c, 24, 8), "text cut to 7 bytes and a NUL");
        eq(new byte[] {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, slice(c, 32, 8), "name is not read");
        eq(cText("one", 6), slice(c, 142, 6), "texts row 0");
        eq(new byte[] {(byte) 0xC3, (byte) 0xA9, (byte) 0xC3, (byte) 0xA9, 0, 0}, slice(c, 148, 6),
           "row 1 cut before a character");
        eq(cText("sixsi", 6), slice(c, 154, 6), "row 2 cut");

        byte[] in = new byte[SIZE];
        byte[] text = {'a', (byte) 0xFF, (byte) 0xC3, (byte) 0xA9, 'b', 'c', 'd', 'e'}; // no NUL: within the field
        System.arraycopy(text, 0, in, 24, 8);
        System.arraycopy(new byte[] {'n', (byte) 0xC3, (byte) 0xA9, 0, 'x'}, 0, in, 32, 5);
        System.arraycopy(new byte[] {'r', '0', 0}, 0, in, 142, 3);
        System.arraycopy(new byte[] {'r', 'o', 'w', 'o', 'n', 'e'}, 0, in, 148, 6);
        ProbeRecord b = (ProbeRecord) Kit.build(PROBE, in);
        eq("a\u00ff\u00e9bcde", b.text, "invalid byte as its character, read within the field");
        eq(new String(new byte[] {'n', (byte) 0xC3, (byte) 0xA9}), b.name, "name in the default charset");
        eq(new String[] {"r0", "rowone", ""}, b.texts, "texts: a String per row");
    }

    public static void testBlocksAndArraysBothWays() {
        ProbeRecord r = new ProbeRecord();
        for (int i = 0; i < 16; i++) r.block[i] = (byte) (i + 1);
        r.small = new int[] {300, -1};
        r.ints = new int[] {1, 2, 3, 4};
        r.ints2 = new int[][] {{1, 2, 3}, {4, 5, 6}};
        r.ints3 = new int[][][] {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}};
        r.bytes2 = new byte[][] {{1, 2, 3}, {4, 5, 6}};
        r.bytes3 = new byte[][][] {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}};
        byte[] c = read(PROBE, r, 0, false);
        eq(r.block, slice(c, 40, 16), "block");
        eq(new byte[] {44, -1, 0x55, 0x55}, slice(c, 56, 4), "small numbers: low bytes, as many as Java has");
        eq(new int[] {1, 2, 3}, ints(c, 60, 3), "ints: the first n");
        eq(new int[] {1, 2, 3, 4, 5, 6}, ints(c, 72, 6), "ints2 row by row");
        eq(new int[] {1, 2, 3, 4, 5, 6, 7, 8}, ints(c, 96, 8), "ints3");
        eq(new byte[] {1, 2, 3, 4, 5, 6}, slice(c, 128, 6), "bytes2");
        eq(new byte[] {1, 2, 3, 4, 5, 6, 7, 8}, slice(c, 134, 8), "bytes3");

        r.block = new byte[8];
        read(PROBE, r, 2817, false);
        r.block = new byte[16];
        r.ints2 = new int[][] {{1, 2, 3}};
        read(PROBE, r, 2817, false);

        byte[] in = new byte[SIZE];
        for (int i = 0; i < 16; i++) in[40 + i] = (byte) (0xF0 + i);
        in[56] = (byte) 0xFF;
        in[57] = 5;
        for (int i = 0; i < 3 + 6 + 8; i++) le(in).putInt(60 + 4 * i, 100 + i);
        for (int i = 0; i < 14; i++) in[128 + i] = (byte) (i - 3);
        ProbeRecord b = (ProbeRecord) Kit.build(PROBE, in);
        eq(slice(in, 40, 16), b.block, "block written into the object's array");
        eq(new int[] {-1, 5, 0, 0}, b.small, "small numbers sign-extended");
        eq(new int[] {100, 101, 102}, b.ints, "ints");
        eq(new int[][] {{103, 104, 105}, {106, 107, 108}}, b.ints2, "ints2");
        eq(new int[][][] {{{109, 110}, {111, 112}}, {{113, 114}, {115, 116}}}, b.ints3, "ints3");
        eq(new byte[][] {{-3, -2, -1}, {0, 1, 2}}, b.bytes2, "bytes2");
        eq(new byte[][][] {{{3, 4}, {5, 6}}, {{7, 8}, {9, 10}}}, b.bytes3, "bytes3");
    }

    static int[] ints(byte[] c, int at, int n) {
        int[] v = new int[n];
        for (int i = 0; i < n; i++) v[i] = le(c).getInt(at + 4 * i);
        return v;
    }

    public static void testNestedRecordsBothWays() {
        ProbeRecord r = new ProbeRecord();
        r.sub = new ProbeSub(7, "s");
        r.subs = new ProbeSub[] {new ProbeSub(1, "a"), new ProbeSub(2, "b"), new ProbeSub(3, "c"), new ProbeSub(4, "d")};
        r.subs2 = new ProbeSub[][] {{new ProbeSub(5, "e"), new ProbeSub(6, "f")}, {new ProbeSub(7, "g"), new ProbeSub(8, "h")}};
        byte[] c = read(PROBE, r, 0, false);
        eq(7, le(c).getInt(160), "sub.id");
        eq(cText("s", 6), slice(c, 164, 6), "sub.tag");
        eq(new int[] {1, 2, 3}, new int[] {le(c).getInt(172), le(c).getInt(184), le(c).getInt(196)},
           "a longer array fills the C capacity only");
        eq(new int[] {5, 6, 7, 8}, new int[] {le(c).getInt(208), le(c).getInt(220), le(c).getInt(232), le(c).getInt(244)},
           "subs2 row by row");

        byte[] in = new byte[SIZE];
        le(in).putInt(160, 9).putInt(172, 10).putInt(184, 11).putInt(196, 12).putInt(244, 13);
        ProbeRecord b = (ProbeRecord) Kit.build(PROBE, in);
        eq(9, b.sub.id, "sub");
        eq(3, b.subs.length, "a new array of exactly the capacity");
        eq(12, b.subs[2].id, "subs[2]");
        eq(2, b.subs2.length, "subs2 rows");
        eq(13, b.subs2[1][1].id, "subs2[1][1]");
    }

    /** A ProbeSub of another class deriving from it. */
    static ProbeSub derived(int id, String tag) {
        return new ProbeSub(id, tag) {};
    }

    /**
     * One read looks a record's fields up once and shares them: elements and nested
     * records of a class deriving from the record's read alike, between elements of
     * the record's own class; an object not of the record's class (read as another
     * record's fields) reads through its own class, in the same read as objects that are.
     */
    public static void testReadsOfMixedClasses() {
        ProbeRecord plain = new ProbeRecord();
        plain.sub = new ProbeSub(7, "s");
        plain.subs = new ProbeSub[] {new ProbeSub(1, "a"), new ProbeSub(2, "b"), new ProbeSub(3, "c")};
        plain.subs2 = new ProbeSub[][] {{new ProbeSub(5, "e"), new ProbeSub(6, "f")}, {new ProbeSub(7, "g"), new ProbeSub(8, "h")}};
        byte[] want = read(PROBE, plain, 0, false);

        ProbeRecord mixed = new ProbeRecord();
        mixed.sub = derived(7, "s");
        mixed.subs = new ProbeSub[] {new ProbeSub(1, "a"), derived(2, "b"), new ProbeSub(3, "c")};
        mixed.subs2 = new ProbeSub[][] {{derived(5, "e"), new ProbeSub(6, "f")}, {new ProbeSub(7, "g"), derived(8, "h")}};
        eq(want, read(PROBE, mixed, 0, false), "derived elements read as the record's own");
        eq(want, read(LOOSE, plain, 0, false), "a ProbeRecord read as ProbeLoose, through its own class");
        ProbeLoose loose = new ProbeLoose();
        loose.sub = plain.sub;
        loose.subs = plain.subs;
        loose.subs2 = plain.subs2;
        eq(want, read(PROBE, loose, 0, false), "a ProbeLoose read as ProbeRecord");
    }

    /** Nested and array fields null, short, long and unreadable, under both rules. */
    public static void testNestedRulesBothWays() {
        Object[][] cases = {
            // what, change, rc AtOnce, gap AtOnce, rc NotExamined, gap NotExamined
            {"sub null", (Change) r -> r.sub = null, -1, false, -1, false},
            {"subs null", (Change) r -> r.subs = null, -1, false, -1, false},
            {"subs short", (Change) r -> r.subs = new ProbeSub[] {new ProbeSub()}, 0, false, 0, false},
            {"subs long", (Change) r -> r.subs = new ProbeSub[] {new ProbeSub(), new ProbeSub(), new ProbeSub(), null},
             0, false, 0, false},
            {"element null", (Change) r -> r.subs[1] = null, -1, false, 0, false},
            {"element unreadable", (Change) r -> r.subs[1].tag = null, 2817, false, 0, true},
            {"nested unreadable", (Change) r -> r.sub.tag = null, 2817, false, 0, true},
            {"row null", (Change) r -> r.subs2[1] = null, -1, false, -1, false},
            {"row missing", (Change) r -> r.subs2 = new ProbeSub[][] {r.subs2[0]}, -1, false, -1, false},
            {"row short", (Change) r -> r.subs2[0] = new ProbeSub[] {new ProbeSub()}, 0, false, 0, false},
            {"row element null", (Change) r -> r.subs2[1][0] = null, -1, false, 0, false},
            {"row element unreadable", (Change) r -> r.subs2[1][1].tag = null, 2817, false, 0, true},
            {"text null", (Change) r -> r.text = null, 2817, false, 2817, false},
        };
        for (Object[] c : cases) {
            ProbeRecord strict = new ProbeRecord();
            ((Change) c[1]).apply(strict);
            read(PROBE, strict, (Integer) c[2], (Boolean) c[3]);
            ProbeLoose loose = new ProbeLoose();
            ((Change) c[1]).apply(loose);
            read(LOOSE, loose, (Integer) c[4], (Boolean) c[5]);
        }
    }

    interface Change {
        void apply(ProbeRecord r);
    }

    public static void testNativesSendNoPartlyReadRecord() throws Exception {
        ProbeLoose loose = new ProbeLoose();
        loose.subs[1].tag = null;
        eq(2817, code(() -> ProbeJNI.QV_ProbeSet("u", 1, loose), "element unreadable"), "unexamined unreadable element");
        ProbeRecord strict = new ProbeRecord();
        strict.subs2[0][1].tag = null;
        eq(2817, code(() -> ProbeJNI.QV_ProbeSetS("u", null, 1, strict), "row element"), "unreadable element of a row");
        eq(0, Fake.calls("QV_ProbeSet") + Fake.calls("QV_ProbeSetS"), "never called");
        ProbeJNI.QV_ProbeSet("u", 1, new ProbeLoose());
        eq(1, Fake.calls("QV_ProbeSet"), "a complete record is sent");
        eq(new byte[16], slice(Fake.record("QV_ProbeSet", 0), 40, 16), "the record arrives zero-filled where Java had zeros");
    }

    public static void testNativesSendShortArraysZeroFilledAndNullElementsByTheRule() throws Exception {
        // Elements a Java array lacks leave their slots as allocated (zero) under both
        // rules: the record is sent as a C caller's with those slots zero. A null element
        // is sent so where element results are not examined (ProbeLoose), and refused
        // (2817, no call) where they are returned at once (ProbeRecord). Every field of a
        // new record is zero: so is every byte sent.
        Object[][] cases = {
            // what, change, sent under AtOnce
            {"element null", (Change) r -> r.subs[1] = null, false},
            {"row element null", (Change) r -> r.subs2[1][1] = null, false},
            {"subs short", (Change) r -> r.subs = new ProbeSub[] {new ProbeSub()}, true},
            {"row short", (Change) r -> r.subs2[0] = new ProbeSub[] {new ProbeSub()}, true},
        };
        for (Object[] c : cases) {
            String what = (String) c[0];
            Fake.reset();
            ProbeLoose loose = new ProbeLoose();
            ((Change) c[1]).apply(loose);
            ProbeJNI.QV_ProbeSet("u", 1, loose);
            eq(1, Fake.calls("QV_ProbeSet"), what + ": sent unexamined");
            eq(new byte[SIZE], Fake.record("QV_ProbeSet", 0), what + ": unexamined, all zero");
            ProbeRecord strict = new ProbeRecord();
            ((Change) c[1]).apply(strict);
            if ((Boolean) c[2]) {
                ProbeJNI.QV_ProbeSetS("u", null, 1, strict);
                eq(1, Fake.calls("QV_ProbeSetS"), what + ": sent at once");
                eq(new byte[SIZE], Fake.record("QV_ProbeSetS", 0), what + ": at once, all zero");
            } else {
                eq(2817, code(() -> ProbeJNI.QV_ProbeSetS("u", null, 1, strict), what), what + ": refused at once");
                eq(0, Fake.calls("QV_ProbeSetS"), what + ": never called");
            }
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testRecordsRoundTripThroughANative() throws Exception {
        ProbeRecord r = new ProbeRecord();
        r.i32 = 42;
        r.s8 = -7;
        r.u8 = 200;
        r.pct = -1234;
        r.text = "hello";
        r.texts = new String[] {"a", "b", "c"};
        r.sub = new ProbeSub(3, "x");
        r.subs2[1][0] = new ProbeSub(4, "y");
        ProbeRecord back = ProbeJNI.QV_ProbeConvert("u", r);
        eq(42, back.i32, "i32");
        eq(-7, back.s8, "s8");
        eq(200, back.u8, "u8");
        eq(-1234, back.pct, "pct");
        eq("hello", back.text, "text");
        eq(new String[] {"a", "b", "c"}, back.texts, "texts");
        eq("x", back.sub.tag, "sub");
        eq(4, back.subs2[1][0].id, "subs2");
    }

    static String signature(Class<?> t) {
        if (t == int.class) return "I";
        if (t == short.class) return "S";
        if (t.isArray()) return t.getName().replace('.', '/');
        return "L" + t.getName().replace('.', '/') + ";";
    }

    static void matches(String cls) throws Exception {
        Class<?> c = Class.forName(cls.replace('/', '.'));
        TreeSet<String> java = new TreeSet<>();
        for (Field f : c.getFields())
            if (!Modifier.isStatic(f.getModifiers())) java.add(f.getName() + " " + signature(f.getType()));
        TreeSet<String> declared = new TreeSet<>(Arrays.asList(Kit.fields(cls)));
        eq(declared.toString(), java.toString(), cls + " fields");
        Object fresh = c.getConstructor().newInstance();
        byte[] out = new byte[Kit.size(cls)];
        eq(0, Kit.read(cls, fresh, out), cls + ": new X() converts with 0 and no gap");
        ok(c.isInstance(Kit.build(cls, new byte[Kit.size(cls)])), cls + " built from zeros");
    }

    public static void testEveryDeclaredRecordMatchesItsJavaClass() throws Exception {
        String[] declared = Kit.declared();
        ok(declared.length > 0, "records declared");
        for (String cls : declared) matches(cls);
        matches(PROBE);
        matches(LOOSE);
        matches("plenvor/str/diskarray/ProbeSub");
    }

    public static void testSessionConverters() {
        QVSessionInfo s = ShapesTest.session();
        byte[] block = new byte[32];
        eq(0, Kit.makeSession(s, block), "make_QVSessionInfo");
        eq(s.session_id, block, "32 bytes");
        eq(-1, Kit.makeSession(null, block), "null object");
        s.session_id = new byte[31];
        eq(2817, Kit.makeSession(s, block), "short session_id");
        byte[] in = new byte[32];
        in[31] = 9;
        QVSessionInfo back = (QVSessionInfo) Kit.makeJavaSession(in);
        eq(in, back.session_id, "make_java_QVSessionInfo");
        ok(Kit.makeJavaSession(null) == null, "null block");
    }

    public static void unused() throws DiskArrayException {}
}
