package plenvor.str.diskarray;

/** A drive's operating rate (hundredths of a percent) and largest tag count. */
public class PerformanceCollectGraphDriveOpr {
    public int valid;
    public short operate_rate;
    public int tag_count;

    public PerformanceCollectGraphDriveOpr() {}
}
