package plenvor.str.diskarray;

/** Performance snapshot: the command counters of one port, RAID group, LU, back end or drive. */
public class CommandAll_Info {
    public int valid;
    public int support;
    public int read_count;
    public int write_count;
    public int read_cache;
    public int write_cache;
    public int read_size;
    public int write_size;
    public int online_verify_count;

    public CommandAll_Info() {}
}
