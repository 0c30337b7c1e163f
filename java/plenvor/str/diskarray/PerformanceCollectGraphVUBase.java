package plenvor.str.diskarray;

/** The counters of one class of vendor-unique commands; _h and _l are the halves of one 64-bit value. */
public class PerformanceCollectGraphVUBase {
    public int valid;
    public int command_iorate;
    public int command_transrate;
    public int command_time_h;
    public int command_time_l;
    public int command_max_time_h;
    public int command_max_time_l;

    public PerformanceCollectGraphVUBase() {}
}
