package brelmoxtest;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import plenvor.str.diskarray.DiskArrayUtilityJNI;

/**
 * The bridge's cost against a simulated array: each row calls a getter n times through
 * the real libbrelmoxj.so and the same library function n times from C (CSide.time,
 * the C records allocated once), on the same array in the same run, and prints the
 * times per call, their ratio (target 2.0 or less) and the Java objects one result
 * holds. Run by scripts/bench.sh (Release); not a test.
 *   java -Dbrelmoxj.lib=... -Dbrelmox.cside=... -Dbrelmox.arraysim=... brelmoxtest.ArrayBridgeBench [n]
 */
public final class ArrayBridgeBench {
    private ArrayBridgeBench() {}

    interface Call {
        Object run() throws Exception;
    }

    /** Objects (records and arrays) reached from o, o included. */
    static long objects(Object o) throws IllegalAccessException {
        if (o == null) return 0;
        if (o.getClass().isArray()) {
            long n = 1;
            if (!o.getClass().getComponentType().isPrimitive())
                for (int i = 0; i < Array.getLength(o); i++) n += objects(Array.get(o, i));
            return n;
        }
        if (o instanceof String) return 1;
        long n = 1;
        for (Field f : o.getClass().getDeclaredFields())
            if (!Modifier.isStatic(f.getModifiers()) && !f.getType().isPrimitive()) n += objects(f.get(o));
        return n;
    }

    static void row(String name, String fn, int arg, int n, Call java) throws Exception {
        long objs = objects(java.run());
        for (int i = 0; i < Math.max(1, n / 10); i++) java.run();
        if (CSide.time(fn, AsC.UNIT, arg, Math.max(1, n / 10)) < 0) throw new IllegalStateException(fn + " fails from C");
        long t0 = System.nanoTime();
        for (int i = 0; i < n; i++) java.run();
        long j = System.nanoTime() - t0;
        long c = CSide.time(fn, AsC.UNIT, arg, n);
        System.out.printf("%-36s %6d %12.1f %12.1f %8.2f %10d%n", name, n, j / 1e3 / n, c / 1e3 / n,
                          c > 0 ? (double) j / c : 0.0, objs);
    }

    public static void main(String[] args) throws Exception {
        System.load(System.getProperty("brelmoxj.lib"));
        int n = args.length > 0 ? Integer.parseInt(args[0]) : 200;
        System.out.printf("%-36s %6s %12s %12s %8s %10s%n", "row (simulated array)", "n", "java_us", "c_us", "x_c", "objects");
        try (StateFiles pages = CopiesLibraryCheck.qv700Pages();
             SimArray sim = AsC.start("QV700S", AsC.QV700, CopiesLibraryCheck.qv700Options(pages), null)) {
            if (!sim.running()) throw new IllegalStateException("no array");
            row("QV_GetPairInformation (QV700S)", "QV_GetPairInformation", 0, n,
                () -> DiskArrayUtilityJNI.QV_GetPairInformation(AsC.UNIT, null));
        }
        try (StateFiles pages = new StateFiles().page(0x3E, 0x84, StatisticsLibraryCheck.noUnifiedLus(65552, false));
             SimArray sim = AsC.start("QV700", AsC.QV700,
                                      new String[] {"--state", pages.dir.toString(), "--statistics", "--function-flags", "6"}, null)) {
            if (!sim.running()) throw new IllegalStateException("no array");
            row("QV_GetStatisticalInformation (QV700)", "QV_GetStatisticalInformation", 0, Math.max(1, n / 4),
                () -> DiskArrayUtilityJNI.QV_GetStatisticalInformation(AsC.UNIT, null, 0));
        }
        System.out.println();
        System.out.println("java_us  one call through the bridge (result objects built)");
        System.out.println("c_us     the same library call from C on the same array");
        System.out.println("x_c      java_us / c_us (target 2.0 or less)");
        System.out.println("objects  Java records and arrays in one result");
    }
}
