package plenvor.str.diskarray;

/** The rates of one LU; percentages in hundredths. */
public class PerformanceCollectGraphLU {
    public PerformanceCollectGraphBase base = new PerformanceCollectGraphBase();

    public PerformanceCollectGraphLU() {}
}
