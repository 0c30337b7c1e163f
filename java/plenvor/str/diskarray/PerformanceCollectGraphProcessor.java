package plenvor.str.diskarray;

/** The processor usage in hundredths of a percent. */
public class PerformanceCollectGraphProcessor {
    public int valid;
    public short used_rate;

    public PerformanceCollectGraphProcessor() {}
}
