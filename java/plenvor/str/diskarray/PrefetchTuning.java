package plenvor.str.diskarray;

/** The prefetch tuning: 4,096 LU-range and 4,096 LU entries. */
public class PrefetchTuning {
    public int support_index;
    public int valid_index;
    public int set_mode;
    public int setting_range;
    public int multi_stream_read;
    public int multi_stream_write;
    public int seq_count;
    public int next_pre_mode;
    public int pre_std;
    public PrefetchTuningLURange[] lu_range = new PrefetchTuningLURange[4096];
    public PrefetchLUInfo[] lu = new PrefetchLUInfo[4096];

    public PrefetchTuning() {
        for (int i = 0; i < 4096; i++) lu_range[i] = new PrefetchTuningLURange();
        for (int i = 0; i < 4096; i++) lu[i] = new PrefetchLUInfo();
    }
}
