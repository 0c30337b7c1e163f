package plenvor.str.diskarray;

/** The port options of the whole array. */
public class PortOption {
    public PortOptionValidIndex support_index = new PortOptionValidIndex();
    public PortOptionValidIndex valid_index = new PortOptionValidIndex();
    public PortOptionCtlInfo[] ctl = new PortOptionCtlInfo[2];

    public PortOption() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new PortOptionCtlInfo();
    }
}
