package plenvor.str.diskarray;

/** The management LAN addresses of the four NNC positions. */
public class NASManageLANInfo {
    public NASManageLanDetail[] nnc = new NASManageLanDetail[4];

    public NASManageLANInfo() {
        for (int i = 0; i < 4; i++) nnc[i] = new NASManageLanDetail();
    }
}
