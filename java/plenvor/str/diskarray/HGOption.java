package plenvor.str.diskarray;

/** The host-group options of the whole array. */
public class HGOption {
    public HGOptionValidIndex support_index = new HGOptionValidIndex();
    public HGOptionValidIndex valid_index = new HGOptionValidIndex();
    public HGOptionCtlInfo[] ctl = new HGOptionCtlInfo[2];

    public HGOption() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new HGOptionCtlInfo();
    }
}
