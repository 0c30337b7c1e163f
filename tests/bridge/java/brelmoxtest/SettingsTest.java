package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import plenvor.str.diskarray.BootOption;
import plenvor.str.diskarray.CachePartition;
import plenvor.str.diskarray.ControllerInfo;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.LuCachePartition;
import plenvor.str.diskarray.ModeSelSns_Page0A;
import plenvor.str.diskarray.OnlineSystemParam;
import plenvor.str.diskarray.OnlineTuningParam;
import plenvor.str.diskarray.OnlineVerify;
import plenvor.str.diskarray.PrefetchInformation;
import plenvor.str.diskarray.PrefetchTuning;
import plenvor.str.diskarray.QVSessionInfo;
import plenvor.str.diskarray.SystemParamCtl;
import plenvor.str.diskarray.TuningParam;
import plenvor.str.diskarray.UnitIdentifier;

/** The system, tuning, cache, unit identifier, drive and reboot natives over the fake library. */
public final class SettingsTest {
    private SettingsTest() {}

    static final String PKG = "plenvor/str/diskarray/";

    static QVSessionInfo session() {
        QVSessionInfo s = new QVSessionInfo();
        for (int i = 0; i < 32; i++) s.session_id[i] = (byte) (0x10 + i);
        return s;
    }

    static ByteBuffer le(byte[] b) {
        return ByteBuffer.wrap(b).order(ByteOrder.nativeOrder());
    }

    static String str(byte[] b) {
        return new String(b, java.nio.charset.StandardCharsets.ISO_8859_1);
    }

    /** One native: its call and the ints it must pass. */
    static final class Row {
        final String fn;
        final Check.Call call;
        final boolean session;
        final int[] ints;

        Row(String fn, boolean session, Check.Call call, int... ints) {
            this.fn = fn;
            this.session = session;
            this.call = call;
            this.ints = ints;
        }
    }

    static Row[] rows(String u) {
        QVSessionInfo s = session();
        return new Row[] {
            new Row("QV_GetBootOption", true, () -> DiskArrayUtilityJNI.QV_GetBootOption(u, s)),
            new Row("QV_SetBootOption", true, () -> DiskArrayUtilityJNI.QV_SetBootOption(u, s, new BootOption())),
            new Row("QV_TestBootOption", true, () -> DiskArrayUtilityJNI.QV_TestBootOption(u, s, new BootOption())),
            new Row("QV_GetOnlineSystemParam", true, () -> DiskArrayUtilityJNI.QV_GetOnlineSystemParam(u, s)),
            new Row("QV_SetOnlineSystemParam", true,
                    () -> DiskArrayUtilityJNI.QV_SetOnlineSystemParam(u, s, new OnlineSystemParam())),
            new Row("QV_GetPrefetchInformation", true, () -> DiskArrayUtilityJNI.QV_GetPrefetchInformation(u, s)),
            new Row("QV_SetPrefetchInformation", true,
                    () -> DiskArrayUtilityJNI.QV_SetPrefetchInformation(u, s, new PrefetchInformation())),
            new Row("QV_GetOnlineVerify", true, () -> DiskArrayUtilityJNI.QV_GetOnlineVerify(u, s)),
            new Row("QV_SetOnlineVerify", true, () -> DiskArrayUtilityJNI.QV_SetOnlineVerify(u, s, new OnlineVerify())),
            new Row("QV_GetOnlineTuningParam", true, () -> DiskArrayUtilityJNI.QV_GetOnlineTuningParam(u, s)),
            new Row("QV_SetOnlineTuningParam", true,
                    () -> DiskArrayUtilityJNI.QV_SetOnlineTuningParam(u, s, new OnlineTuningParam())),
            new Row("QV_GetPrefetchTuning", true, () -> DiskArrayUtilityJNI.QV_GetPrefetchTuning(u, s)),
            new Row("QV_SetPrefetchTuning", true,
                    () -> DiskArrayUtilityJNI.QV_SetPrefetchTuning(u, s, new PrefetchTuning())),
            new Row("QV_GetCachePartition", true, () -> DiskArrayUtilityJNI.QV_GetCachePartition(u, s)),
            new Row("QV_SetCachePartition", true,
                    () -> DiskArrayUtilityJNI.QV_SetCachePartition(u, s, new CachePartition())),
            new Row("QV_GetLuCachePartition", true, () -> DiskArrayUtilityJNI.QV_GetLuCachePartition(u, s)),
            new Row("QV_SetLuCachePartition", true,
                    () -> DiskArrayUtilityJNI.QV_SetLuCachePartition(u, s, new LuCachePartition())),
            new Row("QV_GetTuningParam", false, () -> DiskArrayUtilityJNI.QV_GetTuningParam(u)),
            new Row("QV_SetTuningParam", false, () -> DiskArrayUtilityJNI.QV_SetTuningParam(u, new TuningParam())),
            new Row("QV_GetUnitIdentifier", false, () -> DiskArrayUtilityJNI.QV_GetUnitIdentifier(u)),
            new Row("QV_SetUnitIdentifier", false,
                    () -> DiskArrayUtilityJNI.QV_SetUnitIdentifier(u, new UnitIdentifier())),
            new Row("QV_ModeSensePage0A", false, () -> DiskArrayUtilityJNI.QV_ModeSensePage0A(u, 12), 12),
            new Row("QV_ModeSelectPage0A", false,
                    () -> DiskArrayUtilityJNI.QV_ModeSelectPage0A(u, 13, new ModeSelSns_Page0A()), 13),
            new Row("QV_SetSPinformation", true, () -> DiskArrayUtilityJNI.QV_SetSPinformation(u, s, 1, 2, 3), 1, 2, 3),
            new Row("QV_SetDriveMode", true, () -> DiskArrayUtilityJNI.QV_SetDriveMode(u, s, 4, 5, 6), 4, 5, 6),
            new Row("QV_UnitReboot", true, () -> DiskArrayUtilityJNI.QV_UnitReboot(u, s)),
        };
    }

    public static void testEveryNativeCallsItsFunction() throws Exception {
        for (Row r : rows("unit7")) {
            Fake.reset();
            r.call.run();
            eq(1, Fake.calls(r.fn), r.fn + " called");
            eq("unit7", str(Fake.strings(r.fn)[0]), r.fn + " unit");
            ok(Arrays.equals(r.ints, Fake.ints(r.fn)), r.fn + " ints " + Arrays.toString(Fake.ints(r.fn)));
            byte[] sb = Fake.session(r.fn);
            if (r.session) ok(sb != null && sb[0] == 0x10 && sb[31] == 0x2F, r.fn + " session block");
            for (int code : new int[] {279, 4}) {
                Fake.script(r.fn, code);
                eq(code, code(r.call, r.fn + " " + code), r.fn + " throws " + code);
            }
            Fake.script(r.fn, 0xFFFF);
            ok(thrown(r.call, r.fn) instanceof OutOfMemoryError, r.fn + " 0xFFFF");
            Fake.script(r.fn, 256);
            r.call.run();
            Fake.script(r.fn, 0);
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testUnitNameBuffers() throws Exception {
        String hundred = repeat('r', 100);
        DiskArrayUtilityJNI.QV_UnitReboot(hundred, session());
        eq(hundred, str(Fake.strings("QV_UnitReboot")[0]), "100-byte name reaches the reboot whole");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetBootOption(hundred, session()), "boot"), "258 elsewhere");
        eq(0, Fake.calls("QV_GetBootOption"), "not called");
    }

    public static void testNarrowingAndTexts() throws Exception {
        OnlineSystemParam p = new OnlineSystemParam();
        p.procom = 257;
        p.web_title = repeat('t', 40);
        DiskArrayUtilityJNI.QV_SetOnlineSystemParam("u", session(), p);
        byte[] c = Fake.record("QV_SetOnlineSystemParam", 0);
        eq(84, c.length, "OnlineSystemParam size");
        eq(1, c[8], "procom 257 reaches the API as 1");
        eq(repeat('t', 32), str(Arrays.copyOfRange(c, 26, 58)), "web_title 32 bytes");
        eq(0, c[58], "web_title NUL");

        BootOption b = new BootOption();
        b.vendor = "ABCDEFGHIJKL";
        b.rom_micro = "XYZ";
        DiskArrayUtilityJNI.QV_SetBootOption("u", session(), b);
        byte[] bc = Fake.record("QV_SetBootOption", 0);
        eq("ABCDEFGH", str(Arrays.copyOfRange(bc, 24, 32)), "vendor first 8");
        eq(0, bc[32], "vendor NUL");
        eq("XY", str(Arrays.copyOfRange(bc, 50, 52)), "rom_micro 2");

        UnitIdentifier id = new UnitIdentifier();
        id.equipment_id = "EQUIP";
        id.ctl[1].id_rear = "REAR";
        DiskArrayUtilityJNI.QV_SetUnitIdentifier("u", id);
        byte[] ic = Fake.record("QV_SetUnitIdentifier", 0);
        eq("EQUI", str(Arrays.copyOfRange(ic, 0, 4)), "equipment_id 4");
        eq(0, ic[4], "equipment_id NUL");
        eq("RE", str(Arrays.copyOfRange(ic, 24 + 13, 24 + 15)), "ctl[1].id_rear 2");

        byte[] v = new byte[12];
        v[0] = (byte) 0xFF;
        Fake.script("QV_GetOnlineVerify", 0, v, 0);
        eq(-1, DiskArrayUtilityJNI.QV_GetOnlineVerify("u", session()).test, "test 0xFF is -1");
        byte[] t = new byte[16];
        t[0] = (byte) 0xFF;
        t[12] = (byte) 0xFF;
        Fake.script("QV_GetTuningParam", 0, t, 0);
        TuningParam tp = DiskArrayUtilityJNI.QV_GetTuningParam("u");
        eq(255, tp.def_mode, "def_mode 0xFF is 255");
        eq(255, tp.reserve_buf_size, "reserve_buf_size 0xFF is 255");
    }

    public static void testIncompleteRecordsAreRefused() throws Exception {
        OnlineSystemParam p = new OnlineSystemParam();
        p.web_title = null;
        p.ctl = null; // not reached: the text fails first
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetOnlineSystemParam("u", session(), p), "web_title"), "null web_title");
        OnlineTuningParam o = new OnlineTuningParam();
        o.multi = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetOnlineTuningParam("u", session(), o), "multi"), "null multi");
        LuCachePartition lu = new LuCachePartition();
        lu.current_prt_num = new int[4095];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetLuCachePartition("u", session(), lu), "4,095"), "4,095 ints");
        for (String fn : new String[] {"QV_SetOnlineSystemParam", "QV_SetOnlineTuningParam", "QV_SetLuCachePartition"})
            eq(0, Fake.calls(fn), fn + " not called");
    }

    public static void testShortRecordArraysAndNullElementsAreSentZeroFilled() throws Exception {
        // As a C caller's record with those slots zero: the builder copies the elements
        // Java has and leaves the others as the native allocated them (zero), no gap.
        CachePartition cp = new CachePartition();
        cp.current_value[2].pt_size = 9;
        cp.current_value[3].pt_size = 8;
        cp.current_value[3] = null;
        byte[] out = new byte[Kit.size(PKG + "CachePartition")];
        Arrays.fill(out, (byte) 0x55);
        eq(0, Kit.read(PKG + "CachePartition", cp, out), "make_CachePartition with a null element: 0, no gap");
        eq(9, le(out).getInt(24 + 2 * 28 + 16), "element 2 read");
        eq(0x55555555, le(out).getInt(24 + 3 * 28 + 16), "element 3 left as allocated");
        DiskArrayUtilityJNI.QV_SetCachePartition("u", session(), cp);
        byte[] sent = Fake.record("QV_SetCachePartition", 0);
        eq(9, le(sent).getInt(24 + 2 * 28 + 16), "element 2 sent");
        eq(new byte[28], Arrays.copyOfRange(sent, 24 + 3 * 28, 24 + 4 * 28), "element 3 sent as zeros");

        OnlineSystemParam one = new OnlineSystemParam();
        one.ctl = new SystemParamCtl[] {new SystemParamCtl()};
        DiskArrayUtilityJNI.QV_SetOnlineSystemParam("u", session(), one);
        eq(new byte[Kit.size(PKG + "OnlineSystemParam")], Fake.record("QV_SetOnlineSystemParam", 0),
           "one new ctl: both controllers' settings sent as zeros");
        // The holder's rule decides: OnlineSystemParam leaves its elements' results
        // unexamined, so a null controller is sent as zeros and the other as Java has it.
        OnlineSystemParam holed = new OnlineSystemParam();
        holed.ctl[0] = null;
        holed.ctl[1].valid_index = 3;
        holed.ctl[1].error_out = 1;
        DiskArrayUtilityJNI.QV_SetOnlineSystemParam("u", session(), holed);
        eq(new byte[] {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0},
           Arrays.copyOfRange(Fake.record("QV_SetOnlineSystemParam", 0), 60, 84), "null ctl[0] sent as zeros");
        eq(0, Kit.liveBuffers(), "no buffer left");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testLongerArraysFillTheirCLength() throws Exception {
        LuCachePartition lu = new LuCachePartition();
        lu.current_prt_num = new int[4097];
        lu.current_prt_num[4095] = 31;
        lu.current_prt_num[4096] = 99;
        DiskArrayUtilityJNI.QV_SetLuCachePartition("u", session(), lu);
        byte[] c = Fake.record("QV_SetLuCachePartition", 0);
        eq(8 + 4 * 4 * 4096, c.length, "LuCachePartition size");
        eq(31, le(c).getInt(8 + 4 * 4095), "element 4,095");
        eq(0, le(c).getInt(8 + 4 * 4096), "element 4,096 not read into the next array");

        OnlineSystemParam p = new OnlineSystemParam();
        p.ctl = new SystemParamCtl[] {new SystemParamCtl(), new SystemParamCtl(), null};
        p.ctl[1].error_out = 7;
        DiskArrayUtilityJNI.QV_SetOnlineSystemParam("u", session(), p);
        eq(7, Fake.record("QV_SetOnlineSystemParam", 0)[60 + 12 + 8], "ctl[1] filled, the third not read");
    }

    public static void testResultsHoldEveryElement() throws Exception {
        CachePartition cp = DiskArrayUtilityJNI.QV_GetCachePartition("u", session());
        eq(32, cp.current_value.length, "32 current");
        eq(32, cp.reserve_value.length, "32 reserve");
        PrefetchTuning pt = DiskArrayUtilityJNI.QV_GetPrefetchTuning("u", session());
        eq(4096, pt.lu_range.length, "4,096 lu_range");
        eq(4096, pt.lu.length, "4,096 lu");
        ok(pt.lu[4095] != null && pt.lu_range[4095] != null, "every element built");
        eq(2048, DiskArrayUtilityJNI.QV_GetOnlineTuningParam("u", session()).lu.length, "2,048 lu");
        LuCachePartition lu = DiskArrayUtilityJNI.QV_GetLuCachePartition("u", session());
        ok(lu.current_prt_num.length == 4096 && lu.reserve_prt_num.length == 4096 && lu.now_prt_num.length == 4096
           && lu.pair_prt_num.length == 4096, "four int[4096]");
        eq(2, DiskArrayUtilityJNI.QV_GetOnlineSystemParam("u", session()).ctl.length, "2 ctl");
        ControllerInfo[] ctl = DiskArrayUtilityJNI.QV_GetUnitIdentifier("u").ctl;
        ok(ctl.length == 2 && ctl[1] != null, "2 ControllerInfo");
    }
}
