package plenvor.str.diskarray;

/** One consistency group, element i for controller i. */
public class KorrithAsyncCTGInfo {
    public KorrithAsyncCTGCTLInfo[] ctl = new KorrithAsyncCTGCTLInfo[2];

    public KorrithAsyncCTGInfo() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new KorrithAsyncCTGCTLInfo();
    }
}
