package plenvor.str.diskarray;

/** One reserve LU of the migration list. */
public class LuMigrationReserveLUInfo {
    public int lun;
    public int lu_state;

    public LuMigrationReserveLUInfo() {}
}
