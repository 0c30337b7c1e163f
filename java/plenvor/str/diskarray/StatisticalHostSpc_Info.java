package plenvor.str.diskarray;

/** Maintenance statistics: HostSpc_Info. */
public class StatisticalHostSpc_Info {
    public int retry;
    public int err_threshold;
    public int err_count;

    public StatisticalHostSpc_Info() {}
}
