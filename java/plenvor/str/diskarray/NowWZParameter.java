package plenvor.str.diskarray;

/** The current wizard settings of one controller. */
public class NowWZParameter {
    public int fd_backup;
    public NowWZPortOptions port_option = new NowWZPortOptions();
    public NowWZCtrlId ctrl_id = new NowWZCtrlId();

    public NowWZParameter() {}
}
