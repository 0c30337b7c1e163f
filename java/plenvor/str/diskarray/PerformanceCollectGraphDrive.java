package plenvor.str.diskarray;

/** The rates of one Drive; percentages in hundredths. */
public class PerformanceCollectGraphDrive {
    public PerformanceCollectGraphBase base = new PerformanceCollectGraphBase();

    public PerformanceCollectGraphDrive() {}
}
