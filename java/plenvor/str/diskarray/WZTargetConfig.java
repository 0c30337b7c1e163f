package plenvor.str.diskarray;

/** The target IDs of one port of the wizard's target-ID table. */
public class WZTargetConfig {
    public int single;
    public byte[] multi = new byte[16];
    public WZTargetLunList[] mapping = new WZTargetLunList[16];

    public WZTargetConfig() {
        for (int i = 0; i < mapping.length; i++) mapping[i] = new WZTargetLunList();
    }
}
