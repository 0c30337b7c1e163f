package brelmoxtest;

import static brelmoxtest.Check.*;

import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.ENCDownloadOption;
import plenvor.str.diskarray.ENCRevision;
import plenvor.str.diskarray.ENCStatusList;
import plenvor.str.diskarray.MicroFileInformation;
import plenvor.str.diskarray.MicroReplaceInformation;
import plenvor.str.diskarray.QVUnitParam;

/**
 * The microprogram and enclosure firmware natives against the real library: a small
 * delivery written by the test (never real firmware) staged and counted, a replace
 * that needs the reboot-wait procedure, and the enclosure pages of a QV700 placed from
 * their byte layouts.
 */
public final class FirmwareOnArray {
    private FirmwareOnArray() {}

    static void register(SimArray sim, int qvType) throws Exception {
        Home.fresh();
        QVUnitParam p = RegistryOnArray.param("array1", sim);
        p.qv_type = qvType;
        DiskArrayUtilityJNI.QV_UnitAdd(p);
    }

    /** n bytes of a pattern that differs with seed. */
    static byte[] pattern(int n, int seed) {
        byte[] b = new byte[n];
        int v = seed * 0x9E3779B1 + 1;
        for (int i = 0; i < n; i++) {
            v = v * 1103515245 + 12345;
            b[i] = (byte) (v >>> 16);
        }
        return b;
    }

    /** A start file: the disk's two digits, two unused bytes, a 36-byte record per listed name. */
    static byte[] startFile(String digits, String... names) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        out.writeBytes((digits + "  ").getBytes(StandardCharsets.US_ASCII));
        for (String n : names) {
            byte[] rec = new byte[36];
            byte[] t = n.getBytes(StandardCharsets.US_ASCII);
            System.arraycopy(t, 0, rec, 0, Math.min(12, t.length));
            rec[15] = 0x10;
            rec[17] = 0x01;
            out.writeBytes(rec);
        }
        return out.toByteArray();
    }

    /** PRGMAG.DAT: the revision at byte 16. */
    static byte[] prgmag(String revision) {
        byte[] b = new byte[32];
        java.util.Arrays.fill(b, 0, 16, (byte) 'M');
        byte[] t = revision.getBytes(StandardCharsets.US_ASCII);
        System.arraycopy(t, 0, b, 16, t.length);
        return b;
    }

    /**
     * A two-disk QV700 delivery: disk01 with the main program's first part, the overlay
     * index and nine overlays, disk02 the rest and the reboot-wait file.
     */
    static Path delivery(String revision) throws Exception {
        Path root = Files.createTempDirectory("brelmoxj-delivery");
        Path d1 = Files.createDirectories(root.resolve("disk01"));
        java.util.List<String> listed = new java.util.ArrayList<>(java.util.List.of("MAINPRG.DAT", "OVLIDX.DAT"));
        for (int i : new int[] {0, 1, 2, 3, 4, 5, 8, 9, 10}) {
            String name = String.format("OVLPG%02d.DAT", i);
            listed.add(name);
            Files.write(d1.resolve(name), pattern(100, 10 + i));
        }
        Files.write(d1.resolve("START70M.DAT"), startFile("01", listed.toArray(new String[0])));
        Files.write(d1.resolve("END.DAT"), "02".getBytes(StandardCharsets.US_ASCII));
        Files.write(d1.resolve("MAINPRG.DAT"), pattern(25000, 1));
        Files.write(d1.resolve("OVLIDX.DAT"), pattern(64, 2));
        Path d2 = Files.createDirectories(root.resolve("disk02"));
        Files.write(d2.resolve("START70M.DAT"), startFile("02", "MAINPRG.DAT", "PRGMAG.DAT", "FM1MAIN.DAT"));
        Files.write(d2.resolve("END.DAT"), "00".getBytes(StandardCharsets.US_ASCII));
        Files.write(d2.resolve("MAINPRG.DAT"), pattern(15000, 3));
        Files.write(d2.resolve("PRGMAG.DAT"), prgmag(revision));
        Files.write(d2.resolve("FM1MAIN.DAT"), pattern(50, 4));
        Files.write(d2.resolve("RBTMAG.DAT"), pattern(30010, 5));
        return root;
    }

    public static void testAStagedMicroprogramAsTheLibraryReportsIt() throws Exception {
        try (SimArray sim = SimArray.start("QV700")) {
            register(sim, 4);
            Path root = delivery("0713/A00");
            eq(4111, code(DiskArrayUtilityJNI::QV_GetNewMicroRevision, "none staged"), "nothing staged: 4111");
            DiskArrayUtilityJNI.QV_MicroFileConcat2("array1", null, root.resolve("disk01").toString());
            eq("0713/A00", DiskArrayUtilityJNI.QV_GetNewMicroRevision(), "the staged revision");
            MicroFileInformation m = DiskArrayUtilityJNI.QV_GetMicroFileInformation();
            eq("0713/A00", m.micro, "micro");
            eq(1, m.valid, "valid");
            eq(1, m.booting_wait, "the set has the reboot-wait file");
            // The normal set: PRGMAG.DAT and OVLIDX.DAT in one block, then the program
            // and the overlays; the reboot-wait set one block more (RBTMAG.DAT is larger).
            eq(13, DiskArrayUtilityJNI.QV_GetMicroDownloadCount("array1"), "block count");
            eq(13, DiskArrayUtilityJNI.QV_GetMicroDownloadCountEx("array1", 2), "mode bit 0 clear");
            eq(14, DiskArrayUtilityJNI.QV_GetMicroDownloadCountEx("array1", 3), "reboot-wait set");
            DiskArrayUtilityJNI.QV_CancelMicroFileConcat();
            eq(4111, code(DiskArrayUtilityJNI::QV_GetNewMicroRevision, "cancelled"), "cancelled: 4111");
        }
    }

    public static void testAReplaceThatNeedsTheRebootWaitReturnsItsRecord() throws Exception {
        // Controller 0 runs a revision without the procedure, its next one has it.
        try (SimArray sim = SimArray.start("QV600", "--revision", "0633/A", "--next-revision", "0633/F")) {
            register(sim, 3);
            MicroReplaceInformation i = DiskArrayUtilityJNI.QV_MicroReplaceEx("array1", null, 1);
            ok(i != null, "4109 gives the object");
            eq(2, i.valid, "bit 1: the reboot-wait procedure first");
            eq(0, i.ReplaceCTL, "the current controller");
            eq(0, i.WaitCancelreq, "WaitCancelreq");
            eq(258, code(() -> DiskArrayUtilityJNI.QV_MicroReplaceEx("array1", null, 2), "ctl 2"),
               "the library's refusal of controller 2 thrown");
        }
    }

    static void put(byte[] b, int at, String s) {
        byte[] t = s.getBytes(StandardCharsets.US_ASCII);
        System.arraycopy(t, 0, b, at, t.length);
    }

    /** A page 3E body of size bytes: page code, length, subpage. */
    static byte[] vendorPage(int subpage, int size) {
        byte[] b = new byte[size];
        b[0] = 0x3E;
        b[1] = (byte) ((size - 3) >> 8);
        b[2] = (byte) (size - 3);
        b[3] = (byte) subpage;
        return b;
    }

    static String revOf(ENCRevision r) {
        return r.valid_index + ":" + r.rev_main + "/" + r.rev_boot + "/" + r.rev_ectl + "/" + r.rev_rtr + "/" + r.rev_ses;
    }

    public static void testEnclosureStatusAndDownloadOptionOfAQV700() throws Exception {
        byte[] status = vendorPage(0x51, 2848);
        put(status, 2400, "MAIN70");
        put(status, 2424, "BRTR1");
        put(status, 2432, "BSES01");
        put(status, 2368, "P1");
        put(status, 2376, "PRTR1");
        put(status, 32, "U0");
        status[576] = 0x29;
        put(status, 608 + 6 * 3, "LONGM3");
        byte[] option = vendorPage(0x57, 128);
        option[8] = (byte) 0xA1;
        option[16] = 0x07;
        Path state = Files.createTempDirectory("brelmoxj-state");
        Files.write(state.resolve("page-0000-3e-51.bin"), SettingsOnArray.modeReply10(status));
        Files.write(state.resolve("page-0000-3e-57.bin"), SettingsOnArray.modeReply10(option));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            ENCStatusList l = DiskArrayUtilityJNI.QV_GetENCStatusList("array1", null);
            eq("25:MAIN70///BR.TR1/BSES01", revOf(l.download_rev.bas_rev), "bas_rev");
            eq("1:MAIN70////", revOf(l.download_rev.ext_rev), "ext_rev");
            eq(1, l.download_rev.ext_rev_plus.length, "one ext_rev_plus");
            eq("9:P1///PR.TR1/", revOf(l.download_rev.ext_rev_plus[0]), "ext_rev_plus");
            eq(0, l.validCTU, "no CTU");
            eq("1:U0////", revOf(l.unit[0].enc[0].enc_rev), "unit 0 side 0");
            eq(0x29, l.unit[0].enc[0].status, "its status");
            eq("1:LONGM3////", revOf(l.unit[3].enc[0].enc_rev), "unit 3 side 0");
            eq(30, l.unit.length, "30 units");
            eq("0:////", revOf(l.unit[29].enc[1].enc_rev), "an empty side");

            ENCDownloadOption o = DiskArrayUtilityJNI.QV_GetENCDownloadOption("array1", null);
            eq(7, o.auto_download_mode, "the page byte as held");
            o.auto_download_mode = 1;
            DiskArrayUtilityJNI.QV_SetENCDownloadOption("array1", null, o);
            eq(1, DiskArrayUtilityJNI.QV_GetENCDownloadOption("array1", null).auto_download_mode, "set and read back");
        }
    }
}
