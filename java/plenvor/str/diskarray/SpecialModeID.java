package plenvor.str.diskarray;

/** One special-mode identifier and its name. */
public class SpecialModeID {
    public int specialmode_id;
    public byte[] specialmode_name = new byte[121];
    public String specialmode_name_str = "";

    public SpecialModeID() {}
}
