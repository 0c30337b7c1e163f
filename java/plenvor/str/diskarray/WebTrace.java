package plenvor.str.diskarray;

/** The web trace of both controllers as text. */
public class WebTrace {
    public String common = "";
    public String ctl0 = "";
    public String ctl1 = "";
    public int common_len;
    public int ctl0_len;
    public int ctl1_len;

    public WebTrace() {}
}
