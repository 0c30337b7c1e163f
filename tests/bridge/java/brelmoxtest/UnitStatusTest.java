package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import plenvor.str.diskarray.AutoDump;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.DiskDrive;
import plenvor.str.diskarray.DiskDriveInformation;
import plenvor.str.diskarray.SATADriveInformation;
import plenvor.str.diskarray.SATADriveRestoration;
import plenvor.str.diskarray.UnitCondition;
import plenvor.str.diskarray.UnitInformation;
import plenvor.str.diskarray.WebTrace;

/**
 * Unit condition and information, port kinds, drives, SATA drive settings, traces and
 * dumps, and pinned data over the fake library. C layouts: UnitCondition 1,536 (ps at
 * 536, fan at 598, connector [2][4][2] at 717, device_type at 733, controller_condition
 * at 845, nnc_parts[4] of 92 at 1036: nnc_type at + 21, ext_slot[4] of 16 at + 24
 * (card_state, card_type at + 4, + 5), nnc_base at + 88); UnitInformation 396
 * (l_info at 56, p_info at 236); DiskDrive 28; DiskDriveInformation 76; WebTrace
 * 1,364,012 (ctl0 at 1,340,000, ctl1 at 1,352,000, the lengths at 1,364,000).
 */
public final class UnitStatusTest {
    private UnitStatusTest() {}

    static final int CONDITION = 1536;
    static final int INFORMATION = 396;
    static final int DRIVE = 28;
    static final int DRIVE_INFO = 76;
    static final int WEB = 1364012;

    /** o with distinct ints and a short ASCII text of its own in every String (nested records too). */
    static <T> T distinct(T o, int first) throws IllegalAccessException {
        fill(o, first);
        texts(o, new int[] {0});
        return o;
    }

    static void texts(Object o, int[] n) throws IllegalAccessException {
        if (o == null) return;
        if (o.getClass().isArray()) {
            if (!o.getClass().getComponentType().isPrimitive())
                for (Object e : (Object[]) o) texts(e, n);
            return;
        }
        for (Field f : o.getClass().getDeclaredFields()) {
            if (Modifier.isStatic(f.getModifiers()) || f.getType().isPrimitive()) continue;
            if (f.getType() == String.class) f.set(o, "t" + (n[0]++));
            else if (f.getType() == byte[][][].class) {
                byte[][][] b = (byte[][][]) f.get(o);
                int v = 1;
                for (byte[][] x : b)
                    for (byte[] y : x)
                        for (int k = 0; k < y.length; k++) y[k] = (byte) (v++ * 7);
            } else texts(f.get(o), n);
        }
    }

    /** The C bytes of such a record (its padding zero), n times over. */
    static byte[] times(byte[] one, int n) {
        byte[] b = new byte[one.length * n];
        for (int i = 0; i < n; i++) System.arraycopy(one, 0, b, i * one.length, one.length);
        return b;
    }

    static Row[] rows() throws Exception {
        SATADriveInformation sata = distinct(new SATADriveInformation(), 7);
        SATADriveRestoration restoration = distinct(new SATADriveRestoration(), 9);
        byte[] condition = cBytes("UnitCondition", distinct(new UnitCondition(), 1), CONDITION);
        byte[] information = cBytes("UnitInformation", distinct(new UnitInformation(), 1), INFORMATION);
        byte[] driveInfo = cBytes("DiskDriveInformation", distinct(new DiskDriveInformation(), 3), DRIVE_INFO);
        byte[] web = cBytes("WebTrace", distinct(new WebTrace(), 1), WEB);
        return new Row[] {
            new Row("QV_GetUnitCondition", (u, s) -> DiskArrayUtilityJNI.QV_GetUnitCondition(u, s, -1)).session().ints(-1)
                .out("UnitCondition", CONDITION).writes(condition),
            new Row("QV_GetUnitInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetUnitInformation(u, s)).session()
                .out("UnitInformation", INFORMATION).writes(information),
            new Row("QV_GetUnitCTLPortKind", (u, s) -> DiskArrayUtilityJNI.QV_GetUnitCTLPortKind(u, s)).session().out("CTLPortKind", 8),
            new Row("QV_GetDriveStatus", (u, s) -> DiskArrayUtilityJNI.QV_GetDriveStatus(u, s)).session()
                .array("DiskDrive", DRIVE, 450),
            new Row("QV_GetDriveInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetDriveInformation(u, s, 14, 29)).session()
                .ints(14, 29).out("DiskDriveInformation", DRIVE_INFO).writes(driveInfo),
            new Row("QV_GetDriveInformationAll", (u, s) -> DiskArrayUtilityJNI.QV_GetDriveInformationAll(u, s)).session()
                .array("DiskDriveInformation", DRIVE_INFO, 450).writes(times(driveInfo, 450)),
            new Row("QV_GetSATADriveInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetSATADriveInformation(u, s)).session()
                .out("SATADriveInformation", 40),
            new Row("QV_SetSATADriveInformation", (u, s) -> { DiskArrayUtilityJNI.QV_SetSATADriveInformation(u, s, sata); return null; })
                .session().inputs(ints(40, 7)),
            new Row("QV_GetSATADriveRestoration", (u, s) -> DiskArrayUtilityJNI.QV_GetSATADriveRestoration(u, s)).session()
                .out("SATADriveRestoration", 4),
            new Row("QV_SetSATADriveRestoration",
                    (u, s) -> { DiskArrayUtilityJNI.QV_SetSATADriveRestoration(u, s, restoration); return null; })
                .session().inputs(ints(4, 9)),
            new Row("QV_CreateTraceFile", (u, s) -> { DiskArrayUtilityJNI.QV_CreateTraceFile(u, 2, 255, 1, "/tmp/trace"); return null; })
                .ints(2, 255, 1),
            new Row("QV_CreateTraceFile2", (u, s) -> { DiskArrayUtilityJNI.QV_CreateTraceFile2(u, -3, "/tmp/trace2"); return null; })
                .ints(-3),
            new Row("QV_GetWebTrace", (u, s) -> DiskArrayUtilityJNI.QV_GetWebTrace(u, s)).session().out("WebTrace", WEB).writes(web),
            new Row("QV_GetAutoDump", (u, s) -> DiskArrayUtilityJNI.QV_GetAutoDump(u, 1)).ints(1).out("AutoDump", 28),
            new Row("QV_OutputAutoDump", (u, s) -> { DiskArrayUtilityJNI.QV_OutputAutoDump(u, 0, "/tmp/dump"); return null; }).ints(0),
            new Row("QV_FDDTest", (u, s) -> DiskArrayUtilityJNI.QV_FDDTest(u, 1)).ints(1).outInt(),
            new Row("QV_GetPinInfoGetTime", (u, s) -> DiskArrayUtilityJNI.QV_GetPinInfoGetTime(u, 4095)).ints(4095).outInt(),
            new Row("QV_GetPinInfo", (u, s) -> DiskArrayUtilityJNI.QV_GetPinInfo(u, 7)).ints(7).outInt(),
            new Row("QV_GetIntegrationPinInfo", (u, s) -> DiskArrayUtilityJNI.QV_GetIntegrationPinInfo(u, s)).session()
                .out("PINInformation", 32768),
        };
    }

    public static void testSizesOfTheRecords() {
        eq(CONDITION, Kit.size(PKG + "UnitCondition"), "UnitCondition");
        eq(INFORMATION, Kit.size(PKG + "UnitInformation"), "UnitInformation");
        eq(DRIVE, Kit.size(PKG + "DiskDrive"), "DiskDrive");
        eq(DRIVE_INFO, Kit.size(PKG + "DiskDriveInformation"), "DiskDriveInformation");
        eq(WEB, Kit.size(PKG + "WebTrace"), "WebTrace");
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        checkAll(rows());
        for (Row r : rows()) {
            Fake.script(r.fn, 281);
            eq(281, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 281 passed on");
        }
    }

    public static void testNullPathsAreRefused() throws Exception {
        Fake.reset();
        eq(258, code(() -> DiskArrayUtilityJNI.QV_CreateTraceFile(UNIT, 0, 0, 0, null), "1"), "CreateTraceFile");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_CreateTraceFile2(UNIT, 0, null), "2"), "CreateTraceFile2");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_OutputAutoDump(UNIT, 0, null), "3"), "OutputAutoDump");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ModeSense(UNIT, 0, 0, 0, null), "4"), "ModeSense");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ModeSelect(UNIT, 0, 0, 0, null), "5"), "ModeSelect");
        for (String fn : new String[] {"QV_CreateTraceFile", "QV_CreateTraceFile2", "QV_OutputAutoDump", "QV_ModeSense", "QV_ModeSelect"})
            eq(0, Fake.calls(fn), fn + " not called");
        DiskArrayUtilityJNI.QV_CreateTraceFile(UNIT, 0, 0, 0, "/tmp/t");
        eq(utf8("/tmp/t"), Fake.strings("QV_CreateTraceFile")[1], "the path passed");
    }

    public static void testUnitConditionOfUnreportedParts() throws Exception {
        byte[] b = new byte[CONDITION];
        Arrays.fill(b, (byte) 0xFF);
        for (int i = 0; i < 16; i++) b[717 + i] = (byte) (0x10 + i);
        Fake.script("QV_GetUnitCondition", 0, b, 0);
        UnitCondition c = DiskArrayUtilityJNI.QV_GetUnitCondition(UNIT, session(), 1);
        for (int[] a : new int[][] {c.ps, c.fan, c.ac, c.batt, c.batt_bk, c.optionBoard_2port, c.ctl0_port, c.ctl1_port,
                                    c.ctl0_port_type, c.ctl1_port_type, c.enclosure, c.loop, c.unit_type, c.unit_type_sub_code,
                                    c.unit_kind, c.nnc, c.function_revision, c.nnc_parts[3].dimm, c.nnc_parts[0].connector,
                                    c.nnc_parts[1].ext_slot[3].connector_state})
            for (int v : a) eq(-1, v, "a part not reported reads -1");
        eq(255, c.controller_condition, "controller_condition");
        eq(255, c.nnc_parts[2].nnc_type, "nnc_type");
        eq(255, c.nnc_parts[3].nnc_base, "nnc_base");
        eq(255, c.nnc_parts[0].ext_slot[2].card_state, "card_state");
        eq(255, c.nnc_parts[3].ext_slot[3].card_type, "card_type");
        eq(-1, c.device_type, "device_type");
        eq(-1, c.device_type_QV600_sub_code, "device_type_QV600_sub_code");
        eq(32, c.cache.length, "cache 32");
        eq(32, c.cache2.length, "cache2 32");
        eq(4, c.nnc_parts.length, "nnc_parts 4");
        eq(-1, c.max_slot, "max_slot");
        eq(2, c.connector.length, "connector 2");
        for (byte[][] x : c.connector) {
            eq(4, x.length, "of 4");
            for (byte[] y : x) eq(2, y.length, "of 2");
        }
        eq(0x1F, c.connector[1][3][1], "[1][3][1] is C byte 15");
        eq(0x10, c.connector[0][0][0], "[0][0][0] is C byte 0");
        eq(1, Fake.ints("QV_GetUnitCondition")[0], "ctl passed");
    }

    public static void testUnitConditionSmallIntsIntoC() throws Exception {
        UnitCondition c = new UnitCondition();
        c.ps = new int[70];
        for (int i = 0; i < 70; i++) c.ps[i] = i + 1;
        c.fan = new int[0];
        byte[] b = new byte[CONDITION];
        Arrays.fill(b, (byte) 0x55);
        eq(0, Kit.read(PKG + "UnitCondition", c, b) >> 1, "read");
        for (int i = 0; i < 62; i++) eq(i + 1, b[536 + i], "ps byte " + i);
        eq(0, b[598], "an empty fan writes one zero byte");
        for (int i = 1; i < 93; i++) eq(0x55, b[598 + i], "fan byte " + i + " left");
    }

    public static void testUnitInformationArraysAndNesting() throws Exception {
        Fake.script("QV_GetUnitInformation", 0, ints(INFORMATION, 1), 0);
        UnitInformation a = DiskArrayUtilityJNI.QV_GetUnitInformation(UNIT, session());
        UnitInformation b = DiskArrayUtilityJNI.QV_GetUnitInformation(UNIT, session());
        eq(25, a.l_info.reserved.length, "reserved of 25");
        eq(16, a.p_info.reserved.length, "reserved of 16");
        ok(a.l_info.reserved != b.l_info.reserved, "a new array on every build");
        eq(INFORMATION / 4, a.p_info.reserved[15], "last int");

        UnitInformation u = distinct(new UnitInformation(), 1);
        u.l_info = null;
        byte[] c = new byte[INFORMATION];
        eq(-1, Kit.read(PKG + "UnitInformation", u, c) >> 1, "null l_info: -1");
        eq(1, intAt(c, 0), "b_info copied first");
        plenvor.str.diskarray.LogicalInformation shortReserved = new plenvor.str.diskarray.LogicalInformation();
        shortReserved.reserved = new int[24];
        eq(2817, Kit.read(PKG + "LogicalInformation", shortReserved, new byte[180]) >> 1, "reserved of 24");
        // Within UnitInformation the nested result is not examined: the read goes on, a gap left.
        UnitInformation holding = new UnitInformation();
        holding.l_info = shortReserved;
        eq(1, Kit.read(PKG + "UnitInformation", holding, new byte[INFORMATION]), "not passed up, a gap");
    }

    public static void testDriveListsWithAnElementThatCannotBeMade() throws Exception {
        Fake.script("QV_GetDriveStatus", 0, ints(DRIVE * 450, 1), 0);
        DiskDrive[] all = DiskArrayUtilityJNI.QV_GetDriveStatus(UNIT, session());
        eq(450, all.length, "450 slots");
        // Objects: the array, then one per element.
        Kit.failJavaObject(1 + 5 + 1);
        DiskDrive[] d = DiskArrayUtilityJNI.QV_GetDriveStatus(UNIT, session());
        Kit.failJavaObject(0);
        eq(450, d.length, "450 slots");
        ok(d[4] != null && d[5] == null, "element 5 null");
        for (int i = 6; i < 450; i++) ok(d[i] != null, "element " + i + " built");
        eq(1 + 6 * 7, d[6].port_no, "element 6's first field");

        Fake.script("QV_GetDriveInformationAll", 0, new byte[DRIVE_INFO * 450], 0);
        // Objects: the array, then per element the object and its five Strings.
        Kit.failJavaObject(1 + 5 * 6 + 1);
        DiskDriveInformation[] info = DiskArrayUtilityJNI.QV_GetDriveInformationAll(UNIT, session());
        Kit.failJavaObject(0);
        eq(450, info.length, "450 slots");
        ok(info[4] != null, "element 4 built");
        for (int i = 5; i < 450; i++) ok(info[i] == null, "element " + i + " null");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testTraceTextAndWebTrace() throws Exception {
        byte[] text = new byte[144000];
        Arrays.fill(text, 0, 143999, (byte) 'x');
        Fake.script("QV_GetTraceText", 0, text, 0);
        String s = DiskArrayUtilityJNI.QV_GetTraceText(UNIT, 1, 2, 3);
        eq(143999, s.length(), "143,999 characters");
        eq(new int[] {1, 2, 3}, Fake.ints("QV_GetTraceText"), "area, kind, ctl");
        Fake.script("QV_GetTraceText", 279);
        eq(279, code(() -> DiskArrayUtilityJNI.QV_GetTraceText(UNIT, 0, 0, 0), "279"), "279 thrown");
        Fake.script("QV_GetTraceText", 256);
        ok(DiskArrayUtilityJNI.QV_GetTraceText(UNIT, 0, 0, 0) == null, "256: null");
        Fake.script("QV_GetTraceText", 0xFFFF);
        ok(thrown(() -> DiskArrayUtilityJNI.QV_GetTraceText(UNIT, 0, 0, 0), "0xFFFF") instanceof OutOfMemoryError, "0xFFFF");
        Kit.failAllocation(1);
        ok(thrown(() -> DiskArrayUtilityJNI.QV_GetTraceText(UNIT, 0, 0, 0), "no buffer") instanceof OutOfMemoryError,
           "the buffer cannot be had");
        Kit.failAllocation(0);
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetTraceText(null, 0, 0, 0), "null"), "null unit");

        byte[] web = new byte[WEB];
        Arrays.fill(web, 0, 1000, (byte) 'c');
        Arrays.fill(web, 1340000, 1340000 + 11999, (byte) '0');
        Arrays.fill(web, 1352000, 1352000 + 5, (byte) '1');
        NativeTable.le(web).putInt(1364000, 7).putInt(1364004, 11999).putInt(1364008, -2);
        Fake.script("QV_GetWebTrace", 0, web, 0);
        WebTrace w = DiskArrayUtilityJNI.QV_GetWebTrace(UNIT, session());
        eq(1000, w.common.length(), "common's own length");
        eq(11999, w.ctl0.length(), "ctl0's own length");
        eq(5, w.ctl1.length(), "ctl1's own length");
        eq(7, w.common_len, "common_len as set");
        eq(11999, w.ctl0_len, "ctl0_len");
        eq(-2, w.ctl1_len, "ctl1_len");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testPinnedCountsAndIntResults() throws Exception {
        Fake.script("QV_GetPinInfo2", 0, ints(4 * 4096, 100), 0);
        int[] counts = DiskArrayUtilityJNI.QV_GetPinInfo2(UNIT, session());
        eq(4096, counts.length, "int[4096]");
        eq(100, counts[0], "LU 0");
        eq(100 + 4095, counts[4095], "LU 4095");
        eq(session().session_id, Fake.session("QV_GetPinInfo2"), "session bytes");
        Fake.script("QV_GetPinInfo2", 256);
        ok(DiskArrayUtilityJNI.QV_GetPinInfo2(UNIT, session()) == null, "256: null");
        Fake.script("QV_GetPinInfo2", 0x60000);
        eq(0x60000, code(() -> DiskArrayUtilityJNI.QV_GetPinInfo2(UNIT, session()), "code"), "a code thrown");
        for (int n = 1; n <= 2; n++) {
            Fake.reset();
            Kit.failAllocation(n);
            final int k = n;
            ok(thrown(() -> DiskArrayUtilityJNI.QV_GetPinInfo2(UNIT, session()), "alloc " + k) instanceof OutOfMemoryError,
               "allocation " + n + " failing");
            Kit.failAllocation(0);
            eq(0, Fake.calls("QV_GetPinInfo2"), "not called");
        }
        QVSessionShort: {
            plenvor.str.diskarray.QVSessionInfo s = new plenvor.str.diskarray.QVSessionInfo();
            s.session_id = new byte[31];
            eq(2817, code(() -> DiskArrayUtilityJNI.QV_GetPinInfo2(UNIT, s), "short"), "31-byte session_id");
        }
        Fake.script("QV_FDDTest", 0, null, -77);
        eq(-77, DiskArrayUtilityJNI.QV_FDDTest(UNIT, 0), "the FDD status the function filled");
        Fake.script("QV_GetPinInfoGetTime", 0, null, 1234);
        eq(1234, DiskArrayUtilityJNI.QV_GetPinInfoGetTime(UNIT, 3), "the minutes the function filled");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testSATANestedRecordMissing() throws Exception {
        Fake.reset();
        SATADriveInformation s = new SATADriveInformation();
        s.flash_info = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetSATADriveInformation(UNIT, session(), s), "null flash_info"), "2817");
        eq(0, Fake.calls("QV_SetSATADriveInformation"), "not called");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testAutoDumpAsReported() throws Exception {
        Fake.script("QV_GetAutoDump", 0, ints(28, 0), 0);
        AutoDump d = DiskArrayUtilityJNI.QV_GetAutoDump(UNIT, 0);
        eq(0, d.year, "year");
        eq(6, d.flag, "flag");
    }
}
