package plenvor.str.diskarray;

/** Maintenance statistics: DriveRestoration. */
public class StatisticalDriveRestoration {
    public int inter_cnt;
    public int back_cnt;
    public int system_cnt;

    public StatisticalDriveRestoration() {}
}
