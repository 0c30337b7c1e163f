package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.util.Arrays;
import plenvor.str.diskarray.DeleteHGList;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.HGConfig;
import plenvor.str.diskarray.HGList;
import plenvor.str.diskarray.HGOption;
import plenvor.str.diskarray.HGOptionInfo;
import plenvor.str.diskarray.HGOptionPortInfo;
import plenvor.str.diskarray.InitHGList;
import plenvor.str.diskarray.LuMapping;
import plenvor.str.diskarray.LuMappingHGInfo;
import plenvor.str.diskarray.LuMappingPortInfo;
import plenvor.str.diskarray.MappingGuardList;
import plenvor.str.diskarray.PortOption;

/**
 * Host groups, their options and the LU mapping over the fake library. C layouts:
 * HGInfo 18 (valid a byte, hgname [17]); HGPortInfo 2,305 (security a byte, hg at 1);
 * HGList 18,440; HGConfig 17; DeleteHGList and InitHGList 1,024 (128 flag bytes per
 * port); HGOptionValidIndex 16; HGOptionInfo 32; HGOptionPortInfo 8,168 (security a
 * byte, hg_tg_max_count at 4, hg at 8); HGOption 65,376 (ctl at 32); PortOption 80;
 * LuMappingHGInfo 1,024; LuMappingPortInfo 261,128 (security a byte, hg at 8);
 * LuMapping 2,089,032 (ctl at 8); MappingGuardList 4,096.
 */
public final class HostGroupsTest {
    private HostGroupsTest() {}

    static final int HG_OPTION = 65376;
    static final int LU_MAPPING = 2089032;

    /** Port p (0-7 over both controllers) of HGOption starts here. */
    static int optionPort(int p) {
        return 32 + 8168 * p;
    }

    static int mappingPort(int p) {
        return 8 + 261128 * p;
    }

    /** The pattern with the padding after each port's security byte zeroed. */
    static byte[] hgOptionBytes(int first) {
        int[] at = new int[8];
        for (int p = 0; p < 8; p++) at[p] = optionPort(p);
        return VolumeSettingsTest.padded(HG_OPTION, first, at);
    }

    static byte[] luMappingBytes(int first) {
        int[] at = new int[8];
        for (int p = 0; p < 8; p++) at[p] = mappingPort(p);
        return VolumeSettingsTest.padded(LU_MAPPING, first, at);
    }

    /** An HGList whose host group i of port p is valid (i + p) & 0xFF, named "g<p>-<i>". */
    static byte[] hgListBytes() {
        byte[] b = new byte[18440];
        for (int p = 0; p < 8; p++) {
            int port = p * 2305;
            b[port] = (byte) (0xF0 + p);
            for (int i = 0; i < 128; i++) {
                int at = port + 1 + 18 * i;
                b[at] = (byte) (i + p);
                byte[] name = ("g" + p + "-" + i).getBytes(java.nio.charset.StandardCharsets.US_ASCII);
                System.arraycopy(name, 0, b, at + 1, name.length);
            }
        }
        return b;
    }

    static <T> T filled(T o, int first) throws IllegalAccessException {
        fill(o, first);
        return o;
    }

    static Row[] rows() throws Exception {
        HGConfig config = new HGConfig();
        config.hgname = "hostgroup-name";
        DeleteHGList del = new DeleteHGList();
        InitHGList init = new InitHGList();
        byte[] flags = new byte[1024];
        for (int c = 0; c < 2; c++)
            for (int p = 0; p < 4; p++)
                for (int i = 0; i < 128; i++) {
                    byte v = (byte) (i % 3);
                    del.ctl[c].port[p].hg[i] = v;
                    init.ctl[c].port[p].hg[i] = v;
                    flags[(c * 4 + p) * 128 + i] = v;
                }
        HGOption options = filled(new HGOption(), 1);
        HGOptionInfo option = filled(new HGOptionInfo(), 5);
        PortOption portOption = filled(new PortOption(), 9);
        LuMapping mapping = filled(new LuMapping(), 2);
        LuMappingHGInfo table = filled(new LuMappingHGInfo(), -100);
        MappingGuardList guard = new MappingGuardList();
        for (int i = 0; i < 4096; i++) guard.lumap_guard[i] = (byte) i;
        byte[] guardBytes = guard.lumap_guard.clone();
        return new Row[] {
            new Row("QV_GetHGList", (u, s) -> DiskArrayUtilityJNI.QV_GetHGList(u, s)).session().out("HGList", 18440)
                .writes(hgListBytes()),
            new Row("QV_CreateHG", (u, s) -> { DiskArrayUtilityJNI.QV_CreateHG(u, s, 1, 3, 127, config); return null; })
                .session().ints(1, 3, 127).inputs(cText("hostgroup-name", 17)),
            new Row("QV_ChangeHG", (u, s) -> { DiskArrayUtilityJNI.QV_ChangeHG(u, s, 0, 2, 5, config); return null; })
                .session().ints(0, 2, 5).inputs(cText("hostgroup-name", 17)),
            new Row("QV_DeleteHGList", (u, s) -> { DiskArrayUtilityJNI.QV_DeleteHGList(u, s, del); return null; })
                .session().inputs(flags),
            new Row("QV_InitHGList", (u, s) -> { DiskArrayUtilityJNI.QV_InitHGList(u, s, init); return null; })
                .session().inputs(flags),
            new Row("QV_GetHGOptionAll", (u, s) -> DiskArrayUtilityJNI.QV_GetHGOptionAll(u, s)).session()
                .out("HGOption", HG_OPTION).writes(hgOptionBytes(0x1000)),
            new Row("QV_SetHGOptionAll", (u, s) -> { DiskArrayUtilityJNI.QV_SetHGOptionAll(u, s, options); return null; })
                .session().inputs(hgOptionBytes(1)),
            new Row("QV_GetHGOption", (u, s) -> DiskArrayUtilityJNI.QV_GetHGOption(u, s, 1, 0, 254)).session().ints(1, 0, 254)
                .out("HGOptionInfo", 32),
            new Row("QV_SetHGOption", (u, s) -> { DiskArrayUtilityJNI.QV_SetHGOption(u, s, 0, 1, 2, option); return null; })
                .session().ints(0, 1, 2).inputs(ints(32, 5)),
            new Row("QV_GetPortOption", (u, s) -> DiskArrayUtilityJNI.QV_GetPortOption(u, s)).session().out("PortOption", 80),
            new Row("QV_SetPortOption", (u, s) -> { DiskArrayUtilityJNI.QV_SetPortOption(u, s, portOption); return null; })
                .session().inputs(ints(80, 9)),
            new Row("QV_GetLuMappingListAll", (u, s) -> DiskArrayUtilityJNI.QV_GetLuMappingListAll(u, s)).session()
                .out("LuMapping", LU_MAPPING).writes(luMappingBytes(0x1000)),
            new Row("QV_SetLuMappingListAll", (u, s) -> { DiskArrayUtilityJNI.QV_SetLuMappingListAll(u, s, mapping); return null; })
                .session().inputs(luMappingBytes(2)),
            new Row("QV_SetLuMappingList",
                    (u, s) -> { DiskArrayUtilityJNI.QV_SetLuMappingList(u, s, 1, 3, 200, 1, table); return null; })
                .session().ints(1, 3, 200, 1).inputs(ints(1024, -100)),
            new Row("QV_ChangeMappingMode", (u, s) -> { DiskArrayUtilityJNI.QV_ChangeMappingMode(u, s, 1); return null; })
                .session().ints(1),
            new Row("QV_GetMappingGuardList", (u, s) -> DiskArrayUtilityJNI.QV_GetMappingGuardList(u, s)).session()
                .out("MappingGuardList", 4096),
            new Row("QV_SetMappingGuardList", (u, s) -> { DiskArrayUtilityJNI.QV_SetMappingGuardList(u, s, guard); return null; })
                .session().inputs(guardBytes),
        };
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        checkAll(rows());
    }

    public static void testPortNotEquippedPassesOn() throws Exception {
        for (Row r : rows()) {
            Fake.script(r.fn, 304);
            eq(304, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 304");
        }
    }

    public static void testTablesHaveTheirCLengths() throws Exception {
        Fake.script("QV_GetHGList", 0, hgListBytes(), 0);
        HGList list = DiskArrayUtilityJNI.QV_GetHGList(UNIT, session());
        eq(2, list.ctl.length, "2 controllers");
        for (int c = 0; c < 2; c++) {
            eq(4, list.ctl[c].port.length, "4 ports");
            for (int p = 0; p < 4; p++) eq(128, list.ctl[c].port[p].hg.length, "128 host groups");
        }
        eq(0xF7, list.ctl[1].port[3].security, "security byte unsigned");
        eq(127 + 7, list.ctl[1].port[3].hg[127].valid, "last valid");
        eq("g7-127", list.ctl[1].port[3].hg[127].hgname, "last name");

        Fake.script("QV_GetHGOptionAll", 0, hgOptionBytes(1), 0);
        HGOption o = DiskArrayUtilityJNI.QV_GetHGOptionAll(UNIT, session());
        for (int c = 0; c < 2; c++)
            for (int p = 0; p < 4; p++) eq(255, o.ctl[c].port[p].hg.length, "255 host groups");
        eq(2, o.ctl[1].port[3].hg[254].option2.length, "option2 of 2");

        byte[] unmapped = luMappingBytes(1);
        for (int p = 0; p < 8; p++)
            for (int i = 0; i < 255 * 256; i++) le(unmapped).putInt(mappingPort(p) + 8 + 4 * i, -1);
        Fake.script("QV_GetLuMappingListAll", 0, unmapped, 0);
        LuMapping m = DiskArrayUtilityJNI.QV_GetLuMappingListAll(UNIT, session());
        for (int c = 0; c < 2; c++)
            for (int p = 0; p < 4; p++) {
                eq(255, m.ctl[c].port[p].hg.length, "255 tables");
                for (LuMappingHGInfo t : m.ctl[c].port[p].hg) {
                    eq(256, t.lu.length, "256 H-LUNs");
                    ok(t.lu[0] == -1 && t.lu[255] == -1, "unmapped -1");
                }
            }
    }

    public static void testPartialTablesAreRefusedBeforeTheCall() throws Exception {
        LuMappingHGInfo shortTable = new LuMappingHGInfo();
        shortTable.lu = new int[255];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetLuMappingList(UNIT, session(), 0, 0, 0, 0, shortTable), "255"),
           "lu of 255");
        MappingGuardList guard = new MappingGuardList();
        guard.lumap_guard = new byte[4095];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetMappingGuardList(UNIT, session(), guard), "4095"), "guard of 4,095");
        HGOptionInfo info = new HGOptionInfo();
        info.option2 = new int[1];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetHGOption(UNIT, session(), 0, 0, 0, info), "1"), "option2 of 1");
        HGOption noValid = new HGOption();
        noValid.valid_index = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetHGOptionAll(UNIT, session(), noValid), "null"), "null valid_index");
        HGConfig noName = new HGConfig();
        noName.hgname = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_CreateHG(UNIT, session(), 0, 0, 0, noName), "name"), "null hgname");
        PortOption noCtl = new PortOption();
        noCtl.ctl = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetPortOption(UNIT, session(), noCtl), "ctl"), "null ctl");
        for (String fn : new String[] {"QV_SetLuMappingList", "QV_SetMappingGuardList", "QV_SetHGOption", "QV_SetHGOptionAll",
                                       "QV_CreateHG", "QV_SetLuMappingListAll", "QV_SetPortOption"})
            eq(0, Fake.calls(fn), fn + " not called");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testNullAndMissingTableElementsAreSentZeroFilled() throws Exception {
        // As a C caller's record with those slots zero.
        HGOption nullPort = new HGOption();
        nullPort.ctl[1].port[2] = null;
        DiskArrayUtilityJNI.QV_SetHGOptionAll(UNIT, session(), nullPort);
        eq(Kit.whole(PKG + "HGOption", new HGOption()), Fake.record("QV_SetHGOptionAll", 0), "a null port sent as zeros");
        LuMapping fewer = new LuMapping();
        fewer.ctl[0].port[1].hg = Arrays.copyOf(fewer.ctl[0].port[1].hg, 254);
        DiskArrayUtilityJNI.QV_SetLuMappingListAll(UNIT, session(), fewer);
        eq(Kit.whole(PKG + "LuMapping", new LuMapping()), Fake.record("QV_SetLuMappingListAll", 0),
           "254 hg on one port: the 255th sent as zeros");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testNamesAndFlags() throws Exception {
        HGConfig c = new HGConfig();
        c.hgname = "ABCDEFGHIJKLMNOPQRST";
        DiskArrayUtilityJNI.QV_CreateHG(UNIT, session(), 0, 0, 0, c);
        eq(cText("ABCDEFGHIJKLMNOP", 17), Fake.record("QV_CreateHG", 0), "20 bytes send 16");
        c.hgname = "\u3042\u3044\u3046\u3048\u304a\u304b";
        DiskArrayUtilityJNI.QV_CreateHG(UNIT, session(), 0, 0, 0, c);
        byte[] five = Arrays.copyOf(utf8("\u3042\u3044\u3046\u3048\u304a"), 17);
        eq(five, Fake.record("QV_CreateHG", 0), "six three-byte characters send five");

        DeleteHGList del = new DeleteHGList();
        del.ctl[1].port[3].hg[127] = 2;
        DiskArrayUtilityJNI.QV_DeleteHGList(UNIT, session(), del);
        eq(2, Fake.record("QV_DeleteHGList", 0)[1023], "a flag of 2 reaches the library as 2");

        HGOption o = new HGOption();
        o.ctl[0].port[0].security = 255;
        o.ctl[0].port[1].security = -1;
        DiskArrayUtilityJNI.QV_SetHGOptionAll(UNIT, session(), o);
        byte[] sent = Fake.record("QV_SetHGOptionAll", 0);
        eq(0xFF, sent[optionPort(0)] & 0xFF, "255 stores 0xFF");
        eq(0xFF, sent[optionPort(1)] & 0xFF, "-1 stores 0xFF");
    }

    public static void testLuMappingListIsModeAndTable() throws Exception {
        Fake.script("QV_GetLuMappingList", 0, ints(1024, 7), 1);
        Object[] r = DiskArrayUtilityJNI.QV_GetLuMappingList(UNIT, session(), 1, 2, 3);
        eq(2, r.length, "two elements");
        eq(Object[].class, r.getClass(), "an Object[]");
        eq(Integer.valueOf(1), r[0], "the mapping mode");
        LuMappingHGInfo t = (LuMappingHGInfo) r[1];
        eq(7, t.lu[0], "first H-LUN");
        eq(7 + 255, t.lu[255], "last H-LUN");
        eq(new int[] {1, 2, 3}, Fake.ints("QV_GetLuMappingList"), "ints unchanged");
        eq(session().session_id, Fake.session("QV_GetLuMappingList"), "session bytes");

        Fake.script("QV_GetLuMappingList", 304);
        eq(304, code(() -> DiskArrayUtilityJNI.QV_GetLuMappingList(UNIT, session(), 0, 0, 0), "304"), "304");
        Fake.script("QV_GetLuMappingList", 256);
        ok(DiskArrayUtilityJNI.QV_GetLuMappingList(UNIT, session(), 0, 0, 0) == null, "256: null");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetLuMappingList(null, session(), 0, 0, 0), "null"), "null unit");
        QVSessionShort: {
            plenvor.str.diskarray.QVSessionInfo s = new plenvor.str.diskarray.QVSessionInfo();
            s.session_id = new byte[31];
            eq(2817, code(() -> DiskArrayUtilityJNI.QV_GetLuMappingList(UNIT, s, 0, 0, 0), "short"), "short session");
        }
        eq(3, Fake.calls("QV_GetLuMappingList"), "refusals not called");
        for (int n = 1; n <= 2; n++) {
            Kit.failAllocation(n);
            Throwable th = thrown(() -> DiskArrayUtilityJNI.QV_GetLuMappingList(UNIT, session(), 0, 0, 0), "alloc " + n);
            Kit.failAllocation(0);
            ok(th instanceof OutOfMemoryError, "allocation " + n + ": " + th);
        }
        Fake.script("QV_GetLuMappingList", 0);
        for (int n = 1; n <= 4; n++) {
            Kit.failJavaObject(n);
            Throwable th = null;
            try {
                DiskArrayUtilityJNI.QV_GetLuMappingList(UNIT, session(), 0, 0, 0);
            } catch (Throwable e) {
                th = e;
            }
            Kit.failJavaObject(0);
            ok(th != null, "object " + n + " failing is reported");
        }
        eq(0, Kit.liveBuffers(), "no leak");
    }
}
