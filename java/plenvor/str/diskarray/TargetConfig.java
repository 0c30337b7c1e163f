package plenvor.str.diskarray;

/** The target IDs of one port. */
public class TargetConfig {
    public int single;
    public byte[] multi = new byte[16];
    public TargetLunList[] mapping = new TargetLunList[16];

    public TargetConfig() {
        for (int i = 0; i < mapping.length; i++) mapping[i] = new TargetLunList();
    }
}
