package plenvor.str.diskarray;

/** The migration state of every LU, element i for LU i. */
public class LuMigrationState {
    public int[] lun = new int[4096];

    public LuMigrationState() {}
}
