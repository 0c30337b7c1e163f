package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.LuWZSetContents;
import plenvor.str.diskarray.NowWZParameter;
import plenvor.str.diskarray.NowWZPortOptions;
import plenvor.str.diskarray.WZLanConfig;
import plenvor.str.diskarray.WZTargetId;
import plenvor.str.diskarray.WizardParam;

/**
 * The setup-wizard natives over the fake library, against the C layout written out
 * here. WizardParam (17,164 bytes): fd_backup 0; dual_conf 4 (80: four ints, serial[9]
 * at 16, port_d_ctl[4] at 25, id_taking_over 32, port_cnnct_mode1 36, port_cnnct_mode2
 * 52, delay_time 68, hp2_support 72, add_bat_unit 76); drive_capacity 84 (28); option
 * 112, e_option 124, e_option2 136 (12 each); target_id[2] 148 (8,268 each: ctrl_flag,
 * target_id_mode, target_config[4] of 2,065: single, multi[16], mapping[16] of 128);
 * mode_param 16,684 (20); inquiry 16,704 (84: three ints, vendor[9] 12, product[17] 21,
 * rom_micro[3] 38, ram_micro[3] 41, web_title[33] 44, link_separation 80); port_type[2]
 * 16,788 (68 each: port_type, port_mode[4], port_option[4] of 12); rom_response[2]
 * 16,924 (20 each); ctl_opt[2] 16,964 (24 each: id_mode, id_front[9] 4, id_rear[3] 13,
 * error_out_mode 16, write_verify_mode 20); lan_conf[2] 17,012 (68 each: lan_connect 0,
 * dhcp_mode 1, ip_address 2, subnet 18, gateway 34, ether[18] 50); sync_control[2]
 * 17,148 (8 each: board_type, rate per port). NowWZParameter 48: fd_backup, mode[3][2]
 * 4, hp2_support 28, id_front[9] 32, id_rear[3] 41, ctrl_name_mode 44.
 */
public final class WizardTest {
    private WizardTest() {}

    static final int WIZARD = 17164;
    static final int TARGET = 8268;
    static final int DUAL = 4, TARGETS = 148, INQUIRY = 16704, PORT_TYPE = 16788, ROM = 16924, CTL_OPT = 16964,
                     LAN = 17012, SYNC = 17148;
    static final String REV = "0584/A";

    static void text(ByteBuffer b, int at, String s) {
        byte[] t = s.getBytes(StandardCharsets.US_ASCII);
        for (int i = 0; i < t.length; i++) b.put(at + i, t[i]);
    }

    /** One controller's target-ID table at offset at: every byte field distinct. */
    static void targetImage(byte[] c, int at, int t) {
        ByteBuffer b = le(c);
        b.putInt(at, 1 + t);
        b.putInt(at + 4, 64);
        for (int p = 0; p < 4; p++) {
            int pc = at + 8 + 2065 * p;
            c[pc] = (byte) (200 + p + t);
            for (int k = 0; k < 16; k++) c[pc + 1 + k] = (byte) (k + 16 * p);
            for (int m = 0; m < 16; m++)
                for (int h = 0; h < 128; h++) c[pc + 17 + 128 * m + h] = (byte) (m * 7 + h + t);
        }
    }

    /** A WizardParam as the library writes it, every field set, from the byte layout above. */
    static byte[] wizardImage() {
        byte[] c = new byte[WIZARD];
        ByteBuffer b = le(c);
        b.putInt(0, 0x80);
        for (int i = 0; i < 4; i++) b.putInt(DUAL + 4 * i, 10 + i);
        text(b, DUAL + 16, "SN012345");
        c[DUAL + 25] = 1; c[DUAL + 26] = 0; c[DUAL + 27] = 1; c[DUAL + 28] = 1;
        b.putInt(DUAL + 32, 1);
        for (int i = 0; i < 8; i++) b.putInt(DUAL + 36 + 4 * i, 20 + i);
        b.putInt(DUAL + 68, 30).putInt(DUAL + 72, 31).putInt(DUAL + 76, 32);
        for (int i = 0; i < 7; i++) b.putInt(84 + 4 * i, 0x100 + i);
        for (int i = 0; i < 9; i++) b.putInt(112 + 4 * i, 0x200 + i);
        targetImage(c, TARGETS, 0);
        targetImage(c, TARGETS + TARGET, 1);
        for (int i = 0; i < 5; i++) b.putInt(16684 + 4 * i, 0x300 + i);
        b.putInt(INQUIRY, 8).putInt(INQUIRY + 4, 0x20).putInt(INQUIRY + 8, 12);
        text(b, INQUIRY + 12, "VENDOR01");
        text(b, INQUIRY + 21, "PRODUCT-16-BYTES");
        text(b, INQUIRY + 38, "R1");
        text(b, INQUIRY + 41, "M2");
        text(b, INQUIRY + 44, "a web title of thirty-two bytes!");
        b.putInt(INQUIRY + 80, 4);
        for (int k = 0; k < 2; k++) {
            for (int i = 0; i < 17; i++) b.putInt(PORT_TYPE + 68 * k + 4 * i, 0x400 + 32 * k + i);
            for (int i = 0; i < 5; i++) b.putInt(ROM + 20 * k + 4 * i, 0x500 + 8 * k + i);
            int o = CTL_OPT + 24 * k;
            b.putInt(o, k + 1);
            text(b, o + 4, "FRONT00" + k);
            text(b, o + 13, "R" + k);
            b.putInt(o + 16, 0x600 + k).putInt(o + 20, 0x700 + k);
            int l = LAN + 68 * k;
            c[l] = (byte) 128;
            c[l + 1] = (byte) (k == 0 ? 0 : 128);
            text(b, l + 2, "192.168.0." + (10 + k));
            text(b, l + 18, "255.255.255.0");
            text(b, l + 34, "192.168.0.1");
            text(b, l + 50, "00:11:22:33:44:5" + k);
            for (int p = 0; p < 4; p++) {
                c[SYNC + 8 * k + 2 * p] = (byte) (p == 0 ? 255 : p + k);
                c[SYNC + 8 * k + 2 * p + 1] = (byte) (p == 1 ? 255 : 10 * p + k);
            }
        }
        return c;
    }

    static byte[] nowImage() {
        byte[] c = new byte[48];
        ByteBuffer b = le(c);
        b.putInt(0, 0);
        for (int i = 0; i < 6; i++) b.putInt(4 + 4 * i, new int[] {16, 24, 0x11, 0x12, 0x21, 0x22}[i]);
        b.putInt(28, 1);
        text(b, 32, "CTLFRONT");
        text(b, 41, "AB");
        b.putInt(44, 3);
        return c;
    }

    static byte[] luText(String s) {
        byte[] c = new byte[32768];
        byte[] t = s.getBytes(StandardCharsets.US_ASCII);
        System.arraycopy(t, 0, c, 0, Math.min(t.length, 32767));
        return c;
    }

    static Row[] rows() throws Exception {
        WizardParam param = (WizardParam) Kit.build(PKG + "WizardParam", wizardImage());
        NowWZParameter now = (NowWZParameter) Kit.build(PKG + "NowWZParameter", nowImage());
        LuWZSetContents lu = new LuWZSetContents();
        lu.setcontens = "RAID group 0: RAID5 4D+1P\n";
        return new Row[] {
            new Row("QV_GetWizardParam", (u, s) -> DiskArrayUtilityJNI.QV_GetWizardParam(u, REV, 1)).ints(1)
                .out("WizardParam", WIZARD).writes(wizardImage()),
            new Row("QV_SetWizardParam", (u, s) -> { DiskArrayUtilityJNI.QV_SetWizardParam(u, param, REV, 2); return null; })
                .ints(2).inputs(wizardImage()),
            new Row("QV_TestWizardParam", (u, s) -> { DiskArrayUtilityJNI.QV_TestWizardParam(u, param, REV, 0); return null; })
                .ints(0).inputs(wizardImage()),
            new Row("QV_WZTargetIdImport", (u, s) -> DiskArrayUtilityJNI.QV_WZTargetIdImport(u, "/tmp/tid.txt", REV, 3))
                .ints(3).array("WZTargetId", TARGET, 2),
            new Row("QV_GetNowWZParam", (u, s) -> DiskArrayUtilityJNI.QV_GetNowWZParam(u, -1)).ints(-1)
                .out("NowWZParameter", 48).writes(nowImage()),
            new Row("QV_SetNowWZParam", (u, s) -> { DiskArrayUtilityJNI.QV_SetNowWZParam(u, 1, now); return null; })
                .ints(1).inputs(nowImage()),
            new Row("QV_LuWizardOutput", (u, s) -> { DiskArrayUtilityJNI.QV_LuWizardOutput(u, s, "/tmp/luwz.txt", lu); return null; })
                .session().inputs(luText("RAID group 0: RAID5 4D+1P\n")),
        };
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        checkAll(rows());
        for (Row r : rows()) {
            for (int code : new int[] {260, 279}) {
                Fake.script(r.fn, code);
                eq(code, code(() -> r.call(UNIT, session()), r.fn), r.fn + " " + code + " thrown");
            }
        }
        Fake.reset();
        for (Row r : rows()) r.call(UNIT, session());
        for (String fn : new String[] {"QV_GetWizardParam", "QV_SetWizardParam", "QV_TestWizardParam"})
            eq(utf8(REV), Fake.strings(fn)[1], fn + " revision bytes");
        eq(utf8("/tmp/tid.txt"), Fake.strings("QV_WZTargetIdImport")[1], "path first");
        eq(utf8(REV), Fake.strings("QV_WZTargetIdImport")[2], "then the revision");
        eq(utf8("/tmp/luwz.txt"), Fake.strings("QV_LuWizardOutput")[1], "output path");
    }

    public static void testWizardParamHoldsTheCoreLayout() throws Exception {
        Fake.script("QV_GetWizardParam", 0, wizardImage(), 0);
        WizardParam p = DiskArrayUtilityJNI.QV_GetWizardParam(UNIT, REV, 1);
        eq(0x80, p.fd_backup, "fd_backup");
        eq("SN012345", p.dual_conf.serial, "serial");
        eq(new int[] {1, 0, 1, 1}, p.dual_conf.port_d_ctl, "port_d_ctl");
        eq(1, p.dual_conf.id_taking_over, "id_taking_over after port_d_ctl");
        eq(new int[] {22, 23}, p.dual_conf.port_cnnct_mode1[1], "port_cnnct_mode1 row 1");
        eq(32, p.dual_conf.add_bat_unit, "add_bat_unit: the fields after id_taking_over in place");
        eq(0x106, p.drive_capacity.spare, "spare");
        eq(0x208, p.e_option2.fibre, "e_option2");
        eq(2, p.target_id.length, "two target tables");
        eq(-56, p.target_id[0].target_config[0].single, "single 200 reads -56");
        eq(2, p.target_id[1].ctrl_flag, "controller 1's table");
        eq("PRODUCT-16-BYTES", p.inquiry.product, "16-byte product whole");
        eq("a web title of thirty-two bytes!", p.inquiry.web_title, "32-byte title whole");
        eq(4, p.inquiry.link_separation, "link_separation");
        eq(0x400 + 32 + 16, p.port_type[1].port_option[3].fibre, "last port option");
        eq("FRONT001", p.ctl_opt[1].id_front, "id_front");
        eq("R1", p.ctl_opt[1].id_rear, "id_rear");
        eq(128, p.lan_conf[0].lan_connect, "lan_connect 128 reads 128");
        eq(128, p.lan_conf[1].dhcp_mode, "dhcp_mode 128");
        eq("00:11:22:33:44:51", p.lan_conf[1].ether, "ether");
        eq(-1, p.sync_control[0].port_val[0].board_type, "board_type 255 reads -1");
        eq(255, p.sync_control[0].port_val[1].rate, "rate 255 reads 255");
        eq(4, p.sync_control[1].port_val.length, "four ports");
        // Java to C: the same bytes, whatever id_taking_over holds (it goes back as given).
        DiskArrayUtilityJNI.QV_SetWizardParam(UNIT, p, REV, 1);
        eq(wizardImage(), Fake.record("QV_SetWizardParam", 0), "byte-exact both ways");

        // port_d_ctl of six elements: the first four.
        p.dual_conf.port_d_ctl = new int[] {1, 0, 1, 1, 1, 1};
        p.dual_conf.port_d_ctl[3] = 0x101;
        DiskArrayUtilityJNI.QV_TestWizardParam(UNIT, p, REV, 1);
        byte[] c = Fake.record("QV_TestWizardParam", 0);
        eq(new byte[] {1, 0, 1, 1, 0, 0, 0}, Arrays.copyOfRange(c, DUAL + 25, DUAL + 32), "1, 0, 1, 1 and the padding");
        // Three per-controller entries fill controllers 0 and 1.
        p.lan_conf = new WZLanConfig[] {new WZLanConfig(), new WZLanConfig(), new WZLanConfig()};
        p.lan_conf[1].ip_address = "10.1.1.1";
        p.lan_conf[2].ip_address = "10.2.2.2";
        DiskArrayUtilityJNI.QV_TestWizardParam(UNIT, p, REV, 1);
        c = Fake.record("QV_TestWizardParam", 0);
        eq(utf8("10.1.1.1"), Arrays.copyOfRange(c, LAN + 68 + 2, LAN + 68 + 10), "controller 1's address");
        eq(Arrays.copyOfRange(wizardImage(), SYNC, WIZARD), Arrays.copyOfRange(c, SYNC, WIZARD),
           "the third entry reaches nothing after controller 1");
    }

    public static void testRefusals() throws Exception {
        Fake.reset();
        WizardParam p = new WizardParam();
        p.fd_backup = 0x80;
        p.dual_conf = null;
        byte[] c = new byte[WIZARD];
        eq(-2, Kit.read(PKG + "WizardParam", p, c), "null dual_conf: -1");
        eq(0x80, intAt(c, 0), "fd_backup filled first");
        eq(new byte[WIZARD - 4], Arrays.copyOfRange(c, 4, WIZARD), "nothing after it");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetWizardParam(UNIT, p, REV, 1), "null"), "null dual_conf: 2817");
        eq(0, Fake.calls("QV_SetWizardParam"), "no call");
        // One lan_conf: sent, the second controller's zero, as a C caller's record.
        WizardParam one = new WizardParam();
        one.lan_conf = new WZLanConfig[] {new WZLanConfig()};
        DiskArrayUtilityJNI.QV_SetWizardParam(UNIT, one, REV, 1);
        eq(Kit.whole(PKG + "WizardParam", new WizardParam()), Fake.record("QV_SetWizardParam", 0), "one lan_conf: sent");
        Fake.reset();

        // Null unit, revision or path: 258 before any allocation.
        Kit.failAllocation(1);
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetWizardParam(UNIT, null, 0), "rev"), "null revision");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_SetWizardParam(UNIT, new WizardParam(), null, 0), "set"), "null revision (set)");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_WZTargetIdImport(UNIT, null, REV, 0), "path"), "null path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_WZTargetIdImport(UNIT, "/tmp/t", null, 0), "rev"), "null import revision");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_LuWizardOutput(UNIT, session(), null, new LuWZSetContents()), "p"),
           "null output path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetNowWZParam(null, 0), "unit"), "null unit");
        Kit.failAllocation(0);
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetWizardParam(UNIT, repeat('r', 1024), 0), "1024"), "1,024-byte revision");
        eq(utf8(repeat('r', 1023)), stringsAfter(() -> DiskArrayUtilityJNI.QV_GetWizardParam(UNIT, repeat('r', 1023), 0)),
           "a 1,023-byte revision whole");
        for (String fn : new String[] {"QV_SetWizardParam", "QV_WZTargetIdImport", "QV_LuWizardOutput", "QV_GetNowWZParam"})
            eq(0, Fake.calls(fn), fn + " not called");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    static byte[] stringsAfter(Check.Call call) throws Exception {
        Fake.reset();
        call.run();
        return Fake.strings("QV_GetWizardParam")[1];
    }

    public static void testTargetIdImport() throws Exception {
        byte[] two = new byte[2 * TARGET];
        targetImage(two, 0, 0);
        targetImage(two, TARGET, 1);
        Fake.script("QV_WZTargetIdImport", 0, two, 0);
        WZTargetId[] t = DiskArrayUtilityJNI.QV_WZTargetIdImport(UNIT, "/tmp/tid.txt", REV, 1);
        eq(2, t.length, "two tables");
        eq(1, t[0].ctrl_flag, "controller 0 first");
        eq(2, t[1].ctrl_flag, "controller 1 second");
        eq(-56, t[0].target_config[0].single, "single 200 reads -56");
        eq(16, t[1].target_config[3].mapping.length, "16 targets");
        eq((byte) (15 * 7 + 127 + 1), t[1].target_config[3].mapping[15].lun[127], "last LUN entry");
        // Controller 0's table cannot be built: both null, nothing thrown.
        Fake.script("QV_WZTargetIdImport", 0, two, 0);
        Kit.failJavaObject(2);
        WZTargetId[] none = DiskArrayUtilityJNI.QV_WZTargetIdImport(UNIT, "/tmp/tid.txt", REV, 1);
        Kit.failJavaObject(0);
        ok(none != null && none.length == 2 && none[0] == null && none[1] == null, "both elements null");
        Fake.script("QV_WZTargetIdImport", 260);
        final Object[] got = {"x"};
        eq(260, code(() -> got[0] = DiskArrayUtilityJNI.QV_WZTargetIdImport(UNIT, "/nosuch", REV, 1), "260"),
           "260 thrown");
        eq("x", got[0], "no array");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testCurrentSettingsAndTheLuWizardText() throws Exception {
        Fake.script("QV_GetNowWZParam", 0, nowImage(), 0);
        NowWZParameter now = DiskArrayUtilityJNI.QV_GetNowWZParam(UNIT, 0);
        eq(new int[] {0x11, 0x12}, now.port_option.mode[1], "mode row 1");
        eq("CTLFRONT", now.ctrl_id.id_front, "id_front");
        eq(3, now.ctrl_id.ctrl_name_mode, "ctrl_name_mode");
        NowWZPortOptions two = new NowWZPortOptions();
        two.mode = new int[2][2];
        eq(2817, Kit.read(PKG + "NowWZPortOptions", two, new byte[28]) >> 1, "mode of two rows: 2817");
        NowWZParameter noPorts = new NowWZParameter();
        noPorts.port_option = null;
        eq(-1, Kit.read(PKG + "NowWZParameter", noPorts, new byte[48]) >> 1, "null port_option: -1");
        Fake.reset();
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetNowWZParam(UNIT, 0, noPorts), "null"), "the native: 2817");
        eq(0, Fake.calls("QV_SetNowWZParam"), "no call");

        LuWZSetContents lu = new LuWZSetContents();
        lu.setcontens = repeat('w', 40000);
        DiskArrayUtilityJNI.QV_LuWizardOutput(UNIT, session(), "/tmp/luwz.txt", lu);
        byte[] c = Fake.record("QV_LuWizardOutput", 0);
        eq(luText(repeat('w', 32767)), c, "32,767 bytes and a NUL");
    }
}
