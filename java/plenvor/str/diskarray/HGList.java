package plenvor.str.diskarray;

/** The host groups of the whole array, element i for controller i. */
public class HGList {
    public HGCtlInfo[] ctl = new HGCtlInfo[2];

    public HGList() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new HGCtlInfo();
    }
}
