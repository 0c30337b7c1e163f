package plenvor.str.diskarray;

/** The graph data of both controllers, element i for controller i. */
public class PerformanceCollectGraphInfo {
    public PerformanceCollectGraph[] graphinfo = {new PerformanceCollectGraph(), new PerformanceCollectGraph()};

    public PerformanceCollectGraphInfo() {}
}
