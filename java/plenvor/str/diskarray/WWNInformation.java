package plenvor.str.diskarray;

/** The WWN security tables of the whole array. */
public class WWNInformation {
    public WWNCtlInfo[] ctl = new WWNCtlInfo[2];

    public WWNInformation() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new WWNCtlInfo();
    }
}
