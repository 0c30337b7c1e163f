package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import plenvor.str.diskarray.CommandDevice;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.FibreInformation;
import plenvor.str.diskarray.TargetId;
import plenvor.str.diskarray.WWNHGInformation;
import plenvor.str.diskarray.WWNInformation;

/**
 * WWN tables, fibre-channel ports, target IDs and command devices over the fake
 * library. C layouts: WWNHostInfo 60 (hostflag a byte at 34, hg_number at 36, wname
 * at 40); WWNHGPortInfo 7,688 (wwn at 8); WWNHGInformation 61,504. FibreInformation
 * 152,632: port[4] at 36 (68 bytes each, frame_size a byte at 48), sfc[4] at 308,
 * security[4] at 512 (38,028 bytes each: access_guard and all_lun_security bytes at 0
 * and 1, permission[128] at 12). TargetId 8,268 (target_config[4] at 8, 2,065 bytes
 * each: single a byte at 0). CommandDevice 72 (sequence_no [5] at 28, cmddev at 40).
 */
public final class FibrePortsTest {
    private FibrePortsTest() {}

    static final int WWN = 2 * 4 * (12 + 128 * 290);
    static final int WWN_HG = 61504;
    static final int FIBRE = 152632;
    static final int TARGET = 8268;
    static final int CMDDEV = 72;

    /** Two FibreInformation records: access_guard 0xFF and frame_size 0xFF on port 0 of each. */
    static byte[] fibreBytes() {
        byte[] b = new byte[2 * FIBRE];
        for (int c = 0; c < 2; c++) {
            b[c * FIBRE] = (byte) (c + 1); // port_valid
            b[c * FIBRE + 36 + 48] = (byte) 0xFF;
            b[c * FIBRE + 512] = (byte) 0xFF;
            b[c * FIBRE + 513] = (byte) 0x7F;
        }
        return b;
    }

    static byte[] targetBytes() {
        byte[] b = new byte[2 * TARGET];
        b[0] = 1; // the configuration in effect first
        b[8] = (byte) 0xFF;
        b[TARGET] = 2;
        b[TARGET + 8] = 5;
        return b;
    }

    /** Distinct ints, "1234" in sequence_no. */
    static byte[] commandDeviceBytes() {
        byte[] b = ints(CMDDEV, 1);
        byte[] text = {'1', '2', '3', '4', 0, 0, 0, 0};
        System.arraycopy(text, 0, b, 28, 8);
        return b;
    }

    /** text (ASCII) at b[at]. */
    static void text(byte[] b, int at, String t) {
        byte[] a = t.getBytes(java.nio.charset.StandardCharsets.US_ASCII);
        System.arraycopy(a, 0, b, at, a.length);
    }

    /**
     * WWN tables with a distinct value in every field: each port's ints, each host's
     * names as 16 hexadecimal digits of its own (a NUL after them), its LU bit map
     * bytes counting up. Padding stays zero, as a Java record reads back.
     */
    static byte[] wwnBytes() {
        byte[] b = new byte[WWN];
        java.nio.ByteBuffer bb = le(b);
        int v = 1;
        for (int port = 0; port < 8; port++) {
            int at = port * (12 + 128 * 290);
            for (int i = 0; i < 3; i++) bb.putInt(at + 4 * i, v++);
            for (int h = 0; h < 128; h++) {
                int e = at + 12 + 290 * h;
                text(b, e, String.format("%016X", 0x2000000000000000L + v++));
                text(b, e + 17, String.format("%016X", 0x5000000000000000L + v++));
                for (int k = 0; k < 256; k++) b[e + 34 + k] = (byte) (v + k);
                v++;
            }
        }
        return b;
    }

    /** The same for the host-group WWN table (security a byte, wname up to 16 characters). */
    static byte[] wwnHgBytes() {
        byte[] b = new byte[WWN_HG];
        java.nio.ByteBuffer bb = le(b);
        int v = 1;
        for (int port = 0; port < 8; port++) {
            int at = port * 7688;
            b[at] = (byte) (0x80 + port);
            bb.putInt(at + 4, v++);
            for (int h = 0; h < 128; h++) {
                int e = at + 8 + 60 * h;
                text(b, e, String.format("%016X", 0x2100000000000000L + v++));
                text(b, e + 17, String.format("%016X", 0x5100000000000000L + v++));
                b[e + 34] = (byte) (h + 100);
                bb.putInt(e + 36, v++);
                text(b, e + 40, String.format("host-%d-%d", port, h));
            }
        }
        return b;
    }

    static Row[] rows() throws Exception {
        return new Row[] {
            new Row("QV_GetWWNInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetWWNInformation(u)).out("WWNInformation", WWN)
                .writes(wwnBytes()),
            new Row("QV_SetWWNInformation", (u, s) -> { DiskArrayUtilityJNI.QV_SetWWNInformation(u, new WWNInformation()); return null; })
                .inputs(new byte[WWN]),
            new Row("QV_GetWWNHGInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetWWNHGInformation(u, s)).session()
                .out("WWNHGInformation", WWN_HG).writes(wwnHgBytes()),
            new Row("QV_SetWWNHGInformation",
                    (u, s) -> { DiskArrayUtilityJNI.QV_SetWWNHGInformation(u, s, new WWNHGInformation()); return null; })
                .session().inputs(new byte[WWN_HG]),
            new Row("QV_GetFibreInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetFibreInformation(u, s)).session()
                .array("FibreInformation", FIBRE, 2).writes(fibreBytes()),
            new Row("QV_SetFibreInformation",
                    (u, s) -> { DiskArrayUtilityJNI.QV_SetFibreInformation(u, s, new FibreInformation(), new FibreInformation()); return null; })
                .session().inputs(new byte[FIBRE], new byte[FIBRE]),
            new Row("QV_GetTargetId", (u, s) -> DiskArrayUtilityJNI.QV_GetTargetId(u, 1)).ints(1).array("TargetId", TARGET, 2)
                .writes(targetBytes()),
            new Row("QV_SetTargetId", (u, s) -> { DiskArrayUtilityJNI.QV_SetTargetId(u, 1, new TargetId(), 1); return null; })
                .ints(1, 1).inputs(new byte[TARGET]),
            new Row("QV_GetCommandDevice", (u, s) -> DiskArrayUtilityJNI.QV_GetCommandDevice(u, s)).session()
                .out("CommandDevice", CMDDEV).writes(commandDeviceBytes()),
            new Row("QV_SetCommandDevice", (u, s) -> { DiskArrayUtilityJNI.QV_SetCommandDevice(u, s, new CommandDevice()); return null; })
                .session().inputs(new byte[CMDDEV]),
        };
    }

    public static void testSizesOfTheRecords() {
        eq(WWN, Kit.size(PKG + "WWNInformation"), "WWNInformation");
        eq(WWN_HG, Kit.size(PKG + "WWNHGInformation"), "WWNHGInformation");
        eq(FIBRE, Kit.size(PKG + "FibreInformation"), "FibreInformation");
        eq(TARGET, Kit.size(PKG + "TargetId"), "TargetId");
        eq(CMDDEV, Kit.size(PKG + "CommandDevice"), "CommandDevice");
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

    public static void testBytesTakeTheirSigns() throws Exception {
        Fake.script("QV_GetFibreInformation", 0, fibreBytes(), 0);
        FibreInformation[] f = DiskArrayUtilityJNI.QV_GetFibreInformation(UNIT, session());
        eq(2, f.length, "two controllers");
        eq(1, f[0].port_valid, "controller 0 first");
        eq(-1, f[1].security[0].access_guard, "access_guard 0xFF reads -1");
        eq(127, f[1].security[0].all_lun_security, "all_lun_security 0x7F");
        eq(255, f[1].port[0].frame_size, "frame_size 0xFF reads 255");
        eq(128, f[0].security[3].permission.length, "128 permissions");

        Fake.script("QV_GetTargetId", 0, targetBytes(), 0);
        TargetId[] t = DiskArrayUtilityJNI.QV_GetTargetId(UNIT, 0);
        eq(2, t.length, "two configurations");
        eq(1, t[0].ctrl_flag, "the configuration in effect first");
        eq(-1, t[0].target_config[0].single, "single 0xFF reads -1");
        eq(5, t[1].target_config[0].single, "single 5");

        TargetId set = new TargetId();
        set.target_config[0].single = -1;
        set.target_config[1].single = 255;
        DiskArrayUtilityJNI.QV_SetTargetId(UNIT, 0, set, 0);
        byte[] sent = Fake.record("QV_SetTargetId", 0);
        eq(0xFF, sent[8] & 0xFF, "-1 stores 0xFF");
        eq(0xFF, sent[8 + 2065] & 0xFF, "255 stores 0xFF");

        FibreInformation fi = new FibreInformation();
        fi.security[2].access_guard = -1;
        fi.port[1].frame_size = 255;
        DiskArrayUtilityJNI.QV_SetFibreInformation(UNIT, session(), new FibreInformation(), fi);
        byte[] second = Fake.record("QV_SetFibreInformation", 1);
        eq(0xFF, second[512 + 2 * 38028] & 0xFF, "access_guard -1 stores 0xFF");
        eq(0xFF, second[36 + 68 + 48] & 0xFF, "frame_size 255 stores 0xFF");
    }

    public static void testCommandDevicesAtNamedFields() throws Exception {
        Fake.script("QV_GetCommandDevice", 0, commandDeviceBytes(), 0);
        CommandDevice d = DiskArrayUtilityJNI.QV_GetCommandDevice(UNIT, session());
        eq(1, d.mode, "mode");
        eq(new int[] {6, 7}, d.security, "security");
        eq("1234", d.sequence_no, "sequence_no");
        eq(2, d.cmddev.length, "cmddev of 2");
        eq(18, d.cmddev[1].rm_security, "last field");
    }

    public static void testNamesAndPartialTables() throws Exception {
        WWNHGInformation w = new WWNHGInformation();
        w.ctl[0].port[0].wwn[0].wname = "ABCDEFGHIJKLMNOPQ";
        DiskArrayUtilityJNI.QV_SetWWNHGInformation(UNIT, session(), w);
        byte[] sent = Fake.record("QV_SetWWNHGInformation", 0);
        eq(cText("ABCDEFGHIJKLMNOP", 17), java.util.Arrays.copyOfRange(sent, 48, 65), "a 17-character wname sends 16");

        WWNHGInformation noCtl = new WWNHGInformation();
        noCtl.ctl = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetWWNHGInformation(UNIT, session(), noCtl), "ctl"), "null WWN ctl");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetFibreInformation(UNIT, session(), new FibreInformation(), null), "null"),
           "null second FibreInformation");
        TargetId noConfig = new TargetId();
        noConfig.target_config = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetTargetId(UNIT, 0, noConfig, 0), "null"), "null target_config");
        FibreInformation noPermission = new FibreInformation();
        noPermission.security[1].permission = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetFibreInformation(UNIT, session(), noPermission, new FibreInformation()),
                      "permission"), "a security with a null permission");
        eq(1, Fake.calls("QV_SetWWNHGInformation"), "refused tables not sent");
        eq(0, Fake.calls("QV_SetFibreInformation") + Fake.calls("QV_SetTargetId"), "refused tables not sent");
        // A null permission element is sent as zeros, as a C caller's record with that slot zero.
        FibreInformation hole = new FibreInformation();
        hole.security[0].permission[6] = null;
        DiskArrayUtilityJNI.QV_SetFibreInformation(UNIT, session(), hole, new FibreInformation());
        eq(Kit.whole(PKG + "FibreInformation", new FibreInformation()), Fake.record("QV_SetFibreInformation", 0),
           "a null permission element sent as zeros");
        eq(0, Kit.liveBuffers(), "no leak");
    }
}
