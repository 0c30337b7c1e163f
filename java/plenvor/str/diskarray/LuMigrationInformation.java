package plenvor.str.diskarray;

/** The migration list. */
public class LuMigrationInformation {
    public int reserve_lu_count;
    public int pair_lu_count;
    public LuMigrationReserveLUInfo[] reserve_lu = new LuMigrationReserveLUInfo[2047];
    public LuMigrationPairInfo[] pair_lu = new LuMigrationPairInfo[2047];

    public LuMigrationInformation() {
        for (int i = 0; i < reserve_lu.length; i++) reserve_lu[i] = new LuMigrationReserveLUInfo();
        for (int i = 0; i < pair_lu.length; i++) pair_lu[i] = new LuMigrationPairInfo();
    }
}
