package brelmoxtest;

import static brelmoxtest.Check.*;

import java.io.ByteArrayOutputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.PerformanceAll;
import plenvor.str.diskarray.PerformanceOutputInfo;
import plenvor.str.diskarray.PerformanceOutputInfoEx;
import plenvor.str.diskarray.PerformanceOutputSpecifyInfo;
import plenvor.str.diskarray.QVTime;

/**
 * Performance snapshots, LU command counters and the text reports through the real
 * libraries and simulated QV700 and QV600 arrays serving the performance pages, against
 * a C caller: the same records, and report files byte for byte the same.
 */
public final class PerformanceLibraryCheck {
    private PerformanceLibraryCheck() {}

    static final String PKG = "plenvor/str/diskarray/";
    static final String UNIT = "array1";
    static final int SNAPSHOT = 1547404;
    static final int READING = 65572;
    static final int MTIME = SNAPSHOT - 4 - 36; // the snapshot's time: its last record before err_code

    /**
     * A page 3E/subpage as the array answers MODE SENSE(10): the 16-byte header, then
     * the body (page code, length, subpage; valid at 14-15; counters from 16 a pattern
     * of small numbers). split: a QV600 subpage from 0x80 (its length at body 4-7).
     */
    static byte[] page(int subpage, int size, boolean split, int seed) {
        byte[] body = new byte[size];
        for (int i = 16; i < size; i++) body[i] = (byte) ((i % 4 == 3) ? (i * 7 + seed) % 61 : 0);
        body[0] = 0x3E;
        body[1] = (byte) ((size - 3) >> 8);
        body[2] = (byte) (size - 3);
        body[3] = (byte) subpage;
        if (split) ByteBuffer.wrap(body).putInt(4, size - 8);
        body[14] = 0;
        body[15] = 0x7F;
        byte[] reply = new byte[16 + size];
        int total = reply.length - 2;
        reply[0] = (byte) (total >> 8);
        reply[1] = (byte) total;
        reply[7] = 8;
        System.arraycopy(body, 0, reply, 16, size);
        return reply;
    }

    static Path state(boolean qv700, int seed) throws Exception {
        Path dir = Files.createTempDirectory("brelmoxj-state");
        addPages(dir, qv700, seed);
        return dir;
    }

    /** Adds the performance pages to a state directory. */
    static void addPages(Path dir, boolean qv700, int seed) throws Exception {
        if (qv700) Files.write(dir.resolve("page-0000-3e-42.bin"), page(0x42, 513792, false, seed));
        else Files.write(dir.resolve("page-0000-3e-8a.bin"), page(0x8A, 99840, true, seed));
        Files.write(dir.resolve("page-0000-3e-43.bin"), page(0x43, qv700 ? 1072 : 64, false, seed));
        Files.write(dir.resolve("page-0000-3e-44.bin"), page(0x44, qv700 ? 50972 : 50928, false, seed));
        Files.write(dir.resolve("page-0000-3e-c2.bin"), page(0xC2, 65712, false, seed));
    }

    static void remove(Path dir) throws Exception {
        try (var walk = Files.walk(dir)) {
            walk.sorted(java.util.Comparator.reverseOrder()).forEach(f -> f.toFile().delete());
        }
    }

    /** The C caller's records of fn, its result 0. */
    static byte[] cRecords(String fn, int arg) {
        byte[] all = CSide.get(fn, UNIT, arg);
        eq(0, ByteBuffer.wrap(all).order(ByteOrder.LITTLE_ENDIAN).getInt(0), fn + " C result");
        return Arrays.copyOfRange(all, 4, all.length);
    }

    static byte[] cBytes(String cls, Object o, int size) {
        byte[] back = new byte[size];
        eq(0, CSide.read(PKG + cls, o, back), cls + " reads whole");
        return back;
    }

    /** Java snapshot i equals the C caller's, field for field; the two reads may stamp different seconds. */
    static void sameSnapshot(PerformanceAll j, byte[] c, int i, String what) {
        byte[] mine = cBytes("PerformanceAll", j, SNAPSHOT);
        byte[] theirs = Arrays.copyOfRange(c, i * SNAPSHOT, (i + 1) * SNAPSHOT);
        ok(j.mtime.tm_year >= 126, what + " stamped");
        System.arraycopy(theirs, MTIME, mine, MTIME, 36);
        if (!Arrays.equals(mine, theirs)) fail(what + ": the Java snapshot differs from the C record");
    }

    static int registered(SimArray sim, int qvType) {
        CSide.home(sim.home.toString());
        return CSide.addUnit(UNIT, qvType, sim.addr0, sim.addr1);
    }

    static PerformanceAll later(PerformanceAll s, int seconds) {
        s.mtime.tm_sec += seconds; // a later reading: the report divides by the interval
        return s;
    }

    /** Ports 0 and 1, RAID group 0, LUs 0 and 1, the cache and the processor: objects every array here has. */
    static void selectAll(Object sel) throws Exception {
        Class<?> c = sel.getClass();
        byte[] port = (byte[]) c.getField("port").get(sel), lu = (byte[]) c.getField("lu").get(sel);
        port[0] = port[1] = lu[0] = lu[1] = 1;
        ((byte[]) c.getField("rg").get(sel))[0] = 1;
        c.getField("cache").setInt(sel, 1);
        c.getField("processor").setInt(sel, 1);
    }

    static byte[] concat(byte[]... parts) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        for (byte[] p : parts) out.writeBytes(p);
        return out.toByteArray();
    }

    static void sameFile(Path java, Path c, String what) throws Exception {
        ok(Files.exists(java), what + ": the Java call wrote its file");
        byte[] j = Files.readAllBytes(java), k = Files.readAllBytes(c);
        ok(j.length > 30, what + " holds the record: " + j.length + " bytes");
        System.out.println(what + ": " + j.length + " bytes, the first line " + new String(j, 0, Math.min(j.length, 60)).split("\n")[0]);
        if (!Arrays.equals(j, k)) fail(what + ": report files differ");
    }

    public static void testQV700SnapshotsCountersAndExtendedReport() throws Exception {
        Path dir = state(true, 5);
        try (SimArray sim = SimArray.start("QV700", "--function-flags", "6", "--state", dir.toString())) {
            eq(0, registered(sim, 4), "QV700 registered");
            for (int mask : new int[] {0x0F70007F, 0x8F70007F, 0x4000001F}) {
                PerformanceAll[] a = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, mask);
                byte[] c = cRecords("QV_GetPerformanceAll", mask);
                for (int i = 0; i < 2; i++) sameSnapshot(a[i], c, i, "mask " + Integer.toHexString(mask) + " controller " + i);
                if (mask == 0x0F70007F) ok(a[0].valid != 0 && a[1].valid != 0, "both controllers hold data");
            }

            // The simulator's program serves no LU command counters of a QV700: the Java
            // caller gets the code a C caller gets.
            int cCode = ByteBuffer.wrap(CSide.get("QV_GetPerformance", UNIT, 0)).order(ByteOrder.LITTLE_ENDIAN).getInt(0);
            ok(cCode != 0, "no counters served");
            eq(cCode, code(() -> DiskArrayUtilityJNI.QV_GetPerformance(UNIT, null), "counters"), "the C caller's code");

            PerformanceAll[] pre = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, 0x0F70007F);
            PerformanceAll[] after = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, 0x0F70007F);
            later(after[0], 10);
            later(after[1], 10);
            PerformanceOutputInfoEx info = new PerformanceOutputInfoEx();
            info.preinfo0 = pre[0];
            info.afterinfo0 = after[0];
            info.preinfo1 = pre[1];
            info.afterinfo1 = after[1];
            selectAll(info.specifyinfo[0]);
            selectAll(info.specifyinfo[1]);
            Path javaFile = sim.home.resolve("java-ex.txt"), cFile = sim.home.resolve("c-ex.txt");
            info.filename = javaFile.toString();
            info.count = 4;
            DiskArrayUtilityJNI.QV_PerformanceOutputAllEx(UNIT, null, info);
            byte[] snaps = concat(cBytes("PerformanceAll", pre[0], SNAPSHOT), cBytes("PerformanceAll", after[0], SNAPSHOT),
                                  cBytes("PerformanceAll", pre[1], SNAPSHOT), cBytes("PerformanceAll", after[1], SNAPSHOT));
            byte[] sel = concat(cBytes("PerformanceOutputSpecifyInfo", info.specifyinfo[0], 5100),
                                cBytes("PerformanceOutputSpecifyInfo", info.specifyinfo[1], 5100));
            eq(0, CSide.outputReport(true, UNIT, new byte[2], snaps, sel, cFile.toString(), 4, 0), "C report");
            sameFile(javaFile, cFile, "extended report");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_PerformanceOutputAll(UNIT, plain(pre, after, "x")), "plain"),
               "the plain report on a QV700: 279");

            QVTime t = after[0].mtime;
            Path javaSkip = sim.home.resolve("java-skip.txt"), cSkip = sim.home.resolve("c-skip.txt");
            DiskArrayUtilityJNI.QV_PerformanceOutputSkip(javaSkip.toString(), 5, 0, t);
            eq(0, CSide.outputSkip(cSkip.toString(), 5, 0, cBytes("QVTime", t, 36)), "C skip record");
            sameFile(javaSkip, cSkip, "skip record");
        } finally {
            remove(dir);
        }
    }

    static PerformanceOutputInfo plain(PerformanceAll[] pre, PerformanceAll[] after, String file) throws Exception {
        PerformanceOutputInfo info = new PerformanceOutputInfo();
        info.ctl = new byte[] {1, 1};
        info.preinfo0 = pre[0];
        info.afterinfo0 = after[0];
        info.preinfo1 = pre[1];
        info.afterinfo1 = after[1];
        selectAll(info);
        info.filename = file;
        info.count = 9;
        return info;
    }

    public static void testQV600Report() throws Exception {
        Path dir = state(false, 11);
        try (SimArray sim = SimArray.start("QV600", "--state", dir.toString())) {
            eq(0, registered(sim, 3), "QV600 registered");
            int mask = 0x0700007F;
            PerformanceAll[] pre = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, mask);
            byte[] c = cRecords("QV_GetPerformanceAll", mask);
            for (int i = 0; i < 2; i++) sameSnapshot(pre[i], c, i, "QV600 controller " + i);
            PerformanceAll[] after = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, mask);
            later(after[0], 30);
            later(after[1], 30);
            Path javaFile = sim.home.resolve("java.txt"), cFile = sim.home.resolve("c.txt");
            PerformanceOutputInfo info = plain(pre, after, javaFile.toString());
            DiskArrayUtilityJNI.QV_PerformanceOutputAll(UNIT, info);
            byte[] snaps = concat(cBytes("PerformanceAll", pre[0], SNAPSHOT), cBytes("PerformanceAll", after[0], SNAPSHOT),
                                  cBytes("PerformanceAll", pre[1], SNAPSHOT), cBytes("PerformanceAll", after[1], SNAPSHOT));
            PerformanceOutputSpecifyInfo sel = new PerformanceOutputSpecifyInfo();
            selectAll(sel);
            eq(0, CSide.outputReport(false, UNIT, new byte[] {1, 1}, snaps, cBytes("PerformanceOutputSpecifyInfo", sel, 5100),
                                     cFile.toString(), 9, 0), "C report");
            sameFile(javaFile, cFile, "plain report");
        } finally {
            remove(dir);
        }
    }

    /** Controller 1 answers its cache page with a check condition: its element is marked, as a C caller's is. */
    public static void testQV700ControllerOneFailing() throws Exception {
        Path dir = state(true, 7);
        byte[] sense = new byte[64];
        sense[0] = 0x70;
        sense[2] = 0x05;
        sense[7] = 56;
        sense[12] = (byte) 0x95;
        sense[13] = 0x36;
        try (SimArray sim = SimArray.start("QV700", "--function-flags", "6", "--state", dir.toString(), "--fault",
                                           "1,3E,43,0,-1," + RegistryOnArray.hex(sense))) {
            eq(0, registered(sim, 4), "QV700 registered");
            PerformanceAll[] a = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, 0x7);
            eq(0x10000000, a[1].valid, "controller 1: read failed");
            eq(0x1059536, a[1].err_code, "with its code");
            ok(a[0].valid != 0 && a[0].err_code == 0, "controller 0 read");
            byte[] c = cRecords("QV_GetPerformanceAll", 0x7);
            for (int i = 0; i < 2; i++) sameSnapshot(a[i], c, i, "failing controller 1: element " + i);
        } finally {
            remove(dir);
        }
    }
}
