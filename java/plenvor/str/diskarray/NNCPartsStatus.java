package plenvor.str.diskarray;

/** The parts of one NAS node. */
public class NNCPartsStatus {
    public int valid_index;
    public int[] dimm = new int[4];
    public int[] ps = new int[2];
    public int[] fan = new int[3];
    public int[] connector = new int[8];
    public int nnc_type;
    public NNCExtensionSlotStatus[] ext_slot = new NNCExtensionSlotStatus[4];
    public int nnc_base;

    public NNCPartsStatus() {
        for (int i = 0; i < ext_slot.length; i++) ext_slot[i] = new NNCExtensionSlotStatus();
    }
}
