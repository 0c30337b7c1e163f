package plenvor.str.diskarray;

/** The current and the requested LAN settings of the four NNCs; bit n of set_valid selects NNC n for a write. */
public class NNCLANInformation {
    public int[] nnclaninfo_valid = new int[4];
    public int set_valid;
    public NNCLANInformationDetail[] current_info = new NNCLANInformationDetail[4];
    public NNCLANInformationDetail[] set_info = new NNCLANInformationDetail[4];

    public NNCLANInformation() {
        for (int i = 0; i < 4; i++) {
            current_info[i] = new NNCLANInformationDetail();
            set_info[i] = new NNCLANInformationDetail();
        }
    }
}
