package plenvor.str.diskarray;

/** The rates of one RG; percentages in hundredths. */
public class PerformanceCollectGraphRG {
    public PerformanceCollectGraphBase base = new PerformanceCollectGraphBase();

    public PerformanceCollectGraphRG() {}
}
