package plenvor.str.diskarray;

/** The rates of one Port; percentages in hundredths. */
public class PerformanceCollectGraphPort {
    public PerformanceCollectGraphBase base = new PerformanceCollectGraphBase();

    public PerformanceCollectGraphPort() {}
}
