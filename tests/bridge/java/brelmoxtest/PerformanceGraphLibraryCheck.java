package brelmoxtest;

import static brelmoxtest.Check.*;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import java.util.stream.Collectors;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.PerformanceAll;
import plenvor.str.diskarray.PerformanceCSVInfo;
import plenvor.str.diskarray.PerformanceCSVOutputOpt;
import plenvor.str.diskarray.PerformanceCollectGraphInfo;
import plenvor.str.diskarray.PerformanceMngInfo;
import plenvor.str.diskarray.PerformanceOutputGraphInfo;
import plenvor.str.diskarray.PerformanceTime;

/**
 * Graph data, the sample store and the CSV export through the real libraries and a
 * simulated QV700 serving the performance pages and those of its RAID-group/LU list,
 * against a C caller: the same graph objects, and store and CSV files byte for byte the
 * same. (ctest runs the class under -Xcheck:jni and fails on any JNI warning, so the
 * graph call and the store natives print none.)
 */
public final class PerformanceGraphLibraryCheck {
    private PerformanceGraphLibraryCheck() {}

    static final String UNIT = PerformanceLibraryCheck.UNIT;
    static final int SNAPSHOT = PerformanceLibraryCheck.SNAPSHOT;
    static final int GRAPH = 383264;

    /** Field-for-field equality of two record objects (arrays element by element). */
    static void same(Object a, Object b, String where) throws IllegalAccessException {
        if (a == null || b == null) {
            ok(a == b, where + ": both null");
            return;
        }
        if (a.getClass().isArray()) {
            eq(Array.getLength(a), Array.getLength(b), where + " length");
            if (a.getClass().getComponentType().isPrimitive()) {
                for (int i = 0; i < Array.getLength(a); i++)
                    if (!Array.get(a, i).equals(Array.get(b, i))) fail(where + "[" + i + "] differs");
                return;
            }
            for (int i = 0; i < Array.getLength(a); i++) same(Array.get(a, i), Array.get(b, i), where + "[" + i + "]");
            return;
        }
        if (a instanceof String || a instanceof Number) {
            eq(a, b, where);
            return;
        }
        for (Field f : a.getClass().getDeclaredFields()) {
            if (Modifier.isStatic(f.getModifiers())) continue;
            Object x = f.get(a), y = f.get(b);
            if (f.getType().isPrimitive()) {
                if (!x.equals(y)) fail(where + "." + f.getName() + ": " + x + " against " + y);
            } else {
                same(x, y, where + "." + f.getName());
            }
        }
    }

    static List<String> listing(Path root) throws Exception {
        try (var walk = Files.walk(root)) {
            return walk.filter(Files::isRegularFile).map(p -> root.relativize(p).toString()).sorted()
                .collect(Collectors.toList());
        }
    }

    /**
     * Both trees hold the same files with the same bytes, but the date stamp of the
     * saved RAID-group/LU list (the two initialisations may fall in different seconds).
     */
    static void sameTree(Path java, Path c, String what) throws Exception {
        List<String> j = listing(java), k = listing(c);
        eq(k.toString(), j.toString(), what + ": the same files");
        for (String f : j) {
            byte[] x = Files.readAllBytes(java.resolve(f)), y = Files.readAllBytes(c.resolve(f));
            if (f.endsWith("logicalconfig.dat")) {
                eq(AsC.withoutDate(new String(y, StandardCharsets.ISO_8859_1)),
                   AsC.withoutDate(new String(x, StandardCharsets.ISO_8859_1)), what + ": " + f);
            } else if (!Arrays.equals(x, y)) {
                fail(what + ": " + f + " differs");
            }
        }
        System.out.println(what + ": " + j.size() + " files alike");
    }

    static PerformanceMngInfo management() {
        PerformanceMngInfo m = new PerformanceMngInfo();
        m.unitname = UNIT;
        m.microver = "0870/A01";
        m.serialno = "85000001";
        m.qv_type = 4;
        m.portMaxCount = 2;
        m.rgMaxCount = 60;
        m.luMaxCount = 4096;
        m.cacheMaxCount = 2;
        m.processorMaxCount = 1;
        m.hdd_hdu_count = 15;
        m.hdd_unit_count = 2;
        m.backendMaxCount = 4;
        m.cachepartitionMaxCount = 4;
        m.ctlcond = 1;
        m.ctl0 = 1;
        m.ctl1 = 1;
        m.intervaltime = 60;
        m.cfg = 0x7F;
        return m;
    }

    /** The C bytes of a CSV request up to dirname: two times, two data numbers, two item sets. */
    static byte[] csvBytes(PerformanceCSVInfo info) {
        ByteBuffer b = ByteBuffer.allocate(160).order(ByteOrder.LITTLE_ENDIAN);
        for (PerformanceTime t : new PerformanceTime[] {info.fromtime, info.totime})
            b.putInt(t.year).putInt(t.month).putInt(t.day).putInt(t.hour).putInt(t.minute).putInt(t.second);
        b.putInt(info.fromDataNum).putInt(info.toDataNum);
        for (PerformanceCSVOutputOpt o : info.opt)
            b.putInt(o.port).putInt(o.rg).putInt(o.lu).putInt(o.cache).putInt(o.cache2).putInt(o.backend).putInt(o.drive)
                .putInt(o.processor).putInt(o.drive_opr_rate).putInt(o.luex).putInt(o.cachepartition).putInt(o.vu_port)
                .putInt(o.vu_lu);
        return b.array();
    }

    static PerformanceTime time(int year, int month, int day) {
        PerformanceTime t = new PerformanceTime();
        t.year = year;
        t.month = month;
        t.day = day;
        return t;
    }

    static PerformanceCSVInfo csvRequest() {
        PerformanceCSVInfo csv = new PerformanceCSVInfo();
        csv.fromtime = time(2000, 1, 1);
        csv.totime = time(2099, 12, 31);
        csv.fromDataNum = 1;
        csv.toDataNum = 1;
        for (PerformanceCSVOutputOpt o : csv.opt) {
            o.port = 0xFF;
            o.cache = o.processor = o.luex = 1;
            o.cache2 = 0xF;
            o.backend = o.drive = 0x127;
            o.drive_opr_rate = 3;
            o.cachepartition = 0x1F;
            o.vu_port = 0xFF000;
            o.vu_lu = 0x30000;
        }
        return csv;
    }

    static final String MODEL = "QV700S";

    /**
     * The performance pages and the pages a RAID-group/LU list read asks for (groups,
     * areas, LUs, drives, pools, pairs), which the store's initialisation saves.
     */
    static StateFiles listPages() throws Exception {
        // The store reads the list back: group 3 of ATA drives (a type the list names),
        // LU 2 in group 0 (RAID 5) and LU 3 in group 3 (RAID 1), groups the list holds,
        // with stripe sizes the list allows.
        byte[] groups = VolumesLibraryCheck.qv700Groups();
        groups[16 + 3 * 32 + 7] = 1;
        byte[] lus = VolumesLibraryCheck.qv700Lus();
        StateFiles.put(lus, 16 + 2 * 32 + 4, 0, 5);
        StateFiles.put(lus, 16 + 3 * 32 + 4, 3, 1);
        StateFiles.be(lus, 16 + 2 * 32 + 22, 64, 2); // stripe sizes in KB
        StateFiles.be(lus, 16 + 3 * 32 + 22, 256, 2);
        StateFiles pages = new StateFiles()
            .page(0x3A, 0, groups)
            .page(0x3E, 0x66, VolumesLibraryCheck.qv700Areas())
            .page(0x3E, 0x16, lus);
        ConfigFilesLibraryCheck.listPages(pages);
        PerformanceLibraryCheck.addPages(pages.dir, true, 9);
        return pages;
    }

    public static void testQV700GraphStoreAndCsv() throws Exception {
        try (StateFiles pages = listPages(); SimArray sim = SimArray.start(MODEL, "--function-flags", "6", "--state", pages.dir.toString())) {
            eq(0, PerformanceLibraryCheck.registered(sim, 4), MODEL + " registered");
            PerformanceAll[] pre = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, 0x0F70007F);
            PerformanceAll[] after = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, 0x0F70007F);
            PerformanceLibraryCheck.later(after[0], 10);
            PerformanceLibraryCheck.later(after[1], 10);
            PerformanceOutputGraphInfo request = new PerformanceOutputGraphInfo();
            request.preinfo0 = pre[0];
            request.afterinfo0 = after[0];
            request.preinfo1 = pre[1];
            request.afterinfo1 = after[1];
            // ctest fails the class on any warning -Xcheck:jni prints about this call.
            ok(java.lang.management.ManagementFactory.getRuntimeMXBean().getInputArguments().contains("-Xcheck:jni"),
               "the graph call runs under -Xcheck:jni");
            PerformanceCollectGraphInfo graphs = DiskArrayUtilityJNI.QV_PerformanceOutputGraphInfo(UNIT, null, request);

            byte[] snaps = PerformanceLibraryCheck.concat(
                PerformanceLibraryCheck.cBytes("PerformanceAll", pre[0], SNAPSHOT),
                PerformanceLibraryCheck.cBytes("PerformanceAll", after[0], SNAPSHOT),
                PerformanceLibraryCheck.cBytes("PerformanceAll", pre[1], SNAPSHOT),
                PerformanceLibraryCheck.cBytes("PerformanceAll", after[1], SNAPSHOT));
            byte[] c = CSide.graph(UNIT, snaps);
            eq(0, ByteBuffer.wrap(c).order(ByteOrder.LITTLE_ENDIAN).getInt(0), "C graph result");
            int valid = 0;
            for (int i = 0; i < 2; i++) {
                Object cGraph = CSide.build("plenvor/str/diskarray/PerformanceCollectGraph",
                                            Arrays.copyOfRange(c, 4 + i * GRAPH, 4 + (i + 1) * GRAPH));
                same(graphs.graphinfo[i], cGraph, "graph " + i);
                valid += graphs.graphinfo[i].port[0].base.valid != 0 ? 1 : 0;
            }
            eq(2, valid, "port A valid on both controllers");

            // The store: management file, the array's RAID-group/LU list and the sample.
            Path javaStore = sim.home.resolve("java-store"), cStore = sim.home.resolve("c-store");
            Files.createDirectories(javaStore);
            Files.createDirectories(cStore);
            PerformanceMngInfo mng = management();
            eq(0, CSide.storeInitialize(cStore.toString(), PerformanceLibraryCheck.cBytes("PerformanceMngInfo", mng, 220)),
               "initialisation from C");
            DiskArrayUtilityJNI.QV_PerformanceDataInitialize(null, javaStore.toString(), mng);
            byte[] javaGraphs = PerformanceLibraryCheck.concat(
                PerformanceLibraryCheck.cBytes("PerformanceCollectGraph", graphs.graphinfo[0], GRAPH),
                PerformanceLibraryCheck.cBytes("PerformanceCollectGraph", graphs.graphinfo[1], GRAPH));
            eq(0, CSide.storeOutput(cStore.toString(), javaGraphs), "sample output from C");
            DiskArrayUtilityJNI.QV_PerformanceDataOutput(javaStore.toString(), graphs);
            sameTree(javaStore, cStore, "store directories");
            eq(3, listing(javaStore).size(), "management file, list and sample stored");

            byte[] cMng = CSide.storeManagement(cStore.toString());
            eq(0, ByteBuffer.wrap(cMng).order(ByteOrder.LITTLE_ENDIAN).getInt(0), "management read from C");
            PerformanceMngInfo read = DiskArrayUtilityJNI.QV_PerformanceInputMngFile(javaStore.toString());
            same(read, CSide.build("plenvor/str/diskarray/PerformanceMngInfo", Arrays.copyOfRange(cMng, 4, cMng.length)),
                 "management");
            eq("3.00", read.structver, "structver the library writes");

            PerformanceCSVInfo csv = csvRequest();
            int[] cCount = CSide.csv(cStore.toString(), csvBytes(csv), null);
            eq(0, cCount[0], "count from C");
            eq(cCount[1], DiskArrayUtilityJNI.QV_GetPerformanceCSVNum(javaStore.toString(), csv), "the C caller's count");
            eq(1, cCount[1], "one sample");

            Path javaCsv = sim.home.resolve("java-csv"), cCsv = sim.home.resolve("c-csv");
            Files.createDirectories(javaCsv);
            Files.createDirectories(cCsv);
            csv.dirname = javaCsv.toString();
            eq(0, CSide.csv(cStore.toString(), csvBytes(csv), cCsv.toString())[0], "CSV export from C");
            DiskArrayUtilityJNI.QV_PerformanceOutputCSV(javaStore.toString(), csv);
            sameTree(javaCsv, cCsv, "CSV files");
            ok(listing(javaCsv).size() > 0, "CSV files written");
            ok(sim.running(), "the array still serves");
        }
    }
}
