package plenvor.str.diskarray;

/** One unite or separate request. */
public class IntegrationLUSet {
    public int operation;
    public int parent_lun;
    public int child_lun;
    public int child_count;
    public int[] child_lu = new int[127];

    public IntegrationLUSet() {}
}
