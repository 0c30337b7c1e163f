package plenvor.str.diskarray;

/** Maintenance statistics: DriveSpc. */
public class StatisticalDriveSpc {
    public int retry;
    public int err_threshold;
    public int[] err_count = new int[6];

    public StatisticalDriveSpc() {}
}
