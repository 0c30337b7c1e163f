package plenvor.str.diskarray;

/** The last LBA of drive rows 0 to 5 and of the spare drives. */
public class WZDriveCapacity {
    public int[] row = new int[6];
    public int spare;

    public WZDriveCapacity() {}
}
