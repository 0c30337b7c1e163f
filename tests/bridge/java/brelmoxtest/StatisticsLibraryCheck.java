package brelmoxtest;

import static brelmoxtest.AsC.UNIT;
import static brelmoxtest.Check.*;
import static brelmoxtest.StateFiles.be;
import static brelmoxtest.StateFiles.vendorBody;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.StatisticalInformation;

/**
 * The maintenance statistics of both controllers through the real libraries, on a
 * QV700 and a QV600 serving every statistics page with a value in each word
 * (arraysim --statistics): the Java object equals the C caller's record.
 */
public final class StatisticsLibraryCheck {
    private StatisticsLibraryCheck() {}

    /** A unified-LU page with no LU unified: entries of 32 bytes from 16, each next link 0xFFFF at + 30. */
    static byte[] noUnifiedLus(int size, boolean bigPage) {
        byte[] b = vendorBody(0x84, size);
        if (bigPage) be(b, 4, size - 8, 4);
        for (int at = 16; at + 32 <= size; at += 32) be(b, at + 30, 0xFFFF, 2);
        return b;
    }

    /** True when every int of every record reached from o (arrays included) is 0. */
    static boolean allZero(Object o) throws IllegalAccessException {
        if (o == null) return true;
        if (o instanceof int[]) {
            for (int v : (int[]) o) if (v != 0) return false;
            return true;
        }
        if (o.getClass().isArray()) {
            for (int i = 0; i < Array.getLength(o); i++) if (!allZero(Array.get(o, i))) return false;
            return true;
        }
        for (Field f : o.getClass().getDeclaredFields()) {
            if (Modifier.isStatic(f.getModifiers())) continue;
            if (f.getType() == int.class) {
                if (f.getInt(o) != 0) return false;
            } else if (!f.getType().isPrimitive() && f.getType() != String.class && !allZero(f.get(o))) {
                return false;
            }
        }
        return true;
    }

    public static void testQV700() throws Exception {
        try (StateFiles pages = new StateFiles().page(0x3E, 0x84, noUnifiedLus(65552, false));
             SimArray sim = AsC.start("QV700", AsC.QV700,
                                      new String[] {"--state", pages.dir.toString(), "--statistics", "--function-flags", "6"}, null)) {
            StatisticalInformation info = DiskArrayUtilityJNI.QV_GetStatisticalInformation(UNIT, null, 0x1A5);
            AsC.same("QV_GetStatisticalInformation", UNIT, 0x1A5, "StatisticalInformation", info);
            ok(!allZero(info.controller[1]), "controller 1's counts read");
            ok(!allZero(info.h_command[0]), "LU counts read");
            // The QV700 family has no host and drive SPC counts and no peripherals:
            // zero at full length.
            for (int c = 0; c < 2; c++) {
                ok(allZero(info.h_spc[c]), "h_spc zero");
                ok(allZero(info.d_spc[c]), "d_spc zero");
                ok(allZero(info.shuuhen[c]), "shuuhen zero");
            }
            eq(4096, info.h_command[0].lu.length, "LU array at full length");
            ok(sim.running(), "the array still serves");
        }
    }

    public static void testQV600() throws Exception {
        byte[] united = vendorBody(0x82, 540688);
        be(united, 4, 540688 - 8, 4);
        try (StateFiles pages = new StateFiles().page(0x3E, 0x82, united);
             SimArray sim = AsC.start("QV600", AsC.QV600, new String[] {"--state", pages.dir.toString(), "--statistics"},
                                      "RetryCount=0\nRetryCount(Sel)=0\nBatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n")) {
            StatisticalInformation info = DiskArrayUtilityJNI.QV_GetStatisticalInformation(UNIT, null, 0);
            AsC.same("QV_GetStatisticalInformation", UNIT, 0, "StatisticalInformation", info);
            ok(!allZero(info.controller[0]), "controller 0's counts read");
            ok(!allZero(info.drive[1]), "controller 1's drive counts read");
            ok(sim.running(), "the array still serves");
        }
    }
}
