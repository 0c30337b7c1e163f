package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.io.ByteArrayOutputStream;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.PerformanceAll;
import plenvor.str.diskarray.PerformanceOutputInfo;
import plenvor.str.diskarray.PerformanceOutputInfoEx;
import plenvor.str.diskarray.PerformanceOutputSpecifyInfo;
import plenvor.str.diskarray.QVTime;
import plenvor.str.diskarray.StatisticalCommand;

/** Performance snapshots, the collection switch, the LU command counters and the text reports over the fake library. */
public final class PerformanceTest {
    private PerformanceTest() {}

    static final int SNAPSHOT = 1547404; // PerformanceAll
    static final int READING = 65572;    // StatisticalCommand: 4,096 x 16 + a 36-byte time
    static final int SELECTION = 5100;   // PerformanceOutputSpecifyInfo
    static final String PATH = "/tmp/report.txt";

    static StatisticalCommand reading(int first) throws IllegalAccessException {
        StatisticalCommand r = new StatisticalCommand();
        fill(r, first);
        return r;
    }

    static PerformanceAll snapshot(int first) throws IllegalAccessException {
        PerformanceAll s = new PerformanceAll();
        fill(s, first);
        return s;
    }

    static QVTime time() {
        QVTime t = new QVTime();
        t.tm_year = 126;
        t.tm_mon = 11;
        t.tm_mday = 13;
        t.tm_hour = 11;
        return t;
    }

    /** A selection whose bytes are distinct per field: port 1.., rg 2.., and so on; cache 257, processor 0x1FF. */
    static void select(Object sel) throws Exception {
        Class<?> c = sel.getClass();
        int v = 1;
        for (String name : new String[] {"port", "rg", "lu", "backend"}) {
            byte[] b = (byte[]) c.getField(name).get(sel);
            for (int i = 0; i < b.length; i++) b[i] = (byte) (v + i);
            v += 16;
        }
        for (String name : new String[] {"drive", "drive_opr_rate"}) {
            byte[][] rows = (byte[][]) c.getField(name).get(sel);
            for (int r = 0; r < rows.length; r++)
                for (int i = 0; i < rows[r].length; i++) rows[r][i] = (byte) (v + r * 15 + i);
            v += 32;
        }
        c.getField("cache").setInt(sel, 257);
        c.getField("processor").setInt(sel, 0x1FF);
    }

    /** The C bytes of a selection, written out in C field order from the Java arrays. */
    static byte[] selectionBytes(Object sel) throws Exception {
        Class<?> c = sel.getClass();
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        out.writeBytes((byte[]) c.getField("port").get(sel));
        out.writeBytes((byte[]) c.getField("rg").get(sel));
        out.writeBytes((byte[]) c.getField("lu").get(sel));
        out.write(c.getField("cache").getInt(sel) & 0xFF);
        out.writeBytes((byte[]) c.getField("backend").get(sel));
        for (byte[] row : (byte[][]) c.getField("drive").get(sel)) out.writeBytes(row);
        out.write(c.getField("processor").getInt(sel) & 0xFF);
        for (byte[] row : (byte[][]) c.getField("drive_opr_rate").get(sel)) out.writeBytes(row);
        return out.toByteArray();
    }

    static PerformanceOutputInfo request() throws Exception {
        PerformanceOutputInfo info = new PerformanceOutputInfo();
        info.ctl = new byte[] {1, 1};
        info.preinfo0 = snapshot(0x100000);
        info.afterinfo0 = snapshot(0x200000);
        info.preinfo1 = snapshot(0x300000);
        info.afterinfo1 = snapshot(0x400000);
        select(info);
        info.filename = PATH;
        info.count = 7;
        info.mode = 1;
        info.file_fmt_mode = -5;
        return info;
    }

    static PerformanceOutputInfoEx requestEx() throws Exception {
        PerformanceOutputInfoEx info = new PerformanceOutputInfoEx();
        info.ctl = new byte[] {0, 1};
        info.preinfo0 = snapshot(0x100000);
        info.afterinfo0 = snapshot(0x200000);
        info.preinfo1 = snapshot(0x300000);
        info.afterinfo1 = snapshot(0x400000);
        select(info.specifyinfo[0]);
        select(info.specifyinfo[1]);
        info.specifyinfo[1].lu[4095] = 9;
        info.filename = PATH;
        info.count = 3;
        info.mode = 0;
        info.file_fmt_mode = 2;
        return info;
    }

    static byte[] concat(byte[]... parts) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        for (byte[] p : parts) out.writeBytes(p);
        return out.toByteArray();
    }

    static byte[] timeBytes() {
        byte[] b = new byte[36];
        le(b).putInt(12, 13).putInt(8, 11).putInt(16, 11).putInt(20, 126);
        return b;
    }

    static byte[] luMap() {
        byte[] lu = new byte[4096];
        lu[0] = 1;
        lu[4095] = 1;
        lu[17] = 2;
        return lu;
    }

    static Row[] rows() throws Exception {
        StatisticalCommand p0 = reading(0x10000), a0 = reading(0x20000), p1 = reading(0x30000), a1 = reading(0x40000);
        byte[][] readings = {ints(READING, 0x10000), ints(READING, 0x20000), ints(READING, 0x30000), ints(READING, 0x40000)};
        PerformanceOutputInfo info = request();
        PerformanceOutputInfoEx infoEx = requestEx();
        byte[][] snapshots = {ints(SNAPSHOT, 0x100000), ints(SNAPSHOT, 0x200000), ints(SNAPSHOT, 0x300000),
                              ints(SNAPSHOT, 0x400000)};
        return new Row[] {
            new Row("QV_GetPerformanceAll", (u, s) -> DiskArrayUtilityJNI.QV_GetPerformanceAll(u, s, 0x8000007F))
                .session().ints(0x8000007F, 0).array("PerformanceAll", SNAPSHOT, 2),
            new Row("QV_GetPfmStatisCfg", (u, s) -> DiskArrayUtilityJNI.QV_GetPfmStatisCfg(u, s)).session().outInt(),
            new Row("QV_SetPfmStatisCfg", (u, s) -> {
                DiskArrayUtilityJNI.QV_SetPfmStatisCfg(u, s, -1);
                return null;
            }).session().ints(-1, 0),
            new Row("QV_GetPerformance", (u, s) -> DiskArrayUtilityJNI.QV_GetPerformance(u, s))
                .session().array("StatisticalCommand", READING, 2),
            new Row("QV_PerformanceOutput", (u, s) -> {
                DiskArrayUtilityJNI.QV_PerformanceOutput(u, s, PATH, p0, a0, p1, a1);
                return null;
            }).session().inputs(readings),
            new Row("QV_PerformanceOutputLU", (u, s) -> {
                DiskArrayUtilityJNI.QV_PerformanceOutputLU(u, s, PATH, p0, a0, p1, a1, -9, luMap(), 1);
                return null;
            }).session().ints(-9, 1).inputs(readings[0], readings[1], readings[2], readings[3], luMap()),
            new Row("QV_PerformanceOutputAll", (u, s) -> {
                DiskArrayUtilityJNI.QV_PerformanceOutputAll(u, info);
                return null;
            }).ints(7, 1, -5).inputs(new byte[] {1, 1}, selectionBytes(info), snapshots[0], snapshots[1], snapshots[2],
                                     snapshots[3]),
            new Row("QV_PerformanceOutputAllEx", (u, s) -> {
                DiskArrayUtilityJNI.QV_PerformanceOutputAllEx(u, s, infoEx);
                return null;
            }).session().ints(3, 0, 2).inputs(new byte[] {0, 1}, concat(selectionBytes(infoEx.specifyinfo[0]),
                                                                       selectionBytes(infoEx.specifyinfo[1])),
                                              snapshots[0], snapshots[1], snapshots[2], snapshots[3]),
        };
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        eq(SNAPSHOT, Kit.size(PKG + "PerformanceAll"), "snapshot size");
        eq(READING, Kit.size(PKG + "StatisticalCommand"), "reading size");
        eq(SELECTION, Kit.size(PKG + "PerformanceOutputSpecifyInfo"), "selection size");
        checkAll(rows());
        // The report path reaches the library after the unit name.
        Fake.reset();
        for (Row r : rows())
            if (r.fn.startsWith("QV_PerformanceOutput")) {
                r.call(UNIT, session());
                eq(utf8(PATH), Fake.strings(r.fn)[1], r.fn + " path");
            }
    }

    public static void testSnapshotsMasksAndObjects() throws Exception {
        for (int mask : new int[] {0x80000000, 0x40000000, 0xC000007F}) {
            Fake.reset();
            Fake.script("QV_GetPerformanceAll", 256); // nothing to build: the mask is what counts
            DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, session(), mask);
            eq(new int[] {mask, 0}, Fake.ints("QV_GetPerformanceAll"), "mask " + Integer.toHexString(mask) + " as its bits");
        }
        byte[] out = new byte[2 * SNAPSHOT];
        le(out).putInt(SNAPSHOT, 0x10000000).putInt(2 * SNAPSHOT - 4, 0x60000);
        Fake.script("QV_GetPerformanceAll", 0, out, 0);
        PerformanceAll[] a = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, session(), 0);
        eq(2, a.length, "two controllers");
        eq(0, a[0].valid, "controller 0 first");
        eq(0x10000000, a[1].valid, "read failed passes through");
        eq(0x60000, a[1].err_code, "its code");
        for (PerformanceAll p : a) {
            eq(new int[] {4, 90, 4096, 4096, 32, 8, 30, 15, 4, 4096},
               new int[] {p.port.length, p.rg.length, p.lu.length, p.lu_ex.length, p.cachePartition.length,
                          p.backend.length, p.drive.length, p.drive[29].length, p.vu_port.length, p.vu_lu.length},
               "full lengths");
            eq(60, p.drive[29][14].tag_count.length, "60 tag counts");
            int[] n = StatisticsTest.count(p);
            eq(38407, n[0] + n[1], "38,407 objects in a snapshot");
        }

        // Element 1 cannot be built: null, no exception (the array, then 38,407 objects of element 0).
        Fake.script("QV_GetPerformanceAll", 0);
        Kit.failJavaObject(1 + 38407 + 1);
        a = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, session(), 0);
        Kit.failJavaObject(0);
        ok(a[0] != null && a[1] == null, "element 1 failing: null");
        eq(0, Kit.liveBuffers(), "nothing left");
    }

    public static void testTheCollectionSwitch() throws Exception {
        Fake.reset();
        for (int v : new int[] {0x12345678, -2, 0x8000007F}) {
            Fake.script("QV_GetPfmStatisCfg", 0, null, v);
            eq(v, DiskArrayUtilityJNI.QV_GetPfmStatisCfg(UNIT, session()), "the low 32 bits of a full unsigned long");
        }
        DiskArrayUtilityJNI.QV_SetPfmStatisCfg(UNIT, session(), 0x80000001);
        eq(new int[] {0x80000001, 0}, Fake.ints("QV_SetPfmStatisCfg"), "zero-extended");
    }

    public static void testReadingsAndCounterReports() throws Exception {
        Fake.reset();
        Fake.script("QV_GetPerformance", 0, ints(2 * READING, 1), 0);
        StatisticalCommand[] r = DiskArrayUtilityJNI.QV_GetPerformance(UNIT, session());
        eq(2, r.length, "two readings");
        eq(4096, r[1].lu.length, "4,096 counters");
        eq(1 + READING / 4 + 4095 * 4 + 3, r[1].lu[4095].write_cache, "controller 1's last counter");
        eq(1 + READING / 4 + 4096 * 4 + 5, r[1].mtime.tm_year, "its time");

        StatisticalCommand p0 = reading(0), a0 = reading(1), p1 = reading(2), a1 = reading(3);
        StatisticalCommand noTime = reading(4);
        noTime.mtime = null;
        StatisticalCommand[][] refused = {{noTime, a0, p1, a1}, {p0, a0, p1, noTime}, {p0, null, p1, a1}};
        for (StatisticalCommand[] s : refused) {
            Fake.reset();
            eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutput(UNIT, session(), PATH, s[0], s[1], s[2], s[3]),
                          "reading without mtime"), "a reading not read whole");
            eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputLU(UNIT, session(), PATH, s[0], s[1], s[2], s[3],
                                                                            1, new byte[4096], 0), "LU"), "LU report too");
            eq(0, Fake.calls("QV_PerformanceOutput") + Fake.calls("QV_PerformanceOutputLU"), "no call");
        }
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutput(UNIT, session(), null, p0, a0, p1, a1), "null path"),
           "null path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputLU(UNIT, session(), null, p0, a0, p1, a1, 1,
                                                                       new byte[1], 0), "null path"), "null path LU");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputLU(UNIT, session(), PATH, p0, a0, p1, a1, 1, null, 0),
                     "null lu"), "null lu map");
        eq(0, Fake.calls("QV_PerformanceOutputLU"), "no call");

        // The LU map: the bytes the array holds, at most 4,096, the rest zero; number and mode unchanged.
        byte[] ten = new byte[10];
        Arrays.fill(ten, (byte) 1);
        byte[] many = new byte[5000];
        Arrays.fill(many, (byte) 1);
        byte[] tenMap = new byte[4096];
        Arrays.fill(tenMap, 0, 10, (byte) 1);
        byte[] fullMap = new byte[4096];
        Arrays.fill(fullMap, (byte) 1);
        Object[][] maps = {{ten, tenMap}, {many, fullMap}, {new byte[0], new byte[4096]}};
        for (Object[] m : maps) {
            DiskArrayUtilityJNI.QV_PerformanceOutputLU(UNIT, session(), PATH, p0, a0, p1, a1, 0x7FFFFFFF, (byte[]) m[0], 2);
            eq(m[1], Fake.record("QV_PerformanceOutputLU", 4), "LU map from " + ((byte[]) m[0]).length + " bytes");
            eq(new int[] {0x7FFFFFFF, 2}, Fake.ints("QV_PerformanceOutputLU"), "number and mode unchanged");
        }
    }

    interface Mutation {
        void apply(PerformanceOutputInfo info) throws Exception;
    }

    public static void testReportRequestsRefused() throws Exception {
        Mutation[] refusals = {
            i -> i.afterinfo1 = null,
            i -> {
                i.afterinfo1 = null;
                i.ctl = new byte[] {1, 0};
            },
            i -> i.lu = new byte[4095],
            i -> i.drive = Arrays.copyOf(i.drive, 29),
            i -> i.drive_opr_rate[3] = new byte[14],
            i -> i.filename = null,
            i -> i.filename = repeat('f', 1024),
            i -> i.ctl = new byte[1],
            i -> i.preinfo0.lu = null,
            i -> i.afterinfo0.mtime = null,
        };
        for (int k = 0; k < refusals.length; k++) {
            PerformanceOutputInfo info = request();
            refusals[k].apply(info);
            Fake.reset();
            eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputAll(UNIT, info), "refusal " + k), "refusal " + k);
            eq(0, Fake.calls("QV_PerformanceOutputAll"), "refusal " + k + ": no call");
        }
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputAll(UNIT, null), "null info"), "null info");

        PerformanceOutputInfo info = request();
        info.filename = repeat('f', 1023);
        Fake.reset();
        DiskArrayUtilityJNI.QV_PerformanceOutputAll(UNIT, info);
        eq(1023, Fake.strings("QV_PerformanceOutputAll")[1].length, "a 1,023-byte name whole");
        eq(1, Fake.record("QV_PerformanceOutputAll", 1)[4 + 90 + 4096], "cache 257 stores 1");

        PerformanceOutputInfoEx ex2 = requestEx();
        ex2.afterinfo1 = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputAllEx(UNIT, session(), ex2), "null snapshot"),
           "Ex null afterinfo1");
        PerformanceOutputInfoEx ex3 = requestEx();
        ex3.filename = repeat('g', 1024);
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputAllEx(UNIT, session(), ex3), "long name"),
           "Ex 1,024-byte name");
        eq(0, Fake.calls("QV_PerformanceOutputAllEx"), "no call");

        // A snapshot's LU list of 10, or a specifyinfo of one element: sent with the
        // missing slots zero, as a C caller's request.
        PerformanceOutputInfo tenLus = request();
        tenLus.preinfo0.lu = Arrays.copyOf(tenLus.preinfo0.lu, 10);
        Fake.reset();
        DiskArrayUtilityJNI.QV_PerformanceOutputAll(UNIT, tenLus);
        PerformanceOutputInfo padded = request();
        for (int k = 10; k < padded.preinfo0.lu.length; k++) padded.preinfo0.lu[k] = new plenvor.str.diskarray.CommandAll_Info();
        eq(Kit.whole(PKG + "PerformanceAll", padded.preinfo0), Fake.record("QV_PerformanceOutputAll", 2),
           "LUs 10 on of the first snapshot sent as zeros");
        PerformanceOutputInfoEx ex = requestEx();
        ex.specifyinfo = new PerformanceOutputSpecifyInfo[] {ex.specifyinfo[0]};
        DiskArrayUtilityJNI.QV_PerformanceOutputAllEx(UNIT, session(), ex);
        eq(1, Fake.calls("QV_PerformanceOutputAllEx"), "specifyinfo of one element: sent");
    }

    public static void testSkippedRecords() throws Exception {
        Row skip = new Row("QV_PerformanceOutputSkip", (u, s) -> {
            DiskArrayUtilityJNI.QV_PerformanceOutputSkip(PATH, 12, 1, time());
            return null;
        });
        Fake.reset();
        skip.call(UNIT, null);
        eq(utf8(PATH), Fake.strings(skip.fn)[0], "path");
        eq(new int[] {12, 1}, Fake.ints(skip.fn), "number and mode unchanged");
        eq(timeBytes(), Fake.record(skip.fn, 0), "the time");
        checkResults(skip);
        checkAllocations(skip);
        Fake.reset();
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputSkip(PATH, 1, 0, null), "null time"), "null time");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputSkip(null, 1, 0, time()), "null path"), "null path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputSkip(repeat('p', 1024), 1, 0, time()), "long"),
           "a 1,024-byte path");
        eq(0, Fake.calls(skip.fn), "no call");
        eq(0, Kit.liveBuffers(), "nothing left");
    }
}
