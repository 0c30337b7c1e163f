package plenvor.str.diskarray;

/** A PlatFormID of an application built against an older class: a 30-byte name. */
public class PlatFormID {
    public int platform_id;
    public byte[] platform_name = new byte[30];
    public String platform_name_str = "";

    public PlatFormID() {}
}
