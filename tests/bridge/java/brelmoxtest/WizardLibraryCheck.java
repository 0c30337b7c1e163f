package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.LuWZSetContents;
import plenvor.str.diskarray.NowWZParameter;
import plenvor.str.diskarray.WZTargetId;
import plenvor.str.diskarray.WizardParam;

/**
 * The setup-wizard natives through the real libraries and simulated arrays whose wizard
 * pages are placed from their byte layouts: each Java object equals, byte for byte, the
 * record a C caller gets, and the LU wizard's file the one a C caller writes.
 */
public final class WizardLibraryCheck {
    private WizardLibraryCheck() {}

    static final String PKG = "plenvor/str/diskarray/";
    static final String UNIT = "array1";

    static byte[] cRecords(String fn, int arg) {
        byte[] all = CSide.get(fn, UNIT, arg);
        eq(0, ByteBuffer.wrap(all).order(ByteOrder.LITTLE_ENDIAN).getInt(0), fn + " C result");
        return Arrays.copyOfRange(all, 4, all.length);
    }

    static void same(String cls, Object o, byte[] c, int at, int size, String what) {
        byte[] back = new byte[size];
        eq(0, CSide.read(PKG + cls, o, back), what + " reads whole");
        if (!Arrays.equals(back, Arrays.copyOfRange(c, at, at + size))) fail(what + ": Java object differs from the C record");
    }

    /**
     * Page checksum over body[start, start + count): x = 0, sum = 0 (16 bits); for each
     * big-endian word w: sum += w, x = NOT((x << 1) XOR w); the result sum XOR x, stored
     * big-endian at body[at].
     */
    static void checksum(byte[] body, int at, int start, int count) {
        int x = 0, sum = 0;
        for (int i = start; i + 1 < start + count; i += 2) {
            int w = ((body[i] & 0xFF) << 8) | (body[i + 1] & 0xFF);
            sum = (sum + w) & 0xFFFF;
            x = ~((x << 1) ^ w) & 0xFFFF;
        }
        int r = sum ^ x;
        body[at] = (byte) (r >> 8);
        body[at + 1] = (byte) r;
    }

    /** A wizard page body: page code, length (size - 4), subpage, byte 7 with the checksum bit. */
    static byte[] wizardPage(int subpage, int size) {
        byte[] b = new byte[size];
        b[0] = 0x3E;
        b[1] = (byte) ((size - 4) >> 8);
        b[2] = (byte) (size - 4);
        b[3] = (byte) subpage;
        b[7] = 0x20;
        return b;
    }

    /**
     * The wizard pages of a RE500 (qvType 2) or QV600 (3): the common page 03 and its
     * export copy 09, the controller pages 04, 05 and copies 0A, 0B (on a RE500 also the
     * 128-LU forms 29, 2A, 2C, 2D); controller c's LAN address 10.0.0.(c + 1), 10.0.1.(c + 1)
     * on the copies.
     */
    static Path wizardState(int qvType, Object[]... extra) throws Exception {
        boolean qv600 = qvType == 3;
        Path dir = Files.createTempDirectory("brelmoxj-state");
        for (int sub : new int[] {0x03, 0x09}) {
            byte[] b = wizardPage(sub, 528);
            checksum(b, 520, 8, 512);
            write(dir, sub, b);
        }
        int size = qv600 ? 544 : 4548, sumAt = qv600 ? 528 : 4544, lan = qv600 ? 88 : 2152;
        int[][] ctls = {{0x04, 0, 1}, {0x05, 0, 2}, {0x0A, 1, 1}, {0x0B, 1, 2}, {0x29, 0, 1}, {0x2A, 0, 2}, {0x2C, 1, 1},
                        {0x2D, 1, 2}};
        for (int[] c : ctls) {
            if (qv600 && c[0] > 0x0B) continue;
            byte[] b = wizardPage(c[0], size);
            b[lan] = 10;
            b[lan + 2] = (byte) c[1];
            b[lan + 3] = (byte) c[2];
            checksum(b, sumAt, 8, sumAt - 8);
            write(dir, c[0], b);
        }
        for (Object[] e : extra) write(dir, (Integer) e[0], (byte[]) e[1]);
        return dir;
    }

    static void write(Path dir, int subpage, byte[] body) throws Exception {
        Files.write(dir.resolve(String.format("page-0000-3e-%02x.bin", subpage)), SettingsOnArray.modeReply10(body));
    }

    static void removeAll(Path dir) throws Exception {
        try (var files = Files.list(dir)) {
            files.forEach(f -> f.toFile().delete());
        }
        Files.delete(dir);
    }

    /** Page 3E/18 of a RE500 (86 bytes): the controller name "CTLNAME", name mode 3, option bytes of both ports. */
    static byte[] currentPage() {
        byte[] b = new byte[86];
        b[0] = 0x3E;
        b[2] = 86 - 3;
        b[3] = 0x18;
        b[8] = (byte) 0x88;
        b[40] = 0x48;
        b[75] = 3;
        byte[] name = "CTLNAME".getBytes(StandardCharsets.US_ASCII);
        System.arraycopy(name, 0, b, 76, name.length);
        b[84] = 'X';
        b[85] = 'Y';
        return b;
    }

    public static void testRE500WizardParametersAndCurrentSettings() throws Exception {
        Path dir = wizardState(2, new Object[] {0x18, currentPage()});
        try (SimArray sim = SimArray.start("RE500", "--revision", "055K/A", "--state", dir.toString())) {
            CSide.home(sim.home.toString());
            eq(0, CSide.addUnit(UNIT, 2, sim.addr0, sim.addr1), "RE500 registered");
            WizardParam p = DiskArrayUtilityJNI.QV_GetWizardParam(UNIT, "055K/A", 0);
            byte[] c = cRecords("QV_GetWizardParam/RE500", 0);
            same("WizardParam", p, c, 0, 17164, "RE500 wizard parameters");
            eq("10.0.0.1", p.lan_conf[0].ip_address, "controller 0's address");
            eq("10.0.0.2", p.lan_conf[1].ip_address, "controller 1's address");
            eq(1, p.dual_conf.id_taking_over, "id_taking_over reads 1");
            DiskArrayUtilityJNI.QV_TestWizardParam(UNIT, p, "055K/A", 0);
            WizardParam after = DiskArrayUtilityJNI.QV_GetWizardParam(UNIT, "055K/A", 0);
            same("WizardParam", after, c, 0, 17164, "the array unchanged by the test");

            NowWZParameter now = DiskArrayUtilityJNI.QV_GetNowWZParam(UNIT, 1);
            same("NowWZParameter", now, cRecords("QV_GetNowWZParam", 1), 0, 48, "current settings");
            eq("CTLNAME", now.ctrl_id.id_front, "controller name");
            eq(3, now.ctrl_id.ctrl_name_mode, "name mode");

            // A target-ID file written here, imported by both callers.
            String file = "Information file for Target ID configuration\nS-TID,M-LUN : NO\nM-TID,M-LUN : YES\n"
                          + "Data\nNo Port TID H-LUN LUN\n0a -- 1 2\n";
            Path tid = sim.home.resolve("tid.txt");
            Files.write(tid, file.getBytes(StandardCharsets.US_ASCII));
            WZTargetId[] t = DiskArrayUtilityJNI.QV_WZTargetIdImport(UNIT, tid.toString(), "0553/A", 0);
            byte[] ct = cRecords("QV_WZTargetIdImport", 0);
            eq(2, t.length, "two tables");
            same("WZTargetId", t[0], ct, 0, 8268, "controller 0's table");
            same("WZTargetId", t[1], ct, 8268, 8268, "controller 1's table");
            eq(260, code(() -> DiskArrayUtilityJNI.QV_WZTargetIdImport(UNIT, tid + ".none", "0553/A", 0), "none"),
               "a file that cannot be opened: 260");
        } finally {
            removeAll(dir);
        }
    }

    public static void testQV600WizardParameters() throws Exception {
        Path dir = wizardState(3);
        try (SimArray sim = SimArray.start("QV600", "--revision", "0677/A", "--state", dir.toString())) {
            CSide.home(sim.home.toString());
            eq(0, CSide.addUnit(UNIT, 3, sim.addr0, sim.addr1), "QV600 registered");
            WizardParam p = DiskArrayUtilityJNI.QV_GetWizardParam(UNIT, "0677/A", 0);
            same("WizardParam", p, cRecords("QV_GetWizardParam/QV600", 0), 0, 17164, "QV600 wizard parameters");
            eq("10.0.0.2", p.lan_conf[1].ip_address, "controller 1's address");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetNowWZParam(UNIT, 0), "now"), "current settings: RE500 only");
        } finally {
            removeAll(dir);
        }
    }

    /** A page body of size bytes: page code, length (size - 3), and for a page 3E the subpage. */
    static byte[] pageBody(int page, int subpage, int size) {
        byte[] b = new byte[size];
        b[0] = (byte) page;
        b[1] = (byte) ((size - 3) >> 8);
        b[2] = (byte) (size - 3);
        if (page == 0x3E) b[3] = (byte) subpage;
        return b;
    }

    /**
     * The pages of a QV700S's RAID-group and LU list: page 3A (1,236 bytes) with group 0
     * (RAID 5, 2 x 1 on drives 0/0 and 0/1), the LU page 3E/16 with no LU, and empty
     * pool (3E/3D) and pair (3E/89) pages, and the drive pages.
     */
    static Path listState() throws Exception {
        Path dir = Files.createTempDirectory("brelmoxj-state");
        byte[] groups = pageBody(0x3A, 0, 1236);
        byte[] g0 = {1, 5, 0, 0, 2, 1, 0, 0};
        System.arraycopy(g0, 0, groups, 16, g0.length);
        groups[16 + 19] = 0x40; // free capacity 0x00400000
        groups[816] = 0;
        groups[817] = 1;
        groups[820] = (byte) 0xFF;
        groups[821] = (byte) 0xFF;
        Files.write(dir.resolve("page-0000-3a-00.bin"), SettingsOnArray.modeReply10(groups));
        byte[] lus = pageBody(0x3E, 0x16, 16400);
        for (int at = 16 + 3; at < lus.length; at += 32) lus[at] = 0x01;
        write(dir, 0x16, lus);
        write(dir, 0x3D, pageBody(0x3E, 0x3D, 1072));
        write(dir, 0x89, pageBody(0x3E, 0x89, 196617));
        // The drive pages: page 30 (480 bytes, spare mode 1 with 5 spares), no spare in
        // use (3E/12), the drive table 3E/08 (entry i: HDU i % 15, unit i / 15).
        byte[] drives30 = pageBody(0x30, 0, 480);
        drives30[12] = 0x25;
        Files.write(dir.resolve("page-0000-30-00.bin"), SettingsOnArray.modeReply10(drives30));
        write(dir, 0x12, pageBody(0x3E, 0x12, 256));
        byte[] table = pageBody(0x3E, 0x08, 21616);
        for (int i = 0; 8 + 48 * i + 48 <= table.length; i++) {
            table[8 + 48 * i] = (byte) (i % 15);
            table[9 + 48 * i] = (byte) (i / 15);
        }
        write(dir, 0x08, table);
        return dir;
    }

    public static void testLuWizardFileEqualsTheOneACCallerWrites() throws Exception {
        Path dir = listState();
        try (SimArray sim = SimArray.start("QV700S", "--function-flags", "0002", "--state", dir.toString())) {
            CSide.home(sim.home.toString());
            eq(0, CSide.addUnit(UNIT, 4, sim.addr0, sim.addr1), "QV700 registered");
            String text = "RAID group 0 created.\nLU 0 created.\n";
            Path cFile = sim.home.resolve("luwz-c.txt");
            Path javaFile = sim.home.resolve("luwz-java.txt");
            int rc = CSide.luWizardOutput(UNIT, cFile.toString(), text);
            LuWZSetContents contents = new LuWZSetContents();
            contents.setcontens = text;
            int javaRc = NativeTable.codeOf(() -> DiskArrayUtilityJNI.QV_LuWizardOutput(UNIT, null, javaFile.toString(), contents));
            eq(rc, javaRc, "the same result as the C call");
            eq(0, rc, "written");
            eq(AsC.withoutDate(Files.readString(cFile)), AsC.withoutDate(Files.readString(javaFile)), "the same file");
            ok(Files.readString(javaFile).startsWith(text), "the text first");
            ok(Files.readString(javaFile).contains("---- RAID Configuration Information ----"), "then the array's list");
        } finally {
            removeAll(dir);
        }
    }
}
