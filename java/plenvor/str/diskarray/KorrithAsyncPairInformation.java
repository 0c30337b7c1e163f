package plenvor.str.diskarray;

/** The asynchronous remote-copy pairs and consistency groups. */
public class KorrithAsyncPairInformation {
    public int pair_count;
    public KorrithAsyncLuInfo[] lu = new KorrithAsyncLuInfo[4096];
    public KorrithAsyncCTGInfo[] ctg = new KorrithAsyncCTGInfo[16];

    public KorrithAsyncPairInformation() {
        for (int i = 0; i < lu.length; i++) lu[i] = new KorrithAsyncLuInfo();
        for (int i = 0; i < ctg.length; i++) ctg[i] = new KorrithAsyncCTGInfo();
    }
}
