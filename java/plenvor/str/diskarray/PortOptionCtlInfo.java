package plenvor.str.diskarray;

/** The port options of one controller, element i for port i. */
public class PortOptionCtlInfo {
    public int[] lip_mode = new int[4];
    public int[] port_common_opt = new int[4];

    public PortOptionCtlInfo() {}
}
