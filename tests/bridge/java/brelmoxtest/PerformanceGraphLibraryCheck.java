package brelmoxtest;

import static brelmoxtest.Check.*;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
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
 * simulated QV700 serving the performance pages, against a C caller: the same graph
 * objects, and store and CSV files byte for byte the same.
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

    /** Both trees hold the same files with the same bytes. */
    static void sameTree(Path java, Path c, String what) throws Exception {
        List<String> j = listing(java), k = listing(c);
        eq(k.toString(), j.toString(), what + ": the same files");
        for (String f : j)
            if (!Arrays.equals(Files.readAllBytes(java.resolve(f)), Files.readAllBytes(c.resolve(f))))
                fail(what + ": " + f + " differs");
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

    static int codeOrZero(Check.Call c) throws Exception {
        try {
            c.run();
            return 0;
        } catch (plenvor.str.diskarray.DiskArrayException e) {
            return e.code;
        }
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

    public static void testQV700GraphStoreAndCsv() throws Exception {
        Path dir = PerformanceLibraryCheck.state(true, 9);
        try (SimArray sim = SimArray.start("QV700", "--function-flags", "6", "--state", dir.toString())) {
            eq(0, PerformanceLibraryCheck.registered(sim, 4), "QV700 registered");
            PerformanceAll[] pre = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, 0x0F70007F);
            PerformanceAll[] after = DiskArrayUtilityJNI.QV_GetPerformanceAll(UNIT, null, 0x0F70007F);
            PerformanceLibraryCheck.later(after[0], 10);
            PerformanceLibraryCheck.later(after[1], 10);
            PerformanceOutputGraphInfo request = new PerformanceOutputGraphInfo();
            request.preinfo0 = pre[0];
            request.afterinfo0 = after[0];
            request.preinfo1 = pre[1];
            request.afterinfo1 = after[1];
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

            // The simulator serves no RAID-group/LU list beside the performance pages: the
            // store's initialisation fails there, and the Java caller gets the C caller's code.
            Path javaStore = sim.home.resolve("java-store"), cStore = sim.home.resolve("c-store");
            Files.createDirectories(javaStore);
            Files.createDirectories(cStore);
            PerformanceMngInfo mng = management();
            int cCode = CSide.storeInitialize(cStore.toString(), PerformanceLibraryCheck.cBytes("PerformanceMngInfo", mng, 220));
            eq(cCode, codeOrZero(() -> DiskArrayUtilityJNI.QV_PerformanceDataInitialize(null, javaStore.toString(), mng)),
               "initialisation: the C caller's code");
            ok(cCode != 0, "no list served");
            byte[] javaGraphs = PerformanceLibraryCheck.concat(
                PerformanceLibraryCheck.cBytes("PerformanceCollectGraph", graphs.graphinfo[0], GRAPH),
                PerformanceLibraryCheck.cBytes("PerformanceCollectGraph", graphs.graphinfo[1], GRAPH));
            eq(CSide.storeOutput(cStore.toString(), javaGraphs),
               codeOrZero(() -> DiskArrayUtilityJNI.QV_PerformanceDataOutput(javaStore.toString(), graphs)),
               "sample output: the C caller's code");
            sameTree(javaStore, cStore, "store directories");
            byte[] cMng = CSide.storeManagement(cStore.toString());
            int cRead = ByteBuffer.wrap(cMng).order(ByteOrder.LITTLE_ENDIAN).getInt(0);
            eq(cRead, codeOrZero(() -> DiskArrayUtilityJNI.QV_PerformanceInputMngFile(javaStore.toString())),
               "management read: the C caller's code");
            PerformanceCSVInfo csv = csvRequest();
            int[] cCount = CSide.csv(cStore.toString(), csvBytes(csv), null);
            eq(cCount[0], codeOrZero(() -> DiskArrayUtilityJNI.QV_GetPerformanceCSVNum(javaStore.toString(), csv)),
               "count: the C caller's code");
            // The management file is written before the list is asked for, so the store
            // takes the sample and the export runs.
            eq(0, cRead, "the management file stands");
            PerformanceMngInfo read = DiskArrayUtilityJNI.QV_PerformanceInputMngFile(javaStore.toString());
            same(read, CSide.build("plenvor/str/diskarray/PerformanceMngInfo", Arrays.copyOfRange(cMng, 4, cMng.length)),
                 "management");
            eq("3.00", read.structver, "structver the library writes");
            eq(0, cCount[0], "C count");
            eq(cCount[1], DiskArrayUtilityJNI.QV_GetPerformanceCSVNum(javaStore.toString(), csv), "the C caller's count");
            eq(1, cCount[1], "one sample");
            Path javaCsv = sim.home.resolve("java-csv"), cCsv = sim.home.resolve("c-csv");
            Files.createDirectories(javaCsv);
            Files.createDirectories(cCsv);
            csv.dirname = javaCsv.toString();
            // Without the list file the export stops with a list code; the files written
            // before it stay, for both callers alike.
            int cCsvCode = CSide.csv(cStore.toString(), csvBytes(csv), cCsv.toString())[0];
            eq(cCsvCode, codeOrZero(() -> DiskArrayUtilityJNI.QV_PerformanceOutputCSV(javaStore.toString(), csv)),
               "CSV export: the C caller's code");
            System.out.println("CSV export code " + cCsvCode);
            sameTree(javaCsv, cCsv, "CSV files");
        } finally {
            PerformanceLibraryCheck.remove(dir);
        }
    }
}
