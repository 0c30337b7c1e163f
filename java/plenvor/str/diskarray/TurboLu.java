package plenvor.str.diskarray;

/** The cache-resident LUs, element i for controller i. */
public class TurboLu {
    public TurboLu_info[] ctl = new TurboLu_info[2];

    public TurboLu() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new TurboLu_info();
    }
}
