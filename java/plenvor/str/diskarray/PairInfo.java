package plenvor.str.diskarray;

/** The snapshot pairs and pools of the array. */
public class PairInfo {
    public PoolCtlCapa[] ctl = new PoolCtlCapa[2];
    public int pair_count;
    public PairLUInfo[] lu = new PairLUInfo[2046];

    public PairInfo() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new PoolCtlCapa();
        for (int i = 0; i < lu.length; i++) lu[i] = new PairLUInfo();
    }
}
