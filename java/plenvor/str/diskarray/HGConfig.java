package plenvor.str.diskarray;

/** The name to give a host group (at most 16 bytes). */
public class HGConfig {
    public String hgname = "";

    public HGConfig() {}
}
