package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import plenvor.str.diskarray.DiscoverEntry;
import plenvor.str.diskarray.DiscoverUnit;
import plenvor.str.diskarray.DiskArrayException;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.QVSessionInfo;
import plenvor.str.diskarray.QVUnitParam;

/** The registry, discovery, password and home-file natives against the real library and a simulated QV700. */
public final class RegistryOnArray {
    private RegistryOnArray() {}

    static QVUnitParam param(String name, SimArray sim) {
        QVUnitParam p = new QVUnitParam();
        p.unit_name = name;
        p.connect_type = 17;
        p.qv_type = 4;
        p.device_type = 255;
        p.unit_conf = 1;
        p.alert = 1;
        p.ctl0 = sim.addr0;
        p.ctl1 = sim.addr1;
        return p;
    }

    public static void testRegistryRoundTrip() throws Exception {
        Home.fresh();
        try (SimArray sim = SimArray.start("QV700")) {
            DiskArrayUtilityJNI.QV_UnitAdd(param("array1", sim));
            QVUnitParam got = DiskArrayUtilityJNI.QV_GetUnitParam("array1");
            eq("array1", got.unit_name, "unit_name");
            eq(sim.addr0, got.ctl0, "ctl0");
            eq(sim.addr1, got.ctl1, "ctl1");
            eq(17, got.connect_type, "connect_type");
            Object[] table = DiskArrayUtilityJNI.QV_GetUnitParamTable(3);
            eq(3, table.length, "three records");
            eq("array1", ((QVUnitParam) table[0]).unit_name, "first registered");
            eq("", ((QVUnitParam) table[1]).unit_name, "then empty");
            eq(0, ((QVUnitParam) table[2]).connect_type, "zero connect_type");
            eq(3, code(() -> DiskArrayUtilityJNI.QV_UnitAdd(param("array1", sim)), "again"), "name registered: 3");

            QVUnitParam changed = param("array1", sim);
            changed.group_name = "grp";
            DiskArrayUtilityJNI.QV_UnitChange("array1", changed);
            eq("grp", DiskArrayUtilityJNI.QV_GetUnitParam("array1").group_name, "changed group");

            DiscoverEntry e = new DiscoverEntry();
            e.connect_type = 17;
            e.ip_dev = sim.addr0;
            DiscoverUnit d = DiskArrayUtilityJNI.QV_DiscoverUnitInformation(e);
            eq(4, d.qv_type, "discovered QV700");
            eq(1, d.unit_conf, "dual");

            try {
                DiskArrayUtilityJNI.QV_KeepSession("array1", new QVSessionInfo());
            } catch (DiskArrayException x) {
                ok(x.code != 2817 && x.code != 258, "keep-session code from the library: " + x.code);
            }
            ok(DiskArrayUtilityJNI.QV_GetLoginUser("array1", 0) == null, "nobody holds the login");

            DiskArrayUtilityJNI.QV_UnitDelete("array1");
            eq(0, DiskArrayUtilityJNI.QV_GetUnitCount(), "registry empty");
        }
    }

    public static void testPasswordAndHomeFiles() throws Exception {
        Path home = Home.fresh();
        DiskArrayUtilityJNI.QV_PasswdChange("Secret99");
        eq(0, DiskArrayUtilityJNI.QV_PasswdCheck("Secret99"), "right password");
        eq(-1, DiskArrayUtilityJNI.QV_PasswdCheck("wrong"), "wrong password");

        Files.write(home.resolve("notes"), "hello\nworld\n".getBytes(StandardCharsets.US_ASCII));
        eq("hello\nworld\n", DiskArrayUtilityJNI.QV_GetFileText("notes"), "file text");
        eq("hello", DiskArrayUtilityJNI.QV_GetFileLine("notes", 40), "first line");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetFileText("../x"), "../x"), "../x: 258");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetFileLine("../x", 10), "../x line"), "../x line: 258");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ModifyInfo("QV700", 0), "0"), "length 0: 258");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ModifyInfo("QV700", 257), "257"), "length 257: 258");
        eq(1, DiskArrayUtilityJNI.QV_ExistFile(home.resolve("notes").toString()), "file exists");
    }

    public static void testNumbersAndRevision() throws Exception {
        int[][] cases = {{1, 0, 2097152, 1, 1024, 0}, {0, 0, 3145728, 2, 1, 5}, {0, 0, 1048576, 1, 512, 0}};
        for (int[] c : cases) {
            int[] r = DiskArrayUtilityJNI.QV_BlockToByte(c[0], c[1], c[2]);
            ok(Arrays.equals(new int[] {c[3], c[4], c[5]}, r), "BlockToByte " + Arrays.toString(c) + " -> " + Arrays.toString(r));
        }
        String[] rev = DiskArrayUtilityJNI.QV_APIRevision();
        eq(3, rev.length, "three texts");
        eq("7.00", rev[0], "API revision");
        eq("20061213.00", rev[1], "internal revision");
        ok(rev[2] != null && !rev[2].isEmpty(), "notice");
    }

    /** Hex text of bytes, for arraysim --fault. */
    static String hex(byte[] b) {
        StringBuilder sb = new StringBuilder();
        for (byte x : b) sb.append(String.format("%02X", x & 0xFF));
        return sb.toString();
    }

    /**
     * The sense of a refused request while another user holds the login: 0B/95/31 with
     * the holder's address at 32 and its scrambled name at 36 ("operator").
     */
    static byte[] senseOfHolder() {
        byte[] s = new byte[64];
        s[0] = 0x70;
        s[2] = 0x0B;
        s[7] = 56;
        s[12] = (byte) 0x95;
        s[13] = 0x31;
        byte[] ip = {(byte) 0xC0, (byte) 0xA8, 0x01, 0x14};
        System.arraycopy(ip, 0, s, 32, 4);
        int[] id = {0xCB, 0xFB, 0x20, 0x5C, 0x7A, 0xBC, 0xE6, 0x19, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        for (int i = 0; i < id.length; i++) s[36 + i] = (byte) id[i];
        return s;
    }

    /** Controller 0 answers its next unit-condition read with the holder's sense: {address, name}, then nobody. */
    public static void testAnotherUserHoldsTheLogin() throws Exception {
        Home.fresh();
        try (SimArray sim = SimArray.start("QV700", "--fault", "0,33,-,1,1," + hex(senseOfHolder()))) {
            DiskArrayUtilityJNI.QV_UnitAdd(param("array1", sim));
            String[] holder = DiskArrayUtilityJNI.QV_GetLoginUser("array1", 0);
            ok(holder != null, "someone holds the login");
            eq(new String[] {"192.168.1.20", "operator"}, holder, "{address, name} of the holder");
            ok(DiskArrayUtilityJNI.QV_GetLoginUser("array1", 0) == null, "then nobody");
        }
    }
}
