package plenvor.str.diskarray;

/** The parts of an array with their identities. */
public class PartsList {
    public int support_index;
    public int valid_index;
    public String array_serial = "";
    public VendorInfo[][] drive = new VendorInfo[30][15];
    public VendorInfo[][][] connector = new VendorInfo[2][4][2];
    public VendorInfo[] controller = new VendorInfo[2];
    public VendorInfo[] unit = new VendorInfo[31];
    public VendorInfo[][] enc = new VendorInfo[31][2];

    public PartsList() {
        for (VendorInfo[] row : drive)
            for (int i = 0; i < row.length; i++) row[i] = new VendorInfo();
        for (VendorInfo[][] c : connector)
            for (VendorInfo[] p : c)
                for (int i = 0; i < p.length; i++) p[i] = new VendorInfo();
        for (int i = 0; i < controller.length; i++) controller[i] = new VendorInfo();
        for (int i = 0; i < unit.length; i++) unit[i] = new VendorInfo();
        for (VendorInfo[] row : enc)
            for (int i = 0; i < row.length; i++) row[i] = new VendorInfo();
    }
}
