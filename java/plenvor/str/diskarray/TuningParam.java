package plenvor.str.diskarray;

/** The tuning parameters. */
public class TuningParam {
    public int def_mode;
    public int reserve_rd_buf_mode;
    public int current_rd_buf_mode;
    public int reserve_buf_size;
    public int current_buf_size;

    public TuningParam() {}
}
