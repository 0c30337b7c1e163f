package plenvor.str.diskarray;

/** The pools of both controllers, element i for controller i. */
public class PoolInfo {
    public PoolCtlInfo[] ctl = new PoolCtlInfo[2];

    public PoolInfo() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new PoolCtlInfo();
    }
}
