package plenvor.str.diskarray;

/** Performance snapshot: the extended counters of one LU. */
public class LuEx_Info {
    public int valid;
    public int support;
    public LuEx_CommandInfo read_hit = new LuEx_CommandInfo();
    public LuEx_CommandInfo write_hit = new LuEx_CommandInfo();
    public LuEx_CommandInfo read_miss = new LuEx_CommandInfo();
    public LuEx_CommandInfo write_miss = new LuEx_CommandInfo();
    public LuEx_CommandInfo read_job = new LuEx_CommandInfo();
    public LuEx_CommandInfo write_job = new LuEx_CommandInfo();
    public int tag_count;

    public LuEx_Info() {}
}
