package plenvor.str.diskarray;

/** The targets of a port to delete. */
public class DeleteiSCSITarget {
    public int[] delete_target = new int[255];

    public DeleteiSCSITarget() {}
}
