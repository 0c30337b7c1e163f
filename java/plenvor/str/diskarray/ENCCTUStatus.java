package plenvor.str.diskarray;

/** The two sides of the controller unit's enclosure. */
public class ENCCTUStatus {
    public ENCStatus[] enc = {new ENCStatus(), new ENCStatus()};

    public ENCCTUStatus() {}
}
