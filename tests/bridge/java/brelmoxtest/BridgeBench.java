package brelmoxtest;

import plenvor.str.diskarray.ProbeJNI;
import plenvor.str.diskarray.ProbeLoose;
import plenvor.str.diskarray.ProbeRecord;

/**
 * The kit's own cost over the fake library (the natives' rows run on a simulated QV700
 * in ArrayBench): each row calls a native n times from Java and the same library
 * function n times from C (Bench.cLoop, with the arguments the native would pass), one
 * run each after a warm-up, and prints the times per call and their ratio. Run by
 * scripts/bench.sh (Release); not a test. Rows come with the natives they measure.
 *   java ... brelmoxtest.BridgeBench [n]
 */
public final class BridgeBench {
    private BridgeBench() {}

    interface Loop {
        void run(int n) throws Exception;
    }

    static final class Row {
        final String name;
        final String cLoop;
        final Loop java;
        final int divisor; // rows of large results run n / divisor calls

        Row(String name, String cLoop, Loop java) {
            this(name, cLoop, 1, java);
        }

        Row(String name, String cLoop, int divisor, Loop java) {
            this.name = name;
            this.cLoop = cLoop;
            this.java = java;
            this.divisor = divisor;
        }
    }

    /** The C loop of a row: n calls of its function; the elapsed nanoseconds. */
    static native long cLoop(String name, int n);

    static final Row[] ROWS = {
        new Row("probe record in and out (Convert)", "ProbeConvert", n -> {
            ProbeRecord r = new ProbeRecord();
            for (int i = 0; i < n; i++) ProbeJNI.QV_ProbeConvert("unit", r);
        }),
        new Row("probe record in, unexamined rule (Set)", "ProbeSet", n -> {
            ProbeLoose r = new ProbeLoose();
            for (int i = 0; i < n; i++) ProbeJNI.QV_ProbeSet("unit", i, r);
        }),
        new Row("five records out (Arr)", "ProbeArr", n -> {
            for (int i = 0; i < n; i++) ProbeJNI.QV_ProbeArr("unit");
        }),
        new Row("unit name and int (Act)", "ProbeAct", n -> {
            for (int i = 0; i < n; i++) ProbeJNI.QV_ProbeAct("unit", i);
        }),
    };

    public static void main(String[] args) throws Exception {
        System.load(System.getProperty("brelmox.fake"));
        System.load(System.getProperty("brelmoxj.lib"));
        int n = args.length > 0 ? Integer.parseInt(args[0]) : 20000;
        System.out.printf("%-44s %8s %12s %12s %8s%n", "row", "n", "java_us", "c_us", "x_c");
        for (Row row : ROWS) {
            int rn = Math.max(1, n / row.divisor);
            row.java.run(Math.max(1, rn / 10));
            cLoop(row.cLoop, Math.max(1, rn / 10));
            long t0 = System.nanoTime();
            row.java.run(rn);
            long java = System.nanoTime() - t0;
            long c = cLoop(row.cLoop, rn);
            System.out.printf("%-44s %8d %12.3f %12.3f %8.2f%n", row.name, rn, java / 1e3 / rn, c / 1e3 / rn,
                              c > 0 ? (double) java / c : 0.0);
        }
        System.out.println();
        System.out.println("java_us  time of one native call from Java (arguments made once, results built)");
        System.out.println("c_us     time of the same library call from C with ready C arguments");
        System.out.println("x_c      java_us / c_us: what the bridge adds");
    }
}
