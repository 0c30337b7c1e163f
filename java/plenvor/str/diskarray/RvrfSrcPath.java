package plenvor.str.diskarray;

/** One path to a partner array. */
public class RvrfSrcPath {
    public int path_status;
    public int self_ctl_no;
    public int self_port_no;
    public int other_ctl_no;
    public int other_port_no;

    public RvrfSrcPath() {}
}
