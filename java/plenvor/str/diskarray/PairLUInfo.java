package plenvor.str.diskarray;

/** One P-VOL and its mirrors. */
public class PairLUInfo {
    public int lun;
    public int capacity;
    public int pool_usedcapa_h;
    public int pool_usedcapa_l;
    public int pool_usedrate;
    public int mirror_count;
    public MirrorLUInfo[] m_info = new MirrorLUInfo[15];

    public PairLUInfo() {
        for (int i = 0; i < m_info.length; i++) m_info[i] = new MirrorLUInfo();
    }
}
