package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.KorrithAsyncCTGCTLInfo;
import plenvor.str.diskarray.KorrithAsyncOption;
import plenvor.str.diskarray.KorrithLuInfo;
import plenvor.str.diskarray.LuAccessLevel;
import plenvor.str.diskarray.LuMigrationInformation;
import plenvor.str.diskarray.LuMigrationReserveLU;
import plenvor.str.diskarray.LuMigrationRequestPairInfo;
import plenvor.str.diskarray.MestrakLuInfo;
import plenvor.str.diskarray.MirrorLUInfo;
import plenvor.str.diskarray.PairInfo;
import plenvor.str.diskarray.RemoteDeviceInformation;
import plenvor.str.diskarray.RequestLuMigration;
import plenvor.str.diskarray.RvrfSrcArrayUnit;

/**
 * Snapshot pairs, remote copy, Mestrak pairs, LU guard and LU migration over the fake
 * library. Layouts used: KorrithLuInfo remote_serial [17] at 24; RvrfSrcArrayUnit
 * other_serial_no [9] at 12, path at 28, timeout_valid at 68; MestrakLuInfo
 * remote_ldev [5] at 50; KorrithAsyncCTGCTLInfo prediction_status at 28;
 * PairLUInfo m_info at 24 (52 bytes each, time at 28); RequestLuMigration lu at 8 (12 bytes each).
 */
public final class CopiesTest {
    private CopiesTest() {}

    static int size(String cls) {
        return Kit.size(PKG + cls);
    }

    static Object call(String fn, Class<?>[] types, Object... args) throws Exception {
        try {
            return DiskArrayUtilityJNI.class.getMethod(fn, types).invoke(null, args);
        } catch (java.lang.reflect.InvocationTargetException e) {
            Throwable t = e.getCause();
            if (t instanceof Exception) throw (Exception) t;
            throw (Error) t;
        }
    }

    static final Class<?>[] US = {String.class, plenvor.str.diskarray.QVSessionInfo.class};

    static Row[] rows() throws Exception {
        java.util.List<Row> l = new java.util.ArrayList<>();
        // Getters of int records: distinct ints; of records with texts: zeros with the first int 1.
        String[][] ints = {{"QV_GetPairInformation", "PairInfo"}, {"QV_GetKorrithAsyncOption", "KorrithAsyncOption"},
                           {"QV_GetLuGuardInformation", "LuGuardInformation"},
                           {"QV_GetLuMigrationInformation", "LuMigrationInformation"},
                           {"QV_GetLuMigrationState", "LuMigrationState"}};
        for (String[] g : ints)
            l.add(new Row(g[0], (u, s) -> call(g[0], US, u, s)).session().out(g[1], size(g[1])));
        String[][] texts = {{"QV_GetKorrithPairInformation", "KorrithPairInformation"},
                            {"QV_GetKorrithAsyncPairInformation", "KorrithAsyncPairInformation"},
                            {"QV_GetRvrfSrcPath", "RvrfSrcInfo"}, {"QV_GetRemoteDeviceInformation", "RemoteDeviceInformation"}};
        for (String[] g : texts) {
            byte[] b = new byte[size(g[1])];
            b[0] = 1;
            l.add(new Row(g[0], (u, s) -> call(g[0], US, u, s)).session().out(g[1], b.length).writes(b));
        }
        byte[] mestrak = new byte[size("MestrakInformation")];
        mestrak[0] = 9;
        l.add(new Row("QV_GetMestrakInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetMestrakInformation(u))
                  .out("MestrakInformation", mestrak.length).writes(mestrak));
        KorrithAsyncOption option = new KorrithAsyncOption();
        fill(option, 3);
        l.add(new Row("QV_SetKorrithAsyncOption", (u, s) -> { DiskArrayUtilityJNI.QV_SetKorrithAsyncOption(u, s, option); return null; })
                  .session().inputs(ints(20, 3)));
        l.add(new Row("QV_SetRvrfSrcPath", (u, s) -> { DiskArrayUtilityJNI.QV_SetRvrfSrcPath(u, s, new RvrfSrcArrayUnit()); return null; })
                  .session().inputs(new byte[size("RvrfSrcArrayUnit")]));
        l.add(new Row("QV_DelRvrfSrcPath", (u, s) -> { DiskArrayUtilityJNI.QV_DelRvrfSrcPath(u, s); return null; }).session());
        l.add(new Row("QV_SetRemoteDeviceInformation",
                      (u, s) -> { DiskArrayUtilityJNI.QV_SetRemoteDeviceInformation(u, s, new RemoteDeviceInformation()); return null; })
                  .session().inputs(new byte[size("RemoteDeviceInformation")]));
        l.add(new Row("QV_SplitMestrakPair", (u, s) -> { DiskArrayUtilityJNI.QV_SplitMestrakPair(u, Integer.MIN_VALUE); return null; })
                  .ints(Integer.MIN_VALUE));
        LuAccessLevel level = new LuAccessLevel();
        fill(level, 40);
        l.add(new Row("QV_SetLuAccessLevel", (u, s) -> { DiskArrayUtilityJNI.QV_SetLuAccessLevel(u, s, level); return null; })
                  .session().inputs(ints(12, 40)));
        l.add(new Row("QV_SetSvolDisableMode", (u, s) -> { DiskArrayUtilityJNI.QV_SetSvolDisableMode(u, s, 4095, 1); return null; })
                  .session().ints(4095, 1));
        l.add(new Row("QV_ExtendRetentionTerm", (u, s) -> { DiskArrayUtilityJNI.QV_ExtendRetentionTerm(u, s, 7, -1); return null; })
                  .session().ints(7, -1));
        l.add(new Row("QV_SetExpirationLock", (u, s) -> { DiskArrayUtilityJNI.QV_SetExpirationLock(u, s, 1); return null; })
                  .session().ints(1));
        LuMigrationReserveLU reserve = new LuMigrationReserveLU();
        for (int i = 0; i < 4096; i++) reserve.reserve_lu[i] = (byte) (i & 1);
        byte[] reserveBytes = reserve.reserve_lu.clone();
        for (String fn : new String[] {"QV_AddLuMigrationReserveLU", "QV_DeleteLuMigrationReserveLU"})
            l.add(new Row(fn, (u, s) -> call(fn, new Class<?>[] {String.class, plenvor.str.diskarray.QVSessionInfo.class,
                                                                 LuMigrationReserveLU.class}, u, s, reserve))
                      .session().inputs(reserveBytes));
        RequestLuMigration request = new RequestLuMigration();
        fill(request, 50);
        for (String fn : new String[] {"QV_StartLuMigration", "QV_CancelLuMigration", "QV_SplitLuMigration",
                                       "QV_SplitLuMigrationFreeOwner", "QV_ChangeCopyPace"})
            l.add(new Row(fn, (u, s) -> call(fn, new Class<?>[] {String.class, plenvor.str.diskarray.QVSessionInfo.class,
                                                                 RequestLuMigration.class}, u, s, request))
                      .session().inputs(ints(size("RequestLuMigration"), 50)));
        return l.toArray(new Row[0]);
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        checkAll(rows());
        for (Row r : rows()) {
            Fake.script(r.fn, 279);
            eq(279, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 279 passed on");
        }
    }

    /** Record objects of the package in o, o included. */
    static int objects(Object o) throws IllegalAccessException {
        if (o == null) return 0;
        if (o.getClass().isArray()) {
            int n = 0;
            if (!o.getClass().getComponentType().isPrimitive())
                for (int i = 0; i < Array.getLength(o); i++) n += objects(Array.get(o, i));
            return n;
        }
        if (!o.getClass().getName().startsWith("plenvor.")) return 0;
        int n = 1;
        for (Field f : o.getClass().getDeclaredFields())
            if (!Modifier.isStatic(f.getModifiers()) && !f.getType().isPrimitive()) n += objects(f.get(o));
        return n;
    }

    public static void testResultsHaveTheirCLengths() throws Exception {
        Fake.script("QV_GetPairInformation", 0, ints(size("PairInfo"), 1), 0);
        PairInfo p = DiskArrayUtilityJNI.QV_GetPairInformation(UNIT, session());
        eq(63431, objects(p), "63,431 record objects");
        eq(2, p.ctl.length, "2 controllers");
        eq(2046, p.lu.length, "2,046 P-VOLs");
        eq(15, p.lu[2045].m_info.length, "15 mirrors");
        eq(size("PairInfo") / 4, p.lu[2045].m_info[14].time.second, "last field");

        Fake.script("QV_GetKorrithAsyncPairInformation", 0, new byte[size("KorrithAsyncPairInformation")], 0);
        var k = DiskArrayUtilityJNI.QV_GetKorrithAsyncPairInformation(UNIT, session());
        eq(4096, k.lu.length, "4,096 pairs");
        eq(16, k.ctg.length, "16 groups");
        eq(2, k.ctg[15].ctl.length, "of 2");
        Fake.script("QV_GetKorrithPairInformation", 0, new byte[size("KorrithPairInformation")], 0);
        eq(4096, DiskArrayUtilityJNI.QV_GetKorrithPairInformation(UNIT, session()).lu.length, "4,096 pairs");
        Fake.script("QV_GetRvrfSrcPath", 0, new byte[size("RvrfSrcInfo")], 0);
        var r = DiskArrayUtilityJNI.QV_GetRvrfSrcPath(UNIT, session());
        eq(8, r.arrayunit.length, "8 array units");
        eq(2, r.arrayunit[7].path.length, "of 2 paths");
        Fake.script("QV_GetMestrakInformation", 0, new byte[size("MestrakInformation")], 0);
        eq(4096, DiskArrayUtilityJNI.QV_GetMestrakInformation(UNIT).lu.length, "4,096 Mestrak pairs");
        Fake.script("QV_GetLuGuardInformation", 0, new byte[size("LuGuardInformation")], 0);
        eq(4096, DiskArrayUtilityJNI.QV_GetLuGuardInformation(UNIT, session()).lu.length, "4,096 guards");
        Fake.script("QV_GetLuMigrationInformation", 0, new byte[size("LuMigrationInformation")], 0);
        LuMigrationInformation m = DiskArrayUtilityJNI.QV_GetLuMigrationInformation(UNIT, session());
        ok(m.reserve_lu.length == 2047 && m.pair_lu.length == 2047, "2,047 and 2,047");
        Fake.script("QV_GetLuMigrationState", 0, new byte[size("LuMigrationState")], 0);
        eq(4096, DiskArrayUtilityJNI.QV_GetLuMigrationState(UNIT, session()).lun.length, "lun of 4,096");
    }

    /** The engine's result (-1, 0 or 2817) and whether the read left a gap, and the bytes it wrote over 0x55. */
    static int read(String cls, Object o, byte[] out) {
        Arrays.fill(out, (byte) 0x55);
        return Kit.read(PKG + cls, o, out);
    }

    public static void testBuildersFillFieldsInOrderBeforeStopping() throws Exception {
        PairInfo p = new PairInfo();
        p.ctl = null;
        p.pair_count = 5;
        byte[] b = new byte[size("PairInfo")];
        eq(-1, read("PairInfo", p, b) >> 1, "null ctl: -1");
        eq(0x55555555, intAt(b, 2 * 16), "pair_count, after ctl, not written");

        plenvor.str.diskarray.PairLUInfo pl = new plenvor.str.diskarray.PairLUInfo();
        MirrorLUInfo mi = pl.m_info[0];
        fill(mi, 1);
        mi.time = null;
        b = new byte[size("PairLUInfo")];
        eq(1, read("PairLUInfo", pl, b), "a mirror with a null time: the enclosing build 0, a gap");
        eq(7, intAt(b, 24 + 24), "its seven ints copied");

        KorrithAsyncCTGCTLInfo c = new KorrithAsyncCTGCTLInfo();
        fill(c, 1);
        c.prediction_time = null;
        b = new byte[size("KorrithAsyncCTGCTLInfo")];
        eq(-1, read("KorrithAsyncCTGCTLInfo", c, b) >> 1, "null prediction_time: -1");
        eq(c.prediction_status, intAt(b, 28), "prediction_status written before");

        RvrfSrcArrayUnit a = new RvrfSrcArrayUnit();
        a.timeout_valid = 1;
        a.path = null;
        b = new byte[size("RvrfSrcArrayUnit")];
        eq(-1, read("RvrfSrcArrayUnit", a, b) >> 1, "null path: -1");
        eq(0x55555555, intAt(b, 68), "timeout_valid not written");

        LuMigrationInformation m = new LuMigrationInformation();
        m.reserve_lu[2046].lun = 77;
        m.pair_lu = null;
        b = new byte[size("LuMigrationInformation")];
        eq(-1, read("LuMigrationInformation", m, b) >> 1, "null pair_lu: -1");
        eq(77, intAt(b, 8 + 2046 * 8), "all of reserve_lu written before");
    }

    public static void testTextsAreCutAndShortRecordsRefused() throws Exception {
        KorrithLuInfo k = new KorrithLuInfo();
        k.remote_serial = repeat('s', 20);
        byte[] b = new byte[size("KorrithLuInfo")];
        eq(0, read("KorrithLuInfo", k, b), "read");
        eq(cText(repeat('s', 16), 17), Arrays.copyOfRange(b, 24, 41), "remote_serial of 20 cut to 16");
        RvrfSrcArrayUnit a = new RvrfSrcArrayUnit();
        a.other_serial_no = repeat('o', 12);
        DiskArrayUtilityJNI.QV_SetRvrfSrcPath(UNIT, session(), a);
        eq(cText(repeat('o', 8), 9), Arrays.copyOfRange(Fake.record("QV_SetRvrfSrcPath", 0), 12, 21), "other_serial_no of 12 to 8");
        MestrakLuInfo ml = new MestrakLuInfo();
        ml.remote_ldev = "123456";
        b = new byte[size("MestrakLuInfo")];
        eq(0, read("MestrakLuInfo", ml, b), "read");
        eq(cText("1234", 5), Arrays.copyOfRange(b, 50, 55), "remote_ldev of 6 to 4");

        RequestLuMigration many = new RequestLuMigration();
        many.lu = new LuMigrationRequestPairInfo[3000];
        for (int i = 0; i < 3000; i++) {
            many.lu[i] = new LuMigrationRequestPairInfo();
            many.lu[i].pvol_lun = i;
        }
        DiskArrayUtilityJNI.QV_StartLuMigration(UNIT, session(), many);
        byte[] sent = Fake.record("QV_StartLuMigration", 0);
        eq(size("RequestLuMigration"), sent.length, "one record");
        eq(2046, intAt(sent, 8 + 2046 * 12), "2,047 pairs sent");
        LuMigrationReserveLU reserve = new LuMigrationReserveLU();
        reserve.reserve_lu = new byte[4095];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_AddLuMigrationReserveLU(UNIT, session(), reserve), "4095"), "reserve_lu of 4,095");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetKorrithAsyncOption(UNIT, session(), null), "null"), "null settings");
        eq(0, Fake.calls("QV_AddLuMigrationReserveLU") + Fake.calls("QV_SetKorrithAsyncOption"), "not called");

        DiskArrayUtilityJNI.QV_ExtendRetentionTerm(UNIT, session(), 3, -1);
        eq(new int[] {3, 0xFFFFFFFF}, Fake.ints("QV_ExtendRetentionTerm"), "term -1 is 0xFFFFFFFF");
        eq(0, Kit.liveBuffers(), "no leak");
    }
}
