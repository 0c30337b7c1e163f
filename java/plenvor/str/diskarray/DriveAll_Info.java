package plenvor.str.diskarray;

/** Performance snapshot: one drive (its command counters, then its operation values). */
public class DriveAll_Info {
    public CommandAll_Info drive_info = new CommandAll_Info();
    public int valid;
    public int support;
    public int not_opr_time_h;
    public int not_opr_time_l;
    public int[] tag_count = new int[60];
    public int unload_time;

    public DriveAll_Info() {}
}
