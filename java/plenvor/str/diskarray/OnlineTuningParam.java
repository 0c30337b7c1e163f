package plenvor.str.diskarray;

/** The online tuning parameters: 2,048 LU entries. */
public class OnlineTuningParam {
    public int support_index;
    public int valid_index;
    public int set_mode;
    public int def_mode;
    public int def_lun;
    public int dir_sweep;
    public int dir_sweep_stop;
    public int cache_control_mode;
    public int detailed_trace_mode;
    public MultiStreamInfo multi = new MultiStreamInfo();
    public LUTuning[] lu = new LUTuning[2048];

    public OnlineTuningParam() {
        for (int i = 0; i < 2048; i++) lu[i] = new LUTuning();
    }
}
