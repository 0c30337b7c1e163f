package plenvor.str.diskarray;

/** The request for graph data: the earlier and later snapshot of each controller. */
public class PerformanceOutputGraphInfo {
    public PerformanceAll preinfo0 = new PerformanceAll();
    public PerformanceAll afterinfo0 = new PerformanceAll();
    public PerformanceAll preinfo1 = new PerformanceAll();
    public PerformanceAll afterinfo1 = new PerformanceAll();

    public PerformanceOutputGraphInfo() {}
}
