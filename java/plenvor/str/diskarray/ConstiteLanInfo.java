package plenvor.str.diskarray;

/** The LAN parameter list to write or read: filename at most 255 bytes. */
public class ConstiteLanInfo {
    public int set_mode;
    public int logout_instruction;
    public String filename = "";

    public ConstiteLanInfo() {}
}
