package plenvor.str.diskarray;

/** The prefetch start of one LU. */
public class LUTuning {
    public int pre_start;

    public LUTuning() {}
}
