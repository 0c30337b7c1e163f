package plenvor.str.diskarray;

/** The NAS OS state of every NNC. */
public class NASOSStatusList {
    public int[] mount = new int[4];
    public NASOSStatus[] nnc = new NASOSStatus[4];

    public NASOSStatusList() {
        for (int i = 0; i < 4; i++) nnc[i] = new NASOSStatus();
    }
}
