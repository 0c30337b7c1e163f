package plenvor.str.diskarray;

/** The multi-stream part of the online tuning parameters. */
public class MultiStreamInfo {
    public int multistream_mode;
    public int pre_count;
    public int next_pre_mode;
    public int pre_size;

    public MultiStreamInfo() {}
}
