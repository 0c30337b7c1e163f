package brelmoxtest;

import static brelmoxtest.AsC.UNIT;
import static brelmoxtest.Check.*;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import plenvor.str.diskarray.DiskArrayUtilityJNI;

/**
 * Configuration files and the parts list through the real libraries: a file written
 * from Java equals, byte for byte, the one the same C call writes; a file read back
 * from Java (lists the calls wrote, files the test writes) gives the records a C
 * caller gets from it; the parts list equals the record a C caller gets.
 */
public final class ConfigFilesLibraryCheck {
    private ConfigFilesLibraryCheck() {}

    interface JavaFile {
        void write(String path) throws Exception;
    }

    static void sameFile(Path dir, String fn, JavaFile java) throws Exception {
        Path fromJava = dir.resolve(fn + ".java.txt");
        Path fromC = dir.resolve(fn + ".c.txt");
        java.write(fromJava.toString());
        eq(0, CSide.file(fn, UNIT, fromC.toString()), fn + " from C");
        byte[] j = Files.readAllBytes(fromJava);
        ok(j.length > 0, fn + ": a file written");
        // Byte for byte but the date stamp: the two writes may fall in different seconds.
        eq(AsC.withoutDate(new String(Files.readAllBytes(fromC), StandardCharsets.ISO_8859_1)), AsC.withoutDate(new String(j, StandardCharsets.ISO_8859_1)),
           fn + ": the file from Java equals the file from C");
    }

    /** Adds the QV700 drive, pool and pair pages a RAID-group/LU list read asks for (32-bit lengths). */
    static StateFiles listPages(StateFiles pages) throws Exception {
        UnitStatusLibraryCheck.drivePages(pages, true);
        return pages.page(0x3E, 0x3D, StateFiles.vendorBody(0x3D, 1072)).page(0x3E, 0x89, StateFiles.vendorBody(0x89, 196617));
    }

    /** A QV700S with the list pages besides the pages given; drives 1-4 and 1-5 identified too, drive unit 1 of type 1 (FC: page 33 byte 277). */
    static SimArray start(StateFiles pages) throws Exception {
        listPages(pages);
        pages.page(0x3E, 0x08, UnitStatusLibraryCheck.driveIds(true, 0, 1, 2, 3, 15 + 4, 15 + 5));
        return AsC.start("QV700S", AsC.QV700,
                         new String[] {"--state", pages.dir.toString(), "--parts", "--function-flags", "6", "--page33", "277,01"}, null);
    }

    /**
     * The volume check's QV700S groups and LUs made one array a list can be read back
     * into (the reader checks every group against the drives it names): group 3's type
     * byte 0 (FC; its byte 2 is no type the page defines, which the list writes "--" and
     * the reader refuses), its drives 1-4 and 1-5 identified (start() names them), LU 2
     * in group 0 and LU 3 in group 3 (the volume check's LUs name group 2, which is not
     * defined), both with stripe size 64 (+22).
     */
    static byte[] listGroups() {
        byte[] b = VolumesLibraryCheck.qv700Groups();
        b[16 + 3 * 32 + 7] = 0;
        return b;
    }

    static byte[] listLus() {
        byte[] b = VolumesLibraryCheck.qv700Lus();
        b[16 + 2 * 32 + 4] = 0;
        b[16 + 3 * 32 + 4] = 3;
        StateFiles.be(b, 16 + 2 * 32 + 22, 64, 2);
        StateFiles.be(b, 16 + 3 * 32 + 22, 64, 2);
        return b;
    }

    public static void testQV700SFilesAndPartsList() throws Exception {
        try (StateFiles pages = new StateFiles()
                     .page(0x3A, 0, listGroups())
                     .page(0x3E, 0x66, VolumesLibraryCheck.qv700Areas())
                     .page(0x3E, 0x16, listLus());
             SimArray sim = start(pages)) {
            Path dir = Files.createTempDirectory("brelmoxj-files");
            try {
                sameFile(dir, "QV_RaidLuExport", p -> DiskArrayUtilityJNI.QV_RaidLuExport(UNIT, null, p));
                // The list from Java read back from Java and from C (the C side reads "rglist.txt").
                Path list = sim.home.resolve("rglist.txt");
                Files.copy(dir.resolve("QV_RaidLuExport.java.txt"), list);
                plenvor.str.diskarray.RaidLUInformation info = DiskArrayUtilityJNI.QV_RaidLuImportEx(UNIT, null, list.toString());
                AsC.same("QV_RaidLuImportEx", UNIT, 0, "RaidLUInformation", info);
                eq(2, info.rgparam.rg_count, "two groups read back");
                eq(3, info.rgparam.rg[1].rgnum, "group 3 second");
                eq(3, info.luparam[1].rgNumber, "LU 3 in group 3");
                eq(30, info.spareinfo.length, "every spare slot");
            } finally {
                try (var files = Files.list(dir)) {
                    files.forEach(f -> f.toFile().delete());
                }
                Files.delete(dir);
            }
            AsC.sameFields("QV_GetPartsList", UNIT, 0, "PartsList", DiskArrayUtilityJNI.QV_GetPartsList(UNIT));
            ok(sim.running(), "the array still serves");
        }
    }

    /** The files of dir removed, then dir. */
    static void removeDir(Path dir) throws Exception {
        try (var files = Files.list(dir)) {
            files.forEach(f -> f.toFile().delete());
        }
        Files.delete(dir);
    }

    /** An IPv4 address's bytes at b[at]. */
    static void ip(byte[] b, int at, int a, int c, int d, int e) {
        StateFiles.put(b, at, a, c, d, e);
    }

    /**
     * A QV700 (32-bit lengths) with the host pages of the host check and: the port LU
     * mapping 3E/95 (131,088 bytes, mode at 14, the group count at 8, H-LUN h of group g
     * at 16 + 512 g + 2 h; none but H-LUN 0 of group 1 to LU 5), the mapping 3E/80
     * (262,160, none), no guarded LU (3E/52), no WWN (3E/83) nor iSCSI port (3E/8D,
     * 3E/91); user LAN 3E/75 (controller 0 at 16: address, mask, gateway, then
     * controller 1; link modes at 40; the change mode at 100), maintenance LAN 3E/71,
     * the LAN import form 3E/76, the TCP ports 3E/77, page 3B (address at 200, MAC at
     * 212); one piece of audit log 3E/B3 (length at 16, last flag at 21, data at 32:
     * "ab", NUL, "c", LF, NUL, "de", LF, NUL).
     */
    static StateFiles qv700FilePages() throws Exception {
        StateFiles pages = HostLibraryCheck.qv700Pages();
        byte[] portMapping = StateFiles.vendorBody(0x95, 131088);
        java.util.Arrays.fill(portMapping, 16, portMapping.length, (byte) 0xFF);
        StateFiles.put(portMapping, 8, 0, 0xFF);
        StateFiles.put(portMapping, 14, 1);
        StateFiles.put(portMapping, 16 + 512, 0, 5);
        byte[] mapping = StateFiles.vendorBody(0x80, 262160);
        java.util.Arrays.fill(mapping, 16, mapping.length, (byte) 0xFF);
        StateFiles.put(mapping, 14, 1);
        byte[] user = StateFiles.vendorBody(0x75, 256);
        ip(user, 16, 192, 168, 1, 10);
        ip(user, 20, 255, 255, 255, 0);
        ip(user, 24, 192, 168, 1, 1);
        ip(user, 28, 192, 168, 1, 11);
        ip(user, 32, 255, 255, 255, 0);
        ip(user, 36, 192, 168, 1, 1);
        StateFiles.put(user, 40, 0x80, 0xC0);
        StateFiles.put(user, 96, 1, 2);
        StateFiles.put(user, 100, 1, 3);
        byte[] mainte = StateFiles.vendorBody(0x71, 256);
        ip(mainte, 16, 10, 0, 0, 16);
        ip(mainte, 20, 10, 0, 0, 17);
        ip(mainte, 64, 10, 0, 0, 16);
        byte[] lanImport = StateFiles.vendorBody(0x76, 256);
        System.arraycopy(user, 16, lanImport, 16, 24);
        StateFiles.put(lanImport, 40, 0x80, 0xC0);
        System.arraycopy(mainte, 16, lanImport, 44, 8);
        byte[] tcp = StateFiles.vendorBody(0x77, 1312);
        StateFiles.put(tcp, 16, 0xC0);
        byte[] p3B = new byte[240];
        p3B[0] = 0x3B;
        p3B[1] = (byte) 238;
        ip(p3B, 200, 192, 168, 1, 10);
        ip(p3B, 204, 255, 255, 255, 0);
        ip(p3B, 208, 192, 168, 1, 1);
        StateFiles.put(p3B, 212, 0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC);
        byte[] audit = StateFiles.vendorBody(0xB3, 262176);
        StateFiles.be(audit, 4, audit.length - 8, 4);
        StateFiles.be(audit, 16, 10, 4);
        StateFiles.put(audit, 21, 1);
        StateFiles.put(audit, 32, 'a', 'b', 0, 'c', '\n', 0, 'd', 'e', '\n', 0);
        return pages.page(0x3E, 0x95, portMapping).page(0x3E, 0x80, mapping).page(0x3E, 0x52, StateFiles.vendorBody(0x52, 264))
                .page(0x3E, 0x83, StateFiles.vendorBody(0x83, 43424)).page(0x3E, 0x8D, StateFiles.vendorBody(0x8D, 2080))
                .page(0x3E, 0x91, StateFiles.vendorBody(0x91, 1312)).page(0x3E, 0x75, user).page(0x3E, 0x71, mainte)
                .page(0x3E, 0x76, lanImport).page(0x3E, 0x77, tcp).page6(0, 0x3B, p3B, 512).page(0x3E, 0xB3, audit);
    }

    public static void testQV700ConfigAndLanListsAndAuditLog() throws Exception {
        try (StateFiles pages = qv700FilePages();
             SimArray sim = AsC.start("QV700", AsC.QV700, new String[] {"--state", pages.dir.toString(), "--function-flags", "6"}, null)) {
            Path dir = Files.createTempDirectory("brelmoxj-files");
            try {
                sameFile(dir, "QV_ConfigExport", p -> DiskArrayUtilityJNI.QV_ConfigExport(UNIT, null, p));
                String config = Files.readString(dir.resolve("QV_ConfigExport.java.txt"), StandardCharsets.ISO_8859_1);
                ok(config.contains("    HostGroupName = \"OTHER\"\n"), "the host group listed");
                ok(config.matches("(?s).*H-LUN      LUN\n +0 +5\n.*"), "its LU mapping listed: " + config);

                sameFile(dir, "QV_LANExport", p -> {
                    plenvor.str.diskarray.ConstiteLanInfo info = new plenvor.str.diskarray.ConstiteLanInfo();
                    info.filename = p;
                    DiskArrayUtilityJNI.QV_LANExport(UNIT, null, info);
                });
                ok(Files.readString(dir.resolve("QV_LANExport.java.txt"), StandardCharsets.ISO_8859_1).contains("  IP Address = 192.168.1.11\n"),
                   "controller 1's address listed");
                // The LAN list from Java loaded from Java and from C (the C side reads "lanlist.txt").
                Path lan = sim.home.resolve("lanlist.txt");
                Files.copy(dir.resolve("QV_LANExport.java.txt"), lan);
                plenvor.str.diskarray.QVUserLANInformation loaded = DiskArrayUtilityJNI.QV_LoadQVUserLANInformation(UNIT, null, lan.toString());
                AsC.sameFields("QV_LoadQVUserLANInformation", UNIT, 0, "QVUserLANInformation", loaded);
                eq("192.168.1.11", loaded.ctl[1].set_ipaddress, "controller 1's address loaded");
                eq(1, loaded.mainte_ip_change_mode, "the change mode loaded");

                sameFile(dir, "QV_QVAuditLogExport", p -> DiskArrayUtilityJNI.QV_QVAuditLogExport(UNIT, null, p));
                eq("abc\nde\n", Files.readString(dir.resolve("QV_QVAuditLogExport.java.txt"), StandardCharsets.ISO_8859_1),
                   "the audit log without its NULs");
            } finally {
                removeDir(dir);
            }
            ok(sim.running(), "the array still serves");
        }
    }

    /**
     * RE500 pages (single controller): 3A (336 bytes, entry g at 4 + 16 g: flags, level,
     * start port, start row, width, depth, free capacity at + 12) with group 0 RAID 5 of
     * 5 x 1 and group 2 RAID 1+0 of 4 x 2; the LU table 3E/16 (8,205 bytes, LU i at 16 +
     * 128 i: number, controllers, condition, group, level at + 4, capacity at + 8,
     * staging at + 12) with LUs 0 and 1; the drive pages of the unit check.
     */
    static StateFiles re500Pages() throws Exception {
        byte[] groups = StateFiles.body(0x3A, 336);
        groups[1] = (byte) (333 >> 8);
        groups[2] = (byte) 333;
        StateFiles.put(groups, 4, 0x80, 0x05, 0, 0, 5, 1);
        StateFiles.be(groups, 4 + 12, 0x0F4240, 4);
        StateFiles.put(groups, 36, 0x80, 0x81, 1, 1, 4, 2);
        byte[] lus = StateFiles.vendorBody(0x16, 8205);
        for (int at = 16 + 2; at < lus.length; at += 128) lus[at] = 1;
        StateFiles.put(lus, 16, 0x00, 0x10, 0x00, 0x00, 0x05);
        StateFiles.be(lus, 16 + 8, 0x1000, 4);
        StateFiles.be(lus, 16 + 12, 0x20, 2);
        StateFiles.put(lus, 144, 0x01, 0x01, 0x00, 0x02, 0x81);
        StateFiles.be(lus, 144 + 8, 0x800, 4);
        StateFiles pages = new StateFiles().page(0x3A, 0, groups).page(0x3E, 0x16, lus);
        UnitStatusLibraryCheck.drivePages(pages, false);
        return pages;
    }

    public static void testRE500ImportsOfFilesTheTestWrites() throws Exception {
        try (StateFiles pages = re500Pages(); SimArray sim = AsC.start("RE500", AsC.RE500, pages)) {
            // Target IDs (the array is fibre channel: target "--"): controller 0's
            // configuration first, then controller 1's.
            Path tid = sim.home.resolve("targetid.txt");
            Files.writeString(tid, "Information file for Target ID configuration\n"
                                   + "S-TID,M-LUN : NO\nM-TID,S-LUN : NO\nM-TID,M-LUN : YES\n\n"
                                   + "Data\nNo  Port  TID  H-LUN  LUN\n0a -- 0 1\n1b -- 10 20\n0D -- 63 63\n",
                              StandardCharsets.ISO_8859_1);
            plenvor.str.diskarray.TargetId[] ids = DiskArrayUtilityJNI.QV_TargetIdImport(UNIT, tid.toString());
            eq(2, ids.length, "two configurations");
            AsC.sameEach("QV_TargetIdImport", UNIT, 0, "TargetId", ids);
            eq(64, ids[0].target_id_mode, "the mode");
            eq(1, ids[0].target_config[0].mapping[15].lun[0], "controller 0, port a");
            eq(20, ids[1].target_config[1].mapping[15].lun[10], "controller 1, port b");

            // Host permissions of controller 1, port B (1), after a section of another port.
            Path hosts = sim.home.resolve("permission.txt");
            Files.writeString(hosts, "[CTL0 PORTA Host Permission]\n10000000C9000009 20000000C9000009\n"
                                     + "[CTL1 PORTB Host Permission]\n"
                                     + "10000000C9000001 20000000C9000001 ; a comment\n"
                                     + "10000000C9000002 20000000C9000002 0000EF\n"
                                     + "10000000C9000003 20000000C9000003 LUN=0,2,5-7\n",
                              StandardCharsets.ISO_8859_1);
            plenvor.str.diskarray.FibreInformationPermission[] perm = DiskArrayUtilityJNI.QV_FibreInfoPermissionImport(UNIT, hosts.toString(), 1, 1);
            eq(3, perm.length, "three hosts of the port");
            byte[] c = AsC.records("QV_FibreInfoPermissionImport", UNIT, 1 << 8 | 1, 0);
            eq(3, AsC.intAt(c, 0), "three hosts from C");
            int size = (c.length - 4) / 128;
            for (int i = 0; i < perm.length; i++) AsC.sameFields("FibreInformationPermission", perm[i], c, 4 + i * size, size, "host " + i);
            eq("10000000C9000002", perm[1].node_name, "second host");
            eq("0000EF", perm[1].n_port_id, "its address");
            eq(0xA7, perm[2].lun_security_bitmap[0] & 0xFF, "LUs 0, 2, 5-7 of the third");

            // The RAID-group/LU list the array writes, read back as an "[Update]": the
            // array keeps its groups.
            plenvor.str.diskarray.RaidGroup[] before = DiskArrayUtilityJNI.QV_GetRaidGroups(UNIT);
            Path list = sim.home.resolve("rglist.txt");
            Path written = sim.home.resolve("written.txt");
            DiskArrayUtilityJNI.QV_RaidLuExport(UNIT, null, written.toString());
            Files.writeString(list, "[Update]\n" + Files.readString(written, StandardCharsets.ISO_8859_1), StandardCharsets.ISO_8859_1);
            Object[] read = DiskArrayUtilityJNI.QV_RaidLuImport(UNIT, list.toString());
            eq(90 + 4096, read.length, "groups then LUs");
            byte[] cr = AsC.records("QV_RaidLuImport", UNIT, 0, 0);
            int luSize = (cr.length - 90 * 56) / 4096;
            for (int i = 0; i < 90; i++) AsC.same("RaidGroup", read[i], cr, i * 56, 56, "group " + i);
            for (int i = 0; i < 4096; i++) AsC.same("LogicalUnit", read[90 + i], cr, 90 * 56 + i * luSize, luSize, "LU " + i);
            eq(2, ((plenvor.str.diskarray.RaidGroup) read[2]).rgnum, "group 2 in its line (a line a group)");
            eq(4, ((plenvor.str.diskarray.RaidGroup) read[2]).width, "its width");
            eq(0x800, ((plenvor.str.diskarray.LogicalUnit) read[91]).capacity, "LU 1 read");
            ok(AsC.differs(before, DiskArrayUtilityJNI.QV_GetRaidGroups(UNIT), "") == null, "the array keeps its groups");
            ok(sim.running(), "the array still serves");
        }
    }
}
