package brelmoxtest;

import static brelmoxtest.AsC.UNIT;
import static brelmoxtest.Check.*;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import plenvor.str.diskarray.DiskArrayUtilityJNI;

/**
 * Configuration files and the parts list through the real libraries: a file written
 * from Java equals, byte for byte, the one the same C call writes; the parts list
 * equals the record a C caller gets.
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

    /** A QV700S with the drive, pool and pair pages besides the pages given (32-bit lengths); drives 1-4 and 1-5 identified too, drive unit 1 of type 1 (FC: page 33 byte 277). */
    static SimArray start(StateFiles pages) throws Exception {
        UnitStatusLibraryCheck.drivePages(pages, true);
        pages.page(0x3E, 0x08, UnitStatusLibraryCheck.driveIds(true, 0, 1, 2, 3, 15 + 4, 15 + 5));
        pages.page(0x3E, 0x3D, StateFiles.vendorBody(0x3D, 1072)).page(0x3E, 0x89, StateFiles.vendorBody(0x89, 196617));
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
}
