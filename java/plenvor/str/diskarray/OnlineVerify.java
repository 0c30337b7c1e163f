package plenvor.str.diskarray;

/** The online-verify settings (test is a signed byte). */
public class OnlineVerify {
    public int test;
    public int idling_time;
    public int skip_verify;

    public OnlineVerify() {}
}
