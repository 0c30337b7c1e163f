package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.DiskDriveRestoration;
import plenvor.str.diskarray.DriveResponseDiag;
import plenvor.str.diskarray.SpinDownUpInformation;
import plenvor.str.diskarray.Threshold;
import plenvor.str.diskarray.WarningInfo;

/**
 * Drive maintenance settings, spin-down and raw controller access over the fake
 * library. C sizes: DiskDriveRestoration 28, Threshold 56, WarningInfo 4,
 * DriveResponseDiag 24, SpinDownUpInformation 4 + 90 x 20 + 4 + 4,096 x 12 = 50,960.
 */
public final class DriveSettingsTest {
    private DriveSettingsTest() {}

    static <T> T filled(T o, int first) throws IllegalAccessException {
        fill(o, first);
        return o;
    }

    static Row[] rows() throws Exception {
        DiskDriveRestoration restoration = filled(new DiskDriveRestoration(), 1);
        Threshold threshold = filled(new Threshold(), 2);
        WarningInfo warning = filled(new WarningInfo(), 3);
        DriveResponseDiag diag = filled(new DriveResponseDiag(), 4);
        return new Row[] {
            new Row("QV_GetDiskDriveRestoration", (u, s) -> DiskArrayUtilityJNI.QV_GetDiskDriveRestoration(u, s)).session()
                .out("DiskDriveRestoration", 28),
            new Row("QV_SetDiskDriveRestoration", (u, s) -> { DiskArrayUtilityJNI.QV_SetDiskDriveRestoration(u, s, restoration); return null; })
                .session().inputs(ints(28, 1)),
            new Row("QV_GetThreshold", (u, s) -> DiskArrayUtilityJNI.QV_GetThreshold(u, s)).session().out("Threshold", 56),
            new Row("QV_SetThreshold", (u, s) -> { DiskArrayUtilityJNI.QV_SetThreshold(u, s, threshold); return null; })
                .session().inputs(ints(56, 2)),
            new Row("QV_GetWarningInfo", (u, s) -> DiskArrayUtilityJNI.QV_GetWarningInfo(u, s)).session().out("WarningInfo", 4),
            new Row("QV_SetWarningInfo", (u, s) -> { DiskArrayUtilityJNI.QV_SetWarningInfo(u, s, warning); return null; })
                .session().inputs(ints(4, 3)),
            new Row("QV_GetDriveResponseDiag", (u, s) -> DiskArrayUtilityJNI.QV_GetDriveResponseDiag(u, s)).session()
                .out("DriveResponseDiag", 24),
            new Row("QV_SetDriveResponseDiag", (u, s) -> { DiskArrayUtilityJNI.QV_SetDriveResponseDiag(u, s, diag); return null; })
                .session().inputs(ints(24, 4)),
            new Row("QV_GetSpinDownUpInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetSpinDownUpInformation(u, s)).session()
                .out("SpinDownUpInformation", 50960),
            new Row("QV_SpinDownDriveByRG", (u, s) -> { DiskArrayUtilityJNI.QV_SpinDownDriveByRG(u, s, 89); return null; })
                .session().ints(89),
            new Row("QV_SpinUpDriveByRG", (u, s) -> { DiskArrayUtilityJNI.QV_SpinUpDriveByRG(u, s, 0); return null; })
                .session().ints(0),
            new Row("QV_TestUnitReady", (u, s) -> { DiskArrayUtilityJNI.QV_TestUnitReady(u, 1); return null; }).ints(1),
            new Row("QV_ModeSense", (u, s) -> { DiskArrayUtilityJNI.QV_ModeSense(u, 0x3E, 0x66, 0, "/tmp/page"); return null; })
                .ints(0x3E, 0x66, 0),
            new Row("QV_ModeSelect", (u, s) -> { DiskArrayUtilityJNI.QV_ModeSelect(u, 0x3A, 0, 1, "/tmp/page"); return null; })
                .ints(0x3A, 0, 1),
        };
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        checkAll(rows());
        for (Row r : rows()) {
            Fake.script(r.fn, 281);
            eq(281, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 281 passed on");
        }
    }

    public static void testPagesGoToTheirFiles() throws Exception {
        String path = "/tmp/" + repeat('p', 1018);
        DiskArrayUtilityJNI.QV_ModeSense(UNIT, 0x3E, 1, 0, path);
        eq(utf8(path), Fake.strings("QV_ModeSense")[1], "a 1,023-byte path passed whole");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ModeSelect(UNIT, 0, 0, 0, null), "null"), "null path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ModeSense(UNIT, 0, 0, 0, path + "q"), "1024"), "1,024-byte path");
        eq(0, Fake.calls("QV_ModeSelect"), "not called");
        eq(1, Fake.calls("QV_ModeSense"), "refused path not passed");
    }

    public static void testSpinDownListsHaveTheirCLengths() throws Exception {
        Fake.script("QV_GetSpinDownUpInformation", 0, ints(50960, 1), 0);
        SpinDownUpInformation i = DiskArrayUtilityJNI.QV_GetSpinDownUpInformation(UNIT, session());
        eq(90, i.rg.length, "90 RAID groups");
        eq(4096, i.lu.length, "4,096 LUs");
        eq(50960 / 4, i.lu[4095].lu_power_saving_detail, "last field");
    }
}
