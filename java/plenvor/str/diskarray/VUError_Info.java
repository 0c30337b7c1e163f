package plenvor.str.diskarray;

/** Performance snapshot: VU command errors. */
public class VUError_Info {
    public int valid;
    public int support;
    public int timeout_error_count;

    public VUError_Info() {}
}
