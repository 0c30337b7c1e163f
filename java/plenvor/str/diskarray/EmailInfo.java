package plenvor.str.diskarray;

/** The alert e-mail settings: to holds the recipients (the first tonum of at most 20). */
public class EmailInfo {
    public int on_off;
    public String domain = "";
    public String smtp = "";
    public String from = "";
    public int tonum;
    public String[] to = new String[100];

    public EmailInfo() {
        java.util.Arrays.fill(to, "");
    }
}
