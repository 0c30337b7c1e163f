package plenvor.str.diskarray;

/** The asynchronous remote-copy settings. */
public class KorrithAsyncOption {
    public int support_index;
    public int valid_index;
    public int ctrl_flag;
    public int set_index;
    public int cycle_time;

    public KorrithAsyncOption() {}
}
