package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.NASOSStatusList;
import plenvor.str.diskarray.NASSystemLUAll;
import plenvor.str.diskarray.NASUserLU;
import plenvor.str.diskarray.NASUserLUAll;
import plenvor.str.diskarray.NNCBiosRevision;
import plenvor.str.diskarray.NNCLANInformation;
import plenvor.str.diskarray.NNCLANInformationDetail;
import plenvor.str.diskarray.NNCUpgradeStatusList;

/**
 * The NAS natives through the real libraries and a simulated QV700H with NAS ports on
 * NNC positions 0, 1 and 3, its pages placed from their byte tables: each Java object
 * equals, byte for byte, the record a C caller gets, and holds what the array reported.
 */
public final class NasLibraryCheck {
    private NasLibraryCheck() {}

    static final String PKG = "plenvor/str/diskarray/";
    static final String UNIT = "array1";
    static final int QV_TYPE_QV700 = 4;

    static byte[] cRecord(String fn) {
        byte[] all = CSide.get(fn, UNIT, 0);
        eq(0, ByteBuffer.wrap(all).order(ByteOrder.LITTLE_ENDIAN).getInt(0), fn + " C result");
        return Arrays.copyOfRange(all, 4, all.length);
    }

    static void same(String cls, Object o, byte[] c, String what) {
        byte[] back = new byte[c.length];
        eq(0, CSide.read(PKG + cls, o, back), what + " reads whole");
        if (!Arrays.equals(back, c)) fail(what + ": Java object differs from the C record");
    }

    /** A page 3E body of size bytes: page code, length, subpage. */
    static byte[] vendorBody(int subpage, int size) {
        byte[] b = new byte[size];
        b[0] = 0x3E;
        b[1] = (byte) ((size - 3) >> 8);
        b[2] = (byte) (size - 3);
        b[3] = (byte) subpage;
        return b;
    }

    static void be16(byte[] b, int at, int v) {
        b[at] = (byte) (v >> 8);
        b[at + 1] = (byte) v;
    }

    static void be32(byte[] b, int at, int v) {
        ByteBuffer.wrap(b).putInt(at, v);
    }

    /**
     * Page 3E/B1: valid byte 0xF0; NNC n in force 10.0.n.1/255.255.255.0, MTU 1500 + n,
     * negotiation n + 1, status 0x10 + n; to apply 192.168.n.9/255.255.0.0, MTU 9000 + n,
     * negotiation 5.
     */
    static byte[] lanPage() {
        byte[] b = vendorBody(0xB1, 464);
        b[8] = (byte) 0xF0;
        for (int n = 0; n < 4; n++) {
            int cur = 16 + 80 * n, set = 56 + 80 * n;
            b[cur] = 10; b[cur + 1] = 0; b[cur + 2] = (byte) n; b[cur + 3] = 1;
            b[cur + 16] = (byte) 0xFF; b[cur + 17] = (byte) 0xFF; b[cur + 18] = (byte) 0xFF;
            be16(b, cur + 32, 1500 + n);
            b[cur + 36] = (byte) (n + 1);
            b[cur + 37] = (byte) (0x10 + n);
            b[set] = (byte) 192; b[set + 1] = (byte) 168; b[set + 2] = (byte) n; b[set + 3] = 9;
            b[set + 16] = (byte) 0xFF; b[set + 17] = (byte) 0xFF;
            be16(b, set + 32, 9000 + n);
            b[set + 36] = 5;
        }
        return b;
    }

    /** Page 3E/74: system and user slots of NNCs 0 and 1 (slot i of table g of NNC n at 32 + 1024 n + 512 g + 2 i), minimum sizes at 4160. */
    static byte[] luPage() {
        byte[] b = vendorBody(0x74, 8192);
        int[][] slots = {
            {0, 0, 0, 0x10}, {0, 0, 1, 0x11}, {0, 0, 15, 0x12}, {0, 0, 31, 0x13}, {0, 0, 5, 0x14}, {0, 0, 7, 0x15},
            {0, 0, 6, 0x16}, {0, 0, 8, 0x17}, {0, 0, 9, 0x18}, {0, 0, 10, 0xFFFF}, {1, 0, 0, 0x100}, {1, 0, 16, 0x101},
            {1, 0, 32, 0x102}, {1, 0, 6, 0x103}, {1, 0, 7, 0x104}, {0, 1, 0, 0x20}, {0, 1, 255, 0x21}, {1, 1, 3, 0x30},
        };
        for (int[] s : slots) be16(b, 32 + 1024 * s[0] + 512 * s[1] + 2 * s[2], s[3]);
        for (int k : new int[] {0, 1, 5, 6, 7, 8, 9, 10, 15, 16, 31, 32}) be32(b, 4160 + 4 * k, 0x1000 + k);
        return b;
    }

    /** Page 3E/A3: OS status 2 (cluster byte 1), 3, -, 0x12345678 of NNCs 0, 1, 3. */
    static byte[] statusPage() {
        byte[] b = vendorBody(0xA3, 1536);
        be32(b, 52, 2);
        be32(b, 328 + 52, 3);
        be32(b, 656 + 52, 2);
        be32(b, 984 + 52, 0x12345678);
        b[1348] = 1;
        b[1396] = 7;
        b[1444] = 9;
        return b;
    }

    /** Page 3E/C4: the upgrade state bytes 01 FF 00 02. */
    static byte[] backupPage() {
        byte[] b = vendorBody(0xC4, 8192);
        b[8] = 7;
        b[16] = 0x0F;
        b[20] = 1; b[21] = (byte) 0xFF; b[22] = 0; b[23] = 2;
        return b;
    }

    static Path state() throws Exception {
        Path dir = Files.createTempDirectory("brelmoxj-state");
        Object[][] pages = {{0xB1, lanPage()}, {0x74, luPage()}, {0xA3, statusPage()}, {0xC4, backupPage()}};
        for (Object[] p : pages)
            Files.write(dir.resolve(String.format("page-0000-3e-%02x.bin", (Integer) p[0])),
                        SettingsOnArray.modeReply10((byte[]) p[1]));
        return dir;
    }

    public static void testNasNodesOfAQV700H() throws Exception {
        Path dir = state();
        try (SimArray sim = SimArray.start("QV700H", "--port-kinds", "2121,1121", "--state", dir.toString())) {
            CSide.home(sim.home.toString());
            eq(0, CSide.addUnit(UNIT, QV_TYPE_QV700, sim.addr0, sim.addr1), "QV700H registered");

            NNCLANInformation lan = DiskArrayUtilityJNI.QV_GetNNCLANInformation(UNIT, null);
            same("NNCLANInformation", lan, cRecord("QV_GetNNCLANInformation"), "LAN settings");
            eq(new int[] {1, 1, 0, 1}, lan.nnclaninfo_valid, "NNCs with a NAS port");
            eq("10.0.3.1", lan.current_info[3].ip_address, "NNC 3 in force");
            eq("255.255.0.0", lan.set_info[1].subnet, "NNC 1 to apply");
            eq(9000, lan.set_info[0].mtu, "NNC 0 MTU to apply");
            eq(0x11, lan.current_info[1].set_status, "NNC 1 status");
            eq("", lan.current_info[2].ip_address, "NNC 2 without a port");

            NASSystemLUAll system = DiskArrayUtilityJNI.QV_GetNASSystemLU(UNIT, null);
            same("NASSystemLUAll", system, cRecord("QV_GetNASSystemLU"), "system LUs");
            eq(4, system.systemlu.length, "four NNCs");
            NASUserLUAll user = DiskArrayUtilityJNI.QV_GetNASUserLU(UNIT, null);
            same("NASUserLUAll", user, cRecord("QV_GetNASUserLU"), "user LUs");
            NASOSStatusList os = DiskArrayUtilityJNI.QV_GetNASOSStatusList(UNIT, null);
            same("NASOSStatusList", os, cRecord("QV_GetNASOSStatusList"), "OS status");
            eq(new int[] {1, 1, 0, 1}, os.mount, "mounted NNCs");
            eq(0x01000002, os.nnc[0].nasosstatus, "status 2 with the cluster byte");
            eq(0x12345678, os.nnc[3].nasosstatus, "NNC 3");
            NNCUpgradeStatusList up = DiskArrayUtilityJNI.QV_GetNNCUpgradeStatusList(UNIT, null);
            same("NNCUpgradeStatusList", up, cRecord("QV_GetNNCUpgradeStatusList"), "upgrade state");
            int[] want = {1, -1, 0, 2};
            for (int n = 0; n < 4; n++) eq(want[n], up.nnc_status[n].nncUpgradeStatus, "NNC " + n + " upgrade state");

            // Writes read back.
            NNCLANInformation request = new NNCLANInformation();
            request.set_valid = 1;
            NNCLANInformationDetail d = request.set_info[0];
            d.ip_address = "172.16.0.10";
            d.subnet = "255.255.255.0";
            d.mtu = 1500;
            d.negotiation = 1;
            DiskArrayUtilityJNI.QV_SetNNCLANInformation(UNIT, null, request);
            NNCLANInformation after = DiskArrayUtilityJNI.QV_GetNNCLANInformation(UNIT, null);
            eq("172.16.0.10", after.set_info[0].ip_address, "set and read back");
            eq(1500, after.set_info[0].mtu, "MTU read back");
            eq("192.168.1.9", after.set_info[1].ip_address, "NNC 1 unchanged");

            NASUserLU lus = new NASUserLU();
            Arrays.fill(lus.lu, -1);
            lus.lu[0] = 40;
            lus.lu[1] = 41;
            lus.lu[255] = 42;
            DiskArrayUtilityJNI.QV_SetNASUserLU(UNIT, null, 0, lus);
            NASUserLUAll userAfter = DiskArrayUtilityJNI.QV_GetNASUserLU(UNIT, null);
            same("NASUserLUAll", userAfter, cRecord("QV_GetNASUserLU"), "user LUs after the write");
            eq(40, userAfter.userlu[0].lu[0], "user LU 0 read back");
            eq(42, userAfter.userlu[0].lu[255], "user LU 255 read back");
            eq(-1, userAfter.userlu[0].lu[2], "an empty slot");

            // A staged BIOS set (written by the test, never real firmware).
            Path root = Files.createTempDirectory("brelmoxj-nncbios");
            Path bios = Files.createDirectories(root.resolve("NAS_BIOS"));
            Files.write(bios.resolve("nas_bios.inf"),
                        "bios_fname=b.bin\ndizo6_fname=d.bin\n".getBytes(StandardCharsets.US_ASCII));
            byte[] image = new byte[65536 + 8 + 200000];
            Arrays.fill(image, (byte) 'x');
            System.arraycopy("REV00001".getBytes(StandardCharsets.US_ASCII), 0, image, 65536, 8);
            Files.write(bios.resolve("b.bin"), image);
            Files.write(bios.resolve("d.bin"), "D".getBytes(StandardCharsets.US_ASCII));
            DiskArrayUtilityJNI.QV_NNCBiosFileConcat(UNIT, null, root.toString());
            NNCBiosRevision rev = DiskArrayUtilityJNI.QV_GetLocalNNCBiosRevision();
            same("NNCBiosRevision", rev, cRecord("QV_GetLocalNNCBiosRevision"), "staged revision");
            eq("REV00001", rev.nncbiosrevision, "the staged BIOS revision");
            eq(4, DiskArrayUtilityJNI.QV_GetNNCBiosDownloadCount(), "three BIOS blocks and the dizo6 file");
            DiskArrayUtilityJNI.QV_CancelNNCBiosFileConcat();
            eq(4185, code(DiskArrayUtilityJNI::QV_GetNNCBiosDownloadCount, "cancelled"), "nothing staged: the library's 4185");
        } catch (plenvor.str.diskarray.DiskArrayException e) {
            fail("library code " + e.code);
        } finally {
            try (var files = Files.list(dir)) {
                files.forEach(f -> f.toFile().delete());
            }
            Files.delete(dir);
        }
    }
}
