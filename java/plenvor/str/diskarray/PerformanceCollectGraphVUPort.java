package plenvor.str.diskarray;

/** A port's control and data-transfer command counters. */
public class PerformanceCollectGraphVUPort {
    public PerformanceCollectGraphVUBase control = new PerformanceCollectGraphVUBase();
    public PerformanceCollectGraphVUBase data_transfer = new PerformanceCollectGraphVUBase();

    public PerformanceCollectGraphVUPort() {}
}
