package plenvor.str.diskarray;

/** An LU's data-transfer command counters. */
public class PerformanceCollectGraphVULU {
    public PerformanceCollectGraphVUBase data_transfer = new PerformanceCollectGraphVUBase();

    public PerformanceCollectGraphVULU() {}
}
