package plenvor.str.diskarray;

/** An LU's tag count. */
public class PerformanceCollectGraphLUEx {
    public int valid;
    public int tag_count;

    public PerformanceCollectGraphLUEx() {}
}
