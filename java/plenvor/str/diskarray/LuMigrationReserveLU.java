package plenvor.str.diskarray;

/** The reserve LUs to add or remove: byte i is 1 for LU i. */
public class LuMigrationReserveLU {
    public byte[] reserve_lu = new byte[4096];

    public LuMigrationReserveLU() {}
}
