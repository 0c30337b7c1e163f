package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.ByteBuffer;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.PerformanceAll;
import plenvor.str.diskarray.PerformanceCSVInfo;
import plenvor.str.diskarray.PerformanceCSVOutputOpt;
import plenvor.str.diskarray.PerformanceCollectGraph;
import plenvor.str.diskarray.PerformanceCollectGraphCache;
import plenvor.str.diskarray.PerformanceCollectGraphDrive;
import plenvor.str.diskarray.PerformanceCollectGraphInfo;
import plenvor.str.diskarray.PerformanceCollectGraphVUPort;
import plenvor.str.diskarray.PerformanceMngInfo;
import plenvor.str.diskarray.PerformanceOutputGraphInfo;
import plenvor.str.diskarray.PerformanceTime;

/** Performance graph data, the sample store and the CSV export over the fake library. */
public final class PerformanceGraphTest {
    private PerformanceGraphTest() {}

    static final int GRAPH = 383264;     // PerformanceCollectGraph
    static final int MNG = 220;          // PerformanceMngInfo
    static final int CSV = 160;          // PerformanceCSVInfo up to dirname: 2 times, 2 numbers, 2 x 52
    static final int SNAPSHOT = PerformanceTest.SNAPSHOT;
    // Byte offsets in a graph.
    static final int LU = 264, CACHE = 196872, DRIVE = 197272, PROCESSOR = 218872, LUEX = 234048, VU_LU = 268576;
    static final String STORE = "/tmp/pfm-store";

    // ---- percentages ----

    public static void testHundredthsBothWays() throws Exception {
        double[] in = {55.555, 12.349, -0.505, Double.NaN, 1e300, -1e300, 21474836.48, 0.0};
        short[] want = {5555, 1234, -50, 0, -1, 0, -1, 0}; // beyond the int range: the nearest int, cut to 16 bits
        PerformanceCollectGraphCache c = new PerformanceCollectGraphCache();
        for (int i = 0; i < in.length; i++) {
            eq(0, Kit.setShortFromDouble(c, "cachewritependingrate", in[i]), "set " + in[i]);
            eq(want[i], c.cachewritependingrate, "helper: " + in[i]);
            byte[] b = new byte[16];
            le(b).putInt(0, 1).putDouble(8, in[i]);
            PerformanceCollectGraphCache built = (PerformanceCollectGraphCache) Kit.build(PKG + "PerformanceCollectGraphCache", b);
            eq(want[i], built.cachewritependingrate, "engine: " + in[i]);
        }
        short[] shorts = {5555, -50, 1234, Short.MIN_VALUE};
        double[] back = {55.55, -0.5, 12.34, -327.68};
        for (int i = 0; i < shorts.length; i++) {
            c.cachewritependingrate = shorts[i];
            eq(Double.doubleToLongBits(back[i]), Double.doubleToLongBits(Kit.getDoubleFromShort(c, "cachewritependingrate")),
               "helper " + shorts[i]);
            byte[] b = new byte[16];
            eq(0, Kit.read(PKG + "PerformanceCollectGraphCache", c, b), "read " + shorts[i]);
            eq(Double.doubleToLongBits(back[i]), Double.doubleToLongBits(le(b).getDouble(8)), "engine " + shorts[i]);
        }
    }

    // ---- graphs ----

    /** Objects of o (itself included) and every record reachable from it; arrays are not counted. */
    static int objects(Object o) throws IllegalAccessException {
        if (o == null) return 0;
        if (o.getClass().isArray()) {
            int n = 0;
            if (!o.getClass().getComponentType().isPrimitive())
                for (int i = 0; i < Array.getLength(o); i++) n += objects(Array.get(o, i));
            return n;
        }
        if (o instanceof String) return 0;
        int n = 1;
        for (Field f : o.getClass().getDeclaredFields())
            if (!Modifier.isStatic(f.getModifiers()) && !f.getType().isPrimitive()) n += objects(f.get(o));
        return n;
    }

    /** Every element present: ok when no array element is null. */
    static boolean whole(Object o) throws IllegalAccessException {
        if (o == null) return false;
        if (o.getClass().isArray()) {
            if (o.getClass().getComponentType().isPrimitive()) return true;
            for (int i = 0; i < Array.getLength(o); i++)
                if (!whole(Array.get(o, i))) return false;
            return true;
        }
        for (Field f : o.getClass().getDeclaredFields())
            if (!Modifier.isStatic(f.getModifiers()) && !f.getType().isPrimitive() && f.getType() != String.class
                && !whole(f.get(o)))
                return false;
        return true;
    }

    /** Sets every int and short of o to distinct values from v on; returns the next value. */
    static int fillAll(Object o, int v) throws IllegalAccessException {
        if (o.getClass().isArray()) {
            for (int i = 0; i < Array.getLength(o); i++) v = fillAll(Array.get(o, i), v);
            return v;
        }
        for (Field f : o.getClass().getDeclaredFields()) {
            if (Modifier.isStatic(f.getModifiers())) continue;
            if (f.getType() == int.class) f.setInt(o, v++);
            else if (f.getType() == short.class) f.setShort(o, (short) (v++ % 30000));
            else if (!f.getType().isPrimitive()) v = fillAll(f.get(o), v);
        }
        return v;
    }

    static PerformanceCollectGraph graph(int first) throws IllegalAccessException {
        PerformanceCollectGraph g = new PerformanceCollectGraph();
        fillAll(g, first);
        return g;
    }

    static byte[] graphBytes(PerformanceCollectGraph g) {
        return cBytes("PerformanceCollectGraph", g, GRAPH);
    }

    static PerformanceOutputGraphInfo request() throws IllegalAccessException {
        PerformanceOutputGraphInfo r = new PerformanceOutputGraphInfo();
        r.preinfo0 = PerformanceTest.snapshot(0x100000);
        r.afterinfo0 = PerformanceTest.snapshot(0x200000);
        r.preinfo1 = PerformanceTest.snapshot(0x300000);
        r.afterinfo1 = PerformanceTest.snapshot(0x400000);
        return r;
    }

    public static void testZeroedGraphPairAtFullLengths() throws Exception {
        eq(GRAPH, Kit.size(PKG + "PerformanceCollectGraph"), "graph size");
        Fake.reset();
        Fake.script("QV_PerformanceOutputGraphInfo", 0, new byte[2 * GRAPH], 0);
        PerformanceCollectGraphInfo info = DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, session(), request());
        eq(2, info.graphinfo.length, "two graphs");
        for (PerformanceCollectGraph g : info.graphinfo) {
            int[] lengths = {g.mtime.length, g.port.length, g.lu.length, g.backend.length, g.drive.length, g.drive[29].length,
                             g.driveopr.length, g.driveopr[29].length, g.rg.length, g.luex.length, g.cachepartition.length,
                             g.vu_port.length, g.vu_lu.length};
            eq(new int[] {2, 4, 4096, 8, 30, 15, 30, 15, 90, 4096, 32, 4, 4096}, lengths, "full lengths");
            ok(whole(g), "every element present");
            // 1 graph, 2 times, 4 + 4,096 + 8 + 450 + 90 wrappers with their bases, 3 single
            // records, 450 + 4,096 + 32 elements, 4 ports of 3, 4,096 LUs of 2.
            eq(22084, objects(g), "objects per graph");
            eq(new byte[GRAPH], graphBytes(g), "every field 0");
        }
        eq(0, Kit.liveBuffers(), "nothing left");
    }

    public static void testGraphValuesReachJava() throws Exception {
        byte[] written = new byte[2 * GRAPH];
        ByteBuffer b = le(written);
        b.putInt(LU + 4095 * 48 + 4, 7).putDouble(LU + 4095 * 48 + 16, 55.555); // lu[4095] iorate, readhit
        b.putDouble(CACHE + 8, 12.349);
        b.putInt(DRIVE + (29 * 15 + 14) * 48, 0x1FF);                             // drive[29][14] valid
        b.putDouble(PROCESSOR + 8, -0.505);
        b.putInt(LUEX + 4095 * 8 + 4, -3);
        b.putInt(GRAPH + VU_LU + 4095 * 28 + 24, 0xCAFE);                        // graph 1 vu_lu[4095] max time low
        Fake.reset();
        Fake.script("QV_PerformanceOutputGraphInfo", 0, written, 0);
        PerformanceCollectGraphInfo info = DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, session(), request());
        PerformanceCollectGraph g = info.graphinfo[0];
        eq(7, g.lu[4095].base.iorate, "iorate");
        eq(5555, g.lu[4095].base.readhit, "readhit in hundredths");
        eq(1234, g.cache.cachewritependingrate, "cache");
        eq(0x1FF, g.drive[29][14].base.valid, "last drive");
        eq(-50, g.processor.used_rate, "processor");
        eq(-3, g.luex[4095].tag_count, "tag count");
        eq(0xCAFE, info.graphinfo[1].vu_lu[4095].data_transfer.command_max_time_l, "graph 1's last field");
        eq(0, g.vu_lu[4095].data_transfer.command_max_time_l, "graph 0 apart");
    }

    public static void testGraphRequestAtTheFake() throws Exception {
        String fn = "QV_PerformanceOutputGraphInfo";
        PerformanceCollectGraph g0 = graph(1), g1 = graph(0x50000);
        byte[] written = PerformanceTest.concat(graphBytes(g0), graphBytes(g1));
        Row row = new Row(fn, (u, s) -> DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(u, s, request())).session();
        row.inputs(ints(SNAPSHOT, 0x100000), ints(SNAPSHOT, 0x200000), ints(SNAPSHOT, 0x300000), ints(SNAPSHOT, 0x400000));
        Fake.reset();
        Fake.script(fn, 0, written, 0);
        PerformanceCollectGraphInfo info = (PerformanceCollectGraphInfo) row.call(UNIT, session());
        eq(1, Fake.calls(fn), "called once");
        eq(utf8(UNIT), Fake.strings(fn)[0], "unit");
        eq(session().session_id, Fake.session(fn), "session");
        for (int i = 0; i < 4; i++) eq(row.inputs[i], Fake.record(fn, i), "snapshot " + i + " in request order");
        eq(graphBytes(g0), graphBytes(info.graphinfo[0]), "graph 0 back");
        eq(graphBytes(g1), graphBytes(info.graphinfo[1]), "graph 1 back");
        checkResults(row);
        checkRefusals(row);

        String[] snapshots = {"preinfo0", "afterinfo0", "preinfo1", "afterinfo1"};
        for (String name : snapshots) {
            PerformanceOutputGraphInfo r = request();
            PerformanceOutputGraphInfo.class.getField(name).set(r, null);
            Fake.reset();
            eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, session(), r), name), "null " + name);
            eq(0, Fake.calls(fn), "null " + name + ": no call");
        }
        PerformanceOutputGraphInfo unreadable = request();
        unreadable.preinfo1.mtime = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, session(), unreadable), "unreadable"),
           "a snapshot not read whole");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, session(), null), "null"), "null request");
        eq(0, Fake.calls(fn), "no call");
        // A snapshot's LU list of 10 is sent with LUs 10 on zero, as a C caller's snapshot.
        PerformanceOutputGraphInfo shortLu = request();
        shortLu.preinfo1.lu = Arrays.copyOf(shortLu.preinfo1.lu, 10);
        DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, session(), shortLu);
        PerformanceOutputGraphInfo padded = request();
        for (int i = 10; i < padded.preinfo1.lu.length; i++) padded.preinfo1.lu[i] = new plenvor.str.diskarray.CommandAll_Info();
        eq(Kit.whole(PKG + "PerformanceAll", padded.preinfo1), Fake.record(fn, 2), "LUs 10 on sent as zeros");
        eq(1, Fake.calls(fn), "sent");

        // Session, request, four snapshots, graph record, two graphs.
        for (int n = 1; n <= 9; n++) {
            Fake.reset();
            Kit.failAllocation(n);
            Throwable t = thrown(() -> DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, session(), request()),
                                 "allocation " + n);
            Kit.failAllocation(0);
            ok(t instanceof OutOfMemoryError, "allocation " + n + ": " + t);
            eq(0, Fake.calls(fn), "allocation " + n + ": no call");
            eq(0, Kit.liveBuffers(), "allocation " + n + ": nothing left");
        }
        Fake.reset();
        Kit.failAllocation(10);
        DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, session(), request());
        Kit.failAllocation(0);
        eq(1, Fake.calls(fn), "nine allocations");

        Fake.reset();
        Fake.script(fn, 0, written, 0);
        Kit.failJavaObject(5000);
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, session(), request()), "build"),
           "a graph that cannot be built");
        Kit.failJavaObject(0);
        eq(0, Kit.liveBuffers(), "nothing left");
    }

    /** The engine's result of a Java to C read (Kit.read adds 1 for a record left open). */
    static int readResult(String cls, Object o, byte[] b) {
        return Math.floorDiv(Kit.read(PKG + cls, o, b), 2);
    }

    public static void testGraphsIntoC() throws Exception {
        // Every buffer starts as 0x5A, so padding the engine never writes compares equal.
        PerformanceCollectGraph full = graph(1);
        byte[] whole = new byte[GRAPH];
        Arrays.fill(whole, (byte) 0x5A);
        eq(0, Kit.read(PKG + "PerformanceCollectGraph", full, whole), "a whole graph reads");

        PerformanceCollectGraph tenLus = graph(1);
        tenLus.lu = Arrays.copyOf(tenLus.lu, 10);
        byte[] b = new byte[GRAPH];
        Arrays.fill(b, (byte) 0x5A);
        eq(0, Kit.read(PKG + "PerformanceCollectGraph", tenLus, b), "lu of 10 reads, nothing left open");
        eq(Arrays.copyOfRange(whole, LU, LU + 10 * 48), Arrays.copyOfRange(b, LU, LU + 10 * 48), "LUs 0 to 9");
        byte[] untouched = new byte[4086 * 48];
        Arrays.fill(untouched, (byte) 0x5A);
        eq(untouched, Arrays.copyOfRange(b, LU + 10 * 48, LU + 4096 * 48), "LUs 10 on as they were");

        PerformanceCollectGraph manyLus = graph(1);
        manyLus.lu = Arrays.copyOf(manyLus.lu, 5000);
        Arrays.fill(manyLus.lu, 4096, 5000, manyLus.lu[0]);
        Arrays.fill(b, (byte) 0x5A);
        eq(0, Kit.read(PKG + "PerformanceCollectGraph", manyLus, b), "lu of 5000 reads");
        eq(whole, b, "5000 LUs fill 4096");

        PerformanceCollectGraph nullRow = graph(1);
        nullRow.drive[3] = null;
        Arrays.fill(b, (byte) 0x5A);
        eq(-1, readResult("PerformanceCollectGraph", nullRow, b), "drive row 3 null");
        eq(Arrays.copyOfRange(whole, 0, DRIVE + 3 * 720), Arrays.copyOfRange(b, 0, DRIVE + 3 * 720),
           "fields before drive and rows 0 to 2 filled");
        eq((byte) 0x5A, b[DRIVE + 3 * 720], "row 3 not filled");

        PerformanceCollectGraphVUPort port = new PerformanceCollectGraphVUPort();
        fillAll(port, 9);
        port.control = null;
        byte[] p = new byte[56];
        Arrays.fill(p, (byte) 0x5A);
        eq(-1, readResult("PerformanceCollectGraphVUPort", port, p), "null control");
        byte[] none = new byte[56];
        Arrays.fill(none, (byte) 0x5A);
        eq(none, p, "both halves unfilled");
    }

    /** A graph buffer of 0x5A bytes. */
    static byte[] marked() {
        byte[] b = new byte[GRAPH];
        Arrays.fill(b, (byte) 0x5A);
        return b;
    }

    public static void testGraphPairIntoC() throws Exception {
        PerformanceCollectGraph g0 = graph(1), g1 = graph(0x70000);
        byte[] want0 = marked(), want1 = marked();
        eq(0, Kit.read(PKG + "PerformanceCollectGraph", g0, want0), "graph 0 reads whole");
        eq(0, Kit.read(PKG + "PerformanceCollectGraph", g1, want1), "graph 1 reads whole");
        byte[] untouched = marked();
        // graphinfo given -> result, what each of the two buffers then holds
        record Case(String what, PerformanceCollectGraph[] graphs, int rc, byte[] first, byte[] second) {}
        for (Case c : new Case[] {
                 new Case("two graphs", new PerformanceCollectGraph[] {g0, g1}, 0, want0, want1),
                 new Case("one graph fills graph 0", new PerformanceCollectGraph[] {g0}, 0, want0, untouched),
                 new Case("three graphs: two read", new PerformanceCollectGraph[] {g0, g1, g0}, 0, want0, want1),
                 new Case("none", new PerformanceCollectGraph[0], 0, untouched, untouched),
                 new Case("null array", null, -1, untouched, untouched)}) {
            PerformanceCollectGraphInfo pair = new PerformanceCollectGraphInfo();
            pair.graphinfo = c.graphs;
            byte[] b0 = marked(), b1 = marked();
            eq(c.rc, Kit.makeGraphPair(pair, b0, b1), c.what + ": result");
            eq(c.first, b0, c.what + ": graph 0");
            eq(c.second, b1, c.what + ": graph 1");
        }
        byte[] b0 = marked();
        eq(-1, Kit.makeGraphPair(null, b0, marked()), "null pair");
        eq(untouched, b0, "null pair: graph 0 untouched");
        PerformanceCollectGraphInfo one = new PerformanceCollectGraphInfo();
        one.graphinfo = new PerformanceCollectGraph[] {g0};
        eq(0, Kit.makeGraphPair(one, b0, null), "one graph, no second buffer");
        eq(want0, b0, "graph 0 filled without a second buffer");
    }

    // ---- the store ----

    static PerformanceTime time(int y, int mo, int d, int h, int mi, int s) {
        PerformanceTime t = new PerformanceTime();
        t.year = y;
        t.month = mo;
        t.day = d;
        t.hour = h;
        t.minute = mi;
        t.second = s;
        return t;
    }

    static PerformanceMngInfo mngInfo() throws IllegalAccessException {
        PerformanceMngInfo m = new PerformanceMngInfo();
        fill(m, 0x30);
        m.torqver = "";
        m.unitname = repeat('n', 64);
        m.microver = "0870/A";
        m.serialno = "85000042";
        m.structver = "";
        return m;
    }

    public static void testTimesAndManagementRecords() throws Exception {
        PerformanceTime t = time(2004, 12, 31, 23, 59, 59);
        byte[] b = new byte[24];
        eq(0, Kit.read(PKG + "PerformanceTime", t, b), "time reads");
        byte[] want = new byte[24];
        le(want).putInt(0, 2004).putInt(4, 12).putInt(8, 31).putInt(12, 23).putInt(16, 59).putInt(20, 59);
        eq(want, b, "the six ints unchanged");
        PerformanceTime back = (PerformanceTime) Kit.build(PKG + "PerformanceTime", b);
        eq(new int[] {2004, 12, 31, 23, 59, 59},
           new int[] {back.year, back.month, back.day, back.hour, back.minute, back.second}, "and back");
        eq(MNG, Kit.size(PKG + "PerformanceMngInfo"), "management size");
    }

    public static void testStoreNatives() throws Exception {
        PerformanceMngInfo m = mngInfo();
        byte[] mBytes = cBytes("PerformanceMngInfo", m, MNG);
        eq(cText(repeat('n', 64), 65), Arrays.copyOfRange(mBytes, 16, 81), "64-byte unit name whole");
        String init = "QV_PerformanceDataInitialize";
        Fake.reset();
        DiskArrayUtilityJNI.QV_PerformanceDataInitialize(session(), null, m);
        eq(new int[] {0}, Fake.ints(init), "null directory passed as none");
        eq(session().session_id, Fake.session(init), "session");
        eq(mBytes, Fake.record(init, 0), "the management record, empty structver accepted");
        Fake.reset();
        DiskArrayUtilityJNI.QV_PerformanceDataInitialize(session(), STORE, m);
        eq(new int[] {1}, Fake.ints(init), "a directory");
        eq(utf8(STORE), Fake.strings(init)[0], "its bytes");
        DiskArrayUtilityJNI.QV_PerformanceDataInitialize(session(), repeat('d', 1023), m);
        eq(1023, Fake.strings(init)[0].length, "1,023 bytes whole");

        Fake.reset();
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PerformanceDataInitialize(session(), repeat('d', 1100), m), "long"),
           "a 1,100-byte directory");
        PerformanceMngInfo noVer = mngInfo();
        noVer.structver = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceDataInitialize(session(), STORE, noVer), "structver"),
           "null structver");
        PerformanceMngInfo longUnit = mngInfo();
        longUnit.unitname = repeat('n', 65);
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceDataInitialize(session(), STORE, longUnit), "unit"),
           "a 65-byte unit name");
        PerformanceMngInfo noTime = mngInfo();
        noTime.totime = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceDataInitialize(session(), STORE, noTime), "totime"),
           "null totime");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceDataInitialize(session(), STORE, null), "info"), "null info");
        eq(0, Fake.calls(init), "no call for a refused argument");

        String input = "QV_PerformanceInputMngFile";
        Fake.reset();
        Fake.script(input, 0, mBytes, 0);
        PerformanceMngInfo read = DiskArrayUtilityJNI.QV_PerformanceInputMngFile(null);
        eq(new int[] {0}, Fake.ints(input), "null directory passed as none");
        eq(mBytes, cBytes("PerformanceMngInfo", read, MNG), "the record back");
        eq("0870/A", read.microver, "microver");

        String output = "QV_PerformanceDataOutput";
        PerformanceCollectGraphInfo pair = new PerformanceCollectGraphInfo();
        pair.graphinfo[0] = graph(1);
        pair.graphinfo[1] = graph(0x60000);
        Fake.reset();
        DiskArrayUtilityJNI.QV_PerformanceDataOutput(STORE, pair);
        eq(graphBytes(pair.graphinfo[0]), Fake.record(output, 0), "graph 0 stored");
        eq(graphBytes(pair.graphinfo[1]), Fake.record(output, 1), "graph 1 stored");
        Fake.reset();
        PerformanceCollectGraphInfo nullRow = new PerformanceCollectGraphInfo();
        nullRow.graphinfo[1].driveopr[29] = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceDataOutput(STORE, nullRow), "row"), "a null row");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceDataOutput(STORE, null), "null"), "null graphs");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PerformanceDataOutput(repeat('d', 1100), pair), "long"), "long dir");
        eq(0, Fake.calls(output), "no call");
        // A single graph: the second graph's buffer is sent as the native allocated it (zero).
        PerformanceCollectGraphInfo one = new PerformanceCollectGraphInfo();
        one.graphinfo = new PerformanceCollectGraph[] {pair.graphinfo[0]};
        DiskArrayUtilityJNI.QV_PerformanceDataOutput(STORE, one);
        eq(graphBytes(pair.graphinfo[0]), Fake.record(output, 0), "a single graph: graph 0 stored");
        eq(new byte[GRAPH], Fake.record(output, 1), "graph 1 zero");
        Fake.reset();

        Fake.reset();
        Fake.script("QV_GetPfmFileMaxCount", 0, null, 54321);
        eq(54321, DiskArrayUtilityJNI.QV_GetPfmFileMaxCount(), "the library's count");

        Row[] rows = {
            new Row(init, (u, s) -> {
                DiskArrayUtilityJNI.QV_PerformanceDataInitialize(session(), STORE, m);
                return null;
            }),
            new Row(output, (u, s) -> {
                DiskArrayUtilityJNI.QV_PerformanceDataOutput(STORE, pair);
                return null;
            }),
            new Row(input, (u, s) -> DiskArrayUtilityJNI.QV_PerformanceInputMngFile(STORE)),
            new Row("QV_GetPfmFileMaxCount", (u, s) -> DiskArrayUtilityJNI.QV_GetPfmFileMaxCount()).outInt(),
        };
        for (Row r : rows) {
            checkResults(r);
            checkAllocations(r);
        }
        eq(0, Kit.liveBuffers(), "nothing left");
    }

    // ---- CSV ----

    static PerformanceCSVInfo csvInfo() throws IllegalAccessException {
        PerformanceCSVInfo c = new PerformanceCSVInfo();
        fill(c, 0x40);
        c.dirname = "/tmp/csv-out";
        return c;
    }

    public static void testCsvNatives() throws Exception {
        PerformanceCSVInfo c = csvInfo();
        byte[] want = ints(CSV, 0x40);
        String out = "QV_PerformanceOutputCSV", num = "QV_GetPerformanceCSVNum";
        Fake.reset();
        DiskArrayUtilityJNI.QV_PerformanceOutputCSV(STORE, c);
        eq(want, Fake.record(out, 0), "the request");
        eq(utf8("/tmp/csv-out"), Fake.strings(out)[1], "dirname");
        eq(new int[] {1, 1}, Fake.ints(out), "directory and dirname given");

        PerformanceCSVInfo three = csvInfo();
        three.opt = Arrays.copyOf(three.opt, 3);
        three.opt[2] = new PerformanceCSVOutputOpt();
        fill(three.opt[2], 0x7000);
        Fake.reset();
        DiskArrayUtilityJNI.QV_PerformanceOutputCSV(STORE, three);
        eq(want, Fake.record(out, 0), "opt of 3 fills 2");

        PerformanceCSVInfo noDir = csvInfo();
        noDir.dirname = null;
        Fake.reset();
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputCSV(STORE, noDir), "dirname"), "null dirname");
        PerformanceCSVInfo longDir = csvInfo();
        longDir.dirname = repeat('c', 1024);
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputCSV(STORE, longDir), "long"), "1,024-byte dirname");
        PerformanceCSVInfo noFrom = csvInfo();
        noFrom.fromtime = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputCSV(STORE, noFrom), "from"), "null fromtime");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputCSV(STORE, null), "null"), "null info");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputCSV(repeat('s', 1100), c), "store"), "long store");
        eq(0, Fake.calls(out), "no call");
        // opt of 1: sent with the second option zero, as a C caller's request.
        PerformanceCSVInfo oneOpt = csvInfo();
        oneOpt.opt = Arrays.copyOf(oneOpt.opt, 1);
        DiskArrayUtilityJNI.QV_PerformanceOutputCSV(STORE, oneOpt);
        PerformanceCSVInfo padded = csvInfo();
        padded.opt[1] = new PerformanceCSVOutputOpt();
        byte[] expected = new byte[Kit.size(PKG + "PerformanceCSVInfo")];
        eq(0, Kit.readFields(PKG + "PerformanceCSVInfo", padded, expected), "the padded request read");
        eq(Arrays.copyOf(expected, want.length), Fake.record(out, 0), "opt of 1: the second option sent as zeros");
        Fake.reset();
        PerformanceCSVInfo emptyDir = csvInfo();
        emptyDir.dirname = "";
        DiskArrayUtilityJNI.QV_PerformanceOutputCSV(null, emptyDir);
        eq(new int[] {0, 1}, Fake.ints(out), "no store directory, an empty dirname");

        Fake.reset();
        Fake.script(num, 0, null, 17);
        eq(17, DiskArrayUtilityJNI.QV_GetPerformanceCSVNum(null, noDir), "the count, null dirname accepted");
        eq(want, Fake.record(num, 0), "the request");
        eq(new int[] {0, 0}, Fake.ints(num), "no directory, no dirname passed");
        Fake.script(num, 1372, null, 5);
        eq(1372, code(() -> DiskArrayUtilityJNI.QV_GetPerformanceCSVNum(STORE, c), "1372"), "1372");
        Fake.script(num, 0, null, 4);
        eq(4, DiskArrayUtilityJNI.QV_GetPerformanceCSVNum(STORE, oneOpt), "count: opt of 1 sent");
        eq(Arrays.copyOf(expected, want.length), Fake.record(num, 0), "count: the second option sent as zeros");

        Row[] rows = {
            new Row(out, (u, s) -> {
                DiskArrayUtilityJNI.QV_PerformanceOutputCSV(STORE, c);
                return null;
            }),
            new Row(num, (u, s) -> DiskArrayUtilityJNI.QV_GetPerformanceCSVNum(STORE, c)).outInt(),
        };
        for (Row r : rows) {
            checkResults(r);
            checkAllocations(r);
        }
        eq(0, Kit.liveBuffers(), "nothing left");
    }
}
