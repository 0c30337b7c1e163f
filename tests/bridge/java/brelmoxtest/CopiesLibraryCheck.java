package brelmoxtest;

import static brelmoxtest.AsC.UNIT;
import static brelmoxtest.Check.*;
import static brelmoxtest.StateFiles.be;
import static brelmoxtest.StateFiles.put;
import static brelmoxtest.StateFiles.text;
import static brelmoxtest.StateFiles.vendorBody;

import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.KorrithAsyncOption;
import plenvor.str.diskarray.KorrithAsyncPairInformation;
import plenvor.str.diskarray.LuGuardInformation;
import plenvor.str.diskarray.LuMigrationInformation;
import plenvor.str.diskarray.MestrakInformation;
import plenvor.str.diskarray.PairInfo;
import plenvor.str.diskarray.RvrfSrcInfo;

/**
 * Snapshot pairs, remote copy, Mestrak pairs, LU guard and LU migration through the
 * real libraries and simulated arrays: each Java object equals what the same call
 * gives a C caller.
 */
public final class CopiesLibraryCheck {
    private CopiesLibraryCheck() {}

    /** Bytes 18 on of snapshot record j of 3E/89 (96 bytes a record), then its mirror list at 50. */
    static void pairRecord(byte[] b, int j, int[] from18, int... mirrors) {
        put(b, 96 * j + 18, from18);
        for (int m = 0; m < mirrors.length; m++) be(b, 96 * j + 50 + 2 * m, mirrors[m], 2);
    }

    /**
     * QV700S pages: pools 3E/3D; snapshot pairs 3E/89 (196,617 bytes: P-VOL 2 with
     * mirrors 5 and 6, V-VOL 5 created 2007-12-31 23:59:58); asynchronous remote-copy
     * pairs 3E/C0 (49,160: LU j at 8 + 96 j), the option 3E/C1 (520), groups 3E/C3
     * (8,208); remote paths 3E/25 (416); the LU list 3E/16, guard 3E/45 and unified
     * LUs 3E/84; migration pairs 3E/96 (8,208) and reserve LUs 3E/98 (144).
     */
    static StateFiles qv700Pages() throws Exception {
        byte[] pools = vendorBody(0x3D, 1072);
        put(pools, 12, 0x80, 0x00);
        put(pools, 16, 0x00, 0x04, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0x2D, 0x01, 0x50, 0x03);
        put(pools, 32, 0x01, 0x00, 0x00, 0x05);
        byte[] pairs = vendorBody(0x89, 196617);
        put(pairs, 12, 0x00, 0x10, 0x00, 0x05);
        pairRecord(pairs, 2, new int[] {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x21, 0x12, 0x34, 0x56, 0x78},
                   5, 6, 0xFFFF);
        pairRecord(pairs, 5, new int[] {0x02, 0x01, 0x01, 0x07, 0x12, 0x31, 0x23, 0x59, 0x58, 0, 0, 0, 0x01, 0, 0x07}, 0xFFFF);
        pairRecord(pairs, 6, new int[] {0x02, 0x01, 0x00, 0x07, 0x12, 0x31, 0x23, 0x59, 0x58, 0, 0, 0, 0x01, 0, 0x07}, 0xFFFF);
        byte[] async = vendorBody(0xC0, 49160);
        int lu3 = 8 + 96 * 3;
        put(async, lu3, 0x02, 0, 0, 0, 0x01, 0x02, 0x00, 0x07);
        text(async, lu3 + 12, "85011234");
        put(async, lu3 + 64, 0x07, 0x12, 0x31, 0x23, 0x59, 0x58, 0x01, 0x32);
        be(async, lu3 + 72, 0x1000, 4);
        be(async, lu3 + 80, 0x200000, 4);
        byte[] option = vendorBody(0xC1, 520);
        put(option, 8, 0x01);
        put(option, 16, 0x01, 0x2C);
        byte[] groups = vendorBody(0xC3, 8208);
        put(groups, 16 + 64 * 2, 0x01, 0, 0, 0, 0, 0, 0x10, 0, 0x01, 0x02, 0x03, 0x01, 0, 0, 0x20, 0, 0x01, 0x04, 0x05, 0x06);
        byte[] paths = vendorBody(0x25, 416);
        be(paths, 8, 0x1234, 4);
        text(paths, 12, "85010001");
        put(paths, 32, 0x01, 0x01, 0x0A);
        be(paths, 36, 0x5678, 4);
        text(paths, 40, "85010002");
        put(paths, 48, 0x01, 0x00, 0x01, 0x00);
        put(paths, 64, 0x01, 0x01, 0x01, 0x01);
        byte[] list = vendorBody(0x16, 16400);
        for (int lu = 0; lu < 512; lu++) put(list, 16 + 32 * lu + 3, 0x01);
        for (int lu = 0; lu < 4; lu++) {
            put(list, 16 + 32 * lu + 3, 0x00);
            put(list, 16 + 32 * lu + 6, 0x01);
            be(list, 16 + 32 * lu + 8, 0x100 + lu, 4);
        }
        byte[] guard = vendorBody(0x45, 8272);
        put(guard, 80, 0x80, 0x00, 0x01, 0x00, 0, 0, 0, 0);
        put(guard, 96, 0xC8, 0x1F, 0x01, 0x00, 0, 0, 0x01, 0x2C);
        put(guard, 112, 0x78, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF);
        byte[] unified = vendorBody(0x84, 16400);
        byte[] migration = vendorBody(0x96, 8208);
        put(migration, 16, 0x01, 0x02, 0x05, 0, 0, 0, 0, 0, 0, 0x0C, 0x04, 0, 0, 0x20, 0x06, 0, 0x01, 0x32, 0x00, 0x07);
        put(migration, 16 + 64, 0x01, 0x00, 0x09, 0, 0, 0, 0, 0, 0, 0x03, 0x01, 0, 0, 0x21, 0x02, 0, 0x03, 0x32, 0x12, 0x34);
        byte[] reserve = vendorBody(0x98, 144);
        put(reserve, 18, 0x02, 0x01);
        put(reserve, 22, 0x01);
        put(reserve, 76, 0x80);
        put(reserve, 82, 0x02);
        put(reserve, 140, 0x80);
        return new StateFiles().page(0x3E, 0x3D, pools).page(0x3E, 0x89, pairs).page(0x3E, 0xC0, async)
                .page(0x3E, 0xC1, option).page(0x3E, 0xC3, groups).page(0x3E, 0x25, paths).page(0x3E, 0x16, list)
                .page(0x3E, 0x45, guard).page(0x3E, 0x84, unified).page(0x3E, 0x96, migration).page(0x3E, 0x98, reserve);
    }

    static String[] qv700Options(StateFiles pages) {
        return new String[] {pages.options()[0], pages.options()[1], "--function-flags", "6"};
    }

    public static void testQV700CopiesGuardAndMigration() throws Exception {
        try (StateFiles pages = qv700Pages(); SimArray sim = AsC.start("QV700S", AsC.QV700, qv700Options(pages), null)) {
            PairInfo pairs = DiskArrayUtilityJNI.QV_GetPairInformation(UNIT, null);
            AsC.same("QV_GetPairInformation", UNIT, 0, "PairInfo", pairs);
            ok(pairs.pair_count > 0, "a pair listed");

            KorrithAsyncPairInformation async = DiskArrayUtilityJNI.QV_GetKorrithAsyncPairInformation(UNIT, null);
            AsC.same("QV_GetKorrithAsyncPairInformation", UNIT, 0, "KorrithAsyncPairInformation", async);

            KorrithAsyncOption option = DiskArrayUtilityJNI.QV_GetKorrithAsyncOption(UNIT, null);
            AsC.same("QV_GetKorrithAsyncOption", UNIT, 0, "KorrithAsyncOption", option);
            option.ctrl_flag = 0;
            option.set_index = 1;
            option.cycle_time = 3600;
            DiskArrayUtilityJNI.QV_SetKorrithAsyncOption(UNIT, null, option);
            KorrithAsyncOption back = DiskArrayUtilityJNI.QV_GetKorrithAsyncOption(UNIT, null);
            AsC.same("QV_GetKorrithAsyncOption", UNIT, 0, "KorrithAsyncOption", back);
            eq(3600, back.cycle_time, "the cycle time written from Java");

            RvrfSrcInfo paths = DiskArrayUtilityJNI.QV_GetRvrfSrcPath(UNIT, null);
            AsC.same("QV_GetRvrfSrcPath", UNIT, 0, "RvrfSrcInfo", paths);

            LuGuardInformation guard = DiskArrayUtilityJNI.QV_GetLuGuardInformation(UNIT, null);
            AsC.same("QV_GetLuGuardInformation", UNIT, 0, "LuGuardInformation", guard);
            eq(300, guard.lu[1].retention_term, "LU 1's term");

            LuMigrationInformation migration = DiskArrayUtilityJNI.QV_GetLuMigrationInformation(UNIT, null);
            AsC.same("QV_GetLuMigrationInformation", UNIT, 0, "LuMigrationInformation", migration);
            ok(sim.running(), "the array still serves");
        }
    }

    public static void testQV600Mestrak() throws Exception {
        // 3E/8B (81,936 bytes, read in pieces; record j at 40 j: +16 status, +17
        // attribute, +18 changed rate, +20 type, +36 serial, +52 LDEV).
        byte[] mestrak = vendorBody(0x8B, 81936);
        be(mestrak, 4, 81936 - 8, 4);
        for (int j : new int[] {1, 7, 2047}) {
            put(mestrak, 40 * j + 16, 0x01 + j % 3, 0x01, 0x20 + j % 50);
            text(mestrak, 40 * j + 20, "OPEN-V");
            text(mestrak, 40 * j + 36, "SERIAL" + j);
            text(mestrak, 40 * j + 52, "0" + (j % 10) + "A" + (j % 7));
        }
        try (StateFiles pages = new StateFiles().page(0x3E, 0x8B, mestrak);
             SimArray sim = AsC.start("QV600", AsC.QV600, pages,
                                      "RetryCount=0\nRetryCount(Sel)=0\nBatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n")) {
            MestrakInformation info = DiskArrayUtilityJNI.QV_GetMestrakInformation(UNIT);
            AsC.same("QV_GetMestrakInformation", UNIT, 0, "MestrakInformation", info);
            ok(sim.running(), "the array still serves");
        }
    }
}
