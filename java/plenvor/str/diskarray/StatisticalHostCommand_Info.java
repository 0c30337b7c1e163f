package plenvor.str.diskarray;

/** Maintenance statistics: HostCommand_Info. */
public class StatisticalHostCommand_Info {
    public int read_count;
    public int write_count;

    public StatisticalHostCommand_Info() {}
}
