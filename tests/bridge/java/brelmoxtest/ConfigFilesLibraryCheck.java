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

    /** Adds the QV700 drive, pool and pair pages a RAID-group/LU list read asks for (32-bit lengths). */
    static StateFiles listPages(StateFiles pages) throws Exception {
        UnitStatusLibraryCheck.drivePages(pages, true);
        return pages.page(0x3E, 0x3D, StateFiles.vendorBody(0x3D, 1072)).page(0x3E, 0x89, StateFiles.vendorBody(0x89, 196617));
    }

    /** A QV700S with the drive, pool and pair pages besides the pages given. */
    static SimArray start(StateFiles pages) throws Exception {
        listPages(pages);
        return AsC.start("QV700S", AsC.QV700,
                         new String[] {"--state", pages.dir.toString(), "--parts", "--function-flags", "6"}, null);
    }

    public static void testQV700SFilesAndPartsList() throws Exception {
        try (StateFiles pages = new StateFiles()
                     .page(0x3A, 0, VolumesLibraryCheck.qv700Groups())
                     .page(0x3E, 0x66, VolumesLibraryCheck.qv700Areas())
                     .page(0x3E, 0x16, VolumesLibraryCheck.qv700Lus());
             SimArray sim = start(pages)) {
            Path dir = Files.createTempDirectory("brelmoxj-files");
            try {
                sameFile(dir, "QV_RaidLuExport", p -> DiskArrayUtilityJNI.QV_RaidLuExport(UNIT, null, p));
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
