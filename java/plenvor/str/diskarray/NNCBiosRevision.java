package plenvor.str.diskarray;

/** An eight-character NNC BIOS revision. */
public class NNCBiosRevision {
    public String nncbiosrevision = "";

    public NNCBiosRevision() {}
}
