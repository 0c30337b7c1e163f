package plenvor.str.diskarray;

/** An access level to set on one LU. */
public class LuAccessLevel {
    public int lu;
    public int access_level;
    public int retention_term;

    public LuAccessLevel() {}
}
