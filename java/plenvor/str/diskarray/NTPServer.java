package plenvor.str.diskarray;

/** One NTP server. */
public class NTPServer {
    public int set_valid;
    public String ntpserver = "";

    public NTPServer() {}
}
