package plenvor.str.diskarray;

/** One platform identifier; its name as bytes and as a String. */
public class PlatFormID {
    public int platform_id;
    public byte[] platform_name = new byte[31];
    public String platform_name_str = "";

    public PlatFormID() {}
}
