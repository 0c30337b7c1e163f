package plenvor.str.diskarray;

/** The BIOS revision of every NNC and whether it is mounted. */
public class NNCBiosRevisionList {
    public int[] mount = new int[4];
    public NNCBiosRevision[] nnc = new NNCBiosRevision[4];

    public NNCBiosRevisionList() {
        for (int i = 0; i < 4; i++) nnc[i] = new NNCBiosRevision();
    }
}
