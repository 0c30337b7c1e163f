package plenvor.str.diskarray;

/** Maintenance statistics: Unit. */
public class StatisticalUnit {
    public int battery;
    public int ps;
    public int fan;
    public int upst;
    public int backup_power;

    public StatisticalUnit() {}
}
