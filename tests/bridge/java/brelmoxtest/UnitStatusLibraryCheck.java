package brelmoxtest;

import static brelmoxtest.AsC.UNIT;
import static brelmoxtest.Check.*;
import static brelmoxtest.StateFiles.be;
import static brelmoxtest.StateFiles.put;
import static brelmoxtest.StateFiles.text;
import static brelmoxtest.StateFiles.vendorBody;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.DiskDrive;
import plenvor.str.diskarray.DiskDriveInformation;
import plenvor.str.diskarray.Threshold;

/**
 * Unit condition and information, port kinds, drives, drive settings, spin-down,
 * traces, dumps and pinned data through the real libraries and simulated arrays: each
 * Java object equals what the same call gives a C caller.
 */
public final class UnitStatusLibraryCheck {
    private UnitStatusLibraryCheck() {}

    /** A group-1 page body: page code, length (size - 2). */
    static byte[] body6(int page, int size) {
        byte[] b = new byte[size];
        b[0] = (byte) page;
        b[1] = (byte) (size - 2);
        return b;
    }

    /**
     * The drive pages of a model: page 30 (configuration byte of (unit, HDU) at cfgBase +
     * 15 unit + HDU: three data drives and a spare on unit 0), the spare table 3E/12 and
     * the drive identities 3E/08 (entry i at 8 + 48 i: HDU, unit; vendor + 8, product +
     * 16, revision + 32, capacity code + 36, serial + 40).
     */
    static void drivePages(StateFiles pages, boolean qv700) throws Exception {
        byte[] p30 = qv700 ? StateFiles.body(0x30, 480) : body6(0x30, 240);
        int cfg = qv700 ? 16 : 8;
        put(p30, qv700 ? 12 : 4, 0x25);
        put(p30, qv700 ? 13 : 5, 2);
        if (qv700) put(p30, 10, 4);
        put(p30, cfg, 0x10, 0x10, 0x10, 0x20);
        if (qv700) pages.page(0x30, 0, p30);
        else pages.page6(0, 0x30, p30, 512);
        int spareSize = qv700 ? 256 : 128, spareCount = qv700 ? 15 : 7, spareEntry = qv700 ? 16 : 8;
        byte[] spares = vendorBody(0x12, spareSize);
        put(spares, spareCount, 1);
        put(spares, spareEntry, 0x01, 0, 3, 0, 1, 0);
        pages.page(0x3E, 0x12, spares);
        pages.page(0x3E, 0x08, driveIds(qv700, 0, 1, 2, 3));
    }

    /** Drive identities 3E/08: an entry per slot (unit u, HDU h at 15 u + h), those of the slots named with texts. */
    static byte[] driveIds(boolean qv700, int... named) {
        int size = qv700 ? 21616 : 10816;
        byte[] ids = vendorBody(0x08, size);
        for (int i = 0; (8 + 48 * i) + 48 <= size; i++) put(ids, 8 + 48 * i, i % 15, i / 15);
        for (int k = 0; k < named.length; k++) {
            int e = 8 + 48 * named[k];
            text(ids, e + 8, "VENDOR" + k);
            text(ids, e + 16, "PRODUCT-" + k);
            text(ids, e + 32, "R00" + k);
            be(ids, e + 36, 0x100, 4);
            text(ids, e + 40, "SN00000" + k);
        }
        return ids;
    }

    static void sameAll(String unitKind) throws Exception {
        AsC.sameFields("QV_GetUnitCondition", UNIT, -1, "UnitCondition", DiskArrayUtilityJNI.QV_GetUnitCondition(UNIT, null, -1));
        AsC.sameFields("QV_GetUnitCTLPortKind", UNIT, 0, "CTLPortKind", DiskArrayUtilityJNI.QV_GetUnitCTLPortKind(UNIT, null));
        AsC.sameFields("QV_GetUnitInformation", UNIT, 0, "UnitInformation", DiskArrayUtilityJNI.QV_GetUnitInformation(UNIT, null));
        DiskDrive[] drives = DiskArrayUtilityJNI.QV_GetDriveStatus(UNIT, null);
        eq(450, drives.length, unitKind + " 450 slots");
        AsC.sameFieldsEach("QV_GetDriveStatus", UNIT, 0, "DiskDrive", drives);
        DiskDriveInformation[] ids = DiskArrayUtilityJNI.QV_GetDriveInformationAll(UNIT, null);
        AsC.sameFieldsEach("QV_GetDriveInformationAll", UNIT, 0, "DiskDriveInformation", ids);
        eq("VENDOR2", ids[2].vendor, unitKind + " drive 2's vendor");
        AsC.sameFields("QV_GetSATADriveInformation", UNIT, 0, "SATADriveInformation",
                 DiskArrayUtilityJNI.QV_GetSATADriveInformation(UNIT, null));
    }

    /** The threshold page 3B (group 1, 240 bytes; EE around the fourteen words at `at`). */
    static byte[] thresholds(int at) {
        byte[] b = body6(0x3B, 240);
        put(b, 2, 0x11, 0x22, 0x33);
        Arrays.fill(b, 20, 66, (byte) 0xEE);
        for (int k = 0; k < 14; k++) be(b, at + 2 * k, 0x0101 * (k + 1), 2);
        put(b, 207, 0x0A, 0x00, 0x00, 0x01);
        return b;
    }

    /** The SATA settings 3E/48 (256 bytes) with the fields d bytes on. */
    static byte[] sata(int d) {
        byte[] b = vendorBody(0x48, 256);
        put(b, 4 + d, 0x01, 0x03, 0x05, 0xFE);
        put(b, 32 + d, 0x01, 0, 0, 0, 0, 0xB4, 0, 0, 0, 0x08);
        put(b, 64 + d, 0x32, 0xFF);
        put(b, 200, 0xAB, 0xCD);
        return b;
    }

    public static void testQV700() throws Exception {
        try (StateFiles pages = new StateFiles()) {
            drivePages(pages, true);
            pages.page6(0, 0x3B, thresholds(32), 512).page(0x3E, 0x48, sata(4));
            // Spin-down 3E/BB (35,920 bytes), pinned data 3E/17 (LU i at 16 + 8 i:
            // status, count at + 4) and the unified LUs 3E/84 (none).
            byte[] spin = vendorBody(0xBB, 35920);
            pages.page(0x3E, 0xBB, spin);
            byte[] pin = vendorBody(0x17, 16 + 8 * 2048);
            put(pin, 16 + 8 * 5, 1);
            be(pin, 20 + 8 * 5, 77, 4);
            put(pin, 16 + 8 * 2047, 1);
            be(pin, 20 + 8 * 2047, 9, 4);
            pages.page(0x3E, 0x17, pin).page(0x3E, 0x84, StatisticsLibraryCheck.noUnifiedLus(65552, false));
            byte[] before48;
            try (SimArray sim = AsC.start("QV700", AsC.QV700,
                                          new String[] {"--state", pages.dir.toString(), "--parts", "--function-flags", "6"}, null)) {
                sameAll("QV700");
                Threshold t = DiskArrayUtilityJNI.QV_GetThreshold(UNIT, null);
                AsC.sameFields("QV_GetThreshold", UNIT, 0, "Threshold", t);
                eq(0x0101, t.mechanical_recover, "first threshold");
                DiskArrayUtilityJNI.QV_SetThreshold(UNIT, null, t);
                AsC.sameFields("QV_GetSpinDownUpInformation", UNIT, 0, "SpinDownUpInformation",
                         DiskArrayUtilityJNI.QV_GetSpinDownUpInformation(UNIT, null));
                plenvor.str.diskarray.PINInformation p = DiskArrayUtilityJNI.QV_GetIntegrationPinInfo(UNIT, null);
                AsC.sameFields("QV_GetIntegrationPinInfo", UNIT, 0, "PINInformation", p);
                eq(77, p.single_lu[5], "LU 5's pinned count");
                eq(279, code(() -> DiskArrayUtilityJNI.QV_GetTraceText(UNIT, 0, 0, 0), "trace text"), "trace text on QV700");
                eq(279, code(() -> DiskArrayUtilityJNI.QV_GetPinInfo(UNIT, 0), "pin info"), "pin info on QV700");

                // A page sensed into a file and selected back from it.
                Path file = pages.dir.resolveSibling(pages.dir.getFileName() + ".page");
                try {
                    DiskArrayUtilityJNI.QV_ModeSense(UNIT, 0x3E, 0x48, 0, file.toString());
                    before48 = Files.readAllBytes(file);
                    ok(before48.length > 0, "the page in its file");
                    DiskArrayUtilityJNI.QV_ModeSelect(UNIT, 0x3E, 0x48, 0, file.toString());
                } finally {
                    Files.deleteIfExists(file);
                }
                ok(sim.running(), "the array still serves");
            }
            // Both writes put back what was read.
            byte[] saved3B = pages.savedPage(0, 0x3B, 0);
            eq(Arrays.copyOfRange(thresholds(32), 0, 240), Arrays.copyOfRange(saved3B, 12, 12 + 240), "page 3B unchanged");
            byte[] saved48 = pages.savedPage(0, 0x3E, 0x48);
            eq(sata(4), Arrays.copyOfRange(saved48, 16, 16 + 256), "page 3E/48 unchanged");
        }
    }

    public static void testQV600() throws Exception {
        try (StateFiles pages = new StateFiles()) {
            drivePages(pages, false);
            pages.page6(0, 0x3B, thresholds(26), 512).page(0x3E, 0x48, sata(0));
            try (SimArray sim = AsC.start("QV600", AsC.QV600, new String[] {"--state", pages.dir.toString(), "--parts"}, null)) {
                sameAll("QV600");
                AsC.sameFields("QV_GetThreshold", UNIT, 0, "Threshold", DiskArrayUtilityJNI.QV_GetThreshold(UNIT, null));
                ok(sim.running(), "the array still serves");
            }
        }
    }

    public static void testRE500DumpAndTraces() throws Exception {
        try (SimArray sim = AsC.start("RE500", AsC.RE500, new String[] {"--parts"}, null)) {
            for (int ctl = 0; ctl < 2; ctl++)
                AsC.sameFields("QV_GetAutoDump", UNIT, ctl, "AutoDump", DiskArrayUtilityJNI.QV_GetAutoDump(UNIT, ctl));
            AsC.sameFields("QV_GetWebTrace", UNIT, 0, "WebTrace", DiskArrayUtilityJNI.QV_GetWebTrace(UNIT, null));
            eq(257, code(() -> DiskArrayUtilityJNI.QV_GetTraceText(UNIT, 0, 0, 0), "trace text"), "trace text on RE500");
            eq(257, code(() -> DiskArrayUtilityJNI.QV_GetPinInfo(UNIT, 0), "pin info"), "pin info on RE500");
            ok(sim.running(), "the array still serves");
        }
    }
}
