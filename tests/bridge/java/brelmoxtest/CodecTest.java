package brelmoxtest;

import static brelmoxtest.Check.*;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import java.util.IdentityHashMap;
import java.util.Random;
import plenvor.str.diskarray.PerformanceAll;
import plenvor.str.diskarray.VUCommandAll_Info;
import plenvor.str.diskarray.ProbeRecord;

/**
 * The generated codec (records built and read in Java, one call a record) against the
 * kit's rules: texts decoded and cut as the C helpers do, hundredths, and every declared
 * record read to the same bytes the engine's field-by-field read writes, then built
 * back and read again to the same bytes. The probe record's text is at 24 (8 bytes),
 * its pct at 16 (a double).
 */
public final class CodecTest {
    private CodecTest() {}

    static final String PROBE = RecordsTest.PROBE;

    /** An 8-byte text field holding the given bytes (the rest zero). */
    static byte[] field(int... v) {
        byte[] b = new byte[8];
        for (int i = 0; i < v.length; i++) b[i] = (byte) v[i];
        return b;
    }

    static int[] ascii(String s) {
        int[] v = new int[s.length()];
        for (int i = 0; i < v.length; i++) v[i] = s.charAt(i);
        return v;
    }

    static String built(byte[] text) {
        byte[] in = new byte[RecordsTest.SIZE];
        System.arraycopy(text, 0, in, 24, 8);
        return ((ProbeRecord) Kit.build(PROBE, in)).text;
    }

    public static void testTextsDecodeAsTheHelpersDo() {
        Object[][] cases = {
            {field('a', 'b', 'c', 0, 'z', 'z'), "abc"},                         // up to the first NUL
            {field(ascii("abcdefgh")), "abcdefgh"},                             // no NUL: within the field
            {field('c', 'a', 'f', 0xC3, 0xA9), "caf\u00e9"},
            {field(0xE3, 0x81, 0x82), "\u3042"},
            {field(0xFF, 0xFE), "\u00ff\u00fe"},                                // not UTF-8 at all
            {field(0xF0, 0x9F, 0x98, 0x80), "\u00f0\u009f\u0098\u0080"},        // 4-byte UTF-8 is not modified UTF-8
            {field(0xC1, 0x81), "\u00c1\u0081"},                                // overlong
            {field(0xE0, 0x80, 0x80), "\u00e0\u0080\u0080"},                    // overlong in three bytes
            {field(0xC0, 0x80, 'x'), "\u0000x"},                                // the modified UTF-8 NUL
            {field('a', 0xE3, 0x81), "a\u00e3\u0081"},                          // sequence cut by the NUL
            {field('a', 0x80, 'b'), "a\u0080b"},                                // a lone continuation byte
            {field(0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80), "\ud83d\ude00"},        // a surrogate pair
            {field('x', 'x', 'x', 'x', 'x', 'x', 'x', 0xC3), "xxxxxxx\u00c3"},  // a sequence cut at the field end
        };
        Holder h = new Holder();
        for (Object[] c : cases) {
            byte[] text = (byte[]) c[0];
            eq(c[1], built(text), "codec: " + Arrays.toString(text));
            eq(0, Kit.setString(h, "text", text), "helper");
            eq(c[1], h.text, "the helpers' decoding of " + Arrays.toString(text));
        }
    }

    public static void testTextsAreCutAtACharacter() {
        // 8 bytes: at most 7 and a NUL, never ending inside a character.
        Object[][] cases = {
            {"abcdefgh", field(ascii("abcdefg"))},
            {"abcde\u00e9", field('a', 'b', 'c', 'd', 'e', 0xC3, 0xA9)},
            {"abcdef\u00e9", field(ascii("abcdef"))},
            {"a\u3042\u3044", field('a', 0xE3, 0x81, 0x82, 0xE3, 0x81, 0x84)},
            {"ab\u3042\u3044", field('a', 'b', 0xE3, 0x81, 0x82)},
            {"\ud83d\ude00z", field(0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80, 'z')},
            {"ab\ud83d\ude00", field('a', 'b')},                                 // the pair is one character
            {"\ud83dab", field(0xED, 0xA0, 0xBD, 'a', 'b')},                     // a lone surrogate
            {"\u0000a", field(0xC0, 0x80, 'a')},
            {"", field()},
        };
        for (Object[] c : cases) {
            ProbeRecord r = new ProbeRecord();
            r.text = (String) c[0];
            byte[] out = RecordsTest.read(PROBE, r, 0, false);
            eq(c[1], RecordsTest.slice(out, 24, 8), "codec: \"" + c[0] + "\"");
            byte[] helper = new byte[8];
            Kit.jstringToCharArray((String) c[0], helper);
            eq(c[1], helper, "the helpers' cut of \"" + c[0] + "\"");
        }
        ProbeRecord r = new ProbeRecord();
        r.text = null;
        RecordsTest.read(PROBE, r, 2817, false); // read again by the engine: its code
    }

    public static void testHundredthsBothWays() {
        byte[] in = new byte[RecordsTest.SIZE];
        ByteBuffer le = ByteBuffer.wrap(in).order(ByteOrder.LITTLE_ENDIAN);
        int changed = 0;
        for (int s = Short.MIN_VALUE; s <= Short.MAX_VALUE; s += 7) {
            le.putDouble(16, s / 100.0);
            if (((ProbeRecord) Kit.build(PROBE, in)).pct != s) changed++;
        }
        eq(0, changed, "every short read as a double comes back (5.02 times 100 is 501.99999999999994)");
        double[][] cases = {
            {12.349, 1234}, {-0.505, -50}, {99.999, 9999}, {327.67, 32767}, {327.68, -32768}, {655.36, 0},
            {-327.68, -32768}, {Double.NaN, 0}, {1e300, -1}, {-1e300, 0},
        };
        for (double[] c : cases) {
            le.putDouble(16, c[0]);
            eq((long) c[1], ((ProbeRecord) Kit.build(PROBE, in)).pct, "hundredths of " + c[0]);
        }
        ProbeRecord r = new ProbeRecord();
        r.pct = -1234;
        ok(RecordsTest.le(RecordsTest.read(PROBE, r, 0, false)).getDouble(16) == -12.34, "-1234 hundredths read");
    }

    // ---- every declared record

    static final String[] TEXT_PIECES = {"a", "Z", "0", " ", "\u00e9", "\u3042", "\ud83d\ude00", "\u0000", "\u00ff"};

    static String text(Random rnd) {
        StringBuilder s = new StringBuilder();
        for (int n = rnd.nextInt(12); n > 0; n--) s.append(TEXT_PIECES[rnd.nextInt(TEXT_PIECES.length)]);
        return s.toString();
    }

    static boolean isRecord(Class<?> c) {
        return c.getName().startsWith("plenvor.str.diskarray.");
    }

    /** Random values into every field of o, keeping the arrays and objects its constructor made. */
    static void fill(Object o, Random rnd) throws IllegalAccessException {
        for (Field f : o.getClass().getFields()) {
            if (Modifier.isStatic(f.getModifiers())) continue;
            Class<?> t = f.getType();
            if (t == int.class) f.setInt(o, rnd.nextInt());
            else if (t == short.class) f.setShort(o, (short) rnd.nextInt());
            else if (t == String.class) f.set(o, text(rnd));
            else fillValue(f.get(o), rnd, f);
        }
    }

    static void fillValue(Object v, Random rnd, Field f) throws IllegalAccessException {
        if (v == null) fail(f + " is null in a new object");
        if (v instanceof int[]) {
            int[] a = (int[]) v;
            for (int i = 0; i < a.length; i++) a[i] = rnd.nextInt();
        } else if (v instanceof byte[]) {
            rnd.nextBytes((byte[]) v);
        } else if (v instanceof String[]) {
            String[] a = (String[]) v;
            for (int i = 0; i < a.length; i++) a[i] = text(rnd);
        } else if (v.getClass().isArray()) {
            for (int i = 0; i < Array.getLength(v); i++) fillValue(Array.get(v, i), rnd, f);
        } else if (isRecord(v.getClass())) {
            fill(v, rnd);
        } else {
            fail(f + " holds a " + v.getClass());
        }
    }

    /** Fails when one array or record object is reached twice from o: a build fills them in place. */
    static void distinct(Object o, IdentityHashMap<Object, Boolean> seen, String where) throws IllegalAccessException {
        if (o == null || o instanceof String) return;
        if (seen.put(o, Boolean.TRUE) != null) fail(where + " reaches one object twice");
        if (o.getClass().isArray()) {
            if (!o.getClass().getComponentType().isPrimitive())
                for (int i = 0; i < Array.getLength(o); i++) distinct(Array.get(o, i), seen, where + "[" + i + "]");
            return;
        }
        for (Field f : o.getClass().getFields())
            if (!Modifier.isStatic(f.getModifiers()) && !f.getType().isPrimitive()) distinct(f.get(o), seen, where + "." + f.getName());
    }

    static byte[] marked(int n) {
        byte[] b = new byte[n];
        Arrays.fill(b, (byte) 0x55); // bytes no read writes (names, padding) stay 0x55
        return b;
    }

    static void same(byte[] expected, byte[] actual, String what) {
        int at = Arrays.mismatch(expected, actual);
        if (at >= 0)
            fail(what + ": first difference at byte " + at + " of " + expected.length + " (" + expected[at] + " against "
                 + (at < actual.length ? actual[at] : "none") + ")");
    }

    /** Where a and b differ, field for field (arrays element for element), or null. */
    static String differs(Object a, Object b, String where) throws IllegalAccessException {
        if (a == null || b == null) return a == b ? null : where + " null on one side";
        if (a.getClass() != b.getClass()) return where + ": " + a.getClass() + " against " + b.getClass();
        if (a instanceof String) return a.equals(b) ? null : where + ": \"" + a + "\" against \"" + b + "\"";
        if (a.getClass().isArray()) {
            if (Array.getLength(a) != Array.getLength(b)) return where + " lengths differ";
            for (int i = 0; i < Array.getLength(a); i++) {
                String d = differs(Array.get(a, i), Array.get(b, i), where + "[" + i + "]");
                if (d != null) return d;
            }
            return null;
        }
        if (!isRecord(a.getClass())) return a.equals(b) ? null : where + ": " + a + " against " + b;
        for (Field f : a.getClass().getFields()) {
            if (Modifier.isStatic(f.getModifiers())) continue;
            String d = differs(f.get(a), f.get(b), where + "." + f.getName());
            if (d != null) return d;
        }
        return null;
    }

    public static void testARecordOfZeroBytesBuildsAsItsConstructorMakesIt() throws Exception {
        // Elements of only zero bytes are left as their constructors made them. EmailInfo
        // is built by the alert natives' own builder (a String[100] of recipients).
        for (String cls : Kit.declared()) {
            Class<?> c = Class.forName(cls.replace('/', '.'));
            if (c.getSimpleName().equals("EmailInfo")) continue;
            String d = differs(c.getDeclaredConstructor().newInstance(), Kit.build(cls, new byte[Kit.size(cls)]),
                               c.getSimpleName());
            ok(d == null, "new " + c.getSimpleName() + "() and one built from zeros differ at " + d);
        }
    }

    public static void testSparseTablesBuildBackWhole() throws Exception {
        // Mostly unused room with a few entries set, among them ones past the first 64 KB
        // and at both ends: what is read builds back field for field.
        plenvor.str.diskarray.PairInfo p = new plenvor.str.diskarray.PairInfo();
        p.pair_count = 3;
        p.ctl[1].pool_enable_count = 7;
        p.lu[0].lun = 1;
        p.lu[81].m_info[0].lun = 9; // 65,124 bytes in
        p.lu[1000].m_info[14].time.second = 59;
        p.lu[2045].capacity = -1;
        String cls = "plenvor/str/diskarray/PairInfo";
        byte[] c = marked(Kit.size(cls));
        eq(0, Kit.read(cls, p, c), "read");
        Object back = Kit.build(cls, c);
        String d = differs(p, back, "PairInfo");
        ok(d == null, "built back differs at " + d);


        plenvor.str.diskarray.ProbeBig big = new plenvor.str.diskarray.ProbeBig();
        for (int i : new int[] {1, 2, 700, 4095}) {
            big.entries[i].id = i;
            big.entries[i].tag = "t" + i;
        }
        cls = "plenvor/str/diskarray/ProbeBig";
        c = marked(Kit.size(cls));
        eq(0, Kit.read(cls, big, c), "ProbeBig read");
        d = differs(big, Kit.build(cls, c), "ProbeBig");
        ok(d == null, "ProbeBig built back differs at " + d);
    }

    public static void testLargeRecordsBuildTheSameWithTheMapOfTheirBlocks() throws Exception {
        // Every declared record of 64 KB and more, from bytes that are zero but for a few:
        // the build that finds unused room through the map of non-zero 64-byte blocks
        // gives what the build that reads every byte gives. The set bytes fall on both
        // sides of block and element edges: the first and last bytes, the bytes around
        // each 64 KB, and random ones.
        Random rnd = new Random(1213);
        int large = 0;
        for (String cls : Kit.declared()) {
            int size = Kit.size(cls);
            if (size < 65536) continue;
            large++;
            for (int round = 0; round < 4; round++) {
                byte[] c = new byte[size];
                if (round > 0) {
                    c[0] = 1;
                    c[size - 1] = (byte) 0x80;
                }
                if (round > 1)
                    for (int at = 65536; at < size; at += 65536) {
                        c[at - 1] = 2;
                        c[at] = 3;
                    }
                for (int i = 0; i < round * 40; i++) c[rnd.nextInt(size)] = (byte) (1 + rnd.nextInt(255));
                Object plain = Kit.build(cls, c), mapped = Kit.buildMapped(cls, c);
                ok(plain != null && mapped != null, cls + " built");
                String d = differs(plain, mapped, cls);
                ok(d == null, cls + " round " + round + ": the build by the map differs at " + d);
            }
        }
        ok(large >= 10, "records of 64 KB and more: " + large);
    }

    public static void testLargeRecordsBuiltInAListAsEachAlone() throws Exception {
        // Graphs and snapshots built in a list, each with its map, equal, field for field,
        // each built alone without one; lists of one and of five too.
        Random rnd = new Random(7);
        for (String cls : new String[] {"plenvor/str/diskarray/PerformanceCollectGraph",
                                        "plenvor/str/diskarray/PerformanceAll"}) {
            int size = Kit.size(cls);
            for (int count : new int[] {1, 2, 3, 5}) {
                byte[][] ins = new byte[count][size];
                for (byte[] in : ins)
                    for (int i = 0; i < 200; i++) in[rnd.nextInt(size)] = (byte) (1 + rnd.nextInt(255));
                Object[] together = Kit.buildMany(cls, ins);
                ok(together != null && together.length == count, cls + " built");
                for (int i = 0; i < count; i++) {
                    String d = differs(Kit.build(cls, ins[i]), together[i], cls + "[" + i + "]");
                    ok(d == null, "built together differs at " + d);
                }
            }
        }
    }

    public static void testLargeRecordsBuiltIntoObjectsMadeBeforeAsEachAlone() throws Exception {
        // Every record of 256 KB and more built into objects its constructor made before
        // (a holder's records) equals the record built alone, and is the given object; a
        // null or a subclass object gets a new object of the class.
        Random rnd = new Random(11);
        for (String cls : largeRecords()) {
            int size = Kit.size(cls);
            Class<?> c = Class.forName(cls.replace('/', '.'));
            byte[][] ins = new byte[3][size];
            for (byte[] in : ins)
                for (int i = 0; i < 300; i++) in[rnd.nextInt(size)] = (byte) (1 + rnd.nextInt(255));
            Object[] given = {c.getDeclaredConstructor().newInstance(), null, subclassOf(c)};
            Object[] into = Kit.buildInto(cls, ins, given.clone());
            ok(into != null, cls + " built");
            for (int i = 0; i < ins.length; i++) {
                Object alone = Kit.build(cls, ins[i]);
                String d = differs(alone, into[i], cls + "[" + i + "] given");
                ok(d == null, "built into a given object differs at " + d);
                ok(into[i] != null && into[i].getClass() == c, cls + "[" + i + "] of its class");
            }
            ok(into[0] == given[0], cls + ": built into the given object");
        }
    }

    /** The declared records of 256 KB and more. */
    static java.util.List<String> largeRecords() {
        java.util.List<String> large = new java.util.ArrayList<>();
        for (String cls : Kit.declared())
            if (Kit.size(cls) >= 262144) large.add(cls);
        ok(large.size() >= 3, "records of 256 KB and more: " + large.size());
        return large;
    }

    /** An object of a subclass of c (for the snapshot record), else null. */
    static Object subclassOf(Class<?> c) {
        return c == PerformanceAll.class ? new PerformanceAll() {} : null;
    }

    public static void testLargeRecordsReadInAListAsEachAlone() throws Exception {
        // Records of 256 KB and more read in a list give each one's bytes, result and gap
        // as a read of it alone. Every such record, whole; and snapshots with a hole in
        // each kind of place: a drive, a LU near the middle, the last LU, an element of a
        // subclass (read as its class), and a null snapshot.
        Random rnd = new Random(42);
        for (String cls : largeRecords()) {
            Class<?> c = Class.forName(cls.replace('/', '.'));
            Object[] list = new Object[3];
            for (int i = 0; i < list.length; i++) {
                list[i] = c.getDeclaredConstructor().newInstance();
                fill(list[i], rnd);
            }
            readTogetherAsAlone(cls, list);
        }

        String cls = "plenvor/str/diskarray/PerformanceAll";
        PerformanceAll[] whole = new PerformanceAll[5];
        for (int i = 0; i < whole.length; i++) {
            whole[i] = new PerformanceAll();
            fill(whole[i], rnd);
        }
        PerformanceAll[] holed = new PerformanceAll[4];
        for (int i = 0; i < holed.length; i++) {
            holed[i] = new PerformanceAll();
            fill(holed[i], rnd);
        }
        holed[0].drive[29][14] = null;
        holed[1].lu[1364] = null;
        holed[2].lu_ex[4095] = null;
        holed[3].vu_lu[2048] = new VUCommandAll_Info() {};
        Object[][] lists = {
            whole,
            {whole[0], holed[0], whole[1], whole[2]},
            {holed[1], whole[3], holed[2]},
            {whole[3], holed[3]},
            {whole[3], whole[4]},
            {whole[0], null, whole[1]},
        };
        for (Object[] list : lists) readTogetherAsAlone(cls, list);
    }

    public static void testListsReadFromSeveralThreadsAtOnce() throws Exception {
        // Threads that read lists of snapshots at the same moment: each list gives what
        // its elements give read alone.
        String cls = "plenvor/str/diskarray/PerformanceAll";
        Random rnd = new Random(3);
        PerformanceAll[] whole = new PerformanceAll[4];
        for (int i = 0; i < whole.length; i++) {
            whole[i] = new PerformanceAll();
            fill(whole[i], rnd);
        }
        PerformanceAll holed = new PerformanceAll();
        fill(holed, rnd);
        holed.lu_ex[100] = null;
        Object[][] lists = {whole, {whole[1], holed, whole[2]}, {whole[3], whole[0]}};
        Throwable[] failed = new Throwable[lists.length];
        java.util.concurrent.CyclicBarrier start = new java.util.concurrent.CyclicBarrier(lists.length);
        Thread[] threads = new Thread[lists.length];
        for (int t = 0; t < threads.length; t++) {
            final int k = t;
            threads[t] = new Thread(() -> {
                try {
                    for (int round = 0; round < 6; round++) {
                        start.await();
                        readTogetherAsAlone(cls, lists[k]);
                    }
                } catch (Throwable e) {
                    failed[k] = e;
                    start.reset();
                }
            });
            threads[t].start();
        }
        for (Thread t : threads) t.join();
        for (int t = 0; t < threads.length; t++)
            ok(failed[t] == null, "thread " + t + ": " + failed[t]);
    }

    /** Reads list through one call and each element alone: the same bytes and results. */
    static void readTogetherAsAlone(String cls, Object[] list) throws Exception {
        int size = Kit.size(cls);
        byte[][] together = new byte[list.length][];
        for (int i = 0; i < list.length; i++) together[i] = marked(size);
        int[] results = Kit.readMany(cls, list, together);
        ok(results != null && results.length == list.length, "results");
        for (int i = 0; i < list.length; i++) {
            byte[] alone = marked(size);
            eq(Kit.read(cls, list[i], alone), results[i], cls + ": result of element " + i + " of " + list.length);
            same(alone, together[i], cls + ": element " + i + " of " + list.length);
        }
    }

    public static void testEveryDeclaredRecordReadsAsTheEngineReadsItAndBuildsBack() throws Exception {
        Random rnd = new Random(20261213);
        String[] declared = Kit.declared();
        ok(declared.length > 200, "records declared");
        for (String cls : declared) {
            Class<?> c = Class.forName(cls.replace('/', '.'));
            Object o = c.getDeclaredConstructor().newInstance();
            IdentityHashMap<Object, Boolean> seen = new IdentityHashMap<>();
            distinct(o, seen, c.getSimpleName());
            distinct(c.getDeclaredConstructor().newInstance(), seen, c.getSimpleName() + " (a second object)");
            fill(o, rnd);
            int size = Kit.size(cls);
            byte[] byCodec = marked(size), byFields = marked(size);
            eq(0, Kit.read(cls, o, byCodec), cls + " read by the codec");
            eq(0, Kit.readFields(cls, o, byFields), cls + " read field by field");
            same(byFields, byCodec, cls + ": the codec writes what the engine writes");
            Object back = Kit.build(cls, byCodec);
            ok(c.isInstance(back), cls + " built");
            byte[] again = marked(size);
            eq(0, Kit.read(cls, back, again), cls + " built, read again");
            same(byCodec, again, cls + ": built and read again");
        }
    }

    /** A place in an object graph that can be spoiled: a field of a record, or an element of an array. */
    static final class Site {
        final Object holder;
        final Field field;
        final int index;

        Site(Object holder, Field field, int index) {
            this.holder = holder;
            this.field = field;
            this.index = index;
        }

        Object get() throws IllegalAccessException {
            return field != null ? field.get(holder) : Array.get(holder, index);
        }

        void set(Object v) throws IllegalAccessException {
            if (field != null) field.set(holder, v);
            else Array.set(holder, index, v);
        }

        /** Null, or for an array one element shorter or longer. */
        void spoil(Random rnd) throws IllegalAccessException {
            Object v = get();
            if (v != null && v.getClass().isArray() && rnd.nextInt(3) > 0) {
                int n = Array.getLength(v);
                int to = rnd.nextBoolean() && n > 0 ? n - 1 : n + 1;
                Object w = Array.newInstance(v.getClass().getComponentType(), to);
                System.arraycopy(v, 0, w, 0, Math.min(n, to));
                set(w);
            } else {
                set(null);
            }
        }
    }

    /** Up to k sites of o's graph, each equally likely (reservoir): seen[0] counts the sites met. */
    static void sample(Object o, Site[] picked, int[] seen, Random rnd) throws IllegalAccessException {
        if (o == null || o instanceof String) return;
        if (o.getClass().isArray()) {
            if (o.getClass().getComponentType().isPrimitive()) return;
            for (int i = 0; i < Array.getLength(o); i++) {
                offer(new Site(o, null, i), picked, seen, rnd);
                sample(Array.get(o, i), picked, seen, rnd);
            }
            return;
        }
        for (Field f : o.getClass().getFields()) {
            if (Modifier.isStatic(f.getModifiers()) || f.getType().isPrimitive()) continue;
            offer(new Site(o, f, -1), picked, seen, rnd);
            sample(f.get(o), picked, seen, rnd);
        }
    }

    static void offer(Site s, Site[] picked, int[] seen, Random rnd) {
        int n = seen[0]++;
        if (n < picked.length) picked[n] = s;
        else if (rnd.nextInt(n + 1) < picked.length) picked[rnd.nextInt(picked.length)] = s;
    }

    public static void testIrregularObjectsReadAsTheReferenceReadsThem() throws Exception {
        // Every declared record with one to three places spoiled (a null text, array,
        // nested record or element, an array one shorter or longer): the codec's reader
        // gives the code and gap the tests' field-by-field reference gives, and, when it
        // reads the record whole, the same bytes.
        Random rnd = new Random(139);
        int refused = 0, gaps = 0, read = 0;
        for (String cls : Kit.declared()) {
            Class<?> c = Class.forName(cls.replace('/', '.'));
            int size = Kit.size(cls);
            for (int round = 0, rounds = size >= (1 << 20) ? 2 : 6; round < rounds; round++) {
                Object o = c.getDeclaredConstructor().newInstance();
                fill(o, rnd);
                Site[] picked = new Site[1 + rnd.nextInt(3)];
                int[] seen = {0};
                sample(o, picked, seen, rnd);
                if (seen[0] == 0) break;
                for (Site site : picked)
                    if (site != null) site.spoil(rnd);
                byte[] byCodec = marked(size), byReference = marked(size);
                int got = Kit.read(cls, o, byCodec);
                eq(Kit.readFields(cls, o, byReference), got, cls + " round " + round + ": code times two plus the gap");
                if (got >> 1 != 0) refused++;
                else if ((got & 1) != 0) gaps++;
                else read++;
                // A record read whole is the same bytes (one not read whole is refused,
                // whatever part of it was written).
                if (got == 0) same(byReference, byCodec, cls + " round " + round);
            }
        }
        ok(refused > 50 && gaps > 5 && read > 50, "refused " + refused + ", gaps " + gaps + ", read " + read);
    }
}
