package plenvor.str.diskarray;

/** One requested migration pair. */
public class LuMigrationRequestPairInfo {
    public int pvol_lun;
    public int svol_lun;
    public int copying_pace;

    public LuMigrationRequestPairInfo() {}
}
