package plenvor.str.diskarray;

/** One extension slot of a NAS node. */
public class NNCExtensionSlotStatus {
    public int valid_index;
    public int card_state;
    public int card_type;
    public int[] connector_state = new int[8];

    public NNCExtensionSlotStatus() {}
}
