package plenvor.str.diskarray;

/** The backup and restore state of one NNC. */
public class NNCUpgradeStatus {
    public int nncUpgradeStatus;

    public NNCUpgradeStatus() {}
}
