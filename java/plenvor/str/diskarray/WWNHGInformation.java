package plenvor.str.diskarray;

/** The host tables of the whole array. */
public class WWNHGInformation {
    public WWNHGCtlInfo[] ctl = new WWNHGCtlInfo[2];

    public WWNHGInformation() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new WWNHGCtlInfo();
    }
}
