package plenvor.str.diskarray;

/** The rates of one Backend; percentages in hundredths. */
public class PerformanceCollectGraphBackend {
    public PerformanceCollectGraphBase base = new PerformanceCollectGraphBase();

    public PerformanceCollectGraphBackend() {}
}
