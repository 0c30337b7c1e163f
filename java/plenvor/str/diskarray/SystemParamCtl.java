package plenvor.str.diskarray;

/** The per-controller part of the online system parameters. */
public class SystemParamCtl {
    public int support_index;
    public int valid_index;
    public int error_out;
    public int write_verify;

    public SystemParamCtl() {}
}
