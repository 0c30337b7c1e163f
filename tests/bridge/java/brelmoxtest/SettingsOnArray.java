package brelmoxtest;

import static brelmoxtest.Check.*;

import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.QVUnitParam;

/**
 * The settings, LAN and alert-check natives against the real library and simulated
 * arrays: the library's codes arrive unchanged. (The simulator's default pages hold
 * none of the settings pages; the values themselves are checked by the library's
 * own tests.)
 */
public final class SettingsOnArray {
    private SettingsOnArray() {}

    /** Registers the simulated array as "array1" with its model generation. */
    static void register(SimArray sim, int qvType) throws Exception {
        Home.fresh();
        QVUnitParam p = RegistryOnArray.param("array1", sim);
        p.qv_type = qvType;
        DiskArrayUtilityJNI.QV_UnitAdd(p);
    }

    public static void testModelsWithoutASettingGive279() throws Exception {
        try (SimArray sim = SimArray.start("QV700")) {
            register(sim, 4);
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetTuningParam("array1"), "tuning"), "QV700 tuning: 279");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetLANInformationEx("array1"), "LAN ex"), "LANInformationEx: 279");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetSyncControl("array1", 0), "sync"), "QV700 sync: 279");
            DiskArrayUtilityJNI.QV_AlertCheck("array1", null, 0); // the alert check runs
        }
        try (SimArray sim = SimArray.start("QV600")) {
            register(sim, 3);
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetBootOption("array1", null), "boot"), "QV600 boot option: 279");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetCachePartition("array1", null), "cache"), "QV600 partitions: 279");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetAccountInformation("array1", null), "accounts"),
               "QV600 accounts: 279");
        }
    }

    public static void testAUnitTooLongForTheRebootIsTheLibrarys() throws Exception {
        Home.fresh();
        // The reboot's name reaches the library whole: an unregistered 100-byte name is
        // the library's answer, not the bridge's 258.
        int rc = code(() -> DiskArrayUtilityJNI.QV_UnitReboot(repeat('n', 100), null), "reboot");
        ok(rc != 2817, "reboot code from the library: " + rc);
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetBootOption(repeat('n', 100), null), "boot"), "boot option: 258");
    }
}
