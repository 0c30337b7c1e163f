package brelmoxtest;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import plenvor.str.diskarray.BootOption;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.PerformanceAll;
import plenvor.str.diskarray.PerformanceOutputGraphInfo;
import plenvor.str.diskarray.PlainBuild;
import plenvor.str.diskarray.GUIInitialize;
import plenvor.str.diskarray.QVSessionInfo;
import plenvor.str.diskarray.QVUnitParam;

/**
 * The bridge's cost on a simulated QV700, through the real libraries: each row calls a
 * native n times from Java and the same library function n times from C (CSide.loop,
 * with the arguments the native would pass), five rounds each after a warm-up (the Java
 * side runs for a second first), and prints
 * the times per call (the fastest of five rounds) and their ratio. Rows of getters on
 * other simulated arrays (copy pairs on a QV700S, statistics on a QV700) follow: five
 * rounds each too, the C side through CSide.time with the C records allocated once, and
 * the Java objects one result holds. The object-heavy rows also time their floor: the
 * same objects made in plain Java from the C bytes of one call (PlainBuild), so their
 * ratio is java_us / (c_us + plain_us). Run by scripts/bench.sh (Release); not a test.
 *   java -Dbrelmoxj.lib=... -Dbrelmox.cside=... -Dbrelmox.arraysim=... [-Dbrelmox.rows=a,b] brelmoxtest.ArrayBench [n]
 */
public final class ArrayBench {
    private ArrayBench() {}

    static final String UNIT = "array1";

    interface Loop {
        void run(int n) throws Exception;
    }

    /** The C bytes of one call of a row's library function (the 4-byte result first), taken once. */
    interface Bytes {
        byte[] get() throws Exception;
    }

    /** The row's result objects made in plain Java from those bytes (PlainBuild). */
    interface Plain {
        Object make(byte[] c);
    }

    static final class Row {
        final String name;
        final String cLoop;
        final int divisor; // rows of large results run n / divisor calls
        final Loop java;
        final String objects; // objects built per call, where the row's target counts them
        final Bytes bytes; // with plain: the row's floor (the C call and plain Java from its bytes)
        final Plain plain;

        Row(String name, String cLoop, int divisor, String objects, Loop java) {
            this(name, cLoop, divisor, objects, java, null, null);
        }

        Row(String name, String cLoop, int divisor, Loop java, Bytes bytes, Plain plain) {
            this(name, cLoop, divisor, "", java, bytes, plain);
        }

        private Row(String name, String cLoop, int divisor, String objects, Loop java, Bytes bytes, Plain plain) {
            this.name = name;
            this.cLoop = cLoop;
            this.divisor = divisor;
            this.objects = objects;
            this.java = java;
            this.bytes = bytes;
            this.plain = plain;
        }

        Row(String name, String cLoop, Loop java) {
            this(name, cLoop, 1, "", java);
        }
    }

    static final QVSessionInfo SESSION = new QVSessionInfo();
    /** The first disk of the staged microprogram delivery (home/delivery/disk01, where the C loop finds it). */
    static String delivery = "";

    static final Row[] ROWS = {
        // registry, home files and sessions (target 1.3)
        new Row("getter QV_GetUnitParam", "GetUnitParam", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_GetUnitParam(UNIT);
        }),
        new Row("setter QV_UnitChange", "UnitChange", n -> {
            QVUnitParam p = DiskArrayUtilityJNI.QV_GetUnitParam(UNIT);
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_UnitChange(UNIT, p);
        }),
        new Row("record setter QV_GUIInitialize", "GUIInitialize", n -> {
            GUIInitialize g = new GUIInitialize();
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_GUIInitialize(g);
        }),
        new Row("int getter QV_ExistFile", "ExistFile", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_ExistFile("/tmp/x");
        }),
        new Row("text action QV_JavaVersionCheck", "JavaVersionCheck", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_JavaVersionCheck("17.0.9");
        }),
        new Row("plain action QV_EnvironmentCheck", "EnvironmentCheck", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_EnvironmentCheck();
        }),
        new Row("session action QV_KeepSession", "KeepSession", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_KeepSession(UNIT, SESSION);
        }),
        // system settings (target 1.3; the prefetch table 2.0)
        new Row("session getter QV_GetBootOption", "GetBootOption", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_GetBootOption(UNIT, SESSION);
        }),
        new Row("session setter QV_SetBootOption", "SetBootOption", n -> {
            BootOption b = DiskArrayUtilityJNI.QV_GetBootOption(UNIT, SESSION);
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_SetBootOption(UNIT, SESSION, b);
        }),
        new Row("QV_GetPrefetchTuning", "GetPrefetchTuning", 20, "8,193", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_GetPrefetchTuning(UNIT, SESSION);
        }),
        // alerts (target 1.3)
        new Row("record getter QV_GetExProgramInfo", "GetExProgramInfo", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_GetExProgramInfo();
        }),
        new Row("plain int getter QV_GetAlertInterval", "GetAlertInterval", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_GetAlertInterval();
        }),
        new Row("action QV_DelMailAppendInfo", "DelMailAppendInfo", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_DelMailAppendInfo(UNIT);
        }),
        new Row("file action QV_SetMailAppendInfo", "SetMailAppendInfo", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_SetMailAppendInfo(UNIT, "text");
        }),
        new Row("session int getter QV_AlertCheck", "AlertCheck", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_AlertCheck(UNIT, SESSION, 0);
        }),
        // performance snapshots (target 1.5 of the floor)
        new Row("QV_GetPerformanceAll, both controllers", "GetPerformanceAll", 100, n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, SESSION, 0x0F70007F);
        }, () -> CSide.get("QV_GetPerformanceAll", UNIT, 0x0F70007F), PlainBuild::performanceAll),
        // performance graph data (target 1.5 of the floor): the request's four snapshots
        // read, two graphs and their holder built
        new Row("QV_PerformanceOutputGraphInfo", "PerformanceOutputGraphInfo", 100, n -> {
            PerformanceOutputGraphInfo request = graphRequest();
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, SESSION, request);
        }, ArrayBench::graphBytes, ArrayBench::plainGraphs),
        // microprogram staging of a two-disk delivery (target 1.3)
        new Row("session file action QV_MicroFileConcat2", "MicroFileConcat2", 20, "", n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_MicroFileConcat2(UNIT, SESSION, delivery);
        }),
        // the whole array in one object (target 1.5 of the floor)
        new Row("QV_GetAllInformation", "GetAllInformation", 200, n -> {
            for (int i = 0; i < n; i++) DiskArrayUtilityJNI.QV_GetAllInformation(UNIT, SESSION);
        }, () -> CSide.get("QV_GetAllInformation", UNIT, 0), PlainBuild::allInformation),
    };

    private static PerformanceOutputGraphInfo graphRequest;

    /** Two readings of both controllers, the later one 10 seconds on, as the C loop takes them. */
    static PerformanceOutputGraphInfo graphRequest() throws Exception {
        if (graphRequest == null) {
            PerformanceAll[] pre = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, SESSION, 0x0F70007F);
            PerformanceAll[] after = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, SESSION, 0x0F70007F);
            PerformanceOutputGraphInfo r = new PerformanceOutputGraphInfo();
            r.preinfo0 = pre[0];
            r.preinfo1 = pre[1];
            r.afterinfo0 = PerformanceLibraryCheck.later(after[0], 10);
            r.afterinfo1 = PerformanceLibraryCheck.later(after[1], 10);
            graphRequest = r;
        }
        return graphRequest;
    }

    private static byte[] snapshotBytes;
    private static int snapshotSize;

    /** The C size of one snapshot (PerformanceAll). */
    static int snapshotSize() {
        if (snapshotSize == 0) snapshotSize = (CSide.get("QV_GetPerformanceAll", UNIT, 0x0F70007F).length - 4) / 2;
        return snapshotSize;
    }

    /** The graph row's floor in plain Java: the request's four snapshots read, both graphs built. */
    static Object plainGraphs(byte[] graphs) {
        try {
            PerformanceOutputGraphInfo r = graphRequest();
            int size = snapshotSize();
            if (snapshotBytes == null) snapshotBytes = new byte[4 * size];
            PerformanceAll[] order = {r.preinfo0, r.afterinfo0, r.preinfo1, r.afterinfo1};
            if (PlainBuild.readSnapshots(order, snapshotBytes, size) != 0) throw new IllegalStateException("a snapshot not read");
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
        return PlainBuild.graphs(graphs);
    }

    /** The two graphs of the graph row's request, as a C caller gets them (the result first). */
    static byte[] graphBytes() throws Exception {
        PerformanceOutputGraphInfo r = graphRequest();
        int size = snapshotSize();
        PerformanceAll[] order = {r.preinfo0, r.afterinfo0, r.preinfo1, r.afterinfo1};
        byte[] all = new byte[4 * size];
        for (int i = 0; i < 4; i++) {
            byte[] one = new byte[size];
            if (CSide.read("plenvor/str/diskarray/PerformanceAll", order[i], one) != 0)
                throw new IllegalStateException("snapshot " + i + " not read");
            System.arraycopy(one, 0, all, i * size, size);
        }
        return CSide.graph(UNIT, all);
    }

    /** The state of the simulated QV700: the performance pages, the boot option (3E/03) and the prefetch table (3E/6C). */
    static Path state() throws Exception {
        Path dir = PerformanceLibraryCheck.state(true, 3);
        Files.write(dir.resolve("page-0000-3e-03.bin"), SettingsOnArray.modeReply10(SettingsOnArray.bootPage()));
        int size = 52 + 16 * 4096;
        byte[] tuning = new byte[size];
        tuning[0] = 0x3E;
        tuning[1] = (byte) ((size - 3) >> 8);
        tuning[2] = (byte) (size - 3);
        tuning[3] = 0x6C;
        Files.write(dir.resolve("page-0000-3e-6c.bin"), SettingsOnArray.modeReply10(tuning));
        // the whole array: every other page of its passes, empty
        AllInformationLibraryCheck.addPages(dir);
        return dir;
    }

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

    /** True when the row is to run: -Dbrelmox.rows=a,b runs only the rows whose names contain a or b. */
    static boolean wanted(String name) {
        String rows = System.getProperty("brelmox.rows", "");
        if (rows.isEmpty()) return true;
        for (String part : rows.split(","))
            if (!part.isEmpty() && name.contains(part)) return true;
        return false;
    }

    /** A getter row on another simulated array: n calls from Java, then from C (CSide.time). */
    /**
     * Runs a row's Java side until it is warm: calls of at least calls at once, for a
     * second at least (by then the JIT has compiled what the calls run, the generated
     * record builders and readers included); a steady state is what the rows compare.
     */
    static void warmUp(Loop java, int calls) throws Exception {
        long end = System.nanoTime() + 1_000_000_000L;
        do {
            java.run(calls);
        } while (System.nanoTime() < end);
    }

    static void getterRow(String name, String fn, int arg, int n, Call java, Plain plain) throws Exception {
        if (!wanted(name)) return;
        long objs = objects(java.run());
        byte[] bytes = CSide.get(fn, AsC.UNIT, arg);
        Loop plainLoop = k -> {
            for (int i = 0; i < k; i++) plain.make(bytes);
        };
        warmUp(plainLoop, Math.max(1, n / 10));
        warmUp(k -> {
            for (int i = 0; i < k; i++) java.run();
        }, Math.max(1, n / 10));
        if (CSide.time(fn, AsC.UNIT, arg, Math.max(1, n / 10)) < 0) throw new IllegalStateException(fn + " fails from C");
        long j = Long.MAX_VALUE, c = Long.MAX_VALUE, p = Long.MAX_VALUE;
        for (int round = 0; round < 5; round++) {
            long t0 = System.nanoTime();
            for (int i = 0; i < n; i++) java.run();
            j = Math.min(j, System.nanoTime() - t0);
            c = Math.min(c, CSide.time(fn, AsC.UNIT, arg, n));
            t0 = System.nanoTime();
            plainLoop.run(n);
            p = Math.min(p, System.nanoTime() - t0);
        }
        System.out.printf("%-44s %8d %12.3f %12.3f %8.2f %12.3f %8.2f %,d%n", name, n, j / 1e3 / n, c / 1e3 / n,
                          c > 0 ? (double) j / c : 0.0, p / 1e3 / n, (double) j / (c + p), objs);
    }

    /** The rows on a QV700S with copy pairs and a QV700 serving its statistics. */
    static void otherArrays(int n) throws Exception {
        try (StateFiles pages = CopiesLibraryCheck.qv700Pages();
             SimArray sim = AsC.start("QV700S", AsC.QV700, CopiesLibraryCheck.qv700Options(pages), null)) {
            if (!sim.running()) throw new IllegalStateException("no array");
            getterRow("QV_GetPairInformation (QV700S)", "QV_GetPairInformation", 0, n,
                      () -> DiskArrayUtilityJNI.QV_GetPairInformation(AsC.UNIT, null), PlainBuild::pairInformation);
        }
        try (StateFiles pages = new StateFiles().page(0x3E, 0x84, StatisticsLibraryCheck.noUnifiedLus(65552, false));
             SimArray sim = AsC.start("QV700", AsC.QV700,
                                      new String[] {"--state", pages.dir.toString(), "--statistics", "--function-flags", "6"}, null)) {
            if (!sim.running()) throw new IllegalStateException("no array");
            getterRow("QV_GetStatisticalInformation (QV700)", "QV_GetStatisticalInformation", 0, Math.max(1, n / 4),
                      () -> DiskArrayUtilityJNI.QV_GetStatisticalInformation(AsC.UNIT, null, 0),
                      PlainBuild::statisticalInformation);
        }
    }

    public static void main(String[] args) throws Exception {
        System.load(System.getProperty("brelmoxj.lib"));
        int n = args.length > 0 ? Integer.parseInt(args[0]) : 2000;
        Path dir = state();
        try (SimArray sim = SimArray.start("QV700", "--function-flags", "6", "--state", dir.toString())) {
            CSide.home(sim.home.toString());
            int rc = CSide.addUnit(UNIT, 4, sim.addr0, sim.addr1);
            if (rc != 0) throw new IllegalStateException("QV700 not registered: " + rc);
            // The home files the file rows read: the environment marker, the version list,
            // the external-program settings.
            Files.write(sim.home.resolve("org.txt"), new byte[0]);
            Files.write(sim.home.resolve("check2"), "17.0.9\n".getBytes(java.nio.charset.StandardCharsets.US_ASCII));
            DiskArrayUtilityJNI.QV_SetExProgramInfo(new plenvor.str.diskarray.ExProgramInfo());
            delivery = Files.move(FirmwareOnArray.delivery("0713/A00"), sim.home.resolve("delivery"))
                           .resolve("disk01").toString();
            System.out.printf("%-44s %8s %12s %12s %8s %12s %8s %s%n", "row (simulated QV700)", "n", "java_us", "c_us",
                              "x_c", "plain_us", "x_floor", "objects");
            for (Row row : ROWS) {
                if (!wanted(row.name)) continue;
                int rn = Math.max(1, n / row.divisor);
                String failed = "";
                long java = 0, c = 0, plain = -1;
                String objects = row.objects;
                try {
                    byte[] bytes = row.bytes != null ? row.bytes.get() : null;
                    Loop plainLoop = null;
                    if (bytes != null) {
                        if (bytes.length < 4 || ByteBuffer.wrap(bytes).order(ByteOrder.LITTLE_ENDIAN).getInt() != 0)
                            throw new IllegalStateException("the C call fails");
                        objects = String.format("%,d", objects(row.plain.make(bytes)));
                        plainLoop = k -> {
                            for (int i = 0; i < k; i++) row.plain.make(bytes);
                        };
                        warmUp(plainLoop, Math.max(1, rn / 10));
                    }
                    warmUp(row.java, Math.max(1, rn / 10));
                    c = CSide.loop(row.cLoop, UNIT, Math.max(1, rn / 10));
                    // Five rounds, Java and C in turn, the fastest of each: the machine is shared.
                    java = Long.MAX_VALUE;
                    long best = Long.MAX_VALUE;
                    long bestPlain = Long.MAX_VALUE;
                    for (int round = 0; round < 5 && c >= 0; round++) {
                        long t0 = System.nanoTime();
                        row.java.run(rn);
                        java = Math.min(java, System.nanoTime() - t0);
                        c = CSide.loop(row.cLoop, UNIT, rn);
                        if (c >= 0) best = Math.min(best, c);
                        if (plainLoop != null) {
                            t0 = System.nanoTime();
                            plainLoop.run(rn);
                            bestPlain = Math.min(bestPlain, System.nanoTime() - t0);
                        }
                    }
                    if (plainLoop != null) plain = bestPlain;
                    if (c >= 0) c = best;
                } catch (Exception e) {
                    failed = " (Java: " + e + ")";
                }
                if (c < 0) failed += " (C call failed: " + c + ")";
                String floor = plain < 0 || c < 0 ? String.format("%12s %8s", "-", "-")
                    : String.format("%12.3f %8.2f", plain / 1e3 / rn, (double) java / (c + plain));
                System.out.printf("%-44s %8d %12.3f %12.3f %8.2f %s %s%s%n", row.name, rn, java / 1e3 / rn,
                                  c / 1e3 / rn, c > 0 ? (double) java / c : 0.0, floor, objects, failed);
            }
        } finally {
            PerformanceLibraryCheck.remove(dir);
        }
        if (wanted("QV_PerformanceOutputGraphInfo"))
            System.out.printf("QV_PerformanceOutputGraphInfo reads %,d objects per call (the request and its four snapshots)%n",
                              objects(graphRequest));
        if (wanted("QV_GetPairInformation (QV700S)") || wanted("QV_GetStatisticalInformation (QV700)"))
            otherArrays(Math.max(1, n / 10));
        System.out.println();
        System.out.println("java_us  time of one native call from Java (arguments made once, results built)");
        System.out.println("c_us     time of the same library call from C with ready C arguments");
        System.out.println("x_c      java_us / c_us: what the bridge adds (target 1.3 for the small natives)");
        System.out.println("plain_us the same objects made in plain Java from the same C bytes, no JNI (PlainBuild)");
        System.out.println("x_floor  java_us / (c_us + plain_us): the object-heavy rows' target is 1.5");
        System.out.println("objects  Java objects built per call (records, arrays and strings in one result)");
    }
}
