package plenvor.str.diskarray;

/** The settings of the array's INQUIRY data. */
public class WZInquiry {
    public int command_que;
    public int ansi_version;
    public int cache_mode;
    public String vendor = "";
    public String product = "";
    public String rom_micro = "";
    public String ram_micro = "";
    public String web_title = "";
    public int link_separation;

    public WZInquiry() {}
}
