package plenvor.str.diskarray;

/** The prefetch tuning of one LU range entry. */
public class PrefetchTuningLURange {
    public int multi_stream_read;
    public int multi_stream_write;
    public int next_pre_mode;
    public int pre_std;

    public PrefetchTuningLURange() {}
}
