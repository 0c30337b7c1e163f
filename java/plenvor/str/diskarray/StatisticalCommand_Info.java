package plenvor.str.diskarray;

/** LU command counters of one LU on one controller. */
public class StatisticalCommand_Info {
    public int read_count;
    public int write_count;
    public int read_cache;
    public int write_cache;

    public StatisticalCommand_Info() {}
}
