package plenvor.str.diskarray;

/** The fibre-channel ports of one controller. */
public class FibreInformation {
    public int port_valid;
    public int[] topology = new int[4];
    public int[] topology_ref = new int[4];
    public FibreInformationPort[] port = new FibreInformationPort[4];
    public FibreInformationSfc[] sfc = new FibreInformationSfc[4];
    public FibreInformationSecurity[] security = new FibreInformationSecurity[4];
    public String product_number = "";

    public FibreInformation() {
        for (int i = 0; i < port.length; i++) port[i] = new FibreInformationPort();
        for (int i = 0; i < sfc.length; i++) sfc[i] = new FibreInformationSfc();
        for (int i = 0; i < security.length; i++) security[i] = new FibreInformationSecurity();
    }
}
