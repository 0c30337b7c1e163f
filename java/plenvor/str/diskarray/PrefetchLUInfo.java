package plenvor.str.diskarray;

/** The prefetch sizes of one LU. */
public class PrefetchLUInfo {
    public int pre_size_basis;
    public int pre_size_fixation;

    public PrefetchLUInfo() {}
}
