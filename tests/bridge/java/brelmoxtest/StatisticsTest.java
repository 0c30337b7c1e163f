package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.StatisticalCache;
import plenvor.str.diskarray.StatisticalHostCommand;
import plenvor.str.diskarray.StatisticalHostCommand_Info;
import plenvor.str.diskarray.StatisticalInformation;

/** The maintenance statistics of both controllers over the fake library: one record of 905,104 bytes. */
public final class StatisticsTest {
    private StatisticsTest() {}

    static final int SIZE = 905104;

    static Row[] rows() {
        return new Row[] {
            new Row("QV_GetStatisticalInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetStatisticalInformation(u, s, -1))
                .session().ints(-1).out("StatisticalInformation", SIZE),
        };
    }

    public static void testTheNativeOnTheFrame() throws Exception {
        eq(SIZE, Kit.size(PKG + "StatisticalInformation"), "record size");
        checkAll(rows());
        for (int request : new int[] {0, 1, -1}) {
            Fake.script("QV_GetStatisticalInformation", 256);
            DiskArrayUtilityJNI.QV_GetStatisticalInformation(UNIT, session(), request);
            eq(new int[] {request}, Fake.ints("QV_GetStatisticalInformation"), "request " + request + " unchanged");
        }
    }

    /** {records, arrays} in o, o included. */
    static int[] count(Object o) throws IllegalAccessException {
        int[] n = new int[2];
        walk(o, n);
        return n;
    }

    static void walk(Object o, int[] n) throws IllegalAccessException {
        if (o == null) return;
        if (o.getClass().isArray()) {
            n[1]++;
            if (!o.getClass().getComponentType().isPrimitive())
                for (int i = 0; i < Array.getLength(o); i++) walk(Array.get(o, i), n);
            return;
        }
        n[0]++;
        for (Field f : o.getClass().getDeclaredFields())
            if (!Modifier.isStatic(f.getModifiers()) && !f.getType().isPrimitive()) walk(f.get(o), n);
    }

    public static void testShapeAndValues() throws Exception {
        byte[] pattern = ints(SIZE, 0);
        le(pattern).putInt(0, 0x80000000);
        Fake.script("QV_GetStatisticalInformation", 0, pattern, 0);
        Kit.builderFlushes();
        StatisticalInformation s = DiskArrayUtilityJNI.QV_GetStatisticalInformation(UNIT, session(), 0);
        eq(1, Kit.builderFlushes(), "one stdout flush before the record is built (its nested records are built with it, in one call)");
        int[] n = count(s);
        eq(35621, n[0], "35,621 records");
        eq(5047, n[1], "5,047 arrays");
        eq(Integer.MIN_VALUE, s.controller[0].power_on, "0x80000000 reads -2,147,483,648");
        eq(2, s.fibre.length, "2 controllers");
        eq(4096, s.h_command_unite[1].lu.length, "4,096 LUs");
        eq(30, s.drive[1].drive.length, "30 drive rows");
        eq(15, s.drive[1].drive[29].length, "of 15");
        eq(32, s.cache[0].cachepartition.length, "32 cache partitions");
        eq(32, s.cache_mem[1].segment.length, "32 segment rows");
        eq(18, s.cache_mem[1].segment[31].length, "of 18");
        eq(4, s.fibre[1].Pson.length, "4 Pson");
        byte[] back = new byte[SIZE];
        eq(0, Kit.read(PKG + "StatisticalInformation", s, back), "the whole record read back");
        eq(pattern, back, "C to Java to C byte-identical");
    }

    static int read(String cls, Object o, byte[] out) {
        Arrays.fill(out, (byte) 0x55);
        return Kit.read(PKG + cls, o, out);
    }

    public static void testJavaToCKeepsTheContainerRules() throws Exception {
        StatisticalInformation s = new StatisticalInformation();
        s.cache = Arrays.copyOf(s.cache, 3);
        s.cache[2] = new StatisticalCache();
        byte[] b = new byte[SIZE];
        eq(0, read("StatisticalInformation", s, b), "cache of 3 fills 2");

        s = new StatisticalInformation();
        s.dual = null;
        eq(-1, read("StatisticalInformation", s, b) >> 1, "null dual: -1");
        StatisticalHostCommand h = new StatisticalHostCommand();
        h.lu = new StatisticalHostCommand_Info[10];
        for (int i = 0; i < 10; i++) {
            h.lu[i] = new StatisticalHostCommand_Info();
            h.lu[i].read_count = i + 1;
        }
        h.lu[7] = null;
        byte[] hb = new byte[Kit.size(PKG + "StatisticalHostCommand")];
        eq(0, read("StatisticalHostCommand", h, hb), "lu of 10 with a null element: 0, no gap");
        eq(10, intAt(hb, 9 * 8), "LU 9 filled");
        eq(0x55555555, intAt(hb, 7 * 8), "LU 7 left");
        eq(0x55555555, intAt(hb, 10 * 8), "LU 10 left");

        plenvor.str.diskarray.StatisticalController c = new plenvor.str.diskarray.StatisticalController();
        c.procnt_time = new int[3];
        eq(2817, read("StatisticalController", c, new byte[Kit.size(PKG + "StatisticalController")]) >> 1, "procnt_time of 3");
        plenvor.str.diskarray.StatisticalDriveSpc d = new plenvor.str.diskarray.StatisticalDriveSpc();
        d.err_count = new int[5];
        eq(2817, read("StatisticalDriveSpc", d, new byte[Kit.size(PKG + "StatisticalDriveSpc")]) >> 1, "err_count of 5");

        plenvor.str.diskarray.StatisticalWriteAfter w = new plenvor.str.diskarray.StatisticalWriteAfter();
        w.pdev[5] = null;
        w.pdev[4][14].gather_cnt = 99;
        byte[] wb = new byte[Kit.size(PKG + "StatisticalWriteAfter")];
        eq(-1, read("StatisticalWriteAfter", w, wb) >> 1, "pdev row 5 null: -1");
        int pdev = wb.length - 30 * 15 * 16;
        eq(99, intAt(wb, pdev + (4 * 15 + 14) * 16 + 12), "rows 0 to 4 filled");

        // A null limit is a missing field: -1 (an unreadable limit object is
        // LackingClassesCheck's case).
        plenvor.str.diskarray.StatisticalDriveError e = new plenvor.str.diskarray.StatisticalDriveError();
        e.limit = null;
        eq(-1, read("StatisticalDriveError", e, new byte[Kit.size(PKG + "StatisticalDriveError")]) >> 1, "null limit: -1");
    }
}
