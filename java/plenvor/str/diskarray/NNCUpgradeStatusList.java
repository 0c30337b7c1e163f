package plenvor.str.diskarray;

/** The backup and restore state of every NNC. */
public class NNCUpgradeStatusList {
    public NNCUpgradeStatus[] nnc_status = new NNCUpgradeStatus[4];

    public NNCUpgradeStatusList() {
        for (int i = 0; i < 4; i++) nnc_status[i] = new NNCUpgradeStatus();
    }
}
