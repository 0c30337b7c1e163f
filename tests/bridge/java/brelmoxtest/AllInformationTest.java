package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import plenvor.str.diskarray.ArrayAllInformation;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.LogicalUnit;

/** The whole-array native and the container record over the fake library. */
public final class AllInformationTest {
    private AllInformationTest() {}

    static final String CLS = "ArrayAllInformation";

    static int size() {
        return Kit.size(PKG + CLS);
    }

    /** A complete object whose every int field holds its own value. */
    static ArrayAllInformation filled() throws Exception {
        ArrayAllInformation a = new ArrayAllInformation();
        fill(a, 0x100);
        return a;
    }

    /** The objects reachable from o (o itself, nested records, arrays and Strings). */
    static long objects(Object o) throws IllegalAccessException {
        if (o == null) return 0;
        if (o instanceof String || o.getClass().getComponentType() != null && o.getClass().getComponentType().isPrimitive())
            return 1;
        long n = 1;
        if (o.getClass().isArray()) {
            for (int i = 0; i < Array.getLength(o); i++) n += objects(Array.get(o, i));
            return n;
        }
        for (Field f : o.getClass().getDeclaredFields())
            if (!Modifier.isStatic(f.getModifiers()) && !f.getType().isPrimitive()) n += objects(f.get(o));
        return n;
    }

    static Row row() {
        return new Row("QV_GetAllInformation", DiskArrayUtilityJNI::QV_GetAllInformation).session().out(CLS, size());
    }

    /** The frame: unit and session bytes, results, refusals, every allocation failing. */
    public static void testTheFrame() throws Exception {
        checkAll(row().writes(cBytes(CLS, filled(), size())));
    }

    /** Every field of the fake's record reaches the object, down to its deepest elements. */
    public static void testTheWholeRecordReachesJava() throws Exception {
        ArrayAllInformation source = filled();
        source.last_lu = 4095;
        byte[] c = cBytes(CLS, source, size());
        Fake.reset();
        Fake.script("QV_GetAllInformation", 0, c, 0);
        ArrayAllInformation a = DiskArrayUtilityJNI.QV_GetAllInformation(UNIT, session());
        Object[][] lengths = {
            {"unit_conditions", a.unit_conditions.length, 2}, {"drive_status", a.drive_status.length, 450},
            {"drive_info", a.drive_info.length, 450}, {"raid", a.raid.length, 90}, {"lu", a.lu.length, 4096},
            {"target_id", a.target_id.length, 2}, {"target_id[0]", a.target_id[0].length, 2},
            {"target_id[1]", a.target_id[1].length, 2}, {"lan_info", a.lan_info.length, 2},
            {"sync_ctrl", a.sync_ctrl.length, 2}, {"fibre_info", a.fibre_info.length, 2}, {"on_opt", a.on_opt.length, 2},
            {"alert", a.alert.length, 2}, {"ctrl_condition", a.ctrl_condition.length, 2},
        };
        for (Object[] l : lengths) eq((Integer) l[2], (Integer) l[1], l[0] + " length");
        Object[][] deep = {
            {"lumap.ctl[1].port[3].hg[254].lu[255]", source.lumap.ctl[1].port[3].hg[254].lu[255],
             a.lumap.ctl[1].port[3].hg[254].lu[255]},
            {"pair_info.lu[2045].m_info[14].time.second", source.pair_info.lu[2045].m_info[14].time.second,
             a.pair_info.lu[2045].m_info[14].time.second},
            {"chap_user.ctl[1].port[3].user[511].user_valid", source.chap_user.ctl[1].port[3].user[511].user_valid,
             a.chap_user.ctl[1].port[3].user[511].user_valid},
            {"target_id[1][1] first int", Kit.getInt(source.target_id[1][1], "target_id_mode"),
             Kit.getInt(a.target_id[1][1], "target_id_mode")},
            {"alert[1]", source.alert[1], a.alert[1]}, {"cfg", source.cfg, a.cfg},
            {"ctrl_condition[1]", source.ctrl_condition[1], a.ctrl_condition[1]}, {"last_lu", 4095, a.last_lu},
        };
        for (Object[] d : deep) eq((Integer) d[1], (Integer) d[2], (String) d[0]);
        ok((Integer) deep[0][1] != 0 && (Integer) deep[1][1] != 0, "deep fields hold their own values");
        byte[] back = new byte[size()];
        eq(0, Kit.read(PKG + CLS, a, back), "the object reads back whole");
        eq(c, back, "make_ArrayAllInformation of the object gives the fake's bytes");
        long n = objects(a);
        System.out.println("objects per QV_GetAllInformation call: " + n);
        eq(objects(new ArrayAllInformation()), n, "the object has every element a new one has");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /** Java to C: short arrays fill what they hold, a null nested field ends it, short int pairs refuse. */
    public static void testJavaToC() throws Exception {
        ArrayAllInformation full = filled();
        full.alert = new int[] {0x11223344, 0x55667788};
        byte[] whole = new byte[size()];
        Arrays.fill(whole, (byte) 0x55); // padding stays 0x55 in every read below
        eq(0, Kit.read(PKG + CLS, full, whole), "the whole object");

        ArrayAllInformation ten = filled();
        ten.alert = full.alert;
        ten.lu = Arrays.copyOf(ten.lu, 10);
        byte[] out = new byte[size()];
        Arrays.fill(out, (byte) 0x55);
        int rc = Kit.read(PKG + CLS, ten, out);
        eq(0, rc >> 1, "lu of 10: 0");
        int luSize = Kit.size(PKG + "LogicalUnit");
        int first = 0;
        while (first < out.length && out[first] == whole[first]) first++;
        int last = out.length - 1;
        while (last >= 0 && out[last] == whole[last]) last--;
        ok(last - first + 1 <= 4086 * luSize, "only LUs 10 to 4095 differ");
        for (int i = first; i <= last; i++)
            if (out[i] != 0x55 && out[i] != whole[i]) fail("lu of 10: byte " + i + " written");
        ok(first > 10 * luSize, "LUs 0 to 9 filled");

        ArrayAllInformation noHg = filled();
        noHg.alert = full.alert;
        noHg.hg = null;
        Arrays.fill(out, (byte) 0x55);
        eq(-1, Kit.read(PKG + CLS, noHg, out) >> 1, "null hg: -1");
        int alertAt = indexOf(whole, new byte[] {0x44, 0x33, 0x22, 0x11, (byte) 0x88, 0x77, 0x66, 0x55});
        ok(alertAt > 0, "alert found in the C bytes");
        eq(Arrays.copyOf(whole, alertAt + 8), Arrays.copyOf(out, alertAt + 8), "null hg: the fields before it filled");
        for (int i = alertAt + 8; i < out.length; i++)
            if (out[i] != 0x55) fail("null hg: byte " + i + " written");

        ArrayAllInformation oneAlert = filled();
        oneAlert.alert = new int[1];
        eq(2817, Kit.read(PKG + CLS, oneAlert, new byte[size()]) >> 1, "alert of one element: 2817");
        ArrayAllInformation oneCondition = filled();
        oneCondition.ctrl_condition = new int[1];
        eq(2817, Kit.read(PKG + CLS, oneCondition, new byte[size()]) >> 1, "ctrl_condition of one element: 2817");
        ArrayAllInformation noRow = filled();
        noRow.target_id = new plenvor.str.diskarray.TargetId[1][];
        eq(-1, Kit.read(PKG + CLS, noRow, new byte[size()]) >> 1, "target_id of one row: -1");
        LogicalUnit[] withNull = filled().lu;
        withNull[3] = null;
        ArrayAllInformation nullLu = filled();
        nullLu.lu = withNull;
        eq(0, Kit.read(PKG + CLS, nullLu, new byte[size()]) >> 1, "a null LU is left unwritten");
    }

    static int indexOf(byte[] hay, byte[] needle) {
        outer:
        for (int i = 0; i + needle.length <= hay.length; i++) {
            for (int j = 0; j < needle.length; j++)
                if (hay[i + j] != needle[j]) continue outer;
            return i;
        }
        return -1;
    }
}
