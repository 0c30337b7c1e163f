package plenvor.str.diskarray;

/** The two sides of a drive enclosure unit. */
public class ENCUnitStatus {
    public ENCStatus[] enc = {new ENCStatus(), new ENCStatus()};

    public ENCUnitStatus() {}
}
