package brelmoxtest;

import static brelmoxtest.AsC.UNIT;
import static brelmoxtest.Check.*;
import static brelmoxtest.StateFiles.be;
import static brelmoxtest.StateFiles.put;
import static brelmoxtest.StateFiles.vendorBody;

import plenvor.str.diskarray.CouplingInfo;
import plenvor.str.diskarray.DMLUInformation;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.IntegrationLUInfo;
import plenvor.str.diskarray.IntegrationLUInfo2;
import plenvor.str.diskarray.ParityCorrectionStatusList;
import plenvor.str.diskarray.PoolInfo;
import plenvor.str.diskarray.QuickFormatOption;
import plenvor.str.diskarray.TurboLu;

/**
 * Quick format, parity correction, unified and coupled LUs, pools, the
 * differential-management and cache-resident LUs through the real libraries and
 * simulated arrays: each Java object equals what the same call gives a C caller.
 */
public final class VolumeSettingsLibraryCheck {
    private VolumeSettingsLibraryCheck() {}

    /** QV700S pages: quick-format status 3E/47 and request 3E/46, parity status 3E/4C,
     *  chained unified LUs 3E/84, pairs 3E/21, pools 3E/3D, DMLU 3E/62. */
    static StateFiles qv700Pages() throws Exception {
        byte[] status = vendorBody(0x47, 32800);
        put(status, 8, 0x21, 0x03);
        byte[] request = vendorBody(0x46, 4128);
        put(request, 16, 0x11, 0x22);
        put(request, 24, 0x01);
        byte[] parity = vendorBody(0x4C, 4116);
        put(parity, 20, 0x01, 0x0A, 0x00, 0x05);
        put(parity, 28, 0x02, 0x14, 0x02, 0x03);
        put(parity, 36, 0x07, 0x1E, 0x00, 0x01);
        put(parity, 20 + 8 * 511, 0x02, 0x01, 0x00, 0x02);
        byte[] chained = vendorBody(0x84, 16400);
        put(chained, 16, 0x01, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0x24, 0, 0, 0, 0x28);
        put(chained, 16 + 28, 0x00, 0x03, 0x00, 0x02);
        put(chained, 16 + 64, 0x01, 0x01, 0, 0, 0);
        put(chained, 16 + 64 + 28, 0, 0, 0, 0x07);
        put(chained, 16 + 96, 0x01, 0, 0, 0, 0x77, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0x02);
        put(chained, 16 + 96 + 28, 0, 0, 0xFF, 0xFF);
        byte[] pairs = vendorBody(0x21, 8200);
        put(pairs, 8 + 16, 0x11, 0x00, 0x01, 0x2C, 0, 0, 0, 0, 0, 0, 0x31, 0x07);
        put(pairs, 8 + 16 * 300, 0x12, 0x01, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0x32, 0x01);
        put(pairs, 8 + 16 * 5, 0x21, 0x00, 0x00, 0x09, 0, 0, 0, 0, 0, 0, 0x33, 0x00);
        put(pairs, 8 + 16 * 9, 0x22, 0x01, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0x34, 0x02);
        byte[] pools = vendorBody(0x3D, 1072);
        put(pools, 12, 0x80, 0x00);
        put(pools, 16, 0x00, 0x04, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0x2D, 0x01, 0x50, 0x03);
        put(pools, 32, 0x01, 0x00, 0x00, 0x05, 0x01, 0x00, 0x01, 0x2C, 0, 0, 0, 0x09, 0x01, 0, 0, 0x0C);
        put(pools, 16 + 528, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x64, 0x00, 0x46, 0x00);
        put(pools, 32 + 528, 0x02, 0x00, 0x00, 0x07);
        byte[] dmlu = vendorBody(0x62, 128);
        put(dmlu, 8, 0x07);
        put(dmlu, 12, 0x02, 0x00, 0x00, 0x09, 0xFF, 0x00, 0xFF, 0xFF);
        return new StateFiles().page(0x3E, 0x47, status).page(0x3E, 0x46, request).page(0x3E, 0x4C, parity)
                .page(0x3E, 0x84, chained).page(0x3E, 0x21, pairs).page(0x3E, 0x3D, pools).page(0x3E, 0x62, dmlu);
    }

    public static void testQV700Settings() throws Exception {
        try (StateFiles pages = qv700Pages()) {
            try (SimArray sim = AsC.start("QV700S", AsC.QV700, pages)) {
                QuickFormatOption option = DiskArrayUtilityJNI.QV_GetQuickFormatOption(UNIT, null);
                AsC.same("QV_GetQuickFormatOption", UNIT, 0, "QuickFormatOption", option);
                eq(0x21, option.priority_mode, "priority mode");

                ParityCorrectionStatusList parity = DiskArrayUtilityJNI.QV_GetParityCorrectionStatusList(UNIT, null);
                AsC.same("QV_GetParityCorrectionStatusList", UNIT, 0, "ParityCorrectionStatusList", parity);
                eq(2, parity.lu[511].status, "LU 511");

                IntegrationLUInfo2 unified = DiskArrayUtilityJNI.QV_IntegrationLUInfo2(UNIT, null);
                AsC.same("QV_IntegrationLUInfo2", UNIT, 0, "IntegrationLUInfo2", unified);
                eq(1, unified.unite_info[0].unite_info, "LU 0 unified");

                CouplingInfo coupling = DiskArrayUtilityJNI.QV_GetCouplingInfo(UNIT, null);
                AsC.same("QV_GetCouplingInfo", UNIT, 0, "CouplingInfo", coupling);
                ok(coupling.coupling_num > 0, "pairs listed");

                PoolInfo pool = DiskArrayUtilityJNI.QV_GetPoolInformation(UNIT, null);
                AsC.same("QV_GetPoolInformation", UNIT, 0, "PoolInfo", pool);

                DMLUInformation dm = DiskArrayUtilityJNI.QV_GetDMLU(UNIT, null);
                AsC.same("QV_GetDMLU", UNIT, 0, "DMLUInformation", dm);

                // The options read, changed in both fields, written back.
                option.change_index = 3;
                option.priority_mode = 0x44;
                option.format_mode = 0x55;
                DiskArrayUtilityJNI.QV_SetQuickFormatOption(UNIT, null, option);
                ok(sim.running(), "the array still serves");
            }
            // The request page as the C function writes it: mode 5 at 15, the
            // priority and format modes at 16 and 17, LU 0's entry kept.
            byte[] saved = pages.savedPage(0, 0x3E, 0x46);
            ok(saved != null, "request page");
            eq(5, saved[16 + 15], "mode");
            eq(0x44, saved[16 + 16], "priority");
            eq(0x55, saved[16 + 17], "format");
            eq(1, saved[16 + 24], "LU 0's entry");
            eq(4128 + 16, saved.length, "size");
        }
    }

    public static void testQV600UnifiedAndCacheResident() throws Exception {
        // 3E/82 (540,688 bytes, read in pieces; the 32-bit count at 4): LU 0 a
        // parent of 0 and 4, LU 2 a parent of none. Page 3C: controller 0
        // reserved for LU 300, controller 1 for LU 2047.
        byte[] big = vendorBody(0x82, 540688);
        be(big, 4, big.length - 8, 4);
        put(big, 16, 0x01, 0, 0, 0, 0x20, 0, 0, 0, 0, 0, 0, 0x05);
        put(big, 16 + 28, 0, 2, 0, 0, 0, 4);
        put(big, 16 + 2 * 1056, 0x01, 0, 0, 0, 0x03, 0, 0, 0, 0, 0, 0, 0x07);
        byte[] turbo = new byte[32];
        turbo[0] = 0x3C;
        turbo[1] = 30;
        put(turbo, 10, 0x80, 0x01, 0x01, 0x2C, 0x07, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x01, 0xFF);
        try (StateFiles pages = new StateFiles().page(0x3E, 0x82, big).page6(0, 0x3C, turbo, 512);
             SimArray sim = AsC.start("QV600", AsC.QV600, pages,
                                      "RetryCount=0\nRetryCount(Sel)=0\nBatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n")) {
            IntegrationLUInfo unified = DiskArrayUtilityJNI.QV_IntegrationLUInfo(UNIT);
            AsC.same("QV_IntegrationLUInfo", UNIT, 0, "IntegrationLUInfo", unified);
            eq(4, unified.unite_info[0].child_lun[0], "LU 0's member");

            TurboLu t = DiskArrayUtilityJNI.QV_GetTurboLU(UNIT, null);
            AsC.same("QV_GetTurboLU", UNIT, 0, "TurboLu", t);
            ok(sim.running(), "the array still serves");
        }
    }
}
